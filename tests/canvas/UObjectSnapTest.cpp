#include "canvas/UObjectSnap.h"

#include "civil/UAECC_PARCEL.h"
#include "core/model/ULayers.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADEllipse.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADMText.h"
#include "entities/basic/UCADPoint.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADRectangle.h"
#include "entities/basic/UCADSpline.h"
#include "entities/basic/UCADXLine.h"
#include "support/ConcreteEntity.h"
#include "support/GeometryExpect.h"
#include "support/SurveyOffsetCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

using namespace ordax;
using test::ExpectPointNear;

namespace {

using TArc = test::TConcrete<TCADArc>;
using TCircle = test::TConcrete<TCADCircle>;
using TPolyline = test::TConcrete<TCADPolyline>;

// 10 pixels per unit, world (0, 100) at the top-left pixel; a 10-pixel
// aperture is one world unit.
TViewportParams TestView()
{
    TViewportParams vp;
    vp.Left = 0.0;
    vp.Right = 100.0;
    vp.Bottom = 0.0;
    vp.Top = 100.0;
    vp.ScaleX = vp.ScaleY = 10.0;
    return vp;
}

class ObjectSnapTest : public testing::Test {
protected:
    std::vector<std::unique_ptr<TDrawObject>> Owned;
    TDrawObjectRefList Candidates;
    TViewportParams View = TestView();

    // The view moved by an offset, for drawings at survey coordinates.
    void ShiftView(double dx, double dy)
    {
        View.Left += dx;
        View.Right += dx;
        View.Bottom += dy;
        View.Top += dy;
    }

    template <class T, class... Args>
    T* Add(Args&&... args)
    {
        auto obj = std::make_unique<T>(nullptr, std::forward<Args>(args)...);
        T* raw = obj.get();
        Owned.push_back(std::move(obj));
        Candidates.push_back(raw);
        return raw;
    }
    TPolyline* AddPolyline(std::initializer_list<TPoint3D> pts, bool closed = false)
    {
        auto* pl = Add<TPolyline>();
        for (const TPoint3D& p : pts)
            pl->AddPoint(p);
        pl->Closed = closed;
        return pl;
    }
    // The box a circle's own bounds give: the centre grown by the radius.
    TCircle* AddCircle(const TPoint3D& c, double r)
    {
        auto* circle = Add<TCircle>(c, r);
        circle->Bounds = TBoundingBox{{c.x - r, c.y - r, c.z}, {c.x + r, c.y + r, c.z}};
        return circle;
    }
    TArc* AddArc(const TPoint3D& s, const TPoint3D& m, const TPoint3D& e)
    {
        auto* arc = Add<TArc>();
        arc->AddPoint(s);
        arc->AddPoint(m);
        arc->AddPoint(e);
        return arc;
    }
    // The quadratic Bezier spline (10,0), (15,10), (20,0):
    // x = 10 + 10u, y = 20u(1 - u), its top (15, 5).
    void AddArch()
    {
        auto* arch = Add<TCADSpline>();
        for (const TPoint3D& p : {TPoint3D{10, 0, 0}, TPoint3D{15, 10, 0}, TPoint3D{20, 0, 0}})
            arch->AddFitPoint(p);
        arch->SetControlData(2, {0, 0, 0, 1, 1, 1}, {});
        arch->RecalcBounds();
    }

