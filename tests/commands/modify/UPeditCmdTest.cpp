// PEDIT typed through the registry: conversion, every main option, the
// vertex mode, Multiple, and its own Undo.

#include "PolylineCommandTesting.h"

#include "canvas/UMessageColors.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADText.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace ordax::test {
namespace {

constexpr const char* OpenOptions =
    "Enter an option [Close/Join/Width/Edit vertex/Fit/Spline/Decurve/Ltype gen/Reverse/Undo]:";
constexpr const char* ClosedOptions =
    "Enter an option [Open/Join/Width/Edit vertex/Fit/Spline/Decurve/Ltype gen/Reverse/Undo]:";
constexpr const char* MultipleOptions =
    "Enter an option [Close/Open/Join/Width/Fit/Spline/Decurve/Ltype gen/Reverse/Undo]:";
constexpr const char* VertexPrompt =
    "Enter a vertex editing option [Next/Previous/Break/Insert/Move/Regen/Straighten/Tangent/Width/eXit] <N>:";

class PeditTest : public PolylineCommandTest {
protected:
    // Starts PEDIT on the object as a preselection.
    void Edit(TDrawObject* object)
    {
        Canvas.ClearSelection();
        Canvas.SelectObject(object);
        Type("PEDIT");
    }
    TCADPolyline* SixVertices()
    {
        return AddPolyline({{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 0}, {4, 1, 0}, {5, 0, 0}},
                           {0.1, 0.2, 0.3, 0.4, 0.5, 0.0});
    }
    TCADPolyline* NewestPolyline() const
    {
        return dynamic_cast<TCADPolyline*>(Canvas.Objects->Get(Canvas.Objects->Count() - 1));
    }
};

TEST_F(PeditTest, LineTurnsIntoPolylineAndUndoBringsItBack)
{
    AddLine({0, 0, 0}, {10, 0, 0});
    const std::vector<std::string> before = Snapshot();
    Edit(Canvas.Objects->Get(0));
    EXPECT_TRUE(HistoryHas("Object selected is not a polyline", ColorPlain));
    EXPECT_EQ(CommandLine.PromptText(), "Do you want to turn it into one? <Y>");
    Type("");
    EXPECT_EQ(CommandLine.PromptText(), OpenOptions);
    TCADPolyline* polyline = NewestPolyline();
    ASSERT_NE(polyline, nullptr);
    ExpectPoints(Vertices(*polyline), {{0, 0, 0}, {10, 0, 0}});
    Type("U");
    EXPECT_EQ(Snapshot(), before);
    Type("U");
    EXPECT_EQ(LastHistory(), "All PEDIT operations have been undone.");
    // The line is edited again only once it is a polyline again.
    Type("C");
    EXPECT_EQ(CommandLine.PromptText(), "Do you want to turn it into one? <Y>");
    Type("N");
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(PeditTest, PicksThatAreNoSingleObjectAskForOne)
{
    TCADLine* line = AddLine({0, 0, 0}, {10, 0, 0});
    TCADLine* other = AddLine({0, 5, 0}, {10, 5, 0});
    Canvas.SelectObject(line);
    Canvas.SelectObject(other);
    Type("PEDIT");
    EXPECT_EQ(CommandLine.PromptText(), "Select polyline or [Multiple]:");
    Type("X");
    EXPECT_EQ(LastHistory(), "Point or option keyword required.");
    Registry->CancelCommand();

    // Picking at the prompt selects; Enter then edits what was picked.
    Canvas.ClearSelection();
    Type("PEDIT");
    Canvas.SelectObject(line);
    Type("");
    EXPECT_EQ(CommandLine.PromptText(), "Do you want to turn it into one? <Y>");
    Registry->CancelCommand();
    Type("PEDIT");
    Canvas.SelectObject(line);
    Canvas.SelectObject(other);
    Type("");
    EXPECT_EQ(CommandLine.PromptText(), "Convert Lines, Arcs and Splines to polylines [Yes/No]? <Y>:");
    Registry->CancelCommand();

    auto* text = Placed(std::make_unique<TCADText>(&Canvas));
    Edit(text);
    EXPECT_EQ(LastHistory(), "Object selected is not a polyline, line or arc.");
    EXPECT_EQ(CommandLine.PromptText(), "Select polyline or [Multiple]:");
    Type("");
    EXPECT_FALSE(Registry->IsCommandRunning());
}

TEST_F(PeditTest, RefusedConversionEndsWithoutMessage)
{
    TCADLine* line = AddLine({0, 0, 0}, {10, 0, 0});
    Edit(line);
    const size_t lines = CommandLine.History().size();
    Type("n");
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(CommandLine.History().size(), lines);
    EXPECT_TRUE(InDrawing(line));
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 0);
}

TEST_F(PeditTest, MultipleConvertsOrDropsOtherObjectsAndEditsAllTogether)
{
    TCADPolyline* first = AddPolyline({{0, 0, 0}, {5, 0, 0}, {5, 5, 0}});
    TCADPolyline* second = AddPolyline({{10, 0, 0}, {15, 0, 0}, {15, 5, 0}});
    TDrawObject* text = Placed(std::make_unique<TCADText>(&Canvas));
    TCADLine* line = AddLine({20, 0, 0}, {30, 0, 0});
    Type("PEDIT");
    Type("M");
    for (TDrawObject* object : std::vector<TDrawObject*>{first, second, text, line})
        Canvas.SelectObject(object);
    Type("");
    EXPECT_EQ(CommandLine.PromptText(), "Convert Lines, Arcs and Splines to polylines [Yes/No]? <Y>:");
    Type("Y");
    EXPECT_EQ(CommandLine.PromptText(), MultipleOptions);
    EXPECT_TRUE(InDrawing(text));
    EXPECT_FALSE(InDrawing(line));
    TCADPolyline* converted = NewestPolyline();
    const int32_t records = Canvas.UndoManager->UndoCount();
    Type("C");
    EXPECT_TRUE(first->Closed);
    EXPECT_TRUE(second->Closed);
    EXPECT_TRUE(converted->Closed);
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), records + 1);
    EXPECT_EQ(Canvas.UndoManager->UndoDescription(), "PEDIT");
    Type("R");
    EXPECT_FALSE(HistoryHas("Polyline vertex order reversed.", ColorPlain));
    Type("U");
    Type("U");
    EXPECT_FALSE(first->Closed);
    Type("U"); // the conversion of the selection is no step of the Undo option
    EXPECT_EQ(LastHistory(), "All PEDIT operations have been undone.");
    EXPECT_TRUE(InDrawing(converted));
}

