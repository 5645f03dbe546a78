#include "exchange/dxf/UDXFMLeaderStyles.h"

#include "core/model/UCADBlock.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UDrawObject.h"
#include "entities/annotation/UCADMLeaderStyle.h"
#include "entities/basic/UCADMLeader.h"
#include "support/DXFTextLines.h"
#include "support/DxfTestPairs.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace ordax {
namespace {

using test::ExpectPointNear;

// The pairs a writer routine wrote in the text form.
TDxfGroupValues WrittenPairs(const std::function<void(TDXFWriter&)>& write)
{
    std::ostringstream stream;
    TDXFAsciiWriter writer(stream);
    writer.LinetypeHandles.Set("DASHED", "A1");
    writer.TextStyleHandles.Set("Notes", "B2");
    writer.BlockRecordHandles.Set("_Dot", "C3");
    write(writer);
    const std::vector<std::string> lines = test::DXFTextLines(stream.str());
    TDxfGroupValues pairs;
    for (size_t i = 0; i + 1 < lines.size(); i += 2)
        AppendGroupValue(pairs, std::stoi(lines[i]), lines[i + 1]);
    return pairs;
}

std::vector<std::string> ValuesOf(const TDxfGroupValues& pairs, int32_t code)
{
    std::vector<std::string> values;
    for (const auto& [c, value] : pairs)
        if (c == code)
            values.push_back(value);
    return values;
}

const TDxfReferenceMap References{{"L:A1", "DASHED"}, {"S:B2", "Notes"}, {"B:C3", "_Dot"}, {"B:D4", "Flag"},
                                  {"L:E5", "ByBlock"}};

TEST(DXFMLeaderStyles, StylesAreWrittenSortedWithTheSameHandleInDictionaryAndObject)
{
    TMLeaderStyleLibrary library;
    library.Add(std::make_unique<TMLeaderStyle>("zeta"));
    library.Add(std::make_unique<TMLeaderStyle>("Alpha"));
    library.Add(std::make_unique<TMLeaderStyle>("ALPHA"));
    const TDxfGroupValues pairs = WrittenPairs([&](TDXFWriter& writer) { WriteMLeaderStyles(writer, library, "D0"); });
    EXPECT_EQ(ValuesOf(pairs, 3), (std::vector<std::string>{"Alpha", "zeta", "", ""}));
    const std::vector<std::string> entries = ValuesOf(pairs, 350);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], MLeaderStyleHandle("Alpha"));
    const std::vector<std::string> handles = ValuesOf(pairs, 5);
    EXPECT_EQ(handles, (std::vector<std::string>{"D0", entries[0], entries[1]}));
}

TEST(DXFMLeaderStyles, ReferencesUnknownToTheWriterAreLeftOut)
{
    TMLeaderStyle style("Plain");
    style.leaderLinetype = "Rare";
    style.textStyle = "Missing";
    style.block = "Nowhere";
    style.arrowHead = ahDot;
    TDxfGroupValues pairs = WrittenPairs([&](TDXFWriter& writer) { WriteMLeaderStyle(writer, style, "9", "D0"); });
    for (const int32_t code : {340, 342, 343})
        EXPECT_TRUE(ValuesOf(pairs, code).empty()) << code;
    EXPECT_EQ(ValuesOf(pairs, 341), (std::vector<std::string>{"C3"}));

    style.leaderLinetype = "Dashed";
    style.textStyle = "NOTES";
    pairs = WrittenPairs([&](TDXFWriter& writer) { WriteMLeaderStyle(writer, style, "9", "D0"); });
    EXPECT_EQ(ValuesOf(pairs, 340), (std::vector<std::string>{"A1"}));
    EXPECT_EQ(ValuesOf(pairs, 342), (std::vector<std::string>{"B2"}));
}

