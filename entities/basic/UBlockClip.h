#pragma once

// Clipping drawing objects by a polygon in XY: the clip boundary of block
// references and the clipping of imported object lists. A point is inside
// when its winding number against the closed polygon is non-zero, the other
// way round when inverted.

#include "core/model/UDrawObject.h"

#include <vector>

namespace ordax {

// Pieces of a clipped point chain, each with at least 2 points.
using TClipPieces = std::vector<TPoint3DArray>;

inline constexpr int32_t ClipInside = 0;
inline constexpr int32_t ClipOutside = 1;
inline constexpr int32_t ClipCrossing = 2;

bool IsInsideClip(const TPoint3DArray& polygon, bool invert, double x, double y);
// ClipInside, ClipOutside or ClipCrossing; an empty box counts as inside.
int32_t ClassifyBox(const TBoundingBox& box, const TPoint3DArray& polygon, bool invert);
// A crossing box is decided by its centre.
bool ClassifyBoxInside(const TBoundingBox& box, const TPoint3DArray& polygon, bool invert);
// Unfilled lines, arcs, circles, ellipses, splines and polylines without widths.
bool IsClippable(const TDrawObject& object);
// The outline points, rings of circles and closed polylines closed.
TPoint3DArray GetClipOutline(const TDrawObject& object);
TClipPieces ClipPolyline(const TPoint3DArray& points, const TPoint3DArray& polygon, bool invert);
// Keeps, drops or cuts each object into polylines made on `canvas`; `link`
// becomes the containing-insert link of the new polylines.
void ClipObjectArray(TDrawObjectArray& objects, const TPoint3DArray& polygon, bool invert, TCADCanvas* canvas,
                     TDrawObject* link);
// The same on an owning list; nothing with fewer than 3 polygon vertices.
void ClipObjectList(TDrawObjectList* list, const TPoint3DArray& polygon, bool invert, TCADCanvas* canvas);

} // namespace ordax
