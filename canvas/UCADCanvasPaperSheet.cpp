// The paper sheet under a layout canvas's drawing: a shadow, the white
// sheet and the dashed printable area, painted in the raster pre-pass.

#include "canvas/UCADCanvas.h"

#include "entities/paper/UCADLayout.h"

#include <QPainter>

#include <algorithm>

namespace ordax {

namespace {

constexpr double ShadowOffset = 2.0; // paper units, right and down

QRect ScreenRect(const TViewportParams& vp, double x1, double y1, double x2, double y2)
{
    const TPoint a = WorldToScreen(TPoint3D{x1, y1, 0.0}, vp);
    const TPoint b = WorldToScreen(TPoint3D{x2, y2, 0.0}, vp);
    return QRect(QPoint(std::min(a.X, b.X), std::min(a.Y, b.Y)), QPoint(std::max(a.X, b.X), std::max(a.Y, b.Y)));
}

} // namespace

const TCADLayout* TCADCanvas::OwnLayout() const
{
    if (MasterCanvas == nullptr)
        return nullptr;
    for (const auto& layout : MasterCanvas->Layouts)
        if (layout && layout->PaperCanvas == this)
            return layout.get();
    return nullptr;
}

void TCADCanvas::DrawPaperSheet(QPainter& painter)
{
    const TCADLayout* layout = OwnLayout();
    if (layout == nullptr)
        return;
    double w = 0.0, h = 0.0;
    layout->GetPaperExtents(w, h);
    TViewportParams vp;
    GetViewParams(vp);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(ToQColor(0x101010));
    painter.drawRect(ScreenRect(vp, ShadowOffset, -ShadowOffset, w + ShadowOffset, h - ShadowOffset));
    painter.setPen(QPen(ToQColor(0), 1));
    painter.setBrush(ToQColor(0xFFFFFF));
    painter.drawRect(ScreenRect(vp, 0.0, 0.0, w, h));
    painter.setPen(QPen(ToQColor(0x808080), 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(ScreenRect(vp, layout->MarginLeft, layout->MarginBottom, w - layout->MarginRight,
                                h - layout->MarginTop));
    painter.restore();
}

} // namespace ordax
