#include "canvas/USnapCurves.h"

#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADEllipse.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADSpline.h"
#include "support/ConcreteEntity.h"
#include "support/GeometryExpect.h"
#include "support/SurveyOffsetCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <ostream>
#include <string>
#include <tuple>

using namespace ordax;
using test::ExpectPointNear;

namespace {

using TCircle = test::TConcrete<TCADCircle>;

constexpr double Pi = std::numbers::pi;
const double Sqrt3 = std::sqrt(3.0);

TSnapCurve Ellipse(double rx, double ry, double rotation = 0.0, double start = 0.0,
                   double end = 2.0 * Pi)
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
    EXPECT_NEAR(curve.EndParam - curve.StartParam, 2.0 * Pi - 0.5, 1e-12);
    // Parameters from a file far apart come round at once; a NaN radius or
    // parameter makes no curve.
    ASSERT_TRUE(MakeEllipseSnapCurve({0, 0, 0}, 4, 2, 0, 0.0, -1e300, curve));
    EXPECT_GT(curve.EndParam, 0.0);
    EXPECT_LE(curve.EndParam, 2.0 * Pi);
    EXPECT_FALSE(MakeEllipseSnapCurve({0, 0, 0}, NAN, 2, 0, 0, 1, curve));
    EXPECT_FALSE(MakeEllipseSnapCurve({0, 0, 0}, 4, 2, 0, NAN, 1, curve));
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

// A fit-point spline through the points.
void AddFitPoints(TCADSpline& spline, std::initializer_list<TPoint3D> points)
{
    for (const TPoint3D& p : points)
        spline.AddFitPoint(p);
}

// The quadratic Bezier arch (0,0), (5,10), (10,0) in the control-point
// form: x = 10u, y = 20u(1 - u), its top (5, 5).
void MakeArch(TCADSpline& spline)
{
    AddFitPoints(spline, {{0, 0, 0}, {5, 10, 0}, {10, 0, 0}});
    spline.SetControlData(2, {0, 0, 0, 1, 1, 1}, {});
}

struct TEllipseSnapCase {
    std::string Name;
    double Rotation, Start, End;
    TPoint3D P, Cursor;
    int32_t Mode;
    TPoint3D Expected;
};

TEST(SnapCurvesTest, FeetAndTangentPointsOnEllipses)
{
    // Ellipse radii 4 and 2 about the origin. The normal at t = pi/3, point
    // (2, sqrt3), runs along (1, 2 sqrt3); the tangents from (8, 0) touch at
    // (2, +-sqrt3), where the polar line x = 16/8 meets the ellipse.
    const TEllipseSnapCase cases[] = {
        {"general foot", 0, 0, 2 * Pi, {3, 3 * Sqrt3, 0}, {2.1, 1.8, 0}, crmPerpendicular, {2, Sqrt3, 0}},
        {"tangent", 0, 0, 2 * Pi, {8, 0, 0}, {2.1, -1.8, 0}, crmTangent, {2, -Sqrt3, 0}},
        {"rotated tangent", 90, 0, 2 * Pi, {0, 8, 0}, {1.8, 2.1, 0}, crmTangent, {Sqrt3, 2, 0}},
        // The left half only: the foot at (4, 0) near the cursor is outside.
        {"arc keeps its own foot", 0, Pi / 2, 3 * Pi / 2, {10, 0, 0}, {4.2, 0.3, 0}, crmPerpendicular, {-4, 0, 0}},
        // The upper half only: the lower tangent point near the cursor is
        // outside.
        {"arc keeps its own tangent", 0, 0, Pi, {8, 0, 0}, {2.1, -1.8, 0}, crmTangent, {2, Sqrt3, 0}},
    };
    for (const TEllipseSnapCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPoint3D point;
        ASSERT_TRUE(PerpTangentOnSnapCurve(Ellipse(4, 2, c.Rotation, c.Start, c.End), c.P, c.Cursor, c.Mode, point));
        ExpectPointNear(point, c.Expected, 1e-9);
    }
    // Turned 30 degrees and moved to (1, 2): from the image of (10, 0) the
    // foot is the image of (4, 0).
    TSnapCurve turned;
    ASSERT_TRUE(MakeEllipseSnapCurve({1, 2, 5}, 4, 2, 30, 0, 2 * Pi, turned));
    TPoint3D foot;
    ASSERT_TRUE(PerpTangentOnSnapCurve(turned, {1 + 5 * Sqrt3, 7, 0}, {4.4, 4.1, 0}, crmPerpendicular, foot));
    ExpectPointNear(foot, {1 + 2 * Sqrt3, 4, 5}, 1e-9);
}

TEST(SnapCurvesTest, EllipseEntityIsASnapCurve)
{
    TCADEllipse ellipse(nullptr, {1, 2, 3}, 4, 2, 30);
    ellipse.SetParameterRange(0.5, 2.0);
    TSnapCurve curve;
    ASSERT_TRUE(GetSnapCurve(&ellipse, curve));
    EXPECT_EQ(curve.Kind, sckEllipse);
    EXPECT_DOUBLE_EQ(curve.StartParam, 0.5);
    EXPECT_DOUBLE_EQ(curve.EndParam, 2.0);
    TPoint3D p, d;
    EvalSnapCurve(curve, 1.2, p, d);
    ExpectPointNear(p, ellipse.GetPointAtParameter(1.2));
    // Through the entity: the crossing of the x axis line through the
    // centre of a full ellipse.
    TCADEllipse full(nullptr, {0, 0, 0}, 4, 2, 0);
    TPoint3DArray pts;
    IntersectSegmentWithCurve(&full, {0, 0, 0}, {10, 0, 0}, pts);
    ASSERT_EQ(pts.size(), 1u);
    ExpectPointNear(pts[0], {4, 0, 0});
}

TEST(SnapCurvesTest, DegenerateCurvesGiveNothing)
{
    TCADEllipse flat(nullptr, {0, 0, 0}, 4, 0, 0);
    TCADEllipse noCentre(nullptr);
    noCentre.RadiusX = noCentre.RadiusY = 2;
    TCADSpline single(nullptr);
    AddFitPoints(single, {{1, 1, 0}});
    TCADSpline coincident(nullptr);
    AddFitPoints(coincident, {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}});
    TCADLine line(nullptr, {0, 0, 0}, {10, 0, 0});
    for (const TDrawObject* obj : std::initializer_list<const TDrawObject*>{&flat, &noCentre, &single, &coincident,
                                                                            &line, nullptr}) {
        TSnapCurve curve;
        EXPECT_FALSE(GetSnapCurve(obj, curve));
        TPoint3D point;
        EXPECT_FALSE(PerpTangentOnCurve(obj, {5, 5, 0}, {1, 1, 0}, crmPerpendicular, point));
        ExpectPointNear(point, {1, 1, 0});
        TPoint3DArray pts{{9, 9, 9}};
        IntersectSegmentWithCurve(obj, {-10, 1, 0}, {10, 1, 0}, pts);
        EXPECT_TRUE(pts.empty());
    }
    // A hand-made spline curve without its spline.
    TSnapCurve orphan;
    orphan.Kind = sckSpline;
    orphan.EndParam = 1.0;
    TPoint3D point;
    EXPECT_FALSE(PerpTangentOnSnapCurve(orphan, {5, 5, 0}, {1, 1, 0}, crmPerpendicular, point));
}

