#include "entities/basic/UCADSpline.h"

#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "core/model/ULayers.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/USplineNurbs.h"
#include "support/EntityTesting.h"
#include "support/GeometryExpect.h"
#include "support/RasterSurface.h"
#include "support/RecordingContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

constexpr TColor Red = 0x0000FF;

std::unique_ptr<TCADSpline> FitSpline(std::initializer_list<TPoint3D> points, bool closed = false)
{
    auto spline = std::make_unique<TCADSpline>(nullptr);
    for (const TPoint3D& p : points)
        spline->AddFitPoint(p);
    spline->SetClosed(closed);
    return spline;
}

// The clamped cubic over the knots 0 0 0 0 1 2 2 2 2 whose control points
// stand at the Greville abscissae in x (so that x(t) = t) and rise to 1 in y
// at the middle one only. By symmetry the basis functions at t = 1 are
// 1/4, 1/2, 1/4 for the control points 1, 2, 3.
void MakeClampedCubic(TCADSpline& spline, double middleWeight = 1.0)
{
    for (const TPoint3D& p : {TPoint3D{0, 0, 0}, TPoint3D{1.0 / 3.0, 0, 0}, TPoint3D{1, 1, 0},
                              TPoint3D{5.0 / 3.0, 0, 0}, TPoint3D{2, 0, 0}})
        spline.AddFitPoint(p);
    std::vector<double> weights;
    if (middleWeight != 1.0)
        weights = {1, 1, middleWeight, 1, 1};
    spline.SetControlData(3, {0, 0, 0, 0, 1, 2, 2, 2, 2}, weights);
}

// The zig-zag (0,0) (1,1) (2,0) (3,1) at height 4.
std::unique_ptr<TCADSpline> ZigZag(bool closed = false)
{
    return FitSpline({{0, 0, 4}, {1, 1, 4}, {2, 0, 4}, {3, 1, 4}}, closed);
}

// ---- Fit-point form --------------------------------------------------------------------

TEST(SplineEntity, CatmullRomSpanRunsFromQ1ToQ2WithTheHalfwayWeights)
{
    const TPoint3D q0{0, 0, 0}, q1{1, 1, 1}, q2{2, 0, 2}, q3{3, 1, 3};
    ExpectPointNear(CatmullRomPoint(q0, q1, q2, q3, 0.0), q1);
    ExpectPointNear(CatmullRomPoint(q0, q1, q2, q3, 1.0), q2);
    // (-Q0 + 9 Q1 + 9 Q2 - Q3) / 16 at t = 1/2.
    ExpectPointNear(CatmullRomPoint(q0, q1, q2, q3, 0.5), {1.5, 0.5, 1.5});
}

TEST(SplineEntity, OpenFitSplinePassesThroughItsPointsAndMirrorsItsEndsAtHeightZero)
{
    const auto made = ZigZag();
    TCADSpline& spline = *made;
    double t0, t1;
    spline.GetParameterRange(t0, t1);
    EXPECT_EQ(t0, 0.0);
    EXPECT_EQ(t1, 3.0);

    spline.EnsureCurve();
    ASSERT_EQ(spline.CurvePoints.size(), 61u);
    for (int i = 0; i < 4; ++i)
        ExpectPointNear(spline.CurvePoints[20 * i], spline.Points[i]);

    // Middle span: the four vertices themselves.
    ExpectPointNear(spline.PointAt(1.5), {1.5, 0.5, 4.0});
    // First span: Q0 is vertex 0 mirrored about vertex 1, (-1, -1) at z 0,
    // which bends the end span and pulls it up: z (9·4 + 9·4 - 4) / 16.
    ExpectPointNear(spline.PointAt(0.5), {0.5, 0.625, 4.25});
    ExpectPointNear(spline.CurvePoints[10], {0.5, 0.625, 4.25});
    // Parameters beyond the range are held at its ends.
    ExpectPointNear(spline.PointAt(-2.0), {0, 0, 4});
    ExpectPointNear(spline.PointAt(7.0), {3, 1, 4});
    EXPECT_DOUBLE_EQ(spline.ParameterOfCurvePoint(30), 1.5);
    EXPECT_EQ(spline.GetTypeName(), "Spline");
}

