#include "core/model/UPolygonClip.h"
#include "core/model/UPolygonRegions.h"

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

TPoint3DArray Reversed(TPoint3DArray points)
{
    std::reverse(points.begin(), points.end());
    return points;
}

double TotalArea(const std::vector<TPoint3DArray>& polygons)
{
    double sum = 0.0;
    for (const TPoint3DArray& p : polygons)
        sum += PolygonArea(p);
    return sum;
}

// Whether `actual` is `expected` started at some other point.
bool SameCycle(const TPoint3DArray& actual, const TPoint3DArray& expected)
{
    if (actual.size() != expected.size())
        return false;
    const size_t n = expected.size();
    for (size_t shift = 0; shift < n; ++shift) {
        bool same = true;
        for (size_t i = 0; i < n && same; ++i) {
            const TPoint3D& a = actual[(i + shift) % n];
            same = std::abs(a.x - expected[i].x) < Tol && std::abs(a.y - expected[i].y) < Tol;
        }
        if (same)
            return true;
    }
    return false;
}

std::string Describe(const TPoint3DArray& points)
{
    std::string text;
    for (const TPoint3D& p : points)
        text += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
    return text;
}

// A simple star-shaped polygon round (cx, cy).
TPoint3DArray RandomStar(std::mt19937& rng, double cx, double cy, double radius, int count, bool snapToGrid)
{
    std::uniform_real_distribution<double> share(0.35, 1.0), jitter(-0.3, 0.3);
    TPoint3DArray points;
    for (int i = 0; i < count; ++i) {
        const double angle = 2.0 * std::numbers::pi * (i + jitter(rng)) / count;
        const double r = radius * share(rng);
        TPoint3D p{cx + r * std::cos(angle), cy + r * std::sin(angle), 0.0};
        if (snapToGrid)
            p = TPoint3D{std::nearbyint(p.x), std::nearbyint(p.y), 0.0};
        points.push_back(p);
    }
    return points;
}

} // namespace

// --- Areas and containment -------------------------------------------------

struct AreaCase {
    const char* name;
    TPoint3DArray points;
    double signedArea;
};

class PolygonAreaTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(PolygonAreaTest, SignedAndAbsolute)
{
    const AreaCase& c = GetParam();
    EXPECT_NEAR(PolygonSignedArea(c.points), c.signedArea, Tol);
    EXPECT_NEAR(PolygonArea(c.points), c.points.size() < 3 ? 0.0 : std::abs(c.signedArea), Tol);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PolygonAreaTest,
    ::testing::Values(AreaCase{"UnitSquare", Rect(0, 0, 1, 1), 1.0},
                      AreaCase{"ClockwiseSquareOfSide2", Reversed(Rect(0, 0, 2, 2)), -4.0},
                      AreaCase{"Triangle", {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}}, 6.0},
                      // L shape: 3 x 3 less the 2 x 2 top right.
                      AreaCase{"ConcaveL", {{0, 0, 0}, {3, 0, 0}, {3, 1, 0}, {1, 1, 0}, {1, 3, 0}, {0, 3, 0}}, 5.0},
                      AreaCase{"TwoPoints", {{0, 0, 0}, {5, 5, 0}}, 0.0},
                      AreaCase{"Empty", {}, 0.0},
                      // A square metre in survey coordinates keeps its area exactly.
                      AreaCase{"SurveyCoordinates", Rect(512345.25, 5412345.5, 512346.25, 5412346.5), 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

struct WindingCase {
    const char* name;
    double x, y;
    bool inside;
};

class PointInPolygonWindingTest : public ::testing::TestWithParam<WindingCase> {};

TEST_P(PointInPolygonWindingTest, Square)
{
    const WindingCase& c = GetParam();
    const TPoint3DArray square = Rect(0, 0, 2, 2);
    EXPECT_EQ(PointInPolygonWinding(c.x, c.y, square), c.inside);
    // The orientation of the outline does not matter.
    EXPECT_EQ(PointInPolygonWinding(c.x, c.y, Reversed(square)), c.inside);
}

INSTANTIATE_TEST_SUITE_P(Points, PointInPolygonWindingTest,
                         ::testing::Values(WindingCase{"Inside", 1, 1, true}, WindingCase{"Outside", 3, 1, false},
                                           WindingCase{"OnBottomEdge", 1, 0, true},
                                           WindingCase{"OnTopEdge", 1, 2, false},
                                           WindingCase{"OnLeftEdge", 0, 1, true},
                                           WindingCase{"OnRightEdge", 2, 1, false},
                                           WindingCase{"LevelWithTopOutside", -1, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PointInPolygonWindingTest, ConcaveNotchDoubleWindingAndDegenerates)
{
    const TPoint3DArray l{{0, 0, 0}, {3, 0, 0}, {3, 1, 0}, {1, 1, 0}, {1, 3, 0}, {0, 3, 0}};
    EXPECT_TRUE(PointInPolygonWinding(0.5, 2.5, l));
    EXPECT_FALSE(PointInPolygonWinding(2, 2, l));
    // Round the square twice: the winding number is 2.
    TPoint3DArray twice = Rect(0, 0, 1, 1);
    twice.insert(twice.end(), twice.begin(), twice.end());
    EXPECT_TRUE(PointInPolygonWinding(0.5, 0.5, twice));
    EXPECT_FALSE(PointInPolygonWinding(0.5, 0.5, {}));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // An edge that is not a number changes nothing.
    TPoint3DArray withNaN = Rect(0, 0, 1, 1);
    withNaN.insert(withNaN.begin() + 2, TPoint3D{nan, nan, 0});
    EXPECT_FALSE(PointInPolygonWinding(5, 0.5, withNaN));
}

// --- Ring helpers -------------------------------------------------------------

TEST(ClipRingTest, BuildReverseInsertAndFree)
{
    TClipNodePool pool;
    EXPECT_EQ(BuildClipRing(pool, {}), nullptr);
    const TPoint3DArray square = Reversed(Rect(0, 0, 2, 2));
    TClipNode* ring = BuildClipRing(pool, square);
    ASSERT_NE(ring, nullptr);
    EXPECT_DOUBLE_EQ(ring->x, square[0].x);
    EXPECT_EQ(ring->prev->next, ring);
    EXPECT_EQ(ring->next->next->next->next, ring);
    EXPECT_NEAR(ClipRingSignedArea(ring), -4.0, Tol);
    ReverseClipRing(ring);
    EXPECT_NEAR(ClipRingSignedArea(ring), 4.0, Tol);
    EXPECT_DOUBLE_EQ(ring->x, square[0].x); // the first node stays first

    // Crossings on one edge stay ordered by alpha whatever the insertion order.
    for (double alpha : {0.5, 0.2, 0.8, 0.4}) {
        TClipNode* node = NewClipNode(pool, alpha, -1, alpha);
        node->isCrossing = true;
        InsertCrossingNode(ring, node);
    }
    std::vector<double> alphas;
    for (TClipNode* n = ring->next; n->isCrossing; n = n->next)
        alphas.push_back(n->alpha);
    EXPECT_EQ(alphas, (std::vector<double>{0.2, 0.4, 0.5, 0.8}));
    EXPECT_TRUE(PointInClipRing(1, 1, ring));
    EXPECT_FALSE(PointInClipRing(3, 1, ring));
    EXPECT_FALSE(PointInClipRing(1, 1, nullptr));

    // Freed nodes are handed out again.
    TClipNode* before = ring;
    FreeClipRing(pool, ring);
    FreeClipRing(pool, nullptr);
    bool reused = false;
    for (int i = 0; i < 8; ++i)
        reused = reused || NewClipNode(pool, 0, 0, 0) == before;
    EXPECT_TRUE(reused);
}

TEST(SegmentCrossingTest, MarginsAndParallels)
{
    double ap = 0, aq = 0;
    EXPECT_TRUE(SegmentCrossing({0, 0}, {4, 0}, {1, -1}, {1, 3}, ap, aq));
    EXPECT_NEAR(ap, 0.25, Tol);
    EXPECT_NEAR(aq, 0.25, Tol);
    // Within half a percent of an end: not a crossing.
    EXPECT_FALSE(SegmentCrossing({0, 0}, {1, 0}, {0.004, -1}, {0.004, 1}, ap, aq));
    EXPECT_FALSE(SegmentCrossing({0, 0}, {1, 0}, {0.996, -1}, {0.996, 1}, ap, aq));
    EXPECT_TRUE(SegmentCrossing({0, 0}, {1, 0}, {0.006, -1}, {0.006, 1}, ap, aq));
    EXPECT_FALSE(SegmentCrossing({0, 0}, {1, 0}, {0, 1}, {1, 1}, ap, aq));
    EXPECT_FALSE(SegmentCrossing({0, 0}, {1, 0}, {0.5, 0}, {2, 0}, ap, aq));
    EXPECT_FALSE(SegmentCrossing({0, 0}, {1, 0}, {2, -1}, {2, 1}, ap, aq));
}

// --- Rectangle clipping ---------------------------------------------------

TEST(ClipPolygonToRectTest, HandComputedCases)
{
    TPoint3DArray result{{9, 9, 9}};
    ClipPolygonToRect(result, Rect(0, 0, 10, 10), 2, 20, -5, 5);
    EXPECT_TRUE(SameCycle(result, Rect(2, 0, 10, 5))) << Describe(result);

    // A square over the corner of the window.
    ClipPolygonToRect(result, Rect(-1, -1, 1, 1), 0, 5, 0, 5);
    EXPECT_TRUE(SameCycle(result, Rect(0, 0, 1, 1))) << Describe(result);

    // A triangle whose hypotenuse cuts off the window's top right corner.
    ClipPolygonToRect(result, TPoint3DArray{{0, 0, 7}, {4, 0, 7}, {0, 4, 7}}, 1, 3, 1, 3);
    EXPECT_NEAR(PolygonArea(result), 2.0, Tol);
    for (const TPoint3D& p : result) {
        EXPECT_TRUE(p.x >= 1 && p.x <= 3 && p.y >= 1 && p.y <= 3) << Describe(result);
        EXPECT_EQ(p.z, 0.0);
    }

    // Concave: a U whose arms reach into the window.
    const TPoint3DArray u{{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {2, 3, 0}, {2, 1, 0}, {1, 1, 0}, {1, 3, 0}, {0, 3, 0}};
    ClipPolygonToRect(result, u, -1, 4, 2, 4);
    EXPECT_NEAR(PolygonArea(result), 2.0, Tol);

    const TPoint3DArray inside = Rect(1, 1, 2, 2);
    ClipPolygonToRect(result, inside, 0, 5, 0, 5);
    EXPECT_TRUE(SameCycle(result, inside)) << Describe(result);
}

TEST(ClipPolygonToRectTest, EmptyResults)
{
    TPoint3DArray result{{1, 1, 1}};
    ClipPolygonToRect(result, Rect(10, 10, 11, 11), 0, 5, 0, 5);
    EXPECT_TRUE(result.empty());
    result = {{1, 1, 1}};
    ClipPolygonToRect(result, TPoint3DArray{{0, 0, 0}, {1, 1, 0}}, 0, 5, 0, 5);
    EXPECT_TRUE(result.empty());
    // Touching the window along an edge only leaves no area.
    ClipPolygonToRect(result, Rect(-2, 0, 0, 1), 0, 5, 0, 5);
    EXPECT_TRUE(result.empty() || PolygonArea(result) < Tol);
    // A polygon cut down to a line segment by one pass does not come back.
    ClipPolygonToRect(result, TPoint3DArray{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}, 4, 9, -1, 9);
    EXPECT_TRUE(result.empty()) << Describe(result);
}

// --- Overlap --------------------------------------------------------------

TEST(PolygonOverlapTest, ShiftedUnitSquares)
{
    std::vector<TPoint3DArray> piecesA, piecesB;
    const double common = PolygonOverlap(Rect(0, 0, 1, 1), Rect(0.5, 0.5, 1.5, 1.5), piecesA, piecesB);
    EXPECT_NEAR(common, 0.25, Tol);
    ASSERT_EQ(piecesA.size(), 1u);
    ASSERT_EQ(piecesB.size(), 1u);
    EXPECT_TRUE(SameCycle(piecesA[0], {{0.5, 1, 0}, {0, 1, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0.5, 0}, {0.5, 0.5, 0}}))
        << Describe(piecesA[0]);
    EXPECT_TRUE(
        SameCycle(piecesB[0], {{1, 0.5, 0}, {1.5, 0.5, 0}, {1.5, 1.5, 0}, {0.5, 1.5, 0}, {0.5, 1, 0}, {1, 1, 0}}))
        << Describe(piecesB[0]);
    EXPECT_NEAR(PolygonSignedArea(piecesA[0]), 0.75, Tol);
    EXPECT_NEAR(PolygonSignedArea(piecesB[0]), 0.75, Tol);
}

TEST(PolygonOverlapTest, ClockwiseInputGivesTheSameResult)
{
    std::vector<TPoint3DArray> ccwA, ccwB, cwA, cwB;
    const TPoint3DArray a{{0, 0, 0}, {4, 0, 0}, {4, 1, 0}, {1, 1, 0}, {1, 4, 0}, {0, 4, 0}};
    const TPoint3DArray b{{0.5, 0.5, 0}, {3, 0.5, 0}, {3, 3, 0}, {0.5, 3, 0}};
    const double ccw = PolygonOverlap(a, b, ccwA, ccwB);
    const double cw = PolygonOverlap(Reversed(a), Reversed(b), cwA, cwB);
    // The L (area 7) and the square share 2.5 x 0.5 of the foot and 0.5 x 2 of the upright.
    EXPECT_NEAR(ccw, 2.5 * 0.5 + 0.5 * 2.0, Tol);
    EXPECT_NEAR(cw, ccw, Tol);
    ASSERT_EQ(cwA.size(), ccwA.size());
    ASSERT_EQ(cwB.size(), ccwB.size());
    for (size_t i = 0; i < ccwA.size(); ++i)
        EXPECT_TRUE(SameCycle(cwA[i], ccwA[i]));
    for (size_t i = 0; i < ccwB.size(); ++i)
        EXPECT_TRUE(SameCycle(cwB[i], ccwB[i]));
    EXPECT_NEAR(TotalArea(ccwA), PolygonArea(a) - ccw, Tol);
    EXPECT_NEAR(TotalArea(ccwB), PolygonArea(b) - ccw, Tol);
}

TEST(PolygonOverlapTest, ConcaveUAcrossABar)
{
    // The bar crosses both arms of the U: A keeps its base and two tips, B
    // keeps its two ends and the stretch over the gap between the arms.
    const TPoint3DArray u{{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {2, 3, 0}, {2, 1, 0}, {1, 1, 0}, {1, 3, 0}, {0, 3, 0}};
    const TPoint3DArray bar = Rect(-1, 1.5, 4, 2.5);
    std::vector<TPoint3DArray> piecesA, piecesB;
    EXPECT_NEAR(PolygonOverlap(u, bar, piecesA, piecesB), 2.0, Tol);
    std::vector<double> areasA, areasB;
    for (const TPoint3DArray& p : piecesA)
        areasA.push_back(PolygonSignedArea(p));
    for (const TPoint3DArray& p : piecesB)
        areasB.push_back(PolygonSignedArea(p));
    std::sort(areasA.begin(), areasA.end());
    ASSERT_EQ(areasA.size(), 3u);
    EXPECT_NEAR(areasA[0], 0.5, Tol);
    EXPECT_NEAR(areasA[1], 0.5, Tol);
    EXPECT_NEAR(areasA[2], 4.0, Tol);
    ASSERT_EQ(areasB.size(), 3u);
    for (double area : areasB)
        EXPECT_NEAR(area, 1.0, Tol);
}

TEST(PolygonOverlapTest, ContainmentGivesOneOutlineRoundTheHole)
{
    const TPoint3DArray big = Rect(0, 0, 2, 2), small = Rect(0.5, 0.5, 1.5, 1.5);
    // The big square, then the small one's corners in reverse order, round
    // to the first of them again and back to the big square's last corner:
    // the bridge is run both ways and adds no area.
    const TPoint3DArray keyhole{{0, 0, 0},     {2, 0, 0},     {2, 2, 0},     {0, 2, 0},     {0.5, 1.5, 0},
                                {1.5, 1.5, 0}, {1.5, 0.5, 0}, {0.5, 0.5, 0}, {0.5, 1.5, 0}, {0, 2, 0}};
    std::vector<TPoint3DArray> piecesA, piecesB;
    EXPECT_NEAR(PolygonOverlap(big, small, piecesA, piecesB), 1.0, Tol);
    ASSERT_EQ(piecesA.size(), 1u);
    EXPECT_TRUE(piecesB.empty());
    EXPECT_EQ(Describe(piecesA[0]), Describe(keyhole));
    EXPECT_NEAR(PolygonSignedArea(piecesA[0]), 3.0, Tol);

    EXPECT_NEAR(PolygonOverlap(small, Reversed(big), piecesA, piecesB), 1.0, Tol);
    EXPECT_TRUE(piecesA.empty());
    ASSERT_EQ(piecesB.size(), 1u);
    EXPECT_NEAR(PolygonSignedArea(piecesB[0]), 3.0, Tol);
}

struct OverlapCase {
    const char* name;
    TPoint3DArray a;
    TPoint3DArray b;
    double common;
    size_t piecesOfA;
    double areaOfPiecesA;
    size_t piecesOfB;
    double areaOfPiecesB;
};

class PolygonOverlapCaseTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(PolygonOverlapCaseTest, AreasAndPieces)
{
    const OverlapCase& c = GetParam();
    std::vector<TPoint3DArray> piecesA{{{1, 1, 1}}}, piecesB{{{1, 1, 1}}};
    EXPECT_NEAR(PolygonOverlap(c.a, c.b, piecesA, piecesB), c.common, 1e-9);
    EXPECT_EQ(piecesA.size(), c.piecesOfA);
    EXPECT_EQ(piecesB.size(), c.piecesOfB);
    EXPECT_NEAR(TotalArea(piecesA), c.areaOfPiecesA, 1e-9);
    EXPECT_NEAR(TotalArea(piecesB), c.areaOfPiecesB, 1e-9);
    for (const auto* pieces : {&piecesA, &piecesB})
        for (const TPoint3DArray& p : *pieces)
            EXPECT_GT(PolygonSignedArea(p), 0.0) << "pieces run counter-clockwise: " << Describe(p);
}

INSTANTIATE_TEST_SUITE_P(
    Configurations, PolygonOverlapCaseTest,
    ::testing::Values(
        OverlapCase{"Disjoint", Rect(0, 0, 1, 1), Rect(3, 0, 4, 2), 0.0, 1, 1.0, 1, 2.0},
        OverlapCase{"SharingAnEdge", Rect(0, 0, 1, 1), Rect(1, 0, 2, 1), 0.0, 1, 1.0, 1, 1.0},
        OverlapCase{"TouchingAtACorner", Rect(0, 0, 1, 1), Rect(1, 1, 2, 3), 0.0, 1, 1.0, 1, 2.0},
        OverlapCase{"OverlappingAlongCommonLines", Rect(0, 0, 2, 2), Rect(1, 0, 3, 2), 2.0, 1, 2.0, 1, 2.0},
        OverlapCase{"Identical", Rect(0, 0, 2, 1), Reversed(Rect(0, 0, 2, 1)), 2.0, 0, 0.0, 0, 0.0},
        // The diamond stands on the square's bottom edge: A keeps a square
        // with a hole that touches its outline.
        OverlapCase{"InsideTouchingAtAVertex", Rect(0, 0, 4, 4), {{2, 0, 0}, {3, 1, 0}, {2, 2, 0}, {1, 1, 0}}, 2.0, 1,
                    14.0, 0, 0.0},
        OverlapCase{"InsideAlongAnEdge", Rect(0, 0, 4, 4), Rect(0, 0, 1, 1), 1.0, 1, 15.0, 0, 0.0},
        // B's left edge crosses A a fifth of a percent from A's corners:
        // a real overlap, not containment.
        OverlapCase{"CrossingNearCorners", Rect(0, 0, 1, 1), Rect(0.998, -1, 2, 2), 0.002, 1, 0.998, 1, 3.004},
        // The same at survey coordinates, and a wedge whose sides cross A's
        // top a thousandth of an edge from each of its corners.
        OverlapCase{"CrossingNearCornersAtSurveyCoordinates", Rect(2e6, 6e6, 2e6 + 1, 6e6 + 1),
                    Rect(2e6 + 0.998, 6e6 - 1, 2e6 + 2, 6e6 + 2), 0.002, 1, 0.998, 1, 3.004},
        OverlapCase{"WedgeCrossingNearBothCorners", Rect(0, 0, 1, 1),
                    {{0.5, 0.5, 0}, {1.997, 2, 0}, {-0.997, 2, 0}}, 0.2495, 1, 0.7505, 1, 1.996},
        OverlapCase{"CrossingThroughCorners", {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}},
                    {{1, 1, 0}, {3, -1, 0}, {3, 3, 0}}, 1.0, 1, 3.0, 1, 3.0},
        OverlapCase{"RepeatedVertices",
                    {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}},
                    Rect(0.5, 0.5, 1.5, 1.5), 0.25, 1, 0.75, 1, 0.75},
        OverlapCase{"ZeroAreaRing", {{0.5, -1, 0}, {0.5, 2, 0}, {0.5, 0.5, 0}}, Rect(0, 0, 1, 1), 0.0, 0, 0.0, 1,
                    1.0},
        // B leaves out a square of side 1/64 at the bottom of a 3 km outline
        // it shares with A: a piece of A above the smallest one kept.
        OverlapCase{"SmallPieceOnALargeExtent", Rect(0, 0, 3000, 1000),
                    {{0, 0, 0}, {1500, 0, 0}, {1500, 1.0 / 64, 0}, {1500 + 1.0 / 64, 1.0 / 64, 0},
                     {1500 + 1.0 / 64, 0, 0}, {3000, 0, 0}, {3000, 1000, 0}, {0, 1000, 0}},
                    3e6 - 1.0 / 4096, 1, 1.0 / 4096, 0, 0.0},
        OverlapCase{"TooFewPoints", {{0, 0, 0}, {1, 1, 0}}, Rect(0, 0, 1, 1), 0.0, 0, 0.0, 0, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PolygonOverlapTest, NotANumberDoesNotCrash)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TPoint3DArray a = Rect(0, 0, 1, 1);
    a.insert(a.begin() + 1, TPoint3D{nan, 0.5, 0});
    std::vector<TPoint3DArray> piecesA, piecesB;
    const double common = PolygonOverlap(a, Rect(0.5, 0.5, 1.5, 1.5), piecesA, piecesB);
    EXPECT_FALSE(common > 1.0);
}

// --- Properties on random polygons --------------------------------------------

// Clipping to a rectangle and overlapping with the same rectangle agree, the
// pieces make up the rest of each polygon, and the union measures the same.
TEST(PolygonClipPropertyTest, RectangleClipOverlapAndUnionAgree)
{
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> coord(-60.0, 60.0), size(5.0, 80.0);
    for (int round = 0; round < 300; ++round) {
        // Every third polygon lies on the integer grid, so vertices often
        // land on the rectangle's edges.
        const bool onGrid = round % 3 == 0;
        const TPoint3DArray a = RandomStar(rng, 0, 0, 50, onGrid ? 6 + round % 10 : 6 + round % 40, onGrid);
        double x0 = coord(rng), y0 = coord(rng);
        double x1 = x0 + size(rng), y1 = y0 + size(rng);
        if (onGrid) {
            x0 = std::nearbyint(x0);
            y0 = std::nearbyint(y0);
            x1 = std::nearbyint(x1);
            y1 = std::nearbyint(y1);
        }
        const TPoint3DArray rect = Rect(x0, y0, x1, y1);
        SCOPED_TRACE("round " + std::to_string(round));

        TPoint3DArray clipped;
        ClipPolygonToRect(clipped, a, x0, x1, y0, y1);
        std::vector<TPoint3DArray> piecesA, piecesB;
        const double common = PolygonOverlap(a, rect, piecesA, piecesB);
        const double tol = 1e-7 * PolygonArea(a);
        EXPECT_NEAR(common, PolygonArea(clipped), tol);
        // Tiny pieces are dropped by design; allow for them.
        EXPECT_NEAR(common + TotalArea(piecesA), PolygonArea(a), tol + 1e-3);
        EXPECT_NEAR(common + TotalArea(piecesB), PolygonArea(rect), tol + 1e-3);

        std::vector<TPoint3DArray> outers, holes;
        UnionPolygons(a, rect, outers, holes);
        EXPECT_NEAR(TotalArea(outers) - TotalArea(holes), PolygonArea(a) + PolygonArea(rect) - common, tol);
    }
}

TEST(PolygonClipPropertyTest, IntegerRectanglesTouchingAndSharingEdges)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(0, 4);
    for (int round = 0; round < 400; ++round) {
        auto randomRect = [&](double& x0, double& y0, double& x1, double& y1) {
            int a = coord(rng), b = coord(rng), c = coord(rng), d = coord(rng);
            if (a == b)
                ++b;
            if (c == d)
                ++d;
            x0 = std::min(a, b), x1 = std::max(a, b), y0 = std::min(c, d), y1 = std::max(c, d);
        };
        double ax0, ay0, ax1, ay1, bx0, by0, bx1, by1;
        randomRect(ax0, ay0, ax1, ay1);
        randomRect(bx0, by0, bx1, by1);
        const TPoint3DArray a = Rect(ax0, ay0, ax1, ay1), b = Rect(bx0, by0, bx1, by1);
        const double expected = std::max(0.0, std::min(ax1, bx1) - std::max(ax0, bx0)) *
                                std::max(0.0, std::min(ay1, by1) - std::max(ay0, by0));
        SCOPED_TRACE(Describe(a) + "/ " + Describe(b));
        std::vector<TPoint3DArray> piecesA, piecesB;
        EXPECT_NEAR(PolygonOverlap(a, b, piecesA, piecesB), expected, Tol);
        EXPECT_NEAR(TotalArea(piecesA), PolygonArea(a) - expected, Tol);
        EXPECT_NEAR(TotalArea(piecesB), PolygonArea(b) - expected, Tol);
    }
}
