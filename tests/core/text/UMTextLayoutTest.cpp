#include "core/text/UMTextLayout.h"

#include "core/text/UTextFonts.h"
#include "support/RecordingContext.h"
#include "support/ShxServicesScope.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace ordax;
using ordax::test::TRecordingContext;
using ordax::test::TShxServicesScope;

namespace {

TMTextRun Text(const std::string& text, double height = 10.0)
{
    TMTextRun run;
    run.Kind = mtrText;
    run.Text = text;
    run.Height = height;
    run.Color = clDefault;
    run.WidthFactor = 1.0;
    run.Alignment = mtaNotSet;
    run.Tracking = 1.0;
    return run;
}

TMTextRun Break(bool columnBreak = false)
{
    TMTextRun run = Text("");
    run.Kind = mtrBreak;
    run.ColumnBreak = columnBreak;
    return run;
}

TMTextRun Tab(double height = 0.0)
{
    TMTextRun run = Text("", height);
    run.Kind = mtrTab;
    return run;
}

TMTextRun Stack(const std::string& top, const std::string& bottom, char type, double height)
{
    TMTextRun run = Text("", height);
    run.Kind = mtrStack;
    run.StackTop = top;
    run.StackBottom = bottom;
    run.StackType = type;
    return run;
}

// The run under the paragraph formatting, shared as the parser shares it.
TMTextRun InParagraph(TMTextRun run, const TMTextParaProps& para)
{
    run.Para = std::make_shared<const TMTextParaProps>(para);
    return run;
}

std::string LineText(const TMTextLayoutLine& line)
{
    std::string text;
    for (const TMTextLayoutRun& run : line.Runs)
        text += run.Text;
    return text;
}

std::vector<std::string> LineTexts(const TMTextLayoutLineArray& lines)
{
    std::vector<std::string> texts;
    for (const TMTextLayoutLine& line : lines)
        texts.push_back(LineText(line));
    return texts;
}

class MTextLayout : public testing::Test {
protected:
    static void SetUpTestSuite() { FServices = std::make_unique<TShxServicesScope>(); }
    static void TearDownTestSuite() { FServices.reset(); }

    // Every character measures CharWidth pixels; the default height is 10
    // pixels, so the default tab interval is 40.
    TMTextLayoutLineArray Layout(const TMTextRunArray& runs, int32_t maxWidth = 0, double scale = 1.0,
                                 int32_t defaultAlignment = mtaLeft, bool defaultBold = false)
    {
        return LayoutRuns(runs, Ctx, maxWidth, scale, "Arial", defaultBold, false, 10, defaultAlignment);
    }

    TRecordingContext Ctx;
    static inline std::unique_ptr<TShxServicesScope> FServices;
};

// ---------------------------------------------------------------- wrapping

TEST_F(MTextLayout, WrapsBetweenWordsOnly)
{
    struct Case {
        const char* Name;
        const char* Text;
        int32_t MaxWidth;
        std::vector<std::string> Lines;
        std::vector<int32_t> Widths;
    };
    const std::vector<Case> cases = {
        {"NoMaxWidthKeepsOneLine", "aaaaa bbbbbb", 0, {"aaaaa bbbbbb"}, {120}},
        {"SecondWordStartsANewLine", "aaaaa bbbbbb", 100, {"aaaaa ", "bbbbbb"}, {60, 60}},
        {"ExactFitStays", "aaaa bbbbb", 100, {"aaaa bbbbb"}, {100}},
        {"WideWordStandsAlone", "aa bbbbbbbbbbbbbbb c", 100, {"aa ", "bbbbbbbbbbbbbbb ", "c"}, {30, 160, 10}},
        {"WideFirstWordIsNotBroken", "bbbbbbbbbbbbbbb", 100, {"bbbbbbbbbbbbbbb"}, {150}},
        {"RowOfSpacesWrapsPerSpace", "a  b", 20, {"a ", " b"}, {20, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TMTextLayoutLineArray lines = Layout({Text(c.Text)}, c.MaxWidth);
        EXPECT_EQ(LineTexts(lines), c.Lines);
        std::vector<int32_t> widths;
        for (const TMTextLayoutLine& line : lines) {
            widths.push_back(line.Width);
            EXPECT_EQ(line.RunCount, static_cast<int32_t>(line.Runs.size()));
            EXPECT_EQ(line.Height, 10);
        }
        EXPECT_EQ(widths, c.Widths);
        // Only the last line ends the (only) paragraph.
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].EndsParagraph, i + 1 == lines.size());
    }
}

TEST_F(MTextLayout, WordsKeepTheirSpacesAndCountCharacters)
{
    // "é" is two bytes but one character.
    const TMTextLayoutLineArray lines = Layout({Text("a  b"), Text("\xC3\xA9 x")});
    ASSERT_EQ(lines.size(), 1u);
    const TMTextLayoutLine& line = lines[0];
    ASSERT_EQ(line.RunCount, 5);
    const std::vector<std::string> texts = {"a ", " ", "b", "\xC3\xA9 ", "x"};
    const std::vector<int32_t> first = {0, 2, 3, 4, 6};
    const std::vector<int32_t> counts = {2, 1, 1, 2, 1};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(line.Runs[i].Text, texts[i]);
        EXPECT_EQ(line.Runs[i].FirstChar, first[i]);
        EXPECT_EQ(line.Runs[i].CharCount, counts[i]);
        EXPECT_EQ(line.Runs[i].Width, counts[i] * 10);
    }
    EXPECT_EQ(line.CharCount, 7);
    EXPECT_EQ(line.Width, 70);
}

