#pragma once

// A white raster image with a canvas render context over it, for tests that
// look at the pixels an entity draws.

#include "core/render/UCADRenderContext.h"
#include "core/render/UGraphics.h"

#include <QImage>
#include <QPainter>

#include <memory>

namespace ordax::test {

class TRasterSurface {
public:
    TRasterSurface(int width, int height) : Image(width, height, QImage::Format_ARGB32)
    {
        Image.fill(Qt::white);
        FPainter = std::make_unique<QPainter>(&Image);
        FCanvas = std::make_unique<TCanvas>(*FPainter);
        Context = std::make_unique<TCanvasRC>(*FCanvas);
    }

    // The finished picture; nothing may be drawn afterwards.
    const QImage& Done()
    {
        if (FPainter->isActive())
            FPainter->end();
        return Image;
    }

    // The colour of a pixel, red in the low byte as the drawing keeps it.
    TColor PixelColor(int x, int y)
    {
        const QRgb rgb = Done().pixel(x, y);
        return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16);
    }

    bool Ink(int x, int y) { return PixelColor(x, y) != clWhite; }

    QImage Image;
    std::unique_ptr<TCanvasRC> Context;

private:
    std::unique_ptr<QPainter> FPainter;
    std::unique_ptr<TCanvas> FCanvas;
};

} // namespace ordax::test
