#pragma once

// Text in SHX fonts drawn as line strokes: the glyphs' shapes scaled so that
// the font's ascent becomes the text height, stretched by the width factor,
// slanted by the oblique angle and turned by the rotation about the insertion
// point (the start of the base line). Positions are pixels, y down; angles
// are degrees, counter-clockwise on the screen. Characters are taken from
// UTF-8 text by TSHXFont::CharCode; a character whose metrics are not defined
// draws its shape but does not move the pen.

#include "core/render/UGraphics.h"

#include <cstdint>
#include <string_view>

namespace ordax {

class TCADRenderContext;
class TSHXFont;

// The advance of the text in pixels, rounded; 0 without a font, for an empty
// text or a height below 1.
int32_t ShxTextWidth(const TSHXFont* font, std::string_view text, double height, double widthFactor);

// Draws the text straight into the OpenGL view as 1-pixel lines in the colour
// (and the context's alpha and depth), after the context's pending batches.
// Mirroring flips the glyphs along the base line (x) or across it (y).
// Nothing unless the context is an active OpenGL context with its OpenGL
// context current, nor without a font, for an empty text, a height below 1 or
// a font without ascent.
void DrawShxText(TCADRenderContext& context, double x, double y, std::string_view text,
                 const TSHXFont* font, double height, double rotation, TColor color,
                 double widthFactor, double oblique, bool mirrorX, bool mirrorY);

// The same strokes with MoveTo and LineTo in the context's pen, on any
// context, every vertex rounded to the nearest pixel; no mirroring.
void DrawPatternShxText(TCADRenderContext& context, const TSHXFont& font, std::string_view text,
                        double x, double y, double height, double rotation, double widthFactor,
                        double oblique);

} // namespace ordax