TEST_F(MTextLayout, IndentsNarrowTheLinesOfTheirParagraph)
{
    // At scale 10: left indent 20, first-line indent 10, right indent 10.
    TMTextParaProps first;
    first.IndentLeft = 2;
    first.IndentFirst = 1;
    first.IndentRight = 1;
    // A first-line indent that reaches past the left edge starts at 0; the
    // paragraph's own right indent holds on its first line too.
    TMTextParaProps second;
    second.IndentLeft = 1;
    second.IndentFirst = -3;
    second.IndentRight = 5;
    const TMTextLayoutLineArray lines =
        Layout({InParagraph(Text("aaaa bbbb cccc dddd", 1.0), first), Break(),
                InParagraph(Text("aaaa bbbb cccc", 1.0), second)},
               150, 10.0);
    EXPECT_EQ(LineTexts(lines), (std::vector<std::string>{"aaaa bbbb ", "cccc dddd", "aaaa bbbb ", "cccc"}));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].IndentLeft, 30); // room for 110: "cccc " would end at 150
    EXPECT_EQ(lines[1].IndentLeft, 20); // room for 120
    EXPECT_EQ(lines[0].IndentRight, 10);
    EXPECT_EQ(lines[1].IndentRight, 10);
    EXPECT_EQ(lines[2].IndentLeft, 0);
    EXPECT_EQ(lines[2].IndentRight, 50); // room for 100: "cccc" would end at 140
    EXPECT_EQ(lines[3].IndentLeft, 10);
    EXPECT_EQ(lines[3].IndentRight, 50);
}

// ---------------------------------------------------------------- tabs

TEST_F(MTextLayout, TabsRunToTheNextStop)
{
    struct Case {
        const char* Name;
        int32_t Pen; // pixels of text before the tab, 5 per character
        std::vector<double> Stops;
        double IndentLeft;
        int32_t Width;
    };
    const std::vector<Case> cases = {
        {"DefaultIntervalFrom25", 25, {}, 0, 15},
        {"DefaultIntervalFromAStop", 40, {}, 0, 40},
        {"AtLineStart", 0, {}, 0, 40},
        {"ParagraphStopAfterThePen", 30, {30, 50}, 0, 20},
        {"PastTheLastStopTheInterval", 35, {30}, 0, 5},
        {"IndentCountsForThePen", 25, {}, 10, 5},
    };
    Ctx.CharWidth = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TMTextRunArray runs;
        if (c.Pen > 0)
            runs.push_back(Text(std::string(size_t(c.Pen / 5), 'a')));
        runs.push_back(Tab());
        TMTextParaProps para;
        para.IndentLeft = c.IndentLeft;
        for (const double stop : c.Stops)
            para.Tabs.push_back(TMTextTabStop{stop, 'l'});
        for (TMTextRun& run : runs)
            run = InParagraph(run, para);
        const TMTextLayoutLineArray lines = Layout(runs);
        ASSERT_EQ(lines.size(), 1u);
        const TMTextLayoutRun& tab = lines[0].Runs.back();
        EXPECT_EQ(tab.Width, c.Width);
        EXPECT_EQ(tab.Text, "");
        EXPECT_EQ(tab.FontName, "Arial");
        EXPECT_EQ(tab.Height, 10); // no height of its own: the default
        EXPECT_EQ(tab.Color, clDefault);
        EXPECT_EQ(tab.CharCount, 1);
        EXPECT_EQ(lines[0].Width, c.Pen + c.Width);
    }
}

