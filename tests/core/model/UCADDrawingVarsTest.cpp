#include "core/model/UCADDrawingVars.h"

#include "core/model/UCADDimStyle.h"
#include "core/model/UCADNamedViews.h"
#include "core/model/UCADPageSetup.h"
#include "core/model/UDrawingVarProps.h"
#include "core/model/ULinetypes.h"
#include "support/TestEntity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

using namespace ordax;
using ordax::test::TTestEntity;

namespace {

using TExpected = std::pair<const char*, TDrawingVarValue>;

// Every published variable of a new drawing.
const std::vector<TExpected>& NewDrawingDefaults()
{
    static const std::vector<TExpected> defaults = {
        {"LUnits", 2},
        {"LUprec", 4},
        {"LtScale", 1.0},
        {"CELTScale", 1.0},
        {"MSLTScale", 1},
        {"PointSize", 0.15},
        {"PointStyle", int32_t(psCrossCircle)},
        {"WipeoutFrame", false},
        {"LwDisplay", false},
        {"TextHeight", 2.5},
        {"CMLJust", 0},
        {"CMLScale", 1.0},
        {"DimScale", 1.0},
        {"CurrentDimStyleName", std::string("ISO-25")},
        {"CurrentMultilineStyleName", std::string("Standard")},
        {"SortEnts", 127},
        {"CurrentTableStyleName", std::string("Standard")},
        {"CurrentMLeaderStyleName", std::string("Standard")},
        {"InsUnits", 4},
        {"AngBase", 0.0},
        {"PlineWid", 0.0},
        {"PlineGen", false},
        {"QTextMode", 0},
        {"ViewRes", 1000},
        {"RegenMode", 1},
        {"RegenQueued", false},
        {"XClipFrame", 2},
        {"ImageFrame", 1},
        {"ImageQuality", 1},
        {"MirrText", 0},
        {"FillMode", 1},
        {"FieldEval", 31},
        {"AttMode", 1},
        {"Elevation", 0.0},
        {"Thickness", 0.0},
        {"TraceWid", 0.05},
        {"DimLayer", std::string()},
        {"AngDir", 0},
        {"Measurement", 1},
        {"AUnits", 0},
        {"AUprec", 0},
        {"UnitMode", 0},
        {"LimCheck", 0},
        {"OrthoMode", false},
        {"SnapMode", false},
        {"GridUnit", 10.0},
        {"GridMajor", 5},
        {"GridText", false},
        {"ChamferDist1", 0.0},
        {"ChamferDist2", 0.0},
        {"FilletRadius", 0.0},
        {"ChamferLength", 0.0},
        {"ChamferAngle", 0.0},
        {"DimClrD", 0x2000000},
        {"DimLwd", -2},
        {"DimDle", 0.0},
        {"DimDli", 3.75},
        {"DimSd1", false},
        {"DimSd2", false},
        {"DimClrE", 0x2000000},
        {"DimLwe", -2},
        {"DimExe", 1.25},
        {"DimExo", 0.625},
        {"DimSe1", false},
        {"DimSe2", false},
        {"DimBlk", 0},
        {"DimBlk2", 0},
        {"DimLdrBlk", 0},
        {"DimAsz", 2.5},
        {"DimTsz", 0.0},
        {"DimCen", 2.5},
        {"DimArcSym", 0},
        {"DimTxSty", std::string("Standard")},
        {"DimClrT", 0x2000000},
        {"DimTxt", 2.5},
        {"DimTad", 1},
        {"DimJust", 0},
        {"DimGap", 0.625},
        {"DimTih", false},
        {"DimToh", false},
        {"DimAtFit", 3},
        {"DimTMove", 0},
        {"DimTix", false},
        {"DimTofl", true},
        {"DimSoxd", false},
        {"DimLUnit", 2},
        {"DimDec", 2},
        {"DimDSep", std::string(",")},
        {"DimRnd", 0.0},
        {"DimPrefix", std::string()},
        {"DimSuffix", std::string()},
        {"DimLFac", 1.0},
        {"DimZin", 8},
        {"DimAUnit", 0},
        {"DimADec", 0},
        {"CurrentColor", 0x1000000},
        {"CurrentLinetype", int32_t(ltByLayer)},
        {"CurrentLinetypeName", std::string("ByLayer")},
        {"CurrentLineWidth", -1},
        {"CurrentTextStyleName", std::string("Standard")},
        {"HPName", std::string("SOLID")},
        {"HPScale", 1.0},
        {"HPAng", 0.0},
        {"HPColor", 0x1000000},
        {"HPAssoc", true},
        {"HPBackgroundColor", -1},
        {"HPTransparency", 255},
        {"HPDrawOrder", 3},
        {"HPOriginX", 0.0},
        {"HPOriginY", 0.0},
        {"HPOriginMode", 0},
        {"HPDouble", false},
        {"HPSpace", 1.0},
        {"HPType", 1},
        {"HPBound", 1},
        {"HPIslandDetection", 0},
        {"HPSeparate", false},
        {"HPMaxLines", 1000000},
        {"HPLayer", std::string()},
        {"HPAnnotative", false},
        {"CAnnoScale", std::string("1:1")},
        {"AnnoAllVisible", 1},
    };
    return defaults;
}

// Published variables whose writers notify; every other one stores silently.
const std::set<std::string> NotifyingProperties = {
    "LtScale", "CELTScale", "MSLTScale", "PointSize", "PointStyle", "TextHeight", "DimScale",
    "CurrentDimStyleName", "DimClrD", "DimLwd", "DimDle", "DimDli", "DimClrE", "DimLwe", "DimExe", "DimExo",
    "DimBlk", "DimBlk2", "DimLdrBlk", "DimAsz", "DimTsz", "DimCen", "DimArcSym", "DimTxSty", "DimClrT", "DimTxt",
    "DimTad", "DimJust", "DimGap", "DimAtFit", "DimTMove", "DimLUnit", "DimDec", "DimDSep", "DimRnd", "DimPrefix",
    "DimSuffix", "DimLFac", "DimZin", "DimAUnit", "DimADec", "CurrentColor", "CurrentLinetype",
    "CurrentLinetypeName", "CurrentLineWidth",
};

TDrawingVarValue Prop(const TCADDrawingVars& vars, const std::string& name)
{
    TDrawingVarValue value;
    EXPECT_TRUE(GetDrawingVarProp(vars, name, value)) << name;
    return value;
}

// Every published variable except those named holds its new-drawing default.
void ExpectDefaults(const TCADDrawingVars& vars, const std::set<std::string>& except = {})
{
    for (const auto& [name, expected] : NewDrawingDefaults()) {
        if (!except.contains(name)) {
            EXPECT_EQ(Prop(vars, name), expected) << name;
        }
    }
    EXPECT_EQ(vars.InsBase.x, 0.0);
    EXPECT_EQ(vars.InsBase.y, 0.0);
    EXPECT_EQ(vars.InsBase.z, 0.0);
    EXPECT_EQ(vars.LimMin.x, -500.0);
    EXPECT_EQ(vars.LimMin.y, -500.0);
    EXPECT_EQ(vars.LimMin.z, 0.0);
    EXPECT_EQ(vars.LimMax.x, 500.0);
    EXPECT_EQ(vars.LimMax.y, 500.0);
    EXPECT_EQ(vars.LimMax.z, 0.0);
}

// A value other than the given one that every writer accepts unclamped.
TDrawingVarValue OtherValue(const std::string& name, const TDrawingVarValue& value)
{
    if (const bool* b = std::get_if<bool>(&value))
        return !*b;
    if (const int32_t* i = std::get_if<int32_t>(&value))
        return *i == 0 ? 1 : 0;
    if (const double* d = std::get_if<double>(&value))
        return *d + 1.5;
    const std::string& s = std::get<std::string>(value);
    if (name == "DimDSep")
        return std::string(s == "," ? "." : ",");
    return s + "x";
}

// A drawing object that has an extrusion profile, so it takes a thickness.
class TProfiledEntity : public TTestEntity {
public:
    bool GetExtrusionProfile(TPoint3D& normal, TPoint3DArray& profile) const override
    {
        normal = {0.0, 0.0, 1.0};
        profile = {{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}};
        return true;
    }
};

// Counts the change notifications of one set of variables, and leaves the
// process-wide drafting preferences and values as it found them.
class DrawingVarsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FSavedPreferences = DraftingPreferences;
        FSavedListener = DraftingPreferencesChanged;
        FSavedFillMode = DefaultFillMode;
        FSavedHook = FieldUpdateHook;
        DraftingPreferencesDefaults(DraftingPreferences);
        DraftingPreferencesChanged = nullptr;
        Vars.OnChange = [this](TCADDrawingVars& sender) {
            EXPECT_EQ(&sender, &Vars);
            ++Changes;
        };
    }
    void TearDown() override
    {
        DraftingPreferences = FSavedPreferences;
        DraftingPreferencesChanged = FSavedListener;
        DefaultFillMode = FSavedFillMode;
        FieldUpdateHook = FSavedHook;
    }

    void AddLinetype(const std::string& name)
    {
        Vars.Linetypes().AddEntry(TLinetypeEntry::CreateFromDashes(name, name + " line", {0.5, -0.25}, false));
    }

    TCADDrawingVars Vars;
    int Changes = 0;

