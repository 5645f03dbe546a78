#pragma once

// Drawing in screen pixels: the point markers of point-like entities, the
// object-snap markers of the drawing view, and lines, polylines, arcs and
// circles with a simple dash pattern. Positions are integer pixels (x right,
// y down); computed positions round to the nearest pixel, ties to even.
// Angles are radians counter-clockwise on the screen: angle a lies at
// (cx + r·cos a, cy − r·sin a).
//
// Dashed drawing takes the pattern scale in pixels per pattern unit. A
// pattern whose period is below half a pixel, or that would need more than
// MaxScreenDashElements elements along the geometry, is drawn solid.

#include "core/model/UGeometry.h"
#include "core/render/UGraphics.h"

#include <cstdint>
#include <span>

namespace ordax {

class TCADRenderContext;

inline constexpr int32_t MaxScreenDashElements = 1000000;

// The half-size in pixels of a point marker of the given size: 0 takes
// minPx (at least 1); below 0 a percentage of the view height; above 0
// drawing units, at least minPx while plotting and at least 1 otherwise.
int32_t PointMarkerPixelSize(double size, const TViewportParams& vp, int32_t minPx);

// A point marker of half-size s centred at (x, y) with a solid pen of the
// colour and width: the symbol (dot, cross, x or tick) and then its frame
// (circle, square, both, or triangle) of half-size s + s div 2 + 2. Nothing
// without a context, for psNone, or when the context's pen cannot be had.
// Leaves the pen solid in the colour and the brush clear.
void DrawPointMarker(TCADRenderContext* ctx, int32_t x, int32_t y, TPointStyle style, int32_t s,
                     TColor color, int32_t penWidth = 1);

// The 2D snap mode whose marker a 3D snap mode shows.
TOsnapType OsnapMarkerKind(TOsnapType snapType);

// The marker of a valid snap result at its screen position, half-size s, in
// the colour with a 2-pixel pen (1 pixel for the inner strokes). The pen and
// brush are put back afterwards.
void DrawOsnapMarker(TCanvas& canvas, const TOsnapResult& r, TColor color, int32_t s);

// One line with the pattern starting at (x1, y1); a line shorter than half a
// pixel is one pixel in the pen colour.
void DrawDashedSegment(TCADRenderContext& ctx, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                       const TDashView& dashes, double k);

// An open polyline; the pattern runs on across vertices, and segments shorter
// than half a pixel neither draw nor advance it.
void DrawDashedLine(TCADRenderContext& ctx, std::span<const TPoint> pts, const TDashView& dashes, double k);

// A solid arc from a0 to a1 (a1 > a0) as one polyline whose chords stay within
// 0.2 pixel of the arc (1 to 4096 chords); nothing for a radius outside
// 0.5 .. 1e9.
void DrawScreenArc(TCADRenderContext& ctx, int32_t cx, int32_t cy, double r, double a0, double a1);

// An arc with the pattern, counter-clockwise from a0 to a1 (a1 taken a whole
// number of turns further when below a0); nothing for a radius below 0.5.
void DrawDashedArc(TCADRenderContext& ctx, int32_t cx, int32_t cy, double r, double a0, double a1,
                   const TDashView& dashes, double k);

void DrawDashedCircle(TCADRenderContext& ctx, int32_t cx, int32_t cy, double r, const TDashView& dashes,
                      double k);

} // namespace ordax
