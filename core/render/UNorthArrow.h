#pragma once

// The north arrow symbol of the drawing view and of paper-space viewports,
// drawn into any render context in one of seven styles.

#include "core/model/UGeometry.h"
#include "core/render/UGraphics.h"

#include <cstdint>

namespace ordax {

class TCADRenderContext;

enum TNorthArrowStyle : int32_t {
    nasSimpleArrow,
    nasCompassRose,
    nasOrnateArrow,
    nasCircleArrow,
    nasCalligraphic,
    nasBoldCircle,
    nasEngineeringArrow
};

// Where the drawing view puts the arrow.
enum TNorthArrowCorner : int32_t { nacTopLeft, nacTopRight, nacBottomLeft, nacBottomRight };

class TNorthArrowRenderer {
public:
    TNorthArrowRenderer() = delete;

    // The style centred on (centreX, centreY), size pixels tall, turned by
    // angle radians (clockwise on the screen for positive angles; letters
    // move with the symbol but stay upright). A style outside the seven
    // draws nothing and leaves the context alone. Afterwards the font style
    // is empty and the brush clear; pen, brush and font colours, pen width
    // and font height are left as the style set them.
    static void Draw(TCADRenderContext& context, int32_t centreX, int32_t centreY, int32_t size,
                     double angle, int32_t style, TColor color);

    // The point turned about the centre by angle radians, rounded to the
    // nearest pixel (ties to even).
    static TPoint RotateAbout(const TPoint& centre, const TPoint& point, double angle);
};

} // namespace ordax
