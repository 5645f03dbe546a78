// System variables bound to a real drawing canvas: values written into the
// drawing, the canvas and its drafting settings, the side effects of the
// setters, and a canvas that goes away while the table is bound to it.

#include "commands/framework/UCADSystemVars.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADDrawingVars.h"
#include "core/render/UCADUcs.h"
#include "entities/paper/UCADLayout.h"
#include "tests/commands/framework/SysVarTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using namespace ordax;
using namespace ordax::test;

namespace {

class SysVarCanvasTest : public ::testing::Test {
protected:
    void SetUp() override { vars.BindCanvas(&canvas); }

    TDraftingSettings Drafting() const { return canvas.DrawingVars->GetDraftingSettings(); }

    TProcessSettingsScope settings; // outlives the table and the canvas
    TCADCanvas canvas;
    TCADSystemVars vars;
};

TEST_F(SysVarCanvasTest, BindingMakesTheTableActiveAndGivesTheCanvasTheSelectionSettings)
{
    EXPECT_EQ(ActiveSystemVars, &vars);
    EXPECT_EQ(vars.Canvas(), &canvas);
    ExpectSet(vars, "GRIPCOLOR", "3");
    EXPECT_EQ(canvas.GripColor, 3);
    vars.SetValue("PICKBOX", 60); // unchecked: stored and passed on as it is
    EXPECT_EQ(canvas.PickBox, 60);
    ExpectSet(vars, "PICKADD", "0");
    ExpectSet(vars, "PICKAUTO", "1");
    ExpectSet(vars, "SELECTIONAREAOPACITY", "70");

    TCADCanvas other;
    vars.BindCanvas(&other);
    EXPECT_EQ(other.GripColor, 3);
    EXPECT_EQ(other.PickBox, 60);
    EXPECT_EQ(other.PickAdd(), 0);
    EXPECT_EQ(other.PickAuto(), 1);
    EXPECT_EQ(other.SelectionAreaOpacity, 70);
    vars.BindCanvas(nullptr);
    EXPECT_EQ(vars.Canvas(), nullptr);
    EXPECT_EQ(ActiveSystemVars, &vars); // unbinding keeps the reference
}

TEST_F(SysVarCanvasTest, TheTableForgetsADestroyedCanvas)
{
    auto doomed = std::make_unique<TCADCanvas>();
    vars.BindCanvas(doomed.get());
    ExpectSet(vars, "LUNITS", "4");
    EXPECT_EQ(vars.GetValue("LUNITS"), 4);
    doomed.reset();
    EXPECT_EQ(vars.Canvas(), nullptr);
    EXPECT_EQ(vars.Drawing(), nullptr);
    EXPECT_EQ(vars.GetValue("LUNITS"), 0);
    EXPECT_EQ(Refused(vars, "LUNITS", "3"), "LUNITS belongs to a drawing, and no drawing is open.");
    EXPECT_EQ(Shown(vars, "OSMODE"), "4133");
}

TEST_F(SysVarCanvasTest, PlainDrawingValuesAreWrittenIntoTheDrawing)
{
    const TCADDrawingVars& dv = *canvas.DrawingVars;
    EXPECT_EQ(Refused(vars, "lunits", "0"), "Requires an integer between 1 and 5.");
    ExpectSet(vars, "lunits", "3");
    EXPECT_EQ(dv.LUnits, 3);
    ExpectSet(vars, "ANGBASE", "-90");
    EXPECT_EQ(dv.AngBase, -90);
    ExpectSet(vars, "FILLETRAD", "2,5");
    EXPECT_EQ(dv.FilletRadius, 2.5);
    ExpectSet(vars, "TEXTSIZE", "3.5");
    EXPECT_EQ(dv.TextHeight(), 3.5);
    ExpectSet(vars, "PLINEGEN", "1");
    EXPECT_TRUE(dv.PlineGen);
    ExpectSet(vars, "DIMTIX", "1");
    EXPECT_TRUE(dv.DimTix);
    vars.SetValue("DIMTIX", 0.4); // dimension switches are on from 0.5
    EXPECT_FALSE(dv.DimTix);
    vars.SetValue("ORTHOMODE", 0.5);
    EXPECT_TRUE(dv.OrthoMode);
    EXPECT_FALSE(canvas.OrthoMode()); // the drawing's variable only
    ExpectSet(vars, "MIRRTEXT", "1");
    EXPECT_EQ(dv.MirrText, 1);
    vars.SetValue("ATTMODE", 7);
    EXPECT_EQ(dv.AttMode, 2);
    vars.SetValue("TRACEWID", -1);
    EXPECT_EQ(dv.TraceWid, 0);
    for (double notANumber : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        vars.SetValue("ELEVATION", notANumber); // never reaches the drawing
        vars.SetValue("SNAPANG", notANumber);
    }
    EXPECT_EQ(dv.Elevation, 0);
    EXPECT_EQ(vars.GetValue("SNAPANG"), 0);
    ExpectSet(vars, "DIMDSEP", "44");
    EXPECT_EQ(dv.DimDSep(), ',');
    ExpectSet(vars, "DIMCLRD", "5");
    EXPECT_EQ(dv.DimClrD(), 5);
    ExpectSet(vars, "DIMSTYLE", "ISO-25");
    EXPECT_EQ(dv.CurrentDimStyleName(), "ISO-25");
    ExpectSet(vars, "CELWEIGHT", "12");
    EXPECT_EQ(dv.CurrentLineWidth(), 13);
    ExpectSet(vars, "CELWEIGHT", "-2");
    EXPECT_EQ(dv.CurrentLineWidth(), -2);
    ExpectSet(vars, "PDMODE", "35");
    EXPECT_EQ(vars.GetValue("PDMODE"), 35);
    EXPECT_EQ(dv.PointStyle(), PdModeToPointStyle(35));
    ExpectSet(vars, "ANNOALLVISIBLE", "0");
    EXPECT_EQ(dv.AnnoAllVisible, 0);
    EXPECT_EQ(vars.GetValue("PSLTSCALE"), 1); // model space has no paper-space scaling
    ExpectSet(vars, "PSLTSCALE", "0");
    EXPECT_EQ(vars.GetValue("PSLTSCALE"), 1);
}

TEST_F(SysVarCanvasTest, DimensionLayerTakesDotForTheCurrentLayer)
{
    EXPECT_EQ(Shown(vars, "DIMLAYER"), "\".\"");
    ExpectSet(vars, "DIMLAYER", "Dims");
    EXPECT_EQ(canvas.DrawingVars->DimLayer, "Dims");
    ExpectSet(vars, "DIMLAYER", "use CURRENT");
    EXPECT_EQ(canvas.DrawingVars->DimLayer, "");
    ExpectSet(vars, "DIMLAYER", "Dims");
    ExpectSet(vars, "DIMLAYER", "\".\"");
    EXPECT_EQ(Shown(vars, "DIMLAYER"), "\".\"");
}

TEST_F(SysVarCanvasTest, LinetypeScaleWaitsForRegenerationWhileItIsQueued)
{
    ExpectSet(vars, "REGENMODE", "0");
    EXPECT_EQ(canvas.DrawingVars->RegenMode, 0);
    ExpectSet(vars, "LTSCALE", "2");
    EXPECT_EQ(canvas.DrawingVars->LtScale(), 2);
    EXPECT_TRUE(canvas.DrawingVars->RegenQueued);
    ExpectSet(vars, "REGENMODE", "1");
    EXPECT_FALSE(canvas.DrawingVars->RegenQueued);
    ExpectSet(vars, "LTSCALE", "3");
    EXPECT_FALSE(canvas.DrawingVars->RegenQueued);
    ExpectSet(vars, "FILLMODE", "0");
    EXPECT_EQ(canvas.DrawingVars->FillMode, 0);
    EXPECT_EQ(DefaultFillMode, 0);
}

TEST_F(SysVarCanvasTest, ObjectSnapModesAndSwitch)
{
    ExpectSet(vars, "OSMODE", "20517"); // 16384 + 4133: off, modes kept
    EXPECT_FALSE(canvas.OsnapEnabled);
    EXPECT_EQ(vars.GetValue("OSMODE"), 20517);
    ExpectSet(vars, "OSMODE", "4133");
    EXPECT_TRUE(canvas.OsnapEnabled);
    for (TOsnapType mode : {ostEndpoint, ostCenter, ostIntersection, ostExtension})
        EXPECT_TRUE(HasOsnap(canvas.OsnapTypes, mode)) << mode;
    EXPECT_FALSE(HasOsnap(canvas.OsnapTypes, ostMidpoint));
    EXPECT_EQ(Drafting().osModeExtra, 0);
}

TEST_F(SysVarCanvasTest, SpacingAndPointTextsAreReadOrRefused)
{
    ExpectSet(vars, "GRIDUNIT", "5");
    EXPECT_EQ(canvas.GridSize(), 5);
    EXPECT_EQ(Drafting().gridUnitY, 5);
    ExpectSet(vars, "SNAPUNIT", "2.5, 1");
    EXPECT_EQ(Drafting().snapUnitX, 2.5);
    EXPECT_EQ(Drafting().snapUnitY, 1);
    EXPECT_EQ(Shown(vars, "SNAPUNIT"), "\"2.5,1\"");
    ExpectSet(vars, "INSBASE", "1,2");
    EXPECT_EQ(canvas.DrawingVars->InsBase.x, 1);
    EXPECT_EQ(canvas.DrawingVars->InsBase.y, 2);
    EXPECT_EQ(canvas.DrawingVars->InsBase.z, 0);
    ExpectSet(vars, "INSBASE", "1.5,2,-3");
    EXPECT_EQ(Shown(vars, "INSBASE"), "\"1.5,2,-3\"");
    ExpectSet(vars, "SNAPBASE", " 3 , 4 ");
    EXPECT_EQ(Shown(vars, "SNAPBASE"), "\"3.0000,4.0000\"");

    // Text these variables cannot read is refused, and nothing changes.
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"GRIDUNIT", "5,0", "Requires a spacing X or X,Y with both values greater than 0."},
        {"GRIDUNIT", "abc", "Requires a spacing X or X,Y with both values greater than 0."},
        {"SNAPUNIT", "1,2,3", "Requires a spacing X or X,Y with both values greater than 0."},
        {"SNAPUNIT", "-1", "Requires a spacing X or X,Y with both values greater than 0."},
        {"INSBASE", "1;2", "Requires a point X,Y or X,Y,Z."},
        {"INSBASE", "1,2,3,4", "Requires a point X,Y or X,Y,Z."},
        {"INSBASE", "1,,2", "Requires a point X,Y or X,Y,Z."},
        {"SNAPBASE", "3", "Requires a point X,Y."},
        {"SNAPBASE", "3,x", "Requires a point X,Y."},
        {"POLARADDANG", "10;abc;370", "\"abc\" is not an angle in the drawing's angle units."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.text);
        const std::string before = Shown(vars, c.name);
        EXPECT_EQ(Refused(vars, c.name, c.text), c.message);
        EXPECT_EQ(Shown(vars, c.name), before);
    }
    EXPECT_EQ(canvas.GridSize(), 5);
}