    TOsnapQuery Query(const TPoint3D& cursor, TOsnapTypes modes, double aperturePx = 10.0)
    {
        TOsnapQuery q;
        q.View = View;
        q.CursorWorld = cursor;
        q.CursorScreen = WorldToScreen(cursor, q.View);
        q.ApertureSq = aperturePx * aperturePx;
        q.WorldTol = aperturePx / q.View.ScaleX;
        q.Modes = modes;
        q.Candidates = &Candidates;
        return q;
    }
    // Searches a copy of the candidates: the search filters the list it gets.
    TOsnapResult Snap(const TOsnapQuery& q)
    {
        TDrawObjectRefList work;
        TOsnapQuery copy = q;
        if (q.Candidates != nullptr) {
            work = *q.Candidates;
            copy.Candidates = &work;
        }
        TOsnapResult r;
        FindObjectSnap(r, copy);
        return r;
    }
};

const TOsnapTypes AllModes = SearchedOsnapModes;

TEST_F(ObjectSnapTest, NearerPointOfThePassWins)
{
    Add<TCADLine>(TPoint3D{10, 10, 0}, TPoint3D{20, 10, 0});
    AddCircle(TPoint3D{10.6, 10.6, 0}, 3.0);
    // Endpoint 0.3 away, centre 0.5 away: both in the aperture, one pass.
    TOsnapResult r = Snap(Query({10.3, 10, 0}, OsnapBit(ostEndpoint) | OsnapBit(ostCenter)));
    ASSERT_TRUE(r.Valid);
    EXPECT_EQ(r.SnapType, ostEndpoint);
    ExpectPointNear(r.Point, {10, 10, 0});
    EXPECT_EQ(r.ScreenPos.X, 100);
    EXPECT_EQ(r.ScreenPos.Y, 900);
    r = Snap(Query({10.6, 10.5, 0}, OsnapBit(ostEndpoint) | OsnapBit(ostCenter)));
    EXPECT_EQ(r.SnapType, ostCenter);
}

TEST_F(ObjectSnapTest, EndpointPassBeatsANearerMidpoint)
{
    Add<TCADLine>(TPoint3D{10, 10, 0}, TPoint3D{11, 10, 0});
    TOsnapResult r = Snap(Query({10.45, 10, 0}, OsnapBit(ostEndpoint) | OsnapBit(ostMidpoint), 6.0));
    EXPECT_EQ(r.SnapType, ostEndpoint);
    ExpectPointNear(r.Point, {10, 10, 0});
    // Without endpoints the midpoint comes through.
    r = Snap(Query({10.45, 10, 0}, OsnapBit(ostMidpoint), 6.0));
    EXPECT_EQ(r.SnapType, ostMidpoint);
    ExpectPointNear(r.Point, {10.5, 10, 0});
}

TEST_F(ObjectSnapTest, NothingOutsideTheAperture)
{
    Add<TCADLine>(TPoint3D{10, 10, 0}, TPoint3D{20, 10, 0});
    EXPECT_FALSE(Snap(Query({15, 12, 0}, AllModes & ~OsnapBit(ostNearest))).Valid);
    EXPECT_FALSE(Snap(Query({15, 12, 0}, AllModes)).Valid);
    TOsnapQuery q = Query({15, 10, 0}, AllModes);
    q.Candidates = nullptr;
    EXPECT_FALSE(Snap(q).Valid);
}

TEST_F(ObjectSnapTest, DraggedPolylineVertexOffersNothing)
{
    TPolyline* pl = AddPolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {20, 10, 0}});
    TOsnapQuery q = Query({10, 0.2, 0}, OsnapBit(ostEndpoint) | OsnapBit(ostMidpoint));
    q.Exclude = pl;
    q.ExcludeVertex = 2;
    EXPECT_EQ(Snap(q).SnapType, ostEndpoint); // vertex 1 still offers
    q = Query({10, 9.8, 0}, OsnapBit(ostEndpoint) | OsnapBit(ostMidpoint));
    q.Exclude = pl;
    q.ExcludeVertex = 2;
    EXPECT_FALSE(Snap(q).Valid); // vertex 2 itself
    for (const TPoint3D& mid : {TPoint3D{10, 5, 0}, TPoint3D{15, 10, 0}}) {
        q = Query(mid, OsnapBit(ostMidpoint));
        q.Exclude = pl;
        q.ExcludeVertex = 2;
        EXPECT_FALSE(Snap(q).Valid) << mid.x << "," << mid.y;
    }
    q = Query({5, 0.1, 0}, OsnapBit(ostMidpoint));
    q.Exclude = pl;
    q.ExcludeVertex = 2;
    ExpectPointNear(Snap(q).Point, {5, 0, 0});
}

TEST_F(ObjectSnapTest, GeometricCentreOnlyOfClosedPolylines)
{
    AddPolyline({{-4, -2, 1}, {4, -2, 1}, {4, 4, 1}, {-4, 4, 1}}, true);
    AddPolyline({{30, 30, 0}, {40, 30, 0}, {40, 40, 0}}, false);
    TOsnapResult r = Snap(Query({0.2, 1.2, 0}, OsnapBit(ostGeometricCenter)));
    ASSERT_TRUE(r.Valid);
    ExpectPointNear(r.Point, {0, 1, 1});
    EXPECT_FALSE(Snap(Query({36.7, 33.3, 0}, OsnapBit(ostGeometricCenter))).Valid);
}

