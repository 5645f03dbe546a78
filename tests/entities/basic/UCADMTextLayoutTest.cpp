#include "entities/basic/UCADMTextLayout.h"

#include "core/render/UCADRenderContext.h"
#include "core/render/UPlotRendering.h"
#include "entities/basic/UCADMText.h"
#include "platform/Exception.h"
#include "support/EntityTesting.h"
#include "support/FillRecordingContext.h"
#include "support/GeometryExpect.h"
#include "support/RasterSurface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;
using test::Seg;

// Records what the mask and the frames need besides the recording context.
class TLayoutRecorder : public test::TFillRecorder {
public:
    std::vector<TPenStyle> PolylinePens;
    std::vector<int32_t> SegmentPens;

    void Polyline(std::span<const TPoint> points) override
    {
        TRecordingContext::Polyline(points);
        PolylinePens.push_back(Pen().Style);
    }
    void LineTo(int32_t x, int32_t y) override
    {
        TRecordingContext::LineTo(x, y);
        SegmentPens.push_back(Pen().Width);
    }

    std::vector<double> TX() const
    {
        std::vector<double> values;
        for (const test::TRecordedText& text : Texts)
            values.push_back(text.Matrix.TX);
        return values;
    }
    std::vector<double> TY() const
    {
        std::vector<double> values;
        for (const test::TRecordedText& text : Texts)
            values.push_back(text.Matrix.TY);
        return values;
    }
    std::vector<std::string> Strings() const
    {
        std::vector<std::string> values;
        for (const test::TRecordedText& text : Texts)
            values.push_back(text.Text);
        return values;
    }
};

// 32 pixels a unit, world (x, y) on the pixel (32 x, 32 (10 - y)). A text 1
// high lays out at 32 layout pixels a unit (no measuring canvas here), so a
// layout pixel is a screen pixel. The recording context measures 10 pixels a
// character; a run's font of 32 pixels has height -44 and ascent
// round(44 x 0.79) = 35. With no ink bounds for the unknown face, lines stand
// 32 below the top and step ((32 + 32) / 3 + 32) = 53.333 apart.
TViewportParams LayoutView()
{
    TViewportParams vp;
    vp.Right = 20;
    vp.Top = 10;
    vp.ScaleX = 32;
    vp.ScaleY = 32;
    return vp;
}

std::unique_ptr<TCADMText> MakeText(const std::string& content)
{
    auto text = std::make_unique<TCADMText>(nullptr, TPoint3D{1, 9, 0}, content); // on the pixel (32, 32)
    text->textHeight = 1;
    text->width = 0;
    text->fontName = "NoSuchFace";
    return text;
}

constexpr double Advance = 64.0 / 3 + 32;

void ExpectValues(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << "at " << i;
}

// ---- Line rules ----------------------------------------------------------------------------