TEST_F(SysVarCanvasTest, PolarAnglesAreStoredAsTypedAndShownOnce)
{
    ExpectSet(vars, "POLARADDANG", "10; 370;;45,5");
    EXPECT_EQ(Drafting().polarAddAng, "10;370;45.5");
    EXPECT_EQ(Shown(vars, "POLARADDANG"), "\"10;45.5\"");
    ExpectSet(vars, "POLARADDANG", ".");
    EXPECT_EQ(Drafting().polarAddAng, "");
    ExpectSet(vars, "POLARANG", "0"); // accepted by the range, stored as 90
    EXPECT_EQ(Drafting().polarAng, 90);
    ExpectSet(vars, "POLARANG", "22.5");
    EXPECT_EQ(vars.GetValue("POLARANG"), 22.5);
    ExpectSet(vars, "SNAPANG", "90");
    EXPECT_NEAR(Drafting().snapAng, 1.5707963267948966, 1e-12);
    EXPECT_NEAR(vars.GetValue("SNAPANG"), 90, 1e-9);
}

TEST_F(SysVarCanvasTest, DraftingModesChangeOneFieldAndTheCanvas)
{
    ExpectSet(vars, "SNAPISOPAIR", "2");
    EXPECT_EQ(Drafting().snapIsoPair, 2);
    ExpectSet(vars, "3DOSMODE", "5");
    EXPECT_EQ(Drafting().os3DMode, 5);
    ExpectSet(vars, "GRIDSTYLE", "1");
    EXPECT_EQ(Drafting().gridStyleBits, 1);
    EXPECT_EQ(canvas.GridStyle(), gsDots);
    ExpectSet(vars, "GRIDSTYLE", "4");
    EXPECT_EQ(canvas.GridStyle(), gsLines);
    ExpectSet(vars, "GRIDMODE", "1");
    EXPECT_TRUE(canvas.GridVisible());
    ExpectSet(vars, "GRIDMAJOR", "7");
    EXPECT_EQ(canvas.GridMajor(), 7);
    ExpectSet(vars, "APERTURE", "20");
    EXPECT_EQ(canvas.OsnapAperture, 20);

    ExpectSet(vars, "AUTOSNAP", "0");
    canvas.SetOrthoMode(true);
    ExpectSet(vars, "AUTOSNAP", "8"); // polar tracking switches ortho off
    EXPECT_FALSE(canvas.OrthoMode());
    EXPECT_EQ(Drafting().autoSnap, 8);
}

