// Rectangles and drags over the view in pixels: the zoom window, the dotted
// rectangle of rectangle picking, the grey ghosts of what a command moves,
// copies, rotates or scales, the guide of a press-and-drag move with its
// distance and angle, and the rectangle, line and text helpers that
// commands and the main window draw with.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "canvas/UOverlayPrimitives.h"
#include "civil/UAECC_POINT.h"
#include "core/model/UDebugLog.h"
#include "core/render/UCADRenderContext.h"
#include "core/text/UGLGlyphAtlas.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <memory>
#include <numbers>
#include <string>

namespace ordax {

namespace {

using namespace overlay;

constexpr TColor GhostColor = 0x808080;
constexpr TRgb GhostLine{128, 128, 128};
constexpr TRgb ZoomFill{0, 200, 0};
constexpr uint8_t ZoomFillAlpha = 50;
constexpr TRgb ZoomEdge{0, 255, 0};
constexpr float ZoomEdgeWidth = 2.0f;
constexpr TRgb PickRectEdge{0, 200, 255};
constexpr double DegenerateTolerance = 1e-12;
constexpr double MinScaleFactor = 1e-6;

// The move guide: a green dotted line with a cross at the press point and a
// label box beside the pointer.
constexpr int32_t GuideThresholdPx = 5;
constexpr TRgb GuideColor{0, 255, 0};
constexpr int32_t GuideCrossArm = 5;
constexpr int32_t GuideCharWidth = 7;
constexpr int32_t GuideTextHeight = 14;
constexpr int32_t GuideOffset = 14;
constexpr int32_t GuideRise = 20;

} // namespace

// ---- Helpers for callers outside the canvas ------------------------------------

void TCADCanvas::DrawTintedRect(const TPoint& p1, const TPoint& p2, uint8_t red, uint8_t green, uint8_t blue,
                                        bool dashed, uint8_t alpha)
{
    TGL* gl = CurrentCompatibilityFunctions();
    if (!gl || IsClickSized(p1, p2))
        return;
    BeginOverlay(*gl);
    const auto corners = RectCorners(p1, p2);
    const TRgb color{red, green, blue};
    FillFan(*gl, corners, color, alpha);
    Outline(*gl, corners, true, color, 1.0f, dashed ? DashStipple : NoStipple);
}

void TCADCanvas::DrawOverlayLine(const TPoint& p1, const TPoint& p2, uint8_t red, uint8_t green, uint8_t blue,
                                 bool dotted)
{
    TGL* gl = CurrentCompatibilityFunctions();
    if (!gl || (p1.X == p2.X && p1.Y == p2.Y))
        return;
    BeginOverlay(*gl);
    const std::array<TPoint, 2> line{p1, p2};
    Outline(*gl, line, false, TRgb{red, green, blue}, 1.0f, dotted ? DotStipple : NoStipple);
}

void TCADCanvas::DrawOverlayText(int32_t x, int32_t y, const std::string& text, TGraphicsColor color)
{
    if (GLRenderContext)
        GLRenderContext->GlyphAtlas().DrawText(x, y, text, "Sans", -11, 0, color, 0);
}

// ---- Zoom window and dotted rectangle ----------------------------------------

void TCADCanvas::DrawZoomRectangle()
{
    TGL* gl = CurrentCompatibilityFunctions();
    if (!gl || !ZoomRectVisible || IsClickSized(ZoomWindowCorner, LastMousePoint))
        return;
    BeginOverlay(*gl);
    const auto corners = RectCorners(ZoomWindowCorner, LastMousePoint);
    FillFan(*gl, corners, ZoomFill, ZoomFillAlpha);
    Outline(*gl, corners, true, ZoomEdge, ZoomEdgeWidth, NoStipple);
}

void TCADCanvas::BeginDottedRect(const TPoint& start)
{
    DottedRectStart = start;
    DottedRectOn = true;
    InvalidateView();
}

void TCADCanvas::EndDottedRect()
{
    DottedRectOn = false;
    InvalidateView();
}

void TCADCanvas::DrawPickRectangle()
{
    TGL* gl = CurrentCompatibilityFunctions();
    if (!gl || !DottedRectOn || IsClickSized(DottedRectStart, LastMousePoint))
        return;
    BeginOverlay(*gl);
    Outline(*gl, RectCorners(DottedRectStart, LastMousePoint), true, PickRectEdge, 1.0f, DotStipple);
}

// ---- Ghost drags -----------------------------------------------------------------

void TCADCanvas::BeginSelectionDrag(TGhostDragMode mode, const TPoint3D& basePoint, double value)
{
    DragDisplayRequested = false;
    GhostDragMode = mode;
    GhostBasePoint = basePoint;
    GhostCurrentPoint = basePoint;
    GhostValue = value;
}

void TCADCanvas::UpdateDragPoint(const TPoint3D& p) { GhostCurrentPoint = p; }

void TCADCanvas::EndSelectionDrag()
{
    GhostDragMode = gdmNone;
    DragDisplayRequested = false;
    if (isValid())
        InvalidateView();
}

void TCADCanvas::BeginObjectsDrag(const TCanvasRefList& objects, const TPoint3D& basePoint)
{
    GhostObjects = objects;
    DragDisplayRequested = false;
    GhostDragMode = gdmObjects;
    GhostBasePoint = basePoint;
    GhostCurrentPoint = basePoint;
}

void TCADCanvas::EndObjectsDrag()
{
    if (GhostDragMode != gdmObjects)
        return;
    GhostObjects.clear();
    GhostDragMode = gdmNone;
    if (isValid())
        InvalidateView();
}

bool TCADCanvas::IsGhostPreviewOn() const { return DragMode > 1 || (DragMode == 1 && DragDisplayRequested); }

bool TCADCanvas::RequestGhostPreview()
{
    if (DragMode != 1)
        return false;
    DragDisplayRequested = true;
    if (isValid())
        InvalidateView();
    return true;
}

int32_t TCADCanvas::GhostCount(const TCanvasRefList& objects) const
{
    return IsGhostPreviewOn() ? int32_t(objects.size()) : 0;
}

void TCADCanvas::DrawGhostDrag()
{
    if (GhostDragMode == gdmNone || !GLRenderContext)
        return;
    const TCanvasRefList& objects = GhostDragMode == gdmObjects ? GhostObjects : SelectedObjects();
    if (objects.empty())
        return;
    TCADRenderContext& rc = *GLRenderContext;
    rc.Pen().Color = GhostColor;
    rc.Pen().Style = TPenStyle::psDot;
    rc.Pen().Width = 1;
    rc.Brush().Style = TBrushStyle::bsClear;
    TViewportParams vp;
    GetViewParams(vp);
    const double dx = GhostCurrentPoint.x - GhostBasePoint.x;
    const double dy = GhostCurrentPoint.y - GhostBasePoint.y;
    const int32_t count = std::min(GhostCount(objects), int32_t(objects.size()));
    for (int32_t i = 0; i < count; ++i) {
        try {
            std::unique_ptr<TDrawObject> ghost = objects[size_t(i)]->Clone();
            // A COGO point's ghost is a transient copy: moving it neither
            // writes the survey database nor reports a locked point.
            if (auto* point = dynamic_cast<TAECC_POINT*>(ghost.get()))
                point->NoDatabaseSync = true;
            switch (GhostDragMode) {
            case gdmRotate:
                if (std::fabs(dx) > DegenerateTolerance || std::fabs(dy) > DegenerateTolerance)
                    ghost->Rotate(GhostBasePoint, std::atan2(dy, dx));
                break;
            case gdmScale:
                if (GhostValue > DegenerateTolerance) {
                    const double factor = std::hypot(dx, dy) / GhostValue;
                    if (factor > MinScaleFactor)
                        ghost->Scale(GhostBasePoint, factor);
                }
                break;
            default:
                ghost->Move(TPoint3D{dx, dy, 0.0});
                break;
            }
            ghost->color = GhostColor;
            ghost->DrawAnnotative(rc, vp);
        } catch (const std::exception& error) {
            DebugLogFmt("Draw", "ghost draw failed: %s", error.what());
        }
    }
    GLRenderContext->FlushBatches();
    DrawOverlayLine(WorldToScreen(GhostBasePoint), WorldToScreen(GhostCurrentPoint), GhostLine.R, GhostLine.G,
                    GhostLine.B, true);
}

// ---- Move guide --------------------------------------------------------------------

void TCADCanvas::DrawDragGuide()
{
    if (!MouseIsDown || CanvasState != cstMoving || SelectedObjects().empty() || !GLRenderContext)
        return;
    const TPoint& from = PressPoint;
    const TPoint& to = LastMousePoint;
    if (std::abs(to.X - from.X) < GuideThresholdPx && std::abs(to.Y - from.Y) < GuideThresholdPx)
        return;
    const TPoint3D s = ScreenToWorld(from);
    const TPoint3D c = ScreenToWorld(to);
    const double distance = std::hypot(c.x - s.x, c.y - s.y);
    if (distance < 1e-9)
        return;
    double angle = std::atan2(c.y - s.y, c.x - s.x) * 180.0 / std::numbers::pi;
    if (angle < 0.0)
        angle += 360.0;
    TGL* gl = CurrentCompatibilityFunctions();
    if (!gl)
        return;
    BeginOverlay(*gl);
    const std::array<TPoint, 2> line{from, to};
    Outline(*gl, line, false, GuideColor, 1.0f, DotStipple);
    const int32_t arm = GuideCrossArm;
    const std::array<TPoint, 2> across{TPoint{from.X - arm, from.Y}, TPoint{from.X + arm + 1, from.Y}};
    const std::array<TPoint, 2> down{TPoint{from.X, from.Y - arm}, TPoint{from.X, from.Y + arm + 1}};
    Outline(*gl, across, false, GuideColor, 1.0f, NoStipple);
    Outline(*gl, down, false, GuideColor, 1.0f, NoStipple);

    const std::string text = fmt::format("D={:.4f}  A={:.2f}\u00B0", distance, angle);
    const int32_t w = GuideCharWidth * int32_t(text.size());
    int32_t x = to.X + GuideOffset;
    int32_t y = to.Y - GuideRise;
    if (x + w + 4 > width())
        x = to.X - w - GuideOffset;
    if (y < 0)
        y = to.Y + GuideOffset;
    const auto box = RectCorners(TPoint{x - 2, y - 1}, TPoint{x + w + 2, y + GuideTextHeight + 1});
    FillFan(*gl, box, TRgb{0x33, 0x33, 0x33}, 0xDC);
    GLRenderContext->GlyphAtlas().DrawText(x, y, text, "Consolas", -12, 0, TColor(0x00FF00), 0);
}

} // namespace ordax
