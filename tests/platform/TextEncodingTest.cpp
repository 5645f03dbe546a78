#include "platform/TextEncoding.h"

#include "support/AnsiCodePageScope.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace ordax;

namespace {

struct TUtf8Case {
    const char* Name;
    std::string Bytes;
    bool Valid;
};

const TUtf8Case Utf8Cases[] = {
    {"Empty", "", true},
    {"Ascii", "DASHED,__ __", true},
    {"TwoByte", "\xC3\xA9", true},
    {"ThreeByte", "\xE2\x82\xAC", true},
    {"FourByte", "\xF0\x9F\x98\x80", true},
    {"Latin1Byte", "caf\xE9", false},
    {"OverlongSlash", "\xC0\xAF", false},
    {"OverlongThreeByte", "\xE0\x80\xAF", false},
    {"Surrogate", "\xED\xA0\x80", false},
    {"AboveUnicode", "\xF4\x90\x80\x80", false},
    {"TruncatedAtEnd", "ab\xE2\x82", false},
    {"LoneContinuation", "\x80", false},
};

} // namespace

TEST(TextEncoding, Utf8ValidationFollowsTheStandard)
{
    for (const TUtf8Case& c : Utf8Cases)
        EXPECT_EQ(IsValidUtf8(c.Bytes), c.Valid) << c.Name;
}

TEST(TextEncoding, SanitizeReplacesEachBadByteAndKeepsTheRest)
{
    EXPECT_EQ(SanitizeUtf8("caf\xE9!"), "caf\xEF\xBF\xBD!");
    EXPECT_EQ(SanitizeUtf8("\xE2\x82"), "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(SanitizeUtf8("\xC3\xA9"), "\xC3\xA9");
}

TEST(TextEncoding, ConvertsSingleByteCodePages)
{
    std::string text;
    ASSERT_TRUE(ConvertToUtf8("\xC1\xE1", "cp1253", text)); // Greek capital and small alpha
    EXPECT_EQ(text, "\xCE\x91\xCE\xB1");
    ASSERT_TRUE(ConvertToUtf8("caf\xE9 \x80", "cp1252", text));
    EXPECT_EQ(text, "caf\xC3\xA9 \xE2\x82\xAC");
}

TEST(TextEncoding, UndefinedBytesBecomeReplacementCharacters)
{
    // 0x81 has no character in Windows-1252.
    std::string text;
    ASSERT_TRUE(ConvertToUtf8("a\x81" "b", "cp1252", text));
    EXPECT_EQ(text, "a\xEF\xBF\xBD" "b");
}

TEST(TextEncoding, ConversionsNeverHandOnIllFormedUtf8)
{
    // One U+FFFD for every byte of an ill-formed sequence, as SanitizeUtf8 gives.
    const auto replacements = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "\xEF\xBF\xBD";
        return text;
    };
    const struct {
        const char* Name;
        const char* CodePage;
        std::string Bytes;
        std::string Expected;
    } cases[] = {
        // The converter writes code points past U+10FFFF as four- to six-byte forms.
        {"AboveUnicode", "UCS-4BE", std::string("\0\x11\0\0", 4), replacements(4)},
        {"FarAboveUnicode", "UCS-4BE", std::string("\x7F\0\0\0", 4), replacements(6)},
        // It passes a five-byte form through a UTF-8 to UTF-8 conversion.
        {"FiveByteForm", "UTF-8", "a\xF8\x88\x80\x80\x80", "a" + replacements(5)},
        {"WellFormed", "UCS-4BE", std::string("\0\x01\xF6\0", 4), "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string text;
        ASSERT_TRUE(ConvertToUtf8(c.Bytes, c.CodePage, text));
        EXPECT_EQ(text, c.Expected);
    }
}

TEST(TextEncoding, RepairKeepsWellFormedTextAndMendsTheRest)
{
    EXPECT_EQ(RepairUtf8("\xCE\x91"), "\xCE\x91");
    EXPECT_EQ(RepairUtf8("\xF4\x90\x80\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(TextEncoding, UnknownCodePageIsRefused)
{
    std::string text = "old";
    EXPECT_FALSE(ConvertToUtf8("abc", "no-such-code-page", text));
    EXPECT_TRUE(text.empty());
}

TEST(TextEncoding, AnsiCodePageOfAUnicodeOrSilentSystemIsWindows1253)
{
    const struct {
        const char* Reported;
        const char* Expected;
    } cases[] = {
        {"UTF-8", "cp1253"},   {"utf8", "cp1253"},         {"CP65001", "cp1253"},
        {"", "cp1253"},        {"ANSI_X3.4-1968", "cp1253"}, {"cp1252", "cp1252"},
        {"ISO-8859-7", "ISO-8859-7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Reported);
        EXPECT_EQ(AnsiCodePageFor(c.Reported), c.Expected);
    }
}

TEST(TextEncoding, AnsiCodePageFollowsTheLocaleUnlessSet)
{
    const std::string oldLocale = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    EXPECT_EQ(SystemAnsiCodePage(), "cp1253");
    {
        test::TAnsiCodePageScope setting("cp1252");
        EXPECT_EQ(SystemAnsiCodePage(), "cp1252");
    }
    EXPECT_EQ(SystemAnsiCodePage(), "cp1253");
    std::setlocale(LC_CTYPE, oldLocale.c_str());
}
