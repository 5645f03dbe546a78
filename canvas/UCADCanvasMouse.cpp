// Button presses and releases, the wheel, and the mouse entering and leaving
// the view. A press goes, in a fixed order, to the snap menu, the point
// filters, the running command, the orbit tool, the view cube, the UCS
// gizmo, the special pick tools and finally the canvas's own state machine
// (selection, grips, moves, pans, zoom window); the release ends what the
// press began. Also the Qt event hooks that feed these handlers.

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"

#include "canvas/UCADCanvasOwned.h"
#include "platform/TickCount.h"
#include "core/model/UDebugLog.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace ordax {

TSnapMenuHook SnapMenuHook;
TObjectDoubleClickHook InsertDoubleClickHook;
TObjectDoubleClickHook LegendDoubleClickHook;

namespace {

constexpr uint64_t DoubleClickMs = 500;
constexpr int32_t DoubleClickSlackPx = 4;
constexpr int32_t GripAperture = 12;
// A release this close to the press (on both axes) is a click, not a drag.
constexpr int32_t ClickSlackPx = 5;
constexpr int32_t CyclingSlackPx = 10;
constexpr int32_t MiddleDragPx = 4;
constexpr int32_t SyntheticCoordinate = -99999;

// A typed or scripted point's press position lies on nothing.
bool IsSyntheticPosition(const TPoint& pt)
{
    return pt.X == SyntheticCoordinate && pt.Y == SyntheticCoordinate;
}


bool Within(const TPoint& a, int32_t x, int32_t y, int32_t slack)
{
    return std::abs(a.X - x) <= slack && std::abs(a.Y - y) <= slack;
}

// Own double-click detection: a second press soon enough and near enough
// to the first; the pair is then used up.
bool IsSecondClick(uint64_t& lastTime, TPoint& lastPos, int32_t x, int32_t y)
{
    const uint64_t now = TickCount64();
    if (lastTime != 0 && now - lastTime <= DoubleClickMs && Within(lastPos, x, y, DoubleClickSlackPx)) {
        lastTime = 0;
        return true;
    }
    lastTime = now;
    lastPos = TPoint{x, y};
    return false;
}

Qt::CursorShape QtCursor(TCursor cursor)
{
    return cursor == crHandPoint ? Qt::PointingHandCursor : cursor == crSizeAll ? Qt::SizeAllCursor : Qt::ArrowCursor;
}

} // namespace

// ---- Qt event hooks ------------------------------------------------------------------

void TCADCanvas::mousePressEvent(QMouseEvent* event)
{
    TMouseButton button;
    if (!MouseButtonFromQt(event->button(), button))
        return;
    const QPoint p = event->position().toPoint();
    MouseDown(button, ShiftStateFromQt(event->modifiers(), event->buttons()), p.x(), p.y());
    event->accept();
}

void TCADCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    TMouseButton button;
    if (!MouseButtonFromQt(event->button(), button))
        return;
    const QPoint p = event->position().toPoint();
    MouseDown(button, ShiftStateFromQt(event->modifiers(), event->buttons()) | ShiftStateBit(ssDouble), p.x(), p.y());
    event->accept();
}

void TCADCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    MouseMove(ShiftStateFromQt(event->modifiers(), event->buttons()), p.x(), p.y());
    event->accept();
}

void TCADCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    TMouseButton button;
    if (!MouseButtonFromQt(event->button(), button))
        return;
    const QPoint p = event->position().toPoint();
    MouseUp(button, ShiftStateFromQt(event->modifiers(), event->buttons()), p.x(), p.y());
    event->accept();
}

void TCADCanvas::wheelEvent(QWheelEvent* event)
{
    const int32_t delta = event->angleDelta().y();
    if (delta == 0) {
        event->ignore();
        return;
    }
    const QPoint p = event->position().toPoint();
    DoMouseWheel(ShiftStateFromQt(event->modifiers(), event->buttons()), delta, TPoint{p.x(), p.y()});
    event->accept();
}

void TCADCanvas::enterEvent(QEnterEvent* event)
{
    MouseEnter();
    QOpenGLWidget::enterEvent(event);
}

