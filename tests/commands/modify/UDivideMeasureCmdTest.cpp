// DIVIDE and MEASURE typed through the real registry on a real canvas: the
// points placed along lines, circles and polylines, which end MEASURE starts
// from, the refusals, the current layer and one undo step per point.

#include "BreakDivideTesting.h"
#include "commands/modify/UDivideMeasureCmd.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UUndo.h"
#include "entities/basic/UCADPoint.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

class DivideMeasureTest : public test::BreakDivideTest {
protected:
    // The points placed after the first `skip` objects, in order.
    void ExpectPoints(int32_t skip, const std::vector<TPoint3D>& expected, double tol = 1e-9) const
    {
        ASSERT_EQ(Canvas.Objects->Count(), skip + static_cast<int32_t>(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i) {
            const TDrawObject* object = Canvas.Objects->Get(skip + static_cast<int32_t>(i));
            ASSERT_NE(dynamic_cast<const TCADPoint*>(object), nullptr);
            ExpectPointNear(object->GetPoint(0), expected[i], tol);
        }
    }
};

TEST_F(DivideMeasureTest, DivideSplitsOpenObjectsBetweenTheirEndsAndClosedOnesFromTheirStart)
{
    struct TCase {
        const char* Name;
        std::function<void()> Make;
        std::string Pick;
        std::vector<TPoint3D> Points;
    };
    const TCase cases[] = {
        {"Line", [&] { AddLine({0, 0, 0}, {10, 0, 0}); }, At(1, 0), {{2.5, 0, 0}, {5, 0, 0}, {7.5, 0, 0}}},
        {"Circle", [&] { AddCircle({0, 0, 0}, 10); }, At(10, 0), {{10, 0, 0}, {0, 10, 0}, {-10, 0, 0}, {0, -10, 0}}},
        {"ClosedSquare", [&] { AddPolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true); }, At(5, 0),
         {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ClearDrawing();
        c.Make();
        Run({"DIVIDE", c.Pick, "4"});
        EXPECT_EQ(LastHistory(), "DIVIDE: " + std::to_string(c.Points.size()) + " points placed.");
        EXPECT_FALSE(Registry->IsCommandRunning());
        ExpectPoints(1, c.Points);
        // Each point is its own step.
        EXPECT_EQ(Canvas.UndoManager->UndoCount(), static_cast<int32_t>(c.Points.size()));
        Canvas.Undo();
        EXPECT_EQ(Canvas.Objects->Count(), static_cast<int32_t>(c.Points.size()));
    }
}

TEST_F(DivideMeasureTest, MeasureStartsFromTheEndNearerThePickAndPlacesNoPointOnAnEnd)
{
    struct TCase {
        const char* Name;
        double Length;
        std::string Pick; // empty: the line is selected first
        std::vector<double> Xs;
    };
    const TCase cases[] = {
        {"PickedNearTheStart", 10, At(1, 0), {3, 6, 9}},
        {"PickedNearTheEnd", 10, At(9, 0), {7, 4, 1}},
        {"NoPointOnTheEnd", 9, At(1, 0), {3, 6}},
        {"PreselectedStartsAtTheStart", 10, "", {3, 6, 9}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ClearDrawing();
        TCADLine* line = AddLine({0, 0, 0}, {c.Length, 0, 0});
        if (c.Pick.empty()) {
            Canvas.SelectObject(line);
            Run({"MEASURE", "3"});
        } else {
            Run({"MEASURE", c.Pick, "3"});
        }
        EXPECT_EQ(LastHistory(), "MEASURE: " + std::to_string(c.Xs.size()) + " points placed.");
        std::vector<TPoint3D> expected;
        for (double x : c.Xs)
            expected.push_back({x, 0, 0});
        ExpectPoints(1, expected);
        Canvas.ClearSelection();
    }
}

TEST_F(DivideMeasureTest, BadCountsAndLengthsAskAgain)
{
    AddLine({0, 0, 0}, {10, 0, 0});
    for (const char* text : {"1", "32768", "four", "2.5"}) {
        SCOPED_TRACE(text);
        Run({"DIVIDE", At(5, 0), text});
        EXPECT_EQ(LastHistory(), "Invalid input. Enter an integer between 2 and 32767.");
        EXPECT_EQ(CommandLine.History().back().Color, 0xFF);
        EXPECT_EQ(CommandLine.PromptText(), "DIVIDE: Enter the number of segments (2-32767):");
        Registry->CancelCommand();
    }
    for (const char* text : {"0", "-2", "x"}) {
        SCOPED_TRACE(text);
        Run({"MEASURE", At(5, 0), text});
        EXPECT_EQ(LastHistory(), "Invalid input. Enter a positive number.");
        EXPECT_EQ(CommandLine.PromptText(), "MEASURE: Specify length of segment:");
        Registry->CancelCommand();
    }
    // A spacing that would fill the drawing with points is refused too.
    Run({"MEASURE", At(5, 0), "1e-9"});
    EXPECT_EQ(CommandLine.History().back().Color, 0xFF);
    EXPECT_EQ(CommandLine.PromptText(), "MEASURE: Specify length of segment:");
    Registry->CancelCommand();
    EXPECT_EQ(Canvas.Objects->Count(), 1);
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 0);
}

TEST_F(DivideMeasureTest, PointsGoOnTheCurrentLayerAndPicksOnNothingKeepThePrompt)
{
    TCADLine* line = AddLine({0, 0, 0}, {10, 0, 0});
    line->SetLayer(Canvas.DrawingVars->GetOrAddLayer("Road"));
    TLayer* marks = Canvas.DrawingVars->GetOrAddLayer("Marks");
    Canvas.SetCurrentLayer(marks);
    Run({"DIVIDE", At(50, 50)});
    EXPECT_EQ(LastHistory(), "No object found at that point.");
    EXPECT_EQ(CommandLine.PromptText(), "DIVIDE: Select entity to divide:");
    Run({At(5, 0), "2"});
    ASSERT_EQ(Canvas.Objects->Count(), 2);
    EXPECT_EQ(Canvas.Objects->Get(1)->GetLayer(), marks);
    Run({"MEASURE", ""});
    EXPECT_EQ(LastHistory(), "Cancelled.");
}

TEST_F(DivideMeasureTest, SurveyCoordinatesAreDividedExactly)
{
    const TPoint3D base{2500000.0, 5200000.0, 0.0};
    TCADLine* line = AddLine(base, {base.x + 10.0, base.y + 10.0, 0.0});
    Canvas.SelectObject(line);
    Run({"DIVIDE", "5"});
    ExpectPoints(1, {{base.x + 2, base.y + 2, 0}, {base.x + 4, base.y + 4, 0}, {base.x + 6, base.y + 6, 0},
                     {base.x + 8, base.y + 8, 0}},
                 1e-6);
}

} // namespace
} // namespace ordax