TEST(SplineEntity, TangentAtAFitPointIsHalfTheChordOfItsNeighbours)
{
    const auto made = ZigZag();
    const TCADSpline& spline = *made;
    // At vertex 1 the curve runs along (P2 - P0) / 2 = (1, 0) per unit of
    // parameter, from both sides.
    const double h = 1e-6;
    const TPoint3D ahead = spline.PointAt(1.0 + h);
    const TPoint3D behind = spline.PointAt(1.0 - h);
    EXPECT_NEAR((ahead.x - spline.Points[1].x) / h, 1.0, 1e-5);
    EXPECT_NEAR((ahead.y - spline.Points[1].y) / h, 0.0, 1e-5);
    EXPECT_NEAR((spline.Points[1].x - behind.x) / h, 1.0, 1e-5);
    EXPECT_NEAR((spline.Points[1].y - behind.y) / h, 0.0, 1e-5);
}

TEST(SplineEntity, ClosedFitSplineEndsWhereItStarts)
{
    const auto made = ZigZag(true);
    TCADSpline& spline = *made;
    double t0, t1;
    spline.GetParameterRange(t0, t1);
    EXPECT_EQ(t1, 4.0);
    spline.EnsureCurve();
    ASSERT_EQ(spline.CurvePoints.size(), 81u);
    ExpectPointNear(spline.CurvePoints.back(), spline.CurvePoints.front());
    EXPECT_EQ(spline.GetTypeName(), "Closed Spline");
    // The closing span from vertex 3 to vertex 0 has real neighbours: no
    // mirrored point, so z stays 4.
    ExpectPointNear(spline.PointAt(3.5), {1.5, 0.5, 4.0});
}

TEST(SplineEntity, TwoPointsMakeAStraightSegmentOverParametersZeroToOne)
{
    const auto made = FitSpline({{0, 0, 0}, {3, 4, 9}});
    TCADSpline& spline = *made;
    double t0, t1;
    spline.GetParameterRange(t0, t1);
    EXPECT_EQ(t0, 0.0);
    EXPECT_EQ(t1, 1.0);
    ExpectPointNear(spline.PointAt(0.25), {0.75, 1.0, 2.25});
    spline.EnsureCurve();
    EXPECT_EQ(spline.CurvePoints.size(), 2u);
    EXPECT_DOUBLE_EQ(spline.GetLength(), 5.0); // z plays no part

    test::TRecordingContext rc;
    spline.Draw(rc, test::TenPixelView());
    EXPECT_EQ(rc.Segments, (std::vector<test::TRecordedSegment>{test::Seg(0, 100, 30, 60)}));
}

TEST(SplineEntity, FewerThanTwoPointsGiveNoCurve)
{
    TCADSpline spline(nullptr);
    ExpectPointNear(spline.PointAt(0.5), ZeroPoint);
    spline.AddFitPoint({2, 3, 4});
    ExpectPointNear(spline.PointAt(0.5), {2, 3, 4});
    spline.EnsureCurve();
    EXPECT_TRUE(spline.CurvePoints.empty());
    EXPECT_EQ(spline.GetLength(), 0.0);
    EXPECT_EQ(spline.GetArea(), 0.0);
    TDrawObjectArray parts;
    spline.Explode(parts);
    EXPECT_TRUE(parts.empty());
    EXPECT_TRUE(test::EntityDXFLines(spline).empty());
}

// ---- Control-point form -------------------------------------------------------------------

TEST(SplineEntity, ClampedCubicEvaluatesByDeBoorAsComputedByHand)
{
    TCADSpline spline(nullptr);
    MakeClampedCubic(spline);
    ASSERT_TRUE(spline.HasValidKnots());
    EXPECT_FALSE(spline.IsRational());
    double t0, t1;
    spline.GetParameterRange(t0, t1);
    EXPECT_EQ(t0, 0.0);
    EXPECT_EQ(t1, 2.0);
    EXPECT_EQ(spline.FindSpan(0.0, 5), 3);
    EXPECT_EQ(spline.FindSpan(0.5, 5), 3);
    EXPECT_EQ(spline.FindSpan(1.0, 5), 4);
    EXPECT_EQ(spline.FindSpan(2.0, 5), 4);

    ExpectPointNear(spline.PointAt(0.0), {0, 0, 0});
    ExpectPointNear(spline.PointAt(1.0), {1, 0.5, 0});
    ExpectPointNear(spline.PointAt(2.0), {2, 0, 0});
    for (const double t : {0.3, 0.7, 1.4, 1.9})
        EXPECT_NEAR(spline.PointAt(t).x, t, 1e-12) << t;
    // Clamped start: the tangent is p / (u4 - u1) (P1 - P0) = (1, 0).
    const double h = 1e-7;
    EXPECT_NEAR(spline.PointAt(h).x / h, 1.0, 1e-6);
    EXPECT_NEAR(spline.PointAt(h).y / h, 0.0, 1e-6);

    // (5 - 3) spans of 20 steps.
    spline.EnsureCurve();
    ASSERT_EQ(spline.CurvePoints.size(), 41u);
    ExpectPointNear(spline.CurvePoints[20], {1, 0.5, 0});
    EXPECT_DOUBLE_EQ(spline.ParameterOfCurvePoint(10), 0.5);
}

