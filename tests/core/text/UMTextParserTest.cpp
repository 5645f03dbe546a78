#include "core/text/UMTextParser.h"

#include "core/text/UMTextDocument.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace ordax;

namespace {

constexpr TColor Rgb(int32_t r, int32_t g, int32_t b)
{
    return r | (g << 8) | (b << 16);
}

TMTextRunArray Runs(std::string_view text, double baseHeight = 1.0, double baseWidthFactor = 1.0)
{
    return ParseMTextRuns(text, baseHeight, baseWidthFactor);
}

std::vector<int32_t> Kinds(const TMTextRunArray& runs)
{
    std::vector<int32_t> kinds;
    for (const TMTextRun& run : runs)
        kinds.push_back(run.Kind);
    return kinds;
}

std::vector<std::string> Texts(const TMTextRunArray& runs)
{
    std::vector<std::string> texts;
    for (const TMTextRun& run : runs)
        texts.push_back(run.Text);
    return texts;
}

// The only text run of `text`.
TMTextRun TextRun(std::string_view text, double baseHeight = 1.0)
{
    const TMTextRunArray runs = Runs(text, baseHeight);
    EXPECT_EQ(runs.size(), 1u) << text;
    return runs.empty() ? TMTextRun() : runs.front();
}

} // namespace

// ---------------------------------------------------------------------------
// Runs
// ---------------------------------------------------------------------------

