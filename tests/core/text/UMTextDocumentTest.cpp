#include "core/text/UMTextDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace ordax;

namespace {

TMTextDocument Load(std::string_view text)
{
    TMTextDocument document;
    document.LoadFromMText(text);
    return document;
}

TMTextItem Character(std::string text, TMTextCharProps props = {})
{
    TMTextItem item;
    item.Text = std::move(text);
    item.Props = std::move(props);
    return item;
}

TMTextItem ParagraphBreak()
{
    TMTextItem item;
    item.Kind = mtiParaBreak;
    item.Raw = "\\P";
    return item;
}

std::vector<int32_t> Kinds(const TMTextDocument& document)
{
    std::vector<int32_t> kinds;
    for (int32_t i = 0; i < document.Count(); ++i)
        kinds.push_back(document.GetItem(i).Kind);
    return kinds;
}

std::vector<std::string> ParagraphCodes(const TMTextDocument& document)
{
    std::vector<std::string> codes;
    for (int32_t i = 0; i < document.ParagraphCount(); ++i)
        codes.push_back(document.GetParagraphCodes(i));
    return codes;
}

} // namespace

// ---------------------------------------------------------------------------
// Reading and writing back
// ---------------------------------------------------------------------------

struct RoundTripCase {
    const char* name;
    std::string text;
    std::string plain; // what the caret walks over
};

class MTextRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(MTextRoundTripTest, WritesBackTheSameString)
{
    const RoundTripCase& c = GetParam();
    const TMTextDocument document = Load(c.text);
    EXPECT_EQ(document.ToMText(), c.text);
    EXPECT_EQ(document.PlainText(), c.plain);
    const std::vector<int32_t> kinds = Kinds(document);
    EXPECT_EQ(document.ParagraphCount(), 1 + std::count(kinds.begin(), kinds.end(), mtiParaBreak));
}

