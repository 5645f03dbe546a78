// The UCS icon as a handle in the plan view: a click on its body shows three
// grips (origin, X-axis end, Y-axis end); dragging the origin grip moves the
// UCS origin, dragging an axis grip turns the UCS about its Z axis. Also the
// icon's place on screen and its drawing with the grips.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "canvas/UOverlayPrimitives.h"
#include "core/text/UGLGlyphAtlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace ordax {

namespace {

using namespace overlay;

constexpr TRgb GizmoLineColour{230, 200, 60};
constexpr TRgb GripColour{0, 120, 255};
constexpr TRgb DraggedGripColour{255, 0, 0};
constexpr uint16_t UcsDragStipple = 0xF0F0;
constexpr int32_t GripHalfSize = 4; // 8 x 8 pixel squares
constexpr double SameDirectionTolerance = 1e-12;
constexpr int32_t InCorner = -1;

// The distance from a pixel to the segment a..b.
double DistanceToSegment(int32_t x, int32_t y, const TPoint& a, const TPoint& b)
{
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double lengthSquared = dx * dx + dy * dy;
    double t = 0.0;
    if (lengthSquared > 0.0)
        t = std::clamp(((x - a.X) * dx + (y - a.Y) * dy) / lengthSquared, 0.0, 1.0);
    return std::hypot(x - (a.X + t * dx), y - (a.Y + t * dy));
}

int32_t UcsSelectModeSetting = 1;

} // namespace

int32_t GetUcsSelectMode() { return UcsSelectModeSetting; }
void SetUcsSelectMode(int32_t value) { UcsSelectModeSetting = value == 0 ? 0 : 1; }

bool TCADCanvas::GetUcsIconScreenPos(int32_t& x, int32_t& y) const
{
    if (UcsDragActive) {
        const TPoint p = WorldToScreen(UcsDragOrigin);
        x = p.X;
        y = p.Y;
        return true;
    }
    if (!UCSIconAtOrigin())
        return false;
    const TPoint p = WorldToScreen(GetCurrentUcs().Origin);
    const int32_t half = UCSIconSize() / 2;
    const int32_t ruler = RulerVisible() ? RulerSize() : 0;
    // Too near an edge the icon goes back to its corner.
    if (p.X < half + ruler || p.Y < half + ruler || p.X > width() - half || p.Y > height() - half)
        return false;
    x = p.X;
    y = p.Y;
    return true;
}

TPoint TCADCanvas::GetGizmoPoint(int32_t index) const
{
    const TUcsFrame ucs = GetCurrentUcs();
    const TPoint origin = WorldToScreen(ucs.Origin);
    if (index != 1 && index != 2)
        return origin;
    // A short axis vector projected to the screen gives the direction; its
    // screen length is then set to half the icon.
    const double scale = View.ScaleX > 0.0 ? View.ScaleX : 1.0;
    const double half = UCSIconSize() / 2.0;
    const TPoint3D& axis = index == 1 ? ucs.XAxis : ucs.YAxis;
    TViewportParams params;
    GetViewParams(params);
    const TPoint2D a = WorldToScreenF(ucs.Origin, params, vpXY);
    const TPoint2D b = WorldToScreenF(AddPoints(ucs.Origin, ScaleVector(axis, half / scale)), params, vpXY);
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    if (!(length > SameDirectionTolerance))
        return origin;
    return TPoint{origin.X + int32_t(std::lround(dx / length * half)),
                  origin.Y + int32_t(std::lround(dy / length * half))};
}

int32_t TCADCanvas::HitTestGizmo(int32_t x, int32_t y) const
{
    int32_t iconX = 0;
    int32_t iconY = 0;
    if (GetUcsSelectMode() == 0 || !UCSIconVisible() || !GetUcsIconScreenPos(iconX, iconY))
        return -2;
    const std::array<TPoint, 3> grips{GetGizmoPoint(0), GetGizmoPoint(1), GetGizmoPoint(2)};
    if (GizmoActive)
        for (int32_t i = 2; i >= 0; --i)
            if (std::abs(x - grips[size_t(i)].X) <= GizmoGripTolerancePx &&
                std::abs(y - grips[size_t(i)].Y) <= GizmoGripTolerancePx)
                return i;
    if (DistanceToSegment(x, y, grips[0], grips[1]) <= GizmoBodyTolerancePx ||
        DistanceToSegment(x, y, grips[0], grips[2]) <= GizmoBodyTolerancePx)
        return -1;
    return -2;
}