TEST(MTextEntityLineRules, SpacingModes)
{
    const TMTextLineRules atLeast{32, 1, 1.0};
    const TMTextLineRules exactly{32, 2, 1.5};
    TMTextLayoutLine line;
    line.MaxHeight = 32;
    // No mode: the ink top, or the text height for "exactly".
    EXPECT_EQ(MTextFirstLineTop(line, 30, atLeast), 30);
    EXPECT_EQ(MTextFirstLineTop(line, 30, exactly), 32);
    EXPECT_NEAR(MTextLineAdvance(line, 32, atLeast), 64.0 / 3 + 32, 1e-9);
    EXPECT_NEAR(MTextLineAdvance(line, 32, exactly), 1.5 * 1.6667 * 32, 1e-9);
    EXPECT_EQ(MTextLineBottom(line, 100, 5, atLeast), 105);
    EXPECT_NEAR(MTextLineBottom(line, 100, 5, exactly), 100 + 32.0 / 3, 1e-9);

    line.SpacingMode = 'a';
    line.SpacingScaled = 40;
    EXPECT_NEAR(MTextFirstLineTop(line, 30, atLeast), (4 * 40.0 / 32 - 1) * 32 / 3, 1e-9);
    EXPECT_NEAR(MTextLineAdvance(line, 32, atLeast), 1.6667 * 40, 1e-9);
    EXPECT_NEAR(MTextLineAdvance(line, 60, atLeast), 64.0 / 3 + 60, 1e-9);
    EXPECT_NEAR(MTextLineBottom(line, 0, 2, atLeast), 32.0 / 3, 1e-9);

    line.SpacingMode = 'e';
    EXPECT_EQ(MTextFirstLineTop(line, 30, atLeast), 40);
    EXPECT_NEAR(MTextLineAdvance(line, 99, atLeast), 1.6667 * 40, 1e-9);
    line.SpacingScaled = 0;
    EXPECT_EQ(MTextLineAdvance(line, 99, atLeast), 1); // at least a pixel

    line.SpacingMode = 'm';
    line.SpacingValue = 2;
    EXPECT_EQ(MTextFirstLineTop(line, 30, exactly), 30);
    EXPECT_NEAR(MTextLineAdvance(line, 32, exactly), 2 * (64.0 / 3 + 32), 1e-9);
    EXPECT_NEAR(MTextLineBottom(line, 0, 2, exactly), 32.0 / 3, 1e-9);

    EXPECT_EQ(MTextClampPixelHeight(3.4, false), 3);
    EXPECT_EQ(MTextClampPixelHeight(0.2, false), 1);
    EXPECT_EQ(MTextClampPixelHeight(3.4, true), 8);
    // Gaps of 2.5 over four runs: 3, 2, 3, then none after the last run.
    EXPECT_EQ(MTextDistributeGap(0, 4, 2.5), 2);
    EXPECT_EQ(MTextDistributeGap(1, 4, 2.5), 3);
    EXPECT_EQ(MTextDistributeGap(2, 4, 2.5), 3);
    EXPECT_EQ(MTextDistributeGap(3, 4, 2.5), 0);
    EXPECT_EQ(MTextDistributeGap(0, 4, 0), 0);
}

// ---- Placement -------------------------------------------------------------------------------

TEST(MTextEntityLayout, LinesRunsAndTheBoxOfTwoParagraphs)
{
    const auto textOwner = MakeText("AB CD\\PEF");
    TCADMText& text = *textOwner;
    TLayoutRecorder rc;
    text.Draw(rc, LayoutView());
    EXPECT_EQ(rc.Strings(), (std::vector<std::string>{"AB ", "CD", "EF"}));
    ExpectValues(rc.TX(), {32, 62, 32});
    ExpectValues(rc.TY(), {32 + 32 - 35, 32 + 32 - 35, 32 + 32 + Advance - 35});
    EXPECT_NEAR(text.layoutWidth, 50.0 / 32, 1e-12);
    EXPECT_NEAR(text.layoutHeight, (32 + Advance) / 32, 1e-12);
    EXPECT_NEAR(text.contentHeight, text.layoutHeight, 1e-12);
    EXPECT_EQ(text.layoutOffsetX, 0);
    EXPECT_EQ(text.layoutOffsetY, 0);
    const TPoint3DArray box = [&] {
        TPoint3DArray points;
        text.GetOutlinePoints(points);
        return points;
    }();
    ExpectPointNear(box[0], {1, 9, 0});
    ExpectPointNear(box[2], {1 + 50.0 / 32, 9 - (32 + Advance) / 32, 0});
    EXPECT_TRUE(text.lineBoxes.empty()); // only while the editor asks
}