INSTANTIATE_TEST_SUITE_P(
    MTextDocument, MTextRoundTripTest,
    ::testing::Values(
        RoundTripCase{"Empty", "", ""},
        RoundTripCase{"PlainText", "Road 12 ok", "Road 12 ok"},
        RoundTripCase{"ParagraphBreak", "Line1\\PLine2", "Line1\nLine2"},
        RoundTripCase{"LineFeedBreak", "a\nb", "a\nb"},
        RoundTripCase{"ColumnBreak", "a\\Nb", "a\nb"},
        RoundTripCase{"TabByte", "a\tb", "a\tb"},
        RoundTripCase{"ParagraphIndentsAndTabs", "\\pxi-3,l3,t4,c8,r12;a\\P\\pi1,l2,r0,t;b",
                      "a\nb"},
        RoundTripCase{"ParagraphAlignmentAndSpacing", "\\pxqc,sm1.5;a\\P\\pxb0.5,a1;b", "a\nb"},
        RoundTripCase{"ShxFont", "{\\Fromans.shx;ab}c", "abc"},
        RoundTripCase{"FontSpec", "{\\fArial|b1|i0|c0|p34;Bold}", "Bold"},
        RoundTripCase{"HeightAbsolute", "{\\H2.5;ab}c", "abc"},
        RoundTripCase{"HeightRelative", "{\\H0.75x;ab}", "ab"},
        RoundTripCase{"HeightEightDecimals", "{\\H0.12345678;a}", "a"},
        RoundTripCase{"WidthFactor", "{\\W1.5;w}", "w"},
        RoundTripCase{"Oblique", "{\\Q15;q}", "q"},
        RoundTripCase{"Tracking", "{\\T1.2;t}", "t"},
        RoundTripCase{"CharacterAlignment", "{\\A1;a}", "a"},
        RoundTripCase{"ColourIndex", "{\\C1;red}", "red"},
        RoundTripCase{"TrueColour", "{\\c16711680;rgb}", "rgb"},
        RoundTripCase{"Decorations", "a{\\L\\O\\Kb}c", "abc"},
        RoundTripCase{"EveryCharacterCodeInOrder",
                      "{\\Fromans.shx;\\H2;\\W0.8;\\Q10;\\T1.1;\\C3;\\A2;\\L\\O\\Kx}", "x"},
        RoundTripCase{"AdjacentGroups", "{\\H2;a}{\\C1;b}c", "abc"},
        RoundTripCase{"StackSlash", "\\S1/2;", "1/2"},
        RoundTripCase{"StackDiagonal", "\\S3#4;", "3#4"},
        RoundTripCase{"StackTolerance", "\\S+0.1^-0.2;", "+0.1^-0.2"},
        RoundTripCase{"StackEscapedSeparator", "\\S1\\/2/3;", "1/2/3"},
        RoundTripCase{"StackInGroup", "{\\H2;x\\S1/2;}", "x1/2"},
        RoundTripCase{"NoBreakSpace", "a\\~b", "a\u00A0b"},
        RoundTripCase{"EscapedBackslashAndBraces", "a\\\\b\\{c\\}", "a\\b{c}"},
        RoundTripCase{"PercentSpecials", "%%c %%d %%p %%C%%D%%P", "\u00D8 \u00B0 \u00B1 \u00D8\u00B0\u00B1"},
        RoundTripCase{"PercentOrdinary", "5% %%x %", "5% %%x %"},
        RoundTripCase{"CaretCodes", "a^Ib^ c^Jd^Me^x^", "a\tb^c\nde^x^"},
        RoundTripCase{"Unicode", "caf\\U+00E9 \\u+20AC", "caf\u00E9 \u20AC"},
        RoundTripCase{"UnicodeSurrogateKeepsItsCode", "\\U+D83D", "\uFFFD"},
        RoundTripCase{"MultibyteCode", "a\\M+1A2B3b", "ab"},
        RoundTripCase{"UnknownCodesKept", "\\Xa\\Bb\\9c", "abc"},
        RoundTripCase{"CarriageReturnKept", "a\r\nb", "a\nb"},
        RoundTripCase{"EscapedFieldCode", "%<\\\\AcVar Date \\\\f \"M/d/yyyy\">%",
                      "%<\\AcVar Date \\f \"M/d/yyyy\">%"},
        RoundTripCase{"MultibyteUtf8", "\u00C4\u4E2D\U0001F600", "\u00C4\u4E2D\U0001F600"},
        RoundTripCase{"BrokenUtf8Bytes", "\xFF\x80z\xC3", "\xFF\x80z\xC3"}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

TEST(MTextDocument, GroupsAreWrittenAsOneGroupPerRunOfEqualFormatting)
{
    // Nested and repeated groups are flattened; an unformatted character
    // stands outside every group.
    EXPECT_EQ(Load("{\\H2;a{\\C1;b}c}d").ToMText(), "{\\H2;a}{\\H2;\\C1;b}{\\H2;c}d");
    EXPECT_EQ(Load("{\\H2;a}{\\H2;b}").ToMText(), "{\\H2;ab}");
    EXPECT_EQ(Load("\\H2.5;ab").ToMText(), "{\\H2.5;ab}");
    EXPECT_EQ(Load("\\h2;\\w1.5;\\q5;\\t2;\\a1;\\fx;a").ToMText(), "{\\fx;\\H2;\\W1.5;\\Q5;\\T2;\\A1;a}");
    // A group never spans a break.
    EXPECT_EQ(Load("{\\C1;a\\Pb}").ToMText(), "{\\C1;a}\\P{\\C1;b}");
}

TEST(MTextDocument, ItemsCarryTheFormattingInForce)
{
    const TMTextDocument document = Load("{\\H2.5;ab}c");
    ASSERT_EQ(document.Count(), 3);
    EXPECT_EQ(document.GetItem(0).Props.HeightMode, 1);
    EXPECT_DOUBLE_EQ(document.GetItem(1).Props.Height, 2.5);
    EXPECT_TRUE(CharPropsIsEmpty(document.GetItem(2).Props));
    EXPECT_EQ(document.GetItem(2).Text, "c");
    EXPECT_EQ(document.GetItem(2).Raw, "");

    const TMTextItem font = Load("\\fArial|b1;\\L\\Ox\\o\\l").GetItem(0);
    EXPECT_EQ(font.Props.FontName, "Arial|b1");
    EXPECT_FALSE(font.Props.IsShx);
    EXPECT_TRUE(font.Props.Underline);
    EXPECT_TRUE(font.Props.Overline);
    EXPECT_FALSE(font.Props.Strikeout);
    EXPECT_TRUE(Load("\\Fromans.shx;x").GetItem(0).Props.IsShx);
}

struct HeightCase {
    const char* name;
    std::string text;
    int32_t mode;
    double height;
};

class MTextHeightTest : public ::testing::TestWithParam<HeightCase> {};

TEST_P(MTextHeightTest, GivesModeAndHeight)
{
    const HeightCase& c = GetParam();
    const TMTextDocument document = Load(c.text);
    ASSERT_EQ(document.Count(), 1);
    const TMTextCharProps props = document.GetItem(0).Props;
    EXPECT_EQ(props.HeightMode, c.mode);
    if (c.mode != 0) {
        EXPECT_DOUBLE_EQ(props.Height, c.height);
    }
}

INSTANTIATE_TEST_SUITE_P(
    MTextDocument, MTextHeightTest,
    ::testing::Values(HeightCase{"Absolute", "\\H2;a", 1, 2.0},
                      HeightCase{"FactorOfAbsolute", "\\H2;\\H0.5x;a", 1, 1.0},
                      HeightCase{"FactorOfFactor", "\\H0.5x;\\H0.5x;a", 2, 0.25},
                      HeightCase{"CapitalX", "\\H3X;a", 2, 3.0},
                      HeightCase{"BlanksTrimmed", "\\H 1.5 ;a", 1, 1.5},
                      HeightCase{"AbsoluteReplacesFactor", "\\H0.5x;\\H4;a", 1, 4.0},
                      HeightCase{"NotANumberIgnored", "\\Habc;a", 0, 0.0},
                      HeightCase{"EmptyIgnored", "\\H;a", 0, 0.0},
                      HeightCase{"BareFactorIgnored", "\\Hx;a", 0, 0.0},
                      HeightCase{"CommaIsNoDecimalPoint", "\\H2,5;a", 0, 0.0},
                      HeightCase{"BadFactorKeepsHeight", "\\H2;\\Hyx;a", 1, 2.0}),
    [](const ::testing::TestParamInfo<HeightCase>& info) { return std::string(info.param.name); });

TEST(MTextDocument, ColourCodesFallBackWhenNotAnInteger)
{
    const auto props = [](std::string_view text) { return Load(text).GetItem(0).Props; };
    EXPECT_EQ(props("\\C;a").ColorMode, 1);
    EXPECT_EQ(props("\\C;a").Color, 7);
    EXPECT_EQ(props("\\C1.5;a").Color, 7);
    EXPECT_EQ(props("\\C12;a").Color, 12);
    EXPECT_EQ(props("\\C +3 ;a").Color, 3);
    EXPECT_EQ(props("\\c;a").ColorMode, 2);
    EXPECT_EQ(props("\\c;a").Color, 0);
    EXPECT_EQ(props("\\c99999999999;a").Color, 0);
    EXPECT_EQ(props("\\c-5;a").Color, -5);
}

TEST(MTextDocument, SpecialCharactersKeepTheirSourceSpelling)
{
    const TMTextDocument degree = Load("%%d");
    ASSERT_EQ(degree.Count(), 1);
    EXPECT_EQ(degree.GetItem(0).Text, "\u00B0");
    EXPECT_EQ(degree.GetItem(0).Raw, "%%d");

    const TMTextDocument notSpecial = Load("%%x");
    ASSERT_EQ(notSpecial.Count(), 3);
    EXPECT_EQ(notSpecial.GetItem(1).Text, "%");
    EXPECT_EQ(notSpecial.GetItem(1).Raw, "");

    const TMTextItem e = Load("\\U+00E9").GetItem(0);
    EXPECT_EQ(e.Text, "\u00E9");
    EXPECT_EQ(e.Raw, "\\U+00E9");

    // Not "+" and four hex digits: a preserved "\U", then plain characters.
    const TMTextDocument malformed = Load("\\U+00G9");
    ASSERT_EQ(malformed.Count(), 6);
    EXPECT_EQ(malformed.GetItem(0).Kind, mtiCode);
    EXPECT_EQ(malformed.GetItem(0).Raw, "\\U");
    EXPECT_EQ(malformed.PlainText(), "+00G9");
    EXPECT_EQ(malformed.ToMText(), "\\U+00G9");
    EXPECT_EQ(Load("\\U+12").PlainText(), "+12");

    const TMTextItem code = Load("a\\").GetItem(1);
    EXPECT_EQ(code.Kind, mtiCode);
    EXPECT_EQ(code.Raw, "\\");
}

TEST(MTextDocument, StackedFractionsSplitAtTheFirstSeparator)
{
    struct Case {
        std::string text, top, bottom;
        char type;
        std::string raw;
    };
    const Case cases[] = {
        {"\\S1/2;", "1", "2", '/', "\\S1/2;"},
        {"\\S1#2;", "1", "2", '#', "\\S1#2;"},
        {"\\S1^2;", "1", "2", '^', "\\S1^2;"},
        {"\\S12;", "12", "", '/', "\\S12;"},
        {"\\S1\\/2/3;", "1/2", "3", '/', "\\S1\\/2/3;"},
        {"\\S1/2#3;", "1", "2#3", '/', "\\S1/2#3;"},
        {"\\S^2;", "", "2", '^', "\\S^2;"},
        // Truncated: the argument runs to the end and gains its ";".
        {"\\S1/2", "1", "2", '/', "\\S1/2;"},
        {"\\S", "", "", '/', "\\S;"},
        {"\\S1\\", "1\\", "", '/', "\\S1\\;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TMTextDocument document = Load(c.text);
        ASSERT_EQ(document.Count(), 1);
        const TMTextItem item = document.GetItem(0);
        EXPECT_EQ(item.Kind, mtiStack);
        EXPECT_EQ(item.StackTop, c.top);
        EXPECT_EQ(item.StackBottom, c.bottom);
        EXPECT_EQ(item.StackType, c.type);
        EXPECT_EQ(item.Raw, c.raw);
        EXPECT_EQ(document.ToMText(), c.raw);
    }
    // The argument ends at the first ";", escaped or not.
    const TMTextDocument escapedEnd = Load("\\S1\\;2;");
    EXPECT_EQ(escapedEnd.GetItem(0).StackTop, "1\\");
    EXPECT_EQ(escapedEnd.PlainText(), "1\\/2;");
}

TEST(MTextDocument, ParagraphCodeMovesToTheStartOfItsParagraph)
{
    const TMTextDocument document = Load("ab\\pxqc;cd\\Pe\\pi1;\\pl2;");
    EXPECT_EQ(ParagraphCodes(document), (std::vector<std::string>{"\\pxqc;", "\\pi1;\\pl2;"}));
    EXPECT_EQ(document.ToMText(), "\\pxqc;abcd\\P\\pi1;\\pl2;e");
    // A column break does not start a paragraph entry.
    EXPECT_EQ(Load("a\\Nb\\pi1;").ParagraphCount(), 1);
}

TEST(MTextDocument, BadInputIsKeptAndNeverFails)
{
    // A stray "}" is ignored; an unclosed "{" keeps its formatting to the end.
    EXPECT_EQ(Load("a}b}").ToMText(), "ab");
    EXPECT_EQ(Load("{\\C1;a").ToMText(), "{\\C1;a}");
    EXPECT_EQ(Load("{{{").Count(), 0);
    // Unterminated codes run to the end of the text.
    EXPECT_EQ(Load("a\\H2.5").ToMText(), "a");
    EXPECT_EQ(Load("\\fArial").Count(), 0);
    EXPECT_EQ(Load("x\\pxqc").ToMText(), "\\pxqc;x");
    // Short multibyte codes are preserved codes followed by text.
    const TMTextDocument shortCode = Load("\\M+12");
    EXPECT_EQ(Kinds(shortCode), (std::vector<int32_t>{mtiCode, mtiChar, mtiChar, mtiChar}));
    EXPECT_EQ(shortCode.ToMText(), "\\M+12");
    // A UTF-8 lead byte at the end is cut to what is there.
    const TMTextDocument cut = Load("a\xE2\x82");
    ASSERT_EQ(cut.Count(), 2);
    EXPECT_EQ(cut.GetItem(1).Text, "\xE2\x82");
}

TEST(MTextDocument, OverlongFormatArgumentIsKeptAsACode)
{
    const std::string font = "\\f" + std::string(MaxFormatArgumentLength + 1, 'n') + ";";
    const TMTextDocument document = Load("{" + font + "ab}");
    ASSERT_EQ(document.Count(), 3);
    EXPECT_EQ(document.GetItem(0).Kind, mtiCode);
    EXPECT_EQ(document.GetItem(0).Raw, font);
    EXPECT_TRUE(CharPropsIsEmpty(document.GetItem(1).Props));
    EXPECT_EQ(document.ToMText(), font + "ab");

    const std::string longest(MaxFormatArgumentLength, 'n');
    EXPECT_EQ(Load("\\f" + longest + ";a").GetItem(0).Props.FontName, longest);
}

TEST(MTextDocument, TypedCharactersAreWrittenSoThatTheyReadBack)
{
    TMTextDocument document;
    for (const char* text : {"\\", "{", "}", "a"})
        document.AddItem(Character(text));
    EXPECT_EQ(document.ToMText(), "\\\\\\{\\}a");
    EXPECT_EQ(Load(document.ToMText()).PlainText(), "\\{}a");

    // "%" and "^" have no escape: typed codes read back as what they spell.
    TMTextDocument percent;
    for (const char* text : {"%", "%", "d"})
        percent.AddItem(Character(text));
    EXPECT_EQ(percent.ToMText(), "%%d");
    EXPECT_EQ(Load(percent.ToMText()).PlainText(), "\u00B0");
    TMTextDocument caret;
    for (const char* text : {"^", "I", "^", "J", "^", "M"})
        caret.AddItem(Character(text));
    EXPECT_EQ(Kinds(Load(caret.ToMText())), (std::vector<int32_t>{mtiTab, mtiParaBreak, mtiCode}));
}

TEST(MTextDocument, ItemsMadeWithoutSourceSpellingAreSpelledOut)
{
    TMTextDocument document;
    document.AddItem(Character("a"));
    TMTextItem paragraph;
    paragraph.Kind = mtiParaBreak;
    document.AddItem(paragraph);
    TMTextItem column;
    column.Kind = mtiColumnBreak;
    document.AddItem(column);
    TMTextItem tab;
    tab.Kind = mtiTab;
    document.AddItem(tab);
    TMTextItem stack;
    stack.Kind = mtiStack;
    stack.StackTop = "1/2";
    stack.StackBottom = "3\\";
    stack.StackType = '#';
    document.AddItem(stack);
    EXPECT_EQ(document.ToMText(), "a\\P\\N\t\\S1\\/2#3\\\\;");
    const TMTextItem back = Load(document.ToMText()).GetItem(4);
    EXPECT_EQ(back.StackTop, "1/2");
    EXPECT_EQ(back.StackBottom, "3\\");
    EXPECT_EQ(back.StackType, '#');
}

// ---------------------------------------------------------------------------
// Editing
// ---------------------------------------------------------------------------

TEST(MTextDocument, InsertedCharacterSplitsAFormattedRun)
{
    TMTextDocument document = Load("{\\H2;ab}c");
    document.InsertItem(1, Character("X"));
    EXPECT_EQ(document.ToMText(), "{\\H2;a}X{\\H2;b}c");
    document.InsertItem(-5, Character("<"));
    document.InsertItem(100, Character(">"));
    EXPECT_EQ(document.PlainText(), "<aXbc>");
}

TEST(MTextDocument, InsertedParagraphBreakCopiesTheParagraphCodes)
{
    TMTextDocument document = Load("\\pxqc;ab\\P\\pi1;cd");
    document.InsertItem(4, ParagraphBreak());
    EXPECT_EQ(ParagraphCodes(document), (std::vector<std::string>{"\\pxqc;", "\\pi1;", "\\pi1;"}));
    EXPECT_EQ(document.ToMText(), "\\pxqc;ab\\P\\pi1;c\\P\\pi1;d");
    document.InsertItem(0, ParagraphBreak());
    EXPECT_EQ(document.GetParagraphCodes(1), "\\pxqc;");
    EXPECT_EQ(document.ParagraphIndexOf(1), 1);
    EXPECT_EQ(document.ParagraphIndexOf(100), 3);
    EXPECT_EQ(document.ParagraphIndexOf(-1), 0);
}

TEST(MTextDocument, DeleteAcrossRunsKeepsEachItemsFormatting)
{
    TMTextDocument document = Load("{\\H2;ab}{\\C1;cd}e");
    document.DeleteItems(1, 2);
    EXPECT_EQ(document.ToMText(), "{\\H2;a}{\\C1;d}e");
    document.DeleteItems(-1, 2); // starts at 0 and deletes one item
    EXPECT_EQ(document.ToMText(), "{\\C1;d}e");
    document.DeleteItems(1, 10);
    EXPECT_EQ(document.ToMText(), "{\\C1;d}");
    document.DeleteItems(0, 0);
    document.DeleteItems(5, 1);
    document.DeleteItems(-3, 2);
    EXPECT_EQ(document.Count(), 1);
}

TEST(MTextDocument, DeletedParagraphBreakJoinsParagraphs)
{
    // The second paragraph's codes go; as they differed from the first's, the
    // third paragraph keeps them in front of its own.
    TMTextDocument document = Load("\\pi1;a\\P\\pi2;b\\P\\pl3;c");
    document.DeleteItems(1, 1);
    EXPECT_EQ(ParagraphCodes(document), (std::vector<std::string>{"\\pi1;", "\\pi2;\\pl3;"}));
    EXPECT_EQ(document.ToMText(), "\\pi1;ab\\P\\pi2;\\pl3;c");

    TMTextDocument same = Load("\\pi1;a\\P\\pi1;b\\Pc");
    same.DeleteItems(1, 1);
    EXPECT_EQ(ParagraphCodes(same), (std::vector<std::string>{"\\pi1;", ""}));

    // Two breaks in one deletion, merged from the last to the first.
    TMTextDocument two = Load("a\\P\\pi1;b\\P\\pi2;c\\Pd");
    two.DeleteItems(1, 3);
    EXPECT_EQ(ParagraphCodes(two), (std::vector<std::string>{"", "\\pi1;\\pi2;"}));
    EXPECT_EQ(two.ToMText(), "ac\\P\\pi1;\\pi2;d");
}

TEST(MTextDocument, RangesAreSelfContained)
{
    const TMTextDocument document = Load("\\pxqc;a{\\H2;b}\\P\\pi1;cd\\Nef");
    EXPECT_EQ(document.ToMTextRange(3, 4), "\\pxqc;\\pi1;cd");
    EXPECT_EQ(document.ToMTextRange(1, 1), "\\pxqc;{\\H2;b}");
    // A closing column break ends the range's text as a paragraph break; a
    // closing paragraph break brings no codes of the next paragraph.
    EXPECT_EQ(document.ToMTextRange(3, 5), "\\pxqc;\\pi1;cd\\P");
    EXPECT_EQ(document.ToMTextRange(0, 2), "\\pxqc;a{\\H2;b}\\P");
    EXPECT_EQ(document.ToMTextRange(-3, 100), document.ToMText());
    EXPECT_EQ(document.ToMTextRange(5, 2), "\\pxqc;\\pi1;");
}

TEST(MTextDocument, ItemAccessOutOfRangeIsHarmless)
{
    TMTextDocument document = Load("ab");
    EXPECT_EQ(document.GetItem(-1).Text, "");
    EXPECT_EQ(document.GetItem(2).Text, "");
    TMTextCharProps red;
    red.ColorMode = 1;
    red.Color = 1;
    document.SetItemProps(5, red);
    document.SetItemProps(1, red);
    EXPECT_EQ(document.ToMText(), "a{\\C1;b}");
}

TEST(MTextDocument, ClearLeavesOneEmptyParagraph)
{
    TMTextDocument document;
    EXPECT_EQ(document.ParagraphCount(), 1);
    EXPECT_EQ(document.ToMText(), "");
    document.LoadFromMText("\\pxqc;a\\Pb");
    document.Clear();
    EXPECT_EQ(document.Count(), 0);
    EXPECT_EQ(ParagraphCodes(document), (std::vector<std::string>{""}));
    // Loading replaces what was there.
    document.LoadFromMText("x\\Py");
    document.LoadFromMText("z");
    EXPECT_EQ(document.ToMText(), "z");
    EXPECT_EQ(document.ParagraphCount(), 1);
}

TEST(MTextDocument, ParagraphCodesGrowOnlyWhereAsked)
{
    TMTextDocument document = Load("a");
    document.SetParagraphCodes(-1, "\\pi1;");
    EXPECT_EQ(document.ParagraphCount(), 1);
    document.SetParagraphCodes(2, "\\pi2;");
    EXPECT_EQ(ParagraphCodes(document), (std::vector<std::string>{"", "", "\\pi2;"}));
    EXPECT_EQ(document.GetParagraphCodes(7), "");
    EXPECT_EQ(document.GetParagraphCodes(-1), "");
}

TEST(MTextDocument, ParagraphAlignmentIsTheLastAlignmentCode)
{
    const struct {
        std::string codes;
        char alignment;
    } cases[] = {{"\\pxqc;", 'c'}, {"\\pxqR;", 'r'}, {"", '\0'},       {"\\pi1,qj;", 'j'},
                 {"\\pxi1;", '\0'}, {"\\pql;\\pxqd;", 'd'}, {"\\pxq*;", '*'}, {"qc", '\0'},
                 {"\\pxqz;", '\0'}, {"\\pxq", '\0'}};
    TMTextDocument document;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codes);
        document.SetParagraphCodes(0, c.codes);
        EXPECT_EQ(document.GetParagraphAlignment(0), c.alignment);
    }
    EXPECT_EQ(document.GetParagraphAlignment(5), '\0');
}

TEST(MTextDocument, SetParagraphAlignmentReplacesOrAppends)
{
    TMTextDocument document = Load("\\pi1,qc;\\pxqj;a\\Pb");
    document.SetParagraphAlignment(0, 'r');
    EXPECT_EQ(document.GetParagraphCodes(0), "\\pi1,qc;\\pxqr;");
    document.SetParagraphAlignment(1, 'c');
    EXPECT_EQ(document.GetParagraphCodes(1), "\\pxqc;");
    document.SetParagraphAlignment(-1, 'c');
    EXPECT_EQ(document.ParagraphCount(), 2);
}

TEST(MTextDocument, SetParagraphIndentCodesReplacesIndentsAndTabs)
{
    const struct {
        std::string entry, codes, result;
    } cases[] = {
        {"\\pxi-3,l3,t4,8,qc;", "i1,l2,r0,t", "\\pxqc;\\pi1,l2,r0,t;"},
        {"", "i1,l0,r0,t", "\\pi1,l0,r0,t;"},
        {"\\pi1,l2;", "l5", "\\pl5;"},
        {"\\pxt1,c2,r3,sm1.5, b2 ;\\pxqc;", "i0", "\\pxsm1.5,b2;\\pxqc;\\pi0;"},
        {"\\pqr,r1;x\\pi2", "l1", "\\pqr;x\\pi2\\pl1;"},
        {"\\Pi1;", "l1", "\\Pi1;\\pl1;"},
    };
    TMTextDocument document;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        document.SetParagraphCodes(0, c.entry);
        document.SetParagraphIndentCodes(0, c.codes);
        EXPECT_EQ(document.GetParagraphCodes(0), c.result);
    }
}

// ---------------------------------------------------------------------------
// Unit-level helpers
// ---------------------------------------------------------------------------

TEST(MTextDocumentHelpers, ItemSlotsAreWhatTheCaretWalksOver)
{
    const TMTextDocument document = Load("a\t\\P\\N\\S\u00BD#x;\\X");
    ASSERT_EQ(document.Count(), 6);
    EXPECT_EQ(ItemSlots(document.GetItem(0)), (std::vector<std::string>{"a"}));
    EXPECT_EQ(ItemSlots(document.GetItem(1)), (std::vector<std::string>{"\t"}));
    EXPECT_EQ(ItemSlots(document.GetItem(2)), (std::vector<std::string>{"\n"}));
    EXPECT_EQ(ItemSlots(document.GetItem(3)), (std::vector<std::string>{"\n"}));
    EXPECT_EQ(ItemSlots(document.GetItem(4)), (std::vector<std::string>{"\u00BD", "#", "x"}));
    EXPECT_EQ(ItemSlotCount(document.GetItem(4)), 3);
    EXPECT_EQ(ItemSlotCount(document.GetItem(5)), 0);
}

TEST(MTextDocumentHelpers, CharPropsCompareOnlyWhatIsSet)
{
    TMTextCharProps a, b;
    b.Height = 5.0;
    b.Color = 3;
    EXPECT_TRUE(CharPropsEqual(a, b));
    EXPECT_TRUE(CharPropsIsEmpty(b));
    a.HeightMode = b.HeightMode = 1;
    a.Height = 5.0 + 5e-10;
    EXPECT_TRUE(CharPropsEqual(a, b));
    a.Height = 5.0 + 2e-9;
    EXPECT_FALSE(CharPropsEqual(a, b));
    a.Height = 5.0;
    a.ColorMode = b.ColorMode = 1;
    EXPECT_FALSE(CharPropsEqual(a, b));
    a.Color = 3;
    EXPECT_TRUE(CharPropsEqual(a, b));
    b.Strikeout = true;
    EXPECT_FALSE(CharPropsEqual(a, b));
    TMTextCharProps shx;
    shx.IsShx = true;
    EXPECT_FALSE(CharPropsIsEmpty(shx));
}

TEST(MTextDocumentHelpers, FormatCharPropsWritesCodesInFixedOrder)
{
    TMTextCharProps props;
    props.Strikeout = true;
    props.AlignText = "1";
    props.ColorMode = 2;
    props.Color = 255;
    props.TrackingText = "1.1";
    props.HeightMode = 2;
    props.Height = 1.0 / 3.0;
    props.FontName = "txt";
    props.IsShx = true;
    EXPECT_EQ(FormatCharProps(props), "\\Ftxt;\\H0.33333333x;\\T1.1;\\c255;\\A1;\\K");
    EXPECT_EQ(FormatCharProps(TMTextCharProps()), "");
}
