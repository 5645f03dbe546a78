#include "exchange/dxf/UDXFReader2018.h"

#include "canvas/UCADCanvas.h"
#include "core/text/UHatchPatterns.h"
#include "core/text/UMTextParser.h"
#include "entities/basic/UCADHatch.h"
#include "support/DxfTestPairs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ordax {
namespace {

using test::Join;
using test::TDxfGroups;

TDxfGroups LineEdge(double x, double y) { return {{72, "1"}, {10, std::to_string(x)}, {20, std::to_string(y)}}; }

TDxfGroups ArcEdge(double start, double end, bool counterClockwise)
{
    return {{72, "2"}, {10, "0"}, {20, "0"}, {40, "1"}, {50, std::to_string(start)}, {51, std::to_string(end)},
            {73, counterClockwise ? "1" : "0"}};
}

TDxfGroups EdgeLoop(const std::vector<TDxfGroups>& edges)
{
    TDxfGroups loop{{92, "1"}, {93, std::to_string(edges.size())}};
    for (const TDxfGroups& edge : edges)
        loop.insert(loop.end(), edge.begin(), edge.end());
    loop.emplace_back(97, "0");
    return loop;
}

TDxfGroups PolylineLoop(const std::vector<std::array<double, 3>>& vertices, int32_t stated = -1)
{
    TDxfGroups loop{{92, "2"}, {72, "1"}, {73, "1"},
                    {93, std::to_string(stated >= 0 ? stated : static_cast<int32_t>(vertices.size()))}};
    for (const auto& [x, y, bulge] : vertices)
        loop.insert(loop.end(), {{10, std::to_string(x)}, {20, std::to_string(y)}, {42, std::to_string(bulge)}});
    return loop;
}

const TDxfGroups Square = EdgeLoop({LineEdge(0, 0), LineEdge(4, 0), LineEdge(4, 4), LineEdge(0, 4)});

class DXFHatch : public testing::Test {
protected:
    TCADCanvas Canvas;
    test::TDxfRecordReader Records;

