// The system variable table without a drawing: its catalogue of 191
// variables, the validated assignment of typed text, and the settings that
// live in the table or in other modules.

#include "commands/framework/UCADSystemVars.h"

#include "tests/commands/framework/SysVarTesting.h"
#include "tests/support/EnvironmentScope.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace ordax;
using namespace ordax::test;

namespace {

constexpr int32_t Dwg = SysVarScopeDrawing;
constexpr int32_t App = SysVarScopeApplication;

// One variable of the catalogue: its registration, and what it reads while
// no drawing is bound (the initial value of an application setting). A null
// text is not compared (it depends on the machine's folders or is a point).
struct TCatalogueRow {
    const char* Name;
    int32_t Kind;
    int32_t Scope;
    double Min;
    double Max;
    bool ReadOnly;
    double Number;
    const char* Text;
};

const TCatalogueRow Catalogue[] = {
    {"LUNITS", svkInteger, Dwg, 1, 5, false, 0, nullptr},
    {"LUPREC", svkInteger, Dwg, 0, 8, false, 0, nullptr},
    {"AUNITS", svkInteger, Dwg, 0, 4, false, 0, nullptr},
    {"AUPREC", svkInteger, Dwg, 0, 8, false, 0, nullptr},
    {"ANGBASE", svkReal, Dwg, -360, 360, false, 0, nullptr},
    {"ANGDIR", svkInteger, Dwg, 0, 1, false, 0, nullptr},
    {"PLINEWID", svkReal, Dwg, 0, 1e9, false, 0, nullptr},
    {"PLINEGEN", svkInteger, Dwg, 0, 1, false, 0, nullptr},
    {"INSUNITS", svkInteger, Dwg, 0, 20, false, 0, nullptr},
    {"MEASUREMENT", svkInteger, Dwg, 0, 1, false, 0, nullptr},
    {"UNITMODE", svkInteger, Dwg, 0, 1, false, 0, nullptr},
    {"LIMCHECK", svkInteger, Dwg, 0, 1, false, 0, nullptr},
    {"LTSCALE", svkReal, Dwg, 0.0001, 1e9, false, 0, nullptr},
    {"CELTSCALE", svkReal, Dwg, 0.0001, 1e9, false, 1, nullptr},
    {"TEXTSIZE", svkReal, Dwg, 0.0001, 1e9, false, 0, nullptr},
    {"CMLJUST", svkInteger, Dwg, 0, 2, false, 0, nullptr},
    {"CMLSCALE", svkReal, Dwg, -1e9, 1e9, false, 1, nullptr},
    {"DIMSCALE", svkReal, Dwg, 0, 1e9, false, 1, nullptr},
    {"FILLETRAD", svkReal, Dwg, 0, 1e9, false, 0, nullptr},
    {"CHAMFERA", svkReal, Dwg, 0, 1e9, false, 0, nullptr},
    {"CHAMFERB", svkReal, Dwg, 0, 1e9, false, 0, nullptr},
    {"CHAMFERC", svkReal, Dwg, 0, 1e9, false, 0, nullptr},
    {"CHAMFERD", svkReal, Dwg, 0, 360, false, 0, nullptr},
    {"ORTHOMODE", svkInteger, Dwg, 0, 1, false, 0, nullptr},
    {"SNAPMODE", svkInteger, Dwg, 0, 1, false, 0, nullptr},
    {"PDSIZE", svkReal, Dwg, -1e9, 1e9, false, 0, nullptr},
    {"PDMODE", svkInteger, Dwg, 0, 132, false, 0, nullptr},
    {"WIPEOUTFRAME", svkInteger, Dwg, 0, 1, false, 0, nullptr},
    {"LWDISPLAY", svkInteger, Dwg, 0, 1, false, 0, nullptr},
    {"LWDEFAULT", svkInteger, App, 0, 211, false, 25, nullptr},
    {"CELWEIGHT", svkInteger, Dwg, -3, 211, false, -1, nullptr},
    {"CELTYPE", svkText, Dwg, 0, 0, false, 0, "ByLayer"},
    {"PSLTSCALE", svkInteger, Dwg, 0, 1, false, 1, nullptr},
    {"CANNOSCALE", svkText, Dwg, 0, 0, false, 0, "1:1"},
    {"CLEGENDSTYLE", svkText, Dwg, 0, 0, false, 0, "Standard"},
    {"CANNOSCALEVALUE", svkReal, Dwg, 0, 1e9, true, 1, nullptr},
    {"ANNOALLVISIBLE", svkInteger, Dwg, 0, 1, false, 1, nullptr},
    {"ANNOAUTOSCALE", svkInteger, App, -4, 4, false, -4, nullptr},
    {"SELECTIONANNODISPLAY", svkInteger, App, 0, 1, false, 1, nullptr},
    {"DIMANNO", svkInteger, Dwg, 0, 1, true, 0, nullptr},
    {"HPANNOTATIVE", svkInteger, Dwg, 0, 1, false, 0, nullptr},
    {"MSLTSCALE", svkInteger, Dwg, 0, 1, false, 1, nullptr},
    {"GRIDMODE", svkInteger, Dwg, 0, 1, false, 0, nullptr},
    {"GRIDUNIT", svkText, Dwg, 0, 0, false, 0, "10,10"},
    {"GRIDMAJOR", svkInteger, Dwg, 1, 100, false, 5, nullptr},
    {"GRIDSTYLE", svkInteger, Dwg, 0, 7, false, 0, nullptr},
    {"GRIDDISPLAY", svkInteger, Dwg, 0, 15, false, 0, nullptr},
    {"SNAPUNIT", svkText, Dwg, 0, 0, false, 0, "10,10"},
    {"SNAPTYPE", svkInteger, Dwg, 0, 1, false, 0, nullptr},
    {"SNAPSTYL", svkInteger, Dwg, 0, 1, false, 0, nullptr},
    {"SNAPISOPAIR", svkInteger, Dwg, 0, 2, false, 0, nullptr},
    {"POLARDIST", svkReal, Dwg, 0, 1e9, false, 0, nullptr},
    {"AUTOSNAP", svkInteger, Dwg, 0, 63, false, 0, nullptr},
    {"POLARANG", svkReal, Dwg, 0, 360, false, 90, nullptr},
    {"POLARMODE", svkInteger, Dwg, 0, 15, false, 0, nullptr},
    {"POLARADDANG", svkText, Dwg, 0, 0, false, 0, ""},
    {"OSMODE", svkInteger, Dwg, 0, 32767, false, 4133, nullptr},
    {"3DOSMODE", svkInteger, Dwg, 0, 32767, false, 0, nullptr},
    {"APERTURE", svkInteger, Dwg, 1, 50, false, 10, nullptr},
    {"DYNMODE", svkInteger, Dwg, -3, 3, false, 0, nullptr},
    {"DYNPROMPT", svkInteger, Dwg, 0, 1, false, 0, nullptr},
    {"DYNINFOTIPS", svkInteger, Dwg, 0, 1, false, 0, nullptr},
    {"DYNPICOORDS", svkInteger, Dwg, 0, 1, false, 0, nullptr},
    {"DYNPIFORMAT", svkInteger, Dwg, 0, 1, false, 0, nullptr},
    {"DYNPIVIS", svkInteger, Dwg, 0, 2, false, 0, nullptr},
    {"DYNDIVIS", svkInteger, Dwg, 0, 2, false, 0, nullptr},
    {"DYNDIGRIP", svkInteger, Dwg, 0, 31, false, 0, nullptr},
    {"DYNTOOLTIPS", svkInteger, Dwg, 0, 1, false, 0, nullptr},
    {"QPMODE", svkInteger, Dwg, -2, 2, false, 0, nullptr},
    {"QPLOCATION", svkInteger, Dwg, 0, 1, false, 0, nullptr},
    {"PICKADD", svkInteger, App, 0, 3, false, 2, nullptr},
    {"PICKBOX", svkInteger, App, 0, 50, false, 10, nullptr},
    {"PICKSTYLE", svkInteger, App, 0, 3, false, 1, nullptr},
    {"PICKFIRST", svkInteger, App, 0, 1, false, 1, nullptr},
    {"SELECTIONPREVIEW", svkInteger, App, 0, 3, false, 3, nullptr},
    {"PREVIEWFILTER", svkInteger, App, 0, 63, false, 3, nullptr},
    {"SELECTIONPREVIEWLIMIT", svkInteger, App, 0, 32767, false, 20000, nullptr},
    {"SELECTIONAREA", svkInteger, App, 0, 1, false, 1, nullptr},
    {"SELECTIONAREAOPACITY", svkInteger, App, 0, 100, false, 25, nullptr},
    {"SORTENTS", svkInteger, Dwg, 0, 127, false, 127, nullptr},
    {"GRIPCOLOR", svkInteger, App, 1, 255, false, 150, nullptr},
    {"GRIPHOT", svkInteger, App, 1, 255, false, 12, nullptr},
    {"GRIPHOVER", svkInteger, App, 1, 255, false, 11, nullptr},
    {"GRIPCONTOUR", svkInteger, App, 1, 255, false, 251, nullptr},
    {"PICKAUTO", svkInteger, App, 0, 7, false, 5, nullptr},
    {"PICKDRAG", svkInteger, App, 0, 2, false, 2, nullptr},
    {"SELECTIONCYCLING", svkInteger, App, -2, 2, false, 0, nullptr},
    {"AUDITCTL", svkInteger, App, 0, 1, false, 0, nullptr},
    {"ZOOMFACTOR", svkInteger, App, 3, 100, false, 60, nullptr},
    {"ZOOMWHEEL", svkInteger, App, 0, 1, false, 0, nullptr},
    {"MBUTTONPAN", svkInteger, App, 0, 1, false, 1, nullptr},
    {"POLYSIDES", svkInteger, App, 3, 1024, false, 4, nullptr},
    {"OFFSETDIST", svkReal, App, -1e9, 1e9, false, -1, nullptr},
    {"HPNAME", svkText, Dwg, 0, 0, false, 0, "ANSI31"},
    {"HPSCALE", svkReal, App, 1e-9, 1e9, false, 1, nullptr},
    {"HPANG", svkReal, App, -360, 360, false, 0, nullptr},
    {"TRIMMODE", svkInteger, App, 0, 1, false, 1, nullptr},
    {"TRIMEXTENDMODE", svkInteger, App, 0, 1, false, 1, nullptr},
    {"PROJMODE", svkInteger, App, 0, 2, false, 1, nullptr},
    {"EDGEMODE", svkInteger, App, 0, 1, false, 0, nullptr},
    {"OFFSETERASE", svkInteger, App, 0, 1, false, 0, nullptr},
    {"COPYMODE", svkInteger, App, 0, 1, false, 0, nullptr},
    {"CHAMMODE", svkInteger, App, 0, 1, false, 0, nullptr},
    {"LOGFILEMODE", svkInteger, App, 0, 1, false, 0, nullptr},
    {"LOGFILEPATH", svkText, App, 0, 0, false, 0, nullptr},
    {"FILLMODE", svkInteger, Dwg, 0, 1, false, 1, nullptr},
    {"TEXTFILL", svkInteger, App, 0, 1, false, 1, nullptr},
    {"DRAGMODE", svkInteger, App, 0, 2, false, 2, nullptr},
    {"REGENMODE", svkInteger, Dwg, 0, 1, false, 1, nullptr},
    {"TEXTALIGNMODE", svkInteger, App, 0, 11, false, 9, nullptr},
    {"TEXTALIGNSPACING", svkInteger, App, 0, 3, false, 2, nullptr},
    {"SELECTSIMILARMODE", svkInteger, App, 0, 255, false, 130, nullptr},
    {"SETBYLAYERMODE", svkInteger, App, 0, 255, false, 255, nullptr},
    {"ATTREQ", svkInteger, App, 0, 1, false, 1, nullptr},
    {"ARRAYASSOCIATIVITY", svkInteger, App, 0, 1, false, 1, nullptr},
    {"ARRAYTYPE", svkInteger, App, 0, 2, false, 0, nullptr},
    {"ARRAYEDITSTATE", svkInteger, App, 0, 1, true, 0, nullptr},
    {"ATTDIA", svkInteger, App, 0, 1, false, 0, nullptr},
    {"AFLAGS", svkInteger, App, 0, 63, false, 16, nullptr},
    {"ATTMODE", svkInteger, Dwg, 0, 2, false, 1, nullptr},
    {"XCLIPFRAME", svkInteger, Dwg, 0, 2, false, 2, nullptr},
    {"IMAGEFRAME", svkInteger, Dwg, 0, 2, false, 1, nullptr},
    {"MIRRTEXT", svkInteger, Dwg, 0, 1, false, 0, nullptr},
    {"XFADECTL", svkInteger, App, 0, 90, false, 70, nullptr},
    {"REFEDITNAME", svkText, Dwg, 0, 0, true, 0, ""},
    {"QTEXTMODE", svkInteger, Dwg, 0, 1, false, 0, nullptr},
    {"ELEVATION", svkReal, Dwg, -1e9, 1e9, false, 0, nullptr},
    {"THICKNESS", svkReal, Dwg, -1e9, 1e9, false, 0, nullptr},
    {"TRACEWID", svkReal, Dwg, 0, 1e9, false, 0.05, nullptr},
    {"INSBASE", svkText, Dwg, 0, 0, false, 0, "0,0,0"},
    {"FILEDIA", svkInteger, App, 0, 1, false, 1, nullptr},
    {"DELOBJ", svkInteger, App, -3, 3, false, 3, nullptr},
    {"FIELDEVAL", svkInteger, Dwg, 0, 31, false, 31, nullptr},
    {"FIELDDISPLAY", svkInteger, App, 0, 1, false, 1, nullptr},
    {"UCSORG", svkPoint, Dwg, 0, 0, true, 0, nullptr},
    {"UCSXDIR", svkPoint, Dwg, 0, 0, true, 0, nullptr},
    {"UCSYDIR", svkPoint, Dwg, 0, 0, true, 0, nullptr},
    {"UCSNAME", svkText, Dwg, 0, 0, true, 0, ""},
    {"WORLDUCS", svkInteger, Dwg, 0, 1, true, 1, nullptr},
    {"UCSAXISANG", svkInteger, App, 5, 180, false, 90, nullptr},
    {"UCSFOLLOW", svkInteger, Dwg, 0, 1, false, 0, nullptr},
    {"UCSVP", svkInteger, Dwg, 0, 1, false, 1, nullptr},
    {"UCSBASE", svkText, Dwg, 0, 0, false, 0, ""},
    {"UCSICON", svkInteger, Dwg, 0, 3, false, 3, nullptr},
    {"UCSORTHO", svkInteger, App, 0, 1, false, 1, nullptr},
    {"UCSVIEW", svkInteger, App, 0, 1, false, 1, nullptr},
    {"SNAPANG", svkReal, Dwg, -360, 360, false, 0, nullptr},
    {"SNAPBASE", svkText, Dwg, 0, 0, false, 0, "0,0"},
    {"UCSSELECTMODE", svkInteger, App, 0, 1, false, 1, nullptr},
    {"DIMCLRD", svkInteger, Dwg, -2147483647, 2147483647, false, 16777216, nullptr},
    {"DIMLWD", svkInteger, Dwg, -3, 211, false, 0, nullptr},
    {"DIMDLE", svkReal, Dwg, 0, 1e9, false, 0, nullptr},
    {"DIMDLI", svkReal, Dwg, 0, 1e9, false, 3.75, nullptr},
    {"DIMSD1", svkInteger, Dwg, 0, 1, false, 0, nullptr},
    {"DIMSD2", svkInteger, Dwg, 0, 1, false, 0, nullptr},
    {"DIMCLRE", svkInteger, Dwg, -2147483647, 2147483647, false, 16777216, nullptr},
    {"DIMLWE", svkInteger, Dwg, -3, 211, false, 0, nullptr},
    {"DIMEXE", svkReal, Dwg, 0, 1e9, false, 1.25, nullptr},
    {"DIMEXO", svkReal, Dwg, 0, 1e9, false, 0.625, nullptr},
    {"DIMSE1", svkInteger, Dwg, 0, 1, false, 0, nullptr},
    {"DIMSE2", svkInteger, Dwg, 0, 1, false, 0, nullptr},
    {"DIMBLK", svkInteger, Dwg, 0, 9, false, 0, nullptr},
    {"DIMBLK2", svkInteger, Dwg, 0, 9, false, 0, nullptr},
    {"DIMLDRBLK", svkInteger, Dwg, 0, 9, false, 0, nullptr},
    {"DIMASZ", svkReal, Dwg, 0.0001, 1e9, false, 2.5, nullptr},
    {"DIMTSZ", svkReal, Dwg, 0, 1e9, false, 0, nullptr},
    {"DIMCEN", svkReal, Dwg, -1e9, 1e9, false, 2.5, nullptr},
    {"DIMARCSYM", svkInteger, Dwg, 0, 2, false, 0, nullptr},
    {"DIMCLRT", svkInteger, Dwg, -2147483647, 2147483647, false, 16777216, nullptr},
    {"DIMTXT", svkReal, Dwg, 0.0001, 1e9, false, 2.5, nullptr},
    {"DIMTAD", svkInteger, Dwg, 0, 4, false, 1, nullptr},
    {"DIMJUST", svkInteger, Dwg, 0, 4, false, 0, nullptr},
    {"DIMGAP", svkReal, Dwg, -1e9, 1e9, false, 0.625, nullptr},
    {"DIMTIH", svkInteger, Dwg, 0, 1, false, 0, nullptr},
    {"DIMTOH", svkInteger, Dwg, 0, 1, false, 0, nullptr},
    {"DIMATFIT", svkInteger, Dwg, 0, 3, false, 3, nullptr},
    {"DIMTMOVE", svkInteger, Dwg, 0, 2, false, 0, nullptr},
    {"DIMTIX", svkInteger, Dwg, 0, 1, false, 0, nullptr},
    {"DIMTOFL", svkInteger, Dwg, 0, 1, false, 0, nullptr},
    {"DIMSOXD", svkInteger, Dwg, 0, 1, false, 0, nullptr},
    {"DIMLUNIT", svkInteger, Dwg, 0, 4, false, 2, nullptr},
    {"DIMDEC", svkInteger, Dwg, 0, 8, false, 2, nullptr},
    {"DIMDSEP", svkInteger, Dwg, 0, 255, false, 46, nullptr},
    {"DIMRND", svkReal, Dwg, 0, 1e9, false, 0, nullptr},
    {"DIMLFAC", svkReal, Dwg, 0.0001, 1e9, false, 1, nullptr},
    {"DIMZIN", svkInteger, Dwg, 0, 15, false, 0, nullptr},
    {"DIMAUNIT", svkInteger, Dwg, 0, 3, false, 0, nullptr},
    {"DIMADEC", svkInteger, Dwg, -1, 8, false, 0, nullptr},
    {"DIMSTYLE", svkText, Dwg, 0, 0, false, 0, "Standard"},
    {"DIMTXSTY", svkText, Dwg, 0, 0, false, 0, "Standard"},
    {"DIMLAYER", svkText, Dwg, 0, 0, false, 0, "."},
};

class SystemVarsTest : public ::testing::Test {
protected:
    TProcessSettingsScope settings; // before the table, so that it outlives it
    TCADSystemVars vars;
};

TEST_F(SystemVarsTest, CatalogueInRegistrationOrder)
{
    ASSERT_EQ(vars.Count(), int32_t(std::size(Catalogue)));
    std::set<std::string> names;
    for (int32_t i = 0; i < vars.Count(); ++i) {
        const TCatalogueRow& row = Catalogue[i];
        SCOPED_TRACE(row.Name);
        const TSysVarDef def = vars.GetDef(i);
        EXPECT_EQ(def.Name, row.Name);
        EXPECT_TRUE(names.insert(def.Name).second) << "registered twice";
        EXPECT_FALSE(def.Description.empty());
        EXPECT_EQ(def.Kind, row.Kind);
        EXPECT_EQ(def.Scope, row.Scope);
        EXPECT_EQ(def.MinValue, row.Min);
        EXPECT_EQ(def.MaxValue, row.Max);
        EXPECT_EQ(def.ReadOnly, row.ReadOnly);
        // Routines of the variable's own kind only.
        const bool numeric = row.Kind == svkInteger || row.Kind == svkReal;
        EXPECT_EQ(bool(def.GetNumber), numeric);
        EXPECT_EQ(bool(def.SetNumber), numeric && !row.ReadOnly);
        EXPECT_EQ(bool(def.GetText), row.Kind == svkText);
        EXPECT_EQ(bool(def.SetText), row.Kind == svkText && !row.ReadOnly);
        EXPECT_EQ(bool(def.GetPoint), row.Kind == svkPoint);
        if (numeric) {
            EXPECT_DOUBLE_EQ(vars.GetValue(row.Name), row.Number);
        } else if (row.Text) {
            EXPECT_EQ(def.GetText(vars), row.Text);
        }
    }
    EXPECT_EQ(vars.GetDef(0).Description, "Linear unit format (1-5)");
    EXPECT_EQ(vars.GetDef(190).Description, "Layer of new dimensions (\".\" = use current)");
}

TEST_F(SystemVarsTest, ReadOnlyVariablesRefuseWithTheirValue)
{
    for (const TCatalogueRow& row : Catalogue) {
        if (!row.ReadOnly)
            continue;
        SCOPED_TRACE(row.Name);
        const TSysVarDef* def = vars.FindVar(row.Name);
        EXPECT_EQ(Refused(vars, row.Name, "1"), vars.ReadOnlyMessage(*def));
    }
    EXPECT_EQ(Refused(vars, "UCSNAME", "X"), "UCSNAME = \"\" (read only)");
    EXPECT_EQ(Refused(vars, "worlducs", "0"), "WORLDUCS = 1 (read only)");
    EXPECT_EQ(Refused(vars, "UCSXDIR", "0"), "UCSXDIR = 1.0000,0.0000,0.0000 (read only)");
    EXPECT_EQ(Refused(vars, "CANNOSCALEVALUE", "2"), "CANNOSCALEVALUE = 1 (read only)");
}

// A value typed for a drawing while none is open would go nowhere: the
// caller is told so instead of being told it was accepted.
TEST_F(SystemVarsTest, DrawingVariablesRefuseWithoutADrawing)
{
    const std::set<std::string> workWithoutDrawing{"FILLMODE", "REGENMODE", "HPNAME"};
    for (const TCatalogueRow& row : Catalogue) {
        if (row.Scope != Dwg || row.ReadOnly || workWithoutDrawing.count(row.Name))
            continue;
        SCOPED_TRACE(row.Name);
        const std::string before = Shown(vars, row.Name);
        EXPECT_EQ(Refused(vars, row.Name, row.Kind == svkText ? "1,1" : "1"),
                  std::string(row.Name) + " belongs to a drawing, and no drawing is open.");
        EXPECT_EQ(Shown(vars, row.Name), before);
    }
    ExpectSet(vars, "HPNAME", " ansi37 ");
    EXPECT_EQ(LastHatchSettings.PatternName, "ANSI37");
    ExpectSet(vars, "HPNAME", "\"\""); // empty changes nothing
    EXPECT_EQ(Shown(vars, "HPNAME"), "\"ANSI37\"");
    vars.SetValue("LUNITS", 2); // unchecked: nothing to write to, nothing said
    EXPECT_EQ(vars.GetValue("LUNITS"), 0);
}

TEST_F(SystemVarsTest, FindIgnoresCaseButNotBlanks)
{
    ASSERT_NE(vars.FindVar("lwDefault"), nullptr);
    EXPECT_EQ(vars.FindVar("lwDefault")->Name, "LWDEFAULT");
    EXPECT_EQ(vars.FindVar("3dosmode")->Name, "3DOSMODE");
    EXPECT_EQ(vars.FindVar(" LWDEFAULT"), nullptr);
    EXPECT_EQ(vars.FindVar("NOSUCHVAR"), nullptr);
    EXPECT_EQ(Refused(vars, "NOSUCHVAR", "1"), "Unknown variable name.");
    EXPECT_EQ(vars.GetValue("NOSUCHVAR"), 0);
    vars.SetValue("NOSUCHVAR", 1); // nothing happens
}

TEST_F(SystemVarsTest, TypedNumbersAreCheckedBeforeTheyAreWritten)
{
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"PICKBOX", "60", "Requires an integer between 0 and 50."},
        {"PICKBOX", "2.5", "Requires an integer value."},
        {"PICKBOX", "ten", "Requires an integer value."},
        {"PICKBOX", "", "Requires an integer value."},
        {"OFFSETDIST", "1,234.5", "Requires numeric value."},
        {"OFFSETDIST", "inf", "Requires numeric value."},
        {"OFFSETDIST", "nan", "Requires numeric value."},
        {"OFFSETDIST", "2e9", "Requires a value between -1e+09 and 1e+09."},
        {"HPSCALE", "0", "Requires a value between 1e-09 and 1e+09."},
        {"SELECTIONCYCLING", "3", "Requires an integer between -2 and 2."},
        {"UCSAXISANG", "44", "Requires 5, 10, 15, 18, 22, 30, 45, 90 or 180."},
        {"UCSAXISANG", "45.5", "Requires an integer value."},
        {"UCSAXISANG", "200", "Requires an integer between 5 and 180."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.text);
        const std::string before = Shown(vars, c.name);
        EXPECT_EQ(Refused(vars, c.name, c.text), c.message);
        EXPECT_EQ(Shown(vars, c.name), before);
    }
    ExpectSet(vars, "PICKBOX", " 2,0 ");
    EXPECT_EQ(vars.GetValue("PICKBOX"), 2);
    ExpectSet(vars, "PICKBOX", "3.0000000001");
    EXPECT_EQ(vars.GetValue("PICKBOX"), 3);
    ExpectSet(vars, "OFFSETDIST", "2,5");
    EXPECT_EQ(Shown(vars, "OFFSETDIST"), "2.5");
    ExpectSet(vars, "UCSAXISANG", "45.0000000001");
    EXPECT_EQ(vars.GetValue("UCSAXISANG"), 45);
}

