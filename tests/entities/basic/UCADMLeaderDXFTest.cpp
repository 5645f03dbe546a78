#include "entities/basic/UCADMLeader.h"

#include "core/model/UDXFHelpers.h"
#include "core/model/UDXFWriter.h"
#include "entities/annotation/UCADMLeaderStyle.h"
#include "support/DXFTextLines.h"
#include "support/EntityTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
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

// The record written through a writer prepared by the caller.
template <typename Prepare>
std::vector<std::string> LinesWith(TCADMultileader& m, Prepare prepare)
{
    std::ostringstream out;
    TDXFAsciiWriter writer(out);
    prepare(writer);
    m.WriteDXF(writer);
    return test::DXFTextLines(out.str());
}

// The `count` lines that follow the first line equal to `value` at or after
// `from`; empty when the value is missing or too close to the end.
std::vector<std::string> After(const std::vector<std::string>& lines, const std::string& value, size_t count,
                               size_t from = 0)
{
    const auto at = std::find(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(), value);
    if (at == lines.end() || static_cast<size_t>(lines.end() - at) <= count)
        return {};
    return {at + 1, at + 1 + static_cast<std::ptrdiff_t>(count)};
}

size_t IndexOf(const std::vector<std::string>& lines, const std::string& value, size_t from = 0)
{
    return static_cast<size_t>(std::find(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(), value) -
                               lines.begin());
}

bool HasGroup(const std::vector<std::string>& lines, const std::string& code, size_t from = 0)
{
    for (size_t i = from; i < lines.size(); i += 2)
        if (lines[i] == code)
            return true;
    return false;
}

void FillHandleLists(TDXFWriter& writer)
{
    writer.TextStyleHandles.Set("Standard", "11");
    writer.TextStyleHandles.Set("Notes", "12");
    writer.LinetypeHandles.Set("DASHED", "14");
    writer.BlockRecordHandles.Set("_Open", "1F0");
    writer.BlockRecordHandles.Set("Pile", "1F2");
    writer.MLeaderStyleHandles.Set("STANDARD", "8139");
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

TEST(MultileaderDXF, HandleGroupsAppearOnlyForNamesInTheLists)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 5, 0}, "Note");
    m.Style->leaderLinetype = "Dashed";
    m.Style->arrowHead = ahOpen;
    m.Style->textStyle = "notes";
    m.Style->block = "Pile";

    const std::vector<std::string> bare = test::EntityDXFLines(m);
    const size_t styleStart = IndexOf(bare, "301"); // the context's end
    ASSERT_LT(styleStart, bare.size());
    for (const char* code : {"341", "342", "343", "344"})
        EXPECT_FALSE(HasGroup(bare, code, styleStart)) << code;
    EXPECT_EQ(IndexOf(bare, "340"), IndexOf(bare, "340", styleStart)) << "no text style handle in the context";
    EXPECT_EQ(After(bare, "340", 1, styleStart), (std::vector<std::string>{StableNameHandle("ML:Standard", 0x20000000)}));

    const std::vector<std::string> lines = LinesWith(m, FillHandleLists);
    // In the context the text style follows the text direction.
    EXPECT_EQ(After(lines, " 31", 3), (std::vector<std::string>{"1", "340", "12"}));
    const size_t style = IndexOf(lines, "301");
    EXPECT_EQ(After(lines, "340", 1, style), (std::vector<std::string>{"8139"}));
    EXPECT_EQ(After(lines, " 91", 2, style), (std::vector<std::string>{"-1056964608", "341"}));
    EXPECT_EQ(After(lines, "341", 1, style), (std::vector<std::string>{"14"}));
    EXPECT_EQ(After(lines, "342", 3, style), (std::vector<std::string>{"1F0", "172", "2"}));
    EXPECT_EQ(After(lines, "343", 3, style), (std::vector<std::string>{"12", "173", "1"}));
    EXPECT_EQ(After(lines, "344", 3, style), (std::vector<std::string>{"1F2", " 93", ByBlockMl}));
}

TEST(MultileaderDXF, MissingTextStyleFallsBackToStandardInTheContextOnly)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 5, 0}, "Note");
    m.Style->textStyle = "Missing";
    m.Style->arrowHead = ahUser;
    m.Style->arrowBlock = "Pile";
    const std::vector<std::string> lines = LinesWith(m, FillHandleLists);
    EXPECT_EQ(After(lines, " 31", 3), (std::vector<std::string>{"1", "340", "11"}));
    const size_t style = IndexOf(lines, "301");
    EXPECT_FALSE(HasGroup(lines, "343", style));
    // A user arrowhead is the block the style names.
    EXPECT_EQ(After(lines, "342", 1, style), (std::vector<std::string>{"1F2"}));
}

