#pragma once

// Boundaries of a planar region given as closed rings with one integer weight
// each: a point belongs to the region when the weights of the rings around it
// sum to more than 0. Weights 1 for every ring give the union; 1 for an
// outline and -1 for rings to take away give the difference.

#include "core/model/UGeometry.h"

#include <cstdint>
#include <span>
#include <vector>

namespace ordax {

// The boundaries of the region: outer boundaries counter-clockwise, holes
// clockwise, each without points where the outline runs straight on. Loops
// smaller than ClipMinPieceArea are left out (on a drawing whose squared size
// is under 1e5, only those below a billionth of it). Both lists are emptied
// first. Rings with fewer than 3 points take no part; points that are not
// finite are left out of their ring.
// Throws Exception when there are fewer weights than rings.
void RegionFromWeightedRings(const std::vector<TPoint3DArray>& rings, std::span<const int32_t> weights,
                             std::vector<TPoint3DArray>& outerBoundaries, std::vector<TPoint3DArray>& holeBoundaries);

// One region to trace over a shared set of rings: one weight per ring and
// the lists that receive its boundaries.
struct TWeightedRegion {
    std::span<const int32_t> weights;
    std::vector<TPoint3DArray>* outerBoundaries = nullptr;
    std::vector<TPoint3DArray>* holeBoundaries = nullptr;
};

// RegionFromWeightedRings for several weightings of the same rings: the
// arrangement of their edges is built once for all of them.
void RegionsFromWeightedRings(const std::vector<TPoint3DArray>& rings, std::span<const TWeightedRegion> regions);

// The union of two polygons: RegionFromWeightedRings with weights 1 and 1.
void UnionPolygons(std::span<const TPoint3D> a, std::span<const TPoint3D> b,
                   std::vector<TPoint3DArray>& outerBoundaries, std::vector<TPoint3DArray>& holeBoundaries);

// The area a region's outer boundaries enclose less that of its holes.
double RegionArea(const std::vector<TPoint3DArray>& outers, const std::vector<TPoint3DArray>& holes);

// The outline without the vertices at which it goes straight on (or has an
// edge of no length); a vertex where the outline turns back on itself stays.
// Neighbours are taken from the input, cyclically.
TPoint3DArray RemoveCollinearPoints(std::span<const TPoint3D> points);

} // namespace ordax
