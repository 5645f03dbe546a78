// The 3D view by angles and by camera, the walk mode's steps, the retained
// geometry's settings and the grouping of flat linework by elevation.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "entities/basic/UCADLine.h"
#include "platform/TickCount.h"
#include "support/GeometryExpect.h"
#include "support/TenPixelView.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>

namespace ordax {
namespace {

using test::ExpectPointNear;

class Canvas3DView : public testing::Test {
protected:
    TCADCanvas Canvas;

    void SetUp() override
    {
        test::ShowTenPixelView(Canvas);
    }
    TDrawObject* AddLineAt(double z)
    {
        return Canvas.AddObject(std::make_unique<TCADLine>(nullptr, Point3D(0, 0, z), Point3D(10, 5, z)));
    }
};

TEST_F(Canvas3DView, AnglesEnterOrLeaveThe3DView)
{
    const struct {
        double Azimuth;
        double Elevation;
        bool In3D;
        double StoredElevation;
    } cases[] = {
        {0.0, 89.9, true, 89.9}, {0.0, 90.0, false, 90.0}, {30.0, 120.0, true, 90.0},
        {45.0, -200.0, true, -90.0}, {0.0, 120.0, false, 90.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Azimuth << "/" << c.Elevation);
        Canvas.SetView3D(c.Azimuth, c.Elevation);
        EXPECT_EQ(Canvas.Is3DView, c.In3D);
        EXPECT_EQ(Canvas.Camera.Elevation, c.StoredElevation);
        EXPECT_EQ(Canvas.Camera.Roll, 0.0);
    }
}

TEST_F(Canvas3DView, CameraViewNeedsAPositiveSize)
{
    Canvas.SetCameraView(Point3D(5, 5, 0), 30, 40, 10, 0.0, 20.0);
    EXPECT_FALSE(Canvas.Is3DView);
    Canvas.SetCameraView(Point3D(5, 5, 0), 30, 40, 10, 20.0, 15.0);
    TCADCanvas::TCameraView view;
    ASSERT_TRUE(Canvas.GetCamera(view));
    ExpectPointNear(view.Target, Point3D(5, 5, 0));
    EXPECT_EQ(view.Azimuth, 30.0);
    EXPECT_EQ(view.Elevation, 40.0);
    EXPECT_EQ(view.Twist, 10.0);
    EXPECT_NEAR(view.Width, 20.0, 1e-9);
    EXPECT_NEAR(view.Height, 15.0, 1e-9);
    EXPECT_NEAR(Canvas.Zoom3D, Canvas.View.ScaleX, 1e-12);

    Canvas.ResetToPlanView();
    EXPECT_FALSE(Canvas.GetCamera(view));
    EXPECT_EQ(view.Elevation, 90.0);
}

TEST_F(Canvas3DView, AWalkStepAfterALongPauseMovesATenthOfASecond)
{
    Canvas.SetView3D(0.0, 30.0);
    Canvas.StartWalk();
    ASSERT_TRUE(Canvas.IsWalking());
    const TPoint3D start = Canvas.Camera.Eye;
    Canvas.FlySpeed = 10.0;
    Canvas.FlyKeysHeld['W'] = true;
    Canvas.WalkLastTick = TickCount64() - 2000;
    Canvas.WalkTimerTick();
    // Heading along the azimuth 0: +X, one unit (10 per second for 0.1 s).
    ExpectPointNear(Canvas.Camera.Eye, Point3D(start.x + 1.0, start.y, start.z), 1e-6);

    Canvas.FlyKeysHeld['W'] = false;
    Canvas.FlyKeysHeld['Q'] = true;
    Canvas.FlyKeysHeld[VK_SHIFT] = true;
    Canvas.WalkStep(0.05); // runs: 4 times 10 per second
    ExpectPointNear(Canvas.Camera.Eye, Point3D(start.x + 1.0, start.y, start.z - 2.0), 1e-6);

    Canvas.StopWalk();
    EXPECT_FALSE(Canvas.IsWalking());
    EXPECT_FALSE(Canvas.FlyKeysHeld['Q']);
    const TPoint3D stopped = Canvas.Camera.Eye;
    Canvas.WalkStep(1.0);
    ExpectPointNear(Canvas.Camera.Eye, stopped);
}

TEST_F(Canvas3DView, RetainedBudgetIsHeldInItsRange)
{
    const struct {
        int32_t Given;
        int32_t Stored;
    } cases[] = {{10, 64}, {64, 64}, {1024, 1024}, {8192, 8192}, {10000, 8192}, {-5, 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Given);
        Canvas.SetRetainedBudget(c.Given);
        EXPECT_EQ(Canvas.RetainedBudgetMB, c.Stored);
    }
}

TEST_F(Canvas3DView, RetainedStatsCountTheBatchedObjects)
{
    int32_t buckets = -1;
    int32_t members = -1;
    AddLineAt(0.0);
    AddLineAt(1.0);
    Canvas.GetRetainedStats(buckets, members);
    EXPECT_EQ(buckets, 0);
    EXPECT_EQ(members, 0);
    Canvas.SetRetainedGeometry(true);
    Canvas.GetRetainedStats(buckets, members);
    EXPECT_GE(buckets, 1);
    EXPECT_EQ(members, 2);
    EXPECT_FALSE(Canvas.RetainedDirty);

    TCADCanvas::TRetainedSample sample;
    ASSERT_TRUE(Canvas.GetSampleRetainedObject(sample));
    EXPECT_EQ(sample.Object, Canvas.Objects->Get(0));
    EXPECT_EQ(sample.TypeName, Canvas.Objects->Get(0)->GetTypeName());
}

TEST_F(Canvas3DView, VisualStylesHaveTheirDiagnosticNames)
{
    const char* names[] = {"Wireframe", "HiddenLine", "Flat", "Gouraud", "ShadedEdges", "?", "Realistic", "?"};
    for (int32_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(TCADCanvas::VisualStyleName(i), names[i]);
    }
    Canvas.VisualStyle = 3;
    EXPECT_EQ(Canvas.GetRetainedDiagnostics().VisualStyleName, "Gouraud");
}

TEST_F(Canvas3DView, TheRendererCannotStartWithoutAWindow)
{
    EXPECT_FALSE(Canvas.InitRenderer3D());
    EXPECT_EQ(Canvas.GetRenderer3DError(), "HandleAllocated=False");
    Canvas.EnsureRenderer3D();
    EXPECT_FALSE(Canvas.GL3Ready);
}

TEST_F(Canvas3DView, FlatLinesShareALayerWithinATolerance)
{
    const struct {
        double Second;
        size_t Layers;
    } cases[] = {{5.0, 1}, {5.0005, 1}, {5.002, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Second);
        Canvas.Objects->Clear();
        Canvas.DocumentIndex->InvalidateKinds();
        AddLineAt(5.0);
        AddLineAt(c.Second);
        Canvas.BuildFlatLayers();
        ASSERT_EQ(Canvas.FlatLayers.size(), c.Layers);
        EXPECT_NEAR(Canvas.FlatLayers[0].Elevation, 5.0, 1e-12);
        if (c.Layers == 1) {
            EXPECT_EQ(Canvas.FlatLayers[0].Objects.size(), 2u);
        }
    }
    // A sloping line is no flat linework.
    Canvas.AddObject(std::make_unique<TCADLine>(nullptr, Point3D(0, 0, 0), Point3D(1, 1, 1)));
    Canvas.BuildFlatLayers();
    EXPECT_EQ(Canvas.FlatLayers.size(), 2u);
    Canvas.FreeFlatLayers();
    EXPECT_TRUE(Canvas.FlatLayers.empty());
}

TEST_F(Canvas3DView, FlatLayerPicturesStayWithinTheirBudget)
{
    // Ten contours 2 units wide, 100 by 100 pixels each; room for four.
    for (int32_t i = 0; i < 10; ++i)
        Canvas.AddObject(std::make_unique<TCADLine>(nullptr, Point3D(0, 0, i), Point3D(2, 2, i)));
    Canvas.FlatLayerBudgetPixels = 4 * 100 * 100;
    Canvas.BuildFlatLayers();
    ASSERT_EQ(Canvas.FlatLayers.size(), 10u);
    Canvas.RenderFlatLayers();
    for (size_t i = 0; i < Canvas.FlatLayers.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& bitmap = Canvas.FlatLayers[i].Bitmap;
        EXPECT_EQ(bitmap != nullptr, i < 4);
        if (bitmap) {
            EXPECT_EQ(bitmap->width(), 100);
            EXPECT_EQ(bitmap->height(), 100);
        }
    }
}

TEST_F(Canvas3DView, FlatLayerTexturesAreFiftyPixelsAUnitWithinLimits)
{
    EXPECT_EQ(TCADCanvas::FlatLayerPixels(0.1), 16);
    EXPECT_EQ(TCADCanvas::FlatLayerPixels(2.0), 100);
    EXPECT_EQ(TCADCanvas::FlatLayerPixels(100.0), 2048);
    EXPECT_EQ(TCADCanvas::FlatLayerPixels(1e300), 2048);
}

} // namespace
} // namespace ordax