TEST_F(SystemVarsTest, UncheckedValuesFollowTheSetters)
{
    struct Case {
        const char* name;
        double value;
        double stored;
    };
    const Case cases[] = {
        {"PICKBOX", 60, 60},         // stored as it comes
        {"TRIMMODE", 5, 1},          // clamped
        {"SELECTSIMILARMODE", 300, 255},
        {"ZOOMFACTOR", 1, 3},
        {"DRAGMODE", -1, 0},
        {"DELOBJ", 9, 3},
        {"AFLAGS", 64, 63},
        {"XFADECTL", 95, 90},
        {"UCSAXISANG", 40, 90},      // not one of the angles: dropped
        {"UCSAXISANG", 18, 18},
        {"POLYSIDES", 2000, 2000},
        {"FILEDIA", -1, 0},          // only above 0 is on
        {"FIELDDISPLAY", 0.4, 0},
        {"FIELDDISPLAY", 1.5, 1},
        {"FIELDDISPLAY", -1, 0},
        {"UCSVIEW", -1, 1},
        {"UCSVIEW", 0.5, 0},         // rounds to even
        {"FILLMODE", 0.6, 1},
        {"TEXTFILL", -1, 1},         // any non-zero value is on
        {"UCSSELECTMODE", 7, 1},
        {"ARRAYTYPE", 2, 2},
        {"ARRAYTYPE", 9, 0},
        {"LWDEFAULT", 12, 13},
        {"LWDEFAULT", 10, 9},
        {"LWDEFAULT", 11, 9},
        {"LWDEFAULT", -5, 0},
        {"LWDEFAULT", 1e12, 211},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vars.SetValue(c.name, c.value);
        EXPECT_EQ(vars.GetValue(c.name), c.stored);
    }
    EXPECT_EQ(DefaultLineweight, 211);
    EXPECT_EQ(GetZoomFactor(), 3);
    EXPECT_EQ(DragMode, 0);
    EXPECT_EQ(ArrayDefaultMode, amRect);
    vars.SetValue("ARRAYTYPE", 1);
    EXPECT_EQ(ArrayDefaultMode, amPath);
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
        ExpectSet(vars, "LWDEFAULT", c.text);
        EXPECT_EQ(DefaultLineweight, c.stored);
        EXPECT_EQ(vars.GetValue("LWDEFAULT"), c.stored);
    }
    EXPECT_EQ(Refused(vars, "LWDEFAULT", "-1"), "Requires an integer between 0 and 211.");
    EXPECT_EQ(Refused(vars, "LWDEFAULT", "2.5"), "Requires an integer value.");
    EXPECT_EQ(Refused(vars, "LWDEFAULT", "thin"), "Requires an integer value.");
    EXPECT_EQ(DefaultLineweight, 211);
    EXPECT_EQ(Shown(vars, "LWDEFAULT"), "211");
}

