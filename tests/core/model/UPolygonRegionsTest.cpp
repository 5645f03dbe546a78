#include "core/model/UPolygonRegions.h"

#include "core/model/UParallelFor.h"
#include "core/model/UPolygonClip.h"
#include "platform/Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

using namespace ordax;

namespace {

constexpr double Tol = 1e-9;

TPoint3DArray Rect(double x0, double y0, double x1, double y1)
{
    return {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
}

// 3000 x 1000 with a square notch of side 1/64 in its top edge; every
// coordinate is exact in binary, so are the areas.
TPoint3DArray NotchedRect()
{
    const double side = 1.0 / 64;
    return {{0, 0, 0},           {3000, 0, 0},           {3000, 1000, 0}, {1500 + side, 1000, 0},
            {1500 + side, 1000 - side, 0}, {1500, 1000 - side, 0}, {1500, 1000, 0}, {0, 1000, 0}};
}

bool SameLoops(const std::vector<TPoint3DArray>& a, const std::vector<TPoint3DArray>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TPoint3DArray& p, const TPoint3DArray& q) {
        return std::equal(p.begin(), p.end(), q.begin(), q.end(),
                          [](const TPoint3D& u, const TPoint3D& v) { return u.x == v.x && u.y == v.y && u.z == v.z; });
    });
}

std::vector<double> SortedSignedAreas(const std::vector<TPoint3DArray>& loops)
{
    std::vector<double> areas;
    for (const TPoint3DArray& loop : loops)
        areas.push_back(PolygonSignedArea(loop));
    std::sort(areas.begin(), areas.end());
    return areas;
}

void ExpectAreas(const std::vector<TPoint3DArray>& loops, std::vector<double> expected)
{
    const std::vector<double> actual = SortedSignedAreas(loops);
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], Tol) << "loop " << i;
}

} // namespace

struct RegionCase {
    const char* name;
    std::vector<TPoint3DArray> rings;
    std::vector<int32_t> weights;
    std::vector<double> outerAreas; // counter-clockwise, so positive
    std::vector<double> holeAreas;  // clockwise, so negative
    int outerPointCount;            // of the single outer boundary, or -1
};

class RegionFromWeightedRingsTest : public ::testing::TestWithParam<RegionCase> {};

