// BREAK and BREAKATPOINT typed through the real registry on a real canvas:
// hand-computed breaks per kind of object, the refusals, one undo step per
// break, and the cut polyline point with its part bulges.

#include "BreakDivideTesting.h"
#include "core/model/UCurveSampling.h"
#include "core/model/UUndo.h"
#include "entities/basic/UCAD3DPolyline.h"
#include "entities/basic/UCADEllipse.h"
#include "entities/basic/UCADSpline.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

constexpr double Pi = std::numbers::pi;

class BreakCommandTest : public test::BreakDivideTest {
protected:
    std::vector<TPoint3D> VerticesOf(int32_t index) const
    {
        const TDrawObject* object = Canvas.Objects->Get(index);
        return {object->Points.begin(), object->Points.end()};
    }
    void ExpectVertices(int32_t index, const std::vector<TPoint3D>& expected) const
    {
        const std::vector<TPoint3D> actual = VerticesOf(index);
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            ExpectPointNear(actual[i], expected[i], 1e-9);
    }
    // The arc's start and end points and the angle of its middle point.
    void ExpectArc(int32_t index, const TPoint3D& start, const TPoint3D& end, double middleDegrees) const
    {
        const auto& arc = dynamic_cast<const TCADArc&>(*Canvas.Objects->Get(index));
        ExpectPointNear(arc.GetPoint(0), start, 1e-9);
        ExpectPointNear(arc.GetPoint(2), end, 1e-9);
        const TPoint3D c = arc.GetCenter();
        const TPoint3D m = arc.GetPoint(1);
        double degrees = std::atan2(m.y - c.y, m.x - c.x) * 180.0 / Pi;
        if (degrees < 0.0)
            degrees += 360.0;
        EXPECT_NEAR(degrees, middleDegrees, 1e-6);
    }
};

