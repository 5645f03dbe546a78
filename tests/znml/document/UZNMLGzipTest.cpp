// The compressed container and the line cutting that plain and compressed
// documents share: line breaks split across pieces, the magic bytes, the
// stored size, and the cap on what a small file may expand to.

#include "znml/document/UZNMLGzip.h"

#include "support/TempFolderTesting.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

std::vector<std::string> SplitInPieces(const std::string& text, size_t piece)
{
    std::vector<std::string> lines;
    TZNMLLineSplitter splitter(lines);
    for (size_t i = 0; i < text.size(); i += piece)
        splitter.Feed(std::string_view(text).substr(i, piece));
    splitter.Finish();
    return lines;
}

TEST(ZNMLLineSplitter, EveryBreakEndsOneLineWhereverThePiecesEnd)
{
    const std::string text = "a\r\nbb\ncc\rdd\r\r\nee\n\nlast";
    const std::vector<std::string> expected{"a", "bb", "cc", "dd", "", "ee", "", "last"};
    for (size_t piece : {size_t(1), size_t(2), size_t(3), text.size()}) {
        SCOPED_TRACE(piece);
        EXPECT_EQ(SplitInPieces(text, piece), expected);
    }
    EXPECT_EQ(SplitInPieces("x\r\n", 2), std::vector<std::string>{"x"});
    EXPECT_TRUE(SplitInPieces("", 1).empty());
}

TEST(ZNMLLineSplitter, LargePiecesSplitOnSeveralThreadsGiveTheSameLines)
{
    // Long enough that whole pieces are cut into parts split apart, with
    // every kind of break, empty lines, and breaks at the parts' edges.
    const std::vector<std::string> breaks{"\n", "\r\n", "\r", "\n\n", "\r\r\n"};
    std::string text;
    for (int32_t i = 0; text.size() < 3 * 1024 * 1024; ++i)
        text += std::string(static_cast<size_t>(i % 97), 'a' + char(i % 26)) + std::to_string(i) +
                breaks[static_cast<size_t>(i) % breaks.size()];
    text += "tail";
    const std::vector<std::string> expected = SplitInPieces(text, 1000);
    ASSERT_EQ(expected.back(), "tail");
    for (size_t piece : {size_t(1024 * 1024 + 7), size_t(2 * 1024 * 1024), text.size()}) {
        SCOPED_TRACE(piece);
        EXPECT_EQ(SplitInPieces(text, piece), expected);
    }
}

class ZNMLGzip : public test::TempFolderTest {};

TEST_F(ZNMLGzip, CompressedTextReadsBackWithItsSize)
{
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "<Entity type=\"Line\" handle=\"" + std::to_string(i) + "\">\r\n";
    WriteBytes(PathOf("plain.txt"), text);
    GzipFileToFile(PathOf("plain.txt"), PathOf("packed.znz"));
    EXPECT_TRUE(IsGzipFile(PathOf("packed.znz")));
    EXPECT_FALSE(IsGzipFile(PathOf("plain.txt")));
    EXPECT_EQ(GzipStoredSize(PathOf("packed.znz")), static_cast<int64_t>(text.size()));
    std::vector<std::string> lines{"stale"};
    const TGzipReadResult result = ReadGzipLines(PathOf("packed.znz"), lines);
    EXPECT_TRUE(result.Damage.empty());
    EXPECT_EQ(result.Bytes, static_cast<int64_t>(text.size()));
    ASSERT_EQ(lines.size(), 100000u);
    EXPECT_EQ(lines[99999], "<Entity type=\"Line\" handle=\"99999\">");
}

TEST_F(ZNMLGzip, TinyFilesAreNoGzipAndHaveNoStoredSize)
{
    WriteBytes(PathOf("one"), "\x1F");
    WriteBytes(PathOf("magic"), "\x1F\x8B");
    EXPECT_FALSE(IsGzipFile(PathOf("one")));
    EXPECT_TRUE(IsGzipFile(PathOf("magic")));
    EXPECT_EQ(GzipStoredSize(PathOf("magic")), -1);
    EXPECT_THROW(IsGzipFile(PathOf("missing")), EZNMLReadError);
}

TEST_F(ZNMLGzip, ExpansionBeyondTheCapIsRefused)
{
    WriteBytes(PathOf("zeros.txt"), std::string(8 << 20, '0'));
    GzipFileToFile(PathOf("zeros.txt"), PathOf("bomb.znz"));
    std::vector<std::string> lines;
    EXPECT_THROW(ReadGzipLines(PathOf("bomb.znz"), lines, 1 << 20), EZNMLReadError);
    EXPECT_NO_THROW(ReadGzipLines(PathOf("bomb.znz"), lines, 8 << 20));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), size_t(8) << 20);
}

} // namespace
} // namespace ordax
