// Trimming and extending one object of each kind against edges, with the
// results computed by hand, at the origin and at survey coordinates.

#include "commands/modify/UCutEntity.h"

#include "canvas/UCADCanvas.h"
#include "core/render/UCADUcs.h"
#include "core/model/UUndo.h"
#include "entities/basic/UCAD3DPolyline.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADEllipse.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADRectangle.h"
#include "entities/basic/UCADSpline.h"
#include "entities/basic/UCADXLine.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

constexpr double Pi = std::numbers::pi;

// The same cases at the origin and far away, as survey drawings are.
struct TPlace {
    const char* Name;
    TPoint3D Offset;
};
const TPlace Places[] = {{"AtTheOrigin", {0, 0, 0}}, {"SurveyCoordinates", {4123456.7, 6543210.3, 0}}};

class CutEntityTest : public testing::Test {
protected:
    TCADCanvas Canvas;
    TPoint3D Offset;
    std::vector<TDrawObject*> Edges;

    TPoint3D At(double x, double y, double z = 0.0) const { return TPoint3D{Offset.x + x, Offset.y + y, z}; }

    template <class TKind>
    TKind* Add(std::unique_ptr<TKind> object)
    {
        return static_cast<TKind*>(Canvas.AddObject(std::move(object)));
    }
    TCADLine* AddLine(double x1, double y1, double x2, double y2)
    {
        return Add(std::make_unique<TCADLine>(&Canvas, At(x1, y1), At(x2, y2)));
    }
    TDrawObject* AddEdge(double x1, double y1, double x2, double y2)
    {
        Edges.push_back(AddLine(x1, y1, x2, y2));
        return Edges.back();
    }
    TCADPolyline* AddPolyline(std::initializer_list<TPoint3D> vertices, bool closed)
    {
        auto polyline = std::make_unique<TCADPolyline>(&Canvas);
        for (const TPoint3D& p : vertices)
            polyline->AddVertex(At(p.x, p.y, p.z));
        polyline->Closed = closed;
        return Add(std::move(polyline));
    }
    TCADArc* AddArc(const TPoint3D& a, const TPoint3D& b, const TPoint3D& c)
    {
        auto arc = std::make_unique<TCADArc>(&Canvas);
        arc->AddPoint(At(a.x, a.y));
        arc->AddPoint(At(b.x, b.y));
        arc->AddPoint(At(c.x, c.y));
        return Add(std::move(arc));
    }
    TTEJob Job(const TDrawObject* target, bool sameElevation = false, bool extendEdges = false)
    {
        TTEJob job;
        job.Canvas = &Canvas;
        job.SameElevation = sameElevation;
        CollectEdgePrims(Edges, target, job.Frame, extendEdges, job.Edges);
        return job;
    }
    bool Trim(TDrawObject* target, const TPoint3D& pick, TTEJob* out = nullptr)
    {
        TTEJob job = Job(target);
        const bool done = TrimEntity(job, target, pick, false);
        if (out != nullptr)
            *out = job;
        return done;
    }
    bool Extend(TDrawObject* target, const TPoint3D& pick, bool sameElevation = false, TTEJob* out = nullptr)
    {
        TTEJob job = Job(target, sameElevation);
        const bool done = ExtendEntity(job, target, pick);
        if (out != nullptr)
            *out = job;
        return done;
    }
    void Reset(const TPlace& place)
    {
        Canvas.ClearSelection();
        while (Canvas.Objects->Count() > 0)
            Canvas.RemoveObjectForgettingUndo(Canvas.Objects->Get(0));
        Canvas.UndoManager->Clear();
        Edges.clear();
        Offset = place.Offset;
    }
    bool InDrawing(const TDrawObject* object) const
    {
        for (int32_t i = 0; i < Canvas.Objects->Count(); ++i)
            if (Canvas.Objects->Get(i) == object)
                return true;
        return false;
    }
};

