#include "core/model/UHatchFill.h"

#include "core/render/UCADRenderContext.h"
#include "core/text/UHatchPatterns.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace ordax {
namespace {

constexpr double Tol = 1e-9;

TPoint2DArray Rect2D(double x0, double y0, double x1, double y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

TPoint3DArray Rect3D(double x0, double y0, double x1, double y1)
{
    return {{x0, y0, 0.0}, {x1, y0, 0.0}, {x1, y1, 0.0}, {x0, y1, 0.0}};
}

THatchPatternDef Pattern(std::vector<THatchPatternLine> lines)
{
    THatchPatternDef def;
    def.Name = "TEST";
    def.Lines = std::move(lines);
    return def;
}

THatchPatternLine Family(double angle, double ox, double oy, double dx, double dy,
                         std::vector<double> dashes = {})
{
    return THatchPatternLine{angle, ox, oy, dx, dy, std::move(dashes)};
}

void ExpectSegments(const THatchSegmentArray& actual, const THatchSegmentArray& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("segment " + std::to_string(i));
        EXPECT_NEAR(actual[i].X1, expected[i].X1, Tol);
        EXPECT_NEAR(actual[i].Y1, expected[i].Y1, Tol);
        EXPECT_NEAR(actual[i].X2, expected[i].X2, Tol);
        EXPECT_NEAR(actual[i].Y2, expected[i].Y2, Tol);
    }
}

// --- pattern fills of a square -------------------------------------------

// The boundary belongs to the filled area, as in exact clipping: lines along
// the bottom edge and along the top edge are both kept.
TEST(HatchFillTest, HorizontalFamilyKeepsTheLinesOnTheBottomAndTopEdges)
{
    THatchSegmentArray segs;
    ASSERT_TRUE(
        GenerateHatchSegments(Rect2D(0, 0, 10, 10), Pattern({Family(0, 0, 0, 0, 1)}), 1.0, 0.0, segs));
    THatchSegmentArray expected;
    for (int y = 0; y <= 10; ++y)
        expected.push_back({0.0, double(y), 10.0, double(y)});
    ExpectSegments(segs, expected);
}

// Turned by 90°, the lines on the left and right edges of the square run its
// whole height, as the lines between do: the edges are not tilted across
// the lines by the rounding of cos 90°. Dashes along them as well.
TEST(HatchFillTest, VerticalFamilyCoversTheSideEdgesWhole)
{
    constexpr double Size = 1000.0, Spacing = 2.0;
    for (const std::vector<double>& dashes : {std::vector<double>{}, std::vector<double>{1.0, -0.5}}) {
        SCOPED_TRACE(dashes.empty() ? "continuous" : "dashed");
        THatchSegmentArray segs;
        ASSERT_TRUE(GenerateHatchSegments(Rect2D(0, 0, Size, Size), Pattern({Family(90, 0, 0, 0, Spacing, dashes)}),
                                          1.0, 0.0, segs));
        const int lines = int(Size / Spacing) + 1;
        std::vector<double> lengthAt(size_t(lines), 0.0);
        for (const THatchSegment& seg : segs) {
            EXPECT_NEAR(seg.X1, seg.X2, 1e-9);
            const double line = seg.X1 / Spacing;
            ASSERT_NEAR(line, std::nearbyint(line), 1e-9);
            lengthAt[size_t(std::nearbyint(line))] += std::abs(seg.Y2 - seg.Y1);
        }
        for (int i = 0; i < lines; ++i)
            EXPECT_NEAR(lengthAt[size_t(i)], lengthAt[size_t(lines / 2)], 1e-6) << "line at x = " << i * Spacing;
        EXPECT_GT(lengthAt[0], 0.5 * Size);
    }
}

// A line touching an island's lowest vertex from below and one touching its
// highest vertex from above both go on unbroken, in a solid fill as in a
// pattern fill.
TEST(HatchFillTest, LinesTouchingAnIslandVertexFromBelowAndAboveStayWhole)
{
    const std::vector<TPoint3DArray> islands{{{3, 2, 0}, {4, 3, 0}, {3, 4, 0}, {2, 3, 0}}};
    for (const THatchPatternDef& def : {THatchPatternDef(), Pattern({Family(0, 0, 0, 0, 1)})}) {
        SCOPED_TRACE(def.Lines.empty() ? "solid" : "pattern");
        THatchSegmentArray segs;
        ASSERT_TRUE(GenerateHatchSegmentsWithIslands(Rect3D(0, 0, 10, 10), islands, HatchIslandNormal, def, 1.0,
                                                     0.0, segs));
        for (const double y : {2.0, 4.0}) {
            SCOPED_TRACE("line at y = " + std::to_string(y));
            std::vector<THatchSegment> onLine;
            std::copy_if(segs.begin(), segs.end(), std::back_inserter(onLine),
                         [y](const THatchSegment& seg) { return std::abs(seg.Y1 - y) < 1e-9; });
            ExpectSegments(onLine, {{0, y, 10, y}});
        }
    }
}

TEST(HatchFillTest, ScaleAndOriginPlaceTheLevels)
{
    // Spacing 2 · 0.5 = 1, first line through the moved origin's y = 0.25.
    THatchSegmentArray segs;
    ASSERT_TRUE(GenerateHatchSegments(Rect2D(0, 0, 4, 3), Pattern({Family(0, 0, 0, 0, 2)}), 0.5, 0.0, segs,
                                      7.0, 0.25));
    ExpectSegments(segs, {{0, 0.25, 4, 0.25}, {0, 1.25, 4, 1.25}, {0, 2.25, 4, 2.25}});
}

// Lines at 45° with spacing 1.5·√2 through the origin (0.5, 0): y = x − 0.5 + 3k.
// No line meets a corner of the square or of the island.
THatchPatternDef Diagonal45()
{
    return Pattern({Family(45, 0, 0, 0, 1.5 * std::numbers::sqrt2)});
}

TEST(HatchFillTest, DiagonalFamilyHitsHandComputedEndpoints)
{
    THatchSegmentArray segs;
    ASSERT_TRUE(GenerateHatchSegments(Rect2D(0, 0, 10, 10), Diagonal45(), 1.0, 0.0, segs, 0.5, 0.0));
    ExpectSegments(segs, {{9.5, 0, 10, 0.5},
                          {6.5, 0, 10, 3.5},
                          {3.5, 0, 10, 6.5},
                          {0.5, 0, 10, 9.5},
                          {0, 2.5, 7.5, 10},
                          {0, 5.5, 4.5, 10},
                          {0, 8.5, 1.5, 10}});
}

TEST(HatchFillTest, DiagonalLinesStayAnchoredToTheOriginWhateverTheBoundary)
{
    // The same pattern over a boundary with extra vertices (a different
    // vertex mean) must give lines on the same places.
    const TPoint2DArray square{{0, 0}, {3, 0}, {10, 0}, {10, 10}, {0, 10}};
    THatchSegmentArray segs;
    ASSERT_TRUE(GenerateHatchSegments(square, Diagonal45(), 1.0, 0.0, segs, 0.5, 0.0));
    ASSERT_EQ(segs.size(), 7u);
    for (const THatchSegment& s : segs)
        EXPECT_NEAR(std::remainder(s.Y1 - s.X1 + 0.5, 3.0), 0.0, Tol);
}

TEST(HatchFillTest, IslandSplitsTheDiagonalLineThroughIt)
{
    const std::vector<TPoint3DArray> islands{Rect3D(4, 4, 6, 6)};
    THatchSegmentArray segs;
    // The islands' fill anchors the pattern at the drawing's origin, so the
    // pattern's own origin carries the offset.
    THatchPatternDef def = Pattern({Family(45, 0.5, 0, 0, 1.5 * std::numbers::sqrt2)});
    ASSERT_TRUE(GenerateHatchSegmentsWithIslands(Rect3D(0, 0, 10, 10), islands, HatchIslandNormal, def, 1.0,
                                                 0.0, segs));
    ExpectSegments(segs, {{9.5, 0, 10, 0.5},
                          {6.5, 0, 10, 3.5},
                          {3.5, 0, 10, 6.5},
                          {0.5, 0, 4.5, 4},
                          {6, 5.5, 10, 9.5},
                          {0, 2.5, 7.5, 10},
                          {0, 5.5, 4.5, 10},
                          {0, 8.5, 1.5, 10}});
}

TEST(HatchFillTest, SelfCrossingBoundaryMatchesLevelByLevelCrossings)
{
    // A scribble of random points crosses itself everywhere, so the order of
    // its edges along a level keeps changing. Each level is checked against
    // its crossings with every edge, sorted and paired.
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> coord(0.0, 50.0);
    TPoint2DArray scribble(300);
    for (TPoint2D& p : scribble)
        p = {coord(rng), coord(rng)};
    const double spacing = 0.37;
    THatchSegmentArray segs;
    ASSERT_TRUE(GenerateHatchSegments(scribble, Pattern({Family(0, 0, 0, 0, spacing)}), 1.0, 0.0, segs));

    THatchSegmentArray expected;
    double minY = scribble[0].y, maxY = minY;
    for (const TPoint2D& p : scribble) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    for (double k = std::floor(minY / spacing); k * spacing <= maxY; ++k) {
        const double y = k * spacing;
        std::vector<double> xs;
        for (size_t i = 0; i < scribble.size(); ++i) {
            const TPoint2D& a = scribble[i];
            const TPoint2D& b = scribble[(i + 1) % scribble.size()];
            if ((a.y <= y && y < b.y) || (b.y <= y && y < a.y))
                xs.push_back(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            expected.push_back({xs[i], y, xs[i + 1], y});
    }
    ExpectSegments(segs, expected);
}

TEST(HatchFillTest, PatternAngleAddsToFamilyAngle)
{
    // A 0° family at hatch angle 90° gives vertical lines through the
    // family's origin (0.5, 0), spaced 1 apart. Bottom-up in the turned frame
    // is right to left, and each line runs upwards.
    THatchSegmentArray segs;
    ASSERT_TRUE(
        GenerateHatchSegments(Rect2D(0, 0, 3, 2), Pattern({Family(0, 0.5, 0, 0, 1)}), 1.0, 90.0, segs));
    ExpectSegments(segs, {{2.5, 0, 2.5, 2}, {1.5, 0, 1.5, 2}, {0.5, 0, 0.5, 2}});
}

// --- dashes ----------------------------------------------------------------

struct TDashCase {
    std::string Name;
    THatchPatternLine Line;
    double Scale;
    THatchSegmentArray Expected;
};

class HatchDashTest : public ::testing::TestWithParam<TDashCase> {};

TEST_P(HatchDashTest, LaysDashesInPhaseWithTheOrigin)
{
    const TDashCase& c = GetParam();
    THatchSegmentArray segs;
    ASSERT_TRUE(GenerateHatchSegments(Rect2D(0, 0, 3, 1.5), Pattern({c.Line}), c.Scale, 0.0, segs));
    ExpectSegments(segs, c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    HatchFillTest, HatchDashTest,
    ::testing::Values(
        // Dashes of 0.5 every second half unit from the origin x = 0.25.
        TDashCase{"HalfOnHalfOff",
                  Family(0, 0.25, 0, 0, 1, {0.5, -0.5}),
                  1.0,
                  {{0.25, 0, 0.75, 0},
                   {1.25, 0, 1.75, 0},
                   {2.25, 0, 2.75, 0},
                   {0.25, 1, 0.75, 1},
                   {1.25, 1, 1.75, 1},
                   {2.25, 1, 2.75, 1}}},
        // A dash cut by the boundary at both ends of the piece.
        TDashCase{"CutAtTheEdges",
                  Family(0, -0.25, 0, 0, 1, {1.0, -0.5}),
                  1.0,
                  {{0, 0, 0.75, 0},
                   {1.25, 0, 2.25, 0},
                   {2.75, 0, 3, 0},
                   {0, 1, 0.75, 1},
                   {1.25, 1, 2.25, 1},
                   {2.75, 1, 3, 1}}},
        // Each level shifts the phase by DeltaX = 0.5.
        TDashCase{
            "ShiftPerLevel",
            Family(0, 0, 0, 0.5, 1, {0.5, -0.5}),
            1.0,
            {{0, 0, 0.5, 0}, {1, 0, 1.5, 0}, {2, 0, 2.5, 0}, {0.5, 1, 1, 1}, {1.5, 1, 2, 1}, {2.5, 1, 3, 1}}},
        // A dot is a zero-length segment; the scale stretches the pattern.
        TDashCase{"DotsScaled",
                  Family(0, 0, 0, 0, 1, {0.0, -1.0}),
                  0.75,
                  {{0, 0, 0, 0},
                   {0.75, 0, 0.75, 0},
                   {1.5, 0, 1.5, 0},
                   {2.25, 0, 2.25, 0},
                   {0, 0.75, 0, 0.75},
                   {0.75, 0.75, 0.75, 0.75},
                   {1.5, 0.75, 1.5, 0.75},
                   {2.25, 0.75, 2.25, 0.75},
                   {0, 1.5, 0, 1.5},
                   {0.75, 1.5, 0.75, 1.5},
                   {1.5, 1.5, 1.5, 1.5},
                   {2.25, 1.5, 2.25, 1.5}}},
        // A period of at most 1e-9 counts as continuous.
        TDashCase{"VanishingPeriodIsContinuous",
                  Family(0, 0, 0, 0, 1, {1e-10, -1e-10}),
                  1.0,
                  {{0, 0, 3, 0}, {0, 1, 3, 1}}}),
    [](const ::testing::TestParamInfo<TDashCase>& info) { return info.param.Name; });

TEST(HatchFillTest, GapsOnlyPatternDrawsNothing)
{
    THatchSegmentArray segs{{1, 2, 3, 4}};
    EXPECT_FALSE(
        GenerateHatchSegments(Rect2D(0, 0, 3, 3), Pattern({Family(0, 0, 0, 0, 1, {-1.0})}), 1.0, 0.0, segs));
    EXPECT_TRUE(segs.empty());
}

TEST(HatchFillTest, FamiliesComeInPatternOrder)
{
    THatchSegmentArray segs;
    const THatchPatternDef def = Pattern({Family(0, 0, 0.5, 0, 1), Family(90, 0.5, 0, 0, 1)});
    ASSERT_TRUE(GenerateHatchSegments(Rect2D(0, 0, 2, 2), def, 1.0, 0.0, segs));
    ExpectSegments(segs, {{0, 0.5, 2, 0.5}, {0, 1.5, 2, 1.5}, {1.5, 0, 1.5, 2}, {0.5, 0, 0.5, 2}});
}

// --- islands -----------------------------------------------------------------

struct TIslandCase {
    std::string Name;
    int32_t Style;
    // The pieces of the level y = 9.5, left to right.
    std::vector<std::pair<double, double>> Pieces;
};

class HatchIslandTest : public ::testing::TestWithParam<TIslandCase> {};

TEST_P(HatchIslandTest, StyleChoosesTheLoops)
{
    // Outer 0..20, island 4..16, island in the island 8..12.
    const std::vector<TPoint3DArray> islands{Rect3D(8, 8, 12, 12), Rect3D(4, 4, 16, 16)};
    THatchSegmentArray segs;
    ASSERT_TRUE(GenerateHatchSegmentsWithIslands(Rect3D(0, 0, 20, 20), islands, GetParam().Style,
                                                 Pattern({Family(0, 0, 0.5, 0, 1)}), 1.0, 0.0, segs));
    std::vector<std::pair<double, double>> row;
    for (const THatchSegment& s : segs)
        if (std::abs(s.Y1 - 9.5) < Tol)
            row.emplace_back(s.X1, s.X2);
    EXPECT_EQ(row, GetParam().Pieces);
    // Every level is listed once, bottom-up.
    EXPECT_NEAR(segs.front().Y1, 0.5, Tol);
    EXPECT_NEAR(segs.back().Y1, 19.5, Tol);
}

INSTANTIATE_TEST_SUITE_P(
    HatchFillTest, HatchIslandTest,
    ::testing::Values(TIslandCase{"Normal", HatchIslandNormal, {{0, 4}, {8, 12}, {16, 20}}},
                      TIslandCase{"Outer", HatchIslandOuter, {{0, 4}, {16, 20}}},
                      TIslandCase{"Ignore", HatchIslandIgnore, {{0, 20}}}),
    [](const ::testing::TestParamInfo<TIslandCase>& info) { return info.param.Name; });

TEST(HatchFillTest, ManyIslandsLeaveTheirHoles)
{
    // A 10 × 10 grid of unit squares, each centred in a 2 × 2 cell; under the
    // outer style the depth search must find every island at depth 1.
    std::vector<TPoint3DArray> islands;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            islands.push_back(Rect3D(2 * i + 0.5, 2 * j + 0.5, 2 * i + 1.5, 2 * j + 1.5));
    islands.push_back({{1, 1, 0}, {2, 2, 0}}); // too short: left out
    THatchSegmentArray segs;
    ASSERT_TRUE(GenerateHatchSegmentsWithIslands(Rect3D(0, 0, 20, 20), islands, HatchIslandOuter,
                                                 Pattern({Family(0, 0, 0.25, 0, 0.5)}), 1.0, 0.0, segs));
    // Levels at 0.25 + 0.5k: those at 0.75 and 1.25 (mod 2) cross a row of
    // ten islands and give eleven pieces; the others give one.
    size_t expected = 0;
    for (int k = 0; k < 40; ++k) {
        const double y = std::fmod(0.25 + 0.5 * k, 2.0);
        expected += (y > 0.5 && y < 1.5) ? 11 : 1;
    }
    EXPECT_EQ(segs.size(), expected);
    for (const THatchSegment& s : segs)
        for (const TPoint3DArray& island : islands)
            if (island.size() == 4) {
                const double mid = (s.X1 + s.X2) / 2.0;
                EXPECT_FALSE(PointInPolygon2D(mid, s.Y1, island)) << mid << "," << s.Y1;
            }
}

TEST(HatchFillTest, OuterStyleMatchesDepthsCountedOneByOne)
{
    // Nested squares and triangles whose first vertices often share a
    // height; the outer style must keep exactly the loops that fewer than
    // two other loops hold by PointInPolygon2D.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> corner(1, 90);
    std::uniform_int_distribution<int> size(1, 40);
    std::vector<TPoint3DArray> islands;
    for (int i = 0; i < 60; ++i) {
        const double x = corner(rng);
        const double y = 5.0 * (corner(rng) / 5);
        const double d = std::min<double>(size(rng), 99 - std::max(x, y));
        if (i % 3 == 0)
            islands.push_back({{x, y, 0}, {x + d, y, 0}, {x + d / 2, y + d, 0}});
        else
            islands.push_back(Rect3D(x, y, x + d, y + d));
    }
    const TPoint3DArray outer = Rect3D(0, 0, 100, 100);
    std::vector<const TPoint3DArray*> loops{&outer};
    for (const TPoint3DArray& island : islands)
        loops.push_back(&island);
    std::vector<TPoint3DArray> kept;
    for (size_t i = 1; i < loops.size(); ++i) {
        int depth = 0;
        for (size_t j = 0; j < loops.size(); ++j)
            if (j != i && PointInPolygon2D((*loops[i])[0].x, (*loops[i])[0].y, *loops[j]))
                ++depth;
        if (depth < 2)
            kept.push_back(*loops[i]);
    }
    ASSERT_GT(kept.size(), 0u);
    ASSERT_LT(kept.size(), islands.size());

    const THatchPatternDef def = Pattern({Family(30, 0, 0, 0, 0.7, {2.0, -0.5, 0.0, -0.5})});
    THatchSegmentArray actual, expected;
    ASSERT_TRUE(GenerateHatchSegmentsWithIslands(outer, islands, HatchIslandOuter, def, 1.0, 0.0, actual));
    ASSERT_TRUE(GenerateHatchSegmentsWithIslands(outer, kept, HatchIslandNormal, def, 1.0, 0.0, expected));
    ExpectSegments(actual, expected);
}

// --- solid fills -------------------------------------------------------------

TEST(HatchFillTest, SolidFillOfUnitSquareUsesThousandthSpacing)
{
    THatchSegmentArray segs;
    ASSERT_TRUE(GenerateHatchSegments(Rect2D(0, 0, 1, 1), THatchPatternDef(), 1.0, 30.0, segs));
    ASSERT_EQ(segs.size(), 1001u);
    for (size_t i = 0; i < segs.size(); ++i) {
        EXPECT_NEAR(segs[i].Y1, 0.001 * double(i), Tol);
        EXPECT_EQ(segs[i].Y1, segs[i].Y2);
        EXPECT_NEAR(segs[i].X1, 0.0, Tol);
        EXPECT_NEAR(segs[i].X2, 1.0, Tol);
    }
}

TEST(HatchFillTest, SolidFillWidensSpacingToTwoThousandLines)
{
    THatchSegmentArray segs;
    ASSERT_TRUE(ScanFillSegments(Rect2D(0, 0, 10, 10), 0.001, segs));
    ASSERT_EQ(segs.size(), 2001u);
    EXPECT_NEAR(segs[1].Y1 - segs[0].Y1, 0.005, Tol);
    EXPECT_NEAR(segs.back().Y1, 10.0, 1e-9);
}

TEST(HatchFillTest, SolidFillWithIslandLeavesTheHole)
{
    const std::vector<TPoint3DArray> islands{Rect3D(0.25, 0.25, 0.75, 0.75)};
    THatchSegmentArray segs;
    ASSERT_TRUE(GenerateHatchSegmentsWithIslands(Rect3D(0, 0, 1, 1), islands, HatchIslandNormal,
                                                 THatchPatternDef(), 1.0, 0.0, segs));
    // 251 levels up to the island's bottom edge and 251 from its top edge on
    // whole, the 499 between in two pieces.
    ASSERT_EQ(segs.size(), 1500u);
    for (const THatchSegment& s : segs)
        EXPECT_FALSE(s.X1 < 0.5 && s.X2 > 0.5 && s.Y1 > 0.25 + Tol && s.Y1 < 0.75 - Tol);
}

// --- degenerate input and limits ---------------------------------------------

TEST(HatchFillTest, DegenerateBoundariesGiveFalseAndEmptyOutput)
{
    const THatchPatternDef ansi = Pattern({Family(45, 0, 0, 0, 3.175)});
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::pair<std::string, TPoint2DArray>> cases{
        {"two points", {{0, 0}, {1, 1}}},         {"empty", {}},
        {"collinear", {{0, 0}, {5, 0}, {10, 0}}}, {"one point thrice", {{2, 2}, {2, 2}, {2, 2}}},
        {"infinite", {{0, 0}, {inf, 0}, {0, 1}}}, {"nan", {{0, 0}, {std::nan(""), 0}, {0, 1}}},
    };
    for (const auto& [name, boundary] : cases) {
        SCOPED_TRACE(name);
        THatchSegmentArray segs{{1, 2, 3, 4}};
        EXPECT_FALSE(GenerateHatchSegments(boundary, ansi, 1.0, 0.0, segs));
        EXPECT_TRUE(segs.empty());
        segs = {{1, 2, 3, 4}};
        EXPECT_FALSE(ScanFillSegments(boundary, 0.001, segs));
        EXPECT_TRUE(segs.empty());
    }
    THatchSegmentArray segs{{1, 2, 3, 4}};
    EXPECT_FALSE(
        GenerateHatchSegmentsWithIslands(TPoint3DArray{{0, 0, 0}, {1, 0, 0}}, {}, 0, ansi, 1, 0, segs));
    EXPECT_TRUE(segs.empty());
}

TEST(HatchFillTest, ZeroSpacingStopsAtTheSegmentLimit)
{
    THatchSegmentArray segs;
    bool capped = false;
    ASSERT_TRUE(GenerateHatchSegments(Rect2D(0, 0, 10, 10), Pattern({Family(0, 0, 0, 0, 0)}), 1.0, 0.0, segs,
                                      0.0, 0.0, &capped));
    EXPECT_TRUE(capped);
    ASSERT_EQ(segs.size(), size_t(MaxHatchSegments));
    // Spacing 1e-6, bottom-up.
    EXPECT_NEAR(segs[1].Y1 - segs[0].Y1, 1e-6, 1e-12);
    EXPECT_NEAR(segs.back().Y1, (MaxHatchSegments - 1) * 1e-6, 1e-9);
}

TEST(HatchFillTest, FinePatternYieldingNothingEndsAtTheWorkLimit)
{
    // 1e10 levels of which none meets a dash: only the work limit ends it.
    THatchSegmentArray segs;
    bool capped = false;
    const THatchPatternDef def = Pattern({Family(0, 5, 0, 0, 1e-6, {1e-3, -1e3})});
    EXPECT_FALSE(GenerateHatchSegments(Rect2D(0, 0, 1, 1e4), def, 1.0, 0.0, segs, 0.0, 0.0, &capped));
    EXPECT_TRUE(capped);
    EXPECT_TRUE(segs.empty());
}

TEST(HatchFillTest, OrdinaryFillIsNotCapped)
{
    THatchSegmentArray segs;
    bool capped = true;
    ASSERT_TRUE(GenerateHatchSegments(Rect2D(0, 0, 10, 10), Diagonal45(), 1.0, 0.0, segs, 0.0, 0.0, &capped));
    EXPECT_FALSE(capped);
}

TEST(HatchFillTest, TinyScaleIsClampedAndCapped)
{
    THatchSegmentArray segs;
    bool capped = false;
    ASSERT_TRUE(
        GenerateHatchSegments(Rect2D(0, 0, 1000, 1000), Diagonal45(), 0.0, 0.0, segs, 0.0, 0.0, &capped));
    EXPECT_TRUE(capped);
    EXPECT_EQ(segs.size(), size_t(MaxHatchSegments));
}

// --- point in polygon ----------------------------------------------------------

TEST(HatchFillTest, PointInPolygonUsesEvenOddAndHalfOpenEdges)
{
    const TPoint3DArray square = Rect3D(0, 0, 10, 10);
    EXPECT_TRUE(PointInPolygon2D(5, 5, square));
    EXPECT_FALSE(PointInPolygon2D(15, 5, square));
    EXPECT_FALSE(PointInPolygon2D(5, -1, square));
    EXPECT_TRUE(PointInPolygon2D(0, 0, square));   // lower-left corner counts
    EXPECT_FALSE(PointInPolygon2D(5, 10, square)); // the top edge does not
    EXPECT_FALSE(PointInPolygon2D(5, 5, TPoint3DArray{{0, 0, 0}, {10, 10, 0}}));
    // A self-overlapping loop: the doubly covered middle is outside.
    const TPoint3DArray twice{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0},
                              {2, 2, 0}, {8, 2, 0},  {8, 8, 0},   {2, 8, 0},  {2, 2, 0}};
    EXPECT_FALSE(PointInPolygon2D(5, 5, twice));
    EXPECT_TRUE(PointInPolygon2D(1, 5, twice));
}

// --- bulges --------------------------------------------------------------------

TEST(HatchFillTest, BulgeOfOneFlattensToTheHalfCircleBelowTheChord)
{
    TPoint2DArray out;
    const std::vector<double> bulges{1.0, 0.0};
    BulgePolygonToPoints(TPoint2DArray{{0, 0}, {2, 0}}, bulges, 16, out);
    ASSERT_EQ(out.size(), 17u);
    for (int k = 0; k < 16; ++k) {
        const double a = std::numbers::pi + k * std::numbers::pi / 16;
        EXPECT_NEAR(out[k].x, 1 + std::cos(a), Tol);
        EXPECT_NEAR(out[k].y, std::sin(a), Tol);
        EXPECT_LE(out[k].y, Tol);
    }
    EXPECT_NEAR(out[16].x, 2, Tol);
    EXPECT_NEAR(out[16].y, 0, Tol);
}

TEST(HatchFillTest, BulgeFlatteningCases)
{
    TPoint2DArray out;
    // Bulge 0.5: the arc's middle sags 0.5 below the chord of length 2.
    BulgePolygonToPoints(TPoint2DArray{{0, 0}, {2, 0}}, std::vector<double>{0.5}, 16, out);
    ASSERT_EQ(out.size(), 17u);
    EXPECT_NEAR(out[8].x, 1.0, Tol);
    EXPECT_NEAR(out[8].y, -0.5, Tol);
    // Negative bulge: clockwise, above the chord.
    BulgePolygonToPoints(TPoint2DArray{{0, 0}, {2, 0}}, std::vector<double>{-1.0}, 4, out);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_NEAR(out[2].x, 1.0, Tol);
    EXPECT_NEAR(out[2].y, 1.0, Tol);
    // A short bulge list, a zero-length chord and a tiny bulge keep the vertex.
    BulgePolygonToPoints(TPoint2DArray{{0, 0}, {0, 0}, {1, 0}, {1, 1}}, std::vector<double>{1.0, 1e-11}, 8,
                         out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_NEAR(out[1].x, 0.0, Tol);
    EXPECT_NEAR(out[2].x, 1.0, Tol);
    // No points per arc still keeps the vertex.
    BulgePolygonToPoints(TPoint2DArray{{0, 0}, {2, 0}}, std::vector<double>{1.0}, 0, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NEAR(out[0].x, 0.0, Tol);
}

// --- drawing -------------------------------------------------------------------

class TSegmentCounter : public TPickRecorder {
public:
    int32_t Count = 0;
    void AddSegment(int32_t, int32_t, int32_t, int32_t) override { ++Count; }
    void AddTextBox(int32_t, int32_t, int32_t, int32_t, int32_t) override {}
};

class HatchDrawTest : public ::testing::Test {
protected:
    HatchDrawTest() : Image(100, 100, QImage::Format_ARGB32)
    {
        Image.fill(Qt::white);
        Painter.begin(&Image);
        Context.PickRecorder = &Counter;
        // World 0..10 on 100 pixels, y up.
        View.Left = 0;
        View.Right = 10;
        View.Bottom = 0;
        View.Top = 10;
        View.ScaleX = 10;
        View.ScaleY = 10;
    }

    QImage Image;
    QPainter Painter;
    TCanvas Canvas{Painter};
    TCanvasRC Context{Canvas};
    TSegmentCounter Counter;
    TViewportParams View;
};

TEST_F(HatchDrawTest, DrawsSegmentsInTheColourAndRestoresThePen)
{
    Context.Pen() = TPen{0x00FF00, 3, TPenStyle::psSolid};
    THatchSegmentArray segs;
    ASSERT_TRUE(
        GenerateHatchSegments(Rect2D(1, 1, 9, 9), Pattern({Family(0, 0, 0.5, 0, 2)}), 1.0, 0.0, segs));
    DrawHatchSegments(Context, segs, View, 0x0000FF);
    EXPECT_EQ(Context.Pen().Color, 0x00FF00);
    EXPECT_EQ(Context.Pen().Width, 3);
    Painter.end();
    // Level y = 4.5 lands on pixel row 55; x from 10 to 90.
    EXPECT_EQ(Image.pixel(50, 55), qRgb(255, 0, 0));
    EXPECT_EQ(Image.pixel(50, 54), qRgb(255, 255, 255)); // 1-pixel pen
    EXPECT_EQ(Image.pixel(50, 65), qRgb(255, 255, 255)); // between levels
    EXPECT_EQ(Image.pixel(5, 55), qRgb(255, 255, 255));  // outside the boundary
    Painter.begin(&Image);
}

TEST_F(HatchDrawTest, CullsOnlyInAPlainPlanView)
{
    const THatchSegmentArray segs{{2, 2, 8, 2},        // inside
                                  {-5, 5, -1, 5},      // left of the view
                                  {20, 0, 30, 10},     // right
                                  {2, -3, 8, -2},      // below
                                  {2, 11, 8, 12},      // above
                                  {5.01, 5, 5.02, 5}}; // one pixel
    DrawHatchSegments(Context, segs, View, 0);
    EXPECT_EQ(Counter.Count, 1);

    Counter.Count = 0;
    TViewportParams twisted = View;
    twisted.ViewTwist = 0.1;
    DrawHatchSegments(Context, segs, twisted, 0);
    EXPECT_EQ(Counter.Count, 6);

    Counter.Count = 0;
    TViewportParams camera = View;
    camera.Use3DCamera = true;
    DrawHatchSegments(Context, segs, camera, 0);
    EXPECT_EQ(Counter.Count, 6);

    Counter.Count = 0;
    DrawHatchSegments(Context, THatchSegmentArray{}, View, 0);
    EXPECT_EQ(Counter.Count, 0);
}

} // namespace
} // namespace ordax