TEST_F(SystemVarsTest, SettingsOfOtherModulesAreWrittenWhereTheyLive)
{
    ExpectSet(vars, "UCSVIEW", "0");
    EXPECT_FALSE(UcsViewFlag);
    ExpectSet(vars, "UCSORTHO", "0");
    EXPECT_FALSE(UcsOrthoFlag);
    ExpectSet(vars, "FIELDDISPLAY", "0");
    EXPECT_FALSE(FieldDisplayEnabled);
    ExpectSet(vars, "TEXTFILL", "0");
    EXPECT_FALSE(TextFill);
    ExpectSet(vars, "ZOOMWHEEL", "1");
    EXPECT_EQ(GetZoomWheel(), 1);
    ExpectSet(vars, "MBUTTONPAN", "0");
    EXPECT_EQ(GetMButtonPan(), 0);
    ExpectSet(vars, "ANNOAUTOSCALE", "3");
    EXPECT_EQ(GetAnnoAutoScale(), 3);
    ExpectSet(vars, "ATTREQ", "0");
    EXPECT_EQ(AttReq, 0);
    ExpectSet(vars, "ATTDIA", "1");
    EXPECT_EQ(AttDia, 1);
    ExpectSet(vars, "AFLAGS", "9");
    EXPECT_EQ(AFlags, 9);
    ExpectSet(vars, "PICKSTYLE", "3");
    EXPECT_EQ(PickStyle, 3);
    ExpectSet(vars, "SELECTIONANNODISPLAY", "0");
    EXPECT_EQ(SelectionAnnoDisplay, 0);
    ExpectSet(vars, "ARRAYASSOCIATIVITY", "0");
    EXPECT_FALSE(ArrayAssociativity);
    ExpectSet(vars, "LOGFILEMODE", "1");
    EXPECT_EQ(CommandLogEnabled, 1);
    ExpectSet(vars, "FILEDIA", "0");
    EXPECT_EQ(FileDia, 0);
    ExpectSet(vars, "DELOBJ", "-2");
    EXPECT_EQ(DelObj, -2);
    ExpectSet(vars, "HPSCALE", "2,5");
    EXPECT_EQ(LastHatchSettings.Scale, 2.5);
    ExpectSet(vars, "HPANG", "45");
    EXPECT_EQ(LastHatchSettings.Angle, 45);
    ArrayEditState = 1;
    EXPECT_EQ(vars.GetValue("ARRAYEDITSTATE"), 1);

    int notified = 0;
    DraftingPreferencesChanged = [&] { ++notified; };
    DraftingPreferences.selectionCycling = 0;
    ExpectSet(vars, "SELECTIONCYCLING", "-2");
    EXPECT_EQ(DraftingPreferences.selectionCycling, -2);
    ExpectSet(vars, "SELECTIONCYCLING", "-2"); // unchanged: nobody is told
    EXPECT_EQ(notified, 1);
    DraftingPreferencesChanged = nullptr;
}

