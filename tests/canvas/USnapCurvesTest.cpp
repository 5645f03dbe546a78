#include "canvas/USnapCurves.h"

#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADLine.h"
#include "support/ConcreteEntity.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace ordax;
using test::ExpectPointNear;

namespace {

using TCircle = test::TConcrete<TCADCircle>;

TSnapCurve Ellipse(double rx, double ry, double rotation = 0.0, double start = 0.0,
                   double end = 2.0 * std::numbers::pi)
{
    TSnapCurve curve;
    EXPECT_TRUE(MakeEllipseSnapCurve({0, 0, 0}, rx, ry, rotation, start, end, curve));
    return curve;
}

TEST(SnapCurvesTest, EllipsePointsAndDegenerateRadii)
{
    TPoint3D p, d;
    EvalSnapCurve(Ellipse(4, 2, 90), 0.0, p, d);
    ExpectPointNear(p, {0, 4, 0});
    ExpectPointNear(d, {-2, 0, 0});
    TSnapCurve curve;
    EXPECT_FALSE(MakeEllipseSnapCurve({0, 0, 0}, 4, 1e-13, 0, 0, 1, curve));
    // An end before the start wraps to a positive sweep.
    ASSERT_TRUE(MakeEllipseSnapCurve({0, 0, 0}, 4, 2, 0, 1.0, 0.5, curve));
    EXPECT_NEAR(curve.EndParam - curve.StartParam, 2.0 * std::numbers::pi - 0.5, 1e-12);
}

TEST(SnapCurvesTest, PerpendicularFootNearestTheCursor)
{
    const TSnapCurve curve = Ellipse(4, 2);
    TPoint3D foot;
    ASSERT_TRUE(PerpTangentOnSnapCurve(curve, {10, 0, 0}, {-4, 0.3, 0}, crmPerpendicular, foot));
    ExpectPointNear(foot, {-4, 0, 0});
    ASSERT_TRUE(PerpTangentOnSnapCurve(curve, {10, 0, 0}, {4.2, 0.3, 0}, crmPerpendicular, foot));
    ExpectPointNear(foot, {4, 0, 0});
    // From (0, 10) above the ellipse the feet are its top and bottom.
    ASSERT_TRUE(PerpTangentOnSnapCurve(curve, {0, 10, 0}, {0.1, 2.2, 0}, crmPerpendicular, foot));
    ExpectPointNear(foot, {0, 2, 0});
}

TEST(SnapCurvesTest, TangentPointsAndTheCasesWithout)
{
    TPoint3D p;
    // From inside no tangent exists.
    EXPECT_FALSE(PerpTangentOnSnapCurve(Ellipse(4, 2), {1, 0, 0}, {4, 0, 0}, crmTangent, p));
    // A circle-shaped ellipse seen from its centre gives nothing.
    EXPECT_FALSE(PerpTangentOnSnapCurve(Ellipse(3, 3), {0, 0, 0}, {3, 0, 0}, crmPerpendicular, p));
    // Tangent from (0, 4) to the unit-radius circle of radius 2: touching at
    // (+-sqrt(3), 1).
    ASSERT_TRUE(PerpTangentOnSnapCurve(Ellipse(2, 2), {0, 4, 0}, {1.8, 1, 0}, crmTangent, p));
    ExpectPointNear(p, {std::sqrt(3.0), 1, 0}, 1e-9);
}

TEST(SnapCurvesTest, SegmentCrossesTheEllipseWithinItsRange)
{
    TPoint3DArray pts;
    IntersectSegmentWithSnapCurve(Ellipse(4, 2), {-10, 1, 0}, {10, 1, 0}, pts);
    ASSERT_EQ(pts.size(), 2u);
    ExpectPointNear(pts[0], {-2 * std::sqrt(3.0), 1, 0});
    ExpectPointNear(pts[1], {2 * std::sqrt(3.0), 1, 0});
    // The upper half only (parameters 0 to pi).
    IntersectSegmentWithSnapCurve(Ellipse(4, 2, 0, 0, std::numbers::pi), {0, -10, 0}, {0, 10, 0}, pts);
    ASSERT_EQ(pts.size(), 1u);
    ExpectPointNear(pts[0], {0, 2, 0});
    IntersectSegmentWithSnapCurve(Ellipse(4, 2), {-10, 5, 0}, {10, 5, 0}, pts);
    EXPECT_TRUE(pts.empty());
}

TEST(SnapCurvesTest, TrackingRayHitsObjectsNearTheCursor)
{
    TCADLine wall(nullptr, {5, -5, 0}, {5, 5, 0});
    TCircle circle(nullptr, {20, 0, 0}, 2.0);
    const TDrawObjectRefList candidates{&wall, &circle};
    TPoint3D hit;
    ASSERT_TRUE(FindTrackingRayHit({0, 0, 0}, 0.0, {5.2, 0.1, 3}, 0.5, &candidates, nullptr, hit));
    ExpectPointNear(hit, {5, 0, 3});
    ASSERT_TRUE(FindTrackingRayHit({0, 0, 0}, 0.0, {17.8, 0.1, 0}, 0.5, &candidates, nullptr, hit));
    ExpectPointNear(hit, {18, 0, 0});
    // The cursor behind the origin, an excluded object, a ray pointing away.
    EXPECT_FALSE(FindTrackingRayHit({10, 0, 0}, 0.0, {5, 0, 0}, 0.5, &candidates, nullptr, hit));
    EXPECT_FALSE(FindTrackingRayHit({0, 0, 0}, 0.0, {5.2, 0.1, 0}, 0.5, &candidates, &wall, hit));
    EXPECT_FALSE(FindTrackingRayHit({0, 0, 0}, 90.0, {5.2, 0.1, 0}, 0.5, &candidates, nullptr, hit));
    EXPECT_FALSE(FindTrackingRayHit({0, 0, 0}, 0.0, {5.2, 0.1, 0}, 0.5, nullptr, nullptr, hit));
}

} // namespace
