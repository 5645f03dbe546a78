// Screen and world points and the view navigation that the mouse drives: pan, zoom about a point, zoom
// window, zoom extents, the view history and the process-wide wheel and
// middle-button settings.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "platform/TickCount.h"

#include <algorithm>
#include <cmath>

namespace ordax {

namespace {

// Wheel zooms closer together than this leave one history entry.
constexpr uint64_t WheelMergeMs = 750;
constexpr size_t ViewHistoryCapacity = 10;
constexpr double DefaultFitWidth = 400.0;
constexpr double DefaultFitHeight = 300.0;

int32_t ZoomFactorSetting = 0; // 0: never set, read as 60
int32_t ZoomWheelSetting = 0;
bool MButtonPanOff = false;

} // namespace

int32_t UcsSelectMode = 1;

int32_t GetZoomFactor() { return ZoomFactorSetting == 0 ? 60 : ZoomFactorSetting; }
void SetZoomFactor(int32_t value) { ZoomFactorSetting = std::clamp(value, 3, 100); }
int32_t GetZoomWheel() { return ZoomWheelSetting; }
void SetZoomWheel(int32_t value) { ZoomWheelSetting = std::clamp(value, 0, 1); }
int32_t GetMButtonPan() { return MButtonPanOff ? 0 : 1; }
void SetMButtonPan(int32_t value) { MButtonPanOff = value == 0; }
double WheelZoomStep() { return std::pow(1.1, GetZoomFactor() / 60.0); }

bool WheelZoomFactor(double scale, double step, bool zoomIn, double& factor)
{
    factor = 1.0;
    if (!std::isfinite(scale) || !(scale > 0.0) || !std::isfinite(step) || !(step > 1.0))
        return false;
    if (zoomIn ? scale >= MaxWheelZoomScale : scale <= MinWheelZoomScale)
        return false;
    factor = zoomIn ? std::min(step, MaxWheelZoomScale / scale) : std::max(1.0 / step, MinWheelZoomScale / scale);
    return true;
}

// ---- Points ------------------------------------------------------------------

TPoint3D TCADCanvas::ScreenToWorld(const TPoint& pt) const
{
    TViewportParams params;
    GetViewParams(params);
    return ScreenToWorldF(TPoint2D{double(pt.X), double(pt.Y)}, params, vpXY, 0.0);
}

TPoint TCADCanvas::WorldToScreen(const TPoint3D& p) const
{
    TViewportParams params;
    GetViewParams(params);
    return ordax::WorldToScreen(p, params);
}

// ---- View window ---------------------------------------------------------------

void TCADCanvas::SetViewWindow(double left, double right, double bottom, double top)
{
    View.Left = left;
    View.Right = right;
    View.Bottom = bottom;
    View.Top = top;
    FitViewToClient();
    ViewportChanged();
    InvalidateView();
}

void TCADCanvas::PanByPixels(const TPoint& pt)
{
    const TPoint3D from = ScreenToWorld(LastMousePoint);
    const TPoint3D to = ScreenToWorld(pt);
    const double dx = to.x - from.x, dy = to.y - from.y;
    SetViewWindow(View.Left - dx, View.Right - dx, View.Bottom - dy, View.Top - dy);
}

void TCADCanvas::ZoomAt(double factor, const TPoint3D& p)
{
    if (!(factor > 0.0))
        return;
    const double w = UsableWidth() > 0 ? UsableWidth() : DefaultFitWidth;
    const double h = UsableHeight() > 0 ? UsableHeight() : DefaultFitHeight;
    double left = (p.x - View.Left) / factor;
    double right = (View.Right - p.x) / factor;
    double bottom = (p.y - View.Bottom) / factor;
    double top = (View.Top - p.y) / factor;
    if (left + right <= 0.0 || bottom + top <= 0.0)
        return;
    double scale;
    // Whichever axis governs, the whole zoomed span stays visible and p
    // keeps its place on the screen.
    if (w * (bottom + top) >= h * (left + right)) {
        scale = h / (bottom + top);
        const double span = w / scale;
        left = left / (left + right) * span;
        right = span - left;
    } else {
        scale = w / (left + right);
        const double span = h / scale;
        bottom = bottom / (bottom + top) * span;
        top = span - bottom;
    }
    View.Left = p.x - left;
    View.Right = p.x + right;
    View.Bottom = p.y - bottom;
    View.Top = p.y + top;
    View.ScaleX = View.ScaleY = scale;
    View.CenterX = (View.Left + View.Right) / 2.0;
    View.CenterY = (View.Bottom + View.Top) / 2.0;
    ViewportChanged();
    InvalidateView();
}

void TCADCanvas::PushViewHistory(bool fromWheel)
{
    if (ActiveViewport != nullptr || Is3DView)
        return;
    ViewHistoryForward.clear();
    const uint64_t now = TickCount64();
    if (fromWheel && ViewHistoryWheel && !ViewHistoryBack.empty() && now - ViewHistoryTime < WheelMergeMs) {
        ViewHistoryTime = now;
        return;
    }
    ViewHistoryTime = now;
    ViewHistoryWheel = fromWheel;
    const std::array<double, 4> window{View.Left, View.Right, View.Bottom, View.Top};
    if (!ViewHistoryBack.empty() && ViewHistoryBack.back() == window)
        return;
    if (ViewHistoryBack.size() >= ViewHistoryCapacity)
        ViewHistoryBack.erase(ViewHistoryBack.begin());
    ViewHistoryBack.push_back(window);
}

void TCADCanvas::ZoomToScreenRect(const TPoint& corner1, const TPoint& corner2)
{
    PushViewHistory(false);
    const TPoint3D a = ScreenToWorld(corner1);
    const TPoint3D b = ScreenToWorld(corner2);
    if (std::abs(a.x - b.x) < 1e-12 || std::abs(a.y - b.y) < 1e-12)
        return;
    SetViewWindow(std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y));
}