TEST_F(SystemVarsTest, CommandLogFolderFallsBackToTheConfigurationFolder)
{
    TEnvironmentScope environment;
    environment.Set("APPDATA", "/tmp/ordax-appdata");
    CommandLogFolder.clear();
    EXPECT_EQ(Shown(vars, "LOGFILEPATH"), "\"/tmp/ordax-appdata/Ordax\"");
    ExpectSet(vars, "LOGFILEPATH", "  /var/log/ordax/  ");
    EXPECT_EQ(CommandLogFolder, "/var/log/ordax/");
    EXPECT_EQ(Shown(vars, "LOGFILEPATH"), "\"/var/log/ordax\"");
    ExpectSet(vars, "LOGFILEPATH", ".");
    EXPECT_EQ(Shown(vars, "LOGFILEPATH"), "\"/tmp/ordax-appdata/Ordax\"");
}

TEST_F(SystemVarsTest, FillModeKeepsTableCopyAndNewDrawingDefault)
{
    EXPECT_EQ(vars.GetValue("FILLMODE"), 1);
    ExpectSet(vars, "FILLMODE", "0");
    EXPECT_EQ(vars.GetValue("FILLMODE"), 0);
    EXPECT_EQ(vars.FillModeCopy(), 0);
    EXPECT_EQ(DefaultFillMode, 0);
    vars.SetValue("FILLMODE", -3);
    EXPECT_EQ(DefaultFillMode, 1);
    vars.SetValue("FILLMODE", 0.4);
    EXPECT_EQ(DefaultFillMode, 0);
    EXPECT_EQ(Refused(vars, "FILLMODE", "2"), "Requires an integer between 0 and 1.");
    ExpectSet(vars, "REGENMODE", "0");
    EXPECT_EQ(vars.GetValue("REGENMODE"), 0);
}