TEST_F(SysVarCanvasTest, TextsCheckedAgainstTheDrawingsTables)
{
    EXPECT_EQ(Refused(vars, "CELTYPE", " DASHED "), "Linetype DASHED not found. Use the LINETYPE command to load it.");
    ExpectSet(vars, "CELTYPE", "bylayer");
    EXPECT_EQ(Shown(vars, "CELTYPE"), "\"ByLayer\"");
    ExpectSet(vars, "CELTYPE", "Continuous");
    EXPECT_EQ(canvas.DrawingVars->CurrentLinetypeName(), "Continuous");

    EXPECT_EQ(Refused(vars, "CANNOSCALE", "1:3"), "Scale \"1:3\" does not exist in the scale list.");
    ExpectSet(vars, "CANNOSCALE", "1:2");
    EXPECT_EQ(canvas.GetAnnotationScaleName(), "1:2");
    EXPECT_DOUBLE_EQ(vars.GetValue("CANNOSCALEVALUE"), 0.5);

    EXPECT_EQ(Refused(vars, "CLEGENDSTYLE", "Fancy"), "No legend style named \"Fancy\".");
    ExpectSet(vars, "CLEGENDSTYLE", "standard");
    EXPECT_EQ(Shown(vars, "CLEGENDSTYLE"), "\"Standard\"");
    EXPECT_EQ(vars.GetValue("DIMANNO"), 0);
}