TEST_F(MTextLayout, TabWithAHeightOfItsOwn)
{
    const TMTextLayoutLineArray lines = Layout({Tab(2.3)}, 0, 3.0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Runs[0].Height, 7);
    EXPECT_EQ(lines[0].Height, 7);
    EXPECT_DOUBLE_EQ(lines[0].MaxHeight, 2.3 * 3.0);
}

// ---------------------------------------------------------------- stacks

TEST_F(MTextLayout, StackedFractionsAreSizedFromTheirParts)
{
    struct Case {
        const char* Name;
        double Height;
        char Type;
        const char* Top;
        const char* Bottom;
        double WidthFactor;
        int32_t MeasureHeight; // font height the parts are measured at
        int32_t TopWidth;
        int32_t BottomWidth;
        int32_t Gap;
        int32_t Width;
    };
    const std::vector<Case> cases = {
        // Stack height round(14) = 14, font -round(19.44); pad round(2).
        {"Slash", 20, '/', "1", "22", 1.0, -19, 10, 20, 0, 24},
        // Gap round(10).
        {"Hash", 20, '#', "1", "22", 1.0, -19, 10, 20, 10, 40},
        {"WidthFactor", 20, '/', "1", "22", 2.0, -19, 20, 40, 0, 44},
        // Stack height round(10.5) = 10 (ties to even), font -14; pad round(1.5) = 2.
        {"CaretTiesToEven", 15, '^', "1", "1", 1.0, -14, 10, 10, 0, 14},
        // Stack height round(17.5) = 18, font -25; gap round(12.5) = 12.
        {"HashTiesToEven", 25, '#', "1", "1", 1.0, -25, 10, 10, 12, 32},
        {"EmptyTop", 20, '/', "", "3", 1.0, -19, 0, 10, 0, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Ctx.Measurements.clear();
        TMTextRun run = Stack(c.Top, c.Bottom, c.Type, c.Height);
        run.WidthFactor = c.WidthFactor;
        run.Color = 0x0000FF;
        const TMTextLayoutLineArray lines = Layout({run});
        ASSERT_EQ(lines.size(), 1u);
        ASSERT_EQ(lines[0].RunCount, 1);
        const TMTextLayoutRun& stack = lines[0].Runs[0];
        EXPECT_EQ(stack.StackType, c.Type);
        EXPECT_EQ(stack.StackTop, c.Top);
        EXPECT_EQ(stack.StackBottom, c.Bottom);
        EXPECT_EQ(stack.StackTopWidth, c.TopWidth);
        EXPECT_EQ(stack.StackBottomWidth, c.BottomWidth);
        EXPECT_EQ(stack.StackGap, c.Gap);
        EXPECT_EQ(stack.Width, c.Width);
        EXPECT_EQ(stack.Height, static_cast<int32_t>(c.Height));
        EXPECT_EQ(stack.Text, "");
        EXPECT_EQ(stack.FontName, "Arial");
        EXPECT_EQ(stack.Color, 0x0000FF);
        EXPECT_DOUBLE_EQ(stack.WidthFactor, c.WidthFactor);
        EXPECT_EQ(stack.CharCount, 1);
        ASSERT_FALSE(Ctx.Measurements.empty());
        for (const auto& measurement : Ctx.Measurements)
            EXPECT_EQ(measurement.Font.Height, c.MeasureHeight) << measurement.Text;
    }
}

TEST_F(MTextLayout, StackedFractionWrapsLikeAWord)
{
    const TMTextLayoutLineArray lines = Layout({Text("aaaa"), Stack("1", "22", '/', 20)}, 50);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Width, 40);
    EXPECT_EQ(lines[1].Runs[0].StackType, '/');
    EXPECT_EQ(lines[1].Runs[0].FirstChar, 4);
    EXPECT_EQ(lines[1].Height, 20);
}

