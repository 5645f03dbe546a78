// The preview picture a saved drawing carries: the view as last painted,
// drawn again through the raster render context scaled down to the
// picture, since the frame itself lives on the graphics card.

#include "canvas/UCADCanvas.h"

#include "core/render/UCADRenderContext.h"
#include "core/render/UGraphics.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ordax {

namespace {

// Rounded half to even (the default rounding mode), at least 1.
int32_t ScaledSide(int32_t side, double scale)
{
    return std::max(1, static_cast<int32_t>(std::nearbyint(side * scale)));
}

} // namespace

QImage TCADCanvas::RenderThumbnail(int32_t maxWidth, int32_t maxHeight)
{
    const QColor background = ToQColor(BackgroundColor());
    if (PaintedWidth < 1 || PaintedHeight < 1 || width() < 1 || height() < 1) {
        QImage blank(std::max(maxWidth, 1), std::max(maxHeight, 1), QImage::Format_ARGB32);
        blank.fill(background);
        return blank;
    }
    const int32_t viewWidth = width();
    const int32_t viewHeight = height();
    const double scale = std::min(double(maxWidth) / viewWidth, double(maxHeight) / viewHeight);
    QImage picture(ScaledSide(viewWidth, scale), ScaledSide(viewHeight, scale), QImage::Format_ARGB32);
    picture.fill(background);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(double(picture.width()) / viewWidth, double(picture.height()) / viewHeight);
    TCanvas canvas(painter);
    TCanvasRC context(canvas);
    DrawContent(context);
    return picture;
}

} // namespace ordax
