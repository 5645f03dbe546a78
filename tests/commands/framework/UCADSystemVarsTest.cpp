#include "commands/framework/UCADSystemVars.h"

#include "canvas/UAnnoScaleVarUndo.h"
#include "canvas/UCADNavigationSettings.h"
#include "core/model/UCADDraftingVars.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UGeometry.h"
#include "core/render/UCADRenderContext.h"
#include "entities/basic/UAttributeRequest.h"

#include <gtest/gtest.h>

#include <string>

using namespace ordax;

namespace {

// The variables here write process-wide settings; each test puts them back.
class SystemVarsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        DefaultLineweight = savedLineweight;
        DefaultFillMode = savedFillMode;
        UcsViewFlag = savedUcsView;
        UcsOrthoFlag = savedUcsOrtho;
        FieldDisplayEnabled = savedFieldDisplay;
        DraftingPreferences.selectionCycling = savedCycling;
        SetZoomFactor(savedZoomFactor);
        SetZoomWheel(savedZoomWheel);
        SetMButtonPan(savedMButtonPan);
        SetAnnoAutoScale(savedAnnoAutoScale);
        AttReq = savedAttReq;
        AttDia = savedAttDia;
    }

    // SetVar that must succeed.
    void Set(const char* name, const char* text)
    {
        std::string message = "stale";
        EXPECT_TRUE(vars.SetVar(name, text, message)) << name << " " << text << ": " << message;
        EXPECT_TRUE(message.empty());
    }

    // SetVar that must fail, giving its message.
    std::string Refused(const char* name, const char* text)
    {
        std::string message;
        EXPECT_FALSE(vars.SetVar(name, text, message)) << name << " " << text;
        return message;
    }

    TCADSystemVars vars;

private:
    int32_t savedLineweight = DefaultLineweight;
    int32_t savedFillMode = DefaultFillMode;
    bool savedUcsView = UcsViewFlag;
    bool savedUcsOrtho = UcsOrthoFlag;
    bool savedFieldDisplay = FieldDisplayEnabled;
    int32_t savedCycling = DraftingPreferences.selectionCycling;
    int32_t savedZoomFactor = GetZoomFactor();
    int32_t savedZoomWheel = GetZoomWheel();
    int32_t savedMButtonPan = GetMButtonPan();
    int32_t savedAnnoAutoScale = GetAnnoAutoScale();
    int32_t savedAttReq = AttReq;
    int32_t savedAttDia = AttDia;
};

TEST_F(SystemVarsTest, RecordsInRegistrationOrder)
{
    ASSERT_EQ(vars.Count(), 14);
    EXPECT_EQ(vars.GetDef(0).Name, "LWDEFAULT");
    EXPECT_EQ(vars.GetDef(5).Name, "UCSVIEW");
    EXPECT_EQ(vars.GetDef(6).Name, "UCSORTHO");
    const TSysVarDef lw = vars.GetDef(0);
    EXPECT_EQ(lw.Description, "Default lineweight, 1/100 mm (snapped to a legal value)");
    EXPECT_EQ(lw.Kind, svkInteger);
    EXPECT_EQ(lw.Scope, 1);
    EXPECT_EQ(lw.MaxValue, 211);
    EXPECT_FALSE(lw.ReadOnly);
    const TSysVarDef grid = vars.GetDef(1);
    EXPECT_EQ(grid.Name, "GRIDUNIT");
    EXPECT_EQ(grid.Kind, svkText);
    EXPECT_EQ(grid.Scope, 0);
}

TEST_F(SystemVarsTest, FindIgnoresCaseButNotBlanks)
{
    ASSERT_NE(vars.FindVar("lwDefault"), nullptr);
    EXPECT_EQ(vars.FindVar("lwDefault")->Name, "LWDEFAULT");
    EXPECT_EQ(vars.FindVar(" LWDEFAULT"), nullptr);
    EXPECT_EQ(vars.FindVar("NOSUCHVAR"), nullptr);
    EXPECT_EQ(Refused("NOSUCHVAR", "1"), "Unknown variable name.");
    EXPECT_EQ(vars.GetValue("NOSUCHVAR"), 0);
    vars.SetValue("NOSUCHVAR", 1); // nothing happens
}

