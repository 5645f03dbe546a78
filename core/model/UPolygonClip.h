#pragma once

// Closed planar polygons given as point arrays (only X and Y are used; the
// last point joins the first): areas, the point-in-polygon test, clipping to
// an axis-parallel rectangle, and the overlap of two simple polygons computed
// on crossing lists (circular doubly linked vertex rings into which the
// crossing points are inserted).

#include "core/model/UGeometry.h"

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace ordax {

// A vertex of a crossing list.
struct TClipNode {
    double x = 0.0;
    double y = 0.0;
    // For a crossing node: where the crossing lies along the edge of its own
    // polygon (0..1); 0 for a polygon vertex.
    double alpha = 0.0;
    bool isCrossing = false;
    // For a crossing node of the first polygon: after it the first polygon
    // runs inside the second.
    bool entering = false;
    bool visited = false;
    // For a crossing node: the node of the same crossing in the other ring.
    TClipNode* partner = nullptr;
    TClipNode* next = nullptr;
    TClipNode* prev = nullptr;
};

// Owns the nodes of the rings one operation builds. Nodes come from blocks,
// so a ring of n points costs a few allocations rather than n; a freed ring's
// nodes are reused by later rings; everything goes when the pool does.
class TClipNodePool {
public:
    TClipNodePool() = default;
    TClipNodePool(const TClipNodePool&) = delete;
    TClipNodePool& operator=(const TClipNodePool&) = delete;

    // Makes room for `count` more nodes in one block.
    void Reserve(size_t count);
    // A node with all fields at their defaults.
    TClipNode* Take();
    // Hands a node back for reuse.
    void Give(TClipNode* node);

private:
    std::vector<std::unique_ptr<TClipNode[]>> FBlocks;
    size_t FBlockSize = 0;
    size_t FBlockUsed = 0;
    TClipNode* FFree = nullptr;
};

// Fixed tolerances of the crossing lists.
inline constexpr double ClipCrossingMargin = 0.005;   // crossings closer to an edge end are not recorded
inline constexpr double ClipParallelLimit = 1e-9;     // |cross product| below this: parallel edges
inline constexpr double ClipMinPieceArea = 1e-4;      // smaller pieces of a difference are dropped

// Ring helpers -------------------------------------------------------------

// A node with these values, all flags false and all links null.
TClipNode* NewClipNode(TClipNodePool& pool, double x, double y, double alpha);
// One node per point, in order, linked into a circle; returns the node of
// the first point, or null for an empty array.
TClipNode* BuildClipRing(TClipNodePool& pool, std::span<const TPoint3D> points);
// Returns every node of the ring to the pool; null is ignored.
void FreeClipRing(TClipNodePool& pool, TClipNode* first);
// Links `node` in after `vertex` and after the crossing nodes that follow it
// with a smaller alpha, so crossings on one edge stay ordered by alpha.
void InsertCrossingNode(TClipNode* vertex, TClipNode* node);
// Whether the edges p1-p2 and q1-q2 cross at a point well inside both:
// p1 + alphaP (p2 - p1) = q1 + alphaQ (q2 - q1) with both parameters strictly
// between ClipCrossingMargin and 1 - ClipCrossingMargin; false for parallel
// edges. The parameters are set whenever the edges are not parallel.
bool SegmentCrossing(const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& q1, const TPoint2D& q2,
                     double& alphaP, double& alphaQ);
// The winding test over the nodes of the ring, crossing nodes included.
bool PointInClipRing(double x, double y, const TClipNode* first);
// Positive for counter-clockwise rings; 0 for null.
double ClipRingSignedArea(const TClipNode* first);
// Swaps next and prev of every node; null is ignored.
void ReverseClipRing(TClipNode* first);

// Point arrays ---------------------------------------------------------------

// The change in winding count that the edge from v to w makes for the point
// (x, y): +1 for an upward edge with the point on its left, -1 for a downward
// edge with the point on its right, else 0. A point on a bottom edge so counts
// as inside, on a top edge as outside; an edge with coordinates that are not
// numbers makes no change.
inline int32_t WindingStep(double x, double y, double vx, double vy, double wx, double wy)
{
    const double s = (y - vy) * (wx - vx) - (x - vx) * (wy - vy);
    if (vy <= y) {
        if (wy > y && s > 0.0)
            return 1;
    } else if (wy <= y && s < 0.0) {
        return -1;
    }
    return 0;
}

// The winding number of the closed polygon around the point is not zero:
// doubly covered parts of self-overlapping polygons count as inside. False
// for an empty array.
bool PointInPolygonWinding(double x, double y, std::span<const TPoint3D> points);
// The absolute shoelace area; 0 for fewer than 3 points.
double PolygonArea(std::span<const TPoint3D> points);
// The shoelace area with its sign, positive for counter-clockwise order.
double PolygonSignedArea(std::span<const TPoint3D> points);

// Operations -----------------------------------------------------------------

// Sutherland-Hodgman clipping to x in [xmin, xmax], y in [ymin, ymax] (points
// on the rectangle count as inside). `result` is emptied first and is left
// empty unless the input has at least 3 points and at least 3 are left; its
// Z values are 0.
void ClipPolygonToRect(TPoint3DArray& result, std::span<const TPoint3D> points, double xmin, double xmax,
                       double ymin, double ymax);

// The area common to the simple polygons A and B (either orientation).
// `piecesOfA` receives the pieces of A outside B and `piecesOfB` those of B
// outside A, each a counter-clockwise outline; a piece with a hole is one
// outline that runs round the hole and back along the same bridge. Pieces
// smaller than ClipMinPieceArea are dropped. Both lists are emptied first;
// with fewer than 3 points in A or B the result is 0 and both stay empty.
double PolygonOverlap(std::span<const TPoint3D> a, std::span<const TPoint3D> b,
                      std::vector<TPoint3DArray>& piecesOfA, std::vector<TPoint3DArray>& piecesOfB);

} // namespace ordax