TEST(MTextEntityLayout, AttachmentHangsTheBoxFromTheInsertionPoint)
{
    struct Case {
        TMTextAttachment Attachment;
        double Dx, Dy; // screen offset of the box corner
    };
    const double h = 32 + Advance;
    const Case cases[] = {{maTopLeft, 0, 0},          {maTopCenter, -25, 0},       {maTopRight, -50, 0},
                          {maMiddleLeft, 0, -h / 2},  {maMiddleCenter, -25, -h / 2}, {maBottomRight, -50, -h}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Attachment);
        const auto textOwner = MakeText("AB CD\\P\\pql;EF");
        TCADMText& text = *textOwner;
        text.attachment = c.Attachment;
        TLayoutRecorder rc;
        text.Draw(rc, LayoutView());
        ASSERT_EQ(rc.Texts.size(), 3u);
        EXPECT_NEAR(rc.Texts[2].Matrix.TX, 32 + c.Dx, 1e-9);
        EXPECT_NEAR(rc.Texts[0].Matrix.TY, 32 + c.Dy + 32 - 35, 1e-9);
        EXPECT_NEAR(text.layoutOffsetX, c.Dx / 32, 1e-12);
        EXPECT_NEAR(text.layoutOffsetY, c.Dy / 32, 1e-12);
        // The box corner in the world is where the local origin lies.
        TPoint3DArray box;
        text.GetOutlinePoints(box);
        ExpectPointNear(box[0], text.LocalToWorld(0, 0));
        ExpectPointNear(box[0], {1 + c.Dx / 32, 9 - c.Dy / 32, 0});
        const TPoint2D local = text.WorldToLocal({2, 8, 0});
        EXPECT_NEAR(local.x, 1 - c.Dx / 32, 1e-12);
        EXPECT_NEAR(local.y, 1 - c.Dy / 32, 1e-12);
    }
}

TEST(MTextEntityLayout, TurnedTextRunsUpTheScreen)
{
    const auto textOwner = MakeText("AB CD");
    TCADMText& text = *textOwner;
    text.rotation = 90;
    TLayoutRecorder rc;
    text.Draw(rc, LayoutView());
    ASSERT_EQ(rc.Texts.size(), 2u);
    // Base line 32 to the right of the corner, runs going up.
    ExpectValues(rc.TX(), {64 - 35, 64 - 35});
    ExpectValues(rc.TY(), {32, 2});
    EXPECT_NEAR(rc.Texts[0].Matrix.M12, 1, 1e-9);
    EXPECT_NEAR(rc.Texts[0].Matrix.M21, -1, 1e-9);
}

