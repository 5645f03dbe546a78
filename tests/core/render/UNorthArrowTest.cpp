#include "core/render/UNorthArrow.h"

#include "support/RecordingContext.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace ordax {
namespace {

using Points = std::vector<std::pair<int32_t, int32_t>>;

constexpr TColor Red = 0x0000FF;
constexpr TFontStyles Bold = FontStyleBit(TFontStyle::fsBold);

// Records shapes and labels with the pen, brush and font they were drawn in.
// Text is 10 pixels per character wide and as tall as the font height.
class TArrowContext : public test::TRecordingContext {
public:
    struct TShape {
        Points Corners;
        bool Filled = false;
        TColor FillColor = 0;
        TColor PenColor = 0;
        int32_t PenWidth = 0;
    };
    struct TLabel {
        int32_t X = 0;
        int32_t Y = 0;
        std::string Text;
        TFont Font;
        TBrushStyle Brush = TBrushStyle::bsSolid;
    };
    struct TStroke {
        Points Ends;
        int32_t PenWidth = 0;
    };

    std::vector<TShape> Polygons;
    std::vector<TShape> Ellipses;
    std::vector<TLabel> Labels;
    std::vector<TStroke> Strokes;

    void LineTo(int32_t x, int32_t y) override
    {
        Strokes.push_back({{{FFrom.X, FFrom.Y}, {x, y}}, Pen().Width});
        FFrom = TPoint{x, y};
        TRecordingContext::LineTo(x, y);
    }
    void MoveTo(int32_t x, int32_t y) override
    {
        FFrom = TPoint{x, y};
        TRecordingContext::MoveTo(x, y);
    }
    void Polygon(std::span<const TPoint> points) override
    {
        Points corners;
        for (const TPoint& p : points)
            corners.emplace_back(p.X, p.Y);
        Polygons.push_back(Shape(std::move(corners)));
    }
    void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override
    {
        Ellipses.push_back(Shape({{x1, y1}, {x2, y2}}));
    }
    void TextOut(int32_t x, int32_t y, const std::string& text) override
    {
        Labels.push_back({x, y, text, Font(), Brush().Style});
    }

private:
    TShape Shape(Points corners)
    {
        return {std::move(corners), Brush().Style == TBrushStyle::bsSolid, Brush().Color, Pen().Color,
                Pen().Width};
    }
    TPoint FFrom;
};

struct ArrowTest : ::testing::Test {
    TArrowContext Rc;