TEST_F(SystemVarsTest, LineweightDefaultSnapsToStandardValues)
{
    struct Case {
        const char* text;
        double stored;
    };
    for (const Case& c : {Case{"12", 13}, Case{"10", 9}, Case{"23", 25}, Case{"26", 25}, Case{"11", 9},
                          Case{" 2,0 ", 0}, Case{"25.0000000001", 25}, Case{"211", 211}}) {
        SCOPED_TRACE(c.text);
        Set("LWDEFAULT", c.text);
        EXPECT_EQ(DefaultLineweight, c.stored);
        EXPECT_EQ(vars.GetValue("LWDEFAULT"), c.stored);
    }
    EXPECT_EQ(Refused("LWDEFAULT", "-1"), "Requires an integer between 0 and 211.");
    EXPECT_EQ(Refused("LWDEFAULT", "2.5"), "Requires an integer value.");
    EXPECT_EQ(Refused("LWDEFAULT", "thin"), "Requires an integer value.");
    EXPECT_EQ(DefaultLineweight, 211);

    vars.SetValue("LWDEFAULT", -5); // unchecked: negative becomes 0
    EXPECT_EQ(DefaultLineweight, 0);
    vars.SetValue("LWDEFAULT", 1e12);
    EXPECT_EQ(DefaultLineweight, 211);
    EXPECT_EQ(vars.FormatValue(vars.FindVar("LWDEFAULT")), "211");
}

TEST_F(SystemVarsTest, FillModeKeepsTableCopyAndNewDrawingDefault)
{
    EXPECT_EQ(vars.GetValue("FILLMODE"), 1);
    Set("FILLMODE", "0");
    EXPECT_EQ(vars.GetValue("FILLMODE"), 0);
    EXPECT_EQ(vars.FillModeCopy(), 0);
    EXPECT_EQ(DefaultFillMode, 0);
    vars.SetValue("FILLMODE", -3);
    EXPECT_EQ(DefaultFillMode, 1);
    vars.SetValue("FILLMODE", 0.4);
    EXPECT_EQ(DefaultFillMode, 0);
    vars.SetValue("FILLMODE", 0.6);
    EXPECT_EQ(vars.GetValue("FILLMODE"), 1);
    EXPECT_EQ(Refused("FILLMODE", "2"), "Requires an integer between 0 and 1.");
}

TEST_F(SystemVarsTest, SwitchesOfOtherModules)
{
    Set("UCSVIEW", "0");
    EXPECT_FALSE(UcsViewFlag);
    EXPECT_EQ(vars.GetValue("UCSVIEW"), 0);
    vars.SetValue("UCSVIEW", -1);
    EXPECT_TRUE(UcsViewFlag);
    vars.SetValue("UCSVIEW", 0.5); // rounds to even: 0
    EXPECT_FALSE(UcsViewFlag);
    Set("UCSORTHO", "0");
    EXPECT_FALSE(UcsOrthoFlag);
    Set("UCSORTHO", "1");
    EXPECT_TRUE(UcsOrthoFlag);

    Set("FIELDDISPLAY", "0");
    EXPECT_FALSE(FieldDisplayEnabled);
    Set("FIELDDISPLAY", "1");
    EXPECT_TRUE(FieldDisplayEnabled);
    EXPECT_EQ(vars.GetValue("FIELDDISPLAY"), 1);
    vars.SetValue("FIELDDISPLAY", -1); // only above 0 is on
    EXPECT_FALSE(FieldDisplayEnabled);
    vars.SetValue("FIELDDISPLAY", 1.5);
    EXPECT_TRUE(FieldDisplayEnabled);
}

TEST_F(SystemVarsTest, NavigationSettingsAndSelectionCycling)
{
    EXPECT_EQ(Refused("ZOOMFACTOR", "2"), "Requires an integer between 3 and 100.");
    Set("ZOOMFACTOR", "100");
    EXPECT_EQ(GetZoomFactor(), 100);
    EXPECT_EQ(vars.GetValue("ZOOMFACTOR"), 100);
    Set("ZOOMWHEEL", "1");
    EXPECT_EQ(GetZoomWheel(), 1);
    Set("MBUTTONPAN", "0");
    EXPECT_EQ(GetMButtonPan(), 0);
    Set("MBUTTONPAN", "1");
    EXPECT_EQ(GetMButtonPan(), 1);

    int notified = 0;
    const auto savedListener = DraftingPreferencesChanged;
    DraftingPreferencesChanged = [&] { ++notified; };
    DraftingPreferences.selectionCycling = 0;
    Set("SELECTIONCYCLING", "-2");
    EXPECT_EQ(DraftingPreferences.selectionCycling, -2);
    Set("SELECTIONCYCLING", "-2"); // unchanged: nobody is told
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(Refused("SELECTIONCYCLING", "3"), "Requires an integer between -2 and 2.");
    DraftingPreferencesChanged = savedListener;
}

