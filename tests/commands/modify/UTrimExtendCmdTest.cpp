// TRIM and EXTEND typed and clicked through the real registry on a real
// canvas: their settings line, prompts and options, the Quick and Standard
// modes, Shift, fences and crossings, eRase and Undo, and the undo steps
// each change leaves, also when the undo list is at its limit.

#include "commands/modify/UTrimExtendCmd.h"

#include "../draw/DrawCommandTesting.h"
#include "commands/framework/UCADSystemVars.h"
#include "commands/modify/UCmdEdit.h"
#include "commands/modify/UTrimExtendPaths.h"
#include "core/model/UUndo.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPoint.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

constexpr int32_t Navy = 0x800000;
constexpr int32_t Red = 0xFF;

class TrimExtendCommandTest : public test::DrawCommandTest {
protected:
    TCADSystemVars Vars;
    int32_t ModifiedCount = 0;

    void SetUp() override
    {
        DrawCommandTest::SetUp();
        Vars.BindCanvas(&Canvas);
        Context.SystemVars = &Vars;
        RegisterEditCommands(*Registry);
        Vars.SetValue("TRIMEXTENDMODE", 1);
        Vars.SetValue("PROJMODE", 1);
        Vars.SetValue("EDGEMODE", 0);
        Canvas.OnModified = [this](TCADCanvas&) { ++ModifiedCount; };
    }

    TCADLine* AddLine(const TPoint3D& a, const TPoint3D& b)
    {
        auto* line = static_cast<TCADLine*>(Canvas.AddObject(std::make_unique<TCADLine>(&Canvas, a, b)));
        Canvas.UndoManager->Clear();
        return line;
    }
    TCADLine* LineAt(int32_t index) const { return dynamic_cast<TCADLine*>(Canvas.Objects->Get(index)); }
    // Three vertical lines and one horizontal edge through all of them.
    std::vector<TCADLine*> ThreeVerticals()
    {
        std::vector<TCADLine*> lines;
        for (const double x : {2.0, 4.0, 6.0})
            lines.push_back(AddLine({x, -5, 0}, {x, 5, 0}));
        AddLine({0, 0, 0}, {10, 0, 0});
        return lines;
    }
};

TEST_F(TrimExtendCommandTest, StartsInQuickModeWithTheSettingsLineAndItsOptions)
{
    Type("TR");
    EXPECT_TRUE(HistoryHas("Current settings: Projection=UCS, Edge=None, Mode=Quick", Navy));
    EXPECT_EQ(CommandLine.PromptText(),
              "Select object to trim or shift-select to extend or [cuTting edges/Crossing/mOde/Project/eRase]:");
    Type("F");
    EXPECT_TRUE(HistoryHas("Point or option keyword required.", Red));
    Registry->CancelCommand();
    EXPECT_TRUE(HistoryHas("Cancelled.", Red));

    Type("EX");
    EXPECT_EQ(CommandLine.PromptText(),
              "Select object to extend or shift-select to trim or [Boundary edges/Crossing/mOde/Project]:");
    Type("mode standard");
    EXPECT_EQ(Vars.GetValue("TRIMEXTENDMODE"), 0.0);
    EXPECT_TRUE(HistoryHas("Select boundary edges ...", Navy));
    EXPECT_EQ(CommandLine.PromptText(), "Select objects or <select all>:");
    Type("");
    EXPECT_EQ(CommandLine.PromptText(), "Select object to extend or shift-select to trim or "
                                        "[Boundary edges/Fence/Crossing/mOde/Project/Edge/Undo]:");
    Registry->CancelCommand();
    Type("TRIM");
    EXPECT_TRUE(HistoryHas("Current settings: Projection=UCS, Edge=None, Mode=Standard", Navy));
    EXPECT_EQ(CommandLine.PromptText(), "Select objects or <select all>:");
}

