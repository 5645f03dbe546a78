// Steering of the 3D camera: view classes, animated jumps taking the short
// way round, orbit and roll limits, the rolled pan, and view-cube clicks
// reaching the canvas.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "core/render/UCADUcs.h"
#include "core/render/UCADViewCube.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace ordax {
namespace {

struct TClassCase {
    const char* Name;
    double Azimuth;
    double Elevation;
    int32_t Expected;
};

class CADCanvasClassifyView : public testing::TestWithParam<TClassCase> {};

TEST_P(CADCanvasClassifyView, NamesPrincipalViews)
{
    EXPECT_EQ(TCADCanvas::ClassifyView(GetParam().Azimuth, GetParam().Elevation), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    CADCanvas, CADCanvasClassifyView,
    testing::Values(TClassCase{"AlmostTop", 12, 89.9999995, 1}, TClassCase{"Bottom", 0, -90, 2},
                    TClassCase{"FrontJustBelowFullTurn", 359.9999995, 0, 3}, TClassCase{"FrontNegative", -720, 0, 3},
                    TClassCase{"Back", 180, 0, 4}, TClassCase{"Left", 270, 0, 5}, TClassCase{"Right", 450, 0, 6},
                    TClassCase{"Diagonal", 45, 0, 0}, TClassCase{"Tilted", 0, 10, 0}),
    [](const testing::TestParamInfo<TClassCase>& info) { return std::string(info.param.Name); });

TEST(CADCanvasOrbit, AnimationTurnsTheShorterWay)
{
    TCADCanvas canvas;
    canvas.Is3DView = true;
    canvas.Camera.Azimuth = 350;
    canvas.Camera.Elevation = 30;
    canvas.Camera.Roll = 25;
    canvas.AnimateToView(10, 20);
    EXPECT_TRUE(canvas.ViewAnimating);
    EXPECT_EQ(canvas.ViewAnimDuration, 300);
    EXPECT_DOUBLE_EQ(canvas.ViewAnimFrom.Azimuth, 350);
    EXPECT_DOUBLE_EQ(canvas.ViewAnimTo.Azimuth, 370);
    EXPECT_DOUBLE_EQ(canvas.ViewAnimTo.Elevation, 20);
    EXPECT_DOUBLE_EQ(canvas.ViewAnimFinalAzimuth, 10);
    EXPECT_DOUBLE_EQ(canvas.Camera.Roll, 0);
}

TEST(CADCanvasOrbit, PlanTargetStaysTwoDimensionalHomeEntersThreeD)
{
    TCADCanvas canvas;
    canvas.AnimateToView(0, 90);
    EXPECT_FALSE(canvas.Is3DView);
    canvas.ViewCubeHome();
    EXPECT_TRUE(canvas.Is3DView);
    EXPECT_DOUBLE_EQ(canvas.ViewAnimFinalAzimuth, 315);
    EXPECT_DOUBLE_EQ(canvas.ViewAnimTo.Elevation, 35.264);
}

TEST(CADCanvasOrbit, OrbitWrapsAzimuthClampsElevationRollWraps)
{
    TCADCanvas canvas;
    canvas.OrbitBy(0, 0);
    ASSERT_TRUE(canvas.Is3DView);
    canvas.Camera.Azimuth = 10;
    canvas.Camera.Elevation = 30;
    canvas.OrbitBy(-30, 200);
    EXPECT_DOUBLE_EQ(canvas.Camera.Azimuth, 340);
    EXPECT_DOUBLE_EQ(canvas.Camera.Elevation, 90);
    canvas.Camera.Roll = 0;
    canvas.RollBy(200);
    EXPECT_DOUBLE_EQ(canvas.Camera.Roll, -160);
}

TEST(CADCanvasOrbit, PanFollowsTheRoll)
{
    TCADCanvas canvas;
    double x = 0, y = 0;
    canvas.ScreenDeltaToViewPan(10, 4, x, y);
    EXPECT_DOUBLE_EQ(x, -5);
    EXPECT_DOUBLE_EQ(y, 2);
    canvas.Camera.Roll = 90;
    canvas.ScreenDeltaToViewPan(10, 4, x, y);
    EXPECT_NEAR(x, -2, 1e-12);
    EXPECT_NEAR(y, -5, 1e-12);
}

TEST(CADCanvasOrbit, ViewCubeClicksAnimateTheCamera)
{
    TCADCanvas canvas;
    TViewCube& cube = *canvas.ViewCube;
    cube.Visible = true;
    cube.UpdateLayout(canvas.Camera.Azimuth, canvas.Camera.Elevation, 800, 600, 0);
    const auto click = [&cube](int32_t x, int32_t y) {
        ASSERT_TRUE(cube.MouseDown(x, y));
        ASSERT_TRUE(cube.MouseUp(x, y));
    };
    const std::array<int32_t, 4> home = cube.HomeRect();
    click((home[0] + home[2]) / 2, (home[1] + home[3]) / 2);
    EXPECT_TRUE(canvas.ViewAnimating);
    EXPECT_TRUE(canvas.Is3DView);
    EXPECT_DOUBLE_EQ(canvas.ViewAnimFinalAzimuth, 315);
    EXPECT_DOUBLE_EQ(canvas.ViewAnimTo.Elevation, 35.264);

    // The cube's centre in the plan view is its top face.
    canvas.ViewAnimating = false;
    click(cube.Centre().X, cube.Centre().Y);
    EXPECT_TRUE(canvas.ViewAnimating);
    EXPECT_EQ(TCADCanvas::ClassifyView(canvas.ViewAnimFinalAzimuth, canvas.ViewAnimTo.Elevation), 1);
}

TEST(CADCanvasOrbit, TheUcsFollowsAChangeOfPrincipalView)
{
    TCADCanvas canvas;
    const bool savedUcsOrtho = UcsOrthoFlag;
    UcsOrthoFlag = true;
    // From the plan view (top) to the front view: the UCS takes the front plane.
    canvas.AnimateToView(0, 0);
    const TUcsFrame& ucs = canvas.UcsState->Current;
    EXPECT_EQ(ucs.OrthoType, 3);
    EXPECT_NEAR(ucs.ZAxis.y, -1.0, 1e-12);
    EXPECT_NEAR(ucs.YAxis.z, 1.0, 1e-12);
    // Asking for the view that is already on its way changes nothing.
    canvas.UcsState->SetCurrent(TUcsFrame{}, false);
    canvas.AnimateToView(360, 0);
    EXPECT_TRUE(IsWorldUcsFrame(canvas.UcsState->Current));
    // A view that is no principal view leaves the UCS alone.
    canvas.AnimateToView(45, 30);
    EXPECT_TRUE(IsWorldUcsFrame(canvas.UcsState->Current));
    // With the setting off the UCS stays.
    UcsOrthoFlag = false;
    canvas.AnimateToView(0, -90);
    EXPECT_TRUE(IsWorldUcsFrame(canvas.UcsState->Current));
    UcsOrthoFlag = savedUcsOrtho;
}

} // namespace
} // namespace ordax