TEST(SplineEntity, WeightPullsTheRationalCurveTowardsItsControlPoint)
{
    TCADSpline spline(nullptr);
    MakeClampedCubic(spline, 2.0);
    EXPECT_TRUE(spline.IsRational());
    // (1/4·0 + 1/2·2·1 + 1/4·0) / (1/4 + 1/2·2 + 1/4) in y.
    ExpectPointNear(spline.PointAt(1.0), {1, 2.0 / 3.0, 0});
    EXPECT_EQ(spline.GetWeight(2), 2.0);
    EXPECT_EQ(spline.GetWeight(9), 1.0);
    EXPECT_EQ(spline.GetKnot(4), 1.0);
    EXPECT_EQ(spline.GetKnot(-1), 0.0);
}

TEST(SplineEntity, InconsistentControlDataFallBackToTheFitPointCurve)
{
    const auto controlOwned = ZigZag();
    TCADSpline& control = *controlOwned;
    control.SetControlData(3, {0, 0, 0, 1, 1, 1}, {}); // two knots short
    EXPECT_TRUE(control.HasControlData);
    EXPECT_FALSE(control.HasValidKnots());
    const auto fitOwned = ZigZag();
    TCADSpline& fit = *fitOwned;
    control.EnsureCurve();
    fit.EnsureCurve();
    ASSERT_EQ(control.CurvePoints.size(), fit.CurvePoints.size());
    for (size_t i = 0; i < fit.CurvePoints.size(); ++i)
        ExpectPointNear(control.CurvePoints[i], fit.CurvePoints[i]);

    // A degree of 0 becomes 1; one as high as the vertex count is not valid.
    control.SetControlData(0, {0, 0, 1, 2, 3, 3}, {});
    EXPECT_EQ(control.Degree, 1);
    EXPECT_TRUE(control.HasValidKnots());
    control.SetControlData(4, {0, 0, 0, 0, 0, 1, 1, 1, 1}, {});
    EXPECT_FALSE(control.HasValidKnots());
}

TEST(SplineEntity, StepsOutsideTheUsefulRangeStillGiveACurve)
{
    const auto made = ZigZag();
    TCADSpline& spline = *made;
    spline.SetSteps(0); // taken as one step per span
    spline.EnsureCurve();
    ASSERT_EQ(spline.CurvePoints.size(), 4u);
    ExpectPointNear(spline.CurvePoints[2], spline.Points[2]);
    EXPECT_DOUBLE_EQ(spline.ParameterOfCurvePoint(2), 2.0);

    spline.SetSteps(2000000000); // a corrupt value: held at 10000 per span
    spline.EnsureCurve();
    EXPECT_EQ(spline.CurvePoints.size(), 30001u);
}

TEST(SplineEntity, LengthAndAreaFollowTheDisplayPolylineClosedByItsChord)
{
    // Degree 1: the control polygon itself, (0,0) (4,0) (4,3).
    TCADSpline spline(nullptr);
    for (const TPoint3D& p : {TPoint3D{0, 0, 0}, TPoint3D{4, 0, 5}, TPoint3D{4, 3, 0}})
        spline.AddFitPoint(p);
    spline.SetControlData(1, {0, 0, 1, 2, 2}, {});
    EXPECT_NEAR(spline.GetLength(), 7.0, 1e-12);
    EXPECT_NEAR(spline.GetArea(), 6.0, 1e-12);
}

// ---- Knot insertion and pieces --------------------------------------------------------------