TEST_F(SystemVarsTest, SettingsOfBlockReferencesAndAnnotationScales)
{
    EXPECT_EQ(vars.GetValue("ANNOAUTOSCALE"), GetAnnoAutoScale());
    Set("ANNOAUTOSCALE", "-4");
    EXPECT_EQ(GetAnnoAutoScale(), -4);
    EXPECT_EQ(Refused("ANNOAUTOSCALE", "5"), "Requires an integer between -4 and 4.");
    Set("ATTREQ", "0");
    EXPECT_EQ(AttReq, 0);
    Set("ATTDIA", "1");
    EXPECT_EQ(AttDia, 1);
    EXPECT_EQ(Refused("ATTDIA", "2"), "Requires an integer between 0 and 1.");
}

TEST_F(SystemVarsTest, SpacingTextsWithoutADrawing)
{
    EXPECT_EQ(vars.FormatValue(vars.FindVar("GRIDUNIT")), "\"10,10\"");
    EXPECT_EQ(vars.FormatValue(vars.FindVar("SNAPUNIT")), "\"10,10\"");
    EXPECT_EQ(vars.GetValue("SNAPUNIT"), 0); // text variables read as 0
    Set("SNAPUNIT", "2.5, 1");
    Set("GRIDUNIT", "garbage"); // unreadable spacing is ignored, not refused
    EXPECT_EQ(vars.FormatValue(vars.FindVar("SNAPUNIT")), "\"10,10\"");
}

TEST_F(SystemVarsTest, RealTextAndReadOnlyRegistrations)
{
    double real = 1;
    vars.AddNumeric("TESTREAL", "A real", svkReal, 1, 0.0001, 1e9,
                    [&](const TCADSystemVars&) { return real; },
                    [&](TCADSystemVars&, double v) { real = v; });
    Set("TESTREAL", "2,5");
    EXPECT_EQ(real, 2.5);
    EXPECT_EQ(vars.FormatValue(vars.FindVar("TESTREAL")), "2.5");
    EXPECT_EQ(Refused("TESTREAL", "1,234.5"), "Requires numeric value.");
    EXPECT_EQ(Refused("TESTREAL", "inf"), "Requires numeric value.");
    EXPECT_EQ(Refused("TESTREAL", "0"), "Requires a value between 0.0001 and 1e+09.");
    EXPECT_EQ(real, 2.5);

    vars.AddNumeric("TESTRO", "Read only", svkInteger, 0, 0, 10, [](const TCADSystemVars&) { return 7.0; },
                    nullptr);
    EXPECT_TRUE(vars.FindVar("TESTRO")->ReadOnly);
    EXPECT_EQ(Refused("testro", "1"), "TESTRO = 7 (read only)");

    std::string text = "old";
    vars.AddString("TESTTEXT", "A text", [&](const TCADSystemVars&) { return text; },
                   [&](TCADSystemVars&, const std::string& v) { text = v; });
    Set("TESTTEXT", "  \" a \"b\" \"  ");
    EXPECT_EQ(text, " a \"b\" ");
    EXPECT_EQ(vars.FormatValue(vars.FindVar("TESTTEXT")), "\" a \"b\" \"");
    Set("TESTTEXT", ".");
    EXPECT_EQ(text, "");
    Set("TESTTEXT", "x");
    Set("TESTTEXT", "\"\"");
    EXPECT_EQ(text, "");
    EXPECT_EQ(vars.GetValue("TESTTEXT"), 0);

    vars.AddString("TESTRT", "Read-only text", nullptr, nullptr);
    EXPECT_EQ(vars.FormatValue(vars.FindVar("TESTRT")), "\"\"");
    EXPECT_EQ(Refused("TESTRT", "x"), "TESTRT = \"\" (read only)");
    EXPECT_EQ(vars.FormatValue(nullptr), "?");
}

} // namespace
