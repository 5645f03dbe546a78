// Keys on a shown canvas with the focus: Escape, Delete with undo, the
// drafting function keys and typing into the command line.

#include "support/CanvasInputTesting.h"

#include "core/model/UCADDraftingVars.h"
#include "support/GeometryExpect.h"
#include "ui/main/UCADCommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ordax {
namespace {

class CanvasKeyboardGL : public test::CanvasInputTest {
protected:
    void SetUp() override
    {
        CanvasInputTest::SetUp();
        if (IsSkipped())
            return;
        Canvas->OnMessage = [this](TCADCanvas&, const std::string& msg, TGraphicsColor color, bool) {
            Messages.push_back(msg);
            Colors.push_back(color);
        };
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Canvas.get(), key, modifiers);
    }
    std::vector<std::string> Messages;
    std::vector<TGraphicsColor> Colors;
};

TEST_F(CanvasKeyboardGL, DeleteErasesTheSelectionAsOneUndoStep)
{
    TCADLine* a = AddLine({5, 5, 0}, {15, 5, 0});
    TCADLine* b = AddLine({5, 10, 0}, {15, 10, 0});
    AddLine({5, 20, 0}, {15, 20, 0});
    Click(TPoint3D{10, 5, 0});
    Click(TPoint3D{10, 10, 0});
    ASSERT_EQ(Canvas->SelectedObjects().size(), 2u);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Canvas->Objects->Count(), 1);
    EXPECT_TRUE(Canvas->SelectedObjects().empty());
    // The erased lines are gone from picking too: the click finds nothing
    // and starts a click-click window, which Escape drops.
    Click(TPoint3D{10, 5, 0});
    EXPECT_TRUE(Canvas->SelectedObjects().empty());
    EXPECT_TRUE(Canvas->WindowPending);
    Key(Qt::Key_Escape);
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(Canvas->Objects->Count(), 3);
    EXPECT_TRUE(Canvas->Objects->Contains(a));
    EXPECT_TRUE(Canvas->Objects->Contains(b));
    Click(TPoint3D{10, 5, 0});
    EXPECT_TRUE(a->GetSelected());
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Canvas->Objects->Count(), 1);
}

TEST_F(CanvasKeyboardGL, EscapeCancelsWhatIsPending)
{
    // A click-click window.
    Click(QPoint(300, 50));
    ASSERT_TRUE(Canvas->WindowPending);
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Canvas->WindowPending);
    EXPECT_EQ(Canvas->CanvasState, cstNone);
    EXPECT_TRUE(Messages.empty());
    // A point request: the receiver hears of the cancel once.
    Canvas->SetCurrentTool(dtPickPoint);
    Canvas->CanvasState = cstNone;
    int calls = 0;
    bool cancelled = false;
    Canvas->PickPointCallback = [&](TCADCanvas&, const TPoint3D&, bool c) {
        ++calls;
        cancelled = c;
    };
    Key(Qt::Key_Escape);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(Canvas->CurrentTool(), dtNone);
    // Nothing going on: the host is asked to cancel its command.
    Messages.clear();
    Key(Qt::Key_Escape);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], "#CANCEL");
}

TEST_F(CanvasKeyboardGL, EscapeEndsAToolAndTheOrbitTool)
{
    Canvas->SetCurrentTool(dtLine);
    Messages.clear();
    Key(Qt::Key_Escape);
    EXPECT_EQ(Canvas->CurrentTool(), dtNone);
    EXPECT_EQ(Canvas->CanvasState, cstNone);
    ASSERT_FALSE(Messages.empty());
    EXPECT_EQ(Messages.back(), "Command:");
    Canvas->SetCurrentTool(dtOrbit);
    ASSERT_EQ(Canvas->CurrentTool(), dtOrbit);
    Key(Qt::Key_Escape);
    EXPECT_EQ(Canvas->CurrentTool(), dtNone);
}