    void Draw(int32_t style, int32_t size = 60, double angle = 0.0)
    {
        TNorthArrowRenderer::Draw(Rc, 100, 100, size, angle, style, Red);
    }
    void ExpectPolygon(size_t index, const Points& corners, bool filled)
    {
        ASSERT_LT(index, Rc.Polygons.size());
        EXPECT_EQ(Rc.Polygons[index].Corners, corners) << "polygon " << index;
        EXPECT_EQ(Rc.Polygons[index].Filled, filled) << "polygon " << index;
        if (filled) {
            EXPECT_EQ(Rc.Polygons[index].FillColor, Red) << "polygon " << index;
        }
        EXPECT_EQ(Rc.Polygons[index].PenColor, Red) << "polygon " << index;
    }
    void ExpectLabel(size_t index, const std::string& text, int32_t x, int32_t y, int32_t height,
                     TFontStyles style = Bold, TColor color = Red)
    {
        ASSERT_LT(index, Rc.Labels.size());
        const TArrowContext::TLabel& label = Rc.Labels[index];
        EXPECT_EQ(label.Text, text);
        EXPECT_EQ(std::make_pair(label.X, label.Y), std::make_pair(x, y)) << text;
        EXPECT_EQ(label.Font.Height, height) << text;
        EXPECT_EQ(label.Font.Style, style) << text;
        EXPECT_EQ(label.Font.Color, color) << text;
        EXPECT_EQ(label.Brush, TBrushStyle::bsClear) << text;
    }
    // Every style leaves the font style empty and the brush clear.
    void ExpectCleanFinish()
    {
        EXPECT_EQ(Rc.Font().Style, 0u);
        EXPECT_EQ(Rc.Brush().Style, TBrushStyle::bsClear);
    }
};

// Size 60 at (100, 100): r = 30. A label of height h and one character is
// placed at its anchor less (5, h / 2).

TEST_F(ArrowTest, SimpleArrow)
{
    Draw(nasSimpleArrow);
    ASSERT_EQ(Rc.Polygons.size(), 1u);
    ExpectPolygon(0, {{100, 70}, {90, 115}, {110, 115}}, true);
    ASSERT_EQ(Rc.Labels.size(), 1u);
    ExpectLabel(0, "N", 95, 58 - 7, -15); // anchor 30 + 12 above the centre
    ExpectCleanFinish();
}

TEST_F(ArrowTest, QuarterTurnCounterClockwiseMovesTheLetterButKeepsItUpright)
{
    Draw(nasSimpleArrow, 60, -std::numbers::pi / 2);
    ExpectPolygon(0, {{70, 100}, {115, 110}, {115, 90}}, true);
    ExpectLabel(0, "N", 58 - 5, 100 - 7, -15);
    EXPECT_EQ(Rc.Labels[0].Font.Orientation, 0);
}

TEST_F(ArrowTest, CompassRoseHasOneFilledPointAndLettersBeyondEachPoint)
{
    Draw(nasCompassRose);
    ASSERT_EQ(Rc.Polygons.size(), 4u);
    ExpectPolygon(0, {{100, 100}, {93, 100}, {100, 70}, {107, 100}}, true);
    ExpectPolygon(1, {{100, 100}, {93, 100}, {100, 130}, {107, 100}}, false);
    ExpectPolygon(2, {{100, 100}, {100, 93}, {130, 100}, {100, 107}}, false);
    ExpectPolygon(3, {{100, 100}, {100, 93}, {70, 100}, {100, 107}}, false);
    ASSERT_EQ(Rc.Labels.size(), 4u);
    // Height 12: letters 2 pixels beyond the points' tips.
    ExpectLabel(0, "N", 95, 62 - 6, -12);
    ExpectLabel(1, "S", 95, 138 - 6, -12);
    ExpectLabel(2, "E", 137 - 5, 94, -12);
    ExpectLabel(3, "W", 63 - 5, 94, -12);
    ExpectCleanFinish();
}

TEST_F(ArrowTest, OrnateArrowRunsTipCentreWingBase)
{
    Draw(nasOrnateArrow);
    ASSERT_EQ(Rc.Polygons.size(), 2u);
    ExpectPolygon(0, {{100, 70}, {100, 100}, {85, 107}, {90, 130}}, true);
    ExpectPolygon(1, {{100, 70}, {100, 100}, {115, 107}, {110, 130}}, false);
    ExpectLabel(0, "N", 95, 58 - 7, -15);
}

TEST_F(ArrowTest, CircleArrowTicksTurnByQuarters)
{
    Draw(nasCircleArrow);
    ASSERT_EQ(Rc.Ellipses.size(), 1u);
    EXPECT_EQ(Rc.Ellipses[0].Corners, (Points{{74, 74}, {126, 126}}));
    EXPECT_FALSE(Rc.Ellipses[0].Filled);
    ASSERT_EQ(Rc.Strokes.size(), 4u);
    const Points ticks[4] = {{{100, 74}, {100, 80}}, {{126, 100}, {120, 100}},
                             {{100, 126}, {100, 120}}, {{74, 100}, {80, 100}}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Rc.Strokes[i].Ends, ticks[i]) << i;
    ExpectPolygon(0, {{100, 80}, {94, 110}, {106, 110}}, true);
    ExpectLabel(0, "N", 95, 64 - 6, -12);
}

TEST_F(ArrowTest, CalligraphicStemAndItalicLetter)
{
    Draw(nasCalligraphic);
    ASSERT_EQ(Rc.Strokes.size(), 1u);
    EXPECT_EQ(Rc.Strokes[0].Ends, (Points{{100, 130}, {100, 70}}));
    EXPECT_EQ(Rc.Strokes[0].PenWidth, 3);
    ExpectPolygon(0, {{100, 70}, {85, 90}, {100, 93}}, true);
    EXPECT_EQ(Rc.Polygons[0].PenWidth, 1);
    ExpectLabel(0, "N", 95, 105 - 7, -15, Bold | FontStyleBit(TFontStyle::fsItalic));
}

TEST_F(ArrowTest, BoldCircleHasAWhiteLetterInTheMiddle)
{
    Draw(nasBoldCircle);
    ASSERT_EQ(Rc.Ellipses.size(), 1u);
    EXPECT_EQ(Rc.Ellipses[0].Corners, (Points{{80, 80}, {120, 120}}));
    EXPECT_TRUE(Rc.Ellipses[0].Filled);
    ExpectPolygon(0, {{100, 70}, {90, 82}, {110, 82}}, true);
    ExpectLabel(0, "N", 95, 90, -20, Bold, clWhite);
}

TEST_F(ArrowTest, EngineeringArrow)
{
    Draw(nasEngineeringArrow);
    ASSERT_EQ(Rc.Ellipses.size(), 1u);
    EXPECT_EQ(Rc.Ellipses[0].Corners, (Points{{80, 80}, {120, 120}}));
    EXPECT_FALSE(Rc.Ellipses[0].Filled);
    EXPECT_EQ(Rc.Ellipses[0].PenWidth, 2);
    ASSERT_EQ(Rc.Strokes.size(), 2u);
    EXPECT_EQ(Rc.Strokes[0].Ends, (Points{{80, 100}, {75, 100}}));
    EXPECT_EQ(Rc.Strokes[1].Ends, (Points{{120, 100}, {125, 100}}));
    EXPECT_EQ(Rc.Strokes[1].PenWidth, 2);
    ExpectPolygon(0, {{100, 70}, {93, 90}, {97, 90}, {97, 123}, {100, 116}, {103, 123}, {103, 90}, {107, 90}},
                  true);
    EXPECT_EQ(Rc.Polygons[0].PenWidth, 1);
    ExpectLabel(0, "N", 95, 95, -10, Bold, clWhite);
}

TEST_F(ArrowTest, PenWidthsAtTheSmallestAndLargestSizes)
{
    struct TCase {
        int32_t Style;
        int32_t Size;
        int32_t Width;
    };
    for (const TCase& c : {TCase{nasCalligraphic, 24, 1}, TCase{nasCalligraphic, 120, 6},
                           TCase{nasEngineeringArrow, 24, 1}, TCase{nasEngineeringArrow, 120, 4}}) {
        Rc.Strokes.clear();
        Draw(c.Style, c.Size);
        ASSERT_FALSE(Rc.Strokes.empty());
        EXPECT_EQ(Rc.Strokes[0].PenWidth, c.Width) << c.Style << " at " << c.Size;
    }
}

TEST_F(ArrowTest, UnknownStylesDrawNothing)
{
    for (const int32_t style : {7, -1}) {
        Rc.Pen().Color = 0x123456;
        Rc.Pen().Width = 5;
        Rc.Brush().Style = TBrushStyle::bsSolid;
        Rc.Font().Style = Bold;
        Draw(style);
        EXPECT_TRUE(Rc.Polygons.empty() && Rc.Ellipses.empty() && Rc.Labels.empty() && Rc.Strokes.empty());
        EXPECT_EQ(Rc.Pen().Color, 0x123456);
        EXPECT_EQ(Rc.Pen().Width, 5);
        EXPECT_EQ(Rc.Brush().Style, TBrushStyle::bsSolid);
        EXPECT_EQ(Rc.Font().Style, Bold);
    }
}

TEST(NorthArrowRotate, TurnsClockwiseOnScreenForPositiveAngles)
{
    const TPoint centre{10, 20};
    const auto turned = [&](int32_t x, int32_t y, double angle) {
        const TPoint p = TNorthArrowRenderer::RotateAbout(centre, TPoint{x, y}, angle);
        return std::make_pair(p.X, p.Y);
    };
    // The point above the centre goes to its right (screen y points down).
    EXPECT_EQ(turned(10, 10, std::numbers::pi / 2), std::make_pair(20, 20));
    EXPECT_EQ(turned(10, 10, -std::numbers::pi / 2), std::make_pair(0, 20));
    EXPECT_EQ(turned(10, 10, std::numbers::pi), std::make_pair(10, 30));
    // 10 px at 30 degrees: (8.66, 5) from the centre, rounded.
    EXPECT_EQ(turned(20, 20, std::numbers::pi / 6), std::make_pair(19, 25));
}

} // namespace
} // namespace ordax
