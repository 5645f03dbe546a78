// JOIN typed through the registry: merged lines and arcs, chains into
// polylines, the source filter, and one exact undo step.

#include "PolylineCommandTesting.h"

#include "canvas/UMessageColors.h"
#include "commands/modify/UJoinCmd.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADSpline.h"

#include <cmath>

namespace ordax::test {
namespace {

class JoinTest : public PolylineCommandTest {
protected:
    // Joins the objects as a preselection.
    void Join(const std::vector<TDrawObject*>& objects)
    {
        for (TDrawObject* object : objects)
            Canvas.SelectObject(object);
        Type("JOIN");
    }
    TDrawObject* Only() const
    {
        EXPECT_EQ(Canvas.Objects->Count(), 1);
        return Canvas.Objects->Count() == 1 ? Canvas.Objects->Get(0) : nullptr;
    }
};

TEST_F(JoinTest, CollinearLinesBecomeOneLine)
{
    Join({AddLine({0, 0, 0}, {5, 0, 0}), AddLine({5, 0, 0}, {10, 0, 0}), AddLine({10, 0, 0}, {15, 0, 0})});
    EXPECT_EQ(LastHistory(), "JOIN: 3 object(s) joined into 1.");
    EXPECT_EQ(CommandLine.History().back().Color, ColorDone);
    auto* line = dynamic_cast<TCADLine*>(Only());
    ASSERT_NE(line, nullptr);
    ExpectPoints(Vertices(*line), {{15, 0, 0}, {0, 0, 0}});
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_TRUE(Canvas.SelectedObjects().empty());
}

TEST_F(JoinTest, LinesAtARightAngleBecomeAPolyline)
{
    Join({AddLine({0, 0, 0}, {10, 0, 0}), AddLine({10, 0, 0}, {10, 10, 0})});
    EXPECT_EQ(LastHistory(), "JOIN: 2 object(s) joined into 1.");
    auto* polyline = dynamic_cast<TCADPolyline*>(Only());
    ASSERT_NE(polyline, nullptr);
    ExpectPoints(Vertices(*polyline), {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
}

TEST_F(JoinTest, AGapLeavesEverythingAsItWas)
{
    Join({AddLine({0, 0, 0}, {10, 0, 0}), AddLine({10.02, 0, 0}, {20, 0, 0})});
    EXPECT_EQ(LastHistory(), "No objects could be joined.");
    EXPECT_EQ(CommandLine.History().back().Color, ColorPrompt);
    EXPECT_EQ(Canvas.Objects->Count(), 2);
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 0);
}

TEST_F(JoinTest, ALineTouchingOnlyASplineStaysALine)
{
    TCADLine* line = AddLine({0, 0, 0}, {10, 0, 0});
    auto spline = std::make_unique<TCADSpline>(&Canvas);
    spline->AddPoint({10, 0, 0});
    spline->AddPoint({20, 5, 0});
    Join({line, Placed(std::move(spline))});
    EXPECT_EQ(LastHistory(), "No objects could be joined.");
    EXPECT_TRUE(InDrawing(line));
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 0);
}

TEST_F(JoinTest, ArcsOfOneCircleBecomeOneArc)
{
    const double h = std::sqrt(0.5) * 10.0;
    Join({AddArc({10, 0, 0}, {h, h, 0}, {0, 10, 0}), AddArc({0, 10, 0}, {-h, h, 0}, {-10, 0, 0})});
    EXPECT_EQ(LastHistory(), "JOIN: 2 object(s) joined into 1.");
    auto* arc = dynamic_cast<TCADArc*>(Only());
    ASSERT_NE(arc, nullptr);
    ExpectPoints({arc->GetPoint(0), arc->GetPoint(2)}, {{10, 0, 0}, {-10, 0, 0}});
    EXPECT_NEAR(arc->GetSweep(), std::numbers::pi, 1e-12);
    EXPECT_NEAR(arc->GetRadius(), 10.0, 1e-12);
}

TEST_F(JoinTest, FourQuarterArcsBecomeAPolylineOfTwoHalfCircles)
{
    const double h = std::sqrt(0.5) * 10.0;
    Join({AddArc({10, 0, 0}, {h, h, 0}, {0, 10, 0}), AddArc({0, 10, 0}, {-h, h, 0}, {-10, 0, 0}),
          AddArc({-10, 0, 0}, {-h, -h, 0}, {0, -10, 0}), AddArc({0, -10, 0}, {h, -h, 0}, {10, 0, 0})});
    EXPECT_EQ(LastHistory(), "JOIN: 4 object(s) joined into 1.");
    auto* polyline = dynamic_cast<TCADPolyline*>(Only());
    ASSERT_NE(polyline, nullptr);
    ExpectPoints(Vertices(*polyline), {{10, 0, 0}, {-10, 0, 0}, {10, 0, 0}});
    EXPECT_NEAR(polyline->GetBulge(0), 1.0, 1e-12);
    EXPECT_NEAR(polyline->GetBulge(1), 1.0, 1e-12);
}

TEST_F(JoinTest, LineTouchingAPolylineIsAppendedToIt)
{
    TCADPolyline* polyline = AddPolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    Join({polyline, AddLine({10, 10, 0}, {0, 10, 0})});
    EXPECT_EQ(LastHistory(), "JOIN: 2 object(s) joined into 1.");
    EXPECT_EQ(Only(), polyline);
    ExpectPoints(Vertices(*polyline), {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
}

TEST_F(JoinTest, SurveyLinesChainAndUndoAndRedoExactly)
{
    const double e = 2'500'000.0, n = 6'800'000.0;
    Canvas.SelectObject(AddLine({e, n, 0}, {e + 10, n, 0}));
    Canvas.SelectObject(AddLine({e + 10, n, 0}, {e + 20, n, 0}));
    Canvas.SelectObject(AddArc({e + 20, n, 0}, {e + 25, n + 5, 0}, {e + 30, n, 0}));
    Canvas.SelectObject(AddPolyline({{e + 30, n, 0}, {e + 30, n - 10, 0}}));
    ExpectUndoRedoExact("JOIN");
    EXPECT_EQ(LastHistory(), "JOIN: 4 object(s) joined into 1.");
    EXPECT_EQ(Canvas.UndoManager->UndoDescription(), "Join");
    ASSERT_EQ(Canvas.Objects->Count(), 1);
    ExpectPoints(Vertices(*Canvas.Objects->Get(0)),
                 {{e + 30, n - 10, 0}, {e + 30, n, 0}, {e + 20, n, 0}, {e, n, 0}});
}

TEST_F(JoinTest, SourceThenObjectsToJoinIt)
{
    TCADLine* source = AddLine({0, 0, 0}, {10, 0, 0});
    TCADLine* other = AddLine({10, 0, 0}, {20, 0, 0});
    TCADArc* arc = AddArc({0, 0, 0}, {-5, 5, 0}, {-10, 0, 0});
    Type("JOIN");
    EXPECT_EQ(CommandLine.PromptText(), "Select source object or multiple objects to join at once:");
    EXPECT_TRUE(Canvas.PassesPickFilter(arc));
    EXPECT_EQ(Canvas.PickFilterMessage, "Cannot join this object.");
    Canvas.SelectObject(source);
    Type("");
    EXPECT_EQ(CommandLine.PromptText(), "Select objects to join:");
    EXPECT_FALSE(Canvas.PassesPickFilter(arc));
    EXPECT_EQ(Canvas.PickFilterMessage, "Cannot join this object to the source.");
    EXPECT_TRUE(Canvas.PassesPickFilter(other));
    Canvas.SelectObject(other);
    Type("");
    EXPECT_EQ(LastHistory(), "JOIN: 2 object(s) joined into 1.");
    EXPECT_EQ(Canvas.Objects->Count(), 2);
}

TEST_F(JoinTest, EnterWithNothingOrEscapeEndsAndTheAliasStartsIt)
{
    Type("JOIN");
    Type("");
    EXPECT_FALSE(Registry->IsCommandRunning());
    Type("J");
    EXPECT_EQ(CommandLine.PromptText(), "Select source object or multiple objects to join at once:");
    Registry->CancelCommand();
    EXPECT_EQ(LastHistory(), "Cancelled.");
    EXPECT_EQ(CommandLine.History().back().Color, ColorError);
}

TEST_F(JoinTest, WhatJoinsWhichSource)
{
    TDrawObject* line = AddLine({0, 0, 0}, {1, 0, 0});
    TDrawObject* arc = AddArc({1, 0, 0}, {0, 1, 0}, {-1, 0, 0});
    TDrawObject* polyline = AddPolyline({{0, 0, 0}, {1, 1, 0}});
    TDrawObject* polyline3D = Add3DPolyline({{0, 0, 0}, {1, 1, 1}});
    TDrawObject* circle = Placed(std::make_unique<TCADCircle>(&Canvas, TPoint3D{0, 0, 0}, 1.0));
    const std::vector<TDrawObject*> kinds{line, arc, polyline, polyline3D};
    // Rows: the source (none first); columns: line, arc, polyline, 3D polyline.
    const std::vector<std::pair<TDrawObject*, std::vector<bool>>> table{
        {nullptr, {true, true, true, true}},    {line, {true, false, false, false}},
        {arc, {false, true, false, false}},     {polyline, {true, true, true, false}},
        {polyline3D, {true, true, true, true}},
    };
    for (const auto& [source, joins] : table) {
        SCOPED_TRACE(source == nullptr ? std::string("none") : source->GetTypeName());
        for (size_t i = 0; i < kinds.size(); ++i)
            EXPECT_EQ(CanJoin(source, kinds[i]), joins[i] || source == kinds[i]) << kinds[i]->GetTypeName();
        EXPECT_FALSE(CanJoin(source, circle));
    }
}

} // namespace
} // namespace ordax::test
