// Selecting, zooming and panning on a shown canvas with the mouse.

#include "support/CanvasInputTesting.h"

#include "core/model/UUndo.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ordax {
namespace {

using CanvasMouseGL = test::CanvasInputTest;

TEST_F(CanvasMouseGL, ClickOnALineSelectsItAndShiftClickDeselects)
{
    TCADLine* line = AddLine({5, 5, 0}, {15, 5, 0});
    TCADLine* other = AddLine({5, 20, 0}, {15, 20, 0});
    Click(TPoint3D{10, 5.2, 0});
    EXPECT_TRUE(IsSelected(line));
    EXPECT_FALSE(IsSelected(other));
    EXPECT_EQ(Canvas->SelectedObjects().size(), 1u);
    // The release of that press does not pick a second time.
    EXPECT_FALSE(Canvas->PressSelected && Canvas->CanvasState == cstSelecting);
    Click(TPoint3D{10, 20, 0});
    EXPECT_TRUE(IsSelected(other));
    EXPECT_EQ(Canvas->SelectedObjects().size(), 2u); // PICKADD 2 adds
    Click(TPoint3D{10, 5, 0}, Qt::ShiftModifier);
    EXPECT_FALSE(IsSelected(line));
    EXPECT_TRUE(IsSelected(other));
    EXPECT_EQ(Canvas->CanvasState, cstNone);
}

TEST_F(CanvasMouseGL, ClickClickWindowSelectsInsideOrCrossing)
{
    TCADLine* inside = AddLine({10, 10, 0}, {14, 10, 0});
    TCADLine* crossing = AddLine({18, 12, 0}, {30, 12, 0});
    // Left to right: a window takes only what lies wholly inside.
    Click(TPoint3D{8, 16, 0});
    EXPECT_TRUE(Canvas->WindowPending);
    EXPECT_EQ(Canvas->CanvasState, cstSelecting);
    Click(TPoint3D{22, 8, 0});
    EXPECT_FALSE(Canvas->WindowPending);
    EXPECT_EQ(Canvas->CanvasState, cstNone);
    EXPECT_TRUE(IsSelected(inside));
    EXPECT_FALSE(IsSelected(crossing));
    Canvas->ClearSelection();
    // Right to left: a crossing window also takes what it cuts.
    Click(TPoint3D{22, 16, 0});
    Click(TPoint3D{8, 8, 0});
    EXPECT_TRUE(IsSelected(inside));
    EXPECT_TRUE(IsSelected(crossing));
}

TEST_F(CanvasMouseGL, PressDragWindowWithoutLasso)
{
    Canvas->SetPickAuto(1); // windows only, no lasso
    TCADLine* inside = AddLine({10, 10, 0}, {14, 10, 0});
    TCADLine* crossing = AddLine({18, 12, 0}, {30, 12, 0});
    Drag(Pixel({8, 16, 0}), {Pixel({15, 12, 0}), Pixel({22, 8, 0})});
    EXPECT_FALSE(Canvas->WindowCrossing);
    EXPECT_TRUE(IsSelected(inside));
    EXPECT_FALSE(IsSelected(crossing));
    Canvas->ClearSelection();
    Drag(Pixel({22, 16, 0}), {Pixel({15, 12, 0}), Pixel({8, 8, 0})});
    EXPECT_TRUE(Canvas->WindowCrossing);
    EXPECT_TRUE(IsSelected(inside));
    EXPECT_TRUE(IsSelected(crossing));
    EXPECT_EQ(Canvas->CanvasState, cstNone);
}

TEST_F(CanvasMouseGL, PressDragLassoSelectsWhatItSurrounds)
{
    TCADLine* inside = AddLine({10, 10, 0}, {12, 10, 0});
    TCADLine* outside = AddLine({30, 25, 0}, {32, 25, 0});
    // Drawn to the right of the press: a window lasso round the line.
    Drag(Pixel({8, 8, 0}), {Pixel({8.3, 8, 0}), Pixel({16, 8, 0}), Pixel({16, 14, 0}), Pixel({8, 14, 0})});
    EXPECT_TRUE(IsSelected(inside));
    EXPECT_FALSE(IsSelected(outside));
    EXPECT_EQ(Canvas->CanvasState, cstNone);
    // A drag of 4 pixels starts no lasso.
    Canvas->ClearSelection();
    QTest::mousePress(Canvas.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 40));
    QTest::mouseMove(Canvas.get(), QPoint(204, 40));
    EXPECT_FALSE(Canvas->LassoStarted);
    QTest::mouseMove(Canvas.get(), QPoint(205, 40));
    EXPECT_TRUE(Canvas->LassoStarted);
    EXPECT_EQ(Canvas->LassoPoints[0].X, 200);
    EXPECT_EQ(Canvas->LassoCount, 2);
    QTest::mouseRelease(Canvas.get(), Qt::LeftButton, Qt::NoModifier, QPoint(205, 40));
}