TEST_F(TrimExtendCommandTest, OptionsSetTheSystemVariables)
{
    Type("TRIM p n e");
    EXPECT_EQ(Vars.GetValue("PROJMODE"), 0.0);
    // Edge is offered in Standard mode only.
    EXPECT_TRUE(HistoryHas("Point or option keyword required.", Red));
    Type("mo s");
    Type("");
    Type("e e");
    EXPECT_EQ(Vars.GetValue("EDGEMODE"), 1.0);
    Type("project");
    EXPECT_EQ(CommandLine.PromptText(), "Enter a projection option [None/Ucs/View] <None>:");
    Type("x");
    EXPECT_TRUE(HistoryHas("Invalid option keyword.", Red));
    Type("v edge noextend");
    EXPECT_EQ(Vars.GetValue("PROJMODE"), 2.0);
    EXPECT_EQ(Vars.GetValue("EDGEMODE"), 0.0);
    Registry->CancelCommand();
    Type("TRIM");
    EXPECT_TRUE(HistoryHas("Current settings: Projection=View, Edge=None, Mode=Standard", Navy));
}

TEST_F(TrimExtendCommandTest, QuickModeErasesWhatNothingCutsAndStandardModeSaysSo)
{
    TCADLine* lonely = AddLine({0, 0, 0}, {10, 0, 0});
    Type("TRIM");
    Click({5, 0, 0}, lonely);
    EXPECT_EQ(Canvas.Objects->Count(), 0);
    EXPECT_EQ(CommandLine.PromptText(),
              "Select object to trim or shift-select to extend or [cuTting edges/Crossing/mOde/Project/eRase/Undo]:");
    Type("u");
    ASSERT_EQ(Canvas.Objects->Count(), 1);
    // With nothing of the run left, Quick mode offers no Undo.
    EXPECT_EQ(CommandLine.PromptText(),
              "Select object to trim or shift-select to extend or [cuTting edges/Crossing/mOde/Project/eRase]:");
    Registry->CancelCommand();

    Vars.SetValue("TRIMEXTENDMODE", 0);
    Type("TRIM");
    Type("");
    Type("u");
    EXPECT_EQ(LastHistory(), "Command has been completely undone.");
    EXPECT_EQ(CommandLine.History().back().Color, Navy);
    Click({5, 0, 0}, LineAt(0));
    EXPECT_EQ(LastHistory(), "Object does not intersect an edge.");
    EXPECT_EQ(Canvas.Objects->Count(), 1);
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 0);
}

TEST_F(TrimExtendCommandTest, TrimmingBetweenEdgesIsOneExactUndoStep)
{
    TCADLine* line = AddLine({0, 0, 0}, {10, 0, 0});
    AddLine({3, -5, 0}, {3, 5, 0});
    AddLine({7, -5, 0}, {7, 5, 0});
    const std::vector<std::string> before = Snapshot();
    Type("TRIM");
    Click({5, 0, 0}, line);
    const std::vector<std::string> after = Snapshot();
    ASSERT_EQ(Canvas.Objects->Count(), 4);
    ExpectPointNear(line->GetEndPoint(), {3, 0, 0}, 1e-12);
    ExpectPointNear(LineAt(3)->GetStartPoint(), {7, 0, 0}, 1e-12);
    ASSERT_EQ(Canvas.UndoManager->UndoCount(), 1);
    EXPECT_EQ(Canvas.UndoManager->UndoDescription(), "Trim");
    Registry->CancelCommand();
    Canvas.Undo();
    EXPECT_EQ(Snapshot(), before);
    Canvas.Redo();
    EXPECT_EQ(Snapshot(), after);
}

TEST_F(TrimExtendCommandTest, ShiftSwitchesBetweenTrimAndExtend)
{
    TCADLine* line = AddLine({0, 0, 0}, {2, 0, 0});
    AddLine({8, -5, 0}, {8, 5, 0});
    Type("TRIM");
    Click({1.9, 0, 0}, line, true);
    ExpectPointNear(line->GetEndPoint(), {8, 0, 0}, 1e-12);
    // One record only: the line's own state.
    ASSERT_EQ(Canvas.UndoManager->UndoCount(), 1);
    Registry->CancelCommand();

    AddLine({4, -5, 0}, {4, 5, 0});
    Type("EXTEND");
    Click({0.1, 0, 0}, line);
    EXPECT_EQ(LastHistory(), "No edge in that direction.");
    Click({6, 0, 0}, line, true);
    // The shift-pick trims the part beyond the edge.
    ExpectPointNear(line->GetEndPoint(), {4, 0, 0}, 1e-12);
    Type("u");
    ExpectPointNear(line->GetEndPoint(), {8, 0, 0}, 1e-12);
    ExpectPointNear(line->GetStartPoint(), {0, 0, 0}, 0.0);
}