private:
    TDraftingPreferences FSavedPreferences;
    std::function<void()> FSavedListener;
    int32_t FSavedFillMode = 1;
    TFieldUpdateHook FSavedHook = nullptr;
};

TEST_F(DrawingVarsTest, NewVariablesHoldEveryDefault)
{
    ExpectDefaults(Vars);
    EXPECT_EQ(DrawingVarPropNames().size(), NewDrawingDefaults().size());
    EXPECT_EQ(Changes, 0);
}

TEST_F(DrawingVarsTest, NewVariablesHoldOnlyContinuousAndEmptyTables)
{
    ASSERT_EQ(Vars.Linetypes().Count(), 1);
    const TLinetypeEntry* continuous = Vars.Linetypes().Items(0);
    EXPECT_EQ(continuous->name, "Continuous");
    EXPECT_EQ(continuous->desc, "Solid line");
    EXPECT_TRUE(continuous->IsBuiltIn);
    EXPECT_EQ(continuous->Dashes(), std::vector<double>{0.0});
    EXPECT_EQ(continuous->PatternLength(), 0.0);

    EXPECT_TRUE(Vars.Layers().empty());
    EXPECT_EQ(Vars.CurrentLayer(), nullptr);
    EXPECT_EQ(Vars.NamedViews().Count(), 0);
    EXPECT_EQ(Vars.VPortConfigs().Count(), 0);
    EXPECT_TRUE(Vars.ModelPageSetups().empty());
    EXPECT_EQ(Vars.ModelPageSetup().CustomW, 210.0);
    EXPECT_EQ(Vars.ModelPageSetup().CustomH, 297.0);
    EXPECT_EQ(Vars.Parent, nullptr);
    EXPECT_EQ(Vars.ScaleListRef, nullptr);
    EXPECT_EQ(Vars.MultilineStyles, nullptr);
}

