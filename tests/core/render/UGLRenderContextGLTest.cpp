#include "core/render/UGLRenderContext.h"

#include "support/GLTestSurface.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::BlueAt;
using test::GreenAt;
using test::RedAt;
using test::TGLTestSurface;

constexpr TColor Red = 0x0000FF;
constexpr TColor Green = 0x00FF00;
constexpr TColor Blue = 0xFF0000;
// A channel above this counts as drawn; antialiased edges may stay below.
constexpr int32_t Lit = 60;

// The brightest red of the pixel and its neighbours: integer coordinates are
// pixel corners, so a one-pixel line or point shares its ink with the pixels
// on either side.
int32_t RedNear(const QImage& image, int32_t x, int32_t y)
{
    int32_t best = 0;
    for (int32_t dy = -1; dy <= 0; ++dy)
        for (int32_t dx = -1; dx <= 0; ++dx)
            best = std::max(best, RedAt(image, x + dx, y + dy));
    return best;
}

QRect GreenInk(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (GreenAt(image, x, y) > Lit)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

class GLRCGLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!Surface.Unavailable().empty())
            GTEST_SKIP() << Surface.Unavailable();
        Rc.BeginFrame(glrcActive, nullptr);
        Rc.Font().Name = "DejaVu Sans";
        Rc.Font().Height = -16;
    }

    // Draws what is pending and reads the frame.
    QImage Frame()
    {
        Rc.EndFrame();
        return Surface.Grab();
    }

    TGLTestSurface Surface{200, 160};
    TGLRC Rc;
};

TEST_F(GLRCGLTest, LineLandsOnItsPixels)
{
    Rc.Pen().Color = Red;
    Rc.MoveTo(20, 40);
    Rc.LineTo(120, 40);
    Rc.MoveTo(150, 10);
    Rc.LineTo(150, 100);
    const QImage frame = Frame();
    for (int32_t x = 22; x <= 118; x += 8)
        EXPECT_GT(RedNear(frame, x, 41), Lit) << x;
    for (int32_t y = 12; y <= 98; y += 8)
        EXPECT_GT(RedNear(frame, 151, y), Lit) << y;
    EXPECT_EQ(0, RedAt(frame, 70, 36));
    EXPECT_EQ(0, RedAt(frame, 70, 44));
    EXPECT_EQ(0, RedAt(frame, 125, 40));
    EXPECT_EQ(0, RedAt(frame, 145, 50));
    EXPECT_EQ(0, RedAt(frame, 150, 105));
}

TEST_F(GLRCGLTest, PenWidthsAndAlphaReachThePixels)
{
    Rc.Pen().Color = Red;
    Rc.MoveTo(10, 30);
    Rc.LineTo(190, 30);
    // A wider pen between two segments flushes the first one before the
    // second is batched; each keeps its width.
    Rc.Pen().Width = 7;
    Rc.MoveTo(10, 80);
    Rc.LineTo(190, 80);
    Rc.Pen().Width = 1;
    Rc.Alpha = 128;
    Rc.MoveTo(10, 130);
    Rc.LineTo(190, 130);
    const QImage frame = Frame();

    int32_t thin = 0;
    int32_t wide = 0;
    for (int32_t y = 20; y < 40; ++y)
        thin += RedAt(frame, 100, y) > Lit;
    for (int32_t y = 65; y < 95; ++y)
        wide += RedAt(frame, 100, y) > 128;
    EXPECT_GE(thin, 1);
    EXPECT_LE(thin, 2);
    EXPECT_NEAR(7, wide, 1);
    // Half-transparent over black: at most half the brightness.
    const int32_t faint = std::max(RedAt(frame, 100, 129), RedAt(frame, 100, 130));
    EXPECT_GT(faint, 20);
    EXPECT_LE(faint, 130);
    for (int32_t y = 0; y < frame.height(); ++y) {
        if ((y < 25 || y > 35) && (y < 70 || y > 90) && (y < 125 || y > 135)) {
            EXPECT_EQ(0, RedAt(frame, 100, y)) << y;
        }
    }
}

TEST_F(GLRCGLTest, PixelsAreDrawnAfterTheLinesOfTheirFlush)
{
    Rc.SetPixel(40, 40, Blue);
    Rc.Pen().Color = Red;
    Rc.MoveTo(10, 100);
    Rc.LineTo(60, 100);
    const QImage frame = Frame();
    int32_t blue = 0;
    for (int32_t dy = -1; dy <= 0; ++dy)
        for (int32_t dx = -1; dx <= 0; ++dx)
            blue = std::max(blue, BlueAt(frame, 40 + dx, 40 + dy));
    EXPECT_GT(blue, 20);
    EXPECT_EQ(0, BlueAt(frame, 43, 40));
    EXPECT_EQ(0, BlueAt(frame, 40, 43));
    EXPECT_GT(RedNear(frame, 30, 101), Lit);
}