TEST_F(TrimExtendCommandTest, RefusedObjectsChangeNothing)
{
    TDrawObject* point = Canvas.AddObject(std::make_unique<TCADPoint>(&Canvas, TPoint3D{1, 1, 0}));
    Canvas.UndoManager->Clear();
    Type("TRIM");
    Click({1, 1, 0}, point);
    EXPECT_EQ(LastHistory(), "Cannot TRIM this object.");
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 0);
    EXPECT_TRUE(Registry->IsCommandRunning());
}

TEST_F(TrimExtendCommandTest, AFenceTrimsEveryLineItCrossesAsOneStep)
{
    const std::vector<TCADLine*> lines = ThreeVerticals();
    const std::vector<std::string> before = Snapshot();
    Type("TRIM");
    Click({1, 3, 0}, nullptr);
    EXPECT_EQ(CommandLine.PromptText(), "Specify next fence point or [Undo]:");
    Type("9,2 9,-9 u");
    Type("7,3");
    Type("");
    for (const TCADLine* line : lines)
        ExpectPointNear(line->GetEndPoint(), {line->GetStartPoint().x, 0, 0}, 1e-12);
    ASSERT_EQ(Canvas.UndoManager->UndoCount(), 1);
    EXPECT_EQ(Canvas.UndoManager->UndoDescription(), "Trim");
    Type("u");
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(TrimExtendCommandTest, ATypedFenceInStandardModeUndoesAndRedoesExactly)
{
    Vars.SetValue("TRIMEXTENDMODE", 0);
    const std::vector<TCADLine*> lines = ThreeVerticals();
    ExpectUndoRedoExact({"TRIM", "", "f 1,3 9,2", ""});
    EXPECT_EQ(CommandLine.PromptText(), "Select object to trim or shift-select to extend or "
                                        "[cuTting edges/Fence/Crossing/mOde/Project/Edge/eRase/Undo]:");
    for (const TCADLine* line : lines)
        ExpectPointNear(line->GetEndPoint(), {line->GetStartPoint().x, 0, 0}, 1e-12);
}

TEST_F(TrimExtendCommandTest, WithEdgeModeExtendAnEdgeCutsWhereItWouldRunOn)
{
    TCADLine* line = AddLine({0, 0, 0}, {10, 0, 0});
    AddLine({3, 2, 0}, {3, 6, 0});
    AddLine({7, 2, 0}, {7, 6, 0});
    Vars.SetValue("EDGEMODE", 1);
    Type("TRIM");
    EXPECT_TRUE(HistoryHas("Current settings: Projection=UCS, Edge=Extend, Mode=Quick", Navy));
    Click({5, 0, 0}, line);
    ExpectPointNear(line->GetEndPoint(), {3, 0, 0}, 1e-12);
    ASSERT_EQ(Canvas.Objects->Count(), 4);
    ExpectPointNear(LineAt(3)->GetStartPoint(), {7, 0, 0}, 1e-12);
}

TEST_F(TrimExtendCommandTest, ACrossingIsWalkedClockwiseFromItsFirstCorner)
{
    Vars.SetValue("TRIMEXTENDMODE", 0);
    const std::vector<TCADLine*> lines = ThreeVerticals();
    Type("TRIM");
    Type("");
    Type("c");
    EXPECT_EQ(CommandLine.PromptText(), "Specify first corner:");
    Type("1,1");
    EXPECT_EQ(CommandLine.PromptText(), "Specify opposite corner:");
    Type("5,3");
    // Only the lines at x 2 and 4 lie inside; each loses its upper part.
    ExpectPointNear(lines[0]->GetEndPoint(), {2, 0, 0}, 1e-12);
    ExpectPointNear(lines[1]->GetEndPoint(), {4, 0, 0}, 1e-12);
    ExpectPointNear(lines[2]->GetEndPoint(), {6, 5, 0}, 0.0);
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 1);
}

