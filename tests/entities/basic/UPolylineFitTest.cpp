#include "entities/basic/UPolylineFit.h"

#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace ordax {
namespace {

using test::ExpectPointNear;

constexpr double Pi = std::numbers::pi;

TPoint3D Mix(std::initializer_list<std::pair<double, TPoint3D>> terms)
{
    TPoint3D sum;
    for (const auto& [weight, p] : terms)
        sum = AddPoints(sum, ScaleVector(p, weight));
    return sum;
}

TEST(PolylineFit, DegreeDropsWithFewVertices)
{
    EXPECT_EQ(SplineFitDegree(2, CubicSplineType), 1);
    EXPECT_EQ(SplineFitDegree(3, CubicSplineType), 2);
    EXPECT_EQ(SplineFitDegree(4, CubicSplineType), 3);
    EXPECT_EQ(SplineFitDegree(9, 0), 3); // any other type is cubic
    EXPECT_EQ(SplineFitDegree(9, QuadraticSplineType), 2);
    EXPECT_EQ(SplineFitDegree(2, QuadraticSplineType), 1);
}

TEST(PolylineFit, OpenThreeVerticesGiveOneQuadraticSpanFromEndToEnd)
{
    // Clamped with one span: the quadratic Bezier curve of the three points.
    const TPoint3DArray points{{0, 0, 1}, {1, 2, 3}, {2, 0, 1}};
    const TPoint3DArray curve = EvaluateSplineFit(points, false, CubicSplineType, 20);
    ASSERT_EQ(curve.size(), 21u);
    ExpectPointNear(curve[0], points[0]);
    ExpectPointNear(curve[10], {1, 1, 2}); // 1/4 P0 + 1/2 P1 + 1/4 P2, z blended too
    ExpectPointNear(curve[5], Mix({{0.5625, points[0]}, {0.375, points[1]}, {0.0625, points[2]}}));
    ExpectPointNear(curve[20], points[2]);
}

TEST(PolylineFit, ClosedCubicIsPeriodicAndEndsWhereItStarts)
{
    const TPoint3DArray p{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    const TPoint3DArray curve = EvaluateSplineFit(p, true, CubicSplineType, 20);
    ASSERT_EQ(curve.size(), 81u);
    // At a knot a uniform cubic is (P(k) + 4 P(k+1) + P(k+2)) / 6; halfway
    // through a span (P0 + 23 P1 + 23 P2 + P3) / 48.
    ExpectPointNear(curve[0], Mix({{1.0 / 6, p[0]}, {4.0 / 6, p[1]}, {1.0 / 6, p[2]}}));
    ExpectPointNear(curve[20], Mix({{1.0 / 6, p[1]}, {4.0 / 6, p[2]}, {1.0 / 6, p[3]}}));
    ExpectPointNear(curve[10], Mix({{1.0 / 48, p[0]}, {23.0 / 48, p[1]}, {23.0 / 48, p[2]}, {1.0 / 48, p[3]}}));
    ExpectPointNear(curve[80], curve[0]);

    const TPoint3DArray vertices = SplineFitVertices(p, true, CubicSplineType, 20);
    ASSERT_EQ(vertices.size(), 80u);
    ExpectPointNear(vertices[79], curve[79]);
}

TEST(PolylineFit, OpenCubicIsClampedAtBothEnds)
{
    const TPoint3DArray p{{0, 0, 0}, {1, 3, 0}, {3, 3, 0}, {4, 0, 0}, {6, 1, 0}};
    const TPoint3DArray curve = EvaluateSplineFit(p, false, CubicSplineType, 4);
    ASSERT_EQ(curve.size(), 9u); // 2 spans of 4 steps
    ExpectPointNear(curve[0], p[0]);
    ExpectPointNear(curve[8], p[4]);
    // At the inner knot of the clamped knots 0,0,0,0,1,2,2,2,2 the three
    // middle basis functions are 1/4, 1/2 and 1/4.
    ExpectPointNear(curve[4], Mix({{0.25, p[1]}, {0.5, p[2]}, {0.25, p[3]}}));
    EXPECT_EQ(SplineFitVertices(p, false, CubicSplineType, 4).size(), 9u);
}

TEST(PolylineFit, FewPointsAndStepsBelowOne)
{
    EXPECT_TRUE(EvaluateSplineFit({{1, 1, 1}}, false, CubicSplineType, 20).empty());
    const TPoint3DArray two{{0, 0, 0}, {5, 5, 0}};
    EXPECT_EQ(EvaluateSplineFit(two, true, CubicSplineType, 20).size(), 2u); // degree 1: the points
    // Steps below one count as one: a point per knot.
    EXPECT_EQ(EvaluateSplineFit({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, false, CubicSplineType, 0).size(), 2u);
}

TEST(PolylineFit, StepsAboveTheFinestCountAsTheFinest)
{
    // Two spans of an open cubic over five vertices.
    const TPoint3DArray five{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}};
    for (const int32_t steps : {MaxSplineStepsPerSpan + 1, std::numeric_limits<int32_t>::max()}) {
        SCOPED_TRACE(steps);
        EXPECT_EQ(EvaluateSplineFit(five, false, CubicSplineType, steps).size(),
                  size_t(2 * MaxSplineStepsPerSpan + 1));
    }
}

struct TStepsCase {
    const char* Name;
    int32_t Fitted;
    int32_t Vertices;
    bool Closed;
    int32_t Type;
    int32_t Expected;
};

class PolylineFitSteps : public testing::TestWithParam<TStepsCase> {};

TEST_P(PolylineFitSteps, RecoverTheStepsPerSpan)
{
    const TStepsCase& c = GetParam();
    EXPECT_EQ(SplineStepsForFitCount(c.Fitted, c.Vertices, c.Closed, c.Type, 99), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PolylineFitSteps,
    testing::Values(TStepsCase{"OpenCubicOfFiveVertices", 41, 5, false, CubicSplineType, 20},
                    TStepsCase{"NotAWholeNumberOfSteps", 42, 5, false, CubicSplineType, 99},
                    TStepsCase{"ClosedCountsNoEndPoint", 80, 4, true, CubicSplineType, 20},
                    TStepsCase{"OpenQuadratic", 13, 4, false, QuadraticSplineType, 6},
                    TStepsCase{"TwoVerticesHaveNoSpline", 21, 2, false, CubicSplineType, 99},
                    TStepsCase{"NoIntervals", 1, 5, false, CubicSplineType, 99}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(PolylineFit, TangentsOfAClosedSquareRunAroundIt)
{
    const TPoint3DArray diamond{{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
    const std::vector<double> tangents = EstimateFitTangents(diamond, true);
    ASSERT_EQ(tangents.size(), 4u);
    EXPECT_NEAR(tangents[0], Pi / 2, 1e-12);
    EXPECT_NEAR(tangents[1], Pi, 1e-12);
    EXPECT_NEAR(tangents[2], -Pi / 2, 1e-12);
    EXPECT_NEAR(tangents[3], 0.0, 1e-12);
}

TEST(PolylineFit, TangentsOfAnOpenPolylineMirrorTheEndChords)
{
    // Three points on the circle about (2,0) of radius 2: the tangents of the
    // circle there.
    const std::vector<double> arc = EstimateFitTangents({{0, 0, 0}, {2, 2, 0}, {4, 0, 0}}, false);
    ASSERT_EQ(arc.size(), 3u);
    EXPECT_NEAR(arc[0], Pi / 2, 1e-12);
    EXPECT_NEAR(arc[1], 0.0, 1e-12);
    EXPECT_NEAR(arc[2], -Pi / 2, 1e-12);

    // First vertex: the chord (1,1) mirrored about (1,0) is (1,-1), so
    // T = (1,-1)/2 + (1,0)/1.
    const std::vector<double> bend = EstimateFitTangents({{0, 0, 0}, {1, 0, 0}, {2, 1, 0}}, false);
    EXPECT_NEAR(bend[0], std::atan2(-0.5, 1.5), 1e-12);

    const std::vector<double> line = EstimateFitTangents({{0, 0, 0}, {1, 1, 0}, {3, 3, 0}, {4, 4, 0}}, false);
    for (const double t : line)
        EXPECT_NEAR(t, Pi / 4, 1e-12);
    EXPECT_EQ(EstimateFitTangents({{1, 1, 0}}, false), std::vector<double>{0.0});
}

TEST(PolylineFit, BiarcOfAQuarterCircleIsTwoEighthCircles)
{
    TPoint3D junction;
    double first = 0, second = 0;
    ASSERT_TRUE(FitBiarc({1, 0, 0}, {0, 1, 5}, Pi / 2, Pi, junction, first, second));
    ExpectPointNear(junction, {std::sqrt(0.5), std::sqrt(0.5), 0});
    EXPECT_NEAR(first, std::tan(Pi / 16), 1e-12);
    EXPECT_NEAR(second, std::tan(Pi / 16), 1e-12);
}

TEST(PolylineFit, BiarcOfAnSCurveTurnsBothWays)
{
    TPoint3D junction;
    double first = 0, second = 0;
    ASSERT_TRUE(FitBiarc({0, 0, 0}, {2, 0, 0}, Pi / 4, Pi / 4, junction, first, second));
    ExpectPointNear(junction, {1, 0, 0});
    EXPECT_NEAR(first, std::tan(-Pi / 8), 1e-12);
    EXPECT_NEAR(second, std::tan(Pi / 8), 1e-12);
}

TEST(PolylineFit, StraightAndDegenerateBiarcs)
{
    TPoint3D junction;
    double first = 1, second = 1;
    EXPECT_FALSE(FitBiarc({0, 0, 2}, {4, 4, 0}, Pi / 4, Pi / 4 + 2 * Pi, junction, first, second));
    ExpectPointNear(junction, {2, 2, 2});
    EXPECT_NEAR(first, 0.0, 1e-15);
    EXPECT_NEAR(second, 0.0, 1e-15);

    first = second = 1;
    EXPECT_FALSE(FitBiarc({3, 3, 1}, {3, 3, 0}, 0, 1, junction, first, second));
    ExpectPointNear(junction, {3, 3, 1});
    EXPECT_EQ(first, 0.0);
    EXPECT_EQ(second, 0.0);
}

} // namespace
} // namespace ordax
