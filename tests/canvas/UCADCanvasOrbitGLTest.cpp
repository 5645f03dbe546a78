// View-cube clicks on a shown canvas: the press reaches the cube, the camera
// animates to the clicked view and the painting pass lands it there.

#include "support/CanvasInputTesting.h"

#include "core/render/UCADViewCube.h"

#include <gtest/gtest.h>

#include <array>

namespace ordax {
namespace {

using CanvasOrbitGL = test::CanvasInputTest;

// Paints once so that the cube is laid out for the current view.
void PaintNow(TCADCanvas& canvas)
{
    canvas.repaint();
    QCoreApplication::processEvents();
}

// Lets the painting pass finish a running transition at once.
void FinishAnimation(TCADCanvas& canvas)
{
    canvas.ViewAnimStart = 0;
    PaintNow(canvas);
}

TEST_F(CanvasOrbitGL, HomeButtonAnimatesToTheIsometricView)
{
    Canvas->SetViewCubeVisible(true);
    PaintNow(*Canvas);
    const std::array<int32_t, 4> home = Canvas->ViewCube->HomeRect();
    ASSERT_LT(home[0], home[2]) << "the cube was not laid out by the paint";
    const QPoint button((home[0] + home[2]) / 2, (home[1] + home[3]) / 2);
    QTest::mouseClick(Canvas.get(), Qt::LeftButton, Qt::NoModifier, button);
    EXPECT_TRUE(Canvas->Is3DView);
    ASSERT_TRUE(Canvas->ViewAnimating);
    FinishAnimation(*Canvas);
    EXPECT_FALSE(Canvas->ViewAnimating);
    EXPECT_NEAR(Canvas->Camera.Azimuth, 315.0, 1e-9);
    EXPECT_NEAR(Canvas->Camera.Elevation, 35.264, 1e-9);
}

TEST_F(CanvasOrbitGL, FaceClickFromTheIsometricViewReturnsToTop)
{
    Canvas->SetViewCubeVisible(true);
    Canvas->AnimateToView(315.0, 35.264);
    FinishAnimation(*Canvas);
    ASSERT_TRUE(Canvas->Is3DView);
    // A pixel of the cube whose region asks for the plan view: the top face.
    const TViewCube& cube = *Canvas->ViewCube;
    const TPoint centre = cube.Centre();
    QPoint top(-1, -1);
    for (int32_t dy = -cube.Size; dy <= cube.Size && top.x() < 0; ++dy)
        for (int32_t dx = -cube.Size; dx <= cube.Size && top.x() < 0; ++dx) {
            double azimuth = 0, elevation = 0;
            const int32_t region = cube.HitTest(centre.X + dx, centre.Y + dy);
            if (cube.TargetView(region, azimuth, elevation) && elevation == 90.0)
                top = QPoint(centre.X + dx, centre.Y + dy);
        }
    ASSERT_GE(top.x(), 0) << "no part of the cube shows the top face";
    QTest::mouseClick(Canvas.get(), Qt::LeftButton, Qt::NoModifier, top);
    ASSERT_TRUE(Canvas->ViewAnimating);
    EXPECT_DOUBLE_EQ(Canvas->ViewAnimTo.Elevation, 90.0);
    FinishAnimation(*Canvas);
    EXPECT_NEAR(Canvas->Camera.Elevation, 90.0, 1e-9);
}

} // namespace
} // namespace ordax