// The cubic Bezier curve (0,0) (1,2) (3,2) (4,0) over 0 .. 1.
TSplineNurbs BezierCurve()
{
    TSplineNurbs curve;
    curve.Degree = 3;
    curve.Knots = {0, 0, 0, 0, 1, 1, 1, 1};
    for (const TPoint3D& p : {TPoint3D{0, 0, 0}, TPoint3D{1, 2, 0}, TPoint3D{3, 2, 0}, TPoint3D{4, 0, 0}})
        curve.Points.push_back(MakeHPoint(p, 1.0));
    return curve;
}

std::unique_ptr<TCADSpline> SplineOf(const TSplineNurbs& curve)
{
    auto spline = std::make_unique<TCADSpline>(nullptr);
    std::vector<double> weights;
    for (const TSplineHPoint& h : curve.Points) {
        spline->AddFitPoint({h.X / h.W, h.Y / h.W, h.Z / h.W});
        weights.push_back(h.W);
    }
    spline->SetControlData(curve.Degree, curve.Knots, weights);
    return spline;
}

TPoint3D Cartesian(const TSplineHPoint& h) { return {h.X / h.W, h.Y / h.W, h.Z / h.W}; }

void ExpectSameCurve(const TCADSpline& a, const TCADSpline& b, double from, double to)
{
    for (int i = 0; i <= 40; ++i) {
        const double t = from + (to - from) * i / 40.0;
        SCOPED_TRACE(t);
        ExpectPointNear(a.PointAt(t), b.PointAt(t), 1e-9);
    }
}

TEST(SplineKnots, InsertingAKnotBlendsTheControlPointsAroundIt)
{
    TSplineNurbs curve = BezierCurve();
    InsertKnot(curve, 0.5);
    EXPECT_EQ(curve.Knots, (std::vector<double>{0, 0, 0, 0, 0.5, 1, 1, 1, 1}));
    ASSERT_EQ(curve.Points.size(), 5u);
    const std::vector<TPoint3D> expected{{0, 0, 0}, {0.5, 1, 0}, {2, 2, 0}, {3.5, 1, 0}, {4, 0, 0}};
    for (size_t i = 0; i < expected.size(); ++i)
        ExpectPointNear(Cartesian(curve.Points[i]), expected[i]);
    ExpectSameCurve(*SplineOf(BezierCurve()), *SplineOf(curve), 0.0, 1.0);
}

TEST(SplineKnots, FullMultiplicitySplitsTheCurveAtItsPointThere)
{
    TSplineNurbs curve = BezierCurve();
    RaiseKnotMultiplicity(curve, 0.5);
    ASSERT_EQ(curve.Points.size(), 7u);
    // de Casteljau at 1/2: (P0 + 2 P1 + P2) / 4 and the curve point (2, 1.5).
    ExpectPointNear(Cartesian(curve.Points[2]), {1.25, 1.5, 0});
    ExpectPointNear(Cartesian(curve.Points[3]), {2, 1.5, 0});
    ExpectPointNear(Cartesian(curve.Points[4]), {2.75, 1.5, 0});
    ExpectSameCurve(*SplineOf(BezierCurve()), *SplineOf(curve), 0.0, 1.0);

    // A knot that already has multiplicity 3 is left as it is.
    const std::vector<double> knots = curve.Knots;
    RaiseKnotMultiplicity(curve, 0.5);
    EXPECT_EQ(curve.Knots, knots);
    EXPECT_EQ(curve.Points.size(), 7u);
}

TEST(SplineKnots, RationalCurveKeepsItsShapeThroughInsertion)
{
    TCADSpline spline(nullptr);
    MakeClampedCubic(spline, 3.0);
    TSplineNurbs curve;
    curve.Degree = 3;
    curve.Knots = spline.Knots;
    for (int i = 0; i < spline.PointCount(); ++i)
        curve.Points.push_back(MakeHPoint(spline.Points[i], spline.GetWeight(i)));
    for (const double u : {0.25, 1.0, 1.6, 1.6})
        InsertKnot(curve, u);
    EXPECT_EQ(curve.Points.size(), 9u);
    ExpectSameCurve(spline, *SplineOf(curve), 0.0, 2.0);
}