// ---------------------------------------------------------------- paragraphs

TEST_F(MTextLayout, ParagraphsCarryTheirSpacingAndBreaks)
{
    TMTextParaProps first;
    first.IndentLeft = 5;
    first.IndentFirst = 2;
    first.SpaceBefore = 1.5;
    first.SpaceAfter = 2;
    first.SpacingMode = 'e';
    first.SpacingValue = 3;
    TMTextParaProps second;
    second.IndentLeft = 5;
    second.IndentFirst = -20;
    second.SpaceAfter = 9; // the last line of the text has no space after
    second.SpacingMode = 'm';
    second.SpacingValue = 1.5;
    const TMTextLayoutLineArray lines = Layout(
        {InParagraph(Text("aa", 5), first), InParagraph(Break(true), first), InParagraph(Text("bb", 5), second)},
        0, 2.0);
    ASSERT_EQ(lines.size(), 2u);

    EXPECT_EQ(lines[0].IndentLeft, 14);
    EXPECT_DOUBLE_EQ(lines[0].SpaceBefore, 3.0);
    EXPECT_DOUBLE_EQ(lines[0].SpaceAfter, 4.0);
    EXPECT_EQ(lines[0].SpacingMode, 'e');
    EXPECT_DOUBLE_EQ(lines[0].SpacingValue, 3.0);
    EXPECT_DOUBLE_EQ(lines[0].SpacingScaled, 6.0);
    EXPECT_TRUE(lines[0].EndsParagraph);
    EXPECT_TRUE(lines[0].ColumnBreak);
    EXPECT_EQ(lines[0].FirstChar, 0);
    EXPECT_EQ(lines[0].CharCount, 3); // two letters and the break
    EXPECT_EQ(lines[0].Height, 10);

    EXPECT_EQ(lines[1].IndentLeft, 0);
    EXPECT_DOUBLE_EQ(lines[1].SpaceBefore, 0.0);
    EXPECT_DOUBLE_EQ(lines[1].SpaceAfter, 0.0);
    EXPECT_EQ(lines[1].SpacingMode, 'm');
    EXPECT_DOUBLE_EQ(lines[1].SpacingValue, 1.5);
    EXPECT_TRUE(lines[1].EndsParagraph);
    EXPECT_FALSE(lines[1].ColumnBreak);
    EXPECT_EQ(lines[1].FirstChar, 3);
    EXPECT_EQ(lines[1].CharCount, 2);
    EXPECT_EQ(lines[1].Runs[0].FirstChar, 3);
}

TEST_F(MTextLayout, AlignmentFallsBackToTheDefault)
{
    TMTextRun centred = Text("b");
    centred.Alignment = mtaCenter;
    const TMTextLayoutLineArray lines = Layout({Text("a"), Break(), centred}, 0, 1.0, mtaRight);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Alignment, mtaRight);
    EXPECT_EQ(lines[1].Alignment, mtaCenter);
}

TEST_F(MTextLayout, EmptyAndTrailingLines)
{
    EXPECT_TRUE(Layout({}).empty());

    const TMTextLayoutLineArray empty = Layout({Text("")});
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0].RunCount, 0);
    EXPECT_EQ(empty[0].Height, 10);
    EXPECT_DOUBLE_EQ(empty[0].MaxHeight, 10.0);
    EXPECT_TRUE(empty[0].EndsParagraph);

    TMTextParaProps spaced;
    spaced.SpaceAfter = 3;
    const TMTextLayoutLineArray trailing = Layout({InParagraph(Text("a"), spaced), InParagraph(Break(), spaced)});
    ASSERT_EQ(trailing.size(), 2u);
    EXPECT_DOUBLE_EQ(trailing[0].SpaceAfter, 3.0);
    EXPECT_EQ(trailing[1].RunCount, 0);
    EXPECT_EQ(trailing[1].FirstChar, 2);
    EXPECT_EQ(trailing[1].Height, 10);
    EXPECT_TRUE(trailing[1].EndsParagraph);
    EXPECT_DOUBLE_EQ(trailing[1].SpaceAfter, 0.0);
}