TEST_F(SysVarCanvasTest, AnnotationScaleChangeIsOneUndoStep)
{
    ExpectSet(vars, "CANNOSCALE", "1:5");
    EXPECT_EQ(Shown(vars, "CANNOSCALE"), "\"1:5\"");
    canvas.Undo();
    EXPECT_EQ(Shown(vars, "CANNOSCALE"), "\"1:1\"");
    canvas.Redo();
    EXPECT_EQ(Shown(vars, "CANNOSCALE"), "\"1:5\"");
}

TEST_F(SysVarCanvasTest, DimensionStyleAnnotativeIsReadFromTheStyleLibrary)
{
    ExpectSet(vars, "DIMSTYLE", "Annotative");
    EXPECT_EQ(vars.GetValue("DIMANNO"), 1);
    ExpectSet(vars, "DIMSTYLE", "Standard");
    EXPECT_EQ(vars.GetValue("DIMANNO"), 0);
    ExpectSet(vars, "DIMSTYLE", "NoSuchStyle");
    EXPECT_EQ(vars.GetValue("DIMANNO"), 0);
}

// In paper space the layout's own switches apply; the drawing's stay.
TEST_F(SysVarCanvasTest, PaperSpaceValuesBelongToTheLayout)
{
    TCADLayout layout(&canvas, "Layout1");
    canvas.ActiveLayout = &layout;
    ExpectSet(vars, "PSLTSCALE", "0");
    EXPECT_EQ(layout.PsltScale, 0);
    EXPECT_EQ(vars.GetValue("PSLTSCALE"), 0);
    ExpectSet(vars, "ANNOALLVISIBLE", "0");
    EXPECT_EQ(layout.AnnoAllVisible, 0);
    EXPECT_EQ(canvas.DrawingVars->AnnoAllVisible, 1);
    canvas.ActiveLayout = nullptr;
    EXPECT_EQ(vars.GetValue("ANNOALLVISIBLE"), 1);
    EXPECT_EQ(vars.GetValue("PSLTSCALE"), 1);
}

