#include "core/text/USupportFileText.h"

#include "platform/Exception.h"

#include "support/AnsiCodePageScope.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

using namespace ordax;

TEST(SupportFileText, ByteOrderMarkIsDroppedAndTextTakenAsUtf8)
{
    EXPECT_EQ(DecodeSupportFileText("\xEF\xBB\xBF*A,\xCE\x91", ""), "*A,\xCE\x91");
    // A mark in front of broken UTF-8 does not let the broken bytes through.
    EXPECT_EQ(DecodeSupportFileText("\xEF\xBB\xBF" "a\xE9", ""), "a\xEF\xBF\xBD");
}

TEST(SupportFileText, ValidUtf8AndEmptyTextStayUnchanged)
{
    EXPECT_EQ(DecodeSupportFileText("", ""), "");
    EXPECT_EQ(DecodeSupportFileText("caf\xC3\xA9", "cp1253"), "caf\xC3\xA9");
}

TEST(SupportFileText, OtherBytesComeFromTheAnsiCodePageOrTheNamedOne)
{
    {
        test::TAnsiCodePageScope westernEuropean("cp1252");
        EXPECT_EQ(DecodeSupportFileText("caf\xE9", ""), "caf\xC3\xA9");
    }
    {
        // A system that reports UTF-8 has no 8-bit code page; Greek stands in.
        test::TAnsiCodePageScope unicode("utf-8");
        EXPECT_EQ(DecodeSupportFileText("\xC1\xE1", ""), "\xCE\x91\xCE\xB1");
    }
    EXPECT_EQ(DecodeSupportFileText("\xC1\xE1", "cp1253"), "\xCE\x91\xCE\xB1");
    // An unknown code page falls back to Windows-1253.
    EXPECT_EQ(DecodeSupportFileText("\xC1\xE1", "no-such-code-page"), "\xCE\x91\xCE\xB1");
}

TEST(SupportFileText, LinesSplitAtEveryKindOfLineEnd)
{
    const auto lines = SplitSupportLines("a\r\nb\rc\nd\n\ne");
    const std::vector<std::string_view> expected = {"a", "b", "c", "d", "", "e"};
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(SplitSupportLines("").empty());
}

TEST(SupportFileText, TrimRemovesSpacesAndControlCharacters)
{
    EXPECT_EQ(TrimSupportText(" \t\x01 a b \x1A\r"), "a b");
    EXPECT_EQ(TrimSupportText(" \t "), "");
}

TEST(SupportFileText, HeaderSplitsAtTheFirstCommaOnly)
{
    std::string name, description;
    SplitSupportHeader("ANSI31, ANSI Iron, Brick ", name, description);
    EXPECT_EQ(name, "ANSI31");
    EXPECT_EQ(description, "ANSI Iron, Brick");
    SplitSupportHeader(" LONE ", name, description);
    EXPECT_EQ(name, "LONE");
    EXPECT_EQ(description, "");
}

TEST(SupportFileText, LoadingReportsMissingFilesAndRaisesOnUnreadableOnes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    std::string text = "old";
    EXPECT_FALSE(LoadSupportFileText(folder + "/missing.lin", text));
    EXPECT_TRUE(text.empty());
    EXPECT_THROW(LoadSupportFileText(folder, text), Exception);

    const std::string path = folder + "/greek.pat";
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF*A,\xCE\x91\r\n";
    ASSERT_TRUE(LoadSupportFileText(path, text));
    EXPECT_EQ(text, "*A,\xCE\x91\r\n");
}