TEST_F(DrawingVarsTest, NewVariablesTakeTheDraftingDefaultsAndLastFillMode)
{
    DraftingPreferences.autoSnap = 9;
    DefaultFillMode = 0;
    TCADDrawingVars vars;
    EXPECT_EQ(vars.FillMode, 0);
    TDraftingSettings expected;
    DraftingSettingsDefaults(expected);
    const TDraftingSettings settings = vars.GetDraftingSettings();
    EXPECT_EQ(settings.snapUnitX, expected.snapUnitX);
    EXPECT_EQ(settings.gridDisplay, expected.gridDisplay);
    EXPECT_EQ(settings.os3DMode, expected.os3DMode);
    EXPECT_EQ(settings.autoSnap, 9);
}

TEST_F(DrawingVarsTest, NotifyingWritersFireOncePerChangeAndPlainOnesNever)
{
    for (const std::string& name : DrawingVarPropNames()) {
        const TDrawingVarValue other = OtherValue(name, Prop(Vars, name));
        const int before = Changes;
        ASSERT_TRUE(SetDrawingVarProp(Vars, name, other)) << name;
        EXPECT_EQ(Prop(Vars, name), other) << name;
        const int expected = NotifyingProperties.contains(name) ? 1 : 0;
        EXPECT_EQ(Changes - before, expected) << name << " changed";
        ASSERT_TRUE(SetDrawingVarProp(Vars, name, other)) << name;
        EXPECT_EQ(Changes - before, expected) << name << " written again unchanged";
    }
}

