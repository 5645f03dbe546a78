// Model-space work inside a layout: a paper-space viewport becomes active
// by Ctrl+right or a double click, and while it is active a pan drag and the
// wheel move and scale its model view instead of the paper.

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"

#include "canvas/UCADCanvasOwned.h"
#include "core/model/UDebugLog.h"
#include "core/render/UCADDocumentIndex.h"
#include "entities/paper/UCADViewport.h"

namespace ordax {

TCADViewport* TCADCanvas::ViewportAtPoint(const TPoint3D& world)
{
    for (TDrawObject* object : GetViewports()) {
        auto* viewport = dynamic_cast<TCADViewport*>(object);
        if (viewport == nullptr)
            continue;
        const TPoint3D corner = viewport->GetPoint(0);
        if (world.x >= corner.x && world.x <= corner.x + viewport->Width && world.y >= corner.y &&
            world.y <= corner.y + viewport->Height)
            return viewport;
    }
    return nullptr;
}

void TCADCanvas::ActivateViewport(TCADViewport* viewport)
{
    if (viewport == nullptr || viewport == ActiveViewport)
        return;
    if (ActiveViewport != nullptr)
        ActiveViewport->Active = false;
    ActiveViewport = viewport;
    viewport->Active = true;
    DebugLogFmt("VP", "ActivateViewport: VP activated Scale=%.4f", viewport->ViewScale);
    InvalidateView();
}

void TCADCanvas::DeactivateViewport()
{
    if (ActiveViewport != nullptr)
        ActiveViewport->Active = false;
    ActiveViewport = nullptr;
    InvalidateView();
}

bool TCADCanvas::ToggleViewportAt(int32_t x, int32_t y)
{
    if (MasterCanvas == nullptr)
        return false;
    if (ActiveViewport != nullptr) {
        DeactivateViewport();
        ReportMessage("Viewport deactivated.", ColorDone, false);
        return true;
    }
    TCADViewport* viewport = ViewportAtPoint(ScreenToWorld(TPoint{x, y}));
    if (viewport != nullptr) {
        ActivateViewport(viewport);
        ReportMessage("Viewport activated. Scroll to zoom, Ctrl+drag to pan.", ColorDone, false);
    }
    return true;
}

bool TCADCanvas::PanActiveViewport(int32_t x, int32_t y)
{
    if (ActiveViewport == nullptr)
        return false;
    // A locked display keeps its view, and the paper does not pan instead.
    if (ActiveViewport->Locked)
        return true;
    const int32_t dx = x - LastMousePoint.X, dy = y - LastMousePoint.Y;
    if (dx == 0 && dy == 0)
        return true;
    const double scale = ActiveViewport->ViewScale;
    ActiveViewport->SetViewCenterX(ActiveViewport->ViewCenterX - dx * scale / View.ScaleX);
    ActiveViewport->SetViewCenterY(ActiveViewport->ViewCenterY + dy * scale / View.ScaleY);
    LastMousePoint = TPoint{x, y};
    InvalidateView();
    return true;
}

bool TCADCanvas::ZoomActiveViewport(bool zoomIn, double step)
{
    if (ActiveViewport == nullptr || !ActiveViewport->Active)
        return false;
    DebugLogFmt("Wheel", "Redirecting zoom to active viewport Scale=%.4f", ActiveViewport->ViewScale);
    if (!ActiveViewport->Locked) {
        const double scale = ActiveViewport->ViewScale;
        ActiveViewport->SetViewScale(zoomIn ? scale / step : scale * step);
    }
    InvalidateView();
    return true;
}

} // namespace ordax