bool TCADCanvas::GizmoMouseDown(int32_t x, int32_t y)
{
    if (Is3DView || CanvasState != cstNone || GripDragging || UcsDragActive || GizmoDragGrip >= 0)
        return false;
    int32_t hit = HitTestGizmo(x, y);
    if (hit == -1 && FirstObjectAtScreen(TPoint{x, y}, PickSize) != nullptr)
        hit = -2;
    if (hit >= 0) {
        GizmoDragGrip = hit;
        GizmoDragPoint = TPoint{x, y};
        InvalidateView();
        return true;
    }
    if (hit == -1) {
        GizmoActive = true;
        InvalidateView();
        return true;
    }
    if (GizmoActive) {
        GizmoActive = false;
        InvalidateView();
    }
    return false;
}

bool TCADCanvas::GizmoMouseMove(int32_t x, int32_t y)
{
    if (GizmoDragGrip < 0)
        return false;
    GizmoDragPoint = TPoint{x, y};
    InvalidateView();
    return true;
}

bool TCADCanvas::GizmoMouseUp(int32_t x, int32_t y)
{
    if (GizmoDragGrip < 0)
        return false;
    const int32_t grip = GizmoDragGrip;
    GizmoDragGrip = -1;
    TPoint3D p;
    ScreenToUcsPlane(p, TPoint{x, y});
    const TUcsFrame current = GetCurrentUcs();
    TUcsFrame frame = current;
    bool built = true;
    switch (grip) {
    case 0:
        frame.Origin = p;
        frame.Name.clear();
        break;
    case 1:
        built = MakeUcsFrameXPoint(current, current.Origin, p, frame);
        break;
    default: {
        const TPoint3D toPoint = SubPoints(p, current.Origin);
        built = MakeUcsFrame(current.Origin, CrossProduct(toPoint, current.ZAxis), toPoint, frame);
        break;
    }
    }
    if (built)
        SetUcs(frame, true);
    InvalidateView();
    return true;
}

void TCADCanvas::PaintUcsGizmo()
{
    if (Is3DView || !UCSGizmo || !GLRenderContext || (!UCSIconVisible() && !UcsDragActive))
        return;
    TGL* gl = CurrentCompatibilityFunctions();
    if (!gl)
        return;
    double angle = GetUcsRotation();
    const TPoint cursor = LastMousePoint;
    if (UcsDragActive) {
        const TPoint3D towards = UcsDragFollowsCursor ? ScreenToWorld(cursor) : UcsDragTarget;
        const double dx = towards.x - UcsDragOrigin.x;
        const double dy = towards.y - UcsDragOrigin.y;
        if (std::hypot(dx, dy) > SameDirectionTolerance)
            angle = std::atan2(dy, dx);
    }
    int32_t x = InCorner;
    int32_t y = InCorner;
    const bool atPosition = GetUcsIconScreenPos(x, y);
    if (UcsDragActive && UcsDragFollowsCursor && atPosition) {
        BeginOverlay(*gl);
        const std::array<TPoint, 2> line{TPoint{x, y}, cursor};
        Outline(*gl, line, false, GizmoLineColour, 1.0f, UcsDragStipple);
    }
    // The icon drawer serves the 3D view too: what this draw changes goes
    // back afterwards.
    const bool visible = UCSGizmo->Visible;
    const double offset = UCSGizmo->AngleOffset2D;
    const std::optional<TColor> axisColour = UCSGizmo->AxisColor;
    UCSGizmo->Visible = true;
    UCSGizmo->AngleOffset2D = angle;
    if (UcsIconColourMode)
        UCSGizmo->AxisColor = UcsIconColour();
    UCSGizmo->Draw(&GLRenderContext->GlyphAtlas(), Camera, false, width(), height(), RulersShown() ? RulerSize() : 0,
                   ViewTwist(), atPosition ? x : InCorner, atPosition ? y : InCorner);
    UCSGizmo->Visible = visible;
    UCSGizmo->AngleOffset2D = offset;
    UCSGizmo->AxisColor = axisColour;
    if (!GizmoActive && GizmoDragGrip < 0)
        return;
    BeginOverlay(*gl);
    if (GizmoDragGrip >= 0) {
        const std::array<TPoint, 2> line{GetGizmoPoint(GizmoDragGrip), GizmoDragPoint};
        Outline(*gl, line, false, GizmoLineColour, 1.0f, NoStipple);
    }
    for (int32_t i = 0; i < 3; ++i) {
        const TPoint c = GetGizmoPoint(i);
        const std::array<TPoint, 4> square{TPoint{c.X - GripHalfSize, c.Y - GripHalfSize},
                                           TPoint{c.X + GripHalfSize, c.Y - GripHalfSize},
                                           TPoint{c.X + GripHalfSize, c.Y + GripHalfSize},
                                           TPoint{c.X - GripHalfSize, c.Y + GripHalfSize}};
        FillFan(*gl, square, i == GizmoDragGrip ? DraggedGripColour : GripColour, 255);
    }
}

} // namespace ordax