TEST_F(CutEntityTest, LinesLoseThePartBetweenTheCutsAroundThePick)
{
    struct TCase {
        const char* Name;
        std::vector<double> EdgeXs; // vertical edges
        double PickX;
        bool Done;
        TPoint3D Start;
        TPoint3D End;
        bool Split; // a new line keeps the far part, from (7, 0) to (10, 0)
    };
    const TCase cases[] = {
        {"BetweenTwoEdges", {3, 7}, 5, true, {0, 0, 0}, {3, 0, 0}, true},
        {"BeyondTheOnlyEdge", {3}, 5, true, {0, 0, 0}, {3, 0, 0}, false},
        {"BeforeTheOnlyEdge", {3}, 1, true, {3, 0, 0}, {10, 0, 0}, false},
        {"OnlyCrossingAtTheEnd", {10}, 5, false, {0, 0, 0}, {10, 0, 0}, false},
        {"NoEdgeAtAll", {}, 5, false, {0, 0, 0}, {10, 0, 0}, false},
    };
    for (const TPlace& place : Places) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(place.Name) + "/" + c.Name);
            Reset(place);
            TCADLine* line = AddLine(0, 0, 10, 0);
            line->color = 3;
            for (const double x : c.EdgeXs)
                AddEdge(x, -5, x, 5);
            TTEJob job;
            EXPECT_EQ(Trim(line, At(c.PickX, 0.1), &job), c.Done);
            EXPECT_TRUE(job.Message.empty());
            ExpectPointNear(line->GetStartPoint(), At(c.Start.x, c.Start.y), 1e-8);
            ExpectPointNear(line->GetEndPoint(), At(c.End.x, c.End.y), 1e-8);
            ASSERT_EQ(job.Created.size(), c.Split ? 1u : 0u);
            if (c.Split) {
                const auto* piece = dynamic_cast<const TCADLine*>(job.Created[0]);
                ASSERT_NE(piece, nullptr);
                ExpectPointNear(piece->GetStartPoint(), At(7, 0), 1e-8);
                ExpectPointNear(piece->GetEndPoint(), At(10, 0), 1e-8);
                EXPECT_EQ(piece->color, 3);
                EXPECT_EQ(piece->GetLayer(), line->GetLayer());
                EXPECT_NE(piece->handle, line->handle);
            }
        }
    }
}

TEST_F(CutEntityTest, CirclesNeedTwoCutsAndBecomeArcs)
{
    for (const TPlace& place : Places) {
        SCOPED_TRACE(place.Name);
        Reset(place);
        TCADCircle* circle = Add(std::make_unique<TCADCircle>(&Canvas, At(0, 0), 5.0));
        circle->color = 5;
        AddEdge(0, 0, 10, 0);
        EXPECT_FALSE(Trim(circle, At(0, 5)));
        AddEdge(0, 0, 0, 10);
        TTEJob job;
        ASSERT_TRUE(Trim(circle, At(5 * std::cos(Pi / 4), 5 * std::sin(Pi / 4)), &job));
        EXPECT_TRUE(job.Removed);
        EXPECT_FALSE(InDrawing(circle));
        ASSERT_EQ(job.Created.size(), 1u);
        const auto* arc = dynamic_cast<const TCADArc*>(job.Created[0]);
        ASSERT_NE(arc, nullptr);
        // From the cut after the pick around to the cut before it.
        ExpectPointNear(arc->GetPoint(0), At(0, 5), 1e-8);
        ExpectPointNear(arc->GetPoint(1), At(-5 / std::sqrt(2.0), -5 / std::sqrt(2.0)), 1e-8);
        ExpectPointNear(arc->GetPoint(2), At(5, 0), 1e-8);
        EXPECT_EQ(arc->color, 5);
    }
}

