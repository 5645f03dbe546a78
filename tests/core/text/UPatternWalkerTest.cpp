#include "core/text/UPatternWalker.h"

#include "core/model/UCADTextStyle.h"
#include "core/text/UTextFonts.h"
#include "support/RecordingContext.h"
#include "support/ShxServicesScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

using namespace ordax;
using ordax::test::TRecordedSegment;
using ordax::test::TRecordingContext;
using ordax::test::TShxServicesScope;
using ordax::test::Seg;
using ordax::test::XY;
using TXY = std::pair<int32_t, int32_t>;

namespace {

constexpr double Pi = std::numbers::pi;
constexpr TColor Red = 0x0000FF;

TPatternElement Dash(double len)
{
    TPatternElement e;
    e.len = len;
    return e;
}

TPatternElement Shape(const std::string& name, double len, double scale)
{
    TPatternElement e;
    e.kind = pekShape;
    e.len = len;
    e.scale = scale;
    e.shapeName = name;
    return e;
}

TPatternElement TextElement(const std::string& text, double scale, const std::string& style = {})
{
    TPatternElement e;
    e.kind = pekText;
    e.scale = scale;
    e.text = text;
    e.style = style;
    return e;
}

using TSegments = std::vector<TRecordedSegment>;

class PatternWalker : public testing::Test {
protected:
    static void SetUpTestSuite() { FServices = std::make_unique<TShxServicesScope>(); }
    static void TearDownTestSuite() { FServices.reset(); }

    void SetUp() override { Ctx.Pen().Color = Red; }

    TRecordingContext Ctx;
    static inline std::unique_ptr<TShxServicesScope> FServices;
};

// ---------------------------------------------------------------- dashes

TEST_F(PatternWalker, PatternRunsOnAcrossSegments)
{
    const TPatternElementArray elements = {Dash(1), Dash(-1)};
    TPatternWalker walker(elements, 10.0, nullptr);
    EXPECT_DOUBLE_EQ(walker.PatternLength, 20.0);
    walker.WalkLine(Ctx, 0, 0, 15, 0);
    EXPECT_EQ(walker.Index, 1);
    EXPECT_DOUBLE_EQ(walker.Remaining, 5.0); // of the gap
    walker.WalkLine(Ctx, 15, 0, 15, 0);      // too short to count
    EXPECT_DOUBLE_EQ(walker.Remaining, 5.0);
    walker.WalkLine(Ctx, 15, 0, 30, 0);
    EXPECT_EQ(Ctx.Segments, (TSegments{Seg(0, 0, 10, 0), Seg(20, 0, 30, 0)}));
    EXPECT_EQ(walker.Index, 3);
    EXPECT_DOUBLE_EQ(walker.Remaining, -1.0);
}

TEST_F(PatternWalker, FrontEndsRestartOrContinueThePattern)
{
    // An empty text keeps the linetype complex without drawing anything.
    TLinetypeEntry entry("DASHTEXT", "", {Dash(1), Dash(-1), TextElement("", 1)}, false);
    ASSERT_TRUE(entry.IsComplex());
    const std::vector<TPoint> points = {{0, 0}, {15, 0}, {15, 0}, {30, 0}};
    DrawLinetypePolyline(Ctx, points, &entry, 10.0, nullptr);
    EXPECT_EQ(Ctx.Segments, (TSegments{Seg(0, 0, 10, 0), Seg(20, 0, 30, 0)}));

    TRecordingContext perSegment;
    DrawLinetypeLine(perSegment, 0, 0, 15, 0, &entry, 10.0, nullptr);
    DrawLinetypeLine(perSegment, 15, 0, 30, 0, &entry, 10.0, nullptr);
    EXPECT_EQ(perSegment.Segments, (TSegments{Seg(0, 0, 10, 0), Seg(15, 0, 25, 0)}));
}

TEST_F(PatternWalker, DotsAreSinglePixelsInThePenColour)
{
    const TPatternElementArray elements = {Dash(0), Dash(-1)};
    TPatternWalker walker(elements, 10.0, nullptr);
    walker.WalkLine(Ctx, 0, 4, 25, 4);
    ASSERT_EQ(Ctx.Pixels.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Ctx.Pixels[i].At.X, int32_t(10 * i));
        EXPECT_EQ(Ctx.Pixels[i].At.Y, 4);
        EXPECT_EQ(Ctx.Pixels[i].Color, Red);
    }
    EXPECT_TRUE(Ctx.Segments.empty());
}