TEST(SplineKnots, PieceBetweenTwoParametersIsAClampedCurveOfItsOwn)
{
    const TSplineNurbs left = ExtractNurbsPiece(BezierCurve(), 0.0, 0.5);
    EXPECT_EQ(left.Knots, (std::vector<double>{0, 0, 0, 0, 0.5, 0.5, 0.5, 0.5}));
    ASSERT_EQ(left.Points.size(), 4u);
    ExpectPointNear(Cartesian(left.Points[1]), {0.5, 1, 0});
    ExpectPointNear(Cartesian(left.Points[3]), {2, 1.5, 0});

    const TSplineNurbs middle = ExtractNurbsPiece(BezierCurve(), 0.25, 0.75);
    ExpectSameCurve(*SplineOf(BezierCurve()), *SplineOf(middle), 0.25, 0.75);
    EXPECT_TRUE(ExtractNurbsPiece(BezierCurve(), 0.5, 0.5).Points.empty());

    // Joined again, the two halves are the whole curve.
    const TSplineNurbs right = ExtractNurbsPiece(BezierCurve(), 0.5, 1.0);
    const TSplineNurbs whole = JoinNurbs(left, right);
    EXPECT_EQ(whole.Points.size(), 7u);
    EXPECT_EQ(whole.Knots.size(), 11u);
    ExpectSameCurve(*SplineOf(BezierCurve()), *SplineOf(whole), 0.0, 1.0);
}

TEST(SplinePiece, WholeFitSplineBecomesTheSameCurveInControlPointForm)
{
    const auto made = ZigZag();
    const TCADSpline& spline = *made;
    const auto piece = spline.ExtractPiece(0.0, 3.0);
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(piece->HasValidKnots());
    EXPECT_EQ(piece->Degree, 3);
    EXPECT_EQ(piece->PointCount(), 10);   // 3 spans in Bezier form
    EXPECT_TRUE(piece->Weights.empty()); // all 1
    ExpectSameCurve(spline, *piece, 0.0, 3.0);
}

TEST(SplinePiece, PartOfAFitSplineFollowsItExactly)
{
    const auto made = ZigZag();
    TCADSpline& spline = *made;
    spline.color = Red;
    spline.SetSteps(7);
    const auto piece = spline.ExtractPiece(0.4, 2.3);
    ASSERT_NE(piece, nullptr);
    double t0, t1;
    piece->GetParameterRange(t0, t1);
    EXPECT_DOUBLE_EQ(t0, 0.4);
    EXPECT_DOUBLE_EQ(t1, 2.3);
    ExpectSameCurve(spline, *piece, 0.4, 2.3);
    EXPECT_EQ(piece->color, Red);
    EXPECT_EQ(piece->Steps, 7);
    EXPECT_FALSE(piece->Closed);
}

TEST(SplinePiece, TwoPointSplineGivesAStraightPieceOfDegreeOne)
{
    const auto made = FitSpline({{0, 0, 0}, {4, 0, 0}});
    const TCADSpline& spline = *made;
    const auto piece = spline.ExtractPiece(0.25, 0.75);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->Degree, 1);
    ASSERT_EQ(piece->PointCount(), 2);
    ExpectPointNear(piece->Points[0], {1, 0, 0});
    ExpectPointNear(piece->Points[1], {3, 0, 0});
}

TEST(SplinePiece, ClosedSplinePieceAcrossTheStartIsJoinedAtIt)
{
    const auto made = ZigZag(true);
    const TCADSpline& spline = *made;
    const auto piece = spline.ExtractPiece(3.0, 5.0);
    ASSERT_NE(piece, nullptr);
    double t0, t1;
    piece->GetParameterRange(t0, t1);
    EXPECT_DOUBLE_EQ(t0, 3.0);
    EXPECT_DOUBLE_EQ(t1, 5.0);
    ExpectPointNear(piece->PointAt(3.0), spline.Points[3]);
    ExpectPointNear(piece->PointAt(4.0), spline.Points[0]);
    for (int i = 0; i <= 20; ++i) {
        const double t = 3.0 + i / 10.0;
        ExpectPointNear(piece->PointAt(t), spline.PointAt(t <= 4.0 ? t : t - 4.0), 1e-9);
    }
    // A piece that starts a whole turn on is the same piece.
    const auto later = spline.ExtractPiece(5.0, 6.0);
    ASSERT_NE(later, nullptr);
    ExpectSameCurve(spline, *later, 1.0, 2.0);
}

TEST(SplinePiece, RationalPieceKeepsItsWeights)
{
    TCADSpline spline(nullptr);
    MakeClampedCubic(spline, 2.0);
    const auto piece = spline.ExtractPiece(0.5, 1.5);
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(piece->IsRational());
    ExpectSameCurve(spline, *piece, 0.5, 1.5);
}