TEST_F(CutEntityTest, AClosedSquareCutByOneLineOpensAroundTheFarSide)
{
    for (const TPlace& place : Places) {
        SCOPED_TRACE(place.Name);
        Reset(place);
        TCADPolyline* square = AddPolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
        AddEdge(5, -5, 5, 15);
        ASSERT_TRUE(Trim(square, At(10, 5)));
        EXPECT_FALSE(square->Closed);
        ASSERT_EQ(square->PointCount(), 4);
        ExpectPointNear(square->GetPoint(0), At(5, 10), 1e-8);
        ExpectPointNear(square->GetPoint(1), At(0, 10), 1e-8);
        ExpectPointNear(square->GetPoint(2), At(0, 0), 1e-8);
        ExpectPointNear(square->GetPoint(3), At(5, 0), 1e-8);
    }
}

TEST_F(CutEntityTest, RaysAndConstructionLines)
{
    Reset(Places[0]);
    AddEdge(3, -5, 3, 5);
    TCADXLine* ray = Add(std::make_unique<TCADXLine>(&Canvas, At(0, 0), At(1, 0)));
    ray->IsRay = true;
    TTEJob job;
    ASSERT_TRUE(Trim(ray, At(1, 0), &job));
    ExpectPointNear(ray->GetPoint(0), At(3, 0), 1e-12);
    ExpectPointNear(ray->GetPoint(1), At(4, 0), 1e-12);
    EXPECT_TRUE(job.Created.empty());

    // A cut at the base point removes nothing.
    EXPECT_FALSE(Trim(ray, At(1, 0), &job));
    // The only cut behind the pick: a line from the base point to it stays.
    TCADXLine* second = Add(std::make_unique<TCADXLine>(&Canvas, At(0, 1), At(1, 1)));
    second->IsRay = true;
    AddEdge(3, -5, 3, 5);
    ASSERT_TRUE(Trim(second, At(8, 1), &job));
    EXPECT_TRUE(job.Removed);
    EXPECT_FALSE(InDrawing(second));
    ASSERT_EQ(job.Created.size(), 1u);
    const auto* line = dynamic_cast<const TCADLine*>(job.Created[0]);
    ASSERT_NE(line, nullptr);
    ExpectPointNear(line->GetStartPoint(), At(0, 1), 1e-12);
    ExpectPointNear(line->GetEndPoint(), At(3, 1), 1e-12);
    EXPECT_TRUE(line->IncludeInExtents);

    // Between two cuts an infinite line becomes two rays pointing apart.
    TCADXLine* xline = Add(std::make_unique<TCADXLine>(&Canvas, At(0, 2), At(1, 2)));
    AddEdge(7, -5, 7, 5);
    ASSERT_TRUE(Trim(xline, At(5, 2), &job));
    EXPECT_TRUE(xline->IsRay);
    ExpectPointNear(xline->GetPoint(0), At(3, 2), 1e-12);
    ExpectPointNear(xline->GetPoint(1), At(2, 2), 1e-12);
    ASSERT_EQ(job.Created.size(), 1u);
    const auto* other = dynamic_cast<const TCADXLine*>(job.Created[0]);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->IsRay);
    ExpectPointNear(other->GetPoint(0), At(7, 2), 1e-12);
    ExpectPointNear(other->GetPoint(1), At(8, 2), 1e-12);
}

TEST_F(CutEntityTest, ArcsEllipsesPolylinesSplinesAndRectangles)
{
    for (const TPlace& place : Places) {
        SCOPED_TRACE(place.Name);
        Reset(place);
        AddEdge(5, -20, 5, 20);

        // Half circle about (10, 0), cut at its top.
        TCADArc* arc = AddArc({15, 0, 0}, {10, 5, 0}, {5, 0, 0});
        EXPECT_FALSE(Trim(arc, At(10 + 5 * std::cos(Pi / 4), 5 * std::sin(Pi / 4))));
        AddEdge(10, -20, 10, 20);
        ASSERT_TRUE(Trim(arc, At(10 + 5 * std::cos(Pi / 4), 5 * std::sin(Pi / 4))));
        ExpectPointNear(arc->GetPoint(0), At(10, 5), 1e-8);
        ExpectPointNear(arc->GetPoint(1), At(10 - 5 * std::cos(Pi / 4), 5 * std::sin(Pi / 4)), 1e-8);
        ExpectPointNear(arc->GetPoint(2), At(5, 0), 1e-8);

        // A full ellipse about (5, 30) keeps its left half.
        TCADEllipse* ellipse = Add(std::make_unique<TCADEllipse>(&Canvas, At(5, 30), 4.0, 2.0, 0.0));
        AddEdge(5, 25, 5, 35);
        ASSERT_TRUE(Trim(ellipse, At(9, 30)));
        EXPECT_NEAR(ellipse->StartParam, Pi / 2, 1e-9);
        EXPECT_NEAR(ellipse->EndParam, 3 * Pi / 2, 1e-9);

        // A bulged polyline keeps its first half arc, cut at the arc's bottom.
        TCADPolyline* bulged = AddPolyline({{0, -40, 0}, {10, -40, 0}, {20, -40, 0}}, false);
        bulged->SetBulge(0, 1.0);
        AddEdge(5, -50, 5, -30);
        ASSERT_TRUE(Trim(bulged, At(15, -40)));
        ASSERT_EQ(bulged->PointCount(), 2);
        ExpectPointNear(bulged->GetPoint(1), At(5, -45), 1e-8);
        EXPECT_NEAR(bulged->GetBulge(0), std::tan(Pi / 8), 1e-12);

        // A 3D polyline keeps its first half, elevations interpolated.
        auto polyline3D = std::make_unique<TCAD3DPolyline>(&Canvas);
        polyline3D->SetVertices({At(0, 60, 0), At(10, 60, 5), At(20, 60, 10)});
        TCAD3DPolyline* rising = Add(std::move(polyline3D));
        AddEdge(5, 55, 5, 65);
        ASSERT_TRUE(Trim(rising, At(15, 60)));
        ASSERT_EQ(rising->PointCount(), 2);
        ExpectPointNear(rising->GetPoint(1), At(5, 60, 2.5), 1e-8);

        // A spline goes and its part before the cut comes in its place.
        auto curve = std::make_unique<TCADSpline>(&Canvas);
        curve->AddFitPoint(At(0, 80));
        curve->AddFitPoint(At(4, 83));
        curve->AddFitPoint(At(10, 80));
        TCADSpline* spline = Add(std::move(curve));
        AddEdge(5, 70, 5, 90);
        TTEJob job;
        ASSERT_TRUE(Trim(spline, At(9, 80.5), &job));
        EXPECT_TRUE(job.Removed);
        ASSERT_EQ(job.Created.size(), 1u);
        const auto* piece = dynamic_cast<const TCADSpline*>(job.Created[0]);
        ASSERT_NE(piece, nullptr);
        double t0 = 0.0, t1 = 0.0;
        piece->GetParameterRange(t0, t1);
        EXPECT_NEAR(piece->PointAt(t0).x, At(0, 0).x, 1e-6);
        EXPECT_NEAR(piece->PointAt(t1).x, At(5, 0).x, 1e-6);

        // A rectangle becomes an open polyline around its far side.
        TCADRectangle* rectangle = Add(std::make_unique<TCADRectangle>(&Canvas, At(0, 100), At(10, 110)));
        AddEdge(5, 95, 5, 115);
        ASSERT_TRUE(Trim(rectangle, At(10, 105), &job));
        EXPECT_TRUE(job.Removed);
        ASSERT_EQ(job.Created.size(), 1u);
        const auto* opened = dynamic_cast<const TCADPolyline*>(job.Created[0]);
        ASSERT_NE(opened, nullptr);
        ASSERT_EQ(opened->PointCount(), 4);
        ExpectPointNear(opened->GetPoint(0), At(5, 110), 1e-8);
        ExpectPointNear(opened->GetPoint(3), At(5, 100), 1e-8);
    }
}

TEST_F(CutEntityTest, ExtendingStopsAtTheNearestEdgeBeyondThePickedEnd)
{
    for (const TPlace& place : Places) {
        SCOPED_TRACE(place.Name);
        Reset(place);
        TCADLine* line = AddLine(0, 0, 2, 0);
        Edges.push_back(Add(std::make_unique<TCADCircle>(&Canvas, At(10, 0), 3.0)));
        AddEdge(-5, -5, -5, 5); // behind the picked end
        ASSERT_TRUE(Extend(line, At(1.9, 0)));
        ExpectPointNear(line->GetEndPoint(), At(7, 0), 1e-8);
        ExpectPointNear(line->GetStartPoint(), At(0, 0), 0.0);

        // Around from the picked end, never a crossing on the arc itself.
        TCADArc* arc = AddArc({5, 20, 0}, {5 * std::cos(Pi / 4), 20 + 5 * std::sin(Pi / 4), 0}, {0, 25, 0});
        AddEdge(-10, 19, 10, 19);
        ASSERT_TRUE(Extend(arc, At(0.1, 25)));
        ExpectPointNear(arc->GetPoint(0), At(5, 20), 1e-8);
        ExpectPointNear(arc->GetPoint(2), At(-std::sqrt(24.0), 19), 1e-8);

        // A bulged end segment keeps its radius.
        TCADPolyline* bend = AddPolyline({{5, 40, 0}, {0, 45, 0}}, false);
        bend->SetBulge(0, std::tan(Pi / 8));
        AddEdge(-3, 30, -3, 50);
        ASSERT_TRUE(Extend(bend, At(0.1, 45)));
        ExpectPointNear(bend->GetPoint(1), At(-3, 44), 1e-8);
        EXPECT_NEAR(bend->GetBulge(0), std::tan(std::atan2(4.0, -3.0) / 4.0), 1e-9);
    }
}

TEST_F(CutEntityTest, ImpliedEdgesRunOnAlongTheirNaturalPaths)
{
    // Each edge misses the line from (0, 0) to (20, 0) as drawn; run on, it
    // cuts it at Lo (and Hi) around the pick.
    struct TCase {
        const char* Name;
        int32_t Edge;
        double PickX;
        double Lo;
        double Hi; // 0: no cut beyond the pick
    };
    const TCase cases[] = {
        {"LineRunsOn", 0, 10.0, 5.0, 0.0},
        {"ArcBecomesItsCircle", 1, 10.0, 7.0, 13.0},
        // Only the last segment runs on after the end; the first runs on
        // before the start, away from the line.
        {"PolylineEndSegmentRunsOn", 2, 14.0, 12.0, 0.0},
    };
    for (const TPlace& place : Places) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(place.Name) + "/" + c.Name);
            Reset(place);
            if (c.Edge == 0)
                AddEdge(5, 2, 5, 6);
            else if (c.Edge == 1)
                Edges.push_back(AddArc({15, 4, 0}, {10 + 5 * std::cos(Pi / 4), 4 + 5 * std::sin(Pi / 4), 0}, {10, 9, 0}));
            else
                Edges.push_back(AddPolyline({{20, 20, 0}, {12, 10, 0}, {12, 3, 0}}, false));
            TCADLine* line = AddLine(0, 0, 20, 0);
            TTEJob asSelected = Job(line);
            EXPECT_FALSE(TrimEntity(asSelected, line, At(c.PickX, 0), true));
            TTEJob runOn = Job(line, false, true);
            ASSERT_TRUE(TrimEntity(runOn, line, At(c.PickX, 0), false));
            ExpectPointNear(line->GetEndPoint(), At(c.Lo, 0), 1e-8);
            ASSERT_EQ(runOn.Created.size(), c.Hi > 0.0 ? 1u : 0u);
            if (c.Hi > 0.0)
                ExpectPointNear(dynamic_cast<TCADLine&>(*runOn.Created[0]).GetStartPoint(), At(c.Hi, 0), 1e-8);
        }
    }
}

TEST_F(CutEntityTest, AnEllipticalArcExtendsToTheBoundaryAlongItsEllipse)
{
    for (const TPlace& place : Places) {
        SCOPED_TRACE(place.Name);
        Reset(place);
        TCADEllipse* ellipse = Add(std::make_unique<TCADEllipse>(&Canvas, At(0, 0), 4.0, 2.0, 0.0));
        ellipse->SetParameterRange(0.0, Pi / 2);
        AddEdge(-2, -10, -2, 10);
        ASSERT_TRUE(Extend(ellipse, At(0.1, 2)));
        EXPECT_NEAR(ellipse->StartParam, 0.0, 1e-12);
        EXPECT_NEAR(ellipse->EndParam, 2 * Pi / 3, 1e-9);
    }
}

TEST_F(CutEntityTest, ATurnedAndMovedUcsGivesTheSameWorldResults)
{
    const TUcsFrame frames[] = {TUcsFrame{}, MakePlanUcsFrame({1000, -2000, 0}, Pi / 6)};
    for (const TUcsFrame& frame : frames) {
        SCOPED_TRACE(frame.Origin.x);
        Reset(Places[1]);
        AddEdge(5, -50, 5, 50);
        // A turned ellipse about (0, 0) cut by x = 5 on its right side.
        TCADEllipse* ellipse = Add(std::make_unique<TCADEllipse>(&Canvas, At(0, 0), 8.0, 4.0, 30.0));
        TCADPolyline* bulged = AddPolyline({{0, -40, 0}, {10, -40, 0}, {20, -40, 0}}, false);
        bulged->SetBulge(0, 1.0);
        for (TDrawObject* target : std::vector<TDrawObject*>{ellipse, bulged}) {
            TTEJob job = Job(target);
            job.Frame = frame;
            CollectEdgePrims(Edges, target, frame, false, job.Edges);
            ASSERT_TRUE(TrimEntity(job, target, target == ellipse ? ellipse->GetPointAtParameter(Pi) : At(15, -40), false));
        }
        // The picked left part goes; the cap right of x = 5 stays, its ends
        // on the edge.
        EXPECT_NEAR(ellipse->GetPointAtParameter(ellipse->StartParam).x, At(5, 0).x, 1e-7);
        EXPECT_NEAR(ellipse->GetPointAtParameter(ellipse->EndParam).x, At(5, 0).x, 1e-7);
        EXPECT_GT(ellipse->GetPointAtParameter(ellipse->StartParam + ellipse->GetSweep() / 2).x, At(5, 0).x);
        ExpectPointNear(bulged->GetPoint(1), At(5, -45), 1e-7);
        EXPECT_NEAR(bulged->GetBulge(0), std::tan(Pi / 8), 1e-9);
    }
}

TEST_F(CutEntityTest, ExtendRefusals)
{
    Reset(Places[0]);
    AddEdge(50, -100, 50, 100);
    TCADLine* away = AddLine(0, 0, 2, 0);
    TTEJob job;
    EXPECT_FALSE(Extend(away, At(0.1, 0), false, &job));
    EXPECT_TRUE(job.Message.empty());
    ExpectPointNear(away->GetStartPoint(), At(0, 0), 0.0);

    TCADCircle* circle = Add(std::make_unique<TCADCircle>(&Canvas, At(0, 10), 1.0));
    TCADPolyline* closed = AddPolyline({{0, 20, 0}, {1, 20, 0}, {1, 21, 0}}, true);
    TCADXLine* xline = Add(std::make_unique<TCADXLine>(&Canvas, At(0, 30), At(1, 30)));
    for (TDrawObject* object : std::vector<TDrawObject*>{circle, closed, xline}) {
        EXPECT_FALSE(Extend(object, object->GetPoint(0), false, &job));
        EXPECT_EQ(job.Message, "Cannot EXTEND this object.");
    }
}

TEST_F(CutEntityTest, WithoutProjectionOnlyEdgesAtTheSameElevationCount)
{
    Reset(Places[0]);
    TCADLine* raised = Add(std::make_unique<TCADLine>(&Canvas, At(0, 0, 5), At(10, 0, 5)));
    AddEdge(3, -5, 3, 5);
    AddEdge(7, -5, 7, 5);
    AddEdge(12, -5, 12, 5);
    TTEJob job = Job(raised, true);
    EXPECT_FALSE(TrimEntity(job, raised, At(5, 0), false));
    EXPECT_FALSE(Extend(raised, At(9, 0), true));
    ExpectPointNear(raised->GetEndPoint(), At(10, 0, 5), 0.0);
    ASSERT_TRUE(Extend(raised, At(9, 0)));
    ExpectPointNear(raised->GetEndPoint(), At(12, 0, 5), 1e-12);
    ASSERT_TRUE(Trim(raised, At(5, 0)));
    ExpectPointNear(raised->GetEndPoint(), At(3, 0, 5), 1e-12);
}

TEST_F(CutEntityTest, NotANumberNeverHangsOrMisplacesAnything)
{
    Reset(Places[0]);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TCADLine* line = AddLine(0, 0, 10, 0);
    AddEdge(3, -5, 3, 5);
    Edges.push_back(Add(std::make_unique<TCADLine>(&Canvas, TPoint3D{nan, 0, 0}, TPoint3D{5, 5, 0})));
    TCADLine* broken = Add(std::make_unique<TCADLine>(&Canvas, TPoint3D{nan, nan, 0}, TPoint3D{1, 1, 0}));
    EXPECT_FALSE(Trim(broken, {0, 0, 0}));
    EXPECT_FALSE(Extend(broken, {0, 0, 0}));
    EXPECT_FALSE(Trim(line, {nan, nan, 0}));
    EXPECT_FALSE(Extend(line, {nan, 0, 0}));
    ExpectPointNear(line->GetStartPoint(), At(0, 0), 0.0);
    ASSERT_TRUE(Trim(line, At(1, 0)));
    ExpectPointNear(line->GetStartPoint(), At(3, 0), 1e-12);
    EXPECT_EQ(FenceCrossParam(TUcsFrame{}, {nan, 0, 0}, {1, 1, 0}, line), 2.0);
}

TEST_F(CutEntityTest, FenceCrossingsAndPlaneMessages)
{
    Reset(Places[0]);
    TCADLine* line = AddLine(0, 0, 10, 0);
    EXPECT_NEAR(FenceCrossParam(TUcsFrame{}, At(5, -2), At(5, 8), line), 0.2, 1e-12);
    EXPECT_EQ(FenceCrossParam(TUcsFrame{}, At(20, -2), At(20, 8), line), 2.0);

    TCADCircle* tilted = Add(std::make_unique<TCADCircle>(&Canvas, At(0, 0), 2.0));
    tilted->SetNormal(1, 0, 0);
    TTEJob job;
    EXPECT_FALSE(Trim(tilted, At(0, 0), &job));
    EXPECT_EQ(job.Message, "The object is not parallel to the UCS.");
    job.ViewFrame = true;
    EXPECT_EQ(NotPlanarMessage(job, tilted, false), "The object is not parallel to the view.");
    EXPECT_EQ(NotPlanarMessage(job, line, true), "Cannot EXTEND this object.");
    EXPECT_EQ(NotPlanarMessage(job, line, false), "Cannot TRIM this object.");
}

} // namespace
} // namespace ordax
