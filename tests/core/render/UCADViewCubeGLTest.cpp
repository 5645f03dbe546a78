#include "core/render/UCADViewCube.h"

#include "core/text/UGLGlyphAtlas.h"
#include "support/GLTestSurface.h"

#include <QImage>
#include <QOpenGLFunctions_3_3_Compatibility>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace ordax {
namespace {

using test::BlueAt;
using test::GreenAt;
using test::RedAt;
using test::TGLTestSurface;

// A channel of a colour (0..1) at an alpha over black, as it reaches the
// frame buffer.
int32_t Over(double channel, double alpha) { return int32_t(std::lround(channel * alpha * 255.0)); }

// The cube at its default size in the top-right corner of a 400 x 300 view:
// centre (334, 66), front face from (309, 41) to (359, 91) when seen from
// the front.
class ViewCubeGLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!Surface.Unavailable().empty())
            GTEST_SKIP() << Surface.Unavailable();
        Cube.Visible = true;
    }

    QImage Draw(double azimuth, double elevation, double twist = 0.0)
    {
        Surface.MakeCurrent();
        Surface.Clear();
        Cube.Draw(&Atlas, azimuth, elevation, 400, 300, twist);
        return Surface.Grab();
    }

    // Pixels of the front face's inside darker than the face's shade: text.
    int32_t DarkFacePixels(const QImage& frame) const
    {
        int32_t dark = 0;
        for (int32_t y = 44; y < 89; ++y)
            for (int32_t x = 312; x < 357; ++x)
                dark += RedAt(frame, x, y) < 110;
        return dark;
    }

    TGLTestSurface Surface{400, 300};
    TGLGlyphAtlas Atlas;
    TViewCube Cube;
};

TEST_F(ViewCubeGLTest, FrontFaceAndControlsAreShadedWhereTheLayoutPutsThem)
{
    const QImage frame = Draw(0, 0);
    // The head-on face at the resting alpha 0.65, lit by its full facing.
    EXPECT_NEAR(RedAt(frame, 334, 50), Over(0.95, 0.65), 2);
    EXPECT_NEAR(BlueAt(frame, 334, 50), Over(0.97, 0.65), 2);
    // The step arrow above the top edge and the house of the home button.
    EXPECT_NEAR(RedAt(frame, 334, 36), Over(0.86, 0.65), 2);
    EXPECT_NEAR(RedAt(frame, 291, 25), Over(0.86, 0.65), 2);
    // Nothing far from the cube.
    EXPECT_EQ(RedAt(frame, 200, 200), 0);
    EXPECT_EQ(RedAt(frame, 334, 120), 0);
}

TEST_F(ViewCubeGLTest, FaceLabelsWaitForTheAtlasTexture)
{
    EXPECT_EQ(DarkFacePixels(Draw(0, 0)), 0);
    Atlas.EnsureTexture();
    EXPECT_GT(DarkFacePixels(Draw(0, 0)), 20);
}

TEST_F(ViewCubeGLTest, HoveredCellIsHighlightedAndTheCubeTurnsOpaque)
{
    Draw(0, 0);
    Cube.MouseMove(334, 66);
    const QImage frame = Draw(0, 0);
    // The middle cell: the face at alpha 1 under the highlight at 0.55.
    EXPECT_NEAR(RedAt(frame, 334, 60), Over(0.40 * 0.55 + 0.95 * 0.45, 1.0), 2);
    EXPECT_NEAR(BlueAt(frame, 334, 60), Over(0.96 * 0.55 + 0.97 * 0.45, 1.0), 2);
    // A corner cell keeps the plain face, now opaque.
    EXPECT_NEAR(RedAt(frame, 313, 45), Over(0.95, 1.0), 2);
}

TEST_F(ViewCubeGLTest, FarRingHalfStaysBehindTheCubeAndTheNearHalfShows)
{
    const QImage frame = Draw(0, 30);
    // (355, 70) is on the far ring half behind the front face: only the
    // face's shade (facing cos 30) may show there.
    const double level = 0.78 + 0.17 * std::cos(30.0 * std::numbers::pi / 180.0);
    EXPECT_NEAR(RedAt(frame, 355, 70), Over(level, 0.65), 2);
    // (334, 110) is on the near half below the cube.
    EXPECT_NEAR(RedAt(frame, 334, 110), Over(0.74, 0.65), 2);
    EXPECT_NEAR(BlueAt(frame, 334, 110), Over(0.80, 0.65), 2);
}

TEST_F(ViewCubeGLTest, StateAndStencilAreLeftClean)
{
    QOpenGLFunctions_3_3_Compatibility& gl = Surface.GL();
    std::array<double, 16> before{}, after{};
    gl.glGetDoublev(GL_PROJECTION_MATRIX, before.data());
    Draw(0, 30);
    gl.glGetDoublev(GL_PROJECTION_MATRIX, after.data());
    EXPECT_EQ(before, after);
    EXPECT_FALSE(gl.glIsEnabled(GL_STENCIL_TEST));
    GLint mask = 0;
    gl.glGetIntegerv(GL_STENCIL_WRITEMASK, &mask);
    EXPECT_EQ(mask & 0xFF, 0xFF);
    // Stencil bits of the cube's square are zero again (rows run bottom-up).
    uint8_t stencil = 0xFF;
    gl.glReadPixels(334, 300 - 1 - 66, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &stencil);
    EXPECT_EQ(stencil, 0);
}

TEST_F(ViewCubeGLTest, HiddenCubeDrawsNothing)
{
    Cube.Visible = false;
    const QImage frame = Draw(0, 0);
    EXPECT_EQ(RedAt(frame, 334, 66), 0);
    EXPECT_EQ(GreenAt(frame, 291, 25), 0);
}

} // namespace
} // namespace ordax