TEST(DXFMLeaderStyles, WrittenStyleReadsBackFieldByField)
{
    TMLeaderStyle written("Survey");
    written.description = "Marks";
    written.contentType = mctBlock;
    written.leaderType = mltSpline;
    written.leaderColor = 0x0000FF;
    written.leaderLinetype = "DASHED";
    written.leaderLineweight = 35;
    written.landing = false;
    written.landingGap = 1.25;
    written.doglegLength = 7.5;
    written.arrowHead = ahDot;
    written.arrowSize = 2.75;
    written.textStyle = "Notes";
    written.leftAttach = 3;
    written.rightAttach = 4;
    written.textColor = ColorByLayer;
    written.textHeight = 1.8;
    written.frameText = true;
    written.blockScale = 2.5;
    written.blockRotation = 0.5;
    written.breakSize = 4.5;
    written.vertical = true;
    written.topAttach = 2;
    written.bottomAttach = 7;
    const TDxfGroupValues pairs = WrittenPairs([&](TDXFWriter& writer) { WriteMLeaderStyle(writer, written, "9", "D0"); });
    TMLeaderStyle read("Survey");
    ReadMLeaderStyle(read, pairs, References);
    EXPECT_EQ(read.description, written.description);
    EXPECT_EQ(read.contentType, written.contentType);
    EXPECT_EQ(read.leaderType, written.leaderType);
    EXPECT_EQ(read.leaderColor, written.leaderColor);
    EXPECT_EQ(read.leaderLinetype, written.leaderLinetype);
    EXPECT_EQ(read.leaderLineweight, written.leaderLineweight);
    EXPECT_EQ(read.landing, written.landing);
    EXPECT_DOUBLE_EQ(read.landingGap, written.landingGap);
    EXPECT_DOUBLE_EQ(read.doglegLength, written.doglegLength);
    EXPECT_EQ(read.arrowHead, ahDot);
    EXPECT_DOUBLE_EQ(read.arrowSize, written.arrowSize);
    EXPECT_EQ(read.textStyle, written.textStyle);
    EXPECT_EQ(read.leftAttach, written.leftAttach);
    EXPECT_EQ(read.rightAttach, written.rightAttach);
    EXPECT_EQ(read.textColor, written.textColor);
    EXPECT_DOUBLE_EQ(read.textHeight, written.textHeight);
    EXPECT_EQ(read.frameText, written.frameText);
    EXPECT_DOUBLE_EQ(read.blockScale, written.blockScale);
    EXPECT_DOUBLE_EQ(read.blockRotation, written.blockRotation);
    EXPECT_DOUBLE_EQ(read.breakSize, written.breakSize);
    EXPECT_EQ(read.vertical, written.vertical);
    EXPECT_EQ(read.topAttach, written.topAttach);
    EXPECT_EQ(read.bottomAttach, written.bottomAttach);
    EXPECT_EQ(read.Handle, "9");
}

struct TStyleCase {
    const char* Name;
    TDxfGroupValues Pairs;
    std::function<void(const TMLeaderStyle&)> Expect;
};

class DXFMLeaderStyleRead : public testing::TestWithParam<TStyleCase> {};

TEST_P(DXFMLeaderStyleRead, GivesTheStatedValue)
{
    TMLeaderStyle style("Any");
    style.arrowHead = ahOpen;
    ReadMLeaderStyle(style, GetParam().Pairs, References);
    GetParam().Expect(style);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DXFMLeaderStyleRead,
    testing::Values(
        TStyleCase{"ContentOutOfRange", {{170, "5"}}, [](const TMLeaderStyle& s) { EXPECT_EQ(s.contentType, mctMText); }},
        TStyleCase{"TopAttachmentOutOfRange", {{273, "11"}}, [](const TMLeaderStyle& s) { EXPECT_EQ(s.topAttach, 9); }},
        TStyleCase{"MalformedScale", {{142, "x"}}, [](const TMLeaderStyle& s) { EXPECT_DOUBLE_EQ(s.scale, 1.0); }},
        TStyleCase{"NamedObjectTakesTextHeightFrom140",
                   {{2, "Any"}, {45, "1"}, {140, "3.5"}},
                   [](const TMLeaderStyle& s) { EXPECT_DOUBLE_EQ(s.textHeight, 3.5); }},
        TStyleCase{"UnnamedObjectIgnores140",
                   {{45, "1"}, {140, "3.5"}},
                   [](const TMLeaderStyle& s) { EXPECT_DOUBLE_EQ(s.textHeight, 1.0); }},
        TStyleCase{"NoArrowGroupIsClosedFilled", {}, [](const TMLeaderStyle& s) { EXPECT_EQ(s.arrowHead, ahClosedFilled); }},
        TStyleCase{"UserArrowBlock",
                   {{341, "d4"}},
                   [](const TMLeaderStyle& s) {
                       EXPECT_EQ(s.arrowHead, ahUser);
                       EXPECT_EQ(s.arrowBlock, "Flag");
                   }},
        TStyleCase{"ByBlockLinetypeIsEmpty", {{340, "E5"}}, [](const TMLeaderStyle& s) { EXPECT_EQ(s.leaderLinetype, ""); }},
        TStyleCase{"UnknownTextStyleKeepsTheOld",
                   {{342, "FF"}},
                   [](const TMLeaderStyle& s) { EXPECT_EQ(s.textStyle, TMLeaderStyle("x").textStyle); }},
        TStyleCase{"TrueColor",
                   {{93, std::to_string(static_cast<int32_t>(0xC2FF8000u))}},
                   [](const TMLeaderStyle& s) { EXPECT_EQ(s.textColor, 0x0080FF); }}),
    [](const testing::TestParamInfo<TStyleCase>& info) { return info.param.Name; });

TEST(DXFMLeaderStyles, CountsStandardAndTheStylesMultileadersName)
{
    TMLeaderStyleLibrary library;
    library.Add(std::make_unique<TMLeaderStyle>("Notes"));
    TDrawObjectList modelSpace;
    auto named = std::make_unique<TCADMultileader>(nullptr, TPoint3D{}, TPoint3D{1, 1, 0}, "a");
    named->StyleName = "notes";
    modelSpace.Add(std::move(named));
    TCADBlockList blocks;
    auto block = std::make_unique<TCADBlock>("B", TPoint3D{});
    auto other = std::make_unique<TCADMultileader>(nullptr, TPoint3D{}, TPoint3D{1, 1, 0}, "b");
    other->StyleName = " Callout ";
    block->AddObject(std::move(other));
    blocks.Add(std::move(block));
    const TMLeaderStyleCounts counts = CountMLeaderStyles(modelSpace, blocks, &library);
    EXPECT_EQ(counts.Multileaders, 2);
    EXPECT_EQ(counts.Styles, 3); // Notes, Standard, Callout
}