void TCADCanvas::leaveEvent(QEvent* event)
{
    MouseLeave();
    QOpenGLWidget::leaveEvent(event);
}

bool TCADCanvas::focusNextPrevChild(bool) { return false; }

// ---- Press ------------------------------------------------------------------------------

void TCADCanvas::MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y)
{
    const TPoint at{x, y};
    if (button == mbRight && HasShiftState(shift, ssShift) && IsPointInputActive() && SnapMenuHook) {
        SuppressRightUp = true;
        const QPoint screen = mapToGlobal(QPoint(x, y));
        SnapMenuHook(*this, TPoint{screen.x(), screen.y()});
        return;
    }
    if (button == mbLeft && PointFilter != 0 && IsPointInputActive() && !ConsumePointFilterClick()) {
        SwallowLeftUp = true;
        RestoreOsnapOverride();
        InvalidateView();
        return;
    }
    if (button == mbLeft)
        ResetTracking();
    ClickHandled = false;
    if (OnMouseDown)
        OnMouseDown(*this, button, shift, x, y);
    MouseIsDown = true;
    PressPoint = LastMousePoint = at;
    PressSelected = false;
    // A left or right press while a tool takes points uses up the values
    // typed for that point; a typed point's own press keeps the command line.
    const bool endsTypedValues = button == mbLeft || button == mbRight;
    if (ClickHandled) {
        if (endsTypedValues && IsPreviewActive())
            ResetDynInput(!SyntheticClick);
        InvalidateView();
        return;
    }
    if (CurrentTool() == dtOrbit) {
        if (button == mbLeft) {
            Orbiting = true;
            OrbitLastPos = at;
        } else if (button == mbMiddle) {
            OrbitLastPos = at;
            OrbitPanning = true;
        } else {
            FCurrentTool = ToolBeforeOrbit;
            CanvasState = cstNone;
            InvalidateView();
        }
        return;
    }
    if (button != mbMiddle && ViewCube && ViewCube->MouseDown(x, y))
        return;
    if (button == mbLeft && !SyntheticClick && GizmoMouseDown(x, y))
        return;
    if (UCSGizmo && UCSGizmo->Visible && UCSGizmo->MouseDown(x, y, button, shift))
        return;
    if (IsEditingTableCell() && !HasShiftState(shift, ssDouble))
        CommitTableCellEdit();
    if (MTextEditMouseDown(button, shift, x, y))
        return;
    // A typed point's press position lies nowhere: its point is CursorWorld.
    const TPoint3D pressWorld = SyntheticClick                      ? CursorWorld
                                : OsnapEnabled && SnapResult.Valid ? SnapResult.Point
                                                                   : ScreenToWorld(at);
    if (!SyntheticClick && focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
    if (endsTypedValues && CanvasState == cstDrawing)
        ResetDynInput(!SyntheticClick);
    switch (button) {
    case mbLeft:
        LeftButtonDown(shift, x, y, pressWorld);
        break;
    case mbMiddle:
        MiddleButtonDown(shift, x, y);
        break;
    case mbRight:
        RightButtonDown(shift, x, y, pressWorld);
        break;
    default:
        break;
    }
}

void TCADCanvas::LeftButtonDown(TShiftState shift, int32_t x, int32_t y, const TPoint3D& pressWorld)
{
    if (HasShiftState(shift, ssDouble))
        LastLeftClickTime = 0; // the pair is complete: a third press starts a new one
    else if (IsSecondClick(LastLeftClickTime, LastLeftClickPos, x, y))
        shift |= ShiftStateBit(ssDouble);
    if (HasShiftState(shift, ssDouble) && DoubleClickObject(x, y))
        return;
    switch (CurrentTool()) {
    case dtPickSectionLine:
        if (SectionLineAttachClick(x, y))
            return;
        break;
    case dtPickPoint: {
        CancelTools();
        TPickPointEvent receiver = std::move(PickPointCallback);
        PickPointCallback = nullptr;
        if (receiver)
            receiver(*this, pressWorld, false);
        ReportMessage("Command:", ColorCommand, true);
        InvalidateView();
        return;
    }
    case dtBoundaryPick:
    case dtWipeout: {
        PickPoints.push_back(CursorWorld);
        const char* what = CurrentTool() == dtWipeout ? "Wipeout" : "Boundary";
        ReportMessage(fmt::format("{} point {}: ({})", what, PickPoints.size(), FormatPoint(CursorWorld.x, CursorWorld.y)),
                      ColorPlain, false);
        ReportMessage("Pick next point (right-click to finish):", ColorPrompt, true);
        InvalidateView();
        return;
    }
    default:
        break;
    }
    switch (CanvasState) {
    case cstNone:
        IdleClick(shift, x, y);
        break;
    case cstDrawing:
        SetLastPoint(CursorWorld);
        DrawingToolClick(CursorWorld);
        break;
    case cstSelecting:
        if (WindowPending) {
            WindowPending = false;
            const bool crossing = WindowStart.X > x;
            SelectInRect(TRect{std::min(WindowStart.X, x), std::min(WindowStart.Y, y), std::max(WindowStart.X, x),
                               std::max(WindowStart.Y, y)},
                         crossing, HasShiftState(shift, ssShift));
            PressSelected = true;
            CanvasState = cstNone;
            InvalidateView();
        }
        break;
    case cstZooming:
        if (!ZoomWindowStarted) {
            ZoomWindowCorner = TPoint{x, y};
            ZoomWindowStarted = true;
            BeginZoomWindow(ZoomWindowCorner);
        } else {
            ZoomWindowStarted = false;
            EndZoomWindow();
            ZoomToScreenRect(ZoomWindowCorner, TPoint{x, y});
            CanvasState = cstNone;
            if (OnStateChanged)
                OnStateChanged(*this, CanvasState);
        }
        break;
    default:
        break;
    }
}

void TCADCanvas::ClearGripFields()
{
    GripObject = nullptr;
    GripIndex = -1;
    GripDragging = false;
}

void TCADCanvas::StartMoveDrag()
{
    CanvasState = cstMoving;
    MoveCommand = std::make_unique<TSetPositionsCommand>(SelectedObjects());
    MoveCommand->CaptureOld();
    HideSelectionFromBatches();
}

void TCADCanvas::IdleClick(TShiftState shift, int32_t x, int32_t y)
{
    const TPoint at{x, y};
    if (ClickHandled)
        return;
    if (HasShiftState(shift, ssCtrl) && !ViewportGripAt(at)) {
        PushViewHistory(false);
        CtrlPanning = true;
        CanvasState = cstPanning;
        setCursor(QtCursor(crHandPoint));
        return;
    }
    TDrawObject* gripObject;
    int32_t gripIndex;
    if (GripAt(at, GripAperture, gripObject, gripIndex)) {
        GripObject = gripObject;
        GripIndex = gripIndex;
        CanvasState = cstMoving;
        GripDragging = true;
        TPoint3DArray grips;
        gripObject->GetGripPoints(grips);
        GripOrigin = grips[size_t(gripIndex)];
        MoveCommand.reset();
        gripObject->BeginUpdate();
        MarkObjectDynamic(gripObject);
        return;
    }
    if (TableCellPress(shift, x, y))
        return;
    if (WouldShowCyclingList(at)) {
        CyclingPending = true;
        CyclingPos = at;
        CyclingShift = HasShiftState(shift, ssShift);
        ClearGripFields();
        PressSelected = true;
        CanvasState = cstNone;
        return;
    }
    const auto& selected = SelectedObjects();
    const bool singleGripEdited = selected.size() == 1 && IsSectionLineCandidate(selected.front());
    const bool onSelection = !IsSyntheticPosition(at) && IsPointOnSelection(ScreenToWorld(at));
    if (singleGripEdited && onSelection)
        return; // edited through its grips, never dragged whole
    if (onSelection) {
        ClearGripFields();
        StartMoveDrag();
        return;
    }
    ClearGripFields();
    if (PickAt(at, HasShiftState(shift, ssShift))) {
        PressSelected = true;
        const auto& now = SelectedObjects();
        if (now.empty() || (now.size() == 1 && IsSectionLineCandidate(now.front())))
            CanvasState = cstNone;
        else
            StartMoveDrag();
        return;
    }
    if ((PickAuto() & 5) != 0) {
        WindowCrossing = false;
        CanvasState = cstSelecting;
        LassoStarted = false;
        LassoModeFixed = false;
        LassoCount = 0;
        return;
    }
    if ((PickAdd() == 0 || PickAdd() == 3) && !HasShiftState(shift, ssShift))
        ClearSelection();
    CanvasState = cstNone;
}

void TCADCanvas::MiddleButtonDown(TShiftState shift, int32_t x, int32_t y)
{
    if (GetMButtonPan() == 0)
        return;
    if (HasShiftState(shift, ssDouble) || IsSecondClick(LastMiddleClickTime, LastMiddleClickPos, x, y)) {
        LastMiddleClickTime = 0;
        PushViewHistory(false);
        ZoomExtents();
        return;
    }
    if (HasShiftState(shift, ssShift) && MasterCanvas == nullptr) {
        MiddleOrbiting = true;
        OrbitLastPos = TPoint{x, y};
        return;
    }
    BeginMiddlePan();
}

void TCADCanvas::RightButtonDown(TShiftState shift, int32_t x, int32_t y, const TPoint3D&)
{
    if (HasShiftState(shift, ssCtrl) && ToggleViewportAt(x, y))
        return;
    if (MiddlePanning) {
        EndMiddlePan();
        return;
    }
    if (DrawingToolRightClick())
        return;
    if (CurrentTool() != dtNone || ToolObject() != nullptr)
        return;
    if (OnContextPopup) {
        MouseIsDown = false;
        SuppressRightUp = true;
        OnContextPopup(*this);
    } else {
        ReportMessage("#REPEAT", ColorPlain, false);
    }
}

void TCADCanvas::EndMiddlePan()
{
    MiddlePanning = false;
    CanvasState = cstNone;
    ShowDrawingCursor();
    if (OnStateChanged)
        OnStateChanged(*this, CanvasState);
}

// ---- Release ---------------------------------------------------------------------------

void TCADCanvas::MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y)
{
    if (button == mbRight && SuppressRightUp) {
        SuppressRightUp = false;
        return;
    }
    if (button == mbLeft && SwallowLeftUp) {
        SwallowLeftUp = false;
        return;
    }
    if (button == mbLeft) {
        RestoreOsnapOverride();
        ResetSnapCycle();
    }
    if (OnMouseUp)
        OnMouseUp(*this, button, shift, x, y);
    MTextMouseSelecting = false;
    RulerDragKind = 0;
    MouseIsDown = false;
    if (CyclingPending) {
        CyclingPending = false;
        if (button == mbLeft && Within(CyclingPos, x, y, CyclingSlackPx)) {
            ShowCyclingListAt(CyclingPos, CyclingShift);
            return;
        }
    }
    if (CurrentTool() == dtOrbit) {
        Orbiting = false;
        OrbitPanning = false;
        return;
    }
    if (ViewCube)
        ViewCube->MouseUp(x, y);
    if (button == mbLeft && GizmoMouseUp(x, y))
        return;
    if (UCSGizmo && UCSGizmo->Visible && UCSGizmo->MouseUp())
        return;
    if (button == mbMiddle) {
        if (!Within(PressPoint, x, y, MiddleDragPx))
            LastMiddleClickTime = 0; // a drag never counts as the first click of a double click
        if (MiddleOrbiting) {
            MiddleOrbiting = false;
            return;
        }
        if (MiddlePanning) {
            MiddlePanning = false;
            if (PanResumesDrawing && CurrentTool() != dtNone)
                CanvasState = cstDrawing;
            else
                CanvasState = WindowPending ? cstSelecting : cstNone;
            PanResumesDrawing = false;
            ShowDrawingCursor();
            if (OnStateChanged)
                OnStateChanged(*this, CanvasState);
            return;
        }
    }
    switch (CanvasState) {
    case cstPanning:
        CanvasState = cstNone;
        ShowDrawingCursor();
        // TODO: a Ctrl+click picks an item of an associative array once
        // arrays exist.
        CtrlPanning = false;
        break;
    case cstSelecting:
        ReleaseSelecting(shift, x, y);
        break;
    case cstMoving:
        ReleaseMoving();
        break;
    default:
        break;
    }
}