TEST_F(ObjectSnapTest, QuadrantsLieInTheSweep)
{
    const double a = 10.0 * std::numbers::pi / 180.0;
    // Arc from 350 to 10 degrees about (50, 50), radius 5.
    AddArc({50 + 5 * std::cos(-a), 50 + 5 * std::sin(-a), 0}, {55, 50, 0},
           {50 + 5 * std::cos(a), 50 + 5 * std::sin(a), 0});
    AddCircle(TPoint3D{20, 20, 0}, 5.0);
    const TOsnapTypes q = OsnapBit(ostQuadrant);
    ExpectPointNear(Snap(Query({55.1, 50, 0}, q)).Point, {55, 50, 0});
    // A wide aperture reaches the points at 90 and 270 degrees, which the
    // arc does not pass.
    EXPECT_FALSE(Snap(Query({50, 54.8, 0}, q, 60.0)).Valid);
    EXPECT_FALSE(Snap(Query({50, 45.2, 0}, q, 60.0)).Valid);
    for (const TPoint3D& p : {TPoint3D{25, 20, 0}, TPoint3D{20, 25, 0}, TPoint3D{15, 20, 0}, TPoint3D{20, 15, 0}})
        ExpectPointNear(Snap(Query({p.x + 0.1, p.y - 0.1, 0}, q)).Point, p);
}

TEST_F(ObjectSnapTest, ArcMidpointAndBulgeMidpoint)
{
    AddArc({5, 0, 0}, {0, 5, 0}, {-5, 0, 0});
    ExpectPointNear(Snap(Query({0.2, 5, 0}, OsnapBit(ostMidpoint))).Point, {0, 5, 0});
    // A half circle bulge from (20,0) to (30,0) counter-clockwise: its
    // middle lies below the chord.
    TPolyline* pl = AddPolyline({{20, 0, 0}, {30, 0, 0}});
    pl->Bulges = {1.0};
    // The box of the vertices must reach the cursor: a wide aperture.
    ExpectPointNear(Snap(Query({25, -4.8, 0}, OsnapBit(ostMidpoint), 60.0)).Point, {25, -5, 0});
}

TEST_F(ObjectSnapTest, IntersectionOfTwoLines)
{
    Add<TCADLine>(TPoint3D{0, 0, 0}, TPoint3D{20, 20, 0});
    Add<TCADLine>(TPoint3D{0, 20, 0}, TPoint3D{20, 0, 0});
    TOsnapResult r = Snap(Query({10.3, 9.8, 0}, OsnapBit(ostIntersection)));
    ASSERT_TRUE(r.Valid);
    EXPECT_EQ(r.SnapType, ostIntersection);
    ExpectPointNear(r.Point, {10, 10, 0});
    r = Snap(Query({10.3, 9.8, 0}, OsnapBit(ostApparentInt)));
    EXPECT_EQ(r.SnapType, ostApparentInt);
}

TEST_F(ObjectSnapTest, LineAndCircleIntersectInTheArcOnly)
{
    Add<TCADLine>(TPoint3D{-10, 0, 0}, TPoint3D{10, 0, 0});
    AddArc({0, 5, 0}, {5, 0, 0}, {0, -5, 0}); // right half
    EXPECT_TRUE(Snap(Query({5.2, 0.1, 0}, OsnapBit(ostIntersection), 60.0)).Valid);
    EXPECT_FALSE(Snap(Query({-5.2, 0.1, 0}, OsnapBit(ostIntersection), 60.0)).Valid);
}

TEST_F(ObjectSnapTest, NoIntersectionsAmongTooManyCandidates)
{
    Add<TCADLine>(TPoint3D{0, 0, 0}, TPoint3D{20, 20, 0});
    Add<TCADLine>(TPoint3D{0, 20, 0}, TPoint3D{20, 0, 0});
    for (int i = 0; i < MaxIntersectionCandidates - 1; ++i)
        Add<TCADLine>(TPoint3D{10, 9.5, 0}, TPoint3D{10.1, 9.5, 0});
    TOsnapQuery q = Query({10.3, 9.8, 0}, OsnapBit(ostIntersection));
    TOsnapResult r;
    FindObjectSnap(r, q);
    EXPECT_FALSE(r.Valid);
    EXPECT_EQ(Candidates.size(), size_t(MaxIntersectionCandidates + 1)); // all near the cursor
    Candidates.resize(MaxIntersectionCandidates);
    EXPECT_TRUE(Snap(Query({10.3, 9.8, 0}, OsnapBit(ostIntersection))).Valid);
}