TEST_P(RegionFromWeightedRingsTest, Boundaries)
{
    const RegionCase& c = GetParam();
    std::vector<TPoint3DArray> outers{{{9, 9, 9}}}, holes{{{9, 9, 9}}};
    RegionFromWeightedRings(c.rings, c.weights, outers, holes);
    ExpectAreas(outers, c.outerAreas);
    ExpectAreas(holes, c.holeAreas);
    if (c.outerPointCount >= 0 && outers.size() == 1) {
        EXPECT_EQ(outers[0].size(), size_t(c.outerPointCount));
    }
    for (const auto* loops : {&outers, &holes})
        for (const TPoint3DArray& loop : *loops)
            for (const TPoint3D& p : loop)
                EXPECT_EQ(p.z, 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Configurations, RegionFromWeightedRingsTest,
    ::testing::Values(
        RegionCase{"UnionOfShiftedSquares", {Rect(0, 0, 1, 1), Rect(0.5, 0.5, 1.5, 1.5)}, {1, 1}, {1.75}, {}, 8},
        RegionCase{"DifferenceOfShiftedSquares", {Rect(0, 0, 1, 1), Rect(0.5, 0.5, 1.5, 1.5)}, {1, -1}, {0.75}, {}, 6},
        RegionCase{"SquareWithHole", {Rect(0, 0, 4, 4), Rect(1, 1, 3, 3)}, {1, -1}, {16}, {-4}, 4},
        RegionCase{"IslandInHole", {Rect(0, 0, 6, 6), Rect(1, 1, 5, 5), Rect(2, 2, 4, 4)}, {1, -1, 1}, {36, 4}, {-16},
                   -1},
        RegionCase{"DisjointSquares", {Rect(0, 0, 1, 1), Rect(2, 0, 3, 1)}, {1, 1}, {1, 1}, {}, -1},
        // The shared edge has the region on both sides; where the edges met
        // the outline runs straight on.
        RegionCase{"SquaresSharingAnEdge", {Rect(0, 0, 1, 1), Rect(1, 0, 2, 1)}, {1, 1}, {2}, {}, 4},
        RegionCase{"SquaresSharingPartOfAnEdge", {Rect(0, 0, 2, 2), Rect(2, 1, 3, 4)}, {1, 1}, {7}, {}, 8},
        RegionCase{"SquaresTouchingAtACorner", {Rect(0, 0, 1, 1), Rect(1, 1, 2, 2)}, {1, 1}, {2}, {}, -1},
        // Corners closer than the tolerance are one point: the squares touch.
        RegionCase{"SquaresAlmostTouchingAtACorner",
                   {Rect(0, 0, 1, 1), Rect(1 + 1e-12, 1 - 1e-12, 2, 2)},
                   {1, 1},
                   {2},
                   {},
                   -1},
        // An edge shorter than the tolerance joins its ends into one corner.
        RegionCase{"EdgeShorterThanTheTolerance",
                   {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1 + 1e-12, 1, 0}, {0, 1, 0}}},
                   {1},
                   {1},
                   {},
                   4},
        RegionCase{"SquareFillsTheNotchOfAnL",
                   {{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}}, Rect(1, 1, 2, 2)},
                   {1, 1},
                   {4},
                   {},
                   4},
        // Weights add up: 2 - 1 in the outer thirds, 2 - 1 - 1 in the middle.
        RegionCase{"WeightsCancelInTheMiddle",
                   {Rect(0, 0, 3, 1), Rect(0, 0, 2, 1), Rect(1, 0, 3, 1)},
                   {2, -1, -1},
                   {1, 1},
                   {},
                   -1},
        RegionCase{"ClockwiseRingsCountTheSame",
                   {{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, Rect(0.5, 0.5, 1.5, 1.5)},
                   {1, 1},
                   {1.75},
                   {},
                   8},
        RegionCase{"SurveyCoordinates",
                   {Rect(512000, 5412000, 512001, 5412001), Rect(512000.5, 5412000.5, 512001.5, 5412001.5)},
                   {1, 1},
                   {1.75},
                   {},
                   8},
        // A two-point ring adds no segment and does not count in the sum.
        RegionCase{"ShortRingIgnored", {Rect(0, 0, 1, 1), {{-1, 0.5, 0}, {2, 0.5, 0}}}, {1, -5}, {1}, {}, 4},
        RegionCase{"CoincidentPoints", {{{1, 1, 0}, {1, 1, 0}, {1, 1, 0}}}, {1}, {}, {}, -1},
        RegionCase{"ZeroAreaRing", {{{0, 0, 0}, {2, 0, 0}, {1, 0, 0}}, Rect(0, -1, 1, 1)}, {1, 1}, {2}, {}, 4},
        RegionCase{"NoRings", {}, {}, {}, {}, -1},
        // The ring closes over the point that is not a number.
        RegionCase{"NotANumberLeftOutOfItsRing",
                   {{{0, 0, 0}, {1, 0, 0}, {std::numeric_limits<double>::quiet_NaN(), 0.5, 0}, {1, 1, 0}, {0, 1, 0}}},
                   {1},
                   {1},
                   {},
                   4},
        // A bar closing a notch 1/64 wide in a 3 km outline leaves a hole
        // above the smallest piece the clipping keeps.
        RegionCase{"SmallHoleOnALargeExtent",
                   {NotchedRect(), Rect(1499, 1000, 1501, 1001)},
                   {1, 1},
                   {3e6 + 2},
                   {-1.0 / 4096},
                   8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RegionFromWeightedRingsTest, FewerWeightsThanRingsIsAnError)
{
    std::vector<TPoint3DArray> outers, holes;
    const std::vector<TPoint3DArray> rings{Rect(0, 0, 1, 1), Rect(2, 2, 3, 3)};
    const int32_t one[] = {1};
    EXPECT_THROW(RegionFromWeightedRings(rings, one, outers, holes), Exception);
}

TEST(UnionPolygonsTest, OverlappingSquaresGiveTheOutlineInOrder)
{
    std::vector<TPoint3DArray> outers, holes;
    UnionPolygons(Rect(0, 0, 1, 1), Rect(0.5, 0.5, 1.5, 1.5), outers, holes);
    ASSERT_EQ(outers.size(), 1u);
    EXPECT_TRUE(holes.empty());
    // Every corner of the union once, counter-clockwise.
    const TPoint3DArray expected{{0, 0, 0},     {1, 0, 0},     {1, 0.5, 0},   {1.5, 0.5, 0},
                                 {1.5, 1.5, 0}, {0.5, 1.5, 0}, {0.5, 1, 0},   {0, 1, 0}};
    ASSERT_EQ(outers[0].size(), expected.size());
    const auto start = std::find_if(outers[0].begin(), outers[0].end(),
                                    [](const TPoint3D& p) { return std::abs(p.x) < Tol && std::abs(p.y) < Tol; });
    ASSERT_NE(start, outers[0].end());
    std::rotate(outers[0].begin(), start, outers[0].end());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(outers[0][i].x, expected[i].x, Tol) << i;
        EXPECT_NEAR(outers[0][i].y, expected[i].y, Tol) << i;
    }
}

