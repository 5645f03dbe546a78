// The north arrow drawn by the canvas in a corner of the view.

#include "canvas/UCADCanvas.h"

#include "core/render/UGLRenderContext.h"
#include "core/render/UNorthArrow.h"

namespace ordax {

namespace {

constexpr int32_t CornerMargin = 10; // pixels between the arrow and the view's edge

} // namespace

TPoint TCADCanvas::NorthArrowCentre(int32_t clientWidth, int32_t clientHeight) const
{
    const int32_t ruler = RulerVisible() ? RulerSize() : 0;
    const int32_t half = NorthArrowSize() / 2;
    const bool left = NorthArrowCorner() == nacTopLeft || NorthArrowCorner() == nacBottomLeft;
    const bool top = NorthArrowCorner() == nacTopLeft || NorthArrowCorner() == nacTopRight;
    return TPoint{left ? half + CornerMargin + ruler : clientWidth - half - CornerMargin,
                  top ? half + CornerMargin : clientHeight - ruler - half - CornerMargin};
}

void TCADCanvas::DrawNorthArrow()
{
    if (!GLRenderContext)
        return;
    const TPoint centre = NorthArrowCentre(width(), height());
    GLRenderContext->Pen().Style = TPenStyle::psSolid;
    GLRenderContext->Brush().Style = TBrushStyle::bsClear;
    TNorthArrowRenderer::Draw(*GLRenderContext, centre.X, centre.Y, NorthArrowSize(), 0.0, NorthArrowStyle(),
                              NorthArrowColor());
    GLRenderContext->Flush();
}

} // namespace ordax