TEST_F(PeditTest, WidthForAllSegments)
{
    TCADPolyline* polyline = AddPolyline({{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {0, 5, 0}}, {}, true);
    Edit(polyline);
    EXPECT_EQ(CommandLine.PromptText(), ClosedOptions);
    Type("W");
    Type("-1");
    EXPECT_EQ(LastHistory(), "Requires a non-negative number.");
    EXPECT_EQ(CommandLine.PromptText(), "Specify new width for all segments:");
    Type("");
    EXPECT_EQ(LastHistory(), "Requires a non-negative number.");
    Type("0.5");
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(polyline->GetStartWidth(i), 0.5);
        EXPECT_EQ(polyline->GetEndWidth(i), 0.5);
    }
    EXPECT_EQ(CommandLine.PromptText(), ClosedOptions);
}

TEST_F(PeditTest, LinetypeGenerationOnOffAndRefusal)
{
    TCADPolyline* polyline = AddPolyline({{0, 0, 0}, {5, 0, 0}});
    Edit(polyline);
    Type("L");
    EXPECT_EQ(CommandLine.PromptText(), "Enter polyline linetype generation option [ON/OFF] <Off>:");
    Type("on");
    EXPECT_TRUE(polyline->LinetypeGeneration);
    Type("L");
    Type("");
    EXPECT_FALSE(polyline->LinetypeGeneration);
    Type("L");
    Type("o");
    EXPECT_EQ(LastHistory(), "Invalid option keyword.");
    EXPECT_EQ(CommandLine.PromptText(), "Enter polyline linetype generation option [ON/OFF] <Off>:");
}