TEST_F(BreakCommandTest, LinesLoseThePartBetweenThePicksAsOneUndoStep)
{
    struct TCase {
        const char* Name;
        std::vector<std::string> Picks;
        std::vector<std::vector<TPoint3D>> Lines;
    };
    const TCase cases[] = {
        {"Middle", {At(3, 0), At(6, 0)}, {{{0, 0, 0}, {3, 0, 0}}, {{6, 0, 0}, {10, 0, 0}}}},
        {"PicksInEitherOrder", {At(6, 0), At(3, 0)}, {{{0, 0, 0}, {3, 0, 0}}, {{6, 0, 0}, {10, 0, 0}}}},
        {"AtThePickedPoint", {At(3, 0), "@"}, {{{0, 0, 0}, {3, 0, 0}}, {{3, 0, 0}, {10, 0, 0}}}},
        {"FromTheStart", {At(0, 0), At(4, 0)}, {{{4, 0, 0}, {10, 0, 0}}}},
        {"ToTheEnd", {At(4, 0), At(10, 0)}, {{{0, 0, 0}, {4, 0, 0}}}},
        {"FirstPointOption", {At(8, 0), "F", At(3, 0), At(6, 0)}, {{{0, 0, 0}, {3, 0, 0}}, {{6, 0, 0}, {10, 0, 0}}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ClearDrawing();
        AddLine({0, 0, 0}, {10, 0, 0});
        const std::vector<std::string> before = Snapshot();
        std::vector<std::string> script{"BREAK"};
        script.insert(script.end(), c.Picks.begin(), c.Picks.end());
        ExpectUndoRedoExact(script);
        EXPECT_EQ(LastHistory(), "BREAK: Line broken.");
        EXPECT_FALSE(Registry->IsCommandRunning());
        ASSERT_EQ(Canvas.Objects->Count(), static_cast<int32_t>(c.Lines.size()));
        for (size_t i = 0; i < c.Lines.size(); ++i)
            ExpectVertices(static_cast<int32_t>(i), c.Lines[i]);
        EXPECT_EQ(Canvas.UndoManager->UndoCount(), 1);
        EXPECT_EQ(Canvas.UndoManager->UndoDescription(), "Break Line");
        Canvas.Undo();
        EXPECT_EQ(Snapshot(), before);
        Canvas.UndoManager->Clear();
    }
}

TEST_F(BreakCommandTest, RefusalsLeaveTheObjectAsItWas)
{
    struct TCase {
        const char* Name;
        std::function<void()> Make;
        std::vector<std::string> Script;
        const char* Message;
    };
    const TCase cases[] = {
        {"SinglePointAtAnEnd", [&] { AddLine({0, 0, 0}, {10, 0, 0}); }, {"BREAK", At(0, 0), "@"},
         "BREAK: point is at an end of the line."},
        {"CircleAtOnePoint", [&] { AddCircle({0, 0, 0}, 10); }, {"BREAK", At(0, 10), "@"},
         "BREAK: cannot break a circle at a single point."},
        {"ThreeDPolyline",
         [&] {
             auto polyline = std::make_unique<TCAD3DPolyline>(&Canvas);
             polyline->AddPoint({0, 0, 0});
             polyline->AddPoint({10, 0, 5});
             Keep(std::move(polyline));
         },
         {"BREAK", At(3, 0), At(6, 0)}, "BREAK: 3D Polyline is not supported."},
        {"Ellipse", [&] { Keep(std::make_unique<TCADEllipse>(&Canvas, TPoint3D{0, 0, 0}, 10, 5, 0)); },
         {"BREAK", At(10, 0), At(0, 5)}, "BREAK: Ellipse is not supported."},
        {"Spline",
         [&] {
             auto spline = std::make_unique<TCADSpline>(&Canvas);
             for (const TPoint3D& p : {TPoint3D{0, 0, 0}, TPoint3D{5, 5, 0}, TPoint3D{10, 0, 0}, TPoint3D{15, 5, 0}})
                 spline->AddPoint(p);
             Keep(std::move(spline));
         },
         {"BREAK", At(0, 0), At(15, 5)}, "BREAK: Spline is not supported."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ClearDrawing();
        c.Make();
        const std::vector<std::string> before = Snapshot();
        for (const std::string& line : c.Script)
            Type(line);
        EXPECT_EQ(LastHistory(), c.Message);
        EXPECT_EQ(CommandLine.History().back().Color, 0xFF);
        EXPECT_FALSE(Registry->IsCommandRunning());
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(Canvas.UndoManager->UndoCount(), 0);
    }
}

TEST_F(BreakCommandTest, CirclesKeepTheArcFromTheSecondPickCounterClockwiseToTheFirst)
{
    struct TCase {
        const char* Name;
        std::string First, Second;
        TPoint3D Start, End;
        double MiddleDegrees;
    };
    const TCase cases[] = {
        {"ThreeQuarters", At(10, 0), At(0, 10), {0, 10, 0}, {10, 0, 0}, 225.0},
        {"OneQuarter", At(0, 10), At(10, 0), {10, 0, 0}, {0, 10, 0}, 45.0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ClearDrawing();
        AddCircle({0, 0, 0}, 10);
        ExpectUndoRedoExact({"BREAK", c.First, c.Second});
        EXPECT_EQ(LastHistory(), "BREAK: Circle broken into an arc.");
        ASSERT_EQ(Canvas.Objects->Count(), 1);
        ExpectArc(0, c.Start, c.End, c.MiddleDegrees);
        EXPECT_EQ(Canvas.UndoManager->UndoDescription(), "Break Circle");
        Canvas.Undo();
        ASSERT_EQ(Canvas.Objects->Count(), 1);
        EXPECT_NE(dynamic_cast<TCADCircle*>(Canvas.Objects->Get(0)), nullptr);
        Canvas.UndoManager->Clear();
    }
}

TEST_F(BreakCommandTest, ArcsAreCutAtTheSameDistancesFromTheirStartWhicheverWayTheyRun)
{
    const double s = std::sqrt(0.5) * 10.0;
    // Counter-clockwise from 0 to 180 degrees, cut between 45 and 90.
    AddArc({10, 0, 0}, {0, 10, 0}, {-10, 0, 0});
    Run({"BREAK", At(s, s), At(0, 10)});
    EXPECT_EQ(LastHistory(), "BREAK: Arc broken.");
    ASSERT_EQ(Canvas.Objects->Count(), 2);
    ExpectArc(0, {10, 0, 0}, {s, s, 0}, 22.5);
    ExpectArc(1, {0, 10, 0}, {-10, 0, 0}, 135.0);

    // Clockwise from 180 to 0 degrees, cut between 135 and 90: the same
    // distances from its start; both pieces still run clockwise.
    ClearDrawing();
    AddArc({-10, 0, 0}, {0, 10, 0}, {10, 0, 0});
    Run({"BREAK", At(-s, s), At(0, 10)});
    ASSERT_EQ(Canvas.Objects->Count(), 2);
    ExpectArc(0, {-10, 0, 0}, {-s, s, 0}, 157.5);
    ExpectArc(1, {0, 10, 0}, {10, 0, 0}, 45.0);
    for (int32_t i = 0; i < 2; ++i) {
        const auto* arc = static_cast<const TCADArc*>(Canvas.Objects->Get(i));
        bool counterClockwise = true;
        ArcSweepThroughPoint(arc->GetPoint(0), arc->GetPoint(1), arc->GetPoint(2), arc->GetCenter(),
                             counterClockwise);
        EXPECT_FALSE(counterClockwise);
    }
}

TEST_F(BreakCommandTest, OpenPolylinesGiveTwoPiecesAndClosedOnesOneOpenPiece)
{
    struct TCase {
        const char* Name;
        std::vector<TPoint3D> Vertices;
        bool Closed;
        std::vector<std::string> Picks;
        std::vector<std::vector<TPoint3D>> Pieces;
    };
    const TCase cases[] = {
        {"OpenOnItsSecondSegment",
         {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {20, 10, 0}},
         false,
         {At(10, 3), At(10, 6)},
         {{{0, 0, 0}, {10, 0, 0}, {10, 3, 0}}, {{10, 6, 0}, {10, 10, 0}, {20, 10, 0}}}},
        {"ClosedRectangle",
         {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}},
         true,
         {At(10, 5), At(5, 10)},
         {{{5, 10, 0}, {0, 10, 0}, {0, 0, 0}, {10, 0, 0}, {10, 5, 0}}}},
        {"ClosedAcrossTheClosingSegment",
         {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}},
         true,
         {At(0, 5), At(5, 0)},
         {{{0, 5, 0}, {0, 0, 0}, {5, 0, 0}}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ClearDrawing();
        AddPolyline(c.Vertices, c.Closed);
        std::vector<std::string> script{"BREAK"};
        script.insert(script.end(), c.Picks.begin(), c.Picks.end());
        ExpectUndoRedoExact(script);
        EXPECT_EQ(LastHistory(), "BREAK: Polyline broken into " + std::to_string(c.Pieces.size()) + " piece(s).");
        ASSERT_EQ(Canvas.Objects->Count(), static_cast<int32_t>(c.Pieces.size()));
        for (size_t i = 0; i < c.Pieces.size(); ++i) {
            ExpectVertices(static_cast<int32_t>(i), c.Pieces[i]);
            EXPECT_FALSE(static_cast<const TCADPolyline*>(Canvas.Objects->Get(static_cast<int32_t>(i)))->Closed);
        }
        EXPECT_EQ(Canvas.UndoManager->UndoDescription(), "Break Polyline");
        Canvas.UndoManager->Clear();
    }
}

TEST_F(BreakCommandTest, TheBulgesOfACutArcSegmentKeepItsCircle)
{
    // A half circle below the chord from (0,0) to (10,0), about (5,0).
    TCADPolyline* polyline = AddPolyline({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, false, {1.0, 0.0});
    TPolylineCut cut;
    ASSERT_TRUE(PolylinePointAtDistance(*polyline, 5.0 * Pi / 2.0, cut));
    EXPECT_EQ(cut.Segment, 0);
    ExpectPointNear(cut.Point, {5, -5, 0}, 1e-9);
    EXPECT_NEAR(cut.BulgeBefore, std::tan(Pi / 8.0), 1e-12);
    EXPECT_NEAR(cut.BulgeAfter, std::tan(Pi / 8.0), 1e-12);

    const double c45 = 5.0 - 5.0 * std::sqrt(0.5);
    Run({"BREAK", At(c45, -5.0 * std::sqrt(0.5)), At(10.0 - c45, -5.0 * std::sqrt(0.5))});
    ASSERT_EQ(Canvas.Objects->Count(), 2);
    for (int32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto* piece = static_cast<const TCADPolyline*>(Canvas.Objects->Get(i));
        // Each piece starts or ends with its part of the half circle.
        TPoint3D centre;
        double radius = 0.0, start = 0.0, end = 0.0;
        BulgeToArc(piece->GetPoint(0), piece->GetPoint(1), piece->GetBulge(0), centre, radius, start, end);
        ExpectPointNear(centre, {5, 0, 0}, 1e-9);
        EXPECT_NEAR(std::abs(radius), 5.0, 1e-9);
    }
    EXPECT_NEAR(ObjectLength(Canvas.Objects->Get(0)), 5.0 * Pi / 4.0, 1e-9);
    EXPECT_NEAR(ObjectLength(Canvas.Objects->Get(1)), 5.0 * Pi / 4.0 + 10.0, 1e-9);
}

TEST_F(BreakCommandTest, APolylineBrokenFromEndToEndIsGoneAndOneUndoBringsItBack)
{
    AddPolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false);
    const std::vector<std::string> before = Snapshot();
    Run({"BREAK", At(0, 0), At(10, 10)});
    EXPECT_EQ(LastHistory(), "BREAK: nothing left after break.");
    EXPECT_EQ(Canvas.Objects->Count(), 0);
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 1);
    Canvas.Undo();
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(BreakCommandTest, TheBreakTakesBackOnlyItsOwnAddRecordInsideAnOpenUndoGroup)
{
    TCADLine* line = AddLine({0, 0, 0}, {10, 0, 0});
    Canvas.AddObject(std::make_unique<TCADLine>(&Canvas, TPoint3D{0, 5, 0}, TPoint3D{10, 5, 0}));
    ASSERT_EQ(Canvas.UndoManager->UndoCount(), 1);
    Canvas.BeginUndoGroup("Script");
    const TBreakOutcome outcome = BreakObjectBetween(Canvas, line, 3.0, 6.0);
    EXPECT_EQ(outcome.Message, "BREAK: Line broken.");
    // The other line's add record stays where it was, on its own.
    ASSERT_EQ(Canvas.UndoManager->UndoCount(), 2);
    Canvas.EndUndoGroup();
    EXPECT_EQ(Canvas.Objects->Count(), 3);
    const int32_t steps = Canvas.UndoManager->UndoCount();
    for (int32_t i = 0; i < steps; ++i)
        Canvas.Undo();
    ASSERT_EQ(Canvas.Objects->Count(), 1);
    ExpectVertices(0, {{0, 0, 0}, {10, 0, 0}});
}

TEST_F(BreakCommandTest, BreakAtPointSplitsOpenCurvesOnly)
{
    AddArc({10, 0, 0}, {0, 10, 0}, {-10, 0, 0});
    ExpectUndoRedoExact({"BREAKATPOINT", At(0, 10), At(0, 10)});
    EXPECT_EQ(LastHistory(), "BREAK: Arc broken.");
    ASSERT_EQ(Canvas.Objects->Count(), 2);
    ExpectArc(0, {10, 0, 0}, {0, 10, 0}, 45.0);
    ExpectArc(1, {0, 10, 0}, {-10, 0, 0}, 135.0);

    for (bool circle : {true, false}) {
        SCOPED_TRACE(circle ? "circle" : "closed polyline");
        ClearDrawing();
        if (circle)
            AddCircle({0, 0, 0}, 10);
        else
            AddPolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, true);
        Run({"BREAKATPOINT", At(10, 0)});
        EXPECT_EQ(CommandLine.PromptText(), "Select object:");
        EXPECT_TRUE(Registry->IsCommandRunning());
        Type("");
        EXPECT_FALSE(Registry->IsCommandRunning());
        EXPECT_EQ(Canvas.Objects->Count(), 1);
    }
}

TEST_F(BreakCommandTest, EnterAtTheFirstPromptCancelsBreakAndEndsBreakAtPointSilently)
{
    Type("BREAK");
    EXPECT_EQ(CommandLine.PromptText(), "BREAK: Select object:");
    Type("");
    EXPECT_EQ(LastHistory(), "Cancelled.");
    EXPECT_FALSE(Registry->IsCommandRunning());
    Type("BREAKATPOINT");
    const size_t lines = CommandLine.History().size();
    Type("");
    EXPECT_FALSE(Registry->IsCommandRunning());
    for (size_t i = lines; i < CommandLine.History().size(); ++i)
        EXPECT_NE(CommandLine.History()[i].Color, 0xFF) << CommandLine.History()[i].Text;
}

TEST_F(BreakCommandTest, PicksAwayFromAnyObjectAndUnknownWordsKeepThePrompt)
{
    AddLine({0, 0, 0}, {10, 0, 0});
    Run({"BREAK", At(50, 50)});
    EXPECT_EQ(LastHistory(), "No object found at that point.");
    EXPECT_EQ(CommandLine.PromptText(), "BREAK: Select object:");
    Run({At(3, 0), "X"});
    EXPECT_EQ(LastHistory(), "BREAK: enter F for [First point], @ to break at the picked point, or click a point.");
    EXPECT_EQ(CommandLine.PromptText(), "BREAK: Specify second break point or [First point]:");
    Registry->CancelCommand();
    EXPECT_EQ(Canvas.Objects->Count(), 1);
}

TEST_F(BreakCommandTest, SurveyCoordinatesBreakAtTheRightDistancesAndDistancesThatAreNotFiniteNowhere)
{
    const TPoint3D base{2500000.0, 5200000.0, 0.0};
    TCADLine* line = AddLine(base, {base.x + 10.0, base.y, 0.0});
    const std::vector<std::string> before = Snapshot();
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(BreakObjectBetween(Canvas, line, bad, 6.0).Message, "BREAK: point does not project onto the entity.");
        EXPECT_EQ(Snapshot(), before);
    }
    EXPECT_EQ(BreakObjectBetween(Canvas, line, 3.0, 6.0).Message, "BREAK: Line broken.");
    ASSERT_EQ(Canvas.Objects->Count(), 2);
    ExpectVertices(0, {base, {base.x + 3.0, base.y, 0.0}});
    ExpectVertices(1, {{base.x + 6.0, base.y, 0.0}, {base.x + 10.0, base.y, 0.0}});
}

} // namespace
} // namespace ordax
