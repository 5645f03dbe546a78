#include "entities/basic/UCADMLeader.h"

#include "entities/annotation/UCADMLeaderStyle.h"
#include "exchange/dxf/UDXFHelpers.h"
#include "exchange/dxf/UDXFWriter.h"
#include "support/DXFTextLines.h"
#include "support/EntityTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ordax {
namespace {

constexpr TColor Red = 0x0000FF;   // colour number 1
constexpr TColor Odd = 0x123456;   // no colour number: true colour 0x563412
const std::string ByBlockMl = "-1056964608"; // 0xC1000000

std::string Real(double value)
{
    return FormatDxfReal(value, InvariantFormat);
}

TEST(MultileaderDXF, OneLineWithTextWritesEveryGroupInOrder)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 5, 0}, "Note");
    m.handle = "2A";
    m.ownerHandle = "1A";
    m.color = Red;
    m.lineWidth = 25;
    m.Style->leaderColor = Red;
    m.Style->blockColor = Odd;
    m.BgFill = true;
    const TMLLayout layout = m.ComputeLayout();
    ASSERT_TRUE(layout.HasText);
    const std::vector<std::string> expected = {
        "  0", "MULTILEADER", "  5", "2A", "330", "1A", "100", "AcDbEntity", "  8", "0",
        " 62", "1", "420", "16711680", "370", "25", "100", "AcDbMLeader", "270", "2",
        "300", "CONTEXT_DATA{", " 40", "1",
        // landing (10, 5) moved by the dogleg 8 along +x
        " 10", "18", " 20", "5", " 30", "0",
        " 41", "4", "140", "4", "145", "2", "174", "1", "175", "6", "176", "0", "177", "0", "290", "1",
        "304", "Note", " 11", "0", " 21", "0", " 31", "1",
        " 12", Real(layout.TextAnchor.x), " 22", Real(layout.TextAnchor.y), " 32", "0",
        " 13", "1", " 23", "0", " 33", "0", " 42", "0", " 43", "0", " 44", "0", " 45", "1", "170", "1",
        " 90", ByBlockMl, "171", std::to_string(layout.Justify + 1), "172", "5",
        " 91", "-1073741824", "141", "1.5", " 92", "0", "291", "1", "292", "1", "173", "0", "293", "0",
        "142", "0", "143", "0", "294", "0",
        "295", "0", "296", "0",
        "110", "0", "120", "0", "130", "0", "111", "1", "121", "0", "131", "0",
        "112", "0", "122", "1", "132", "0", "297", "0",
        "302", "LEADER{", "290", "1", "291", "1", " 10", "10", " 20", "5", " 30", "0",
        " 11", "1", " 21", "0", " 31", "0", " 90", "0", " 40", "8",
        "304", "LEADER_LINE{", " 10", "0", " 20", "0", " 30", "0", " 91", "0", "305", "}",
        "271", "0", "303", "}",
        "272", "9", "273", "9", "301", "}",
        "340", StableNameHandle("ML:Standard", 0x20000000), " 90", "263168", "170", "1",
        " 91", "-1023410175", "171", "-2", "290", "1", "291", "1", " 41", "8", " 42", "4",
        "172", "2", "173", "1", " 95", "6", "174", "1", "175", "0", " 92", ByBlockMl, "292", "0",
        " 93", "-1034537966", " 10", "1", " 20", "1", " 30", "1", " 43", "0", "176", "0", "293", "0",
        "294", "0", "178", "0", "179", "1", " 45", "1", "271", "0", "272", "9", "273", "9", "295", "1"};
    EXPECT_EQ(test::EntityDXFLines(m), expected);
}

TEST(MultileaderDXF, FloatingLineGetsARootOfItsOwn)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 5, 0}, "Note");
    m.AddLeaderLine({{0, 10, 0}, {4, 9, 0}, {2, 8, 0}}, true);
    ASSERT_EQ(m.LeaderLineCount(), 2);
    ASSERT_TRUE(m.IsLineFloating(1));
    const std::vector<std::string> lines = test::EntityDXFLines(m);
    const auto firstRoot = std::find(lines.begin(), lines.end(), "LEADER{");
    ASSERT_NE(firstRoot, lines.end());
    // The roots end where the bottom and top attachments close the context.
    const auto contextEnd = std::find(firstRoot, lines.end(), "301");
    ASSERT_GE(contextEnd - firstRoot, 5);
    const std::vector<std::string> roots(firstRoot - 1, contextEnd - 4);
    const std::vector<std::string> expected = {
        "302", "LEADER{", "290", "1", "291", "1", " 10", "10", " 20", "5", " 30", "0",
        " 11", "1", " 21", "0", " 31", "0", " 90", "0", " 40", "8",
        "304", "LEADER_LINE{", " 10", "0", " 20", "0", " 30", "0", " 91", "0", "305", "}",
        "271", "0", "303", "}",
        // the last step (4, 9) -> (2, 8) runs against +x: side -1
        "302", "LEADER{", "290", "1", "291", "0", " 10", "2", " 20", "8", " 30", "0",
        " 11", "-1", " 21", "0", " 31", "0", " 90", "1", " 40", "0",
        "304", "LEADER_LINE{", " 10", "0", " 20", "10", " 30", "0", " 10", "4", " 20", "9", " 30", "0",
        " 91", "1", "305", "}", "271", "0", "303", "}"};
    EXPECT_EQ(roots, expected);
}

TEST(MultileaderDXF, ContentOnlyHasNoRootsAndEmptyTextIsABlank)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 5, 0}, "");
    m.SetContentOnly({3, 4, 0});
    const std::vector<std::string> lines = test::EntityDXFLines(m);
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "LEADER{"), lines.end());
    const auto context = std::find(lines.begin(), lines.end(), "CONTEXT_DATA{");
    ASSERT_GE(lines.end() - context, 10);
    const std::vector<std::string> base(context + 3, context + 9);
    EXPECT_EQ(base, (std::vector<std::string>{" 10", "3", " 20", "4", " 30", "0"}));
    const auto text = std::find(lines.begin(), lines.end(), "304");
    ASSERT_NE(text, lines.end());
    EXPECT_EQ(*(text + 1), " ");
}

TEST(MultileaderDXF, FewerThanTwoVerticesWritesNothing)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 5, 0}, "Note");
    m.Points.resize(1);
    EXPECT_TRUE(test::EntityDXFLines(m).empty());
}

} // namespace
} // namespace ordax
