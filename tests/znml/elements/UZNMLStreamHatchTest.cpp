// The streamed hatch element: the exact child lines, and damaged blocks
// (islands left open, points outside islands, pattern lines before their
// pattern, short bulge lists, out-of-range island modes) read the way the
// line reader promises, without a crash and without growing beyond the lines.

#include "znml/elements/UZNMLStreamHatch.h"

#include "canvas/UCADCanvas.h"
#include "core/text/UHatchPatterns.h"
#include "entities/basic/UCADHatch.h"

#include "support/GeometryExpect.h"
#include "support/ZNMLElementTesting.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ordax {
namespace {

std::unique_ptr<TCADHatch> ReadLines(std::vector<std::string> children)
{
    std::vector<std::string> lines = {"<Entity type=\"Hatch\" hatchPatternName=\"SOLID\">", "<Points>",
                                      "<P x=\"0\" y=\"0\" z=\"0\"/>", "<P x=\"4\" y=\"0\" z=\"0\"/>",
                                      "<P x=\"4\" y=\"4\" z=\"0\"/>", "</Points>"};
    lines.insert(lines.end(), children.begin(), children.end());
    lines.emplace_back("</Entity>");
    return StreamReadHatch(ParseAttrCache(lines.front()), lines, nullptr);
}

TEST(ZNMLStreamHatchLines, ChildrenAreOneLineEachWithShortRealsAndEscapedTexts)
{
    TCADHatch hatch(nullptr);
    for (const TPoint3D& p : {TPoint3D{0, 0, 0}, TPoint3D{4, 0, 0}, TPoint3D{4, 4, 0}, TPoint3D{0, 4, 0}})
        hatch.AddPoint(p);
    hatch.SetBulgeCount(4);
    hatch.SetBulge(2, 0.5);
    hatch.IslandMode = 1;
    hatch.SetIslands({{{1, 1, 0}, {2, 1, 0}, {2, 2, 0}}});
    hatch.GradientName = "LINEAR";
    hatch.SetPatternOrigin({0, 1e-300, 0});
    auto def = std::make_unique<THatchPatternDef>();
    def->Name = "A\"B";
    THatchPatternLine line;
    line.DeltaY = 1e-12;
    line.Dashes = {0.5, -0.25};
    def->AddLine(line);
    hatch.SetPattern(std::move(def));
    std::ostringstream out;
    StreamWriteHatch(out, hatch);
    const std::vector<std::string> lines = test::StreamBlockLines(out.str());
    const std::vector<std::string> expected = {
        "<Points>",
        "<P x=\"0\" y=\"0\" z=\"0\"/>",
        "<P x=\"4\" y=\"0\" z=\"0\"/>",
        "<P x=\"4\" y=\"4\" z=\"0\"/>",
        "<P x=\"0\" y=\"4\" z=\"0\"/>",
        "</Points>",
        "<HatchPattern name=\"A&quot;B\">",
        "<PatternLine a=\"0\" ox=\"0\" oy=\"0\" dx=\"0\" dy=\"1E-12\" dashes=\"0.5,-0.25\"/>",
        "</HatchPattern>",
        "<HatchBulges values=\"0,0,0.5,0\"/>",
        "<HatchIslands mode=\"1\">",
        "<HatchIsland>",
        "<V x=\"1\" y=\"1\" z=\"0\"/>",
        "<V x=\"2\" y=\"1\" z=\"0\"/>",
        "<V x=\"2\" y=\"2\" z=\"0\"/>",
        "</HatchIsland>",
        "</HatchIslands>",
        "<HatchGradient name=\"LINEAR\" angle=\"0\" shift=\"0\" single=\"false\" tint=\"0\" color2=\"000000\"/>",
        "<HatchOptions associative=\"false\" double=\"false\" patternType=\"1\" style=\"1\" originX=\"0\" "
        "originY=\"1E-300\"/>",
        "</Entity>"};
    ASSERT_EQ(lines.size(), expected.size() + 1) << out.str();
    EXPECT_EQ(lines[0].rfind("<Entity type=\"Hatch\" handle=", 0), 0u);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i + 1], expected[i]) << i;
}