TEST_F(PeditTest, CloseOpenSplineFitDecurveReverse)
{
    TCADPolyline* polyline = AddPolyline({{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {10, 5, 0}});
    Edit(polyline);
    Type("C");
    EXPECT_TRUE(polyline->Closed);
    EXPECT_EQ(CommandLine.PromptText(), ClosedOptions);
    Type("O");
    EXPECT_FALSE(polyline->Closed);
    Type("S");
    EXPECT_TRUE(polyline->SplineFlag);
    Type("D");
    EXPECT_FALSE(polyline->SplineFlag);
    Type("F");
    EXPECT_TRUE(polyline->CurveFit);
    EXPECT_TRUE(polyline->HasBulges());
    Type("D");
    EXPECT_FALSE(polyline->CurveFit);
    EXPECT_FALSE(polyline->HasBulges());
    ExpectPoints(Vertices(*polyline), {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {10, 5, 0}});
    Type("R");
    EXPECT_EQ(LastHistory(), "Polyline vertex order reversed.");
    ExpectPoints(Vertices(*polyline), {{10, 5, 0}, {5, 5, 0}, {5, 0, 0}, {0, 0, 0}});
    Type("Q");
    EXPECT_EQ(LastHistory(), "Invalid option keyword.");
    Type("");
    EXPECT_FALSE(Registry->IsCommandRunning());
}

TEST_F(PeditTest, ThreeDPolylineOptions)
{
    TCAD3DPolyline* polyline = Add3DPolyline({{0, 0, 0}, {5, 0, 1}, {5, 5, 2}});
    Edit(polyline);
    Type("C");
    EXPECT_TRUE(polyline->Closed);
    Type("S");
    EXPECT_TRUE(polyline->SplineFlag);
    Type("D");
    EXPECT_FALSE(polyline->SplineFlag);
    Type("E");
    const std::vector<TEditRefusal> refusals = {
        {{"B"}, "Break is for 2D polylines.", VertexPrompt},
        {{"S"}, "Straighten is for 2D polylines.", VertexPrompt},
        {{"W"}, "3D polylines have no width.", VertexPrompt},
        {{"T"}, "Tangent is for 2D polylines.", VertexPrompt},
    };
    for (const TEditRefusal& refusal : refusals) {
        Type(refusal.Script.front());
        EXPECT_EQ(LastHistory(), refusal.Message);
        EXPECT_EQ(CommandLine.History().back().Color, ColorError);
        EXPECT_EQ(CommandLine.PromptText(), refusal.Prompt);
    }
}

TEST_F(PeditTest, VertexModeStepsAndHighlightsTheMarkedVertex)
{
    TCADPolyline* polyline = AddPolyline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    Edit(polyline);
    Type("E");
    EXPECT_EQ(CommandLine.PromptText(), VertexPrompt);
    EXPECT_EQ(Canvas.HighlightedObject, polyline);
    EXPECT_EQ(Canvas.HighlightedVertex, 0);
    Type("P");
    EXPECT_EQ(Canvas.HighlightedVertex, 4);
    Type("");
    EXPECT_EQ(Canvas.HighlightedVertex, 0);
    Type("N");
    EXPECT_EQ(Canvas.HighlightedVertex, 1);
    Type("Z");
    EXPECT_EQ(LastHistory(), "Invalid option keyword.");
    Registry->CancelCommand();
    EXPECT_EQ(LastHistory(), "*Cancel*");
    EXPECT_EQ(Canvas.HighlightedObject, nullptr);
    EXPECT_TRUE(Canvas.SelectedObjects().empty());
}

TEST_F(PeditTest, BreakAnOpenPolylineBetweenTwoMarks)
{
    TCADPolyline* polyline = SixVertices();
    polyline->SetVertexWidths(4, 0.25, 0.75);
    Edit(polyline);
    Answer({"E", "N", "B"});
    EXPECT_EQ(CommandLine.PromptText(), "Enter an option [Next/Previous/Go/eXit] <N>:");
    Answer({"N", "", "G"});
    ExpectPoints(Vertices(*polyline), {{0, 0, 0}, {1, 0, 0}});
    EXPECT_EQ(polyline->GetBulge(0), 0.1);
    EXPECT_EQ(polyline->GetBulge(1), 0.0);
    TCADPolyline* tail = NewestPolyline();
    ASSERT_NE(tail, polyline);
    ExpectPoints(Vertices(*tail), {{3, 0, 0}, {4, 1, 0}, {5, 0, 0}});
    EXPECT_EQ(tail->Bulges, (std::vector<double>{0.4, 0.5, 0.0}));
    EXPECT_EQ(tail->GetStartWidth(1), 0.25);
    EXPECT_EQ(tail->GetEndWidth(1), 0.75);
    EXPECT_EQ(Canvas.HighlightedVertex, 1);
    EXPECT_EQ(CommandLine.PromptText(), VertexPrompt);
}

TEST_F(PeditTest, BreakUndoesAndRedoesExactly)
{
    Canvas.SelectObject(SixVertices());
    ExpectUndoRedoExact({"PEDIT", "E", "N", "B", "N", "N", "G", "X", ""});
}

TEST_F(PeditTest, BreakRefusesToLeaveNothing)
{
    for (const std::vector<const char*>& script :
         {std::vector<const char*>{"E", "B", "G"}, std::vector<const char*>{"E", "P", "B", "G"},
          std::vector<const char*>{"E", "B", "P", "G"}}) {
        TCADPolyline* polyline = SixVertices();
        const std::vector<TPoint3D> before = Vertices(*polyline);
        Edit(polyline);
        for (const char* line : script)
            Type(line);
        EXPECT_EQ(LastHistory(), "Cannot break at an end vertex.");
        EXPECT_EQ(CommandLine.PromptText(), VertexPrompt);
        ExpectPoints(Vertices(*polyline), before);
        Registry->CancelCommand();
    }
}

TEST_F(PeditTest, BreakAClosedPolylineOpensIt)
{
    TCADPolyline* polyline = AddPolyline({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, {}, true);
    Edit(polyline);
    Answer({"E", "N", "B", "N", "G"});
    EXPECT_FALSE(polyline->Closed);
    ExpectPoints(Vertices(*polyline), {{4, 4, 0}, {0, 4, 0}, {0, 0, 0}, {4, 0, 0}});
    EXPECT_EQ(Canvas.HighlightedVertex, 0);
}

TEST_F(PeditTest, StraightenKeepsTheMarksAndStraightensBetween)
{
    TCADPolyline* polyline = SixVertices();
    Edit(polyline);
    Answer({"E", "N", "S", "N", "N", "N", "G"});
    ExpectPoints(Vertices(*polyline), {{0, 0, 0}, {1, 0, 0}, {4, 1, 0}, {5, 0, 0}});
    EXPECT_EQ(polyline->Bulges, (std::vector<double>{0.1, 0.0, 0.5, 0.0}));
    EXPECT_EQ(Canvas.HighlightedVertex, 1);
    Answer({"S", "X"});
    EXPECT_EQ(CommandLine.PromptText(), VertexPrompt);
    Type("X");
    EXPECT_EQ(CommandLine.PromptText(), OpenOptions);
    EXPECT_EQ(Canvas.HighlightedObject, nullptr);
}

TEST_F(PeditTest, MoveInsertWidthAndTangentOfTheMarkedVertex)
{
    const double e = 2'500'000.0, n = 6'800'000.0;
    TCADPolyline* polyline = AddPolyline({{e, n, 0}, {e + 10, n, 0}, {e + 20, n, 0}});
    Edit(polyline);
    Answer({"E", "N", "M"});
    EXPECT_EQ(CommandLine.PromptText(), "Specify new location for marked vertex:");
    Type("M");
    EXPECT_EQ(LastHistory(), "Invalid point.");
    Type("2500010.5,6800003.25");
    Answer({"I", "2500015,6800001"});
    ExpectPoints(Vertices(*polyline),
                 {{e, n, 0}, {e + 10.5, n + 3.25, 0}, {e + 15, n + 1, 0}, {e + 20, n, 0}});
    EXPECT_EQ(Canvas.HighlightedVertex, 1);
    Answer({"W", "0.5"});
    EXPECT_EQ(CommandLine.PromptText(), "Specify ending width for next segment <0.5000>:");
    Type("abc");
    EXPECT_EQ(LastHistory(), "Requires a non-negative number.");
    Type("");
    EXPECT_EQ(polyline->GetStartWidth(1), 0.5);
    EXPECT_EQ(polyline->GetEndWidth(1), 0.5);
    Type("T");
    EXPECT_EQ(CommandLine.PromptText(), "Specify direction of vertex tangent:");
    Type("xyz");
    EXPECT_EQ(LastHistory(), "Requires valid numeric angle or second point.");
    Type("45");
    EXPECT_NEAR(polyline->GetTangent(1), std::numbers::pi / 4.0, 1e-12);
    Answer({"T", "@0,5"});
    EXPECT_NEAR(polyline->GetTangent(1), std::numbers::pi / 2.0, 1e-12);

    // A point that is not finite moves, inserts and turns nothing.
    const std::vector<std::string> before = Snapshot();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Registry->CancelCommand();
    for (const char* option : {"M", "I", "T"}) {
        Edit(polyline);
        Answer({"E", "N", option});
        Registry->Running()->OnPoint({nan, n, 0}, true, 0, 0, 0);
        EXPECT_EQ(CommandLine.History().back().Color, ColorError) << option;
        EXPECT_TRUE(Registry->IsCommandRunning());
        Registry->CancelCommand();
    }
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(PeditTest, JoinAppendsTouchingLineWork)
{
    TCADPolyline* polyline = AddPolyline({{0, 0, 0}, {10, 0, 0}});
    TCADLine* near = AddLine({10.005, 0, 0}, {20, 0, 0});
    TCADLine* far = AddLine({30, 0, 0}, {40, 0, 0});
    Edit(polyline);
    Type("J");
    EXPECT_EQ(CommandLine.PromptText(), "Select objects:");
    EXPECT_TRUE(Canvas.SelectedObjects().empty());
    Canvas.SelectObject(near);
    Canvas.SelectObject(far);
    Type("");
    EXPECT_EQ(LastHistory(), "1 segments added to polyline");
    EXPECT_EQ(CommandLine.History().back().Color, ColorPlain);
    ExpectPoints(Vertices(*polyline), {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    EXPECT_TRUE(InDrawing(far));
    EXPECT_TRUE(Canvas.SelectedObjects().empty());
    EXPECT_EQ(CommandLine.PromptText(), OpenOptions);
}

TEST_F(PeditTest, JoinUndoesAndRedoesExactly)
{
    const double e = 2'500'000.0, n = 6'800'000.0;
    TCADPolyline* polyline = AddPolyline({{e, n, 0}, {e + 10, n, 0}});
    AddArc({e + 10, n, 0}, {e + 15, n + 5, 0}, {e + 20, n, 0});
    AddLine({e + 20, n, 0}, {e + 20, n + 10, 0});
    const std::vector<std::string> before = Snapshot();
    Edit(polyline);
    Type("J");
    Canvas.SelectObject(Canvas.Objects->Get(1));
    Canvas.SelectObject(Canvas.Objects->Get(2));
    Type("");
    EXPECT_EQ(LastHistory(), "2 segments added to polyline");
    ExpectPoints(Vertices(*polyline), {{e, n, 0}, {e + 10, n, 0}, {e + 20, n, 0}, {e + 20, n + 10, 0}});
    EXPECT_NEAR(polyline->GetBulge(1), -1.0, 1e-9); // clockwise half circle
    const std::vector<std::string> after = Snapshot();
    Canvas.Undo();
    EXPECT_EQ(Snapshot(), before);
    Canvas.Redo();
    EXPECT_EQ(Snapshot(), after);
}

TEST_F(PeditTest, UndoOptionTakesBackOnlyThisRunsSteps)
{
    TCADPolyline* polyline = AddPolyline({{0, 0, 0}, {5, 0, 0}, {5, 5, 0}});
    AddLine({50, 0, 0}, {60, 0, 0});
    Canvas.UndoManager->AddExecuted(std::make_unique<TCompositeCommand>("Earlier"));
    Edit(polyline);
    Answer({"C", "W", "1"});
    Answer({"U"});
    EXPECT_EQ(polyline->GetStartWidth(0), 0.0);
    EXPECT_TRUE(polyline->Closed);
    Answer({"U"});
    EXPECT_FALSE(polyline->Closed);
    Answer({"U"});
    EXPECT_EQ(LastHistory(), "All PEDIT operations have been undone.");
    EXPECT_EQ(Canvas.UndoManager->UndoDescription(), "Earlier");
}

// A full undo list keeps its length as records come and go: the steps are
// known by their serials, not by the list growing.
TEST_F(PeditTest, UndoOptionWorksWithAFullUndoList)
{
    Canvas.UndoManager->UndoLimit = 2;
    TCADPolyline* polyline = AddPolyline({{0, 0, 0}, {5, 0, 0}, {5, 5, 0}});
    Canvas.UndoManager->AddExecuted(std::make_unique<TCompositeCommand>("First"));
    Canvas.UndoManager->AddExecuted(std::make_unique<TCompositeCommand>("Second"));
    Edit(polyline);
    Answer({"C", "O", "C"});
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 2);
    Type("U");
    EXPECT_FALSE(polyline->Closed);
    Type("U");
    EXPECT_TRUE(polyline->Closed);
    Type("U"); // the first Close fell off the full list
    EXPECT_EQ(LastHistory(), "All PEDIT operations have been undone.");
    EXPECT_TRUE(polyline->Closed);
}

// With several polylines each takes what touches its own ends.
TEST_F(PeditTest, JoinAfterMultipleJoinsOntoEveryPolyline)
{
    TCADPolyline* first = AddPolyline({{0, 0, 0}, {10, 0, 0}});
    TCADPolyline* second = AddPolyline({{0, 50, 0}, {10, 50, 0}});
    TCADLine* toFirst = AddLine({10, 0, 0}, {10, 10, 0});
    TCADLine* toSecond = AddLine({0, 60, 0}, {0, 50, 0});
    Type("PEDIT");
    Type("M");
    Canvas.SelectObject(first);
    Canvas.SelectObject(second);
    Type("");
    Type("J");
    Canvas.SelectObject(toSecond);
    Canvas.SelectObject(toFirst);
    Canvas.SelectObject(first);
    Type("");
    EXPECT_EQ(LastHistory(), "2 segments added to polyline");
    ExpectPoints(Vertices(*first), {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    ExpectPoints(Vertices(*second), {{10, 50, 0}, {0, 50, 0}, {0, 60, 0}});
    EXPECT_EQ(CommandLine.PromptText(), MultipleOptions);
}

TEST_F(PeditTest, APolylineWithoutVerticesHasNoVertexMode)
{
    Edit(AddPolyline({}));
    Type("E");
    EXPECT_EQ(LastHistory(), "The polyline has no vertices.");
    EXPECT_EQ(CommandLine.PromptText(), OpenOptions);
}

TEST_F(PeditTest, CircleAndArcConvertOnRequest)
{
    auto* circle = Placed(std::make_unique<TCADCircle>(&Canvas, TPoint3D{1, 1, 0}, 2.0));
    Edit(circle);
    Type("Y");
    TCADPolyline* polyline = NewestPolyline();
    ASSERT_NE(polyline, nullptr);
    EXPECT_TRUE(polyline->Closed);
    EXPECT_EQ(CommandLine.PromptText(), ClosedOptions);
    Registry->CancelCommand();

    TCADArc* arc = AddArc({1, 0, 0}, {0, 1, 0}, {-1, 0, 0});
    Edit(arc);
    Type("");
    EXPECT_FALSE(InDrawing(arc));
    EXPECT_NEAR(NewestPolyline()->GetBulge(0), 1.0, 1e-12);
}

TEST_F(PeditTest, RegisteredUnderItsAlias)
{
    TCADPolyline* polyline = AddPolyline({{0, 0, 0}, {5, 0, 0}});
    Canvas.SelectObject(polyline);
    Type("PE");
    EXPECT_EQ(CommandLine.PromptText(), OpenOptions);
}

} // namespace
} // namespace ordax::test