TEST_F(ObjectSnapTest, PerpendicularFootFarAwaySnapsNearTheLine)
{
    Add<TCADLine>(TPoint3D{0, 0, 0}, TPoint3D{1000, 0, 0});
    TOsnapQuery q = Query({50, 0.3, 0}, OsnapBit(ostPerpendicular));
    q.HasBasePoint = true;
    q.BasePoint = {700, 40, 0};
    TOsnapResult r = Snap(q);
    ASSERT_TRUE(r.Valid);
    ExpectPointNear(r.Point, {700, 0, 0});
    q.HasBasePoint = false;
    EXPECT_FALSE(Snap(q).Valid);
}

TEST_F(ObjectSnapTest, TangentFromInsideACircleOffersNothing)
{
    AddCircle(TPoint3D{0, 0, 0}, 5.0);
    TOsnapQuery q = Query({0, 5.1, 0}, OsnapBit(ostTangent));
    q.HasBasePoint = true;
    q.BasePoint = {1, 1, 0};
    EXPECT_FALSE(Snap(q).Valid);
    // From (0, 10) the tangent points are (±4.33, 2.5).
    q = Query({4.2, 2.6, 0}, OsnapBit(ostTangent));
    q.HasBasePoint = true;
    q.BasePoint = {0, 10, 0};
    TOsnapResult r = Snap(q);
    ASSERT_TRUE(r.Valid);
    ExpectPointNear(r.Point, {5 * std::sqrt(3.0) / 2.0, 2.5, 0});
}

TEST_F(ObjectSnapTest, PerpendicularWithNearestCompetesByScreenDistance)
{
    Add<TCADLine>(TPoint3D{0, 0, 0}, TPoint3D{100, 0, 0});
    TOsnapQuery q = Query({50, 0.3, 0}, OsnapBit(ostPerpendicular) | OsnapBit(ostNearest));
    q.HasBasePoint = true;
    q.BasePoint = {70, 40, 0};
    // The foot (70, 0) is 200 pixels away: with nearest on it must be in
    // the aperture itself, so the nearest point wins.
    TOsnapResult r = Snap(q);
    EXPECT_EQ(r.SnapType, ostNearest);
    ExpectPointNear(r.Point, {50, 0, 0});
    q.BasePoint = {50.1, 40, 0};
    r = Snap(q);
    EXPECT_EQ(r.SnapType, ostPerpendicular);
    ExpectPointNear(r.Point, {50.1, 0, 0});
}

TEST_F(ObjectSnapTest, CentreOfACurveSnapsFromNearTheCurve)
{
    AddCircle(TPoint3D{0, 0, 0}, 20.0);
    TOsnapResult r = Snap(Query({20.3, 0, 0}, OsnapBit(ostCenter)));
    ASSERT_TRUE(r.Valid);
    ExpectPointNear(r.Point, {0, 0, 0});
}

TEST_F(ObjectSnapTest, NodesOfPointsAndFilteredCandidates)
{
    Add<TCADPoint>(TPoint3D{5, 5, 0});
    TCADLine* hidden = Add<TCADLine>(TPoint3D{5.2, 5, 0}, TPoint3D{9, 9, 0});
    hidden->Hidden = true;
    TLayer off("off");
    off.visible = false;
    TCADLine* onOff = Add<TCADLine>(TPoint3D{5.1, 5, 0}, TPoint3D{9, 8, 0});
    onOff->SetLayer(&off);
    Add<TCADLine>(TPoint3D{50, 50, 0}, TPoint3D{60, 60, 0});
    TOsnapResult r;
    FindObjectSnap(r, Query({5.3, 5, 0}, OsnapBit(ostNode) | OsnapBit(ostEndpoint)));
    ASSERT_TRUE(r.Valid);
    EXPECT_EQ(r.SnapType, ostNode);
    ASSERT_EQ(Candidates.size(), 1u); // the search hands back the filtered list
    onOff->SetLayer(nullptr);
}

TEST_F(ObjectSnapTest, ObjectInProgressOffersItsVerticesAndSelfCrossings)
{
    TPolyline progress(nullptr);
    for (const TPoint3D& p : {TPoint3D{0, 0, 0}, TPoint3D{10, 10, 0}, TPoint3D{10, 0, 0}, TPoint3D{0, 10, 0}})
        progress.AddPoint(p);
    TOsnapQuery q = Query({10, 9.8, 0}, OsnapBit(ostEndpoint));
    q.InProgress = &progress;
    q.IncludeInProgress = true;
    EXPECT_TRUE(Snap(q).Valid);
    q = Query({5.2, 5, 0}, OsnapBit(ostIntersection));
    q.InProgress = &progress;
    q.IncludeInProgress = true;
    TOsnapResult r = Snap(q);
    ASSERT_TRUE(r.Valid);
    ExpectPointNear(r.Point, {5, 5, 0});
}