TEST(ZNMLStreamHatchReading, OnlyClosedIslandsCountAndPointsOutsideIslandsAreIgnored)
{
    const auto hatch = ReadLines({"<HatchIslands mode=\"7\">", "<V x=\"9\" y=\"9\" z=\"9\"/>", "<HatchIsland>",
                                  "<V x=\"1\" y=\"1\" z=\"0\"/>", "<HatchIsland>", "<V x=\"2\" y=\"2\" z=\"0\"/>",
                                  "<V x=\"3\" y=\"2\" z=\"0\"/>", "</HatchIsland>", "<HatchIsland>",
                                  "<V x=\"5\" y=\"5\" z=\"0\"/>", "</HatchIslands>"});
    EXPECT_EQ(hatch->IslandMode, 2);
    ASSERT_EQ(hatch->GetIslandCount(), 1);
    const TPoint3DArray island = hatch->GetIsland(0);
    ASSERT_EQ(island.size(), 2u);
    test::ExpectPointEq(island[0], {2, 2, 0});
    test::ExpectPointEq(island[1], {3, 2, 0});
}

TEST(ZNMLStreamHatchReading, IslandModeBelowZeroIsZeroAndShortBulgeListsAreFilledWithZero)
{
    const auto hatch = ReadLines({"<HatchIslands mode=\"-1\">", "</HatchIslands>", "<HatchBulges values=\"0.5,x,0.25\"/>"});
    EXPECT_EQ(hatch->IslandMode, 0);
    EXPECT_EQ(hatch->GetIslandCount(), 0);
    EXPECT_EQ(hatch->GetBulge(0), 0.5);
    EXPECT_EQ(hatch->GetBulge(1), 0.25);
    EXPECT_EQ(hatch->GetBulge(2), 0.0);
}

TEST(ZNMLStreamHatchReading, PatternLinesBeforeTheirPatternAreIgnoredAndALaterPatternWins)
{
    const auto hatch =
        ReadLines({"<PatternLine a=\"10\"/>", "<HatchPattern name=\"FIRST\">", "<PatternLine a=\"20\"/>",
                   "<HatchPattern name=\"SECOND\" desc=\"b &amp; c\">", "<PatternLine a=\"30\" dashes=\"1,-1\"/>",
                   "<PatternLine a=\"40\"/>"});
    const THatchPatternDef* def = hatch->GetPatternDef();
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->Name, "SECOND");
    EXPECT_EQ(def->Description, "b & c");
    ASSERT_EQ(def->Count(), 2);
    EXPECT_EQ(def->Lines[0].Angle, 30.0);
    EXPECT_EQ(def->Lines[0].Dashes, (std::vector<double>{1, -1}));
    EXPECT_EQ(def->Lines[1].Angle, 40.0);
}

TEST(ZNMLStreamHatchReading, GradientWithoutNameIsLinearAndMissingOptionsAreTheDefaults)
{
    TCADCanvas canvas;
    std::vector<std::string> lines = {"<Entity type=\"Hatch\">", "<HatchGradient angle=\"15\"/>", "</Entity>"};
    const auto hatch = StreamReadHatch(ParseAttrCache(lines.front()), lines, &canvas);
    EXPECT_EQ(hatch->GradientName, "LINEAR");
    EXPECT_EQ(hatch->GradientAngle, 15.0);
    EXPECT_FALSE(hatch->Associative);
    EXPECT_EQ(hatch->PatternType, 1);
    EXPECT_EQ(hatch->HatchStyle, 1);
    EXPECT_EQ(hatch->PointCount(), 0);
}

// The fill attributes decide the pattern when no definition is saved, older
// spellings included, so a file of either form reads the same pattern.
TEST(ZNMLStreamHatchReading, PatternNameFallsBackToTheOlderAttributes)
{
    for (const char* head : {"<Entity type=\"Hatch\" hatchPattern=\"ANSI31\">",
                             "<Entity type=\"Hatch\" hatchPatternName=\"\" hatchStyle=\"lines\">"}) {
        SCOPED_TRACE(head);
        std::vector<std::string> lines = {head, "</Entity>"};
        EXPECT_EQ(StreamReadHatch(ParseAttrCache(lines.front()), lines, nullptr)->hatchPatternName, "ANSI31");
    }
}

} // namespace
} // namespace ordax