TEST_F(PatternWalker, ShortPatternsAndLongPathsAreDrawnSolid)
{
    // 0.02 units at scale 10: a fifth of a pixel.
    const TPatternElementArray tiny = {Dash(0.01), Dash(-0.01), Shape("ZIG", 0, 1)};
    TPatternWalker walker(tiny, 10.0, nullptr);
    walker.WalkLine(Ctx, 0.4, 0.6, 20.5, 3.5);
    EXPECT_EQ(Ctx.Segments, (TSegments{Seg(0, 1, 20, 4)})); // ties to even
    EXPECT_EQ(walker.Index, 0);
    EXPECT_DOUBLE_EQ(walker.Remaining, -1.0);

    // A quarter circle of radius 10 (15.7 pixels): round(7.85) = 8 chords.
    TRecordingContext arc;
    walker.WalkArc(arc, 50, 50, 10, 0, Pi / 2);
    ASSERT_EQ(arc.Segments.size(), 8u);
    EXPECT_EQ(XY(arc.Segments.front().From), TXY(60, 50));
    EXPECT_EQ(XY(arc.Segments.back().To), TXY(50, 40));

    // A path that would need millions of elements is drawn solid too.
    const TPatternElementArray fine = {Dash(0.1), Dash(-0.1)};
    TPatternWalker fineWalker(fine, 10.0, nullptr);
    TRecordingContext longLine;
    fineWalker.WalkLine(longLine, 0, 0, 1e7, 0);
    EXPECT_EQ(longLine.Segments, (TSegments{Seg(0, 0, 10000000, 0)}));

    // A complex entry whose pattern is below half a pixel at the scale.
    TLinetypeEntry entry("TINY", "", tiny, false);
    TRecordingContext front;
    DrawLinetypeLine(front, 0, 0, 30, 0, &entry, 10.0, nullptr);
    EXPECT_EQ(front.Segments, (TSegments{Seg(0, 0, 30, 0)}));
}

TEST_F(PatternWalker, DegeneratePathsDrawNothing)
{
    const TPatternElementArray elements = {Dash(1), Dash(-1)};
    TPatternWalker walker(elements, 10.0, nullptr);
    walker.WalkLine(Ctx, 5, 5, 5 + 1e-7, 5);
    walker.WalkArc(Ctx, 5, 5, 0.1, 0, 4);   // 0.4 pixels of arc
    walker.WalkArc(Ctx, 5, 5, 100, 1, 1);   // no sweep
    TWalkSegment unknown;
    unknown.Kind = 7;
    walker.WalkSegment(Ctx, unknown);
    EXPECT_TRUE(Ctx.Segments.empty());
    EXPECT_TRUE(Ctx.Moves.empty());
    EXPECT_EQ(walker.Index, 0);

    // An empty pattern is solid.
    TPatternWalker empty({}, 10.0, nullptr);
    empty.WalkLine(Ctx, 0, 0, 10, 0);
    EXPECT_EQ(Ctx.Segments, (TSegments{Seg(0, 0, 10, 0)}));
}

TEST_F(PatternWalker, WalkSegmentDispatchesByKind)
{
    const TPatternElementArray elements = {Dash(1), Dash(-1)};
    const std::vector<TPoint2D> points = {{0, 0}, {15, 0}, {30, 0}, {99, 99}};
    TWalkSegment polyline;
    polyline.Kind = wskPolyline;
    polyline.Points = points;
    polyline.PointCount = 3; // the fourth point is not part of it
    TPatternWalker walker(elements, 10.0, nullptr);
    walker.WalkSegment(Ctx, polyline);
    EXPECT_EQ(Ctx.Segments, (TSegments{Seg(0, 0, 10, 0), Seg(20, 0, 30, 0)}));

    TRecordingContext over;
    polyline.PointCount = 40; // more than there are: up to (99, 99)
    TPatternWalker overWalker(elements, 10.0, nullptr);
    overWalker.WalkSegment(over, polyline);
    // The 120.7-pixel segment starts with a gap: dashes from 10 to 120.
    ASSERT_EQ(over.Segments.size(), 8u);
    EXPECT_EQ(XY(over.Segments.back().To), TXY(99, 98));

    TRecordingContext line;
    TWalkSegment segment;
    segment.X2 = 25;
    TPatternWalker lineWalker(elements, 10.0, nullptr);
    lineWalker.WalkSegment(line, segment);
    EXPECT_EQ(line.Segments, (TSegments{Seg(0, 0, 10, 0), Seg(20, 0, 25, 0)}));
}