TEST_F(ObjectSnapTest, EllipsesAndSplinesOfferPerpendicularAndTangentPoints)
{
    // Radii 10 and 5 about (50, 50): from (70, 50) the tangents touch where
    // the polar line x = 50 + 100/20 meets it, at (55, 50 +- 2.5 sqrt3).
    Add<TCADEllipse>(TPoint3D{50, 50, 2}, 10.0, 5.0, 0.0);
    TOsnapQuery q = Query({60.2, 50.3, 0}, OsnapBit(ostPerpendicular));
    q.HasBasePoint = true;
    q.BasePoint = {80, 50, 0};
    TOsnapResult r = Snap(q);
    ASSERT_TRUE(r.Valid);
    EXPECT_EQ(r.SnapType, ostPerpendicular);
    ExpectPointNear(r.Point, {60, 50, 2});
    q = Query({55.1, 54.4, 0}, OsnapBit(ostTangent));
    q.HasBasePoint = true;
    q.BasePoint = {70, 50, 0};
    r = Snap(q);
    ASSERT_TRUE(r.Valid);
    EXPECT_EQ(r.SnapType, ostTangent);
    ExpectPointNear(r.Point, {55, 50 + 2.5 * std::sqrt(3.0), 2});
    // The arch's top is the foot from straight above.
    AddArch();
    q = Query({15.1, 5.2, 0}, OsnapBit(ostPerpendicular));
    q.HasBasePoint = true;
    q.BasePoint = {15, 20, 0};
    r = Snap(q);
    ASSERT_TRUE(r.Valid);
    ExpectPointNear(r.Point, {15, 5, 0}, 1e-7);
}

TEST_F(ObjectSnapTest, LinesMeetEllipsesAndSplinesOnTheCurveItself)
{
    // x = 53 meets the ellipse of radii 10 and 5 about (50, 50) where
    // sin t = sqrt(1 - 0.09); a chord of its outline passes beside it.
    Add<TCADEllipse>(TPoint3D{50, 50, 0}, 10.0, 5.0, 0.0);
    Add<TCADLine>(TPoint3D{53, 40, 0}, TPoint3D{53, 60, 0});
    TOsnapResult r = Snap(Query({53.2, 54.6, 0}, OsnapBit(ostIntersection)));
    ASSERT_TRUE(r.Valid);
    ExpectPointNear(r.Point, {53, 50 + 5 * std::sqrt(0.91), 0});
    // The arch meets x = 12.3 at u = 0.23, between two of its display
    // points.
    AddArch();
    Add<TCADLine>(TPoint3D{12.3, 0, 0}, TPoint3D{12.3, 2, 0});
    Add<TCADLine>(TPoint3D{12.3, 2.5, 0}, TPoint3D{12.3, 10, 0});
    r = Snap(Query({12.4, 3.3, 0}, OsnapBit(ostIntersection)));
    ASSERT_TRUE(r.Valid);
    ExpectPointNear(r.Point, {12.3, 20 * 0.23 * 0.77, 0}, 1e-9);
    // The spline's crossing with the whole line of the lower piece is not
    // one with the piece.
    Candidates.pop_back();
    EXPECT_FALSE(Snap(Query({12.4, 3.3, 0}, OsnapBit(ostIntersection))).Valid);
}

// ---- Intersections of pairs, near the origin and at survey coordinates ----

// One object of a pair: a line A-B, a circle about A of radius R, an arc
// through A, B and C, an ellipse about A with radii R and R2 turned by Rot
// degrees, or the quadratic Bezier arch A, B, C.
struct TShape {
    enum TKind { Line, Circle, Arc, Ellipse, Arch } Kind;
    TPoint3D A, B, C;
    double R = 0.0, R2 = 0.0, Rot = 0.0;
};

struct TPairCase {
    const char* Name;
    TShape First, Second;
    TPoint3D Cursor, Expected;
    double Tolerance;
};

// Failures name the case rather than dump its bytes.
void PrintTo(const TPairCase& c, std::ostream* os) { *os << c.Name; }

