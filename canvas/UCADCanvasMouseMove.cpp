// The mouse-move handler: the drags a press started (fly look, orbit, pans,
// window and lasso selection, press-and-drag moves, grip drags), hover over
// the view cube and the UCS gizmo, then the cursor point (UCADCanvasCursor),
// the selection previews, the idle hover highlight and the repaint policy.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"

#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace ordax {

namespace {

constexpr double FlyDegreesPerPixel = 0.2;
constexpr double FlyPitchLimit = 89.0;
// Orbiting turns the view this far per pixel of mouse travel.
constexpr double OrbitDegreesPerPixel = 0.5;
constexpr int32_t DragThresholdPx = 5;
constexpr int32_t LassoStepPx = 3;
constexpr size_t LassoInitialRoom = 64;

bool Beyond(const TPoint& a, int32_t x, int32_t y, int32_t distance)
{
    return std::abs(x - a.X) >= distance || std::abs(y - a.Y) >= distance;
}

TShiftState ButtonBits() { return ShiftStateBit(ssLeft) | ShiftStateBit(ssRight) | ShiftStateBit(ssMiddle); }

double WrapAzimuth(double azimuth)
{
    while (azimuth < 0.0)
        azimuth += 360.0;
    while (azimuth >= 360.0)
        azimuth -= 360.0;
    return azimuth;
}

} // namespace

void TCADCanvas::MouseMove(TShiftState shift, int32_t x, int32_t y)
{
    const bool dragHandled = DragsAndNavigation(shift, x, y);
    const bool buttonHeld = MouseIsDown || (shift & ButtonBits()) != 0;
    if (!dragHandled && !buttonHeld)
        CursorPointPipeline(shift, x, y);
    // The host's hook comes after the cursor point, so that a running
    // command's hover preview follows this move rather than the one before.
    if (OnMouseMove)
        OnMouseMove(*this, shift, x, y);
    if (dragHandled) {
        InvalidateView();
        return;
    }
    DrawingToolRubberBand();
    if (CanvasState == cstPanning)
        ResetOsnapResult(SnapResult);
    if (x == LastMousePoint.X && y == LastMousePoint.Y)
        return;
    LastMousePoint = TPoint{x, y};
    SelectionPreviewsAndHover(x, y);
    RepaintAfterMove();
}