TEST(SnapCurvesTest, PerpendicularAndTangentOnSplines)
{
    // Evenly spaced fit points on a line make the line itself.
    TCADSpline straight(nullptr);
    AddFitPoints(straight, {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});
    TPoint3D point;
    ASSERT_TRUE(PerpTangentOnCurve(&straight, {3, 4, 0}, {3.5, 0.2, 0}, crmPerpendicular, point));
    ExpectPointNear(point, {3, 0, 0}, 1e-9);
    // A fit-point arch symmetric about the y axis, flat at its top (0, 3).
    TCADSpline arch(nullptr);
    AddFitPoints(arch, {{-4, 0, 0}, {0, 3, 0}, {4, 0, 0}});
    ASSERT_TRUE(PerpTangentOnCurve(&arch, {0, 10, 0}, {0.1, 3.1, 0}, crmPerpendicular, point));
    ExpectPointNear(point, {0, 3, 0}, 1e-7);
    ASSERT_TRUE(PerpTangentOnCurve(&arch, {10, 3, 0}, {0.1, 3.1, 0}, crmTangent, point));
    ExpectPointNear(point, {0, 3, 0}, 1e-6);
    // The control-point form: the Bezier arch's top seen from above.
    TCADSpline bezier(nullptr);
    MakeArch(bezier);
    TSnapCurve curve;
    ASSERT_TRUE(GetSnapCurve(&bezier, curve));
    EXPECT_EQ(curve.Kind, sckSpline);
    EXPECT_EQ(curve.SpanCount, 1);
    TPoint3D p, d;
    EvalSnapCurve(curve, 0.25, p, d);
    ExpectPointNear(p, {2.5, 3.75, 0});
    ExpectPointNear(d, {10, 10, 0}, 1e-6); // (10, 20 - 40u)
    ASSERT_TRUE(PerpTangentOnSnapCurve(curve, {5, 20, 0}, {5.2, 5.1, 0}, crmPerpendicular, point));
    ExpectPointNear(point, {5, 5, 0}, 1e-7);
}