void TCADCanvas::BeginZoomWindow(const TPoint& corner)
{
    ZoomWindowCorner = corner;
    ZoomRectVisible = true;
    InvalidateView();
}

void TCADCanvas::EndZoomWindow()
{
    ZoomRectVisible = false;
    InvalidateView();
}

void TCADCanvas::ZoomExtents()
{
    TBoundingBox box;
    if (Objects->Count() == 0 || !GetDrawingExtents(box))
        return;
    PushViewHistory(false);
    if (Is3DView) {
        FitView3D();
        InvalidateView();
        return;
    }
    const double width = box.Max.x - box.Min.x, height = box.Max.y - box.Min.y;
    const double margin = std::clamp(0.1 * std::max(width, height), 1.0, 5.0);
    double left = box.Min.x - margin, right = box.Max.x + margin;
    double bottom = box.Min.y - margin, top = box.Max.y + margin;
    if (ViewTwist() != 0.0) {
        // A twisted view shows the rectangle whole only as a square about it.
        const double cx = (left + right) / 2.0, cy = (bottom + top) / 2.0;
        const double half = 1.05 * std::hypot(right - left, top - bottom) / 2.0;
        left = cx - half;
        right = cx + half;
        bottom = cy - half;
        top = cy + half;
    }
    SetViewWindow(left, right, bottom, top);
}

void TCADCanvas::BeginMiddlePan()
{
    PushViewHistory(false);
    const bool toolActive = CurrentTool() != dtNone;
    PanResumesDrawing = toolActive && (CanvasState == cstDrawing || (CanvasState == cstPanning && PanResumesDrawing));
    MiddlePanning = true;
    CanvasState = cstPanning;
    setCursor(Qt::PointingHandCursor);
    if (OnStateChanged)
        OnStateChanged(*this, CanvasState);
    InvalidateView();
}

} // namespace ordax