TEST(MTextRuns, GroupsRestoreTheColour)
{
    const TMTextRunArray runs = Runs("A{\\C1;B}C");
    ASSERT_EQ(Texts(runs), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(runs[0].Color, clDefault);
    EXPECT_EQ(runs[1].Color, Rgb(255, 0, 0));
    EXPECT_EQ(runs[2].Color, clDefault);
    EXPECT_EQ(TextRun("\\c255;x").Color, 255);
    EXPECT_EQ(TextRun("\\C;x").Color, AciToColor(7));
    EXPECT_EQ(TextRun("\\c;x").Color, 0);
}

TEST(MTextRuns, TextRunsStartFromTheEntityDefaults)
{
    const TMTextRun run = TextRun("x", 2.5);
    EXPECT_EQ(run.Kind, mtrText);
    EXPECT_EQ(run.FontName, "");
    EXPECT_FALSE(run.Bold);
    EXPECT_DOUBLE_EQ(run.Height, 2.5);
    EXPECT_DOUBLE_EQ(run.WidthFactor, 1.0);
    EXPECT_DOUBLE_EQ(run.Oblique, 0.0);
    EXPECT_DOUBLE_EQ(run.Tracking, 1.0);
    EXPECT_EQ(run.Alignment, mtaNotSet);
    EXPECT_DOUBLE_EQ(Runs("x", 1.0, 0.8)[0].WidthFactor, 0.8);
    EXPECT_DOUBLE_EQ(Runs("x", 1.0, 0.0)[0].WidthFactor, 1.0);
    EXPECT_DOUBLE_EQ(Runs("x", 1.0, -2.0)[0].WidthFactor, 1.0);
    EXPECT_TRUE(Runs("").empty());
}

struct RunValueCase {
    const char* name;
    std::string text;
    double baseHeight;
    double TMTextRun::*field;
    double value;
};

class MTextRunValueTest : public ::testing::TestWithParam<RunValueCase> {};

TEST_P(MTextRunValueTest, GivesTheValue)
{
    const RunValueCase& c = GetParam();
    const TMTextRunArray runs = Runs(c.text, c.baseHeight);
    ASSERT_FALSE(runs.empty());
    EXPECT_DOUBLE_EQ(runs.back().*c.field, c.value);
}

INSTANTIATE_TEST_SUITE_P(
    MTextRuns, MTextRunValueTest,
    ::testing::Values(
        RunValueCase{"HeightAbsolute", "\\H2.5;x", 1.0, &TMTextRun::Height, 2.5},
        RunValueCase{"HeightFactorOfCurrent", "\\H2.5;x\\H0.5x;y", 1.0, &TMTextRun::Height, 1.25},
        RunValueCase{"HeightFactorOfBase", "\\H2x;x", 3.0, &TMTextRun::Height, 6.0},
        RunValueCase{"HeightBadFactorIsOne", "\\H2;\\Hx;x", 1.0, &TMTextRun::Height, 2.0},
        RunValueCase{"HeightZeroIsBase", "\\H0;x", 1.5, &TMTextRun::Height, 1.5},
        RunValueCase{"HeightNegativeIsBase", "\\H-1;x", 1.5, &TMTextRun::Height, 1.5},
        RunValueCase{"HeightNotANumberIsBase", "\\H5;\\Habc;x", 1.5, &TMTextRun::Height, 1.5},
        RunValueCase{"HeightSmallLetter", "\\h4;x", 1.0, &TMTextRun::Height, 4.0},
        RunValueCase{"TrackingZeroIsOne", "\\T0;x", 1.0, &TMTextRun::Tracking, 1.0},
        RunValueCase{"Tracking", "\\T1.5;x", 1.0, &TMTextRun::Tracking, 1.5},
        RunValueCase{"TrackingBadIsOne", "\\T-;x", 1.0, &TMTextRun::Tracking, 1.0},
        RunValueCase{"WidthZeroKept", "\\W0;x", 1.0, &TMTextRun::WidthFactor, 0.0},
        RunValueCase{"WidthBadIsOne", "\\W0.5;\\Wabc;x", 1.0, &TMTextRun::WidthFactor, 1.0},
        RunValueCase{"Oblique", "\\Q15;x", 1.0, &TMTextRun::Oblique, 15.0},
        RunValueCase{"ObliqueBadIsZero", "\\Q15;\\Q?;x", 1.0, &TMTextRun::Oblique, 0.0}),
    [](const ::testing::TestParamInfo<RunValueCase>& info) { return std::string(info.param.name); });

TEST(MTextRuns, FontCodesSetNameAndFlags)
{
    const TMTextRun arial = TextRun("\\fArial|b1|i0;x");
    EXPECT_EQ(arial.FontName, "Arial");
    EXPECT_TRUE(arial.Bold);
    EXPECT_FALSE(arial.Italic);

    const TMTextRun shx = Runs("\\fArial|b1|i1;a\\Fromans.shx;x").back();
    EXPECT_EQ(shx.FontName, "romans.shx");
    EXPECT_TRUE(shx.Bold);
    EXPECT_TRUE(shx.Italic);

    // Flags come from the flag parts only, not from the name.
    const TMTextRun named = TextRun("\\fLab1|b0;x");
    EXPECT_EQ(named.FontName, "Lab1");
    EXPECT_FALSE(named.Bold);

    // An endless font argument is not applied.
    const std::string huge(MaxFormatArgumentLength + 1, 'n');
    EXPECT_EQ(Runs("\\fArial;a\\f" + huge + ";x").back().FontName, "Arial");
}

TEST(MTextRuns, DecorationsSwitchOnAndOff)
{
    const TMTextRunArray runs = Runs("\\L\\O\\Ka\\l\\o\\kb");
    ASSERT_EQ(Texts(runs), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(runs[0].Underline && runs[0].Overline && runs[0].Strikeout);
    EXPECT_FALSE(runs[1].Underline || runs[1].Overline || runs[1].Strikeout);
}

TEST(MTextRuns, BreaksAndTabs)
{
    EXPECT_EQ(Kinds(Runs("a\\Pb")), (std::vector<int32_t>{mtrText, mtrBreak, mtrText}));
    EXPECT_EQ(Kinds(Runs("a\nb")), (std::vector<int32_t>{mtrText, mtrBreak, mtrText}));
    EXPECT_EQ(Kinds(Runs("a^Jb")), (std::vector<int32_t>{mtrText, mtrBreak, mtrText}));
    EXPECT_EQ(Kinds(Runs("a\tb^Ic")),
              (std::vector<int32_t>{mtrText, mtrTab, mtrText, mtrTab, mtrText}));

    const TMTextRunArray column = Runs("a\\Nb");
    ASSERT_EQ(column.size(), 3u);
    EXPECT_TRUE(column[1].ColumnBreak);
    EXPECT_FALSE(Runs("a\\Pb")[1].ColumnBreak);

    const TMTextRunArray tab = Runs("\\H3;\t");
    ASSERT_EQ(tab.size(), 1u);
    EXPECT_DOUBLE_EQ(tab[0].Height, 3.0);
}

TEST(MTextRuns, StackedFractionCarriesTheTextFormatting)
{
    const TMTextRunArray runs = Runs("a{\\H2;\\C1;\\L\\S1#2;}");
    ASSERT_EQ(Kinds(runs), (std::vector<int32_t>{mtrText, mtrStack}));
    const TMTextRun& stack = runs[1];
    EXPECT_EQ(stack.StackTop, "1");
    EXPECT_EQ(stack.StackBottom, "2");
    EXPECT_EQ(stack.StackType, '#');
    EXPECT_DOUBLE_EQ(stack.Height, 2.0);
    EXPECT_EQ(stack.Color, Rgb(255, 0, 0));
    EXPECT_FALSE(stack.Underline);
    EXPECT_DOUBLE_EQ(stack.Tracking, 0.0);

    const TMTextRun plain = Runs("\\S12;")[0];
    EXPECT_EQ(plain.StackTop, "12");
    EXPECT_EQ(plain.StackBottom, "");
    EXPECT_EQ(plain.StackType, '/');
    const TMTextRun truncated = Runs("\\S1/")[0];
    EXPECT_EQ(truncated.StackTop, "1");
    EXPECT_EQ(truncated.StackBottom, "");
    EXPECT_EQ(Runs("\\S")[0].Kind, mtrStack);
}

struct TextCase {
    const char* name;
    std::string text;
    std::string shown;
};

class MTextRunTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(MTextRunTextTest, ShowsTheText)
{
    std::string shown;
    for (const TMTextRun& run : Runs(GetParam().text))
        shown += run.Text;
    EXPECT_EQ(shown, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    MTextRuns, MTextRunTextTest,
    ::testing::Values(TextCase{"PercentSpecials", "%%c%%D%%p", "\u00D8\u00B0\u00B1"},
                      TextCase{"PercentOrdinary", "5% %%x", "5% %%x"},
                      TextCase{"PercentAtEnd", "%%", "%%"},
                      TextCase{"CaretSpace", "a^ b", "a^b"},
                      TextCase{"CaretMDropped", "a^Mb", "ab"},
                      TextCase{"CaretOther", "^x^", "^x^"},
                      TextCase{"UnicodeShort", "\\U+41", "A"},
                      TextCase{"UnicodeFourDigits", "\\U+00E9t", "\u00E9t"},
                      TextCase{"UnicodeStopsAfterFour", "\\u+00411", "A1"},
                      TextCase{"UnicodeNoDigits", "\\U+zz", "zz"},
                      TextCase{"UnicodeNoSign", "\\U-41", "-41"},
                      TextCase{"UnicodeNoMinusSign", "\\U+-41", "-41"},
                      TextCase{"UnicodeSurrogate", "\\U+D800", "\uFFFD"},
                      TextCase{"MultibyteSkipped", "a\\M+1A2B3b", "ab"},
                      TextCase{"MultibyteTooShort", "\\M+12", "+12"},
                      TextCase{"NoBreakSpace", "a\\~b", "a b"},
                      TextCase{"EscapedBackslashAndBraces", "\\\\\\{\\}", "\\{}"},
                      TextCase{"SmallLetterWIsNoCode", "\\w1.5;abc", "1.5;abc"},
                      TextCase{"UnknownCodeLetterDropped", "\\Xa\\9b", "ab"},
                      TextCase{"AlignmentCodeIgnored", "\\A1;x", "x"},
                      TextCase{"BackslashAtEnd", "a\\", "a"},
                      TextCase{"CarriageReturnIsText", "a\rb", "a\rb"},
                      TextCase{"StrayBraces", "a}}b{", "ab"},
                      TextCase{"UnterminatedHeight", "a\\H2.5", "a"},
                      TextCase{"Utf8PassesThrough", "\u4E2D\U0001F600", "\u4E2D\U0001F600"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(MTextRuns, OnlyEightGroupLevelsAreSaved)
{
    // The ninth "{" saves nothing, so the eighth "}" already restores the
    // outermost formatting.
    std::string text = "\\C1;";
    for (int32_t level = 2; level <= 10; ++level)
        text += "{\\C" + std::to_string(level) + ";";
    text += "x";
    for (int32_t level = 1; level <= 9; ++level)
        text += "}" + std::to_string(level);
    const TMTextRunArray runs = Runs(text);
    ASSERT_EQ(runs.size(), 10u);
    EXPECT_EQ(runs[0].Color, AciToColor(10));
    EXPECT_EQ(runs[1].Text, "1");
    EXPECT_EQ(runs[1].Color, AciToColor(8));
    EXPECT_EQ(runs[7].Color, AciToColor(2));
    EXPECT_EQ(runs[8].Text, "8");
    EXPECT_EQ(runs[8].Color, AciToColor(1));
    EXPECT_EQ(runs[9].Color, AciToColor(1));
}

TEST(MTextRuns, ParagraphFormattingIsNotSavedByGroups)
{
    const TMTextRunArray runs = Runs("{\\pxqc,i1;a}b\\Pc\\pqr;d", 2.0);
    ASSERT_EQ(Texts(runs), (std::vector<std::string>{"a", "b", "", "c", "d"}));
    EXPECT_EQ(runs[1].Alignment, mtaCenter);
    ASSERT_NE(runs[1].Para, nullptr);
    EXPECT_DOUBLE_EQ(runs[1].Para->IndentFirst, 2.0);
    // Paragraph formatting carries into the next paragraph until changed.
    EXPECT_EQ(runs[3].Alignment, mtaCenter);
    ASSERT_NE(runs[3].Para, nullptr);
    EXPECT_DOUBLE_EQ(runs[3].Para->IndentFirst, 2.0);
    EXPECT_EQ(runs[4].Alignment, mtaRight);
}

TEST(MTextRuns, TabsAndBreaksCarryTheParagraphAlignment)
{
    const TMTextRunArray runs = Runs("\\pxqc;\ta\\Pb");
    ASSERT_EQ(Kinds(runs), (std::vector<int32_t>{mtrTab, mtrText, mtrBreak, mtrText}));
    for (const TMTextRun& run : runs)
        EXPECT_EQ(run.Alignment, mtaCenter);
    EXPECT_EQ(Runs("\t")[0].Alignment, mtaNotSet);
}

TEST(MTextRuns, EndlessTabStopListIsCapped)
{
    std::string text = "\\pt";
    for (int32_t i = 1; i <= 1000; ++i)
        text += std::to_string(i) + ",";
    text += ";a\\Pb";
    const TMTextRunArray runs = Runs(text);
    ASSERT_EQ(runs.size(), 3u);
    ASSERT_NE(runs[2].Para, nullptr);
    ASSERT_EQ(runs[2].Para->Tabs.size(), 64u);
    EXPECT_DOUBLE_EQ(runs[2].Para->Tabs.back().Position, 64.0);
}

TEST(MTextRuns, RunsShareTheirParagraphsFormatting)
{
    // Three tabs and a text under the first stops; a paragraph code after
    // the break gives the runs after it a formatting of their own.
    const TMTextRunArray runs = Runs("\\pt1,2,3;\t\t\ta\\Pb\\pt4;c");
    ASSERT_EQ(Kinds(runs), (std::vector<int32_t>{mtrTab, mtrTab, mtrTab, mtrText, mtrBreak, mtrText, mtrText}));
    ASSERT_NE(runs[0].Para, nullptr);
    for (size_t i = 1; i < 6; ++i)
        EXPECT_EQ(runs[i].Para, runs[0].Para) << "run " << i;
    EXPECT_EQ(runs[0].Para->Tabs.size(), 3u);
    ASSERT_NE(runs[6].Para, nullptr);
    EXPECT_NE(runs[6].Para, runs[0].Para);
    ASSERT_EQ(runs[6].Para->Tabs.size(), 1u);
    EXPECT_DOUBLE_EQ(runs[6].Para->Tabs[0].Position, 4.0);
}

// ---------------------------------------------------------------------------
// Paragraph codes
// ---------------------------------------------------------------------------

TEST(MTextParagraphCodes, ScaledIndentsAndTabStops)
{
    TMTextParaProps para;
    int32_t alignment = mtaNotSet;
    ParseParagraphCode("xi-1,l1,t2,c4,r6", 2.5, para, alignment);
    EXPECT_DOUBLE_EQ(para.IndentFirst, -2.5);
    EXPECT_DOUBLE_EQ(para.IndentLeft, 2.5);
    ASSERT_EQ(para.Tabs.size(), 3u);
    EXPECT_DOUBLE_EQ(para.Tabs[0].Position, 5.0);
    EXPECT_EQ(para.Tabs[0].Kind, 'l');
    EXPECT_DOUBLE_EQ(para.Tabs[1].Position, 10.0);
    EXPECT_EQ(para.Tabs[1].Kind, 'c');
    EXPECT_DOUBLE_EQ(para.Tabs[2].Position, 15.0);
    EXPECT_EQ(para.Tabs[2].Kind, 'r');
    EXPECT_EQ(alignment, mtaNotSet);

    // Without "x" nothing is scaled; a new "t" replaces the stops.
    ParseParagraphCode("r3,b1.5,a0.5,tc1,d2", 2.5, para, alignment);
    EXPECT_DOUBLE_EQ(para.IndentRight, 3.0);
    EXPECT_DOUBLE_EQ(para.SpaceBefore, 1.5);
    EXPECT_DOUBLE_EQ(para.SpaceAfter, 0.5);
    ASSERT_EQ(para.Tabs.size(), 2u);
    EXPECT_EQ(para.Tabs[0].Kind, 'c');
    EXPECT_EQ(para.Tabs[1].Kind, 'd');
    EXPECT_DOUBLE_EQ(para.Tabs[1].Position, 2.0);

    ParseParagraphCode("i*,l*,r*,b*,a*,t", 2.5, para, alignment);
    EXPECT_DOUBLE_EQ(para.IndentFirst, 0.0);
    EXPECT_DOUBLE_EQ(para.IndentLeft, 0.0);
    EXPECT_DOUBLE_EQ(para.IndentRight, 0.0);
    EXPECT_DOUBLE_EQ(para.SpaceBefore, 0.0);
    EXPECT_DOUBLE_EQ(para.SpaceAfter, 0.0);
    EXPECT_TRUE(para.Tabs.empty());
}

TEST(MTextParagraphCodes, AlignmentLetters)
{
    const struct {
        std::string argument;
        int32_t alignment;
    } cases[] = {{"qc", mtaCenter},     {"qR", mtaRight},  {"qj", mtaJustify}, {"qD", mtaDistribute},
                 {"ql", mtaLeft},       {"qz", mtaLeft},   {"q*", mtaNotSet},  {"q", 7},
                 {"xqc", mtaCenter},    {" qr ", mtaRight}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        TMTextParaProps para;
        int32_t alignment = 7;
        ParseParagraphCode(c.argument, 1.0, para, alignment);
        EXPECT_EQ(alignment, c.alignment);
    }
}

TEST(MTextParagraphCodes, LineSpacing)
{
    TMTextParaProps para;
    int32_t alignment = mtaNotSet;
    ParseParagraphCode("xsm1.5", 2.0, para, alignment);
    EXPECT_EQ(para.SpacingMode, 'm');
    EXPECT_DOUBLE_EQ(para.SpacingValue, 1.5);
    ParseParagraphCode("xse3", 2.0, para, alignment);
    EXPECT_EQ(para.SpacingMode, 'e');
    EXPECT_DOUBLE_EQ(para.SpacingValue, 6.0);
    ParseParagraphCode("sx3,sa", 2.0, para, alignment); // neither changes it
    EXPECT_EQ(para.SpacingMode, 'e');
    ParseParagraphCode("sa2", 2.0, para, alignment);
    EXPECT_EQ(para.SpacingMode, 'a');
    EXPECT_DOUBLE_EQ(para.SpacingValue, 2.0);
    ParseParagraphCode("s*", 2.0, para, alignment);
    EXPECT_EQ(para.SpacingMode, '\0');
    EXPECT_DOUBLE_EQ(para.SpacingValue, 0.0);
}

TEST(MTextParagraphCodes, TabListEndsOnlyAtANewList)
{
    // Items after the "t" that start with a code letter are codes again, but
    // the list stays open for later numbers.
    TMTextParaProps para;
    int32_t alignment = mtaNotSet;
    ParseParagraphCode("t1,,x,qc,4,zz", 1.0, para, alignment);
    EXPECT_EQ(alignment, mtaCenter);
    ASSERT_EQ(para.Tabs.size(), 4u);
    EXPECT_DOUBLE_EQ(para.Tabs[1].Position, 0.0); // "x" does not parse
    EXPECT_DOUBLE_EQ(para.Tabs[2].Position, 4.0);
    EXPECT_DOUBLE_EQ(para.Tabs[3].Position, 0.0);
    // Outside a list, unknown letters and bad numbers are harmless.
    TMTextParaProps other;
    ParseParagraphCode("z5,iabc,,", 1.0, other, alignment);
    EXPECT_DOUBLE_EQ(other.IndentFirst, 0.0);
    ParseParagraphCode("", 1.0, other, alignment);
    ParseParagraphCode("x", 1.0, other, alignment);
    EXPECT_TRUE(other.Tabs.empty());
}

TEST(MTextParagraphCodes, ApplyReadsEverySmallLetterCode)
{
    TMTextParaProps para;
    int32_t alignment = mtaNotSet;
    ApplyParagraphCodes("\\pxqc;\\pi1;\\Pl5;\\pr2", 1.0, para, alignment);
    EXPECT_EQ(alignment, mtaCenter);
    EXPECT_DOUBLE_EQ(para.IndentFirst, 1.0);
    EXPECT_DOUBLE_EQ(para.IndentLeft, 0.0);  // "\P" is a break, not a code
    EXPECT_DOUBLE_EQ(para.IndentRight, 0.0); // no ";": the scan ends
}

// ---------------------------------------------------------------------------
// Colour index palette
// ---------------------------------------------------------------------------

struct AciCase {
    const char* name;
    int32_t index;
    TColor color;
};

class AciToColorTest : public ::testing::TestWithParam<AciCase> {};

TEST_P(AciToColorTest, GivesThePaletteColour)
{
    EXPECT_EQ(AciToColor(GetParam().index), GetParam().color);
}

INSTANTIATE_TEST_SUITE_P(
    MTextParser, AciToColorTest,
    ::testing::Values(
        AciCase{"Black0", 0, Rgb(0, 0, 0)}, AciCase{"Red1", 1, Rgb(255, 0, 0)},
        AciCase{"Yellow2", 2, Rgb(255, 255, 0)}, AciCase{"Green3", 3, Rgb(0, 255, 0)},
        AciCase{"Cyan4", 4, Rgb(0, 255, 255)}, AciCase{"Blue5", 5, Rgb(0, 0, 255)},
        AciCase{"Magenta6", 6, Rgb(255, 0, 255)}, AciCase{"White7", 7, Rgb(255, 255, 255)},
        AciCase{"Grey8", 8, Rgb(128, 128, 128)}, AciCase{"LightGrey9", 9, Rgb(192, 192, 192)},
        // Hue rows: hand-computed from the hue, value and floor of each shade.
        AciCase{"Hue0Full10", 10, Rgb(255, 0, 0)}, AciCase{"Hue0Pale11", 11, Rgb(255, 127, 127)},
        AciCase{"Hue0Dark18", 18, Rgb(76, 0, 0)}, AciCase{"Hue15Pale21", 21, Rgb(255, 159, 127)},
        AciCase{"Hue30Full30", 30, Rgb(255, 127, 0)}, AciCase{"Hue45Full40", 40, Rgb(255, 191, 0)},
        AciCase{"Hue60Full50", 50, Rgb(255, 255, 0)}, AciCase{"Hue120Pale95", 95, Rgb(76, 153, 76)},
        AciCase{"Hue180Full130", 130, Rgb(0, 255, 255)},
        AciCase{"Hue195Shade4_144", 144, Rgb(0, 114, 153)},
        AciCase{"Hue240Full170", 170, Rgb(0, 0, 255)},
        AciCase{"Hue285Pale203", 203, Rgb(178, 102, 204)},
        AciCase{"Hue345Pale249", 249, Rgb(76, 38, 47)},
        AciCase{"Grey250", 250, Rgb(51, 51, 51)}, AciCase{"Grey251", 251, Rgb(80, 80, 80)},
        AciCase{"Grey252", 252, Rgb(105, 105, 105)}, AciCase{"Grey253", 253, Rgb(130, 130, 130)},
        AciCase{"Grey254", 254, Rgb(190, 190, 190)}, AciCase{"White255", 255, Rgb(255, 255, 255)},
        AciCase{"BelowRangeWhite", -1, Rgb(255, 255, 255)},
        AciCase{"ByLayerWhite", 256, Rgb(255, 255, 255)},
        AciCase{"LowestWhite", INT_MIN, Rgb(255, 255, 255)},
        AciCase{"HighestWhite", INT_MAX, Rgb(255, 255, 255)}),
    [](const ::testing::TestParamInfo<AciCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Plain text
// ---------------------------------------------------------------------------

class MTextToPlainTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(MTextToPlainTextTest, GivesTheText)
{
    EXPECT_EQ(MTextToPlainText(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    MTextParser, MTextToPlainTextTest,
    ::testing::Values(
        TextCase{"Empty", "", ""},
        TextCase{"FormattedGroup", "{\\fArial|b1;\\H2.5;Ab}c", "Abc"},
        TextCase{"ParagraphBreak", "Line1\\PLine2", "Line1\nLine2"},
        TextCase{"ParagraphCodeDropped", "Line1\\P\\pxqc;Line2", "Line1\nLine2"},
        TextCase{"EveryArgumentCode",
                 "\\A1;\\C1;\\F.shx;\\H2;\\Q5;\\T1;\\W2;\\a1;\\c9;\\f.x;\\h2;\\q5;\\t1;\\w2;x", "x"},
        TextCase{"Decorations", "\\Lu\\l\\Oo\\o\\Kk\\k", "uok"},
        TextCase{"StackDiagonal", "\\S1#2;", "1/2"},
        TextCase{"StackTolerance", "\\S1^2;", "1/2"},
        TextCase{"StackSlash", "a\\S1/2;b", "a1/2b"},
        TextCase{"StackKeepsBackslashes", "\\S1\\#2;", "1\\/2"},
        TextCase{"StackTruncated", "\\S3#4", "3/4"},
        TextCase{"EscapedBackslash", "a\\\\b", "a\\b"},
        TextCase{"EscapedBraces", "\\{x\\}", "{x}"},
        TextCase{"UnicodeUnchanged", "\\U+00B0", "\\U+00B0"},
        TextCase{"ColumnBreakUnchanged", "a\\Nb", "a\\Nb"},
        TextCase{"NoBreakSpaceUnchanged", "a\\~b", "a\\~b"},
        TextCase{"SpecialsUnchanged", "%%d ^I", "%%d ^I"},
        TextCase{"BackslashAtEnd", "a\\", "a\\"},
        TextCase{"UnterminatedArgument", "a\\H2.5", "a"},
        TextCase{"UnknownCodeAsText", "\\X", "\\X"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });
