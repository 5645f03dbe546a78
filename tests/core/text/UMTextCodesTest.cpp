#include "core/text/UMTextCodes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace ordax;

TEST(MTextCodes, ReadCodeArgumentStopsAfterTheSemicolon)
{
    const std::string_view text = "\\H2.5;x\\fArial";
    size_t pos = 2;
    EXPECT_EQ(ReadCodeArgument(text, pos), "2.5");
    EXPECT_EQ(pos, 6u);
    pos = 9;
    EXPECT_EQ(ReadCodeArgument(text, pos), "Arial");
    EXPECT_EQ(pos, text.size());
    EXPECT_EQ(ReadCodeArgument(text, pos), "");
    pos = 100;
    EXPECT_EQ(ReadCodeArgument(text, pos), "");
    EXPECT_EQ(pos, text.size());
}

TEST(MTextCodes, CodesStartAfterAnEvenRunOfBackslashes)
{
    const struct {
        const char* Text;
        size_t Pos;
        bool Starts;
    } cases[] = {
        {"\\P", 0, true},            {"a\\P", 1, true},
        {"a\\\\P", 2, false},        {"a\\\\\\P", 3, true},
        {"a\\\\\\\\P", 4, false}, {"aP", 1, false},
        {"a\\", 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Text << " at " << c.Pos);
        EXPECT_EQ(StartsMTextCode(c.Text, c.Pos), c.Starts);
    }
}

TEST(MTextCodes, FindMTextCodeSkipsEscapedBytes)
{
    // An escaped backslash and a P, an escaped backslash and the code \N, x, the code \P.
    const std::string_view text = "\\\\P\\\\\\Nx\\P";
    EXPECT_EQ(FindMTextCode(text, "PN"), 5u);
    EXPECT_EQ(FindMTextCode(text, "PN", 7), 8u);
    EXPECT_EQ(FindMTextCode(text, "PN", 10), std::string_view::npos);
    EXPECT_EQ(FindMTextCode(text, "\\"), 0u);
    EXPECT_EQ(FindMTextCode("\\", "P"), std::string_view::npos);
}

TEST(MTextCodes, CodeArgumentToIntTakesOnlyDecimalIntegers)
{
    EXPECT_EQ(CodeArgumentToInt("12", 7), 12);
    EXPECT_EQ(CodeArgumentToInt(" -3 ", 7), -3);
    EXPECT_EQ(CodeArgumentToInt("+4", 7), 4);
    for (const char* bad : {"", "+", "+-4", "1.5", "0x10", "$10", "12a", "2147483648"})
        EXPECT_EQ(CodeArgumentToInt(bad, 7), 7) << bad;
    EXPECT_EQ(CodeArgumentToInt("-2147483648", 7), INT32_MIN);
}

TEST(MTextCodes, SplitCodeItemsKeepsEmptyItems)
{
    EXPECT_EQ(SplitCodeItems("a,,b,", ','), (std::vector<std::string_view>{"a", "", "b", ""}));
    EXPECT_EQ(SplitCodeItems("", '|'), (std::vector<std::string_view>{""}));
}

TEST(MTextCodes, ParseFontSpecReadsBoldAndItalicFlags)
{
    const struct {
        std::string spec, name;
        int32_t bold, italic;
    } cases[] = {
        {"Arial|b1|i0|c0|p34", "Arial", 1, 0},
        {"Arial", "Arial", -1, -1},
        {"Arial|B0|Ix", "Arial", 0, 0},
        {"Arial|b|i", "Arial", -1, -1},
        {"", "", -1, -1},
        {"|i1", "", -1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spec);
        std::string name = "old";
        int32_t bold = 9, italic = 9;
        ParseFontSpec(c.spec, name, bold, italic);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(bold, c.bold);
        EXPECT_EQ(italic, c.italic);
    }
}

TEST(MTextCodes, BuildFontSpecReplacesOrAddsFlags)
{
    EXPECT_EQ(BuildFontSpec("Arial|b0|i0|c0|p34", "Verdana", 1, -1), "Verdana|b1|i0|c0|p34");
    EXPECT_EQ(BuildFontSpec("Arial|c0|p34", "Arial", 1, 0), "Arial|b1|i0|c0|p34");
    EXPECT_EQ(BuildFontSpec("", "Arial", -1, 1), "Arial|i1");
    EXPECT_EQ(BuildFontSpec("", "Arial", -1, -1), "Arial");
    EXPECT_EQ(BuildFontSpec("Arial|B1", "Arial", -1, -1), "Arial|B1");
}

TEST(MTextCodes, Utf8Helpers)
{
    EXPECT_EQ(Utf8CharLength(0x41), 1);
    EXPECT_EQ(Utf8CharLength(0x80), 1);
    EXPECT_EQ(Utf8CharLength(0xBF), 1);
    EXPECT_EQ(Utf8CharLength(0xC0), 2);
    EXPECT_EQ(Utf8CharLength(0xDF), 2);
    EXPECT_EQ(Utf8CharLength(0xE0), 3);
    EXPECT_EQ(Utf8CharLength(0xF7), 4);
    EXPECT_EQ(Utf8CharLength(0xF8), 1);
    EXPECT_EQ(SplitUtf8("a\u00E9\u20AC\U0001F600\xE2\x82"),
              (std::vector<std::string>{"a", "\u00E9", "\u20AC", "\U0001F600", "\xE2\x82"}));
    EXPECT_TRUE(SplitUtf8("").empty());

    EXPECT_EQ(CodePointToUtf8(0x41), "A");
    EXPECT_EQ(CodePointToUtf8(0x7F), "\x7F");
    EXPECT_EQ(CodePointToUtf8(0x80), "\u0080");
    EXPECT_EQ(CodePointToUtf8(0x7FF), "\u07FF");
    EXPECT_EQ(CodePointToUtf8(0x800), "\u0800");
    EXPECT_EQ(CodePointToUtf8(0xFFFF), "\uFFFF");
    EXPECT_EQ(CodePointToUtf8(0x10000), "\U00010000");
    EXPECT_EQ(CodePointToUtf8(0x10FFFF), "\U0010FFFF");
    for (int32_t invalid : {0xD800, 0xDFFF, 0x110000, -1})
        EXPECT_EQ(CodePointToUtf8(invalid), "\uFFFD") << invalid;
}