TEST_F(DrawingVarsTest, CurrentLayerNotifiesOnlyWhenTheReferenceChanges)
{
    Vars.EnsureLayer0();
    TLayer* walls = Vars.GetOrAddLayer("Walls");
    Vars.SetCurrentLayer(walls);
    Vars.SetCurrentLayer(walls);
    EXPECT_EQ(Changes, 1);
    Vars.SetCurrentLayer(nullptr);
    EXPECT_EQ(Changes, 2);
    EXPECT_EQ(Vars.CurrentLayer(), nullptr);
}

TEST_F(DrawingVarsTest, WithoutListenerChangesAreStoredQuietly)
{
    Vars.OnChange = nullptr;
    Vars.SetLtScale(4.0);
    EXPECT_EQ(Vars.LtScale(), 4.0);
}

TEST_F(DrawingVarsTest, LinetypeScalesAreClamped)
{
    const struct {
        double Written;
        double Stored;
    } celtScales[] = {{0.0, 0.0001}, {-2.0, 0.0001}, {1e12, 1e9}, {0.5, 0.5}};
    for (const auto& c : celtScales) {
        Vars.SetCELTScale(c.Written);
        EXPECT_EQ(Vars.CELTScale(), c.Stored) << c.Written;
    }
    const struct {
        int32_t Written;
        int32_t Stored;
    } msltScales[] = {{5, 1}, {-3, 0}, {1, 1}};
    for (const auto& c : msltScales) {
        Vars.SetMSLTScale(c.Written);
        EXPECT_EQ(Vars.MSLTScale(), c.Stored) << c.Written;
    }
}

TEST_F(DrawingVarsTest, LinetypeNamesDenoteBuiltInKinds)
{
    const struct {
        const char* Name;
        bool Found;
        TLineType Kind;
    } cases[] = {
        {"Continuous", true, ltSolid},   {"solid", true, ltSolid},       {" dotted\t", true, ltDotted},
        {"DOT", true, ltDotted},         {"DashDotDot", true, ltDashDotDot}, {"divide", true, ltDashDotDot},
        {"dashdot", true, ltDashDot},    {"Center", true, ltCenter},     {"PHANTOM", true, ltPhantom},
        {"hidden", true, ltHidden},      {"dashed", true, ltDashed},     {"ByLayer", false, ltByLayer},
        {"Border", false, ltByLayer},    {"", false, ltByLayer},
    };
    for (const auto& c : cases) {
        TLineType kind = ltHidden;
        EXPECT_EQ(LinetypeNameToKind(c.Name, kind), c.Found) << c.Name;
        EXPECT_EQ(kind, c.Kind) << c.Name;
    }
}

TEST_F(DrawingVarsTest, CurrentLinetypeNameTakesKindsAndTableSpelling)
{
    AddLinetype("Border");
    const struct {
        const char* Written;
        const char* Name;
        TLineType Kind;
    } cases[] = {
        {"dotted", "DOT", ltDotted},
        {"dashdot", "DASHDOT", ltDashDot},
        {"byblock", "ByBlock", ltByLayer},
        {"BORDER", "Border", ltSolid},
        {"  Custom  ", "Custom", ltSolid},
        {"", "ByLayer", ltByLayer},
        {"solid", "Continuous", ltSolid},
    };
    for (const auto& c : cases) {
        Vars.SetCurrentLinetypeName(c.Written);
        EXPECT_EQ(Vars.CurrentLinetypeName(), c.Name) << c.Written;
        EXPECT_EQ(Vars.CurrentLinetype(), c.Kind) << c.Written;
    }
}