// ---------------------------------------------------------------- arcs

TEST_F(PatternWalker, ArcDashesAreChordsOfAboutTwoPixels)
{
    // Radius 20/pi: each quarter circle is 10 pixels long.
    const double r = 20.0 / Pi;
    const TPatternElementArray elements = {Dash(1), Dash(-1)};
    TPatternWalker walker(elements, 10.0, nullptr);
    walker.WalkArc(Ctx, 100, 100, r, 0, Pi);
    ASSERT_EQ(Ctx.Segments.size(), 5u); // round(10 / 2) chords, then the gap
    EXPECT_EQ(XY(Ctx.Segments.front().From), TXY(106, 100));
    EXPECT_EQ(XY(Ctx.Segments.back().To), TXY(100, 94));
    EXPECT_EQ(walker.Index, 2);
}

TEST_F(PatternWalker, ArcShapesTurnWithTheDirectionOfTravel)
{
    // Radius 20/pi: the shape after a 10-pixel gap sits at the top of the
    // circle (100, 93.63).
    const double r = 20.0 / Pi;
    const TPatternElementArray elements = {Dash(-1), Shape("ZIG", 0, 0.5)};
    struct Case {
        const char* Name;
        double Start;
        double End;
        std::vector<std::pair<int32_t, int32_t>> Points;
    };
    const std::vector<Case> cases = {
        // Counter-clockwise the path runs to the left at the top.
        {"CounterClockwise", 0, Pi, {{100, 94}, {98, 99}, {95, 94}}},
        // Clockwise from the left point it runs to the right there.
        {"Clockwise", Pi, 0, {{100, 94}, {102, 89}, {105, 94}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TRecordingContext ctx;
        TPatternWalker walker(elements, 10.0, nullptr);
        walker.WalkArc(ctx, 100, 100, r, c.Start, c.End);
        ASSERT_FALSE(ctx.Moves.empty());
        EXPECT_EQ(ctx.StrokeFrom(0), c.Points);
    }
}

// ---------------------------------------------------------------- shapes

TEST_F(PatternWalker, ShapesSitAtTheirPlaceTurnedAsTheirFlagsSay)
{
    // ZIG runs (0, 0), (0.5, 1), (1, 0); at scale 0.5 x 10 it is 5 pixels
    // wide. It sits after a 10-pixel dash of a 30-pixel path from (100, 100).
    struct Case {
        const char* Name;
        int32_t EndX;
        int32_t EndY;
        double Rot;
        bool AbsRot;
        double Ox;
        double Oy;
        std::vector<std::pair<int32_t, int32_t>> Points;
    };
    const std::vector<Case> cases = {
        {"RightRelative0", 130, 100, 0, false, 0, 0, {{110, 100}, {112, 95}, {115, 100}}},
        {"RightRelative90", 130, 100, 90, false, 0, 0, {{110, 100}, {105, 98}, {110, 95}}},
        {"DownRelative0", 100, 130, 0, false, 0, 0, {{100, 110}, {105, 112}, {100, 115}}},
        {"DownAbsolute90", 100, 130, 90, true, 0, 0, {{100, 110}, {95, 108}, {100, 105}}},
        {"LeftRelative0", 70, 100, 0, false, 0, 0, {{90, 100}, {88, 105}, {85, 100}}},
        // ox runs along the path, oy to its left on the screen.
        {"Offsets", 130, 100, 0, true, 0.5, 1, {{115, 90}, {118, 85}, {120, 90}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TPatternElement shape = Shape("zig", 0, 0.5);
        shape.rot = c.Rot;
        shape.absRot = c.AbsRot;
        shape.ox = c.Ox;
        shape.oy = c.Oy;
        const TPatternElementArray elements = {Dash(1), shape, Dash(-1)};
        TRecordingContext ctx;
        TPatternWalker walker(elements, 10.0, nullptr);
        walker.WalkLine(ctx, 100, 100, c.EndX, c.EndY);
        // Moves: the first dash, the shape, the second dash.
        ASSERT_EQ(ctx.Moves.size(), 3u);
        EXPECT_EQ(ctx.StrokeFrom(1), c.Points);
    }
}

TEST_F(PatternWalker, ShapeLengthIsDrawnBeforeTheShape)
{
    // TRACK1 is a bar from (0, -1) to (0, 1), found here by its number.
    TPatternElement track = Shape("", 1, 0.5);
    track.shapeNumber = 130;
    const TPatternElementArray elements = {track, Dash(-1)};
    TPatternWalker walker(elements, 10.0, nullptr);
    walker.WalkLine(Ctx, 0, 50, 40, 50);
    EXPECT_EQ(Ctx.Segments, (TSegments{Seg(0, 50, 10, 50), Seg(10, 55, 10, 45), Seg(20, 50, 30, 50),
                                       Seg(30, 55, 30, 45)}));

    // At twice the scale lengths and shapes double.
    TRecordingContext doubled;
    TPatternWalker doubledWalker(elements, 20.0, nullptr);
    doubledWalker.WalkLine(doubled, 0, 50, 40, 50);
    EXPECT_EQ(doubled.Segments, (TSegments{Seg(0, 50, 20, 50), Seg(20, 60, 20, 40)}));

    // A shape that is nowhere to be found draws nothing but keeps its place.
    TRecordingContext missing;
    TPatternElement unknown = Shape("NO_SUCH_SHAPE", 0, 1);
    unknown.shapeFile = "no_such_file.shx";
    const TPatternElementArray withMissing = {Dash(1), unknown, Dash(-1)};
    TPatternWalker missingWalker(withMissing, 10.0, nullptr);
    missingWalker.WalkLine(missing, 0, 0, 30, 0);
    EXPECT_EQ(missing.Segments, (TSegments{Seg(0, 0, 10, 0), Seg(20, 0, 30, 0)}));
}

// ---------------------------------------------------------------- texts

class PatternWalkerText : public PatternWalker {
protected:
    // A text element after a 20-pixel dash of a 60-pixel line, whose second
    // dash ends the line.
    void Walk(const TPatternElement& text, double x1, double x2, const TCADTextStyleLibrary* styles = nullptr)
    {
        Elements = {Dash(1), text, Dash(-1)};
        TPatternWalker walker(Elements, 20.0, styles);
        walker.WalkLine(Ctx, x1, 100, x2, 100);
    }

    TPatternElementArray Elements;
};

TEST_F(PatternWalkerText, TextIsPlacedOnThePath)
{
    struct Case {
        const char* Name;
        double X1;
        double X2;
        bool Upright;
        double BaseX; // where the start of the base line lands
        double BaseY;
        double Cos;   // direction of the base line
        double Sin;
    };
    // "AB" measures 20 pixels; the text is 10 pixels high.
    const std::vector<Case> cases = {
        {"LeftToRight", 0, 60, false, 20, 100, 1, 0},
        {"RightToLeftUpsideDown", 60, 0, false, 40, 100, -1, 0},
        // Turned about the middle of its 20 x 10 box.
        {"RightToLeftUpright", 60, 0, true, 20, 110, 1, 0},
        {"LeftToRightUpright", 0, 60, true, 20, 100, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Ctx.Texts.clear();
        TPatternElement text = TextElement("AB", 0.5);
        text.upright = c.Upright;
        Walk(text, c.X1, c.X2);
        ASSERT_EQ(Ctx.Texts.size(), 1u);
        const auto& drawn = Ctx.Texts[0];
        EXPECT_EQ(drawn.Text, "AB");
        EXPECT_EQ(drawn.Font.Name, "Arial"); // no styles at all
        EXPECT_EQ(drawn.Font.Height, FontHeightForSize(10));
        EXPECT_EQ(drawn.Font.Color, Red);
        EXPECT_EQ(drawn.Font.Orientation, 0);
        EXPECT_EQ(drawn.BrushStyle, TBrushStyle::bsClear);
        // The ascent: round(14 x 0.79) of the measuring text height.
        const TPoint2D base = TransformPoint2D(drawn.Matrix, 0, 11);
        EXPECT_NEAR(base.x, c.BaseX, 1e-9);
        EXPECT_NEAR(base.y, c.BaseY, 1e-9);
        EXPECT_NEAR(drawn.Matrix.M11, c.Cos, 1e-9);
        EXPECT_NEAR(drawn.Matrix.M21, -c.Sin, 1e-9);
    }
}

TEST_F(PatternWalkerText, TextTakesItsStyleOrStandard)
{
    TCADTextStyleLibrary styles;
    auto standard = std::make_unique<TCADTextStyle>();
    standard->name = "Standard";
    standard->fontName = "DejaVu Sans";
    standard->height = 2;
    standard->widthFactor = 0.8;
    standard->oblique = 10;
    standard->bold = true;
    styles.Add(std::move(standard));
    auto plain = std::make_unique<TCADTextStyle>();
    plain->name = "Plain";
    plain->fontName = "";
    plain->widthFactor = 0;
    styles.Add(std::move(plain));

    Walk(TextElement("AB", 0.5, "missing"), 0, 60, &styles);
    ASSERT_EQ(Ctx.Texts.size(), 1u);
    EXPECT_EQ(Ctx.Texts[0].Font.Name, "DejaVu Sans");
    EXPECT_EQ(Ctx.Texts[0].Font.Style, FontStyleBit(TFontStyle::fsBold));
    EXPECT_EQ(Ctx.Texts[0].Font.Height, FontHeightForSize(20)); // 0.5 x 20 x 2
    EXPECT_NEAR(Ctx.Texts[0].Matrix.M11, 0.8, 1e-9);

    // A style with neither font nor width factor keeps the defaults.
    Ctx.Texts.clear();
    Walk(TextElement("AB", 0.5, "PLAIN"), 0, 60, &styles);
    ASSERT_EQ(Ctx.Texts.size(), 1u);
    EXPECT_EQ(Ctx.Texts[0].Font.Name, "Arial");
    EXPECT_EQ(Ctx.Texts[0].Font.Height, FontHeightForSize(10));
    EXPECT_NEAR(Ctx.Texts[0].Matrix.M11, 1.0, 1e-9);

    // Without the style and without "Standard": Arial at scale x Scale.
    TCADTextStyleLibrary empty;
    Ctx.Texts.clear();
    Walk(TextElement("AB", 0.5, "missing"), 0, 60, &empty);
    ASSERT_EQ(Ctx.Texts.size(), 1u);
    EXPECT_EQ(Ctx.Texts[0].Font.Name, "Arial");
    EXPECT_EQ(Ctx.Texts[0].Font.Height, FontHeightForSize(10));
}

TEST_F(PatternWalkerText, TinyAndEmptyTextsAndSuspendedViewsDrawNothing)
{
    Walk(TextElement("AB", 0.02), 0, 100); // 0.4 pixels high
    Walk(TextElement("", 1), 0, 100);
    Ctx.OpenGL = true;
    Ctx.Suspended = true;
    Walk(TextElement("AB", 0.5), 0, 100);
    EXPECT_TRUE(Ctx.Texts.empty());
    EXPECT_FALSE(Ctx.Segments.empty()); // the dashes still draw
}

TEST_F(PatternWalkerText, OpenGLRasterisesSmallTextAtEightPixelsAndShrinksIt)
{
    Ctx.OpenGL = true;
    Walk(TextElement("AB", 0.2), 0, 60); // 4 pixels high
    ASSERT_EQ(Ctx.Texts.size(), 1u);
    const auto& drawn = Ctx.Texts[0];
    EXPECT_EQ(drawn.Font.Height, FontHeightForSize(8)); // -11
    const double shrink = 4.0 / (11 * 0.72);
    EXPECT_NEAR(drawn.Matrix.M11, shrink, 1e-9);
    EXPECT_NEAR(drawn.Matrix.M22, shrink, 1e-9);
    // Scaled about the placement point, which stays where it was.
    const double ascent = std::nearbyint(11 * 0.79);
    const TPoint2D base = TransformPoint2D(drawn.Matrix, 0, ascent);
    EXPECT_NEAR(base.x, 20, 1e-9);
    EXPECT_NEAR(base.y, 100, 1e-9);
}

TEST_F(PatternWalkerText, ShxTextIsDrawnAsStrokes)
{
    ASSERT_NE(ShxFontCache()->GetFont("txt.shx"), nullptr) << "the shipped txt.shx is missing";
    TCADTextStyleLibrary styles;
    auto standard = std::make_unique<TCADTextStyle>();
    standard->name = "Standard";
    standard->fontName = "txt.shx";
    standard->isSHX = true;
    styles.Add(std::move(standard));

    // "L" at 24 pixels: a bar at x 3 from the top (24) down to the base
    // line, a foot along the base line from x 3 to 16; it advances 19. It
    // sits after a 24-pixel dash.
    struct Case {
        const char* Name;
        double X1;
        double X2;
        bool Upright;
        TSegments Strokes;
    };
    const std::vector<Case> cases = {
        {"LeftToRight", 0, 72, false, {Seg(27, 76, 27, 100), Seg(27, 100, 40, 100)}},
        // Upside down below the path, its foot at the top.
        {"RightToLeft", 72, 0, false, {Seg(45, 124, 45, 100), Seg(45, 100, 32, 100)}},
        // Upright: turned about the middle of its 19 x 24 box, the foot below.
        {"RightToLeftUpright", 72, 0, true, {Seg(32, 100, 32, 124), Seg(32, 124, 45, 124)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TRecordingContext ctx;
        TPatternElement text = TextElement("L", 1);
        text.upright = c.Upright;
        const TPatternElementArray elements = {Dash(1), text, Dash(-1)};
        TPatternWalker walker(elements, 24.0, &styles);
        walker.WalkLine(ctx, c.X1, 100, c.X2, 100);
        EXPECT_TRUE(ctx.Texts.empty());
        // The first segment is the dash; the letter's strokes follow.
        ASSERT_GE(ctx.Segments.size(), 1 + c.Strokes.size());
        const TSegments strokes(ctx.Segments.begin() + 1, ctx.Segments.begin() + 1 + long(c.Strokes.size()));
        EXPECT_EQ(strokes, c.Strokes);
    }
}

// ---------------------------------------------------------------- front-ends

TEST_F(PatternWalker, FrontEndsDashSimpleLinetypes)
{
    const std::unique_ptr<TLinetypeEntry> dashed = TLinetypeEntry::CreateFromDashes("DASHED", "", {1, -1}, false);
    DrawLinetypeLine(Ctx, 0, 0, 35, 0, dashed.get(), 10.0, nullptr);
    EXPECT_EQ(Ctx.Segments, (TSegments{Seg(0, 0, 10, 0), Seg(20, 0, 30, 0)}));

    TRecordingContext solid;
    DrawLinetypeLine(solid, 0, 0, 35, 0, nullptr, 10.0, nullptr);
    EXPECT_EQ(solid.Segments, (TSegments{Seg(0, 0, 35, 0)}));

    TRecordingContext polyline;
    const std::vector<TPoint> points = {{0, 0}, {15, 0}, {15, 15}};
    DrawLinetypePolyline(polyline, points, dashed.get(), 10.0, nullptr);
    EXPECT_EQ(polyline.Segments, (TSegments{Seg(0, 0, 10, 0), Seg(15, 5, 15, 15)}));
    TRecordingContext single;
    DrawLinetypePolyline(single, std::span(points).first(1), dashed.get(), 10.0, nullptr);
    EXPECT_TRUE(single.Segments.empty());
    EXPECT_TRUE(single.Moves.empty());

    // Arcs without a complex linetype go to screen arcs; a complex one is walked.
    TRecordingContext arcs;
    DrawLinetypeArc(arcs, 50, 50, 20, 0, Pi, nullptr, 10.0, nullptr);
    EXPECT_EQ(arcs.Polylines.size(), 1u);
    TLinetypeEntry complex("ZIGS", "", {Dash(1), Shape("ZIG", 0, 0.5), Dash(-1)}, false);
    TRecordingContext walked;
    DrawLinetypeArc(walked, 50, 50, 20, 0, Pi, &complex, 10.0, nullptr);
    EXPECT_TRUE(walked.Polylines.empty());
    EXPECT_FALSE(walked.Segments.empty());
    EXPECT_EQ(XY(walked.Segments.front().From), TXY(70, 50));
}

} // namespace