TEST_F(TrimExtendCommandTest, PiecesOfAnEdgeStayEdgesAndAnErasedEdgeIsNone)
{
    Vars.SetValue("TRIMEXTENDMODE", 0);
    TCADLine* edge = AddLine({0, 0, 0}, {10, 0, 0});
    TCADLine* cutter = AddLine({5, -5, 0}, {5, 5, 0});
    TCADLine* target = AddLine({8, -5, 0}, {8, 5, 0});
    Type("TRIM");
    Canvas.SelectObject(edge);
    Canvas.SelectObject(cutter);
    Type("");
    Click({5, 3, 0}, cutter);
    ExpectPointNear(cutter->GetEndPoint(), {5, 0, 0}, 1e-12);
    Type("r");
    EXPECT_EQ(CommandLine.PromptText(), "Select objects to erase or <exit>:");
    Canvas.SelectObject(edge);
    Type("");
    EXPECT_EQ(Canvas.Objects->Count(), 2);
    Click({8, 3, 0}, target);
    EXPECT_EQ(LastHistory(), "Object does not intersect an edge.");
    ExpectPointNear(target->GetEndPoint(), {8, 5, 0}, 0.0);
}

TEST_F(TrimExtendCommandTest, TheRemainingPiecesOfATrimmedEdgeStayEdges)
{
    Vars.SetValue("TRIMEXTENDMODE", 0);
    TCADLine* edge = AddLine({0, 0, 0}, {10, 0, 0});
    TCADLine* left = AddLine({3, -5, 0}, {3, 5, 0});
    TCADLine* right = AddLine({7, -5, 0}, {7, 5, 0});
    TCADLine* target = AddLine({8.5, -5, 0}, {8.5, 5, 0});
    Type("TRIM");
    for (TDrawObject* object : {static_cast<TDrawObject*>(edge), static_cast<TDrawObject*>(left),
                                static_cast<TDrawObject*>(right)})
        Canvas.SelectObject(object);
    Type("");
    Click({5, 0, 0}, edge);
    ExpectPointNear(edge->GetEndPoint(), {3, 0, 0}, 1e-12);
    ASSERT_EQ(Canvas.Objects->Count(), 5);
    // Only the piece from (7, 0) to (10, 0) crosses the target.
    Click({8.5, 3, 0}, target);
    ExpectPointNear(target->GetEndPoint(), {8.5, 0, 0}, 1e-12);
}

TEST_F(TrimExtendCommandTest, TheWorkingFrameFollowsTheProjectionMode)
{
    TUcsFrame frame;
    bool sameElevation = false, viewFrame = false;
    auto tilted = std::make_unique<TCADCircle>(&Canvas, TPoint3D{0, 0, 0}, 2.0);
    tilted->SetNormal(1, 0, 0);
    struct TCase {
        const char* Name;
        double Mode;
        bool WithTarget;
        TPoint3D ZAxis;
        bool SameElevation;
        bool ViewFrame;
    };
    const TCase cases[] = {
        {"UcsKeepsTheUcs", 1, true, {0, 0, 1}, false, false},
        {"NoneTakesTheObjectsOwnPlane", 0, true, {1, 0, 0}, true, false},
        {"NoneWithoutAnObjectKeepsTheUcs", 0, false, {0, 0, 1}, true, false},
        {"ViewTakesTheViewsRows", 2, false, {0, -1, 0}, false, true},
    };
    Canvas.Is3DView = true;
    Canvas.Camera.ViewMatrix = TMatrix{{{1, 0, 0, 0}, {0, 0, 1, 0}, {0, -1, 0, 0}, {0, 0, 0, 1}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Vars.SetValue("PROJMODE", c.Mode);
        GetTEFrame(Context, Canvas, c.WithTarget ? tilted.get() : nullptr, frame, sameElevation, viewFrame);
        ExpectPointNear(frame.ZAxis, c.ZAxis, 1e-12);
        EXPECT_EQ(sameElevation, c.SameElevation);
        EXPECT_EQ(viewFrame, c.ViewFrame);
    }
}

TEST_F(TrimExtendCommandTest, AtTheUndoLimitTrimStillTrimsAndMarksTheDrawingModified)
{
    TCADLine* line = AddLine({0, 0, 0}, {10, 0, 0});
    AddLine({3, -5, 0}, {3, 5, 0});
    Canvas.UndoManager->UndoLimit = 3;
    for (int32_t i = 0; i < 3; ++i)
        Canvas.AddObject(std::make_unique<TCADLine>(&Canvas, TPoint3D{20.0 + i, 20, 0}, TPoint3D{20.0 + i, 30, 0}));
    ASSERT_EQ(Canvas.UndoManager->UndoCount(), 3);
    const std::string before = Snapshot()[0];
    Type("TRIM");
    ModifiedCount = 0;
    Click({5, 0, 0}, line);
    ExpectPointNear(line->GetEndPoint(), {3, 0, 0}, 1e-12);
    EXPECT_FALSE(HistoryHas("Object does not intersect an edge.", Red));
    EXPECT_GT(ModifiedCount, 0);
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 3);
    EXPECT_EQ(CommandLine.PromptText(),
              "Select object to trim or shift-select to extend or [cuTting edges/Crossing/mOde/Project/eRase/Undo]:");
    Type("u");
    EXPECT_EQ(Snapshot()[0], before);
}