TEST_F(DrawingVarsTest, CurrentLinetypeNameNotifiesOnlyOnChange)
{
    Vars.SetCurrentLinetypeName("ByLayer");
    Vars.SetCurrentLinetypeName(" bylayer ");
    EXPECT_EQ(Changes, 0);
    Vars.SetCurrentLinetypeName("dot");
    Vars.SetCurrentLinetypeName("DOTTED");
    EXPECT_EQ(Changes, 1);
}

TEST_F(DrawingVarsTest, CurrentLinetypeKindTakesTheTableSpelling)
{
    AddLinetype("Dashed");
    Vars.SetCurrentLinetype(ltDashed);
    EXPECT_EQ(Vars.CurrentLinetypeName(), "Dashed");
    EXPECT_EQ(Changes, 1);
    Vars.SetCurrentLinetype(ltDashed);
    EXPECT_EQ(Changes, 1);
    Vars.SetCurrentLinetype(ltCenter);
    EXPECT_EQ(Vars.CurrentLinetypeName(), "CENTER");
    Vars.SetCurrentLinetype(ltByLayer);
    EXPECT_EQ(Vars.CurrentLinetypeName(), "ByLayer");
    EXPECT_EQ(Changes, 3);
    Vars.SetCurrentLinetype(static_cast<TLineType>(42));
    EXPECT_EQ(Vars.CurrentLinetype(), ltByLayer);
    EXPECT_EQ(Changes, 3);
}

TEST_F(DrawingVarsTest, TrySetCurrentLinetypeAcceptsOnlyKnownNames)
{
    AddLinetype("Border");
    Vars.SetCurrentLinetypeName("DOT");
    EXPECT_FALSE(Vars.TrySetCurrentLinetype("Foo"));
    EXPECT_FALSE(Vars.TrySetCurrentLinetype("DASHED")); // a kind, but not in the table
    EXPECT_EQ(Vars.CurrentLinetypeName(), "DOT");
    EXPECT_TRUE(Vars.TrySetCurrentLinetype(" border "));
    EXPECT_EQ(Vars.CurrentLinetypeName(), "Border");
    EXPECT_TRUE(Vars.TrySetCurrentLinetype("BYBLOCK"));
    EXPECT_EQ(Vars.CurrentLinetypeName(), "ByBlock");
    EXPECT_TRUE(Vars.TrySetCurrentLinetype(""));
    EXPECT_EQ(Vars.CurrentLinetypeName(), "ByLayer");
}

TEST_F(DrawingVarsTest, ApplyCurrentLinetypeGivesNewObjectsTheCurrentLinetype)
{
    AddLinetype("Dashed");
    const struct {
        const char* Current;
        TLineType Kind;
        const char* CustomLt;
    } cases[] = {
        {"ByLayer", ltByLayer, ""},
        {"ByBlock", ltByLayer, "BYBLOCK"},
        {"dashed", ltDashed, "Dashed"},
        {"Custom", ltSolid, "Custom"},
    };
    for (const auto& c : cases) {
        Vars.SetCurrentLinetypeName(c.Current);
        TTestEntity object;
        object.lineType = ltHidden;
        object.customLt = "stale";
        Vars.ApplyCurrentLinetype(&object);
        EXPECT_EQ(object.lineType, c.Kind) << c.Current;
        EXPECT_EQ(object.customLt, c.CustomLt) << c.Current;
    }
    Vars.ApplyCurrentLinetype(nullptr);
}

TEST_F(DrawingVarsTest, ApplyCurrentLinetypeGivesThicknessOnlyToExtrudableObjects)
{
    Vars.Thickness = 2.5;
    TTestEntity flat;
    TProfiledEntity extrudable;
    Vars.ApplyCurrentLinetype(&flat);
    Vars.ApplyCurrentLinetype(&extrudable);
    EXPECT_EQ(flat.thickness, 0.0);
    EXPECT_EQ(extrudable.thickness, 2.5);
}

