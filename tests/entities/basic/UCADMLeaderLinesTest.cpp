#include "entities/basic/UCADMLeader.h"

#include "entities/annotation/UCADMLeaderStyle.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace ordax {
namespace {

using test::ExpectPointNear;

const TPoint3D A{0, 0, 0}, B{1, 0, 0}, C{2, 5, 0}, D{3, 5, 0}, L{10, 10, 0};

std::unique_ptr<TCADMultileader> WithVertices(const TPoint3DArray& points, const TMLLineInfoArray& table)
{
    auto m = std::make_unique<TCADMultileader>(nullptr, TPoint3D{}, TPoint3D{}, "x");
    m->Points = points;
    m->LeaderLines = table;
    m->RecalcBounds();
    return m;
}

void ExpectPoints(const TPoint3DArray& actual, const TPoint3DArray& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        ExpectPointNear(actual[i], expected[i], 1e-12);
}

TEST(MultileaderLines, EmptyTableIsOneLineEndingAtTheLanding)
{
    auto m = WithVertices({A, B, C, L}, {});
    EXPECT_EQ(m->LeaderLineCount(), 1);
    ExpectPoints(m->GetLeaderLinePoints(0), {A, B, C, L});
    EXPECT_TRUE(m->GetLeaderLinePoints(1).empty());
    EXPECT_EQ(m->LeaderLinesText(), "");
}

TEST(MultileaderLines, TableSplitsTheVertices)
{
    auto m = WithVertices({A, B, C, D, L}, {{2, false}, {2, false}});
    EXPECT_TRUE(m->IsLineTableValid());
    EXPECT_EQ(m->LeaderLineCount(), 2);
    ExpectPoints(m->GetLeaderLinePoints(0), {A, B, L});
    ExpectPoints(m->GetLeaderLinePoints(1), {C, D, L});
    EXPECT_EQ(m->LeaderLinesText(), "2,2");
    EXPECT_EQ(m->LineStart(1), 2);

    m->LeaderLines[1].Floating = true;
    ExpectPoints(m->GetLeaderLinePoints(1), {C, D});
    EXPECT_EQ(m->LeaderLinesText(), "2,2f");
    EXPECT_EQ(m->LeaderSide(), 1); // from line 0: B to L runs forwards
}

TEST(MultileaderLines, InvalidTableReadsAsOneLine)
{
    auto m = WithVertices({A, B, C, D, L}, {{2, false}, {1, false}});
    EXPECT_FALSE(m->IsLineTableValid());
    EXPECT_EQ(m->LeaderLineCount(), 1);
    ExpectPoints(m->GetLeaderLinePoints(0), {A, B, C, D, L});
    m->SetLeaderLinesText("2,1");
    EXPECT_TRUE(m->LeaderLines.empty());
    m->SetLeaderLinesText(" 3 , 2F ");
    ASSERT_EQ(m->LeaderLines.size(), 0u); // 3 + 2 + 1 is not 5 vertices
    auto six = WithVertices({A, B, C, D, A, L}, {});
    six->SetLeaderLinesText(" 3 , 2F ");
    ASSERT_EQ(six->LeaderLines.size(), 2u);
    EXPECT_EQ(six->LeaderLines[0].Count, 3);
    EXPECT_FALSE(six->LeaderLines[0].Floating);
    EXPECT_EQ(six->LeaderLines[1].Count, 2);
    EXPECT_TRUE(six->LeaderLines[1].Floating);
    six->SetLeaderLinesText("x,4");
    EXPECT_TRUE(six->LeaderLines.empty());
}

TEST(MultileaderLines, AddAndRemoveLeaderLines)
{
    TCADMultileader m(nullptr, A, L, "x");
    m.AddLeaderLine({C, D}, false);
    ASSERT_EQ(m.LeaderLines.size(), 2u);
    ExpectPoints(m.Points, {A, C, D, L});
    ExpectPoints(m.GetLeaderLinePoints(1), {C, D, L});
    EXPECT_TRUE(m.RemoveLeaderLine(0));
    ExpectPoints(m.Points, {C, D, L});
    EXPECT_FALSE(m.RemoveLeaderLine(0));
    EXPECT_EQ(m.PointCount(), 3);
    m.AddLeaderLine({}, false);
    EXPECT_EQ(m.PointCount(), 3);
}

TEST(MultileaderLines, AddLeaderLineToContentOnlyPlacesTheLanding)
{
    TCADMultileader m(nullptr, A, L, "x");
    m.SetContentOnly({40, 20, 0});
    EXPECT_TRUE(m.NoLeader);
    ExpectPoints(m.Points, {{40, 20, 0}, {40, 20, 0}});
    m.AddLeaderLine({A}, true);
    EXPECT_FALSE(m.NoLeader);
    EXPECT_TRUE(m.LeaderLines.empty());
    // Dogleg 8 plus half the block size 0.5, content to the right.
    ExpectPoints(m.Points, {A, {31.5, 20, 0}});
    m.PlaceContentAt({-20, 0, 0}); // content left of the arrow: side -1
    ExpectPoints(m.Points, {A, {-11.5, 0, 0}});
}

TEST(MultileaderLines, SetLeaderLinesAndBuildLeaderPath)
{
    TCADMultileader m(nullptr, A, L, "x");
    m.SetLeaderLines({{A, B}, {}, {C}}, {false, true, true}, L);
    ExpectPoints(m.Points, {A, B, C, L});
    ASSERT_EQ(m.LeaderLines.size(), 2u);
    EXPECT_FALSE(m.LeaderLines[0].Floating);
    EXPECT_TRUE(m.LeaderLines[1].Floating);

    ExpectPoints(TCADMultileader::BuildLeaderPath({A}, L, {2, 0, 0}, 8, true), {A, L, {18, 10, 0}});
    ExpectPoints(TCADMultileader::BuildLeaderPath({A, L}, L, {0, 0, 0}, 8, true), {A, L});
    ExpectPoints(TCADMultileader::BuildLeaderPath({A, L, L}, L, {1, 0, 0}, 8, false), {A});
    ExpectPoints(TCADMultileader::BuildLeaderPath({L, L}, L, {1, 0, 0}, 8, false), {L});
}

TEST(MultileaderLines, RemoveLastPointKeepsTheTable)
{
    auto m = WithVertices({A, B, C, D, L}, {{2, false}, {2, false}});
    m->RemoveLastPoint();
    ExpectPoints(m->Points, {A, B, C, D});
    EXPECT_EQ(m->LeaderLines.size(), 2u);
}

TEST(MultileaderLines, ConstrainLeaderPointSnapsTheDirection)
{
    TCADMultileader m(nullptr, A, L, "x");
    m.Style->firstAngle = std::numbers::pi / 4;
    const double r = 10;
    const TPoint3D at30{r * std::cos(std::numbers::pi / 6), r * std::sin(std::numbers::pi / 6), 3};
    ExpectPointNear(m.ConstrainLeaderPoint(1, at30), {r * std::sqrt(0.5), r * std::sqrt(0.5), 3}, 1e-9);
    m.SetLandingAngle(10);
    const double a = 10 * std::numbers::pi / 180; // 30 lies nearer 10 than 55
    ExpectPointNear(m.ConstrainLeaderPoint(1, at30), {r * std::cos(a), r * std::sin(a), 3}, 1e-9);
    const TPoint3D at40{r * std::cos(0.7), r * std::sin(0.7), 3}; // about 40.1: nearer 55
    const double b = 55 * std::numbers::pi / 180;
    ExpectPointNear(m.ConstrainLeaderPoint(1, at40), {r * std::cos(b), r * std::sin(b), 3}, 1e-9);
    ExpectPointNear(m.ConstrainLeaderPoint(2, at30), at30, 0); // second step 0
    ExpectPointNear(m.ConstrainLeaderPoint(0, at30), at30, 0);
    ExpectPointNear(m.ConstrainLeaderPoint(3, at30), at30, 0);
}

TEST(MultileaderLines, FindNearestLeaderLineIncludesTheTolerance)
{
    // Line 0 along y = 0, line 1 along y = 10 (both to the landing at x 20).
    auto m = WithVertices({{0, 0, 0}, {20, 0, 0}, {0, 10, 0}, {20, 10, 0}, {20, 10, 0}}, {{2, false}, {2, false}});
    EXPECT_EQ(m->FindNearestLeaderLine({5, 9.5, 0}, 0.5), 1);
    EXPECT_EQ(m->FindNearestLeaderLine({5, 0.4, 0}, 0.5), 0);
    EXPECT_EQ(m->FindNearestLeaderLine({5, 5, 0}, 0.5), -1);
}

TEST(MultileaderLines, LeaderSideFollowsTheLastStep)
{
    TCADMultileader m(nullptr, {20, 0, 0}, {10, 10, 0}, "x");
    EXPECT_EQ(m.LeaderSide(), -1);
    m.SetLandingAngle(180); // landing points to -x: the content lies in its direction
    EXPECT_EQ(m.LeaderSide(), 1);
}

} // namespace
} // namespace ordax