TEST_F(TrimExtendCommandTest, InsideAnOpenUndoGroupOnlyTheRunsOwnRecordsAreTaken)
{
    TCADLine* line = AddLine({0, 0, 0}, {10, 0, 0});
    AddLine({3, -5, 0}, {3, 5, 0});
    AddLine({7, -5, 0}, {7, 5, 0});
    Canvas.AddObject(std::make_unique<TCADLine>(&Canvas, TPoint3D{20, 20, 0}, TPoint3D{20, 30, 0}));
    const int64_t unrelated = Canvas.UndoManager->NewestUndoSerial();
    Canvas.BeginUndoGroup("GROUP");
    Type("TRIM");
    Click({5, 0, 0}, line);
    ExpectPointNear(line->GetEndPoint(), {3, 0, 0}, 1e-12);
    ASSERT_EQ(Canvas.Objects->Count(), 5);
    // The new piece's add record went into the group; the line's own record
    // is the run's only one on the list, above the unrelated one.
    ASSERT_EQ(Canvas.UndoManager->UndoCount(), 2);
    Type("u");
    ExpectPointNear(line->GetEndPoint(), {10, 0, 0}, 1e-12);
    ASSERT_EQ(Canvas.UndoManager->UndoCount(), 1);
    EXPECT_EQ(Canvas.UndoManager->NewestUndoSerial(), unrelated);
    Registry->CancelCommand();
    EXPECT_NE(Canvas.EndUndoGroup(), 0);
}

TEST_F(TrimExtendCommandTest, ACircleTrimAndAnExtendUndoAndRedoExactly)
{
    TDrawObject* circle = Canvas.AddObject(std::make_unique<TCADCircle>(&Canvas, TPoint3D{0, 0, 0}, 5.0));
    AddLine({0, 0, 0}, {10, 0, 0});
    AddLine({0, 0, 0}, {0, 10, 0});
    TCADLine* shortLine = AddLine({20, 0, 0}, {22, 0, 0});
    AddLine({30, -5, 0}, {30, 5, 0});
    struct TStep {
        const char* Name;
        TDrawObject* Object;
        TPoint3D Pick;
    };
    const TStep steps[] = {{"Circle", circle, {5 / std::sqrt(2.0), 5 / std::sqrt(2.0), 0}},
                           {"ShiftExtend", shortLine, {21.9, 0, 0}}};
    Type("TRIM");
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        const std::vector<std::string> before = Snapshot();
        Click(step.Pick, step.Object, step.Object == shortLine);
        const std::vector<std::string> after = Snapshot();
        ASSERT_NE(after, before);
        Canvas.Undo();
        EXPECT_EQ(Snapshot(), before);
        Canvas.Redo();
        EXPECT_EQ(Snapshot(), after);
    }
}

TEST_F(TrimExtendCommandTest, FencePointsThatAreNoPointsNeverHang)
{
    ThreeVerticals();
    Type("TRIM");
    Click({1, 3, 0}, nullptr);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Canvas.CursorWorld = TPoint3D{nan, nan, 0};
    Canvas.OnMouseDown(Canvas, mbLeft, 0, -100000, -100000);
    Type("");
    EXPECT_TRUE(Registry->IsCommandRunning());
    ExpectPointNear(LineAt(0)->GetEndPoint(), {2, 5, 0}, 0.0);
}

} // namespace
} // namespace ordax