TEST_F(DrawingVarsTest, LoadDimStyleCopiesEveryDimensionVariableAndNotifiesOnce)
{
    TCADDimStyle style("Mine");
    style.dimClrD = 0x0000FF;
    style.dimLwd = 13;
    style.dimDle = 0.1;
    style.dimDli = 0.2;
    style.dimSd1 = true;
    style.dimSd2 = true;
    style.dimClrE = 0x00FF00;
    style.dimLwe = 18;
    style.dimExe = 0.3;
    style.dimExo = 0.4;
    style.dimSe1 = true;
    style.dimSe2 = true;
    style.dimBlk1 = ahDot;
    style.dimBlk2 = ahOpen;
    style.dimLdrBlk = ahNone;
    style.dimAsz = 0.5;
    style.dimTsz = 0.6;
    style.dimCen = 0.7;
    style.SetDimArcSym(2);
    style.dimTxSty = "Mono";
    style.dimClrT = 0xFF0000;
    style.dimTxt = 0.8;
    style.dimTad = 3;
    style.dimJust = 2;
    style.dimGap = 0.9;
    style.dimAtFit = 1;
    style.dimTMove = 2;
    style.dimTix = true;
    style.dimTofl = true;
    style.dimSoxd = true;
    style.dimLUnit = 4;
    style.dimDec = 6;
    style.dimRnd = 0.25;
    style.prefix = "P";
    style.suffix = "S";
    style.dimLFac = 2.0;
    style.dimZin = 12;
    style.dimAUnit = 1;
    style.dimADec = 3;
    style.dimScale = 50.0;

    Vars.LoadDimStyle(&style);
    EXPECT_EQ(Changes, 1);
    const std::vector<TExpected> expected = {
        {"DimClrD", 0x0000FF},   {"DimLwd", 13},          {"DimDle", 0.1},         {"DimDli", 0.2},
        {"DimSd1", true},        {"DimSd2", true},        {"DimClrE", 0x00FF00},   {"DimLwe", 18},
        {"DimExe", 0.3},         {"DimExo", 0.4},         {"DimSe1", true},        {"DimSe2", true},
        {"DimBlk", int32_t(ahDot)}, {"DimBlk2", int32_t(ahOpen)}, {"DimLdrBlk", int32_t(ahNone)},
        {"DimAsz", 0.5},         {"DimTsz", 0.6},         {"DimCen", 0.7},         {"DimArcSym", 2},
        {"DimTxSty", std::string("Mono")}, {"DimClrT", 0xFF0000}, {"DimTxt", 0.8}, {"DimTad", 3},
        {"DimJust", 2},          {"DimGap", 0.9},         {"DimTih", true},        {"DimToh", true},
        {"DimAtFit", 1},         {"DimTMove", 2},         {"DimTix", true},        {"DimTofl", true},
        {"DimSoxd", true},       {"DimLUnit", 4},         {"DimDec", 6},           {"DimDSep", std::string(".")},
        {"DimRnd", 0.25},        {"DimPrefix", std::string("P")}, {"DimSuffix", std::string("S")},
        {"DimLFac", 2.0},        {"DimZin", 12},          {"DimAUnit", 1},         {"DimADec", 3},
        {"DimScale", 50.0},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(Prop(Vars, name), value) << name;
    // The style's name is the canvas's business, not the variables'.
    EXPECT_EQ(Vars.CurrentDimStyleName(), "ISO-25");

    Vars.LoadDimStyle(nullptr);
    EXPECT_EQ(Changes, 1);
}

TEST_F(DrawingVarsTest, ResetRestoresDefaultsButKeepsTablesReferencesAndWipeoutFrame)
{
    Vars.EnsureLayer0();
    TLayer* walls = Vars.GetOrAddLayer("Walls");
    Vars.SetCurrentLayer(walls);
    AddLinetype("Border");
    TCADDrawingVars parent;
    Vars.Parent = &parent;
    Vars.ScaleListRef = reinterpret_cast<TCADScaleList*>(&parent);
    for (const std::string& name : DrawingVarPropNames())
        ASSERT_TRUE(SetDrawingVarProp(Vars, name, OtherValue(name, Prop(Vars, name)))) << name;
    Vars.InsBase = {1.0, 2.0, 3.0};
    Vars.LimMax = {9.0, 9.0, 9.0};
    TDraftingSettings settings = Vars.GetDraftingSettings();
    settings.snapUnitX = 2.0;
    Vars.SetDraftingSettings(settings);
    ASSERT_TRUE(Vars.WipeoutFrame);

    Changes = 0;
    Vars.Reset();
    EXPECT_EQ(Changes, 1); // the dimension variables are loaded from a style
    ExpectDefaults(Vars, {"WipeoutFrame"});
    EXPECT_TRUE(Vars.WipeoutFrame);
    EXPECT_EQ(Vars.GetDraftingSettings().snapUnitX, 10.0);
    EXPECT_EQ(Vars.CurrentLayer(), walls);
    EXPECT_EQ(Vars.Layers().size(), 2u);
    EXPECT_EQ(Vars.Linetypes().Count(), 2);
    EXPECT_EQ(Vars.Parent, &parent);
    EXPECT_EQ(Vars.ScaleListRef, reinterpret_cast<TCADScaleList*>(&parent));
}

TEST_F(DrawingVarsTest, AssignCopiesVariablesButNotTablesNorRuntimeState)
{
    TCADDrawingVars source;
    source.EnsureLayer0();
    source.GetOrAddLayer("Walls");
    source.Linetypes().AddEntry(TLinetypeEntry::CreateFromDashes("Border", "", {1.0}, false));
    source.NamedViews().SetViewBasic("Plan", 0, 0, 10, 10, 0, false);
    source.SetLtScale(7.0);
    source.SetDimTxt(3.5);
    source.HPName = "ANSI31";
    source.InsBase = {1.0, 2.0, 3.0};
    source.LimMin = {-1.0, -2.0, 0.0};
    source.SetCurrentLinetypeName("Border");
    source.WipeoutFrame = true;
    source.RegenQueued = true;
    TDraftingSettings settings = source.GetDraftingSettings();
    settings.snapUnitX = 4.0;
    settings.polarAddAng = "15;30";
    source.SetDraftingSettings(settings);

    Vars.Assign(source);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Vars.LtScale(), 7.0);
    EXPECT_EQ(Vars.DimTxt(), 3.5);
    EXPECT_EQ(Vars.HPName, "ANSI31");
    EXPECT_EQ(Vars.InsBase.z, 3.0);
    EXPECT_EQ(Vars.LimMin.y, -2.0);
    EXPECT_EQ(Vars.CurrentLinetypeName(), "Border");
    EXPECT_EQ(Vars.CurrentLinetype(), ltSolid);
    EXPECT_EQ(Vars.GetDraftingSettings().snapUnitX, 4.0);
    EXPECT_EQ(Vars.GetDraftingSettings().polarAddAng, "15;30");
    EXPECT_FALSE(Vars.WipeoutFrame);
    EXPECT_FALSE(Vars.RegenQueued);
    EXPECT_TRUE(Vars.Layers().empty());
    EXPECT_EQ(Vars.CurrentLayer(), nullptr);
    EXPECT_EQ(Vars.Linetypes().Count(), 1);
    EXPECT_EQ(Vars.NamedViews().Count(), 0);

    Vars.Assign(Vars);
    EXPECT_EQ(Changes, 2);
    EXPECT_EQ(Vars.LtScale(), 7.0);
}