TEST(SplinePiece, EmptyOrOverlongRangesGiveNothing)
{
    const auto openOwned = ZigZag();
    const TCADSpline& open = *openOwned;
    EXPECT_EQ(open.ExtractPiece(1.0, 1.0 + 1e-11), nullptr);
    EXPECT_EQ(open.ExtractPiece(2.0, 1.0), nullptr);
    EXPECT_EQ(open.ExtractPiece(4.0, 5.0), nullptr); // beyond the end of an open curve
    const auto closedOwned = ZigZag(true);
    const TCADSpline& closed = *closedOwned;
    EXPECT_EQ(closed.ExtractPiece(1.0, 8.5), nullptr); // more than one turn
    EXPECT_EQ(FitSpline({{1, 1, 0}})->ExtractPiece(0.0, 1.0), nullptr);
}

// ---- Drawing -------------------------------------------------------------------------------

TEST(SplineEntity, DrawsTheCurveThroughItsPointsAndMarksThemWhenAsked)
{
    // (1,1) (5,5) (9,1): the first span's middle is (3, 3.5), Q0 being (-3,-3).
    const auto made = FitSpline({{1, 1, 0}, {5, 5, 0}, {9, 1, 0}});
    TCADSpline& spline = *made;
    spline.color = Red;
    spline.lineType = ltSolid;
    {
        test::TRasterSurface surface(100, 100);
        spline.DrawAnnotative(*surface.Context, test::TenPixelView());
        EXPECT_EQ(surface.PixelColor(10, 90), Red);
        EXPECT_EQ(surface.PixelColor(50, 50), Red);
        EXPECT_EQ(surface.PixelColor(30, 65), Red);
        EXPECT_EQ(surface.PixelColor(70, 65), Red);
        EXPECT_FALSE(surface.Ink(50, 80));
        EXPECT_FALSE(surface.Ink(10, 50));
    }
    test::TRecordingContext plain;
    spline.Draw(plain, test::TenPixelView());
    EXPECT_EQ(plain.Moves.size(), 1u); // one polyline, no markers

    spline.ShowPoints = true;
    TViewportParams vp = test::TenPixelView();
    vp.PointStyle = psCross;
    test::TRecordingContext marked;
    spline.Draw(marked, vp);
    // One stroke for the curve, two per cross.
    EXPECT_EQ(marked.Moves.size(), 7u);
    EXPECT_EQ(marked.Brush().Style, TBrushStyle::bsClear);
    EXPECT_EQ(marked.Depth, 0.0f);
}

struct TSplineEdit {
    const char* Name;
    void (*Apply)(TCADSpline&);
    TPoint3D Vertex1; // the middle fit point afterwards
};

class SplineEdit : public testing::TestWithParam<TSplineEdit> {};