TShape Line(TPoint3D a, TPoint3D b) { return {TShape::Line, a, b, {}}; }
TShape Circle(TPoint3D c, double r) { return {TShape::Circle, c, {}, {}, r}; }
TShape Arc(TPoint3D s, TPoint3D m, TPoint3D e) { return {TShape::Arc, s, m, e}; }
TShape Ellipse(TPoint3D c, double rx, double ry, double rot) { return {TShape::Ellipse, c, {}, {}, rx, ry, rot}; }
TShape Arch(TPoint3D a, TPoint3D b, TPoint3D c) { return {TShape::Arch, a, b, c}; }

// Each crossing worked out by hand: y = 3 meets the circle of radius 5 at
// x = 4; x = 3 meets its upper half at y = 4; circles of radius 5 eight
// apart meet at (4, +-3); x = 4 meets the ellipse x^2/25 + y^2/9 = 1 at
// y = 3 * 0.6; turned by 90 degrees, y = 4 meets it at x = 1.8; the arch
// x = 10u, y = 20u(1 - u) reaches y = 3.2 at u = 0.2; the circle of radius
// 4 meets that ellipse where y^2 = 81/16 (through the ellipse's outline,
// so within its chords' sag).
const TPairCase PairCases[] = {
    {"LineLine", Line({0, 0, 0}, {20, 20, 0}), Line({0, 20, 0}, {20, 0, 0}), {10.3, 9.8, 0}, {10, 10, 0}, 1e-6},
    {"LineCircle", Line({-10, 3, 0}, {10, 3, 0}), Circle({0, 0, 0}, 5), {4.2, 3.1, 0}, {4, 3, 0}, 1e-6},
    {"CircleLine", Circle({0, 0, 0}, 5), Line({-10, 3, 0}, {10, 3, 0}), {4.2, 3.1, 0}, {4, 3, 0}, 1e-6},
    {"LineArc", Line({3, -10, 0}, {3, 10, 0}), Arc({5, 0, 0}, {0, 5, 0}, {-5, 0, 0}), {3.1, 4.2, 0}, {3, 4, 0},
     1e-6},
    {"CircleCircle", Circle({0, 0, 0}, 5), Circle({8, 0, 0}, 5), {4.1, 3.2, 0}, {4, 3, 0}, 1e-6},
    {"ArcCircle", Arc({-5, 0, 0}, {0, -5, 0}, {5, 0, 0}), Circle({8, 0, 0}, 5), {4.1, -3.2, 0}, {4, -3, 0}, 1e-6},
    {"LineEllipse", Line({4, -10, 0}, {4, 10, 0}), Ellipse({0, 0, 0}, 5, 3, 0), {4.1, 1.9, 0}, {4, 1.8, 0}, 1e-6},
    {"TurnedEllipseLine", Ellipse({0, 0, 0}, 5, 3, 90), Line({-10, 4, 0}, {10, 4, 0}), {1.9, 4.1, 0},
     {1.8, 4, 0}, 1e-6},
    {"LineSpline", Line({-1, 3.2, 0}, {11, 3.2, 0}), Arch({0, 0, 0}, {5, 10, 0}, {10, 0, 0}), {2.1, 3.3, 0},
     {2, 3.2, 0}, 1e-6},
    {"CircleEllipse", Circle({0, 0, 0}, 4), Ellipse({0, 0, 0}, 5, 3, 0), {3.4, 2.2, 0},
     {std::sqrt(16.0 - 81.0 / 16.0), 2.25, 0}, 0.05},
};

class PairIntersectionTest : public ObjectSnapTest,
                             public testing::WithParamInterface<std::tuple<TPairCase, TPoint3D>> {
protected:
    void AddShape(const TShape& shape, const TPoint3D& o)
    {
        auto at = [&o](const TPoint3D& p) { return TPoint3D{p.x + o.x, p.y + o.y, p.z}; };
        switch (shape.Kind) {
        case TShape::Line:
            Add<TCADLine>(at(shape.A), at(shape.B));
            break;
        case TShape::Circle:
            AddCircle(at(shape.A), shape.R);
            break;
        case TShape::Arc:
            AddArc(at(shape.A), at(shape.B), at(shape.C));
            break;
        case TShape::Ellipse:
            Add<TCADEllipse>(at(shape.A), shape.R, shape.R2, shape.Rot)->RecalcBounds();
            break;
        case TShape::Arch: {
            auto* arch = Add<TCADSpline>();
            for (const TPoint3D& p : {shape.A, shape.B, shape.C})
                arch->AddFitPoint(at(p));
            arch->SetControlData(2, {0, 0, 0, 1, 1, 1}, {});
            arch->RecalcBounds();
            break;
        }
        }
    }
};