TEST_F(GLRCGLTest, ConcavePolygonFillsItsInsideOnly)
{
    Rc.Brush().Color = Green;
    Rc.Pen().Style = TPenStyle::psClear;
    // An L: 100 x 100 with the top-right 50 x 50 cut away, started where
    // the first diagonal runs through the inner corner.
    const std::vector<TPoint> shape{{20, 120}, {120, 120}, {120, 70}, {70, 70}, {70, 20}, {20, 20}};
    Rc.Polygon(shape);
    const QImage frame = Frame();
    for (const auto& [x, y] : {std::pair{30, 30}, std::pair{60, 60}, std::pair{110, 110}, std::pair{30, 110},
                              std::pair{110, 80}, std::pair{68, 30}, std::pair{75, 72}})
        EXPECT_EQ(255, GreenAt(frame, x, y)) << x << ", " << y;
    for (const auto& [x, y] : {std::pair{100, 40}, std::pair{75, 65}, std::pair{10, 60}, std::pair{130, 100},
                              std::pair{60, 130}})
        EXPECT_EQ(0, GreenAt(frame, x, y)) << x << ", " << y;
}

TEST_F(GLRCGLTest, PolygonWithClearBrushOrTwoPointsOnlyOutlines)
{
    Rc.Brush().Style = TBrushStyle::bsClear;
    Rc.Pen().Color = Red;
    const std::vector<TPoint> square{{20, 20}, {80, 20}, {80, 80}, {20, 80}};
    Rc.Polygon(square);
    Rc.Brush().Style = TBrushStyle::bsSolid;
    Rc.Brush().Color = Green;
    const std::vector<TPoint> segment{{120, 20}, {180, 20}};
    Rc.Polygon(segment);
    const QImage frame = Frame();
    EXPECT_EQ(0, RedAt(frame, 50, 50));
    EXPECT_GT(RedNear(frame, 50, 21), Lit);
    EXPECT_GT(RedNear(frame, 21, 50), Lit);
    EXPECT_GT(RedNear(frame, 150, 21), Lit);
    EXPECT_TRUE(GreenInk(frame).isEmpty());
}

TEST_F(GLRCGLTest, BowTieFillsPartlyAndReturns)
{
    Rc.Brush().Color = Green;
    Rc.Pen().Style = TPenStyle::psClear;
    const std::vector<TPoint> bowTie{{20, 20}, {120, 120}, {120, 20}, {20, 120}};
    Rc.Polygon(bowTie);
    const QRect ink = GreenInk(Frame());
    EXPECT_FALSE(ink.isEmpty());
    EXPECT_TRUE(QRect(19, 19, 103, 103).contains(ink));
}

TEST_F(GLRCGLTest, ArcRunsCounterClockwiseFromStartToEndRay)
{
    Rc.Pen().Color = Red;
    // Circle of radius 40 about (100, 80); from the east ray to the north ray.
    Rc.Arc(60, 40, 140, 120, 200, 80, 100, 0);
    const QImage frame = Frame();
    const auto onCircle = [&](double degrees) {
        const double t = degrees * std::numbers::pi / 180.0;
        return RedNear(frame, int32_t(std::nearbyint(100 + 40 * std::cos(t))),
                       int32_t(std::nearbyint(80 - 40 * std::sin(t))));
    };
    for (const double inside : {5.0, 30.0, 45.0, 60.0, 85.0})
        EXPECT_GT(onCircle(inside), Lit) << inside;
    for (const double outside : {120.0, 180.0, 225.0, 270.0, 315.0})
        EXPECT_EQ(0, onCircle(outside)) << outside;
    EXPECT_EQ(0, RedAt(frame, 100, 80));
}

TEST_F(GLRCGLTest, CoincidentRaysDrawTheWholeEllipse)
{
    Rc.Pen().Color = Red;
    Rc.Arc(40, 40, 160, 120, 160, 80, 160, 80);
    // A box without width has a radius below half a pixel: nothing.
    Rc.Arc(10, 10, 10, 150, 11, 80, 11, 80);
    Rc.Ellipse(180, 10, 180, 150);
    const QImage frame = Frame();
    for (const auto& [x, y] : {std::pair{160, 80}, std::pair{100, 40}, std::pair{40, 80}, std::pair{100, 120}})
        EXPECT_GT(RedNear(frame, x, y) + RedNear(frame, x + 1, y + 1), Lit) << x << ", " << y;
    for (int32_t y = 10; y < 150; ++y) {
        ASSERT_EQ(0, RedAt(frame, 10, y));
        ASSERT_EQ(0, RedAt(frame, 180, y));
    }
}