TEST_F(CanvasKeyboardGL, FunctionKeysSwitchTheDraftingAids)
{
    Key(Qt::Key_F9);
    EXPECT_TRUE(Canvas->SnapMode());
    EXPECT_FALSE(Canvas->DrawingVars->SnapMode); // the key sets the canvas only
    Key(Qt::Key_F8);
    EXPECT_TRUE(Canvas->OrthoMode());
    EXPECT_TRUE(Canvas->DrawingVars->OrthoMode);
    EXPECT_FALSE(Canvas->IsPolarOn());
    Key(Qt::Key_F10);
    EXPECT_TRUE(Canvas->IsPolarOn());
    EXPECT_FALSE(Canvas->OrthoMode());
    const bool grid = Canvas->GridVisible();
    Key(Qt::Key_F7);
    EXPECT_NE(Canvas->GridVisible(), grid);
    const int32_t isoplane = Canvas->DrawingVars->GetDraftingSettings().snapIsoPair;
    Key(Qt::Key_F5);
    EXPECT_EQ(Canvas->DrawingVars->GetDraftingSettings().snapIsoPair, (isoplane + 1) % 3);
    const std::vector<std::string> expected{"<Snap on>", "<Ortho on>", "<Polar on>",
                                            grid ? "<Grid off>" : "<Grid on>",
                                            "<Isoplane " + IsoPlaneName((isoplane + 1) % 3) + ">"};
    EXPECT_EQ(Messages, expected);
    EXPECT_EQ(Colors[0], TGraphicsColor(0x00FF00));
}

TEST_F(CanvasKeyboardGL, SelectionCyclingKeySwitchesBetweenSigns)
{
    const int32_t saved = DraftingPreferences.selectionCycling;
    Canvas->SetSelectionCycling(0);
    Key(Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Canvas->SelectionCycling(), 2);
    Key(Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Canvas->SelectionCycling(), -2);
    const std::vector<std::string> expected{"Selection cycling: badge + list", "Selection cycling off"};
    EXPECT_EQ(Messages, expected);
    Canvas->SetSelectionCycling(saved);
}

TEST_F(CanvasKeyboardGL, TypedCharactersReachTheCommandLine)
{
    TCADCommandLine commandLine;
    Canvas->SetCommandLine(&commandLine);
    QTest::keyClicks(Canvas.get(), "line");
    EXPECT_EQ(commandLine.InputText(), "LINE");
    // Without a command line the characters stay with the widget.
    Canvas->SetCommandLine(nullptr);
    QTest::keyClicks(Canvas.get(), "x");
    EXPECT_EQ(commandLine.InputText(), "LINE");
}

TEST_F(CanvasKeyboardGL, SpaceCyclesTheLassoModeWhileDragging)
{
    QTest::mousePress(Canvas.get(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 40));
    QTest::mouseMove(Canvas.get(), QPoint(320, 60));
    ASSERT_TRUE(Canvas->LassoStarted);
    EXPECT_EQ(Canvas->LassoMode, 0);
    for (const int32_t expected : {1, 2, 0}) {
        Key(Qt::Key_Space);
        EXPECT_EQ(Canvas->LassoMode, expected);
    }
    EXPECT_TRUE(Canvas->LassoModeFixed);
    QTest::mouseRelease(Canvas.get(), Qt::LeftButton, Qt::NoModifier, QPoint(320, 60));
}

TEST_F(CanvasKeyboardGL, TabStepsThroughTheSnapsUnderTheCursor)
{
    AddLine({10, 10, 0}, {20, 10, 0});
    AddLine({10.6, 5, 0}, {10.6, 10.4, 0});
    Canvas->PointPickActive = true;
    Canvas->OsnapTypes = OsnapBit(ostEndpoint);
    HoverTo(TPoint3D{10.3, 10.2, 0});
    ASSERT_TRUE(Canvas->SnapResult.Valid);
    const TPoint3D shown = Canvas->SnapResult.Point;
    Key(Qt::Key_Tab);
    ASSERT_GE(Canvas->SnapCycleIndex, 0);
    EXPECT_TRUE(Canvas->SnapResult.Point.x != shown.x || Canvas->SnapResult.Point.y != shown.y);
    test::ExpectPointNear(Canvas->CursorWorld, Canvas->SnapResult.Point);
    Key(Qt::Key_Tab);
    test::ExpectPointNear(Canvas->SnapResult.Point, shown);
    // Moving away beyond the aperture ends the cycle.
    HoverTo(TPoint3D{30, 25, 0});
    EXPECT_EQ(Canvas->SnapCycleIndex, -1);
}

} // namespace
} // namespace ordax