TEST_P(PairIntersectionTest, CrossingUnderTheCursor)
{
    const auto& [c, o] = GetParam();
    ShiftView(o.x, o.y);
    AddShape(c.First, o);
    AddShape(c.Second, o);
    const TPoint3D cursor{c.Cursor.x + o.x, c.Cursor.y + o.y, 0};
    for (const TOsnapType mode : {ostIntersection, ostApparentInt}) {
        SCOPED_TRACE(mode);
        const TOsnapResult r = Snap(Query(cursor, OsnapBit(mode)));
        ASSERT_TRUE(r.Valid);
        EXPECT_EQ(r.SnapType, mode);
        ExpectPointNear(r.Point, {c.Expected.x + o.x, c.Expected.y + o.y, 0}, c.Tolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, PairIntersectionTest,
                         testing::Combine(testing::ValuesIn(PairCases), test::NearOriginAndAtSurveyCoordinates()),
                         test::OffsetCaseName<PairIntersectionTest::ParamType>);

TEST_F(ObjectSnapTest, ApparentIntersectionOfLinesAtDifferentHeights)
{
    Add<TCADLine>(TPoint3D{0, 0, 0}, TPoint3D{10, 10, 0});
    Add<TCADLine>(TPoint3D{0, 10, 5}, TPoint3D{10, 0, 5});
    // Their boxes do not meet in z: they do not intersect, but seen from
    // above they cross at (5, 5).
    EXPECT_FALSE(Snap(Query({5.2, 5.1, 0}, OsnapBit(ostIntersection))).Valid);
    TOsnapResult r = Snap(Query({5.2, 5.1, 0}, OsnapBit(ostApparentInt)));
    ASSERT_TRUE(r.Valid);
    EXPECT_EQ(r.SnapType, ostApparentInt);
    ExpectPointNear(r.Point, {5, 5, 0});
    r = Snap(Query({5.2, 5.1, 0}, OsnapBit(ostApparentInt) | OsnapBit(ostIntersection)));
    EXPECT_EQ(r.SnapType, ostIntersection);
}

// ---- Points each kind of object offers ----

struct TOfferCase {
    const char* Name;
    TOsnapTypes Modes;
    TPoint3D Cursor;
    bool Found;
    TOsnapType Kind;
    TPoint3D Expected;
};

// Failures name the case rather than dump its bytes.
void PrintTo(const TOfferCase& c, std::ostream* os) { *os << c.Name; }

class ObjectOffersTest : public ObjectSnapTest, public testing::WithParamInterface<TOfferCase> {};

TEST_P(ObjectOffersTest, PointOfferedUnderTheCursor)
{
    // An elliptical arc about (10, 10), radii 4 and 2, over its upper half:
    // ends (14, 10) and (6, 10).
    auto* arc = Add<TCADEllipse>(TPoint3D{10, 10, 0}, 4.0, 2.0, 0.0);
    arc->StartParam = 0.0;
    arc->EndParam = std::numbers::pi;
    arc->RecalcBounds();
    // A full ellipse about (40, 10), radii 4 and 2, turned by 90 degrees:
    // quadrants (40, 14), (40, 6), (38, 10), (42, 10).
    Add<TCADEllipse>(TPoint3D{40, 10, 0}, 4.0, 2.0, 90.0)->RecalcBounds();
    // A rectangle from (60, 0) to (70, 6).
    Add<TCADRectangle>(TPoint3D{60, 0, 0}, TPoint3D{70, 6, 0})->RecalcBounds();
    // A ray from (10, 40) to the right and a construction line through (30, 40).
    Add<TCADXLine>(TPoint3D{10, 40, 0}, TPoint3D{20, 40, 0})->IsRay = true;
    Add<TCADXLine>(TPoint3D{30, 40, 0}, TPoint3D{30, 50, 0});
    // Multi-line text placed at (50, 40).
    Add<TCADMText>(TPoint3D{50, 40, 0}, std::string("Note"))->RecalcBounds();
    // A parcel (60, 30) (70, 30) (70, 40) (60, 40).
    auto* parcel = Add<test::TConcrete<TAECC_PARCEL>>();
    for (const TPoint3D& p : {TPoint3D{60, 30, 0}, TPoint3D{70, 30, 0}, TPoint3D{70, 40, 0}, TPoint3D{60, 40, 0}})
        parcel->AddPoint(p);
    parcel->RecalcBounds();

    const TOfferCase& c = GetParam();
    const TOsnapResult r = Snap(Query(c.Cursor, c.Modes));
    ASSERT_EQ(r.Valid, c.Found);
    if (!c.Found)
        return;
    EXPECT_EQ(r.SnapType, c.Kind);
    ExpectPointNear(r.Point, c.Expected, 1e-9);
}

const TOfferCase OfferCases[] = {
    {"EllipticalArcStart", OsnapBit(ostEndpoint), {14.2, 10.1, 0}, true, ostEndpoint, {14, 10, 0}},
    {"EllipticalArcEnd", OsnapBit(ostEndpoint), {5.8, 10.1, 0}, true, ostEndpoint, {6, 10, 0}},
    {"EllipseCentre", OsnapBit(ostCenter), {10.2, 10.1, 0}, true, ostCenter, {10, 10, 0}},
    {"FullEllipseHasNoEnds", OsnapBit(ostEndpoint), {40.1, 13.8, 0}, false, ostNone, {}},
    {"FullEllipseTopQuadrant", OsnapBit(ostQuadrant), {40.1, 13.8, 0}, true, ostQuadrant, {40, 14, 0}},
    {"FullEllipseBottomQuadrant", OsnapBit(ostQuadrant), {40.1, 6.2, 0}, true, ostQuadrant, {40, 6, 0}},
    {"FullEllipseLeftQuadrant", OsnapBit(ostQuadrant), {37.8, 10.1, 0}, true, ostQuadrant, {38, 10, 0}},
    {"FullEllipseRightQuadrant", OsnapBit(ostQuadrant), {42.2, 9.9, 0}, true, ostQuadrant, {42, 10, 0}},
    {"EllipseHasNoMidpoint", OsnapBit(ostMidpoint), {10.1, 11.9, 0}, false, ostNone, {}},
    {"RectangleCorner", OsnapBit(ostEndpoint), {69.8, 5.9, 0}, true, ostEndpoint, {70, 6, 0}},
    {"RectangleEdgeMiddle", OsnapBit(ostMidpoint), {65.1, 5.8, 0}, true, ostMidpoint, {65, 6, 0}},
    {"RayBasePoint", OsnapBit(ostEndpoint), {10.2, 40.1, 0}, true, ostEndpoint, {10, 40, 0}},
    {"ConstructionLineHasNoEnd", OsnapBit(ostEndpoint), {30.1, 40.1, 0}, false, ostNone, {}},
    {"MTextInsertion", OsnapBit(ostInsertion), {50.1, 40.1, 0}, true, ostInsertion, {50, 40, 0}},
    {"MTextHasNoEnds", OsnapBit(ostEndpoint), {50.1, 40.1, 0}, false, ostNone, {}},
    {"ParcelCorner", OsnapBit(ostEndpoint), {70.2, 30.1, 0}, true, ostEndpoint, {70, 30, 0}},
    {"ParcelClosingEdgeMiddle", OsnapBit(ostMidpoint), {60.1, 35.1, 0}, true, ostMidpoint, {60, 35, 0}},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ObjectOffersTest, testing::ValuesIn(OfferCases),
                         [](const testing::TestParamInfo<TOfferCase>& info) { return std::string(info.param.Name); });

// ---- Values that are not numbers ----

TEST_F(ObjectSnapTest, AVertexThatIsNoNumberNeverSnaps)
{
    // Rounding a NaN to a pixel gives the top-left corner: a cursor there
    // must still get the real endpoint beside it.
    TPolyline* pl = AddPolyline({{0.5, 99.5, 0}, {NAN, NAN, 0}, {3, 99.5, 0}});
    pl->Bounds = TBoundingBox{{0, 99, 0}, {3, 100, 0}};
    const TOsnapResult r = Snap(Query({0.02, 99.98, 0}, OsnapBit(ostEndpoint)));
    ASSERT_TRUE(r.Valid);
    ExpectPointNear(r.Point, {0.5, 99.5, 0});
    // A cursor that is no number finds nothing, and ends.
    EXPECT_FALSE(Snap(Query({NAN, NAN, 0}, AllModes)).Valid);
}

} // namespace