// Weighted rectangles on the integer grid, touching, sharing edges, nested
// apart from each other or lying apart: the region covers exactly the unit
// cells whose covering weights sum to more than 0.
TEST(RegionFromWeightedRingsTest, IntegerRectanglesMatchCellByCellWeights)
{
    constexpr int Side = 12;
    std::mt19937 rng(20261218);
    std::uniform_int_distribution<int> coord(0, Side), count(1, 7), weight(0, 3);
    for (int round = 0; round < 300; ++round) {
        std::vector<TPoint3DArray> rings;
        std::vector<int32_t> weights;
        std::vector<int> cellSum(Side * Side, 0);
        for (int r = count(rng); r > 0; --r) {
            int x0 = coord(rng), x1 = coord(rng), y0 = coord(rng), y1 = coord(rng);
            if (x0 == x1 || y0 == y1)
                continue;
            if (x0 > x1)
                std::swap(x0, x1);
            if (y0 > y1)
                std::swap(y0, y1);
            const int32_t w = weight(rng) == 0 ? -1 : (weight(rng) == 0 ? 2 : 1);
            rings.push_back(r % 2 ? Rect(x0, y0, x1, y1) : TPoint3DArray{{double(x0), double(y0), 0},
                                                                           {double(x0), double(y1), 0},
                                                                           {double(x1), double(y1), 0},
                                                                           {double(x1), double(y0), 0}});
            weights.push_back(w);
            for (int x = x0; x < x1; ++x)
                for (int y = y0; y < y1; ++y)
                    cellSum[size_t(y * Side + x)] += w;
        }
        const double expected = double(std::count_if(cellSum.begin(), cellSum.end(), [](int v) { return v > 0; }));
        std::vector<TPoint3DArray> outers, holes;
        RegionFromWeightedRings(rings, weights, outers, holes);
        double area = 0.0;
        for (const TPoint3DArray& outer : outers)
            area += PolygonSignedArea(outer);
        for (const TPoint3DArray& hole : holes)
            area += PolygonSignedArea(hole);
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_NEAR(area, expected, Tol);
        for (const TPoint3DArray& outer : outers)
            EXPECT_GT(PolygonSignedArea(outer), 0.0);
        for (const TPoint3DArray& hole : holes)
            EXPECT_LT(PolygonSignedArea(hole), 0.0);
    }
}