TEST_F(DrawingVarsTest, DraftingSettingsShareTheProcessWidePreferences)
{
    int published = 0;
    DraftingPreferencesChanged = [&published] { ++published; };
    TCADDrawingVars other;

    TDraftingSettings settings = Vars.GetDraftingSettings();
    settings.snapBaseX = 12.0;
    settings.dynMode = -1;
    Vars.SetDraftingSettings(settings);
    EXPECT_EQ(published, 1);
    EXPECT_EQ(DraftingPreferences.dynMode, -1);
    EXPECT_EQ(other.GetDraftingSettings().dynMode, -1);
    EXPECT_EQ(other.GetDraftingSettings().snapBaseX, 0.0);
    EXPECT_EQ(Vars.GetDraftingSettings().snapBaseX, 12.0);

    Vars.SetDraftingSettings(Vars.GetDraftingSettings());
    EXPECT_EQ(published, 1);
    EXPECT_EQ(Changes, 0);
}

TEST_F(DrawingVarsTest, HelpersOverAbsentVariablesGiveNeutralValues)
{
    EXPECT_EQ(InsBaseOf(nullptr).x, 0.0);
    EXPECT_EQ(ThicknessOf(nullptr), 0.0);
    EXPECT_EQ(SnapBaseOf(nullptr, 1), 0.0);
    EXPECT_EQ(SnapAngleDegOf(nullptr), 0.0);
    SetSnapBaseAndAngle(nullptr, 1.0, 2.0, 3.0);

    Vars.InsBase = {4.0, 5.0, 6.0};
    Vars.Thickness = 1.5;
    EXPECT_EQ(InsBaseOf(&Vars).y, 5.0);
    EXPECT_EQ(ThicknessOf(&Vars), 1.5);
}

