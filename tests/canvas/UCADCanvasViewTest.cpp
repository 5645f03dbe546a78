// The view parameter block of the canvas against hand-computed values, the
// usable area beside the rulers, the camera target and the 3D view fit, the
// annotation scale as views read it, and the canvas's value texts.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "core/model/UGeometry.h"
#include "entities/paper/UCADViewport.h"
#include "tests/support/RecordingContext.h"
#include "tests/support/TestEntity.h"

#include <gtest/gtest.h>

#include <numbers>

namespace ordax {
namespace {

using test::TTestEntity;

// A viewport, enough to be handed to the annotation fill.
class TViewportProbe : public TCADViewport {
public:
    using TCADViewport::TCADViewport;
    void Draw(TCADRenderContext&, const TViewportParams&) override {}
    std::unique_ptr<TDrawObject> Clone() const override { return std::make_unique<TViewportProbe>(GetCanvas()); }
    std::string GetTypeName() const override { return "ViewportProbe"; }
};

void AddBox(TCADCanvas& canvas, const TPoint3D& min, const TPoint3D& max)
{
    auto entity = std::make_unique<TTestEntity>();
    entity->AddPoint(min);
    entity->AddPoint(max);
    canvas.AddObject(std::move(entity));
}

TEST(CADCanvasView, BlockStartsFromTheViewWindowBesideTheRuler)
{
    TCADCanvas canvas;
    canvas.View = TViewportParams{};
    canvas.View.Left = 0;
    canvas.View.Right = 372;
    canvas.View.Bottom = 0;
    canvas.View.Top = 272;
    canvas.View.ScaleX = 2.0;
    canvas.View.ScaleY = 2.0;
    canvas.View.CenterX = 186;
    canvas.View.CenterY = 136;

    TViewportParams vp;
    canvas.GetViewParams(vp);
    EXPECT_DOUBLE_EQ(vp.Left, -14.0) << "28 ruler pixels at 2 pixels per unit";
    EXPECT_DOUBLE_EQ(vp.Right, 372.0);
    EXPECT_DOUBLE_EQ(vp.Bottom, 0.0);
    EXPECT_DOUBLE_EQ(vp.Top, 272.0);
    EXPECT_DOUBLE_EQ(vp.ScaleX, 2.0);
    EXPECT_DOUBLE_EQ(vp.CenterX, 186.0);

    canvas.SetRulerVisible(false);
    canvas.GetViewParams(vp);
    EXPECT_DOUBLE_EQ(vp.Left, canvas.View.Left) << "no ruler, no shift";

    canvas.SetRulerVisible(true);
    canvas.View.ScaleX = 0.0;
    canvas.GetViewParams(vp);
    EXPECT_DOUBLE_EQ(vp.Left, canvas.View.Left) << "no shift without a positive scale";
}

TEST(CADCanvasView, BlockCarriesTheDrawingsSettings)
{
    TCADCanvas canvas;
    canvas.SetLtScale(3.0);
    canvas.SetPointStyle(psXCircle);
    canvas.SetPointSize(1.5);
    canvas.SetMeasurement(0);
    canvas.SetBackgroundColor(0xFFFFFF);
    canvas.SetViewTwist(0.25);
    canvas.DrawingVars->WipeoutFrame = true;
    canvas.DrawingVars->QTextMode = 1;
    canvas.CivilSettings->drawingScale = 500;
    canvas.CivilSettings->stationIncrement = 100;
    canvas.CivilSettings->stationPrecision = 2;
    canvas.CivilSettings->labelsVisible = false;
    canvas.ViewDepthValid = true;
    canvas.ViewDepthMin = -3;
    canvas.ViewDepthMax = 7;

    TViewportParams vp;
    canvas.GetViewParams(vp);
    EXPECT_DOUBLE_EQ(vp.LtScale, 3.0);
    EXPECT_EQ(vp.PointStyle, psXCircle);
    EXPECT_DOUBLE_EQ(vp.PointSize, 1.5);
    EXPECT_EQ(vp.Measurement, 0);
    EXPECT_EQ(vp.BackgroundColor, 0xFFFFFF);
    EXPECT_DOUBLE_EQ(vp.ViewTwist, 0.25);
    EXPECT_TRUE(vp.WipeoutFrame);
    EXPECT_TRUE(vp.QTextMode);
    EXPECT_TRUE(vp.HideCivilLabels);
    EXPECT_DOUBLE_EQ(vp.CivilDrawingScale, 500);
    EXPECT_EQ(vp.StationIncrement, 100);
    EXPECT_EQ(vp.StationPrecision, 2);
    EXPECT_DOUBLE_EQ(vp.ZRangeMin, -3);
    EXPECT_DOUBLE_EQ(vp.ZRangeMax, 7);
    EXPECT_DOUBLE_EQ(vp.NearDepth, -1.0) << "plan view";
    EXPECT_DOUBLE_EQ(vp.FarDepth, 1.0);
    EXPECT_FALSE(vp.Use3DCamera);
    EXPECT_FALSE(vp.Plotting);
    EXPECT_DOUBLE_EQ(vp.PlotAnnoScale, 0.0);
    EXPECT_EQ(vp.LinetypeList, &canvas.DrawingVars->RootLinetypes());
    EXPECT_EQ(vp.PointStyleLibrary, canvas.PointStyleLibrary.get());
    EXPECT_EQ(vp.TextStyleLibrary, canvas.TextStyleLibrary.get());
    EXPECT_EQ(vp.MultilineStyleLibrary, canvas.MultilineStyleLibrary.get());
    EXPECT_EQ(vp.DimStyleLibrary, canvas.DimStyleLibrary.get());
    EXPECT_EQ(vp.TableStyleLibrary, canvas.TableStyleLibrary.get());
    EXPECT_EQ(vp.MLeaderStyleLibrary, canvas.MLeaderStyleLibrary.get());
    EXPECT_EQ(vp.SurfaceStyleLibrary, canvas.SurfaceStyleLibrary.get());
    EXPECT_EQ(vp.AlignmentStyleLibrary, canvas.AlignmentStyleLibrary.get());
    EXPECT_EQ(vp.AlignmentLabelStyleLibrary, canvas.AlignmentStyleLibrary.get());
    EXPECT_EQ(vp.CivilLabelStyleLibrary, canvas.CivilLabelStyleLibrary.get());
    EXPECT_EQ(vp.SurveyDatabase, canvas.SurveyDatabase.get());
    EXPECT_EQ(vp.TunnelSectionLineStyleLibrary, canvas.TunnelSectionLineStyleLibrary.get());
    EXPECT_EQ(vp.PCSectionSheetStyleLibrary, canvas.PCSectionSheetStyleLibrary.get());
    EXPECT_EQ(vp.CorridorSectionStyleLibrary, canvas.CorridorSectionStyleLibrary.get());
    EXPECT_EQ(vp.ParcelStyleLibrary, canvas.ParcelStyleLibrary.get());

    canvas.ViewDepthValid = false;
    canvas.GetViewParams(vp);
    EXPECT_DOUBLE_EQ(vp.ZRangeMin, 0.0);
    EXPECT_DOUBLE_EQ(vp.ZRangeMax, 0.0);
}

TEST(CADCanvasView, CanvasWithoutCivilSettingsUsesTheCivilDefaults)
{
    TCADCanvas canvas;
    canvas.CivilSettings.reset();
    TViewportParams vp;
    canvas.GetViewParams(vp);
    EXPECT_DOUBLE_EQ(vp.CivilDrawingScale, 1000.0);
    EXPECT_EQ(vp.StationIncrement, 1000);
    EXPECT_EQ(vp.StationPrecision, 3);
    EXPECT_FALSE(vp.HideCivilLabels);
}

TEST(CADCanvasView, ThreeDViewTakesTheDepthRangeOfTheCamera)
{
    TCADCanvas canvas;
    AddBox(canvas, {0, 0, 0}, {10, 0, 0});
    canvas.Is3DView = true;
    canvas.Camera.Distance = 40.0;
    TViewportParams vp;
    canvas.GetViewParams(vp);
    EXPECT_TRUE(vp.Use3DCamera);
    // Extents size: half the diagonal, 5. Distance 40: near 0.4, far 2*5+40.
    EXPECT_DOUBLE_EQ(vp.NearDepth, 0.4);
    EXPECT_DOUBLE_EQ(vp.FarDepth, 50.0);
}

TEST(CADCanvasView, ModelSpaceAnnotationScale)
{
    TCADCanvas canvas;
    canvas.DrawingVars->CAnnoScale = "1:50";
    canvas.SetMSLTScale(1);
    canvas.DrawingVars->AnnoAllVisible = 0;
    TViewportParams vp;
    canvas.GetViewParams(vp);
    EXPECT_EQ(vp.AnnoScaleName, "1:50");
    EXPECT_DOUBLE_EQ(vp.AnnoLtFactor, 50.0);
    EXPECT_FALSE(vp.AnnoAllVisible);
    EXPECT_FALSE(vp.IsLayoutSheet);

    canvas.SetMSLTScale(0);
    canvas.GetViewParams(vp);
    EXPECT_DOUBLE_EQ(vp.AnnoLtFactor, 0.0) << "MSLTSCALE 0 scales no linetypes";
    EXPECT_EQ(vp.AnnoScaleName, "1:50");

    canvas.DrawingVars->CAnnoScale = "7:3";
    EXPECT_EQ(canvas.GetAnnotationScaleName(), "1:1") << "a name missing from the list";
    EXPECT_DOUBLE_EQ(canvas.GetScaleFactor("1:100"), 100.0);
    EXPECT_DOUBLE_EQ(canvas.GetScaleFactor("7:3"), 0.0);
    canvas.ScaleList->Clear();
    EXPECT_DOUBLE_EQ(canvas.GetScaleFactor("1:1"), 1.0);
}

TEST(CADCanvasView, LongScaleNamesMatchTheirRepresentationsWhole)
{
    TCADCanvas canvas;
    const std::string longName = std::string(63, 'S') + " (site plan)";
    canvas.ScaleList->Add(longName, 1, 2);
    canvas.DrawingVars->CAnnoScale = longName;
    canvas.DrawingVars->AnnoAllVisible = 0;
    test::TTestEntity entity{{1, 0, 0}};
    entity.MakeAnnotative("1:1", 1.0);
    entity.AddAnnoScale(longName, 2.0);
    TViewportParams vp;
    canvas.GetViewParams(vp);
    EXPECT_EQ(vp.AnnoScaleName, longName);
    test::TRecordingContext rc;
    entity.DrawAnnotative(rc, vp);
    EXPECT_FALSE(entity.HiddenByScale) << "the object has a representation at the current scale";
    EXPECT_EQ(entity.DrawCount, 1);
}

TEST(CADCanvasView, LayoutCanvasDrawsPaperSpace)
{
    TCADCanvas model;
    TCADCanvas layout;
    layout.SetMasterCanvas(&model);
    model.DrawingVars->QTextMode = 1;
    model.CivilSettings->labelsVisible = false;
    TViewportParams vp;
    layout.GetViewParams(vp);
    EXPECT_TRUE(vp.AnnoScaleName.empty());
    EXPECT_TRUE(vp.IsLayoutSheet);
    EXPECT_TRUE(vp.AnnoAllVisible);
    EXPECT_DOUBLE_EQ(vp.AnnoLtFactor, 0.0);
    EXPECT_TRUE(vp.QTextMode) << "the model's drawing variables";
    EXPECT_TRUE(vp.HideCivilLabels) << "the model's civil settings";
    EXPECT_EQ(vp.TextStyleLibrary, model.TextStyleLibrary.get());
    EXPECT_EQ(vp.DimStyleLibrary, model.DimStyleLibrary.get());
    EXPECT_EQ(vp.MLeaderStyleLibrary, model.MLeaderStyleLibrary.get());
    EXPECT_EQ(vp.TableStyleLibrary, layout.TableStyleLibrary.get());
}

TEST(CADCanvasView, ActiveLayoutGivesThePaperSheetAndItsVisibility)
{
    TCADCanvas canvas;
    TCADLayout sheet(&canvas, "Layout1");
    canvas.ActiveLayout = &sheet;
    TViewportParams vp;
    canvas.GetViewParams(vp);
    EXPECT_TRUE(vp.IsLayoutSheet);

    sheet.AnnoAllVisible = 0;
    TViewportProbe viewport(&canvas);
    canvas.FillAnnotationParams(vp, &viewport);
    EXPECT_FALSE(vp.AnnoAllVisible);
    EXPECT_FALSE(vp.IsLayoutSheet);
    EXPECT_DOUBLE_EQ(vp.AnnoLtFactor, 0.0);
}

TEST(CADCanvasView, UsableAreaLeavesOutTheRulerBand)
{
    TCADCanvas canvas;
    EXPECT_EQ(canvas.UsableWidth(), 372);
    EXPECT_EQ(canvas.UsableHeight(), 272);
    canvas.SetRulerVisible(false);
    EXPECT_EQ(canvas.UsableWidth(), 400);
    canvas.SetRulerVisible(true);
    canvas.SetRulerSize(500); // stored as the largest band, 64
    EXPECT_EQ(canvas.UsableWidth(), 336);
    EXPECT_EQ(canvas.UsableHeight(), 236);
}

TEST(CADCanvasView, CameraTargetStaysNearTheDrawing)
{
    TCADCanvas canvas;
    AddBox(canvas, {-0.5, -0.5, 0}, {0.5, 0.5, 0});
    canvas.Camera.Target = TPoint3D{5, 5, 0};
    canvas.CentreCameraTarget(false);
    EXPECT_DOUBLE_EQ(canvas.Camera.Target.x, 5.0) << "within 10 drawing sizes";

    canvas.Camera.Target = TPoint3D{50, 0, 0};
    canvas.CentreCameraTarget(false);
    EXPECT_DOUBLE_EQ(canvas.Camera.Target.x, 0.0);
    EXPECT_DOUBLE_EQ(canvas.Camera.Target.y, 0.0);

    canvas.Camera.Target = TPoint3D{0, 0, 3};
    canvas.CentreCameraTarget(false);
    EXPECT_DOUBLE_EQ(canvas.Camera.Target.z, 0.0) << "more than 2 sizes away in z";

    canvas.Camera.Target = TPoint3D{1, 1, 0};
    canvas.CentreCameraTarget(true);
    EXPECT_DOUBLE_EQ(canvas.Camera.Target.x, 0.0) << "forced";
}

TEST(CADCanvasView, EmptyDrawingCentresOnTheViewOnlyFromTheOrigin)
{
    TCADCanvas canvas;
    canvas.Camera.Target = TPoint3D{3, 4, 5};
    canvas.CentreCameraTarget(false);
    EXPECT_DOUBLE_EQ(canvas.Camera.Target.x, 3.0);

    canvas.Camera.Target = ZeroPoint;
    canvas.CentreCameraTarget(false);
    EXPECT_DOUBLE_EQ(canvas.Camera.Target.x, (canvas.View.Left + canvas.View.Right) / 2);
    EXPECT_DOUBLE_EQ(canvas.Camera.Target.y, (canvas.View.Bottom + canvas.View.Top) / 2);
    EXPECT_DOUBLE_EQ(canvas.Camera.Target.z, 0.0);
}

TEST(CADCanvasView, FitView3DFramesTheDrawingWithAMargin)
{
    TCADCanvas canvas;
    AddBox(canvas, {-10, -5, 0}, {10, 5, 0});
    int changes = 0;
    canvas.OnViewportChanged = [&](TCADCanvas&) { ++changes; };
    const double centreX = canvas.View.CenterX;
    const double centreY = canvas.View.CenterY;
    canvas.FitView3D();
    // Plan camera: half sizes 10 and 5, margin 0.5 -> a 21 x 11 window fitted
    // to 372 x 272 pixels, so the width limits the scale.
    EXPECT_DOUBLE_EQ(canvas.View.ScaleX, 372.0 / 21.0);
    EXPECT_NEAR(canvas.View.CenterX, centreX, 1e-9);
    EXPECT_NEAR(canvas.View.CenterY, centreY, 1e-9);
    EXPECT_NEAR(canvas.View.Right - canvas.View.Left, 21.0, 1e-9);
    EXPECT_DOUBLE_EQ(canvas.Camera.Target.x, 0.0);
    EXPECT_EQ(changes, 1);

    TCADCanvas empty;
    const double scale = empty.View.ScaleX;
    empty.FitView3D();
    EXPECT_DOUBLE_EQ(empty.View.ScaleX, scale) << "nothing to fit";
}

TEST(CADCanvasView, ValuesAreFormattedWithTheDrawingsUnits)
{
    TCADCanvas canvas;
    canvas.SetLUnits(2);
    canvas.SetLUprec(2);
    EXPECT_EQ(canvas.FormatDistance(3.14159), "3.14");
    EXPECT_EQ(canvas.FormatPoint(1.0, -2.5), "1.00, -2.50");
    canvas.SetLUnits(5);
    EXPECT_EQ(canvas.FormatDistance(3.75), "3 3/4");

    canvas.SetAUnits(0);
    canvas.SetAUprec(2);
    canvas.SetAngBase(90.0); // degrees in the drawing variables
    EXPECT_EQ(canvas.FormatAngle(std::numbers::pi / 4), "315.00\u00B0");
    canvas.SetAngDir(1);
    EXPECT_EQ(canvas.FormatAngle(std::numbers::pi / 4), "45.00\u00B0");
}

} // namespace
} // namespace ordax