void TCADCanvas::ReleaseSelecting(TShiftState shift, int32_t x, int32_t y)
{
    const bool shiftHeld = HasShiftState(shift, ssShift);
    if (LassoStarted) {
        EndLassoDrag(shiftHeld || SelectRemoveMode);
    } else if (Within(PressPoint, x, y, ClickSlackPx - 1)) {
        const bool hit = !PressSelected && PickAt(TPoint{x, y}, shiftHeld);
        if (!hit && !PressSelected && (PickAuto() & 1) != 0 && PickDrag != 1) {
            WindowPending = true;
            WindowStart = PressPoint;
            InvalidateView();
            return;
        }
    } else {
        WindowCrossing = PressPoint.X > x;
        SelectInRect(TRect{std::min(PressPoint.X, x), std::min(PressPoint.Y, y), std::max(PressPoint.X, x),
                           std::max(PressPoint.Y, y)},
                     WindowCrossing, shiftHeld);
    }
    CanvasState = cstNone;
    InvalidateView();
}

void TCADCanvas::ReleaseMoving()
{
    if (GripDragging) {
        EndGripDrag();
        if (GripObject != nullptr) {
            GripObject->EndUpdate();
            EndObjectDynamic(GripObject);
        }
    } else {
        FinishMoveDrag();
        ShowSelectionInBatches();
    }
    GripDragging = false;
    CanvasState = cstNone;
    // TODO: the object inspector shows the dragged object again once it exists.
    InvalidateView();
}

