#pragma once

// How a multi-line text is laid out and drawn: its contents are parsed into
// runs and broken into lines (UMTextParser, UMTextLayout), the lines stacked
// by the line-spacing rules into one or more columns, aligned within the box,
// and the box hung from the insertion point by the attachment point and
// turned by the rotation. Everything is computed in layout pixels (L per
// drawing unit) and mapped to the screen by one rotation and the scale
// k = screen pixels per layout pixel.

#include "core/model/UGeometry.h"
#include "core/text/UMTextLayout.h"

#include <cstdint>

namespace ordax {

class TCADMText;
class TCADRenderContext;

// What the vertical rules read of the entity, in layout pixels.
struct TMTextLineRules {
    double TextHeight = 0.0;      // Hl: the entity's text height
    int32_t LineSpacingStyle = 1; // 2: exactly
    double LineSpacing = 1.0;
};

// How far the first line of a column lies below the column top; `inkTop` is
// how far the line's glyphs reach above its base line.
double MTextFirstLineTop(const TMTextLayoutLine& line, double inkTop, const TMTextLineRules& rules);
// From one base line to the next; `nextInkTop` belongs to the next line. At
// least 1.
double MTextLineAdvance(const TMTextLayoutLine& line, double nextInkTop, const TMTextLineRules& rules);
// Where the line ends below the column top; `inkBottom` is how far its
// glyphs reach below the base line.
double MTextLineBottom(const TMTextLayoutLine& line, double baseline, double inkBottom,
                       const TMTextLineRules& rules);
// A font pixel height: rounded, at least 8 in an OpenGL context, else 1.
int32_t MTextClampPixelHeight(double height, bool openGL);
// The extra room after run j of a line that spreads `gap` pixels between
// each pair of its runs, rounded so that the sum stays exact.
int32_t MTextDistributeGap(int32_t j, int32_t runCount, double gap);

// The whole draw of the entity; leaves the layout results on it.
void DrawMTextLayout(TCADMText& text, TCADRenderContext& rc, const TViewportParams& vp);

} // namespace ordax