TEST_F(SysVarCanvasTest, UcsVariables)
{
    EXPECT_EQ(vars.GetValue("WORLDUCS"), 1);
    EXPECT_EQ(Shown(vars, "UCSORG"), canvas.FormatDistance(0) + "," + canvas.FormatDistance(0) + "," +
                                         canvas.FormatDistance(0));
    ExpectSet(vars, "UCSICON", "1");
    EXPECT_TRUE(canvas.UCSIconVisible());
    EXPECT_FALSE(canvas.UCSIconAtOrigin());
    EXPECT_EQ(vars.GetValue("UCSICON"), 1);
    vars.SetValue("UCSICON", 6); // only the two low bits count
    EXPECT_FALSE(canvas.UCSIconVisible());
    EXPECT_TRUE(canvas.UCSIconAtOrigin());
    ExpectSet(vars, "UCSFOLLOW", "1");
    EXPECT_EQ(canvas.UcsFollow, 1);
    ExpectSet(vars, "UCSVP", "0");
    EXPECT_EQ(canvas.UcsPerViewport, 0);
    ExpectSet(vars, "UCSBASE", "Site");
    EXPECT_EQ(canvas.UcsBaseName, "Site");
}

TEST_F(SysVarCanvasTest, ReferenceFadingFollowsWhileAReferenceIsEdited)
{
    ExpectSet(vars, "XFADECTL", "40");
    EXPECT_EQ(canvas.RefEditFade, 0); // no reference edited
    canvas.RefEditName = "Door";
    EXPECT_EQ(Shown(vars, "REFEDITNAME"), "\"Door\"");
    ExpectSet(vars, "XFADECTL", "55");
    EXPECT_EQ(canvas.RefEditFade, 55);
}

TEST_F(SysVarCanvasTest, HatchDefaultsReachTheDrawing)
{
    ExpectSet(vars, "HPNAME", "net");
    EXPECT_EQ(canvas.DrawingVars->HPName, "NET");
    ExpectSet(vars, "HPSCALE", "4");
    EXPECT_EQ(canvas.DrawingVars->HPScale, 4);
    ExpectSet(vars, "HPANG", "30");
    EXPECT_EQ(canvas.DrawingVars->HPAng, 30);
}

} // namespace
