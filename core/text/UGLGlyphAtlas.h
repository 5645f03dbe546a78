#pragma once

// Screen text of the OpenGL views and the 2D affine helpers with which text is
// placed on the screen. The helpers are pure functions that need no OpenGL
// context; text entities, labels, the linetype pattern walker and the render
// contexts' scaled text use them.

#include "core/model/UGeometry.h"

#include <cstdint>

namespace ordax {

class TCanvas;

// Maps (x, y) to (M11·x + M12·y + TX, M21·x + M22·y + TY). Text matrices map
// glyph-cell pixels (x right along the baseline, y down from the cell's top)
// to screen pixels (y down).
struct TAffineMatrix2D {
    double M11 = 1.0;
    double M12 = 0.0;
    double M21 = 0.0;
    double M22 = 1.0;
    double TX = 0.0;
    double TY = 0.0;
};

TPoint2D TransformPoint2D(const TAffineMatrix2D& matrix, double x, double y);

// A rotation by angleDegrees followed by the translation (tx, ty). With y
// pointing down it turns counter-clockwise as seen on the screen.
TAffineMatrix2D MakeRotation2D(double tx, double ty, double angleDegrees);

// The rotation of a matrix in degrees, in (-180, 180]; the inverse of
// MakeRotation2D.
double RotationAngle2D(const TAffineMatrix2D& matrix);

// The offset, y up, that moves a text's origin so that the text sits at its
// insertion point as the DXF alignment codes ask. Horizontal codes:
// 0 left, 1 center, 2 right, 3 aligned, 4 middle, 5 fit; vertical codes:
// 0 baseline, 1 bottom, 2 middle, 3 top. Middle (4) centres vertically
// whatever the vertical code. A width factor not above 0 counts as 1.
TPoint2D TextAlignOffset(int32_t horizontal, int32_t vertical, double width, double height,
                         double descent, double widthFactor, bool mirrorX, bool mirrorY);

// The matrix from glyph-cell pixels to screen pixels of a text whose
// insertion point (on the baseline, ascent pixels below the cell's top) lies
// at the screen point (x, y): offset by (dx, dy) in the y-up text frame,
// stretched by the width factor (not above 0 counts as 1), slanted by the
// oblique angle, mirrored as asked and turned counter-clockwise by the
// rotation. Angles in degrees.
TAffineMatrix2D MakeTextMatrix2D(double x, double y, double rotation, double widthFactor,
                                 double oblique, bool mirrorX, bool mirrorY, double ascent,
                                 double dx, double dy);

// The ascent in pixels of the canvas's font: 0 without a canvas; the font's
// own ascent when the canvas can tell it and it is above 0; otherwise
// EstimatedTextAscent of the height of "Mg".
int32_t CanvasTextAscent(const TCanvas* canvas);

// The ascent of a font whose metrics are unknown, from its text height:
// round(textHeight x 0.79).
int32_t EstimatedTextAscent(int32_t textHeight);

} // namespace ordax