    std::unique_ptr<TCADHatch> Read(const TDxfGroups& groups)
    {
        std::unique_ptr<TDrawObject> entity = Records.Read(Canvas, "HATCH", groups);
        EXPECT_TRUE(entity == nullptr || dynamic_cast<TCADHatch*>(entity.get()) != nullptr);
        return std::unique_ptr<TCADHatch>(static_cast<TCADHatch*>(entity.release()));
    }
};

TEST_F(DXFHatch, LineEdgesGiveOnePointEach)
{
    const auto hatch = Read(Join({{{2, "ANSI31"}, {70, "1"}, {91, "1"}}, Square}));
    ASSERT_NE(hatch, nullptr);
    EXPECT_EQ(hatch->PointCount(), 4);
    EXPECT_EQ(hatch->hatchPatternName, "SOLID");
}

TEST_F(DXFHatch, ArcEdgesAreFlattenedInTenDegreeSteps)
{
    struct TCase {
        const char* Name;
        TDxfGroups Edge;
        int32_t Points;
        double SecondAngle; // degrees of the second point: the step and its direction
    };
    const TCase cases[] = {
        {"a quarter turn", ArcEdge(0, 90, true), 10, 10},
        {"five degrees", ArcEdge(0, 5, true), 3, 2.5},
        {"a full turn", ArcEdge(0, 360, true), 37, 10},
        {"clockwise from 90 to 0", ArcEdge(90, 0, false), 10, 80},
        {"a huge end angle stays bounded", ArcEdge(0, 1e300, true), 181, std::nan("")},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const auto hatch = Read(Join({{{70, "1"}, {91, "1"}}, EdgeLoop({test.Edge})}));
        ASSERT_NE(hatch, nullptr);
        ASSERT_EQ(hatch->PointCount(), test.Points);
        if (std::isnan(test.SecondAngle))
            continue;
        const TPoint3D second = hatch->Points[1];
        EXPECT_NEAR(std::atan2(second.y, second.x) * 180.0 / std::acos(-1.0), test.SecondAngle, 1e-6);
    }
}

TEST_F(DXFHatch, OnlyTheOuterPolylineKeepsItsBulges)
{
    const auto hatch = Read(Join({{{70, "1"}, {91, "3"}},
                                  PolylineLoop({{0, 0, 0.5}, {9, 0, 0}, {9, 9, 0}, {0, 9, 0}}),
                                  PolylineLoop({{1, 1, 0.25}, {2, 1, 0}, {2, 2, 0}}),
                                  PolylineLoop({{3, 3, 0}, {4, 3, 0}})}));
    ASSERT_NE(hatch, nullptr);
    EXPECT_EQ(hatch->PointCount(), 4);
    EXPECT_DOUBLE_EQ(hatch->GetBulge(0), 0.5);
    EXPECT_EQ(hatch->GetBulgeCount(), 4);
    // The two-point loop adds no island.
    EXPECT_EQ(hatch->GetIslandCount(), 1);
}

TEST_F(DXFHatch, StatedCountsReachNoFurtherThanThePairs)
{
    const auto hatch = Read(Join({{{70, "0"}, {2, "USER"}, {91, "2000000000"}},
                                  PolylineLoop({{0, 0, 0}, {9, 0, 0}, {9, 9, 0}}, 2000000000),
                                  {{78, "2000000000"}, {53, "0"}, {43, "0"}, {44, "0"}, {45, "0"}, {46, "1"},
                                   {79, "2000000000"}, {49, "1"}, {49, "-0.5"}}}));
    ASSERT_NE(hatch, nullptr);
    EXPECT_EQ(hatch->PointCount(), 3);
    EXPECT_EQ(hatch->GetBulgeCount(), 3);
    ASSERT_NE(hatch->GetPatternDef(), nullptr);
    ASSERT_EQ(hatch->GetPatternDef()->Count(), 1);
    EXPECT_EQ(hatch->GetPatternDef()->Lines[0].Dashes.size(), 2u);
}

TEST_F(DXFHatch, PatternLinesTurnTheirOffsetsIntoShiftAndSpacing)
{
    const auto hatch = Read(Join({{{2, "ANSI31"}, {70, "0"}, {91, "1"}}, Square,
                                  {{75, "1"}, {76, "1"}, {52, "0"}, {41, "1"}, {78, "1"}, {53, "45"}, {43, "0"},
                                   {44, "0"}, {45, "-0.0883883476"}, {46, "0.0883883476"}, {79, "0"}}}));
    ASSERT_NE(hatch, nullptr);
    EXPECT_EQ(hatch->hatchPatternName, "ANSI31");
    ASSERT_NE(hatch->GetPatternDef(), nullptr);
    ASSERT_EQ(hatch->GetPatternDef()->Count(), 1);
    EXPECT_NEAR(hatch->GetPatternDef()->Lines[0].DeltaX, 0.0, 1e-9);
    EXPECT_NEAR(hatch->GetPatternDef()->Lines[0].DeltaY, 0.125, 1e-9);
}

TEST_F(DXFHatch, GradientTakesItsColoursAndOriginComesFromAcadData)
{
    const auto hatch = Read(Join({{{2, "ANSI31"}, {70, "0"}, {91, "1"}}, Square,
                                  {{450, "1"}, {452, "0"}, {453, "2"}, {460, "0.785398163"}, {461, "0"},
                                   {462, "0"}, {463, "0"}, {63, "1"}, {463, "1"}, {421, "255"},
                                   {470, "LINEAR"}, {1001, "acad"}, {1010, "5"}, {1020, "7"}, {1030, "0"}}}));
    ASSERT_NE(hatch, nullptr);
    EXPECT_NEAR(hatch->GradientAngle, 45.0, 1e-6);
    EXPECT_EQ(hatch->hatchColor, AciToColor(1));
    EXPECT_EQ(hatch->GradientColor2, 0xFF0000); // blue, red in the low byte
    EXPECT_EQ(hatch->hatchPatternName, "SOLID");
    EXPECT_EQ(hatch->GradientName, "LINEAR");
    EXPECT_DOUBLE_EQ(hatch->GetPatternOrigin().x, 5.0);
    EXPECT_DOUBLE_EQ(hatch->GetPatternOrigin().y, 7.0);
}

TEST_F(DXFHatch, HatchWithoutLoopsOrOuterPointsIsNone)
{
    EXPECT_EQ(Read({{70, "1"}, {91, "0"}}), nullptr);
    EXPECT_TRUE(Records.Reader().Recognised);
    EXPECT_EQ(Read(Join({{{70, "1"}, {91, "1"}}, EdgeLoop({LineEdge(0, 0), LineEdge(1, 0)})})), nullptr);
}

} // namespace
} // namespace ordax