TEST_F(SystemVarsTest, RealTextAndReadOnlyRegistrations)
{
    double real = 1;
    vars.AddNumeric("TESTREAL", "A real", svkReal, App, 0.0001, 1e9, [&](const TCADSystemVars&) { return real; },
                    [&](TCADSystemVars&, double v) { real = v; });
    ExpectSet(vars, "TESTREAL", "2,5");
    EXPECT_EQ(real, 2.5);
    EXPECT_EQ(Refused(vars, "TESTREAL", "0"), "Requires a value between 0.0001 and 1e+09.");
    EXPECT_EQ(real, 2.5);

    vars.AddNumeric("TESTRO", "Read only", svkInteger, Dwg, 0, 10, [](const TCADSystemVars&) { return 7.0; },
                    nullptr);
    EXPECT_TRUE(vars.FindVar("TESTRO")->ReadOnly);
    EXPECT_EQ(Refused(vars, "testro", "1"), "TESTRO = 7 (read only)");

    std::string text = "old";
    vars.AddString("TESTTEXT", "A text", [&](const TCADSystemVars&) { return text; },
                   [&](TCADSystemVars&, const std::string& v) { text = v; });
    vars.LastDef().NeedsDrawing = false;
    ExpectSet(vars, "TESTTEXT", "  \" a \"b\" \"  ");
    EXPECT_EQ(text, " a \"b\" ");
    EXPECT_EQ(Shown(vars, "TESTTEXT"), "\" a \"b\" \"");
    ExpectSet(vars, "TESTTEXT", ".");
    EXPECT_EQ(text, "");
    ExpectSet(vars, "TESTTEXT", "x");
    ExpectSet(vars, "TESTTEXT", "\"\"");
    EXPECT_EQ(text, "");
    EXPECT_EQ(vars.GetValue("TESTTEXT"), 0);

    vars.AddString("TESTRT", "Read-only text", nullptr, nullptr);
    EXPECT_EQ(Shown(vars, "TESTRT"), "\"\"");
    EXPECT_EQ(Refused(vars, "TESTRT", "x"), "TESTRT = \"\" (read only)");
    EXPECT_EQ(vars.FormatValue(nullptr), "?");
}

TEST_F(SystemVarsTest, FreeingTheActiveTableClearsTheReference)
{
    ActiveSystemVars = nullptr;
    {
        TCADSystemVars other;
        other.BindCanvas(nullptr); // unbinding never makes a table active
        EXPECT_EQ(ActiveSystemVars, nullptr);
        ActiveSystemVars = &other;
    }
    EXPECT_EQ(ActiveSystemVars, nullptr);
}

} // namespace