TEST(MultileaderDXF, BlockContentWritesPlacementAndMatrix)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 5, 0}, "");
    m.Style->contentType = mctBlock;
    m.Style->block = "Pile";
    m.Style->blockScale = 2;
    m.Style->blockRotation = std::numbers::pi / 2;
    const double c = std::cos(std::numbers::pi / 2);
    // Dogleg end (18, 5); the block centre half the block size beyond it.
    const std::vector<std::string> lines = LinesWith(m, FillHandleLists);
    EXPECT_EQ(After(lines, "CONTEXT_DATA{", 8),
              (std::vector<std::string>{" 40", "1", " 10", "18", " 20", "5", " 30", "0"}));
    const std::vector<std::string> expected = {
        "290", "0", "296", "1", "341", "1F2", " 14", "0", " 24", "0", " 34", "1",
        " 15", "19", " 25", "5", " 35", "0", " 16", "2", " 26", "2", " 36", "2",
        " 46", Real(std::numbers::pi / 2), " 93", ByBlockMl,
        " 47", Real(2 * c), " 47", "-2", " 47", "0", " 47", "19",
        " 47", "2", " 47", Real(2 * c), " 47", "0", " 47", "5",
        " 47", "0", " 47", "0", " 47", "2", " 47", "0",
        " 47", "0", " 47", "0", " 47", "0", " 47", "1", "110"};
    const size_t from = IndexOf(lines, "177");
    ASSERT_LT(from + 2 + expected.size(), lines.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(from + 2),
                                       lines.begin() + static_cast<std::ptrdiff_t>(from + 2 + expected.size())),
              expected);

    // Without the block's handle the content is written empty, the base
    // point still at the block.
    const std::vector<std::string> bare = test::EntityDXFLines(m);
    EXPECT_EQ(After(bare, "290", 5), (std::vector<std::string>{"0", "295", "0", "296", "0"}));
    EXPECT_EQ(After(bare, "CONTEXT_DATA{", 4), (std::vector<std::string>{" 40", "1", " 10", "18"}));
}

TEST(MultileaderDXF, PlainFormWritesLeaderDoglegArrowAndText)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 5, 0}, "Note");
    m.ownerHandle = "1A";
    m.color = Red;
    const TMLLayout layout = m.ComputeLayout();
    ASSERT_EQ(layout.Pieces.size(), 3u);
    const TPoint3DArray& arrow = layout.Pieces[2].Points;
    ASSERT_EQ(arrow.size(), 3u);
    const auto header = [](const std::string& type, const std::string& handle) {
        return std::vector<std::string>{"  0", type, "  5", handle, "330", "1A", "100", "AcDbEntity",
                                        "  8", "0", " 62", "1", "420", "16711680"};
    };
    std::vector<std::string> expected;
    const auto append = [&expected](const std::vector<std::string>& part) {
        expected.insert(expected.end(), part.begin(), part.end());
    };
    append(header("LWPOLYLINE", "41"));
    append({"100", "AcDbPolyline", " 90", "2", " 70", "0", " 38", "0", " 10", "0", " 20", "0", " 10", "10", " 20", "5"});
    append(header("LWPOLYLINE", "42"));
    append({"100", "AcDbPolyline", " 90", "2", " 70", "0", " 38", "0", " 10", "10", " 20", "5", " 10", "18", " 20", "5"});
    append(header("SOLID", "43"));
    append({"100", "AcDbTrace", " 10", "0", " 20", "0", " 30", "0",
            " 11", Real(arrow[1].x), " 21", Real(arrow[1].y), " 31", "0",
            " 12", Real(arrow[2].x), " 22", Real(arrow[2].y), " 32", "0",
            " 13", Real(arrow[2].x), " 23", Real(arrow[2].y), " 33", "0"});
    append(header("MTEXT", "44"));
    append({"100", "AcDbMText", " 10", Real(layout.TextAnchor.x), " 20", Real(layout.TextAnchor.y), " 30", "0",
            " 40", "4", " 41", "0", " 71", std::to_string(layout.Justify + 1), " 72", "1", "  1", "Note", " 44", "1"});
    const auto plain = [](TDXFWriter& writer) {
        writer.CompoundObjectMode = 0;
        writer.SetLastHandle(0x40);
    };
    EXPECT_EQ(LinesWith(m, plain), expected);

    // A known text style is named; a turned text carries its rotation.
    m.TextRotation = 30;
    const std::vector<std::string> styled = LinesWith(m, [&](TDXFWriter& writer) {
        plain(writer);
        FillHandleLists(writer);
    });
    EXPECT_EQ(After(styled, "Note", 6), (std::vector<std::string>{"  7", "Standard", " 50", Real(std::numbers::pi / 6),
                                                                   " 44", "1"}));
}

TEST(MultileaderDXF, PlainFormSkipsEmptyTextAndDrawsBlocksAsCircles)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 5, 0}, "  ");
    m.Style->contentType = mctBlock;
    m.Style->blockColor = Odd;
    const std::vector<std::string> lines = LinesWith(m, [](TDXFWriter& writer) { writer.CompoundObjectMode = 0; });
    EXPECT_EQ(IndexOf(lines, "MTEXT"), lines.size());
    EXPECT_EQ(IndexOf(lines, "MULTILEADER"), lines.size());
    // The block stands as a circle of its size beyond the dogleg end.
    const size_t circle = IndexOf(lines, "CIRCLE");
    EXPECT_EQ(After(lines, "CIRCLE", 13, circle - 1),
              (std::vector<std::string>{"  5", "4", "330", "1F", "100", "AcDbEntity", "  8", "0", " 62",
                                        std::to_string(ColorToAci(Odd)), "420", std::to_string(0x563412), "100"}));
    EXPECT_EQ(After(lines, "AcDbCircle", 8, circle),
              (std::vector<std::string>{" 10", "18.5", " 20", "5", " 30", "0", " 40", "0.5"}));
}

TEST(MultileaderDXF, FewerThanTwoVerticesWritesNothing)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 5, 0}, "Note");
    m.Points.resize(1);
    EXPECT_TRUE(test::EntityDXFLines(m).empty());
    EXPECT_TRUE(LinesWith(m, [](TDXFWriter& writer) { writer.CompoundObjectMode = 0; }).empty());
}

} // namespace
} // namespace ordax