TEST_F(CanvasMouseGL, WheelZoomKeepsThePointUnderTheCursor)
{
    HoverTo(QPoint(120, 90));
    const TPoint3D before = Canvas->ScreenToWorld(TPoint{120, 90});
    const double scale = Canvas->View.ScaleX;
    Wheel(120);
    EXPECT_NEAR(Canvas->View.ScaleX, scale * 1.1, 1e-9);
    EXPECT_NEAR(Canvas->View.ScaleY, scale * 1.1, 1e-9);
    const TPoint3D after = Canvas->ScreenToWorld(TPoint{120, 90});
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);
    // A bigger delta is still one step; the other way zooms out.
    Wheel(360);
    EXPECT_NEAR(Canvas->View.ScaleX, scale * 1.21, 1e-9);
    Wheel(-120);
    EXPECT_NEAR(Canvas->View.ScaleX, scale * 1.1, 1e-9);
    // ZOOMWHEEL 1 reverses the wheel.
    SetZoomWheel(1);
    Wheel(120);
    SetZoomWheel(0);
    EXPECT_NEAR(Canvas->View.ScaleX, scale, 1e-9);
    // Quick wheel steps leave one entry in the view history.
    EXPECT_EQ(Canvas->ViewHistoryBack.size(), 1u);
}

TEST_F(CanvasMouseGL, MiddleDragPansByTheDrag)
{
    const TPoint3D grabbed = Canvas->ScreenToWorld(TPoint{100, 100});
    const double left = Canvas->View.Left, top = Canvas->View.Top;
    Drag(QPoint(100, 100), {QPoint(130, 110), QPoint(150, 120)}, Qt::MiddleButton);
    // The drawing followed the mouse: the grabbed point is under it again.
    const TPoint3D now = Canvas->ScreenToWorld(TPoint{150, 120});
    EXPECT_NEAR(now.x, grabbed.x, 1e-9);
    EXPECT_NEAR(now.y, grabbed.y, 1e-9);
    EXPECT_NEAR(Canvas->View.Left, left - 5.0, 1e-9);
    EXPECT_NEAR(Canvas->View.Top, top + 2.0, 1e-9);
    EXPECT_FALSE(Canvas->MiddlePanning);
    EXPECT_EQ(Canvas->CanvasState, cstNone);
    // With MBUTTONPAN 0 the middle button does nothing.
    SetMButtonPan(0);
    EXPECT_EQ(GetMButtonPan(), 0);
    Drag(QPoint(100, 100), {QPoint(150, 120)}, Qt::MiddleButton);
    SetMButtonPan(1);
    EXPECT_NEAR(Canvas->View.Left, left - 5.0, 1e-9);
}

TEST_F(CanvasMouseGL, DraggingASelectedLineMovesItAsOneUndoStep)
{
    TCADLine* line = AddLine({10, 10, 0}, {20, 10, 0});
    Click(TPoint3D{15, 10, 0});
    ASSERT_TRUE(IsSelected(line));
    const int32_t undoBefore = Canvas->UndoManager->UndoCount();
    Drag(Pixel({15, 10, 0}), {Pixel({15.2, 10, 0}), Pixel({18, 12, 0})});
    // The first 2 pixels stay under the threshold; the move goes from there.
    test::ExpectPointNear(line->GetPoint(0), {12.8, 12, 0});
    EXPECT_EQ(Canvas->UndoManager->UndoCount(), undoBefore + 1);
    Canvas->Undo();
    test::ExpectPointNear(line->GetPoint(0), {10, 10, 0});
}

TEST_F(CanvasMouseGL, GripDragMovesAnEndpointAndAReturnLeavesNoUndoStep)
{
    Canvas->OsnapEnabled = false;
    TCADLine* line = AddLine({10, 10, 0}, {20, 10, 0});
    Click(TPoint3D{15, 10, 0});
    ASSERT_TRUE(IsSelected(line));
    const int32_t undoBefore = Canvas->UndoManager->UndoCount();
    Drag(Pixel({20, 10, 0}), {Pixel({25, 15, 0})});
    test::ExpectPointNear(line->GetPoint(1), {25, 15, 0});
    EXPECT_EQ(Canvas->UndoManager->UndoCount(), undoBefore + 1);
    EXPECT_FALSE(Canvas->GripDragging);
    // Dragged away and snapped back onto the grip's own start: no step.
    AddLine({25, 15, 0}, {35, 25, 0});
    Canvas->OsnapEnabled = true;
    Canvas->OsnapTypes = OsnapBit(ostEndpoint);
    const int32_t undoAfterAdd = Canvas->UndoManager->UndoCount();
    const QPoint grip = Pixel({25, 15, 0});
    Drag(grip, {Pixel({30, 20, 0}), grip + QPoint(6, 0)});
    test::ExpectPointNear(line->GetPoint(1), {25, 15, 0});
    EXPECT_EQ(Canvas->UndoManager->UndoCount(), undoAfterAdd);
}

TEST_F(CanvasMouseGL, WheelZoomOnALargeDrawing)
{
    Canvas->BeginUpdate();
    for (int i = 0; i < 100000; ++i) {
        const double x = (i % 400) * 0.1, y = (i / 400) * 0.12;
        AddLine({x, y, 0}, {x + 0.05, y + 0.05, 0});
    }
    Canvas->EndUpdate();
    ASSERT_EQ(Canvas->Objects->Count(), 100000);
    HoverTo(QPoint(200, 150));
    const TPoint3D before = Canvas->ScreenToWorld(TPoint{200, 150});
    const double scale = Canvas->View.ScaleX;
    Wheel(120);
    Canvas->grabFramebuffer(); // one frame of the large drawing
    EXPECT_NEAR(Canvas->View.ScaleX, scale * 1.1, 1e-9);
    const TPoint3D after = Canvas->ScreenToWorld(TPoint{200, 150});
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);
}

} // namespace
} // namespace ordax