// ---------------------------------------------------------------- fonts

TEST_F(MTextLayout, MeasuresInTheRunsFont)
{
    TMTextRun plain = Text("ab", 2.3);
    plain.Oblique = 15;
    plain.Tracking = 1.25;
    plain.WidthFactor = 1.5;
    TMTextRun named = Text("cd");
    named.FontName = "Times New Roman";
    named.WidthFactor = 0.005; // too thin: 1
    named.Tracking = 0;        // not positive: 1
    const TMTextLayoutLineArray lines =
        LayoutRuns({plain, Tab(), named}, Ctx, 0, 3.0, "Arial", true, false, 10, mtaLeft);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].RunCount, 3);
    ASSERT_EQ(Ctx.Measurements.size(), 2u);

    // Without a font of its own the run takes the default bold.
    const TFont& first = Ctx.Measurements[0].Font;
    EXPECT_EQ(first.Name, "Arial");
    EXPECT_EQ(first.Style, FontStyleBit(TFontStyle::fsBold));
    EXPECT_EQ(first.Height, FontHeightForSize(7));
    const TMTextLayoutRun& ab = lines[0].Runs[0];
    EXPECT_EQ(ab.Height, 7);
    EXPECT_EQ(ab.Width, 38); // 20 x 1.5 x 1.25 = 37.5, ties to even
    EXPECT_TRUE(ab.Bold);
    EXPECT_DOUBLE_EQ(ab.Oblique, 15);
    EXPECT_DOUBLE_EQ(ab.Tracking, 1.25);
    EXPECT_DOUBLE_EQ(lines[0].MaxHeight, 30.0); // the 10-unit run at scale 3

    // The tab inherits the oblique angle and tracking of the run before it.
    EXPECT_DOUBLE_EQ(lines[0].Runs[1].Oblique, 15);
    EXPECT_DOUBLE_EQ(lines[0].Runs[1].Tracking, 1.25);

    const TFont& second = Ctx.Measurements[1].Font;
    EXPECT_EQ(second.Name, "Times New Roman");
    EXPECT_EQ(second.Style, 0u);
    EXPECT_EQ(second.Height, FontHeightForSize(30));
    const TMTextLayoutRun& cd = lines[0].Runs[2];
    EXPECT_EQ(cd.FontName, "Times New Roman");
    EXPECT_FALSE(cd.Bold);
    EXPECT_EQ(cd.Width, 20);
    EXPECT_DOUBLE_EQ(cd.WidthFactor, 1.0);
    EXPECT_DOUBLE_EQ(cd.Tracking, 1.0);
    EXPECT_EQ(Ctx.Font().Height, FontHeightForSize(30)); // left as the last run set it
}