TEST_F(GLRCGLTest, EllipseFillsAndOutlines)
{
    Rc.Brush().Color = Green;
    Rc.Pen().Color = Red;
    Rc.Ellipse(20, 20, 120, 100);
    const QImage frame = Frame();
    EXPECT_EQ(255, GreenAt(frame, 70, 60));
    EXPECT_EQ(0, RedAt(frame, 70, 60));
    EXPECT_GT(RedNear(frame, 120, 60), Lit);
    EXPECT_EQ(0, GreenAt(frame, 22, 22));
}

TEST_F(GLRCGLTest, ProjectedPolygonKeepsItsDepths)
{
    // The near square (depth 0.5) comes first; the far one drawn later over
    // it fails the depth test where they overlap.
    Rc.Brush().Color = Red;
    Rc.Pen().Color = Red;
    const std::vector<TProjectedPoint> nearSquare{
        {20, 20, 0.5f}, {100, 20, 0.5f}, {100, 100, 0.5f}, {20, 100, 0.5f}};
    Rc.PolygonPts(nearSquare, 4);
    Rc.Brush().Color = Green;
    Rc.Pen().Color = Green;
    const std::vector<TProjectedPoint> farSquare{
        {60, 60, -0.5f}, {140, 60, -0.5f}, {140, 140, -0.5f}, {60, 140, -0.5f}};
    Rc.PolygonPts(farSquare, 4);
    const QImage frame = Frame();
    EXPECT_EQ(255, RedAt(frame, 80, 80));
    EXPECT_EQ(0, GreenAt(frame, 80, 80));
    EXPECT_EQ(255, GreenAt(frame, 120, 120));
    EXPECT_EQ(255, RedAt(frame, 40, 40));
}

TEST_F(GLRCGLTest, RectanglesFillWithTheBrushAndOutlineWithThePen)
{
    Rc.Brush().Color = Green;
    Rc.FillRect(TRect{10, 10, 50, 50});
    Rc.Brush().Color = Blue;
    Rc.Pen().Color = Red;
    Rc.Rectangle(100, 10, 150, 60);
    const QImage frame = Frame();
    EXPECT_EQ(255, GreenAt(frame, 30, 30));
    EXPECT_EQ(0, GreenAt(frame, 55, 30));
    EXPECT_EQ(255, BlueAt(frame, 125, 35));
    EXPECT_GT(RedNear(frame, 125, 11), Lit);
}

TEST_F(GLRCGLTest, TextShowsAfterTheFlushAboveTheFramesLines)
{
    Rc.Font().Color = Green;
    // A full block covers its whole cell width with solid ink.
    Rc.TextOut(40, 40, "\u2588\u2588");
    Rc.FlushBatches();
    EXPECT_TRUE(GreenInk(Surface.Grab()).isEmpty());
    ASSERT_EQ(1u, Rc.DeferredTexts().size());

    // A line issued after the text still ends up below it.
    Rc.Pen().Color = Red;
    Rc.Pen().Width = 3;
    Rc.MoveTo(0, 50);
    Rc.LineTo(199, 50);
    Rc.Flush();
    EXPECT_TRUE(Rc.DeferredTexts().empty());
    const QImage frame = Surface.Grab();
    const QRect ink = GreenInk(frame);
    EXPECT_EQ(40, ink.left());
    EXPECT_NEAR(40 + Rc.TextWidth("\u2588\u2588"), ink.right() + 1, 1);
    EXPECT_EQ(255, GreenAt(frame, 45, 50));
    EXPECT_EQ(0, RedAt(frame, 45, 50));
    EXPECT_GT(RedAt(frame, 20, 50), 128);
}

TEST_F(GLRCGLTest, OrientedTextTurnsCounterClockwiseLikeOnACanvas)
{
    Rc.Font().Color = Green;
    Rc.Font().Orientation = 900;
    Rc.TextOut(100, 120, "HHHH");
    const int32_t width = Rc.TextWidth("HHHH");
    const QRect ink = GreenInk(Frame());
    // A quarter turn counter-clockwise: the text runs upwards from (100,
    // 120) and its cell lies to the right of that point.
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 100);
    EXPECT_LE(ink.bottom(), 120);
    EXPECT_NEAR(width, ink.height(), 3);
    EXPECT_LT(ink.width(), ink.height());
}

TEST_F(GLRCGLTest, ScaledTextIsDrawnThroughItsMatrix)
{
    Rc.Font().Color = Green;
    Rc.DrawScaledText("HHHH", TAffineMatrix2D{1, 0, 0, 1, 30, 50});
    const int32_t width = Rc.TextWidth("HHHH");
    const QRect ink = GreenInk(Frame());
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 30);
    EXPECT_GE(ink.top(), 50);
    EXPECT_NEAR(30 + width, ink.right() + 1, 2);
}

} // namespace
} // namespace ordax
