#pragma once

// Parallel copies of curves at a distance, on the side of a point, and the
// distance at which such a copy passes through a point. The copies get the
// source's drawing and base properties but are not added to the drawing:
// OFFSET adds them, shows them as its preview, or drops them. Everything is
// worked out in the world XY plane.

#include "core/model/UGeometry.h"

#include <memory>

namespace ordax {

class TCADCanvas;
class TDrawObject;

// The copy of `source` `distance` away (positive) on the side of
// `sidePoint`; null for a kind that has no offset, for degenerate geometry,
// for a copy that would vanish on that side, and for values that are not
// finite.
std::unique_ptr<TDrawObject> OffsetEntity(TCADCanvas* canvas, const TDrawObject& source, double distance,
                                          const TPoint3D& sidePoint);
// The distance that makes the offset of `source` pass through `point`.
double ThroughDistance(const TDrawObject& source, const TPoint3D& point);

} // namespace ordax