TEST_F(DrawingVarsTest, SnapBaseAndAngleGoThroughTheDraftingSettings)
{
    SetSnapBaseAndAngle(&Vars, 3.0, -4.0, 30.0);
    EXPECT_EQ(SnapBaseOf(&Vars, 0), 3.0);
    EXPECT_EQ(SnapBaseOf(&Vars, 1), -4.0);
    EXPECT_EQ(SnapBaseOf(&Vars, 7), -4.0);
    EXPECT_NEAR(Vars.GetDraftingSettings().snapAng, std::numbers::pi / 6.0, 1e-15);
    EXPECT_NEAR(SnapAngleDegOf(&Vars), 30.0, 1e-12);
}

int32_t HookCalls = 0;
TCADCanvas* HookDocument = nullptr;

int32_t CountingHook(TCADCanvas* document)
{
    ++HookCalls;
    HookDocument = document;
    return 7;
}

TEST_F(DrawingVarsTest, UpdateFieldsOnRunsTheHookOnlyForEventsInFieldEval)
{
    int documentStandIn = 0;
    TCADCanvas* document = reinterpret_cast<TCADCanvas*>(&documentStandIn);
    HookCalls = 0;
    FieldUpdateHook = nullptr;
    EXPECT_EQ(UpdateFieldsOn(document, &Vars, 2), 0);

    FieldUpdateHook = CountingHook;
    EXPECT_EQ(UpdateFieldsOn(nullptr, &Vars, 2), 0);
    EXPECT_EQ(UpdateFieldsOn(document, nullptr, 2), 0);
    EXPECT_EQ(HookCalls, 0);
    EXPECT_EQ(UpdateFieldsOn(document, &Vars, 2), 7);
    EXPECT_EQ(HookDocument, document);
    Vars.FieldEval = 1 | 16;
    EXPECT_EQ(UpdateFieldsOn(document, &Vars, 2 | 4), 0);
    EXPECT_EQ(UpdateFieldsOn(document, &Vars, 16), 7);
    EXPECT_EQ(HookCalls, 2);
}

TEST(DrawingVarsProcessValues, UcsViewStartsEnabled)
{
    EXPECT_TRUE(UcsViewEnabled());
    UcsViewFlag = false;
    EXPECT_FALSE(UcsViewEnabled());
    UcsViewFlag = true;
}

TEST(DrawingVarsProcessValues, CircleSegmentsFollowTheViewResolution)
{
    const struct {
        int32_t ViewRes;
        int32_t Segments;
    } cases[] = {{1000, 48}, {0, 8}, {-5, 8}, {1, 8}, {250, 24}, {20000, 215}, {100000, 360}, {2000000, 360}};
    for (const auto& c : cases)
        EXPECT_EQ(CircleSegmentsForViewRes(c.ViewRes), c.Segments) << c.ViewRes;
}

TEST(DrawingVarsProcessValues, LinetypeKindNamesFollowTheKinds)
{
    EXPECT_STREQ(LinetypeKindNames[ltByLayer], "");
    EXPECT_STREQ(LinetypeKindNames[ltSolid], "Continuous");
    EXPECT_STREQ(LinetypeKindNames[ltDashDotDot], "DIVIDE");
    EXPECT_STREQ(LinetypeKindNames[ltHidden], "HIDDEN");
}

} // namespace