TEST(MTextEntityLayout, ParagraphAlignmentsAndWrapping)
{
    struct Case {
        const char* Name;
        std::string Content;
        TMTextAttachment Attachment;
        std::vector<double> TX;
    };
    // A box 100 wide holding "AB " (30), "CD " (30) and "EF" (20).
    const std::vector<Case> cases = {
        {"Left", "AB CD EF", maTopLeft, {32, 62, 92}},
        {"CentreByAttachment", "AB CD EF", maTopCenter, {32 - 50 + 10, 32 - 50 + 40, 32 - 50 + 70}},
        {"Centre", "\\pqc;AB CD EF", maTopLeft, {42, 72, 102}},
        {"Right", "\\pqr;AB CD EF", maTopLeft, {52, 82, 112}},
        // Justified: the last line of a paragraph keeps its spacing.
        {"JustifiedLastLine", "\\pqj;AB CD EF", maTopLeft, {32, 62, 92}},
        // Distributed: 20 spare pixels, 10 in each gap.
        {"Distributed", "\\pqd;AB CD EF", maTopLeft, {32, 72, 112}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto textOwner = MakeText(c.Content);
        TCADMText& text = *textOwner;
        text.width = 100.0 / 32;
        text.attachment = c.Attachment;
        TLayoutRecorder rc;
        text.Draw(rc, LayoutView());
        ExpectValues(rc.TX(), c.TX);
        EXPECT_NEAR(text.layoutWidth, 100.0 / 32, 1e-12);
    }

    const auto wrappedOwner = MakeText("\\pqj;AB CD EF\\PGH");
    TCADMText& wrapped = *wrappedOwner;
    wrapped.width = 50.0 / 32;
    TLayoutRecorder rc;
    wrapped.Draw(rc, LayoutView());
    EXPECT_EQ(rc.Strings(), (std::vector<std::string>{"AB ", "CD ", "EF", "GH"}));
    // "CD EF" fills the 50 exactly; the justified first line has one run.
    ExpectValues(rc.TX(), {32, 32, 62, 32});
    ExpectValues(rc.TY(), {29, 29 + Advance, 29 + Advance, 29 + 2 * Advance});
}

TEST(MTextEntityLayout, ExactLineSpacing)
{
    const auto textOwner = MakeText("A\\PB");
    TCADMText& text = *textOwner;
    text.lineSpacingStyle = 2;
    text.lineSpacing = 1.5;
    TLayoutRecorder rc;
    text.Draw(rc, LayoutView());
    const double step = 1.5 * 1.6667 * 32;
    ExpectValues(rc.TY(), {29, 29 + step});
    EXPECT_NEAR(text.layoutHeight, (32 + step + 32.0 / 3) / 32, 1e-12);
}

// ---- Columns ------------------------------------------------------------------------------

struct TColumnCase {
    const char* Name;
    std::string Content;
    int32_t Type;
    int32_t Count;
    double DefinedHeight;
    std::vector<double> Heights;
    bool Reversed;
    std::vector<double> TX;
    std::vector<int32_t> CharCounts;
    double Width; // layout width in units
};

class MTextEntityColumns : public testing::TestWithParam<TColumnCase> {};

// Columns 2 wide (64 pixels) with gutters of 0.5 (16): column i starts 80 i
// further right.
TEST_P(MTextEntityColumns, LinesFlowIntoColumns)
{
    const TColumnCase& c = GetParam();
    const auto textOwner = MakeText(c.Content);
    TCADMText& text = *textOwner;
    text.columnType = c.Type;
    text.columnCount = c.Count;
    text.columnWidth = 2;
    text.columnGutter = 0.5;
    text.definedHeight = c.DefinedHeight;
    text.columnHeights = c.Heights;
    text.columnFlowReversed = c.Reversed;
    TLayoutRecorder rc;
    text.Draw(rc, LayoutView());
    ExpectValues(rc.TX(), c.TX);
    EXPECT_EQ(text.columnCharCounts, c.CharCounts);
    EXPECT_NEAR(text.layoutWidth, c.Width, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MTextEntityColumns,
    testing::Values(
        // A column break sends the rest to the next column.
        TColumnCase{"ColumnBreak", "A\\PB\\NC\\PD", mpcStatic, 2, 0, {}, false, {32, 32, 112, 112}, {4, 3}, 4.5},
        TColumnCase{"Reversed", "A\\PB\\NC\\PD", mpcStatic, 2, 0, {}, true, {112, 112, 32, 32}, {4, 3}, 4.5},
        // Static columns are as many as asked, filled or not.
        TColumnCase{"StaticWidthWithOneColumnOfText", "A", mpcStatic, 3, 0, {}, false, {32}, {1, 0, 0}, 7},
        // A defined height of 2 (64 pixels) holds one line a column.
        TColumnCase{"DefinedHeight", "A\\PB\\PC", mpcStatic, 3, 2, {}, false, {32, 112, 192}, {2, 2, 1}, 7},
        // The last static column takes what is left.
        TColumnCase{"LastStaticColumnOverflows", "A\\PB\\PC", mpcStatic, 2, 2, {}, false, {32, 112, 112}, {2, 3},
                    4.5},
        // Dynamic columns of their own heights 2 and 4, the last repeating.
        TColumnCase{"DynamicHeights", "A\\PB\\PC\\PD", mpcDynamic, 0, 0, {2, 4}, false, {32, 112, 112, 192},
                    {2, 4, 1}, 7}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- Background, fractions, tracking, overline ------------------------------------------

TEST(MTextEntityLayout, BackgroundMaskSurroundsTheBox)
{
    const auto textOwner = MakeText("AB CD\\PEF");
    TCADMText& text = *textOwner;
    text.bgFill = true;
    text.bgOffset = 0.5; // 16 pixels round the box
    TLayoutRecorder rc;
    text.Draw(rc, LayoutView());
    ASSERT_EQ(rc.Fills.size(), 1u);
    const TRect& r = rc.Fills[0];
    EXPECT_EQ(r.Left, 16);
    EXPECT_EQ(r.Top, 16);
    EXPECT_EQ(r.Right, 32 + 50 + 16);
    EXPECT_EQ(r.Bottom, 133); // 32 + 85.3 + 16
    EXPECT_EQ(rc.FillColors[0], 0xFFFFFF);
    EXPECT_EQ(rc.Pen().Style, TPenStyle::psSolid);
    EXPECT_EQ(rc.Brush().Style, TBrushStyle::bsClear);

    text.bgColor = 0x00FF00;
    text.rotation = 0.0005;
    TLayoutRecorder nearlyUpright;
    text.Draw(nearlyUpright, LayoutView());
    ASSERT_EQ(nearlyUpright.Fills.size(), 1u);
    EXPECT_EQ(nearlyUpright.FillColors[0], 0x00FF00);
    EXPECT_TRUE(nearlyUpright.Polygons.empty());

    text.rotation = 0.002;
    TLayoutRecorder turned;
    text.Draw(turned, LayoutView());
    EXPECT_TRUE(turned.Fills.empty());
    ASSERT_EQ(turned.Polygons.size(), 1u);
    EXPECT_EQ(turned.Polygons[0].size(), 4u);
}

TEST(MTextEntityLayout, StackedFractions)
{
    // "1/2": parts 10 wide at the stack height 22, padded 3 on each side:
    // the run is 16 wide, its middle 16 above the base line.
    const auto textOwner = MakeText("\\S1/2;");
    TCADMText& text = *textOwner;
    TLayoutRecorder rc;
    text.Draw(rc, LayoutView());
    ASSERT_EQ(rc.Segments.size(), 1u);
    EXPECT_EQ(rc.Segments[0], Seg(34, 48, 46, 48));
    EXPECT_EQ(rc.SegmentPens[0], 2);
    EXPECT_EQ(rc.Strings(), (std::vector<std::string>{"1", "2"}));
    // Parts at the font height -31 (ascent 24): tops 24 above their base
    // lines 16 - 3.84 and 16 + 3.84 + 22.4 below the line top.
    ExpectValues(rc.TX(), {35, 35});
    ExpectValues(rc.TY(), {32 + 12.16 - 24, 32 + 42.24 - 24});
    EXPECT_EQ(rc.Texts[0].Font.Height, -31);

    const auto toleranceOwner = MakeText("\\S+1^-2;");
    TCADMText& tolerance = *toleranceOwner;
    TLayoutRecorder noBar;
    tolerance.Draw(noBar, LayoutView());
    EXPECT_TRUE(noBar.Segments.empty());
    ExpectValues(noBar.TX(), {35, 35});

    // Diagonal: numerator, a slash across the 16-pixel gap, denominator.
    const auto diagonalOwner = MakeText("\\S1#2;");
    TCADMText& diagonal = *diagonalOwner;
    TLayoutRecorder slash;
    diagonal.Draw(slash, LayoutView());
    ASSERT_EQ(slash.Segments.size(), 1u);
    EXPECT_EQ(slash.Segments[0], Seg(42, 64, 58, 32));
    ExpectValues(slash.TX(), {32, 58});
}

TEST(MTextEntityLayout, TrackingSpreadsCharactersAndSkipsSpaces)
{
    const auto textOwner = MakeText("\\T1.5;AB");
    TCADMText& text = *textOwner;
    TLayoutRecorder rc;
    text.Draw(rc, LayoutView());
    EXPECT_EQ(rc.Strings(), (std::vector<std::string>{"A", "B"}));
    ExpectValues(rc.TX(), {32, 32 + 15});

    const auto spacedOwner = MakeText("\\T1.5;A B");
    TCADMText& spaced = *spacedOwner;
    TLayoutRecorder gaps;
    spaced.Draw(gaps, LayoutView());
    EXPECT_EQ(gaps.Strings(), (std::vector<std::string>{"A", "B"}));
    ExpectValues(gaps.TX(), {32, 32 + 30});
}

TEST(MTextEntityLayout, OverlineAboveTheRun)
{
    const auto textOwner = MakeText("\\OAB\\o");
    TCADMText& text = *textOwner;
    TLayoutRecorder rc;
    text.Draw(rc, LayoutView());
    ASSERT_EQ(rc.Segments.size(), 1u);
    // 1.15 x 32 above the base line at 64: y 27.2.
    EXPECT_EQ(rc.Segments[0], Seg(32, 27, 52, 27));
    EXPECT_EQ(rc.SegmentPens[0], 3);
}

// ---- Editor records, special modes ------------------------------------------------------

TEST(MTextEntityLayout, RecordsLineBoxesAndCharacterPositionsForTheEditor)
{
    const auto textOwner = MakeText("AB CD\\PEF");
    TCADMText& text = *textOwner;
    text.recordLayout = true;
    TLayoutRecorder rc;
    text.Draw(rc, LayoutView());
    ASSERT_EQ(text.lineBoxes.size(), 2u);
    const TMTextLineBox first = text.GetLineBox(0);
    EXPECT_NEAR(first.Top, 0, 1e-12);
    EXPECT_NEAR(first.Baseline, 1, 1e-12);
    EXPECT_NEAR(first.Bottom, (32.0 / 3 + 32) / 32, 1e-12);
    EXPECT_NEAR(first.Left, 0, 1e-12);
    EXPECT_NEAR(first.Right, 50.0 / 32, 1e-12);
    EXPECT_EQ(first.FirstChar, 0);
    EXPECT_EQ(first.CharCount, 6); // "AB CD" and the break
    EXPECT_EQ(text.GetLineBox(1).FirstChar, 6);
    EXPECT_THROW(text.GetLineBox(2), Exception);

    const double lefts[] = {0, 10, 20, 30, 40, 50, 0, 10};
    const double rights[] = {10, 20, 30, 40, 50, 50, 10, 20};
    const int32_t lines[] = {0, 0, 0, 0, 0, 0, 1, 1};
    ASSERT_EQ(text.charPositions.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(text.charPositions[i].CharIndex, static_cast<int32_t>(i));
        EXPECT_EQ(text.charPositions[i].LineIndex, lines[i]);
        EXPECT_NEAR(text.charPositions[i].Left, lefts[i] / 32, 1e-12) << i;
        EXPECT_NEAR(text.charPositions[i].Right, rights[i] / 32, 1e-12) << i;
    }
}

TEST(MTextEntityLayout, EmptyContentsFallBackToTheEstimate)
{
    const auto textOwner = MakeText("AB");
    TCADMText& text = *textOwner;
    text.recordLayout = true;
    TLayoutRecorder first;
    text.Draw(first, LayoutView());
    EXPECT_GT(text.layoutWidth, 0);
    text.SetText("");
    TLayoutRecorder rc;
    text.Draw(rc, LayoutView());
    EXPECT_TRUE(rc.Texts.empty());
    EXPECT_EQ(text.layoutWidth, 0);
    EXPECT_EQ(text.layoutHeight, 0);
    EXPECT_TRUE(text.charPositions.empty());
    EXPECT_TRUE(text.lineBoxes.empty());
    TPoint3DArray box;
    text.GetOutlinePoints(box);
    EXPECT_NEAR(box[1].x - box[0].x, 6, 1e-12); // 6 text heights without a width
}

TEST(MTextEntityLayout, QuickTextFieldsPlotsAndSelection)
{
    const auto textOwner = MakeText("AB");
    TCADMText& text = *textOwner;
    TViewportParams quick = LayoutView();
    quick.QTextMode = true;
    TLayoutRecorder outline;
    text.Draw(outline, quick);
    EXPECT_TRUE(outline.Texts.empty());
    ASSERT_EQ(outline.Polylines.size(), 1u);
    EXPECT_EQ(outline.Polylines[0].size(), 5u);

    text.SetFieldAndText("%<f>%", "AB");
    TLayoutRecorder field;
    text.Draw(field, LayoutView());
    EXPECT_EQ(field.Polygons.size(), 1u);
    TLayoutRecorder plotted;
    {
        TPlotRenderingScope plot;
        text.Draw(plotted, LayoutView());
    }
    EXPECT_TRUE(plotted.Polygons.empty());
    EXPECT_EQ(plotted.Texts.size(), 1u);

    // Selected in an OpenGL view: a dotted frame round the box.
    text.Selected = true;
    TLayoutRecorder view;
    view.OpenGL = true;
    text.Draw(view, LayoutView());
    ASSERT_EQ(view.Polylines.size(), 1u);
    EXPECT_EQ(view.PolylinePens[0], TPenStyle::psDot);
    EXPECT_EQ(view.Polylines[0].front().X, view.Polylines[0].back().X);
    EXPECT_EQ(view.Pen().Style, TPenStyle::psSolid);

    TLayoutRecorder idle;
    idle.OpenGL = true;
    idle.Suspended = true;
    text.Draw(idle, LayoutView());
    EXPECT_TRUE(idle.Texts.empty());
    EXPECT_TRUE(idle.Polylines.empty());
}

// ---- Pixels ------------------------------------------------------------------------------

// "HH" 3 units high, middle-centre on (10, 10), the pixel (100, 100) of a
// view of 10 pixels a unit, over a red mask 0.2 x 30 = 6 pixels wider than
// the box: the letters lie in the laid-out box, the mask round it.
TEST(MTextEntityLayout, InkAndMaskLandWhereTheLayoutSays)
{
    test::TRasterSurface surface(240, 200);
    TViewportParams vp = test::TenPixelView();
    vp.Top = 20;
    TCADMText text(nullptr, {10, 10, 0}, "HH");
    text.fontName = "DejaVu Sans";
    text.textHeight = 3;
    text.width = 0;
    text.attachment = maMiddleCenter;
    text.color = 0;
    text.bgFill = true;
    text.bgColor = 0x0000FF;
    text.bgOffset = 0.2;
    text.Draw(*surface.Context, vp);
    TPoint3DArray box;
    text.GetOutlinePoints(box);
    const TPoint topLeft = WorldToScreen(box[0], vp);
    const TPoint bottomRight = WorldToScreen(box[2], vp);
    EXPECT_NEAR((topLeft.X + bottomRight.X) / 2.0, 100, 1);
    EXPECT_NEAR((topLeft.Y + bottomRight.Y) / 2.0, 100, 1);

    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    const QImage& image = surface.Done();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 40) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "no text drawn";
    EXPECT_GE(left, topLeft.X - 1);
    EXPECT_LE(right, bottomRight.X + 1);
    EXPECT_GE(top, topLeft.Y - 1);
    EXPECT_LE(bottom, bottomRight.Y + 1);
    // The mask: red just outside the box, white further out.
    EXPECT_EQ(surface.PixelColor(topLeft.X - 3, topLeft.Y - 3), 0x0000FF);
    EXPECT_EQ(surface.PixelColor(bottomRight.X + 3, bottomRight.Y + 3), 0x0000FF);
    EXPECT_EQ(surface.PixelColor(topLeft.X - 9, topLeft.Y - 9), 0xFFFFFF);
}

} // namespace
} // namespace ordax