TEST_P(SplineEdit, NextDrawShowsTheChangedCurve)
{
    const auto made = FitSpline({{1, 1, 0}, {5, 5, 0}, {9, 1, 0}});
    TCADSpline& spline = *made;
    spline.EnsureCurve();
    GetParam().Apply(spline);
    ExpectPointNear(spline.Points[1], GetParam().Vertex1);
    test::TRecordingContext rc;
    spline.Draw(rc, test::TenPixelView());
    // The curve passes through the middle fit point at display point 20.
    ASSERT_EQ(spline.CurvePoints.size(), 41u);
    ExpectPointNear(spline.CurvePoints[20], GetParam().Vertex1);
    const TPoint at = WorldToScreen(GetParam().Vertex1, test::TenPixelView());
    ASSERT_GT(rc.Steps.size(), 20u);
    EXPECT_EQ(test::XY(rc.Steps[20].At), test::XY(at));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplineEdit,
    testing::Values(
        TSplineEdit{"Move", [](TCADSpline& s) { s.Move({1, 2, 0}); }, {6, 7, 0}},
        TSplineEdit{"Rotate", [](TCADSpline& s) { s.Rotate({5, 5, 0}, std::numbers::pi); }, {5, 5, 0}},
        TSplineEdit{"Scale", [](TCADSpline& s) { s.Scale({1, 1, 0}, 0.5); }, {3, 3, 0}},
        TSplineEdit{"MirrorInX", [](TCADSpline& s) { s.TransformBy(ScaleMatrix({-1, 1, 1})); }, {-5, 5, 0}},
        TSplineEdit{"StretchInY", [](TCADSpline& s) { s.TransformBy(ScaleMatrix({1, 1.5, 1})); }, {5, 7.5, 0}},
        TSplineEdit{"TransformPoints",
                    [](TCADSpline& s) {
                        s.TransformPoints([](const TPoint3D& p) { return TPoint3D{p.y, p.x, p.z}; }, 1.0, 0.0);
                    },
                    {5, 5, 0}},
        TSplineEdit{"Grip", [](TCADSpline& s) { s.MoveGripPoint(1, {5, 8, 0}); }, {5, 8, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- Copies, snapshots, explode -------------------------------------------------------------

TEST(SplineEntity, CloneCarriesEveryFieldAndIsIndependent)
{
    TLayer layer("Curves");
    TCADSpline spline(nullptr);
    MakeClampedCubic(spline, 2.0);
    spline.SetLayer(&layer);
    spline.SetClosed(true);
    spline.SetTension(0.8);
    spline.SetSteps(9);
    spline.ShowPoints = true;
    spline.handle = "7C";
    const auto copy = spline.Clone();
    auto& clone = dynamic_cast<TCADSpline&>(*copy);
    EXPECT_TRUE(clone.handle.empty());
    EXPECT_EQ(clone.GetLayer(), &layer);
    EXPECT_TRUE(clone.Closed);
    EXPECT_EQ(clone.Tension, 0.8);
    EXPECT_EQ(clone.Steps, 9);
    EXPECT_TRUE(clone.ShowPoints);
    EXPECT_EQ(clone.Knots, spline.Knots);
    EXPECT_EQ(clone.Weights, spline.Weights);
    ExpectSameCurve(spline, clone, 0.0, 2.0);

    clone.Move({1, 0, 0});
    ExpectPointNear(spline.Points[2], {1, 1, 0});
    clone.Knots[4] = 1.5;
    EXPECT_EQ(spline.Knots[4], 1.0);
}

TEST(SplineEntity, SnapshotRestoresControlDataButNotTheMarkerChoice)
{
    TCADSpline spline(nullptr);
    MakeClampedCubic(spline, 2.0);
    spline.SetSteps(5);
    std::stringstream saved;
    spline.SaveState(saved);

    spline.Move({3, 0, 0});
    spline.SetControlData(1, {0, 0, 1, 2, 3, 4, 4}, {});
    spline.SetSteps(30);
    spline.SetClosed(true);
    spline.ShowPoints = true;
    saved.seekg(0);
    spline.LoadState(saved);
    EXPECT_EQ(spline.Degree, 3);
    EXPECT_EQ(spline.Knots, (std::vector<double>{0, 0, 0, 0, 1, 2, 2, 2, 2}));
    EXPECT_EQ(spline.Weights, (std::vector<double>{1, 1, 2, 1, 1}));
    EXPECT_EQ(spline.Steps, 5);
    EXPECT_FALSE(spline.Closed);
    EXPECT_TRUE(spline.ShowPoints);
    ExpectPointNear(spline.PointAt(1.0), {1, 2.0 / 3.0, 0});
    spline.EnsureCurve();
    EXPECT_EQ(spline.CurvePoints.size(), 11u);

    // Cut inside the weights: refused, the spline stays as it was.
    std::string bytes = saved.str();
    bytes.resize(bytes.size() - 12);
    std::stringstream cut(bytes);
    spline.Move({1, 0, 0});
    spline.SetSteps(6);
    EXPECT_THROW(spline.LoadState(cut), EReadError);
    ExpectPointNear(spline.Points[2], {2, 1, 0});
    EXPECT_EQ(spline.Steps, 6);
}

TEST(SplineEntity, ExplodesIntoOnePolylineThroughTheDisplayPoints)
{
    TLayer layer("Curves");
    const auto made = ZigZag(true);
    TCADSpline& spline = *made;
    spline.SetSteps(4);
    spline.SetLayer(&layer);
    spline.color = Red;
    spline.lineType = ltDashed;
    spline.lineWidth = 50;
    spline.SetLinetypeScale(3.0);
    spline.customLt = "FENCE";
    TDrawObjectArray parts;
    spline.Explode(parts);
    ASSERT_EQ(parts.size(), 1u);
    auto* polyline = dynamic_cast<TCADPolyline*>(parts[0].get());
    ASSERT_NE(polyline, nullptr);
    spline.EnsureCurve();
    ASSERT_EQ(polyline->PointCount(), 17);
    for (int i = 0; i < 17; ++i)
        ExpectPointNear(polyline->Points[i], spline.CurvePoints[i]);
    EXPECT_TRUE(polyline->Closed);
    EXPECT_EQ(polyline->GetLayer(), &layer);
    EXPECT_EQ(polyline->color, Red);
    EXPECT_EQ(polyline->lineType, ltDashed);
    EXPECT_EQ(polyline->lineWidth, 50);
    EXPECT_EQ(polyline->ltScale, 3.0);
    EXPECT_EQ(polyline->customLt, "FENCE");
}

TEST(SplineEntity, RegistryAndOutline)
{
    const auto registered = CreateEntityByTypeName("spline", nullptr);
    ASSERT_NE(dynamic_cast<TCADSpline*>(registered.get()), nullptr);
    EXPECT_EQ(registered->PointCount(), 0);

    const auto made = ZigZag();
    const TCADSpline& spline = *made;
    TPoint3DArray outline;
    spline.GetOutlinePoints(outline);
    EXPECT_EQ(outline.size(), 61u);
    EXPECT_TRUE(spline.IsPickableInside());
    ExpectPointNear(spline.Bounds.Max, {3, 1, 4});
}

// ---- DXF ---------------------------------------------------------------------------------------

TEST(SplineEntity, FitPointRecordListsTheFitPoints)
{
    TLayer layer("Curves");
    const auto made = FitSpline({{0, 0, 0}, {1, 2, 0}, {3, 1.5, 0}}, true);
    TCADSpline& spline = *made;
    spline.handle = "2A";
    spline.SetLayer(&layer);
    spline.color = Red;
    // Control data that do not fit stay out of the record.
    spline.SetControlData(3, {0, 1}, {2, 2, 2});
    const std::vector<std::string> expected = {
        "  0", "SPLINE", "  5", "2A", "330", "1F", "100", "AcDbEntity", "  8", "Curves",
        " 62", "1", "420", "16711680",
        "100", "AcDbSpline", " 70", "9", " 71", "3", " 72", "0", " 73", "0", " 74", "3",
        " 42", "1E-7", " 43", "1E-7", " 44", "1E-10",
        " 11", "0", " 21", "0", " 31", "0",
        " 11", "1", " 21", "2", " 31", "0",
        " 11", "3", " 21", "1.5", " 31", "0"};
    EXPECT_EQ(test::EntityDXFLines(spline), expected);
}

TEST(SplineEntity, RationalControlRecordListsKnotsWeightsAndControlPoints)
{
    TCADSpline spline(nullptr);
    MakeClampedCubic(spline, 2.0);
    spline.handle = "2B";
    spline.lineWidth = 30;
    const std::vector<std::string> lines = test::EntityDXFLines(spline);
    const std::vector<std::string> head(lines.begin(), lines.begin() + 28);
    EXPECT_EQ(head, (std::vector<std::string>{"  0", "SPLINE", "  5", "2B", "330", "1F", "100", "AcDbEntity",
                                              "  8", "0", "370", "30", "100", "AcDbSpline", " 70", "12", " 71", "3",
                                              " 72", "9", " 73", "5", " 74", "0", " 42", "1E-7", " 43", "1E-7"}));
    std::vector<std::string> codes;
    for (size_t i = 28; i < lines.size(); i += 2)
        codes.push_back(lines[i]);
    std::vector<std::string> expectedCodes(9, " 40");
    expectedCodes.insert(expectedCodes.end(), 5, " 41");
    for (int i = 0; i < 5; ++i)
        expectedCodes.insert(expectedCodes.end(), {" 10", " 20", " 30"});
    EXPECT_EQ(codes, expectedCodes);
    EXPECT_EQ(lines[28 + 2 * 4 + 1], "1");    // knot 4
    EXPECT_EQ(lines[28 + 2 * 11 + 1], "2");   // weight of control point 2
    EXPECT_EQ(lines[28 + 2 * 20 + 1], "1");   // x of control point 2

    // Unit weights: no 41 groups and no rational flag.
    spline.Weights.clear();
    const std::vector<std::string> plain = test::EntityDXFLines(spline);
    EXPECT_EQ(plain[15], "8");
    EXPECT_EQ(std::count(plain.begin(), plain.end(), " 41"), 0);
}

} // namespace
} // namespace ordax