// ---- Wheel, enter and leave ---------------------------------------------------------------

bool TCADCanvas::DoMouseWheel(TShiftState shift, int32_t wheelDelta, const TPoint& mousePos)
{
    if (OnMouseWheel)
        OnMouseWheel(*this, shift, wheelDelta, mousePos);
    const bool zoomIn = (wheelDelta > 0) != (GetZoomWheel() == 1);
    const double step = WheelZoomStep();
    double factor;
    const bool zooms = WheelZoomFactor(View.ScaleX, step, zoomIn, factor);
    if (Is3DView) {
        if (!zooms)
            return true;
        const TPoint3D before = ScreenToWorld(LastMousePoint);
        const double halfWidth = (View.Right - View.Left) / 2.0 / factor;
        const double halfHeight = (View.Top - View.Bottom) / 2.0 / factor;
        View.ScaleX *= factor;
        View.ScaleY *= factor;
        View.Left = View.CenterX - halfWidth;
        View.Right = View.CenterX + halfWidth;
        View.Bottom = View.CenterY - halfHeight;
        View.Top = View.CenterY + halfHeight;
        const TPoint3D after = ScreenToWorld(LastMousePoint);
        Camera.Target = AddPoints(Camera.Target, SubPoints(before, after));
        UpdateCameraMatrix(Camera);
        InvalidateView();
        return true;
    }
    if (ZoomActiveViewport(zoomIn, step))
        return true;
    DebugLogFmt("Wheel", "Paper zoom path. ActiveVP=%s Scale=%.4f", ActiveViewport != nullptr ? "yes" : "no",
                View.ScaleX);
    if (!zooms)
        return true;
    const TPoint3D p = ScreenToWorld(LastMousePoint);
    PushViewHistory(true);
    ZoomAt(factor, p);
    return true;
}

void TCADCanvas::ShowDrawingCursor()
{
    // The frame draws the canvas's own cross-hair.
    setCursor(Qt::BlankCursor);
}

void TCADCanvas::MouseEnter()
{
    MouseInside = true;
    if (CanvasState != cstPanning)
        ShowDrawingCursor();
    InvalidateView();
}

void TCADCanvas::MouseLeave()
{
    MouseInside = false;
    unsetCursor();
    InvalidateView();
}

} // namespace ordax