// The steps that may end the handler (true): they are done with the move.
bool TCADCanvas::DragsAndNavigation(TShiftState shift, int32_t x, int32_t y)
{
    // TODO: array grip hover comes first here once the canvas has array
    // grips.
    if (GizmoMouseMove(x, y))
        return true;
    if (HasShiftState(shift, ssLeft) && RulerDragKind != 0) {
        RulerDragMove(x, y);
        return true;
    }
    if (HasShiftState(shift, ssLeft) && MTextMouseSelecting) {
        MTextEditMouseSelect(x, y);
        return true;
    }
    if (Camera.Mode == cmFly) {
        if (!FlyLookStarted) {
            FlyLookStarted = true;
            FlyLookPos = TPoint{x, y};
            return true;
        }
        const int32_t dx = x - FlyLookPos.X, dy = y - FlyLookPos.Y;
        FlyLookPos = TPoint{x, y};
        const TPoint3D& d = Camera.Direction;
        double yaw = std::atan2(d.y, d.x) / RadiansPerDegree;
        double pitch = std::asin(std::clamp(d.z / std::max(VectorLength(d), 1e-12), -1.0, 1.0)) / RadiansPerDegree;
        yaw -= FlyDegreesPerPixel * dx;
        pitch = std::clamp(pitch - FlyDegreesPerPixel * dy, -FlyPitchLimit, FlyPitchLimit);
        Camera.Direction = TPoint3D{std::cos(pitch * RadiansPerDegree) * std::cos(yaw * RadiansPerDegree),
                                    std::cos(pitch * RadiansPerDegree) * std::sin(yaw * RadiansPerDegree), std::sin(pitch * RadiansPerDegree)};
        UpdateCameraMatrix(Camera);
        return true;
    }
    if (Orbiting || MiddleOrbiting) {
        const int32_t dx = x - OrbitLastPos.X, dy = y - OrbitLastPos.Y;
        OrbitLastPos = TPoint{x, y};
        if (dx == 0 && dy == 0)
            return true;
        if (!Is3DView)
            Enter3DView();
        Camera.Azimuth = WrapAzimuth(Camera.Azimuth - OrbitDegreesPerPixel * dx);
        Camera.Elevation = std::clamp(Camera.Elevation + OrbitDegreesPerPixel * dy, -90.0, 90.0);
        UpdateCameraMatrix(Camera);
        return true;
    }
    if (OrbitPanning) {
        const int32_t dx = x - OrbitLastPos.X, dy = y - OrbitLastPos.Y;
        OrbitLastPos = TPoint{x, y};
        const double u = dx / View.ScaleX, v = -dy / View.ScaleY;
        const auto& m = Camera.ViewMatrix.m;
        const TPoint3D right{m[0][0], m[0][1], m[0][2]}, up{m[1][0], m[1][1], m[1][2]};
        Camera.Target = SubPoints(Camera.Target, AddPoints(ScaleVector(right, u), ScaleVector(up, v)));
        UpdateCameraMatrix(Camera);
        return true;
    }
    if (ViewCube && ViewCube->MouseMove(x, y))
        InvalidateView();
    if (UCSGizmo && UCSGizmo->Visible && CanvasState != cstPanning) {
        const int32_t hoverBefore = UCSGizmo->HoverCode();
        if (UCSGizmo->MouseMove(x, y, shift)) {
            setCursor(UCSGizmo->Cursor == crDefault ? Qt::ArrowCursor : Qt::PointingHandCursor);
            return true;
        }
        if (hoverBefore != 0 && UCSGizmo->HoverCode() == 0)
            InvalidateView();
    }
    const bool buttonHeld = MouseIsDown || (shift & (ShiftStateBit(ssLeft) | ShiftStateBit(ssMiddle))) != 0;
    if (CanvasState == cstPanning && buttonHeld && !PanActiveViewport(x, y)) {
        if (cursor().shape() != Qt::PointingHandCursor)
            setCursor(Qt::PointingHandCursor);
        const int32_t dx = x - LastMousePoint.X, dy = y - LastMousePoint.Y;
        if (dx != 0 || dy != 0) {
            if (Is3DView) {
                const double u = dx / View.ScaleX, v = -dy / View.ScaleY;
                const auto& m = Camera.ViewMatrix.m;
                const TPoint3D right{m[0][0], m[0][1], m[0][2]}, up{m[1][0], m[1][1], m[1][2]};
                Camera.Target = SubPoints(Camera.Target, AddPoints(ScaleVector(right, u), ScaleVector(up, v)));
                UpdateCameraMatrix(Camera);
                LastMousePoint = TPoint{x, y};
                InvalidateView();
            } else {
                PanByPixels(TPoint{x, y});
            }
        }
    }
    if (WindowPending && !MouseIsDown && CanvasState == cstSelecting) {
        WindowCrossing = WindowStart.X > x;
        InvalidateView();
    }
    if (MouseIsDown && CanvasState == cstSelecting) {
        WindowCrossing = PressPoint.X > x;
        if ((PickAuto() & 4) != 0 && PickDrag != 0) {
            if (!LassoStarted && Beyond(PressPoint, x, y, DragThresholdPx)) {
                LassoStarted = true;
                if (!LassoModeFixed)
                    LassoMode = x < PressPoint.X ? 1 : 0;
                LassoPoints.assign(LassoInitialRoom, TPoint{});
                LassoPoints[0] = PressPoint;
                LassoCount = 1;
            }
            if (LassoStarted && Beyond(LassoPoints[size_t(LassoCount - 1)], x, y, LassoStepPx)) {
                if (size_t(LassoCount) == LassoPoints.size())
                    LassoPoints.resize(LassoPoints.size() * 2);
                LassoPoints[size_t(LassoCount++)] = TPoint{x, y};
            }
        }
        InvalidateView();
    }
    if (MouseIsDown && CanvasState == cstMoving && Beyond(PressPoint, x, y, DragThresholdPx)) {
        if (GripDragging)
            DragGripTo(TPoint{x, y});
        else if (!SelectedObjects().empty())
            MoveSelectionBy(SubPoints(ScreenToWorld(TPoint{x, y}), ScreenToWorld(LastMousePoint)));
    }
    return false;
}

void TCADCanvas::SelectionPreviewsAndHover(int32_t x, int32_t y)
{
    const TPoint at{x, y};
    if (CanvasState == cstSelecting && IsSelectionPreviewOn(ObjectPickPrompt)) {
        if (LassoStarted)
            ShapePreview(std::vector<TPoint>(LassoPoints.begin(),
                                             LassoPoints.begin() + std::clamp<ptrdiff_t>(LassoCount, 0, ptrdiff_t(LassoPoints.size()))),
                         LassoMode);
        else if (WindowPending)
            RectanglePreview(WindowStart, at, WindowStart.X > x);
        else if (MouseIsDown && Beyond(PressPoint, x, y, DragThresholdPx))
            RectanglePreview(PressPoint, at, PressPoint.X > x);
    }
    if (CanvasState == cstNone && CurrentTool() == dtNone && !PointPickActive && !MouseIsDown &&
        IsSelectionPreviewOn(ObjectPickPrompt))
        UpdateHoverCandidates(at);
    if (PointPickActive) {
        HoverCountShown = 0;
        HoverCandidates.clear();
    }
}

void TCADCanvas::RepaintAfterMove()
{
    const bool idle = CanvasState == cstNone && !PointPickActive && !ObjectPickPrompt && !MouseIsDown;
    if (!idle) {
        InvalidateView();
        return;
    }
    // Idle moves repaint at most once per timer period.
    if (!RepaintPending && RepaintTimer) {
        RepaintPending = true;
        RepaintTimer->start();
    }
}

} // namespace ordax
