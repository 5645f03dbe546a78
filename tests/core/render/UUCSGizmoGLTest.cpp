#include "core/render/UUCSGizmo.h"

#include "core/text/UGLGlyphAtlas.h"
#include "support/GLTestSurface.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

namespace ordax {
namespace {

using test::BlueAt;
using test::GreenAt;
using test::RedAt;
using test::TGLTestSurface;

// The brightest value of a channel on a pixel and its neighbours, as lines
// share their ink with the pixels beside them.
template <typename TChannel>
int32_t Near(TChannel channel, const QImage& image, int32_t x, int32_t y)
{
    int32_t best = 0;
    for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx)
            best = std::max(best, channel(image, x + dx, y + dy));
    return best;
}

TCADCamera FrontCamera()
{
    TCADCamera camera;
    camera.Azimuth = 0;
    camera.Elevation = 0;
    UpdateCameraMatrix(camera);
    return camera;
}

// The gizmo at size 80 in the bottom-left corner of a 400 x 300 view:
// centre (50, 250), axes 30 pixels long.
class UCSGizmoGLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!Surface.Unavailable().empty())
            GTEST_SKIP() << Surface.Unavailable();
    }

    QImage Draw(const TCADCamera& camera, bool is3D, TGLGlyphAtlas* atlas = nullptr)
    {
        Surface.MakeCurrent();
        Surface.Clear();
        Gizmo.Draw(atlas, camera, is3D, 400, 300, 0, 0.0, -1, -1);
        return Surface.Grab();
    }

    TGLTestSurface Surface{400, 300};
    TUCSGizmo Gizmo;
};

TEST_F(UCSGizmoGLTest, HomeViewShowsTheAxesInTheirColoursOnTheDarkDisc)
{
    TCADCamera home;
    home.Azimuth = 315;
    home.Elevation = 35.264;
    UpdateCameraMatrix(home);
    const QImage frame = Draw(home, true);
    // The X shaft runs from the centre up to the right towards (71, 238),
    // the Z shaft straight up towards (50, 226).
    EXPECT_GT(Near(RedAt, frame, 57, 246), 200);
    EXPECT_LT(Near(GreenAt, frame, 57, 246), 60);
    EXPECT_GT(Near(BlueAt, frame, 50, 240), 200);
    EXPECT_LT(Near(RedAt, frame, 50, 240), 100);
    // The disc: (40, 40, 40) at alpha 80 over black.
    EXPECT_NEAR(RedAt(frame, 50, 284), 40 * 80 / 255, 2);
    EXPECT_EQ(RedAt(frame, 100, 270), 0);
}

TEST_F(UCSGizmoGLTest, PlanIconHasOnlyXAndYArrowsAndNoDisc)
{
    const QImage frame = Draw(TCADCamera(), false);
    EXPECT_GT(Near(RedAt, frame, 65, 250), 200);
    EXPECT_GT(Near(GreenAt, frame, 50, 235), 150);
    EXPECT_LT(Near(RedAt, frame, 50, 235), 60);
    EXPECT_EQ(RedAt(frame, 70, 270), 0);
    // The centre dot.
    EXPECT_NEAR(RedAt(frame, 50, 250), 60, 2);
}

TEST_F(UCSGizmoGLTest, AxisColourReplacesTheBaseColours)
{
    Gizmo.AxisColor = clWhite;
    const QImage frame = Draw(FrontCamera(), true);
    EXPECT_GT(Near(GreenAt, frame, 65, 250), 200);
    EXPECT_GT(Near(GreenAt, frame, 50, 235), 200);
}

TEST_F(UCSGizmoGLTest, DraggedRingIsDrawnHot)
{
    // The Z ring runs along y = 250 seen from the front: base green 130,
    // hot green 170.
    QImage frame = Draw(FrontCamera(), true);
    EXPECT_NEAR(Near(GreenAt, frame, 24, 250), 130, 3);
    ASSERT_TRUE(Gizmo.MouseDown(20, 252, mbLeft, 0));
    frame = Draw(FrontCamera(), true);
    EXPECT_NEAR(Near(GreenAt, frame, 24, 250), 170, 3);
}

TEST_F(UCSGizmoGLTest, LabelsNeedTheAtlas)
{
    const auto whiteInk = [](const QImage& frame) {
        int32_t count = 0;
        for (int32_t y = 200; y < 300; ++y)
            for (int32_t x = 0; x < 100; ++x)
                count += RedAt(frame, x, y) > 200 && GreenAt(frame, x, y) > 200 && BlueAt(frame, x, y) > 200;
        return count;
    };
    const int32_t without = whiteInk(Draw(FrontCamera(), true));
    TGLGlyphAtlas atlas;
    const int32_t with = whiteInk(Draw(FrontCamera(), true, &atlas));
    // The white "FRONT" label adds ink to the centre's white ring.
    EXPECT_GT(with, without + 10);
}

} // namespace
} // namespace ordax