// A MULTILEADER record: entity groups, then the context with its leaders.
TDxfGroupValues Record(const TDxfGroupValues& entity, const TDxfGroupValues& context, const TDxfGroupValues& leaders)
{
    TDxfGroupValues pairs = entity;
    pairs.emplace_back(300, "CONTEXT_DATA{");
    pairs.insert(pairs.end(), context.begin(), context.end());
    pairs.insert(pairs.end(), leaders.begin(), leaders.end());
    pairs.emplace_back(301, "}");
    return pairs;
}

TDxfGroupValues Leader(const TDxfGroupValues& inside)
{
    TDxfGroupValues pairs{{302, "LEADER{"}};
    pairs.insert(pairs.end(), inside.begin(), inside.end());
    pairs.emplace_back(303, "}");
    return pairs;
}

TDxfGroupValues Line(const TDxfGroupValues& inside)
{
    TDxfGroupValues pairs{{304, "LEADER_LINE{"}};
    pairs.insert(pairs.end(), inside.begin(), inside.end());
    pairs.emplace_back(305, "}");
    return pairs;
}

TEST(DXFMultileaderData, LineWithoutLandingGivesUpItsLastVertex)
{
    TCADMultileader multileader(nullptr, {}, {}, "");
    std::string handle;
    const TDxfGroupValues pairs = Record({{340, " ab "}}, {{304, "Hello"}},
                                         Leader(Line({{10, "1"}, {20, "2"}, {10, "5"}, {20, "6"}})));
    ASSERT_TRUE(ReadMultileaderData(multileader, pairs, References, handle));
    EXPECT_EQ(handle, "AB");
    EXPECT_EQ(multileader.Text, "Hello");
    ASSERT_EQ(multileader.PointCount(), 2);
    ExpectPointNear(multileader.GetPoint(0), {1, 2, 0});
    ExpectPointNear(multileader.GetPoint(1), {5, 6, 0});
}

TEST(DXFMultileaderData, ContextTextHeightIsDividedByTheOverallScale)
{
    TCADMultileader multileader(nullptr, {}, {}, "");
    std::string handle;
    const TDxfGroupValues pairs = Record({}, {{40, "2"}, {41, "5"}, {304, "T"}},
                                         Leader(test::Join({{{10, "9"}, {20, "9"}}, Line({{10, "0"}, {20, "0"}})})));
    ASSERT_TRUE(ReadMultileaderData(multileader, pairs, References, handle));
    EXPECT_DOUBLE_EQ(multileader.Style->textHeight, 2.5);
    EXPECT_EQ(multileader.Overrides, 0x50400u);
    ExpectPointNear(multileader.GetPoint(multileader.PointCount() - 1), {9, 9, 0});
}

TEST(DXFMultileaderData, UpwardTextDirectionTurnsTheText)
{
    TCADMultileader multileader(nullptr, {}, {}, "");
    std::string handle;
    const TDxfGroupValues pairs = Record({}, {{13, "0"}, {23, "1"}, {42, "0"}},
                                         Leader(Line({{10, "0"}, {20, "0"}, {10, "3"}, {20, "0"}})));
    ASSERT_TRUE(ReadMultileaderData(multileader, pairs, References, handle));
    EXPECT_DOUBLE_EQ(multileader.TextRotation, 90.0);
}

TEST(DXFMultileaderData, RecordWithoutPointsFails)
{
    TCADMultileader multileader(nullptr, {}, {}, "");
    std::string handle;
    EXPECT_FALSE(ReadMultileaderData(multileader, Record({}, {{304, "T"}}, Leader({})), References, handle));
    EXPECT_FALSE(ReadMultileaderData(multileader, {}, References, handle));
}

TEST(DXFMultileaderData, OpeningsBeyondEightLevelsAndStrayClosingsAreHarmless)
{
    TCADMultileader multileader(nullptr, {}, {}, "");
    std::string handle;
    TDxfGroupValues pairs;
    for (int i = 0; i < 20; ++i)
        pairs.emplace_back(300, "CONTEXT_DATA{");
    for (int i = 0; i < 30; ++i)
        pairs.emplace_back(301, "}");
    const TDxfGroupValues record = Record({}, {}, Leader(Line({{10, "1"}, {20, "1"}, {10, "4"}, {20, "2"}})));
    pairs.insert(pairs.end(), record.begin(), record.end());
    ASSERT_TRUE(ReadMultileaderData(multileader, pairs, References, handle));
    ExpectPointNear(multileader.GetPoint(0), {1, 1, 0});
    ExpectPointNear(multileader.GetPoint(multileader.PointCount() - 1), {4, 2, 0});
}

} // namespace
} // namespace ordax
