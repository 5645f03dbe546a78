#include "core/render/UNorthArrow.h"

#include "core/render/UGLRenderContext.h"
#include "support/GLTestSurface.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <numbers>

namespace ordax {
namespace {

using test::GreenAt;
using test::RedAt;
using test::TGLTestSurface;

constexpr TColor Red = 0x0000FF;

// Pixels of the area (left, top inclusive; right, bottom exclusive) whose
// channel is above the threshold.
template <typename TChannel>
int32_t Inked(TChannel channel, const QImage& image, const QRect& area, int32_t threshold)
{
    int32_t count = 0;
    for (int32_t y = area.top(); y <= area.bottom(); ++y)
        for (int32_t x = area.left(); x <= area.right(); ++x)
            count += channel(image, x, y) > threshold;
    return count;
}

// Arrows of size 60 centred on (100, 100) of a 200 x 200 view, drawn as the
// canvas draws them: solid pen, clear brush, flushed afterwards.
class NorthArrowGLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!Surface.Unavailable().empty())
            GTEST_SKIP() << Surface.Unavailable();
    }

    QImage Draw(int32_t style, double angle = 0.0)
    {
        Surface.MakeCurrent();
        Surface.Clear();
        TGLRC rc;
        rc.BeginFrame(glrcActive, nullptr);
        rc.Pen().Style = TPenStyle::psSolid;
        rc.Brush().Style = TBrushStyle::bsClear;
        TNorthArrowRenderer::Draw(rc, 100, 100, 60, angle, style, Red);
        rc.Flush();
        rc.EndFrame();
        return Surface.Grab();
    }

    TGLTestSurface Surface{200, 200};
};

TEST_F(NorthArrowGLTest, SimpleArrowPointsUpAndTurnsWithTheAngle)
{
    QImage frame = Draw(nasSimpleArrow);
    EXPECT_GT(RedAt(frame, 100, 85), 200);
    EXPECT_GT(RedAt(frame, 100, 110), 200);
    EXPECT_EQ(RedAt(frame, 80, 85), 0);
    EXPECT_EQ(RedAt(frame, 110, 100), 0);
    // A quarter turn counter-clockwise: the tip points left.
    frame = Draw(nasSimpleArrow, -std::numbers::pi / 2);
    EXPECT_GT(RedAt(frame, 85, 100), 200);
    EXPECT_GT(RedAt(frame, 110, 100), 200);
    EXPECT_EQ(RedAt(frame, 100, 85), 0);
}

TEST_F(NorthArrowGLTest, LetterNSitsAboveTheTip)
{
    EXPECT_GT(Inked(RedAt, Draw(nasSimpleArrow), QRect(90, 48, 20, 20), 100), 10);
}

TEST_F(NorthArrowGLTest, EveryStyleInksAroundItsCentreOnly)
{
    for (int32_t style = nasSimpleArrow; style <= nasEngineeringArrow; ++style) {
        const QImage frame = Draw(style);
        const int32_t inside = Inked(RedAt, frame, QRect(45, 30, 111, 131), 100);
        EXPECT_GT(inside, 100) << style;
        EXPECT_EQ(Inked(RedAt, frame, QRect(0, 0, 200, 200), 100), inside) << style;
    }
    const QImage nothing = Draw(7);
    EXPECT_EQ(RedAt(nothing, 100, 100), 0);
    EXPECT_EQ(GreenAt(nothing, 100, 85), 0);
}

TEST_F(NorthArrowGLTest, BoldCircleLetterIsWhiteOnTheDisc)
{
    const QImage frame = Draw(nasBoldCircle);
    EXPECT_GT(Inked(GreenAt, frame, QRect(90, 88, 20, 24), 150), 10);
    EXPECT_GT(RedAt(frame, 85, 100), 200); // the disc around it
}

} // namespace
} // namespace ordax