TEST(SnapCurvesTest, LinesCrossSplinesAlongTheirWholeLength)
{
    TCADSpline bezier(nullptr);
    MakeArch(bezier);
    // y = 3.2 where 20u(1 - u) = 3.2: u = 0.2 and 0.8.
    TPoint3DArray pts;
    IntersectSegmentWithCurve(&bezier, {0, 3.2, 0}, {1, 3.2, 0}, pts);
    ASSERT_EQ(pts.size(), 2u);
    ExpectPointNear(pts[0], {2, 3.2, 0}, 1e-9);
    ExpectPointNear(pts[1], {8, 3.2, 0}, 1e-9);
    IntersectSegmentWithCurve(&bezier, {0, 6, 0}, {10, 6, 0}, pts);
    EXPECT_TRUE(pts.empty());
    // A closed curve through the corners of a square is crossed by the
    // diagonal at its seam (0, 0) once, and at (10, 10).
    TCADSpline loop(nullptr);
    AddFitPoints(loop, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    loop.SetClosed(true);
    IntersectSegmentWithCurve(&loop, {-1, -1, 0}, {1, 1, 0}, pts);
    ASSERT_EQ(pts.size(), 2u);
    ExpectPointNear(pts[0], {0, 0, 0});
    ExpectPointNear(pts[1], {10, 10, 0});
    // The tracking ray meets the arch at (8, 3.2) near the cursor.
    const TDrawObjectRefList candidates{&bezier};
    TPoint3D hit;
    ASSERT_TRUE(FindTrackingRayHit({0, 3.2, 0}, 0.0, {8.2, 3.3, 1}, 0.5, &candidates, nullptr, hit));
    ExpectPointNear(hit, {8, 3.2, 1}, 1e-9);
    EXPECT_FALSE(FindTrackingRayHit({0, 3.2, 0}, 0.0, {5, 3.3, 0}, 0.5, &candidates, nullptr, hit));
}

// Tracking-ray hits worked out by hand, near the origin and at survey
// coordinates. The scene: a wall x = 5; the upper half of the circle of
// radius 5 about (20, 0) (crossed by x = 20 at (20, 5) only); a polyline
// from (30, 0) to (40, 0) bulged into the lower half circle about (35, 0);
// the ellipse about (0, 30) with radii 5 and 3 (x = 0 crosses it at y = 27
// and 33); the arch x = 50 + 10u, y = 20u(1 - u), which y = 4.8 crosses at
// u = 0.4 and 0.6.
struct TRayCase {
    const char* Name;
    TPoint3D Origin;
    double AngleDeg;
    TPoint3D Cursor;
    double Tol;
    bool Found;
    TPoint3D Expected;
};

// Failures name the case rather than dump its bytes.
void PrintTo(const TRayCase& c, std::ostream* os) { *os << c.Name; }

const TRayCase RayCases[] = {
    {"Wall", {0, 0, 0}, 0, {5.2, 0.1, 0}, 0.5, true, {5, 0, 0}},
    {"ArcInItsSweep", {20, -10, 0}, 90, {20.1, 5.2, 0}, 0.5, true, {20, 5, 0}},
    {"ArcOutsideItsSweep", {20, -10, 0}, 90, {20.1, -4.8, 0}, 0.5, false, {}},
    {"BulgedSegment", {35, -20, 0}, 90, {35.1, -5.2, 0}, 0.5, true, {35, -5, 0}},
    {"EllipseNearSide", {0, 0, 0}, 90, {0.1, 27.2, 0}, 0.5, true, {0, 27, 0}},
    {"EllipseFarSide", {0, 0, 0}, 90, {0.1, 32.8, 0}, 0.5, true, {0, 33, 0}},
    {"SplineFirstCrossing", {40, 4.8, 0}, 0, {54.3, 4.9, 0}, 1.5, true, {54, 4.8, 0}},
    {"SplineNearerOfTwoCrossings", {40, 4.8, 0}, 0, {55.1, 4.8, 0}, 1.5, true, {56, 4.8, 0}},
    {"RayPointingAway", {0, 0, 0}, 180, {5.2, 0.1, 0}, 0.5, false, {}},
    {"CursorBehindTheOrigin", {10, 0, 0}, 0, {5.2, 0.1, 0}, 0.5, false, {}},
    {"AngleThatIsNoNumber", {0, 0, 0}, NAN, {5.2, 0.1, 0}, 0.5, false, {}},
    {"CursorThatIsNoNumber", {0, 0, 0}, 0, {NAN, 0.1, 0}, 0.5, false, {}},
};

class TrackingRayTest : public testing::TestWithParam<std::tuple<TRayCase, TPoint3D>> {};

TEST_P(TrackingRayTest, CrossingNearestTheCursor)
{
    const auto& [c, o] = GetParam();
    auto at = [o = o](double x, double y) { return TPoint3D{x + o.x, y + o.y, 0}; };
    TCADLine wall(nullptr, at(5, -5), at(5, 5));
    test::TConcrete<TCADArc> arc(nullptr);
    for (const TPoint3D& p : {at(25, 0), at(20, 5), at(15, 0)})
        arc.AddPoint(p);
    test::TConcrete<TCADPolyline> bulged(nullptr);
    bulged.AddPoint(at(30, 0));
    bulged.AddPoint(at(40, 0));
    bulged.Bulges = {1.0};
    TCADEllipse ellipse(nullptr, at(0, 30), 5.0, 3.0, 0.0);
    TCADSpline arch(nullptr);
    AddFitPoints(arch, {at(50, 0), at(55, 10), at(60, 0)});
    arch.SetControlData(2, {0, 0, 0, 1, 1, 1}, {});
    const TDrawObjectRefList candidates{&wall, &arc, &bulged, &ellipse, &arch};
    TPoint3D hit;
    const TPoint3D cursor = at(c.Cursor.x, c.Cursor.y);
    ASSERT_EQ(FindTrackingRayHit(at(c.Origin.x, c.Origin.y), c.AngleDeg, cursor, c.Tol, &candidates, nullptr, hit),
              c.Found);
    if (c.Found)
        ExpectPointNear(hit, at(c.Expected.x, c.Expected.y), 1e-6);
    else if (!std::isnan(c.Cursor.x))
        ExpectPointNear(hit, cursor, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Rays, TrackingRayTest,
                         testing::Combine(testing::ValuesIn(RayCases), test::NearOriginAndAtSurveyCoordinates()),
                         test::OffsetCaseName<TrackingRayTest::ParamType>);

} // namespace
