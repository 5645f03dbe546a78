// The pieces TRIM and EXTEND work with: arcs made from three points and
// from bulges, parameters of points, and crossings of pieces, against
// hand-computed values, at the origin and at survey coordinates.

#include "commands/modify/UTrimExtendPieces.h"

#include "core/render/UCADUcs.h"
#include "entities/basic/UCADSpline.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace ordax {
namespace {

using test::ExpectPointNear;

constexpr double Pi = std::numbers::pi;

TTEPrim ArcPrim(const TPoint3D& centre, double radius, double start, double sweep, bool full = false)
{
    TTEPrim prim;
    prim.Kind = tpkArc;
    prim.Center = centre;
    prim.Radius = radius;
    prim.StartAngle = start;
    prim.Sweep = sweep;
    prim.Full = full;
    prim.T1 = 1.0;
    prim.P1 = PrimPointAt(prim, 0.0);
    prim.P2 = PrimPointAt(prim, 1.0);
    return prim;
}

TTEPrim EllipsePrim(const TPoint3D& centre, double rx, double ry, double rotation)
{
    TTEPrim prim;
    prim.Kind = tpkEllipticalArc;
    prim.Center = centre;
    prim.RadiusX = rx;
    prim.RadiusY = ry;
    prim.Rotation = rotation;
    prim.Sweep = 2.0 * Pi;
    prim.Full = true;
    prim.T1 = 1.0;
    return prim;
}

TEST(TrimExtendPieces, ThreePointArcsRunFromStartThroughMiddleToEnd)
{
    TTEPrim arc;
    ASSERT_TRUE(ArcPrimFromThreePoints({1, 0, 2}, {0, 1, 2}, {-1, 0, 2}, arc));
    ExpectPointNear(arc.Center, {0, 0, 2});
    EXPECT_NEAR(arc.Radius, 1.0, 1e-12);
    EXPECT_NEAR(arc.StartAngle, 0.0, 1e-12);
    EXPECT_NEAR(arc.Sweep, Pi, 1e-12);
    EXPECT_FALSE(arc.Reversed);
    ExpectPointNear(PrimPointAt(arc, 0.5), {0, 1, 2});

    ASSERT_TRUE(ArcPrimFromThreePoints({-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, arc));
    EXPECT_TRUE(arc.Reversed);
    EXPECT_NEAR(arc.StartAngle, 0.0, 1e-12);
    ExpectPointNear(PrimPointAt(arc, 0.0), {-1, 0, 0});
    ExpectPointNear(PrimPointAt(arc, 0.5), {0, 1, 0});
    EXPECT_NEAR(PrimParamOf(arc, {1, 0, 0}), 1.0, 1e-12);

    EXPECT_FALSE(ArcPrimFromThreePoints({0, 0, 0}, {1, 1, 0}, {2, 2, 0}, arc));
}

TEST(TrimExtendPieces, BulgeArcsTurnByTheSignOfTheBulge)
{
    struct TCase {
        const char* Name;
        double Bulge;
        TPoint3D Middle;
    };
    const TCase cases[] = {
        {"HalfCircleCounterClockwise", 1.0, {1, -1, 0}},
        {"HalfCircleClockwise", -1.0, {1, 1, 0}},
        {"QuarterCircle", std::tan(Pi / 8.0), {1, 1.0 - std::sqrt(2.0), 0}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTEPrim arc;
        ASSERT_TRUE(ArcPrimFromBulge({0, 0, 0}, {2, 0, 0}, c.Bulge, 3.0, 4.0, arc));
        ExpectPointNear(PrimPointAt(arc, 0.0), {0, 0, 0}, 1e-12);
        ExpectPointNear(PrimPointAt(arc, 1.0), {2, 0, 0}, 1e-12);
        ExpectPointNear(PrimPointAt(arc, 0.5), c.Middle, 1e-12);
        EXPECT_EQ(arc.T0, 3.0);
        EXPECT_EQ(arc.T1, 4.0);
    }
    TTEPrim arc;
    EXPECT_FALSE(ArcPrimFromBulge({1, 1, 0}, {1, 1, 0}, 1.0, 0.0, 1.0, arc));
}

TEST(TrimExtendPieces, PointsInAnArcsGapTakeTheNearerEndsSide)
{
    const TTEPrim circle = ArcPrim({0, 0, 0}, 1.0, 0.0, 2.0 * Pi, true);
    const double justBefore = PrimParamOf(circle, {std::cos(-0.01), std::sin(-0.01), 0});
    EXPECT_NEAR(justBefore, 1.0 - 0.01 / (2.0 * Pi), 1e-12);

    const TTEPrim quarter = ArcPrim({0, 0, 0}, 1.0, 0.0, Pi / 2.0);
    EXPECT_NEAR(PrimParamOf(quarter, {std::cos(-0.1), std::sin(-0.1), 0}), -0.1 / (Pi / 2.0), 1e-12);
    EXPECT_NEAR(PrimParamOf(quarter, {std::cos(Pi / 2.0 + 0.1), std::sin(Pi / 2.0 + 0.1), 0}), 1.0 + 0.1 / (Pi / 2.0),
                1e-12);
    EXPECT_FALSE(PrimParamInRange(quarter, -0.01));
    EXPECT_TRUE(PrimParamInRange(quarter, 1.0 + 1e-9));
}

TEST(TrimExtendPieces, LinesAndCirclesCrossWhereComputedByHand)
{
    TTEPointPair points;
    // A line touching within the tolerance touches at the foot of the centre.
    ASSERT_EQ(IntersectLineCircle({-5, 1 + 5e-8, 0}, {5, 1 + 5e-8, 0}, {0, 0, 0}, 1.0, 1e-7, points), 1);
    ExpectPointNear(points[0], {0, 1 + 5e-8, 0}, 1e-15);
    ASSERT_EQ(IntersectLineCircle({-5, 0.5, 0}, {5, 0.5, 0}, {0, 0, 0}, 1.0, 1e-7, points), 2);
    ExpectPointNear(points[0], {-std::sqrt(0.75), 0.5, 0}, 1e-12);
    ExpectPointNear(points[1], {std::sqrt(0.75), 0.5, 0}, 1e-12);
    EXPECT_EQ(IntersectLineCircle({-5, 1.001, 0}, {5, 1.001, 0}, {0, 0, 0}, 1.0, 1e-7, points), 0);

    EXPECT_EQ(IntersectCircles({0, 0, 0}, 1.0, {0, 0, 0}, 2.0, points), 0);
    ASSERT_EQ(IntersectCircles({0, 0, 0}, 1.0, {2 + 5e-8, 0, 0}, 1.0, points), 1);
    EXPECT_NEAR(points[0].y, 0.0, 1e-15);
    EXPECT_NEAR(points[0].x, 1.0, 1e-7);
    ASSERT_EQ(IntersectCircles({0, 0, 0}, 1.0, {1, 0, 0}, 1.0, points), 2);
    ExpectPointNear(points[0], {0.5, std::sqrt(0.75), 0}, 1e-12);
    ExpectPointNear(points[1], {0.5, -std::sqrt(0.75), 0}, 1e-12);
}

TEST(TrimExtendPieces, PairsOfPiecesCrossOnTheirWholeCurves)
{
    struct TCase {
        const char* Name;
        TPoint3D Offset; // survey coordinates must give the same crossings
    };
    const TCase cases[] = {{"AtTheOrigin", {0, 0, 0}}, {"SurveyCoordinates", {4123456.7, 6543210.3, 0}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto at = [&c](double x, double y) { return TPoint3D{c.Offset.x + x, c.Offset.y + y, 0}; };
        TTEPointPair points;
        const TTEPrim horizontal = MakeLinePrim(at(0, 0), at(1, 0), 0, 1);
        EXPECT_EQ(IntersectPrims(horizontal, MakeLinePrim(at(0, 1), at(1, 1), 0, 1), points), 0);
        ASSERT_EQ(IntersectPrims(horizontal, MakeLinePrim(at(3, -1), at(3, 1), 0, 1), points), 1);
        ExpectPointNear(points[0], at(3, 0), 1e-8);

        const TTEPrim ellipse = EllipsePrim(at(0, 0), 2.0, 1.0, Pi / 2.0);
        ASSERT_EQ(IntersectPrims(MakeLinePrim(at(0, -5), at(0, 5), 0, 1), ellipse, points), 2);
        ExpectPointNear(points[0], at(0, -2), 1e-8);
        ExpectPointNear(points[1], at(0, 2), 1e-8);
        EXPECT_EQ(IntersectPrims(ellipse, ArcPrim(at(0, 0), 1.5, 0, 2 * Pi, true), points), -1);

        // A hit beyond the first piece's end is still reported.
        TTEHits hits;
        CollectPrimHits(TUcsFrame{}, horizontal, MakeLinePrim(at(3, -1), at(3, 1), 0, 1), hits);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_NEAR(hits[0].T, 3.0, 1e-8);
        // The second piece's range decides.
        hits.clear();
        CollectPrimHits(TUcsFrame{}, horizontal, MakeLinePrim(at(3, 1), at(3, 2), 0, 1), hits);
        EXPECT_TRUE(hits.empty());
    }
}

TEST(TrimExtendPieces, AnEllipseAndACircleCrossThroughTheCirclesChords)
{
    const TTEPrim ellipse = EllipsePrim({0, 0, 0}, 2.0, 1.0, 0.0);
    const TTEPrim circle = ArcPrim({0, 0, 0}, 1.5, 0.0, 2.0 * Pi, true);
    TTEHits hits;
    CollectPrimHits(TUcsFrame{}, ellipse, circle, hits);
    ASSERT_EQ(hits.size(), 4u);
    // x^2/4 + y^2 = 1 and x^2 + y^2 = 2.25 meet at x = ±sqrt(5/3).
    const double sagitta = 1.5 * (1.0 - std::cos(Pi / 720.0));
    for (const TTEHit& hit : hits) {
        const TPoint3D p = PrimPointAt(ellipse, hit.T);
        EXPECT_NEAR(std::hypot(p.x, p.y), 1.5, 2.0 * sagitta);
        EXPECT_NEAR(std::abs(p.x), std::sqrt(5.0 / 3.0), 1e-4);
    }
}

TEST(TrimExtendPieces, UnusableCurvesGiveNoHitsAndNeverHang)
{
    const TTEPrim ellipse = EllipsePrim({0, 0, 0}, 2.0, 1.0, 0.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const TTEPrim vanishing = ArcPrim({0, 0, 0}, 1.5, 0.0, 1e-300);
    const TTEPrim notANumber = ArcPrim({0, 0, 0}, 1.5, 0.0, nan);
    TTEHits hits;
    CollectPrimHits(TUcsFrame{}, ellipse, vanishing, hits);
    CollectPrimHits(TUcsFrame{}, ellipse, notANumber, hits);
    CollectPrimHits(TUcsFrame{}, MakeLinePrim({nan, 0, 0}, {1, 1, 0}, 0, 1), ellipse, hits);
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(PrimParamOf(MakeLinePrim({0, 0, 0}, {0, 0, 0}, 0, 1), {5, 5, 0}), 0.0);
}

TEST(TrimExtendPieces, SplineChordCrossingsAreRefinedOnTheSpline)
{
    TCADSpline spline(nullptr);
    spline.AddFitPoint({0, 0, 0});
    spline.AddFitPoint({4, 3, 0});
    spline.AddFitPoint({10, 0, 0});
    double t0 = 0.0, t1 = 0.0;
    spline.GetParameterRange(t0, t1);
    TTEPrim chord = MakeLinePrim(spline.PointAt(t0), spline.PointAt(t1), t0, t1);
    chord.Spline = &spline;
    const TTEPrim vertical = MakeLinePrim({3.7, -10, 0}, {3.7, 10, 0}, 0, 1);
    double t = 0.0;
    TPoint3D point;
    ASSERT_TRUE(BisectSplinePrim(TUcsFrame{}, chord, vertical, t, point));
    EXPECT_NEAR(spline.PointAt(t).x, 3.7, 1e-9);
    ExpectPointNear(point, spline.PointAt(t), 1e-12);
    EXPECT_FALSE(BisectSplinePrim(TUcsFrame{}, chord, MakeLinePrim({12, -10, 0}, {12, 10, 0}, 0, 1), t, point));
}

} // namespace
} // namespace ordax