// Unions run side by side on the thread pool, each splitting its own edges
// on the pool too, give what they give one by one: threads keep their working
// arrays between jobs, and a job the pool starts on a thread whose arrays are
// in use must not touch them.
TEST(UnionPolygonsTest, UnionsOnThePoolMatchUnionsOneByOne)
{
    constexpr int32_t Jobs = 24;
    auto wobbly = [](int job, double cx, double waves) {
        TPoint3DArray points;
        for (int i = 0; i < 3000; ++i) {
            const double t = 2.0 * std::numbers::pi * i / 3000;
            const double r = 100.0 * (1.0 + 0.05 * std::sin((waves + job) * t));
            points.push_back({cx + r * std::cos(t), r * std::sin(t), 0.0});
        }
        return points;
    };
    struct TJob {
        TPoint3DArray a, b;
        std::vector<TPoint3DArray> outers, holes;
    };
    std::vector<TJob> jobs(Jobs);
    for (int32_t j = 0; j < Jobs; ++j) {
        jobs[size_t(j)].a = wobbly(j, 0, 40);
        jobs[size_t(j)].b = wobbly(j, 15 + j, 57);
    }
    // A job landing on a busy thread is a matter of timing: a few rounds.
    for (int round = 0; round < 3; ++round) {
        ParallelFor(0, Jobs - 1,
                    [](int32_t index, void* data) {
                        TJob& job = static_cast<TJob*>(data)[index];
                        UnionPolygons(job.a, job.b, job.outers, job.holes);
                    },
                    jobs.data());
        for (int32_t j = Jobs - 1; j >= 0; --j) {
            SCOPED_TRACE("round " + std::to_string(round) + ", job " + std::to_string(j));
            std::vector<TPoint3DArray> outers, holes;
            UnionPolygons(jobs[size_t(j)].a, jobs[size_t(j)].b, outers, holes);
            EXPECT_TRUE(SameLoops(jobs[size_t(j)].outers, outers));
            EXPECT_TRUE(SameLoops(jobs[size_t(j)].holes, holes));
        }
    }
}

TEST(UnionPolygonsTest, RingClosingOnAGapLeavesAHole)
{
    // A C shape and a bar that closes its mouth enclose the square between them.
    const TPoint3DArray c{{0, 0, 0}, {3, 0, 0}, {3, 1, 0}, {1, 1, 0}, {1, 2, 0}, {3, 2, 0}, {3, 3, 0}, {0, 3, 0}};
    std::vector<TPoint3DArray> outers, holes;
    UnionPolygons(c, Rect(2.5, 0.5, 3.5, 2.5), outers, holes);
    ExpectAreas(outers, {9.0 + 1.0}); // the 3 x 3 outline and the bar's end beyond it
    ExpectAreas(holes, {-1.5});
}

struct CollinearCase {
    const char* name;
    TPoint3DArray points;
    TPoint3DArray kept;
};

class RemoveCollinearPointsTest : public ::testing::TestWithParam<CollinearCase> {};

TEST_P(RemoveCollinearPointsTest, Kept)
{
    const TPoint3DArray actual = RemoveCollinearPoints(GetParam().points);
    const TPoint3DArray& kept = GetParam().kept;
    ASSERT_EQ(actual.size(), kept.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(actual[i].x, kept[i].x) << i;
        EXPECT_EQ(actual[i].y, kept[i].y) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, RemoveCollinearPointsTest,
    ::testing::Values(
        CollinearCase{"StraightOnDropped", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}},
                      {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}},
        // A repeated corner stays once; so does a first point repeated at the end.
        CollinearCase{"RepeatedCornerKeptOnce", {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 0, 0}},
                      {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}},
        CollinearCase{"RepeatedPointOnAStraightDropped", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 2, 0}},
                      {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}},
        // The outline runs out to (3, 0) and back: the turning point stays,
        // and (2, 0) on the way back is a corner.
        CollinearCase{"SpikeKept", {{0, 0, 0}, {2, 0, 0}, {3, 0, 0}, {2, 0, 0}, {2, 2, 0}},
                      {{0, 0, 0}, {3, 0, 0}, {2, 0, 0}, {2, 2, 0}}},
        CollinearCase{"Empty", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });
