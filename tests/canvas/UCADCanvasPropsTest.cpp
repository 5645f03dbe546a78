// Drafting variables and view properties of the canvas: where each value is
// stored, what is clamped or refused, and what a write triggers.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "platform/Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

namespace ordax {
namespace {

constexpr double Pi = std::numbers::pi;

// A write, and the value read back afterwards.
struct TClampCase {
    const char* Name;
    std::function<void(TCADCanvas&)> Write;
    std::function<double(const TCADCanvas&)> Read;
    double Expected;
};

class CADCanvasClamps : public testing::TestWithParam<TClampCase> {};

TEST_P(CADCanvasClamps, StoresTheAcceptedValue)
{
    TCADCanvas canvas;
    GetParam().Write(canvas);
    EXPECT_NEAR(GetParam().Read(canvas), GetParam().Expected, 1e-15);
}

double ReadLUnits(const TCADCanvas& c) { return c.LUnits(); }
double ReadLUprec(const TCADCanvas& c) { return c.LUprec(); }
double ReadAUnits(const TCADCanvas& c) { return c.AUnits(); }
double ReadAUprec(const TCADCanvas& c) { return c.AUprec(); }
double ReadCELT(const TCADCanvas& c) { return c.CELTScale(); }
double ReadMSLT(const TCADCanvas& c) { return c.MSLTScale(); }
double ReadTwist(const TCADCanvas& c) { return c.ViewTwist(); }
double ReadFOV(const TCADCanvas& c) { return c.FOV(); }
double ReadArrow(const TCADCanvas& c) { return c.NorthArrowSize(); }
double ReadIcon(const TCADCanvas& c) { return c.UCSIconSize(); }
double ReadGridSize(const TCADCanvas& c) { return c.GridSize(); }
double ReadGridMajor(const TCADCanvas& c) { return c.GridMajor(); }
double ReadRulerSize(const TCADCanvas& c) { return c.RulerSize(); }
double ReadPickAuto(const TCADCanvas& c) { return c.PickAuto(); }
double ReadPickAdd(const TCADCanvas& c) { return c.PickAdd(); }

INSTANTIATE_TEST_SUITE_P(
    CADCanvas, CADCanvasClamps,
    testing::Values(
        TClampCase{"LUnitsZeroIgnored", [](TCADCanvas& c) { c.SetLUnits(0); }, ReadLUnits, 2},
        TClampCase{"LUnitsSixIgnored", [](TCADCanvas& c) { c.SetLUnits(6); }, ReadLUnits, 2},
        TClampCase{"LUnitsFiveStored", [](TCADCanvas& c) { c.SetLUnits(5); }, ReadLUnits, 5},
        TClampCase{"LUprecEightStored", [](TCADCanvas& c) { c.SetLUprec(8); }, ReadLUprec, 8},
        TClampCase{"LUprecNegativeIgnored", [](TCADCanvas& c) { c.SetLUprec(-1); }, ReadLUprec, 4},
        TClampCase{"AUnitsFiveIgnored", [](TCADCanvas& c) { c.SetAUnits(5); }, ReadAUnits, 0},
        TClampCase{"AUnitsFourStored", [](TCADCanvas& c) { c.SetAUnits(4); }, ReadAUnits, 4},
        TClampCase{"AUprecNineIgnored", [](TCADCanvas& c) { c.SetAUprec(9); }, ReadAUprec, 0},
        TClampCase{"CELTScaleZeroToMinimum", [](TCADCanvas& c) { c.SetCELTScale(0); }, ReadCELT, 1e-4},
        TClampCase{"CELTScaleHugeToMaximum", [](TCADCanvas& c) { c.SetCELTScale(1e12); }, ReadCELT, 1e9},
        TClampCase{"MSLTScaleSevenToOne", [](TCADCanvas& c) { c.SetMSLTScale(7); }, ReadMSLT, 1},
        TClampCase{"MSLTScaleNegativeToZero", [](TCADCanvas& c) { c.SetMSLTScale(-3); }, ReadMSLT, 0},
        TClampCase{"TwistNegativeQuarterWraps", [](TCADCanvas& c) { c.SetViewTwist(-Pi / 2); }, ReadTwist,
                   3 * Pi / 2},
        TClampCase{"TwistFullTurnIsZero", [](TCADCanvas& c) { c.SetViewTwist(2 * Pi); }, ReadTwist, 0},
        TClampCase{"TwistTwoTurnsAndABitIsZero", [](TCADCanvas& c) { c.SetViewTwist(4 * Pi + 1e-12); },
                   ReadTwist, 0},
        TClampCase{"TwistJustBelowFullTurnIsZero", [](TCADCanvas& c) { c.SetViewTwist(2 * Pi - 1e-11); },
                   ReadTwist, 0},
        TClampCase{"TwistHugeValueEnds", [](TCADCanvas& c) { c.SetViewTwist(1e300); }, ReadTwist,
                   std::fmod(1e300, 2 * Pi)},
        TClampCase{"TwistNotANumberIsZero", [](TCADCanvas& c) { c.SetViewTwist(std::nan("")); }, ReadTwist, 0},
        TClampCase{"FOVOneToFive", [](TCADCanvas& c) { c.SetFOV(1); }, ReadFOV, 5},
        TClampCase{"FOV180To175", [](TCADCanvas& c) { c.SetFOV(180); }, ReadFOV, 175},
        TClampCase{"NorthArrowTenTo24", [](TCADCanvas& c) { c.SetNorthArrowSize(10); }, ReadArrow, 24},
        TClampCase{"NorthArrow500To120", [](TCADCanvas& c) { c.SetNorthArrowSize(500); }, ReadArrow, 120},
        TClampCase{"UCSIconTwentyStaysAt40", [](TCADCanvas& c) { c.SetUCSIconSize(20); }, ReadIcon, 40},
        TClampCase{"UCSIcon100Stored", [](TCADCanvas& c) { c.SetUCSIconSize(100); }, ReadIcon, 100},
        TClampCase{"GridSizeZeroToMinimum", [](TCADCanvas& c) { c.SetGridSize(0); }, ReadGridSize, 1e-9},
        TClampCase{"GridMajorZeroToOne", [](TCADCanvas& c) { c.SetGridMajor(0); }, ReadGridMajor, 1},
        TClampCase{"RulerSize100To64", [](TCADCanvas& c) { c.SetRulerSize(100); }, ReadRulerSize, 64},
        TClampCase{"RulerSize8To16", [](TCADCanvas& c) { c.SetRulerSize(8); }, ReadRulerSize, 16},
        TClampCase{"PickAuto9To7", [](TCADCanvas& c) { c.SetPickAuto(9); }, ReadPickAuto, 7},
        TClampCase{"PickAutoNegativeToZero", [](TCADCanvas& c) { c.SetPickAuto(-2); }, ReadPickAuto, 0},
        TClampCase{"PickAdd5To3", [](TCADCanvas& c) { c.SetPickAdd(5); }, ReadPickAdd, 3}),
    [](const testing::TestParamInfo<TClampCase>& info) { return std::string(info.param.Name); });

TEST(CADCanvasProps, DrawingVariableSettersRepaintAndDirectStoresDoNot)
{
    TCADCanvas canvas;
    canvas.BeginUpdate();
    canvas.SetInsUnits(6);
    canvas.SetAngBase(90);
    canvas.SetAngDir(1);
    canvas.SetMeasurement(0);
    canvas.SetUnitMode(1);
    canvas.SetLimCheck(1);
    EXPECT_FALSE(canvas.RepaintDeferred) << "direct stores fire no event and no repaint";
    EXPECT_EQ(canvas.DrawingVars->InsUnits, 6);
    EXPECT_EQ(canvas.DrawingVars->AngDir, 1);
    EXPECT_EQ(canvas.Measurement(), 0);

    canvas.SetLtScale(2.5);
    EXPECT_TRUE(canvas.RepaintDeferred);
    EXPECT_DOUBLE_EQ(canvas.DrawingVars->LtScale(), 2.5);
    canvas.EndUpdate();

    canvas.SetLineWidth(35);
    EXPECT_EQ(canvas.CurrentLineWidth(), 35);
    EXPECT_EQ(canvas.DrawingVars->CurrentLineWidth(), 35);
    canvas.SetCurrentLinetype(ltDashed);
    EXPECT_EQ(canvas.CurrentLinetype(), ltDashed);
    EXPECT_EQ(canvas.DrawingVars->CurrentLinetypeName(), LinetypeKindNames[ltDashed]);
    canvas.SetPointStyle(psX);
    canvas.SetPointSize(3.0);
    canvas.SetTextHeight(5.0);
    canvas.SetDimScale(2.0);
    canvas.SetCurrentColor(0xFF);
    EXPECT_EQ(canvas.DrawingVars->PointStyle(), psX);
    EXPECT_DOUBLE_EQ(canvas.DrawingVars->PointSize(), 3.0);
    EXPECT_DOUBLE_EQ(canvas.TextHeight(), 5.0);
    EXPECT_DOUBLE_EQ(canvas.DimScale(), 2.0);
    EXPECT_EQ(canvas.CurrentColor(), 0xFF);
    EXPECT_EQ(&canvas.LinetypeList(), &canvas.DrawingVars->RootLinetypes());
}

TEST(CADCanvasProps, LayoutCanvasReadsTheModelsLinetypeTable)
{
    TCADCanvas model;
    TCADCanvas layout;
    layout.SetMasterCanvas(&model);
    EXPECT_EQ(&layout.LinetypeList(), &model.DrawingVars->Linetypes());
}

TEST(CADCanvasProps, GridStyleRepaintsOnlyWhileTheGridIsShown)
{
    TCADCanvas canvas;
    canvas.BeginUpdate();
    canvas.SetGridStyle(gsDots);
    EXPECT_EQ(canvas.GridStyle(), gsDots);
    EXPECT_FALSE(canvas.RepaintDeferred);

    std::vector<TCanvasState> states;
    canvas.OnStateChanged = [&](TCADCanvas&, TCanvasState state) { states.push_back(state); };
    canvas.SetGridVisible(true);
    EXPECT_EQ(states, std::vector<TCanvasState>{cstNone});
    EXPECT_TRUE(canvas.RepaintDeferred);
    canvas.SetGridVisible(true);
    EXPECT_EQ(states.size(), 1u) << "an unchanged value does nothing";
    canvas.EndUpdate();

    canvas.BeginUpdate();
    canvas.SetGridStyle(gsCrosses);
    EXPECT_TRUE(canvas.RepaintDeferred);
    canvas.EndUpdate();
}

TEST(CADCanvasProps, BackgroundAndViewPlaneRedraw)
{
    TCADCanvas canvas;
    canvas.BeginUpdate();
    canvas.SetBackgroundColor(0);
    canvas.SetViewPlane(vpXY);
    EXPECT_FALSE(canvas.RepaintDeferred) << "unchanged values";
    canvas.SetBackgroundColor(0xFFFFFF);
    EXPECT_TRUE(canvas.RepaintDeferred);
    canvas.EndUpdate();
    canvas.BeginUpdate();
    canvas.SetViewPlane(vpXZ);
    EXPECT_TRUE(canvas.RepaintDeferred);
    canvas.EndUpdate();
    EXPECT_EQ(canvas.ViewPlane(), vpXZ);
    EXPECT_EQ(canvas.BackgroundColor(), 0xFFFFFF);
}

TEST(CADCanvasProps, OrthoTurnsPolarTrackingOffAndTellsTheHost)
{
    TCADCanvas canvas;
    TDraftingSettings saved = canvas.DrawingVars->GetDraftingSettings();
    TDraftingSettings polarOn = saved;
    polarOn.autoSnap |= 8 | 16;
    canvas.DrawingVars->SetDraftingSettings(polarOn);
    canvas.TrackHit.Found = true;
    int events = 0;
    canvas.OnStateChanged = [&](TCADCanvas&, TCanvasState) { ++events; };

    canvas.SetOrthoMode(true);
    EXPECT_TRUE(canvas.OrthoMode());
    EXPECT_TRUE(canvas.DrawingVars->OrthoMode);
    EXPECT_EQ(canvas.DrawingVars->GetDraftingSettings().autoSnap & 8, 0);
    EXPECT_EQ(canvas.DrawingVars->GetDraftingSettings().autoSnap & 16, 16) << "object snap tracking stays";
    EXPECT_FALSE(canvas.TrackHit.Found);
    EXPECT_EQ(events, 1);

    canvas.DrawingVars->SetDraftingSettings(polarOn);
    canvas.SetOrthoMode(false);
    EXPECT_FALSE(canvas.DrawingVars->OrthoMode);
    EXPECT_EQ(canvas.DrawingVars->GetDraftingSettings().autoSnap & 8, 8) << "turning ortho off keeps polar";
    EXPECT_EQ(events, 2);
    canvas.DrawingVars->SetDraftingSettings(saved); // the preference fields are process-wide
}

TEST(CADCanvasProps, GizmoAndCubeSettingsLiveInTheirObjects)
{
    TCADCanvas canvas;
    canvas.SetUCSIconVisible(false);
    canvas.SetUCSIconAtOrigin(false);
    canvas.SetUCSGizmoCorner(ugcTopRight);
    canvas.SetUCSGizmoBgOpacity(200);
    canvas.SetViewCubeVisible(true);
    canvas.SetViewCubeCorner(vcBottomLeft);
    canvas.SetViewCubeSize(140);
    EXPECT_FALSE(canvas.UCSGizmo->Visible);
    EXPECT_FALSE(canvas.UCSGizmo->AtOrigin);
    EXPECT_EQ(canvas.UCSGizmo->Corner, ugcTopRight);
    EXPECT_EQ(canvas.UCSGizmo->BackgroundOpacity, 200);
    EXPECT_TRUE(canvas.ViewCube->Visible);
    EXPECT_EQ(canvas.ViewCube->Corner, vcBottomLeft);
    EXPECT_EQ(canvas.ViewCube->Size, 140);
    EXPECT_EQ(canvas.ViewCubeCorner(), vcBottomLeft);

    canvas.SetNorthArrowVisible(true);
    canvas.SetNorthArrowStyle(nasCompassRose);
    canvas.SetNorthArrowCorner(nacBottomLeft);
    canvas.SetNorthArrowColor(0xFF);
    canvas.SetProjection(pmPerspective);
    EXPECT_TRUE(canvas.NorthArrowVisible());
    EXPECT_EQ(canvas.NorthArrowStyle(), nasCompassRose);
    EXPECT_EQ(canvas.NorthArrowCorner(), nacBottomLeft);
    EXPECT_EQ(canvas.NorthArrowColor(), 0xFF);
    EXPECT_EQ(canvas.Projection(), pmPerspective);
}

TEST(CADCanvasProps, GridSizeCarriesAMatchingYSpacingAlong)
{
    TCADCanvas canvas;
    const TDraftingSettings saved = canvas.DrawingVars->GetDraftingSettings();
    TDraftingSettings settings = saved;
    settings.gridUnitY = canvas.GridSize();
    canvas.DrawingVars->SetDraftingSettings(settings);
    canvas.SetGridSize(2.5);
    EXPECT_DOUBLE_EQ(canvas.DrawingVars->GetDraftingSettings().gridUnitY, 2.5) << "Y matched the old size";
    EXPECT_DOUBLE_EQ(canvas.DrawingVars->GridUnit, 2.5);

    settings.gridUnitY = 7.0;
    canvas.DrawingVars->SetDraftingSettings(settings);
    canvas.SetGridSize(4.0);
    EXPECT_DOUBLE_EQ(canvas.GridSize(), 4.0);
    EXPECT_DOUBLE_EQ(canvas.DrawingVars->GetDraftingSettings().gridUnitY, 7.0) << "a different Y stays";
    canvas.DrawingVars->SetDraftingSettings(saved); // the preference fields are process-wide
}

TEST(CADCanvasProps, GridSizeThatIsNoNumberIsRefused)
{
    TCADCanvas canvas;
    canvas.SetGridSize(2.5);
    for (const double value : {std::nan(""), std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(value);
        try {
            canvas.SetGridSize(value);
            ADD_FAILURE() << "accepted";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "The grid spacing must be a finite number.");
        }
        EXPECT_DOUBLE_EQ(canvas.GridSize(), 2.5);
        EXPECT_DOUBLE_EQ(canvas.DrawingVars->GridUnit, 2.5);
    }
}

TEST(CADCanvasProps, GridSettingsRepaintOnceAndOnlyWhileTheGridIsShown)
{
    TCADCanvas canvas;
    canvas.SetGridVisible(true);
    canvas.BeginUpdate();
    canvas.SetGridMajor(5);
    canvas.SetGridText(false);
    EXPECT_FALSE(canvas.RepaintDeferred) << "unchanged values";
    canvas.SetGridMajor(10);
    EXPECT_TRUE(canvas.RepaintDeferred);
    canvas.EndUpdate();
    canvas.BeginUpdate();
    canvas.SetGridText(true);
    EXPECT_TRUE(canvas.RepaintDeferred);
    canvas.EndUpdate();
    EXPECT_EQ(canvas.DrawingVars->GridMajor, 10);
    EXPECT_TRUE(canvas.DrawingVars->GridText);

    canvas.SetGridVisible(false);
    canvas.BeginUpdate();
    canvas.SetGridMajor(3);
    canvas.SetGridText(false);
    EXPECT_FALSE(canvas.RepaintDeferred) << "a hidden grid is not redrawn";
    canvas.EndUpdate();
    EXPECT_EQ(canvas.GridMajor(), 3);
}

TEST(CADCanvasProps, SnapModeGoesToTheDrawingAndTellsTheHost)
{
    TCADCanvas canvas;
    int events = 0;
    canvas.OnStateChanged = [&](TCADCanvas&, TCanvasState) { ++events; };
    canvas.SetSnapMode(true);
    canvas.SetSnapMode(true);
    EXPECT_TRUE(canvas.SnapMode());
    EXPECT_TRUE(canvas.DrawingVars->SnapMode);
    EXPECT_EQ(events, 1);
}

TEST(CADCanvasProps, RulerSettingsRefitTheViewBesideTheBand)
{
    TCADCanvas canvas;
    canvas.View.Left = 0;
    canvas.View.Right = 372;
    canvas.View.Bottom = 0;
    canvas.View.Top = 272;
    canvas.FitViewToClient();
    canvas.SetRulerSize(64);
    // The window now fills the client area less the wider band.
    EXPECT_NEAR((canvas.View.Right - canvas.View.Left) * canvas.View.ScaleX, 400 - 64, 1e-9);
    canvas.BeginUpdate();
    canvas.SetRulerOpacity(100);
    EXPECT_TRUE(canvas.RepaintDeferred);
    canvas.EndUpdate();
    canvas.SetRulerVisible(false);
    EXPECT_NEAR((canvas.View.Right - canvas.View.Left) * canvas.View.ScaleX, 400, 1e-9);
    canvas.BeginUpdate();
    canvas.SetRulerOpacity(50);
    canvas.SetRulerSize(20);
    EXPECT_FALSE(canvas.RepaintDeferred) << "hidden rulers are not redrawn";
    canvas.EndUpdate();
    EXPECT_EQ(canvas.RulerOpacity(), 50);
    EXPECT_EQ(canvas.RulerSize(), 20);
}

} // namespace
} // namespace ordax