TEST_F(MTextLayout, ShxRunsAreMeasuredWithTheFontsAdvances)
{
    ASSERT_NE(ShxFontCache(), nullptr);
    ASSERT_NE(ShxFontCache()->GetFont("txt.shx"), nullptr) << "the shipped txt.shx is missing";
    // At height 12 the font's 24 units per height halve the advances:
    // H 22 -> 11, I 6 -> 3, space 14 -> 7, L 19 -> 9.5.
    TMTextRun run = Text("HI IL", 12);
    run.FontName = "TXT.SHX";
    TMTextRun tracked = run;
    tracked.Tracking = 1.5;
    const TMTextLayoutLineArray lines = Layout({run, Break(), tracked});
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].RunCount, 2);
    EXPECT_EQ(lines[0].Runs[0].Width, 21);
    EXPECT_EQ(lines[0].Runs[1].Width, 12); // 12.5, ties to even
    EXPECT_EQ(lines[0].Runs[0].FontName, "TXT.SHX");
    ASSERT_EQ(lines[1].RunCount, 2);
    EXPECT_EQ(lines[1].Runs[0].Width, 32); // 21 x 1.5 = 31.5
    EXPECT_EQ(lines[1].Runs[1].Width, 18);
    EXPECT_TRUE(Ctx.Measurements.empty());
    EXPECT_EQ(Ctx.Font().Name, "Liberation Sans");

    // Stack height round(16.8) = 17: "1" 20 x 17/24 = 14.2, "22" 28.3; pad 2.
    TMTextRun stack = Stack("1", "22", '/', 24);
    stack.FontName = "txt.shx";
    const TMTextLayoutLineArray stacked = Layout({stack});
    ASSERT_EQ(stacked.size(), 1u);
    EXPECT_EQ(stacked[0].Runs[0].StackTopWidth, 14);
    EXPECT_EQ(stacked[0].Runs[0].StackBottomWidth, 28);
    EXPECT_EQ(stacked[0].Runs[0].Width, 32);

    // An SHX font that cannot be found is measured in its TrueType stand-in.
    TMTextRun missing = Text("ab");
    missing.FontName = "c:\\fonts\\romans.shx";
    const TMTextLayoutLineArray measured = Layout({missing});
    ASSERT_EQ(Ctx.Measurements.size(), 1u);
    EXPECT_EQ(Ctx.Measurements[0].Font.Name, "Liberation Serif");
    EXPECT_EQ(measured[0].Runs[0].Width, 20);
}

// ---------------------------------------------------------------- huge sizes

// Sizes beyond 32 bits of pixels measure at the cap; sums of them stay there.
constexpr int32_t MaxPixels = std::numeric_limits<int32_t>::max();
constexpr double Huge = 1e12;

TEST_F(MTextLayout, HugeWordsSaturateTheLineAndStillWrap)
{
    TMTextRun words = Text("a b");
    words.Tracking = Huge;
    const TMTextLayoutLineArray lines = Layout({words});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Runs[0].Width, MaxPixels);
    EXPECT_EQ(lines[0].Width, MaxPixels);
    // The pen at the cap leaves no room for a second word.
    EXPECT_EQ(LineTexts(Layout({words}, 100)), (std::vector<std::string>{"a ", "b"}));
}

TEST_F(MTextLayout, HugeIndentsSaturate)
{
    TMTextParaProps para;
    para.IndentLeft = Huge;
    para.IndentFirst = Huge;
    para.IndentRight = Huge;
    const TMTextLayoutLineArray lines = Layout({InParagraph(Text("a b"), para)}, 100);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].IndentLeft, MaxPixels);
    EXPECT_EQ(lines[0].IndentRight, MaxPixels);
    EXPECT_EQ(lines[1].IndentLeft, MaxPixels);
}

TEST_F(MTextLayout, TabsBeyondHugeIndentsAndStops)
{
    // The pen at 2^31 - 1 + 10 steps on to the next multiple of 40: 2^31 + 32.
    TMTextParaProps indented;
    indented.IndentLeft = Huge;
    TMTextLayoutLineArray lines = Layout({InParagraph(Text("a"), indented), InParagraph(Tab(), indented)});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Runs.back().Width, 23);

    // A stop at the cap: the tab runs there from the pen at 10, and a word
    // after it keeps the line at the cap.
    TMTextParaProps stopAtCap;
    stopAtCap.Tabs.push_back(TMTextTabStop{Huge, 'l'});
    lines = Layout({InParagraph(Text("a"), stopAtCap), InParagraph(Tab(), stopAtCap), InParagraph(Text("b"), stopAtCap)});
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].RunCount, 3);
    EXPECT_EQ(lines[0].Runs[1].Width, MaxPixels - 10);
    EXPECT_EQ(lines[0].Width, MaxPixels);
}

TEST_F(MTextLayout, HugeStackedFractionSaturates)
{
    for (const char type : {'#', '/'}) {
        SCOPED_TRACE(type);
        TMTextRun stack = Stack("1", "2", type, 10);
        stack.WidthFactor = Huge;
        const TMTextLayoutLineArray lines = Layout({stack});
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].Runs[0].StackTopWidth, MaxPixels);
        EXPECT_EQ(lines[0].Runs[0].Width, MaxPixels);
    }
}

} // namespace
