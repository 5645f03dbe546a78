// Bulge arcs, curve sampling and the infinite-line intersections of UGeometry.

#include "core/model/UGeometry.h"

#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace ordax;
using test::ExpectPointNear;

namespace {

constexpr double Tol = 1e-9;
constexpr double Pi = std::numbers::pi;

struct TArc {
    TPoint3D Centre;
    double Radius, Start, End;
};

TArc Arc(TPoint3D p1, TPoint3D p2, double bulge)
{
    TArc a;
    BulgeToArc(p1, p2, bulge, a.Centre, a.Radius, a.Start, a.End);
    return a;
}

TEST(UGeometryBulgeTest, BulgeToArcMatchesHandValues)
{
    const struct {
        const char* Name;
        TPoint3D P1, P2;
        double Bulge;
        TArc Expected;
    } cases[] = {
        {"ccw half circle", {0, 0, 0}, {2, 0, 0}, 1, {{1, 0, 0}, 1, Pi, 2 * Pi}},
        {"cw half circle", {0, 0, 0}, {2, 0, 0}, -1, {{1, 0, 0}, -1, Pi, 0}},
        {"quarter circle", {1, 0, 0}, {0, 1, 0}, std::tan(Pi / 8), {{0, 0, 0}, 1, 0, Pi / 2}},
        // Included angle 4 atan 3: radius 1 / sin(2 atan 3) = 5/3, the
        // centre on the far side of the chord.
        {"major arc", {0, 0, 0}, {2, 0, 0}, 3, {{1, -4.0 / 3, 0}, 5.0 / 3, std::atan2(4.0 / 3, -1), std::atan2(4.0 / 3, 1) + 2 * Pi}},
        {"centre at mean z", {0, 0, 2}, {2, 0, 4}, 1, {{1, 0, 3}, std::sqrt(8.0) / 2, Pi, 2 * Pi}},
        {"straight", {0, 0, 0}, {2, 0, 0}, 1e-13, {{0, 0, 0}, 0, 0, 0}},
        {"no chord", {5, 6, 7}, {5, 6, 7}, 1, {{5, 6, 7}, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TArc a = Arc(c.P1, c.P2, c.Bulge);
        EXPECT_NEAR(a.Radius, c.Expected.Radius, Tol);
        EXPECT_NEAR(a.Start, c.Expected.Start, Tol);
        EXPECT_NEAR(a.End, c.Expected.End, Tol);
        ExpectPointNear(a.Centre, c.Expected.Centre);
    }
    EXPECT_NEAR(BulgeRadius({0, 0, 0}, {2, 0, 0}, 1), 1, Tol);
    EXPECT_NEAR(BulgeRadius({0, 0, 0}, {2, 0, 0}, -1), -1, Tol);
    EXPECT_NEAR(BulgeRadius({0, 0, 0}, {2, 0, 0}, 3), 5.0 / 3, Tol);
    EXPECT_EQ(BulgeRadius({0, 0, 0}, {2, 0, 0}, 5e-13), 0.0);
}

TEST(UGeometryBulgeTest, ArcSamplingCountsAndPoints)
{
    TPoint3DArray pts;
    ArcToPoints(pts, {0, 0, 5}, 1, 0, Pi / 2, true, 0);
    ASSERT_EQ(pts.size(), 80u); // ceil(78.54) chords
    ExpectPointNear(pts.front(), {1, 0, 5});
    ExpectPointNear(pts.back(), {0, 1, 5});
    const double a40 = 40 * (Pi / 2) / 79;
    ExpectPointNear(pts[40], {std::cos(a40), std::sin(a40), 5});

    ArcToPoints(pts, {3, 4, 0}, 1e-13, 0, Pi, true, 0);
    ASSERT_EQ(pts.size(), 1u);
    ExpectPointNear(pts[0], {3, 4, 0});

    // Clockwise, with a negative radius taken as its size.
    ArcToPoints(pts, {0, 0, 0}, -2, 0, -Pi / 2, false, 2);
    ASSERT_EQ(pts.size(), 3u);
    ExpectPointNear(pts[1], {std::sqrt(2.0), -std::sqrt(2.0), 0});
    ExpectPointNear(pts[2], {0, -2, 0});
    // Counter-clockwise to a smaller end angle goes round through 2π.
    ArcToPoints(pts, {0, 0, 0}, 1, 3 * Pi / 2, 0, true, 2);
    ExpectPointNear(pts[1], {std::cos(7 * Pi / 4), std::sin(7 * Pi / 4), 0});
    // Clockwise to a larger end angle goes round the other way.
    ArcToPoints(pts, {0, 0, 0}, 1, 0, Pi / 2, false, 3);
    ExpectPointNear(pts[1], {0, -1, 0});

    // Automatic counts stay within 4 .. 10000.
    ArcToPoints(pts, {0, 0, 0}, 1000, 0, 2 * Pi, true, 0);
    EXPECT_EQ(pts.size(), 10001u);
    ArcToPoints(pts, {0, 0, 0}, 0.001, 0, 1, true, 0);
    EXPECT_EQ(pts.size(), 5u);
    // Far-off and broken angles end promptly.
    ArcToPoints(pts, {0, 0, 0}, 1, 0, -1e300, true, 0);
    EXPECT_GE(pts.size(), 5u);
    EXPECT_LE(pts.size(), 316u);
    ArcToPoints(pts, {0, 0, 0}, 1, 0, -std::numeric_limits<double>::infinity(), true, 8);
    EXPECT_EQ(pts.size(), 9u);
}

TEST(UGeometryBulgeTest, OcsArcsLieInTheNormalsPlane)
{
    TPoint3DArray world, ocs;
    ArcToPoints(world, {1, 2, 3}, 2, 0, Pi, true, 8);
    ArcToPointsOcs(ocs, {1, 2, 3}, 2, 0, Pi, true, 8, {0, 0, 1});
    ASSERT_EQ(ocs.size(), world.size());
    for (size_t i = 0; i < ocs.size(); ++i)
        ExpectPointNear(ocs[i], world[i], 0);
    // Normal +X: the arbitrary axes are world Y and world Z.
    ArcToPointsOcs(ocs, {1, 2, 3}, 2, 0, Pi / 2, true, 2, {1, 0, 0});
    ExpectPointNear(ocs[0], {1, 4, 3});
    ExpectPointNear(ocs[2], {1, 2, 5});
    // Normal -Z: x runs the other way.
    ArcToPointsOcs(ocs, {1, 2, 3}, 2, 0, Pi / 2, true, 2, {0, 0, -1});
    ExpectPointNear(ocs[0], {-1, 2, 3});
    ExpectPointNear(ocs[2], {1, 4, 3});
}

TEST(UGeometryBulgeTest, BulgedSegmentsAsPoints)
{
    TPoint3DArray pts;
    BulgeSegmentToPoints(pts, {0, 0, 2}, {2, 0, 2}, 1, 2);
    ASSERT_EQ(pts.size(), 3u);
    ExpectPointNear(pts[1], {1, -1, 2});
    ExpectPointNear(pts[2], {2, 0, 2});
    BulgeSegmentToPoints(pts, {0, 0, 2}, {2, 0, 2}, -1, 2);
    ExpectPointNear(pts[1], {1, 1, 2});
    // Too small a bulge to sample, though it still has an arc.
    BulgeSegmentToPoints(pts, {0, 0, 1}, {2, 0, 3}, 0.5e-9, 0);
    ASSERT_EQ(pts.size(), 2u);
    ExpectPointNear(pts[1], {2, 0, 3}, 0);
    EXPECT_GT(std::abs(Arc({0, 0, 0}, {2, 0, 0}, 0.5e-9).Radius), 1e8);
}

TEST(UGeometryBulgeTest, EllipseSampling)
{
    TPoint3DArray pts;
    EllipseToPoints(pts, {10, 20, 3}, 2, 1, 90, 0);
    ASSERT_EQ(pts.size(), 73u);
    ExpectPointNear(pts[0], {10, 22, 3});
    ExpectPointNear(pts[18], {9, 20, 3}); // t = π/2: the minor axis, turned by 90°
    EXPECT_EQ(pts.back().x, pts.front().x);
    EXPECT_EQ(pts.back().y, pts.front().y);

    EllipseArcToPoints(pts, {0, 0, 0}, 2, 1, 0, Pi / 2, Pi, 72);
    ASSERT_EQ(pts.size(), 19u); // a quarter of 72
    ExpectPointNear(pts.front(), {0, 1, 0});
    ExpectPointNear(pts.back(), {-2, 0, 0});
    // A reversed range runs on through 2π: three quarters.
    EllipseArcToPoints(pts, {0, 0, 0}, 2, 1, 0, Pi, Pi / 2, 72);
    ASSERT_EQ(pts.size(), 55u);
    ExpectPointNear(pts.back(), {0, 1, 0});
    // A tiny part still has two chords; an empty range is the full turn.
    EllipseArcToPoints(pts, {0, 0, 0}, 2, 1, 0, 0, 0.01, 1);
    EXPECT_EQ(pts.size(), 3u);
    EllipseArcToPoints(pts, {0, 0, 0}, 2, 1, 0, 1, 1, 0);
    EXPECT_EQ(pts.size(), 73u);
}

TEST(UGeometryBulgeTest, AlignTransformMovesTurnsAndScales)
{
    TPoint3D move;
    double angle, scale;
    AlignTransform({0, 0, 0}, {10, 5, 1}, {1, 0, 0}, {10, 7, 0}, true, true, move, angle, scale);
    ExpectPointNear(move, {10, 5, 1});
    EXPECT_NEAR(angle, Pi / 2, Tol);
    EXPECT_NEAR(scale, 2, Tol);
    AlignTransform({0, 0, 0}, {10, 5, 1}, {1, 0, 0}, {10, 7, 0}, false, true, move, angle, scale);
    EXPECT_EQ(angle, 0.0);
    EXPECT_EQ(scale, 1.0);
    AlignTransform({0, 0, 0}, {10, 5, 1}, {0, 0, 0}, {10, 7, 0}, true, true, move, angle, scale);
    EXPECT_EQ(scale, 1.0); // no source distance to scale by
}

TEST(UGeometryLineTest, LineLineIntersection)
{
    TPoint3D p;
    double t, u;
    ASSERT_TRUE(LineLineIntersection2D({0, 0, 5}, {2, 2, 5}, {0, 2, 5}, {2, 0, 5}, p, t, u));
    ExpectPointNear(p, {1, 1, 0});
    EXPECT_NEAR(t, 0.5, Tol);
    EXPECT_NEAR(u, 0.5, Tol);
    // Beyond both segments: still a crossing of the lines.
    ASSERT_TRUE(LineLineIntersection2D({0, 0, 0}, {1, 0, 0}, {3, -1, 0}, {3, 1, 0}, p, t, u));
    ExpectPointNear(p, {3, 0, 0});
    EXPECT_NEAR(t, 3, Tol);
    EXPECT_NEAR(u, 0.5, Tol);
    EXPECT_FALSE(LineLineIntersection2D({0, 0, 0}, {1, 1, 0}, {0, 1, 0}, {1, 2, 0}, p, t, u));
    ExpectPointNear(p, {0, 0, 0}, 0);
    EXPECT_EQ(t, 0.0);
}

TEST(UGeometryLineTest, LineCircleIntersection)
{
    TPoint3D a, b;
    double t1, t2;
    EXPECT_EQ(LineCircleIntersection2D({-2, 0, 0}, {2, 0, 0}, {0, 0, 0}, 1, a, b, t1, t2), 2);
    ExpectPointNear(a, {-1, 0, 0});
    ExpectPointNear(b, {1, 0, 0});
    EXPECT_NEAR(t1, 0.25, Tol);
    EXPECT_NEAR(t2, 0.75, Tol);
    // The line reaches beyond its two points.
    EXPECT_EQ(LineCircleIntersection2D({5, 0, 0}, {6, 0, 0}, {0, 0, 0}, 1, a, b, t1, t2), 2);
    EXPECT_NEAR(t1, -6, Tol);
    EXPECT_EQ(LineCircleIntersection2D({-2, 1, 0}, {2, 1, 0}, {0, 0, 0}, 1, a, b, t1, t2), 1);
    ExpectPointNear(a, {0, 1, 0});
    EXPECT_NEAR(t1, 0.5, Tol);
    EXPECT_EQ(LineCircleIntersection2D({-2, 2, 0}, {2, 2, 0}, {0, 0, 0}, 1, a, b, t1, t2), 0);
    EXPECT_EQ(LineCircleIntersection2D({1, 1, 0}, {1, 1, 0}, {0, 0, 0}, 1, a, b, t1, t2), 0);
}

TEST(UGeometryLineTest, CircleCircleIntersection)
{
    TPoint3D a, b;
    EXPECT_EQ(CircleCircleIntersection2D({0, 0, 0}, 5, {8, 0, 0}, 5, a, b), 2);
    ExpectPointNear(a, {4, -3, 0});
    ExpectPointNear(b, {4, 3, 0});
    EXPECT_EQ(CircleCircleIntersection2D({0, 0, 0}, 1, {2, 0, 0}, 1, a, b), 1);
    ExpectPointNear(a, {1, 0, 0});
    EXPECT_EQ(CircleCircleIntersection2D({0, 0, 0}, 1, {2 + 1e-13, 0, 0}, 1, a, b), 1);
    EXPECT_EQ(CircleCircleIntersection2D({0, 0, 0}, 3, {1, 0, 0}, 2, a, b), 1); // inner touch
    ExpectPointNear(a, {3, 0, 0});
    EXPECT_EQ(CircleCircleIntersection2D({0, 0, 0}, 1, {3, 0, 0}, 1, a, b), 0);
    EXPECT_EQ(CircleCircleIntersection2D({0, 0, 0}, 5, {2, 0, 0}, 1, a, b), 0);
    EXPECT_EQ(CircleCircleIntersection2D({0, 0, 0}, 1, {0, 0, 0}, 1, a, b), 0);
}

TEST(UGeometryLineTest, NearestPointsOnSegments)
{
    double t;
    ExpectPointNear(ClosestPointOnSegment({1, 5, 9}, {0, 0, 3}, {4, 0, 3}, t), {1, 0, 0});
    EXPECT_NEAR(t, 0.25, Tol);
    ExpectPointNear(ClosestPointOnSegment({9, 5, 0}, {0, 0, 3}, {4, 0, 3}, t), {4, 0, 0});
    EXPECT_EQ(t, 1.0);
    ExpectPointNear(ClosestPointOnSegment({9, 5, 0}, {2, 2, 7}, {2, 2, 7}, t), {2, 2, 7});
    EXPECT_EQ(t, 0.0);
    ExpectPointNear(ClosestPointOnSegmentXY({-3, 5, 0}, {0, 0, 3}, {4, 0, 3}), {0, 0, 0});

    const struct {
        TPoint P, A, B;
        int32_t Expected;
    } px[] = {
        {{5, 3}, {0, 0}, {10, 0}, 9},
        {{13, 4}, {0, 0}, {10, 0}, 25},
        {{4, 5}, {1, 1}, {1, 1}, 25},   // a point, not a segment
        {{1, 1}, {0, 0}, {3, 1}, 0},    // 0.4 rounds down
        {{0, 1}, {0, 0}, {2, 1}, 1},    // 0.8 rounds up
        {{0, 100000}, {0, 0}, {0, 0}, std::numeric_limits<int32_t>::max()},
    };
    for (const auto& c : px)
        EXPECT_EQ(PointSegmentDistanceSqPx(c.P, c.A, c.B), c.Expected) << c.P.X << ", " << c.P.Y;
}

} // namespace
