#include "core/model/UPolygonClip.h"

#include "core/model/UPolygonRegions.h"
#include "core/model/USegmentGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

namespace ordax {

// ---------------------------------------------------------------------------
// Node pool
// ---------------------------------------------------------------------------

void TClipNodePool::Reserve(size_t count)
{
    if (FBlockSize - FBlockUsed >= count)
        return;
    FBlocks.push_back(std::make_unique<TClipNode[]>(count));
    FBlockSize = count;
    FBlockUsed = 0;
}

TClipNode* TClipNodePool::Take()
{
    if (FFree) {
        TClipNode* node = FFree;
        FFree = node->next;
        *node = TClipNode{};
        return node;
    }
    if (FBlockUsed == FBlockSize)
        Reserve(std::clamp<size_t>(FBlockSize * 2, 256, 65536));
    return &FBlocks.back()[FBlockUsed++];
}

void TClipNodePool::Give(TClipNode* node)
{
    node->next = FFree;
    FFree = node;
}

// ---------------------------------------------------------------------------
// Ring helpers
// ---------------------------------------------------------------------------

TClipNode* NewClipNode(TClipNodePool& pool, double x, double y, double alpha)
{
    TClipNode* node = pool.Take();
    node->x = x;
    node->y = y;
    node->alpha = alpha;
    return node;
}

TClipNode* BuildClipRing(TClipNodePool& pool, std::span<const TPoint3D> points)
{
    if (points.empty())
        return nullptr;
    pool.Reserve(points.size());
    TClipNode* first = NewClipNode(pool, points[0].x, points[0].y, 0.0);
    TClipNode* last = first;
    for (size_t i = 1; i < points.size(); ++i) {
        TClipNode* node = NewClipNode(pool, points[i].x, points[i].y, 0.0);
        node->prev = last;
        last->next = node;
        last = node;
    }
    last->next = first;
    first->prev = last;
    return first;
}

void FreeClipRing(TClipNodePool& pool, TClipNode* first)
{
    if (!first)
        return;
    TClipNode* node = first;
    do {
        TClipNode* following = node->next;
        pool.Give(node);
        node = following;
    } while (node != first);
}

void InsertCrossingNode(TClipNode* vertex, TClipNode* node)
{
    TClipNode* current = vertex;
    while (current->next->isCrossing && current->next->alpha < node->alpha)
        current = current->next;
    node->prev = current;
    node->next = current->next;
    current->next->prev = node;
    current->next = node;
}

bool SegmentCrossing(const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& q1, const TPoint2D& q2,
                     double& alphaP, double& alphaQ)
{
    const double d = (p2.y - p1.y) * (q2.x - q1.x) - (p2.x - p1.x) * (q2.y - q1.y);
    if (!(std::abs(d) >= ClipParallelLimit))
        return false;
    alphaP = ((q2.y - q1.y) * (p1.x - q1.x) - (q2.x - q1.x) * (p1.y - q1.y)) / d;
    alphaQ = ((p2.y - p1.y) * (p1.x - q1.x) - (p2.x - p1.x) * (p1.y - q1.y)) / d;
    constexpr double lo = ClipCrossingMargin, hi = 1.0 - ClipCrossingMargin;
    return alphaP > lo && alphaP < hi && alphaQ > lo && alphaQ < hi;
}

bool PointInClipRing(double x, double y, const TClipNode* first)
{
    if (!first)
        return false;
    int32_t winding = 0;
    const TClipNode* node = first;
    do {
        winding += WindingStep(x, y, node->x, node->y, node->next->x, node->next->y);
        node = node->next;
    } while (node != first);
    return winding != 0;
}

double ClipRingSignedArea(const TClipNode* first)
{
    if (!first)
        return 0.0;
    // Measured from the first node: the same sum, without the cancellation
    // that large survey coordinates cause.
    const double ox = first->x, oy = first->y;
    double sum = 0.0;
    const TClipNode* node = first;
    do {
        const TClipNode* n = node->next;
        sum += (node->x - ox) * (n->y - oy) - (n->x - ox) * (node->y - oy);
        node = n;
    } while (node != first);
    return 0.5 * sum;
}

void ReverseClipRing(TClipNode* first)
{
    if (!first)
        return;
    TClipNode* node = first;
    do {
        TClipNode* following = node->next;
        std::swap(node->next, node->prev);
        node = following;
    } while (node != first);
}

// ---------------------------------------------------------------------------
// Point arrays
// ---------------------------------------------------------------------------

bool PointInPolygonWinding(double x, double y, std::span<const TPoint3D> points)
{
    const size_t n = points.size();
    int32_t winding = 0;
    for (size_t i = 0; i < n; ++i) {
        const TPoint3D& v = points[i];
        const TPoint3D& w = points[i + 1 == n ? 0 : i + 1];
        winding += WindingStep(x, y, v.x, v.y, w.x, w.y);
    }
    return winding != 0;
}

double PolygonSignedArea(std::span<const TPoint3D> points)
{
    const size_t n = points.size();
    if (n == 0)
        return 0.0;
    // Measured from the first point, as ClipRingSignedArea.
    const double ox = points[0].x, oy = points[0].y;
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const TPoint3D& p = points[i];
        const TPoint3D& q = points[i + 1 == n ? 0 : i + 1];
        sum += (p.x - ox) * (q.y - oy) - (q.x - ox) * (p.y - oy);
    }
    return 0.5 * sum;
}

double PolygonArea(std::span<const TPoint3D> points)
{
    return points.size() < 3 ? 0.0 : std::abs(PolygonSignedArea(points));
}

// ---------------------------------------------------------------------------
// Rectangle clipping
// ---------------------------------------------------------------------------

namespace {

// One Sutherland-Hodgman pass keeping the side of the line coordinate
// `Axis` (0 = x, 1 = y) = bound: the side >= bound, or <= bound when KeepBelow.
template <int Axis, bool KeepBelow>
void ClipPass(const TPoint3DArray& in, TPoint3DArray& out, double bound)
{
    out.clear();
    const size_t n = in.size();
    auto coord = [](const TPoint3D& p) { return Axis == 0 ? p.x : p.y; };
    auto inside = [&](const TPoint3D& p) { return KeepBelow ? coord(p) <= bound : coord(p) >= bound; };
    auto crossing = [&](const TPoint3D& c, const TPoint3D& d) {
        if constexpr (Axis == 0)
            return TPoint3D{bound, c.y + (d.y - c.y) * (bound - c.x) / (d.x - c.x), 0.0};
        else
            return TPoint3D{c.x + (d.x - c.x) * (bound - c.y) / (d.y - c.y), bound, 0.0};
    };
    // A vertex on the line is also the crossing next to it: it is emitted once.
    auto emit = [&out](const TPoint3D& p) {
        if (out.empty() || out.back().x != p.x || out.back().y != p.y)
            out.push_back(p);
    };
    for (size_t i = 0; i < n; ++i) {
        const TPoint3D& c = in[i];
        const TPoint3D& d = in[i + 1 == n ? 0 : i + 1];
        const bool cIn = inside(c), dIn = inside(d);
        if (dIn) {
            if (!cIn)
                emit(crossing(c, d));
            emit(d);
        } else if (cIn) {
            emit(crossing(c, d));
        }
    }
    if (out.size() > 1 && out.back().x == out.front().x && out.back().y == out.front().y)
        out.pop_back();
}

} // namespace

void ClipPolygonToRect(TPoint3DArray& result, std::span<const TPoint3D> points, double xmin, double xmax,
                       double ymin, double ymax)
{
    result.clear();
    if (points.size() < 3)
        return;
    TPoint3DArray a, b;
    a.reserve(points.size() + 8);
    b.reserve(points.size() + 8);
    for (const TPoint3D& p : points)
        a.push_back(TPoint3D{p.x, p.y, 0.0});
    // A pass that leaves fewer than 3 points has cut the polygon down to a
    // line or a point; later passes could only pad that out to a zero-area
    // outline, so the result stays empty.
    ClipPass<0, false>(a, b, xmin);
    if (b.size() < 3)
        return;
    ClipPass<0, true>(b, a, xmax);
    if (a.size() < 3)
        return;
    ClipPass<1, false>(a, b, ymin);
    if (b.size() < 3)
        return;
    ClipPass<1, true>(b, a, ymax);
    if (a.size() < 3)
        return;
    result = std::move(a);
}

// ---------------------------------------------------------------------------
// Overlap of two polygons
// ---------------------------------------------------------------------------

namespace {

// Distances below this share of the drawing's extent count as touching when
// looking for contacts the crossing lists cannot represent.
constexpr double ContactTolerance = 1e-9;

struct TCrossingRecord {
    int32_t edgeA;
    int32_t edgeB;
    double alphaA;
    double alphaB;
    double x;
    double y;
};

// The vertex nodes of a ring in walk order and their points, side by side.
struct TRingVertices {
    std::vector<TClipNode*> nodes;
    std::vector<TPoint2D> points;
};

// Calls visit(node) for every node of the ring, from the first along next.
template <typename Visit>
void ForEachRingNode(TClipNode* first, Visit&& visit)
{
    TClipNode* node = first;
    do {
        visit(node);
        node = node->next;
    } while (node != first);
}

// The points of the outline from its first one counter-clockwise (as a
// clockwise ring turned round walks them), without nodes yet: the crossing
// search needs none, and the nodes are wasted when it finds the outlines
// meeting in a way crossing lists cannot hold. `signedArea` is the outline's.
TRingVertices CounterClockwiseVertices(std::span<const TPoint3D> points, double signedArea)
{
    TRingVertices ring;
    ring.points.reserve(points.size());
    ring.points.push_back(TPoint2D{points[0].x, points[0].y});
    const bool reversed = signedArea < 0.0;
    for (size_t i = 1; i < points.size(); ++i) {
        const TPoint3D& p = points[reversed ? points.size() - i : i];
        ring.points.push_back(TPoint2D{p.x, p.y});
    }
    return ring;
}

// Links a node per point of the ring, in its order, and returns the first.
TClipNode* LinkRingNodes(TClipNodePool& pool, TRingVertices& ring)
{
    pool.Reserve(ring.points.size());
    ring.nodes.resize(ring.points.size());
    for (size_t i = 0; i < ring.points.size(); ++i)
        ring.nodes[i] = NewClipNode(pool, ring.points[i].x, ring.points[i].y, 0.0);
    for (size_t i = 0; i < ring.nodes.size(); ++i) {
        ring.nodes[i]->next = ring.nodes[i + 1 == ring.nodes.size() ? 0 : i + 1];
        ring.nodes[i]->prev = ring.nodes[i == 0 ? ring.nodes.size() - 1 : i - 1];
    }
    return ring.nodes[0];
}

enum class TEdgeMeeting { Apart, Crossing, Touching };

// How two edges meet within `tol`: not at all; crossing cleanly, each edge's
// ends lying beyond `tol` on either side of the other's line (alphaP and
// alphaQ then say where along each); or touching, at an end or along a
// common line, which crossing lists cannot represent. A clean crossing near
// an edge end still counts as a crossing: its end lies off the other edge's
// line, so the edge beside it cannot report the same point.
TEdgeMeeting EdgeMeeting(const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& q1, const TPoint2D& q2, double tol,
                         double& alphaP, double& alphaQ)
{
    const double dpx = p2.x - p1.x, dpy = p2.y - p1.y, dqx = q2.x - q1.x, dqy = q2.y - q1.y;
    // Square roots rather than hypot, which is a slow library call: this runs
    // for nearly every pair of edges near each other, and drawing coordinates
    // are far from where the squares would overflow.
    const double lp = std::sqrt(dpx * dpx + dpy * dpy), lq = std::sqrt(dqx * dqx + dqy * dqy);
    if (!(lp > 0.0) || !(lq > 0.0))
        return TEdgeMeeting::Apart;
    auto side = [tol](double distance) { return distance > tol ? 1 : (distance < -tol ? -1 : 0); };
    const double d1 = dpx * (q1.y - p1.y) - dpy * (q1.x - p1.x), d2 = dpx * (q2.y - p1.y) - dpy * (q2.x - p1.x);
    const int s1 = side(d1 / lp), s2 = side(d2 / lp);
    const int s3 = side((dqx * (p1.y - q1.y) - dqy * (p1.x - q1.x)) / lq);
    const int s4 = side((dqx * (p2.y - q1.y) - dqy * (p2.x - q1.x)) / lq);
    if (s1 * s2 > 0 || s3 * s4 > 0)
        return TEdgeMeeting::Apart;
    if (s1 * s2 < 0 && s3 * s4 < 0) {
        // q's ends at signed distances d1, d2 from p's line place the
        // crossing along q; along p it follows from the same point.
        alphaQ = d1 / (d1 - d2);
        const double x = q1.x + alphaQ * dqx, y = q1.y + alphaQ * dqy;
        alphaP = std::clamp((dpx * (x - p1.x) + dpy * (y - p1.y)) / (lp * lp), 0.0, 1.0);
        return TEdgeMeeting::Crossing;
    }
    if (s1 != 0 || s2 != 0)
        return TEdgeMeeting::Touching;
    // On one line: the projections of q onto p must overlap p.
    const double t1 = (dpx * (q1.x - p1.x) + dpy * (q1.y - p1.y)) / lp;
    const double t2 = (dpx * (q2.x - p1.x) + dpy * (q2.y - p1.y)) / lp;
    return std::max(t1, t2) >= -tol && std::min(t1, t2) <= lp + tol ? TEdgeMeeting::Touching : TEdgeMeeting::Apart;
}

double ExtentDiagonal(std::span<const TPoint3D> a, std::span<const TPoint3D> b)
{
    TBoundingBox box;
    ResetBox(box);
    for (std::span<const TPoint3D> poly : {a, b})
        for (const TPoint3D& p : poly)
            if (std::isfinite(p.x) && std::isfinite(p.y))
                ExpandBox(box, TPoint3D{p.x, p.y, 0.0});
    return IsBoxEmpty(box) ? 0.0 : std::hypot(box.Max.x - box.Min.x, box.Max.y - box.Min.y);
}

// Finds the crossings of the edges of ring A with those of ring B, in the
// order of A's edges and, on one edge of A, of B's edges. Returns false when
// the edges also meet in a way the crossing lists cannot represent (at or
// near a vertex, along a common line, or at a crossing too flat to count).
bool FindCrossings(const TRingVertices& ra, const TRingVertices& rb, double tol,
                   std::vector<TCrossingRecord>& records)
{
    const size_t na = ra.points.size(), nb = rb.points.size();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<TSegmentBox> boxesB(nb);
    for (size_t k = 0; k < nb; ++k) {
        const TPoint2D& q1 = rb.points[k];
        const TPoint2D& q2 = rb.points[k + 1 == nb ? 0 : k + 1];
        // Edges of no length never cross; their ends belong to the edges around them.
        boxesB[k] = (q1.x == q2.x && q1.y == q2.y) ? TSegmentBox{nan, nan, nan, nan} : SegmentBoxOf(q1, q2, 2 * tol);
    }
    const TSegmentGrid grid(boxesB, std::max(na, nb));
    bool clean = true;
    for (size_t ka = 0; ka < na && clean; ++ka) {
        const TPoint2D& p1 = ra.points[ka];
        const TPoint2D& p2 = ra.points[ka + 1 == na ? 0 : ka + 1];
        if (p1.x == p2.x && p1.y == p2.y)
            continue;
        const size_t firstOfEdge = records.size();
        grid.ForEachOverlap(SegmentBoxOf(p1, p2, 2 * tol), [&](int32_t kb) {
            if (!clean)
                return;
            const TPoint2D& q1 = rb.points[size_t(kb)];
            const TPoint2D& q2 = rb.points[size_t(kb) + 1 == nb ? 0 : size_t(kb) + 1];
            double alphaA = 0.0, alphaB = 0.0;
            switch (EdgeMeeting(p1, p2, q1, q2, tol, alphaA, alphaB)) {
            case TEdgeMeeting::Crossing:
                records.push_back(TCrossingRecord{int32_t(ka), kb, alphaA, alphaB, p1.x + alphaA * (p2.x - p1.x),
                                                  p1.y + alphaA * (p2.y - p1.y)});
                break;
            case TEdgeMeeting::Touching:
                clean = false;
                break;
            case TEdgeMeeting::Apart:
                break;
            }
        });
        std::sort(records.begin() + std::ptrdiff_t(firstOfEdge), records.end(),
                  [](const TCrossingRecord& l, const TCrossingRecord& r) { return l.edgeB < r.edgeB; });
    }
    return clean;
}

// Links one node pair per record into the rings. Inserting the crossings of
// one edge from the largest alpha down lets every insertion stop at once
// while giving the order that inserting them in record order would give.
void InsertCrossings(TClipNodePool& pool, const std::vector<TCrossingRecord>& records, const TRingVertices& ra,
                     const TRingVertices& rb)
{
    const size_t count = records.size();
    std::vector<TClipNode*> nodesA(count), nodesB(count);
    pool.Reserve(2 * count);
    for (size_t r = 0; r < count; ++r) {
        const TCrossingRecord& rec = records[r];
        nodesA[r] = NewClipNode(pool, rec.x, rec.y, rec.alphaA);
        nodesB[r] = NewClipNode(pool, rec.x, rec.y, rec.alphaB);
        nodesA[r]->isCrossing = nodesB[r]->isCrossing = true;
        nodesA[r]->partner = nodesB[r];
        nodesB[r]->partner = nodesA[r];
    }
    std::vector<int32_t> order(count);
    auto insertInto = [&](const TRingVertices& ring, const std::vector<TClipNode*>& nodes, auto edgeOf) {
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int32_t l, int32_t r) {
            const int32_t el = edgeOf(records[size_t(l)]), er = edgeOf(records[size_t(r)]);
            return el != er ? el < er : nodes[size_t(l)]->alpha > nodes[size_t(r)]->alpha;
        });
        for (int32_t r : order)
            InsertCrossingNode(ring.nodes[size_t(edgeOf(records[size_t(r)]))], nodes[size_t(r)]);
    };
    insertInto(ra, nodesA, [](const TCrossingRecord& rec) { return rec.edgeA; });
    insertInto(rb, nodesB, [](const TCrossingRecord& rec) { return rec.edgeB; });
}

// Traces the closed outline that starts at the crossing node `start`: along
// its own ring (forwards or backwards) to the next crossing, over to the
// partner in the other ring, along that ring in its direction to the next
// crossing, back, and so on until `start` comes round again. Every crossing
// passed is marked visited. The outline's last point (the partner of `start`)
// repeats its first and is left out. Following the next crossing and then the
// partner is a one-to-one map on crossing nodes, so the walk always returns.
void TraceCrossingLoop(TClipNode* start, bool forwardInStartRing, bool forwardInOtherRing, TPoint3DArray& outline)
{
    outline.clear();
    outline.push_back(TPoint3D{start->x, start->y, 0.0});
    start->visited = true;
    TClipNode* current = start;
    bool inStartRing = true;
    do {
        const bool forward = inStartRing ? forwardInStartRing : forwardInOtherRing;
        TClipNode* node = current;
        do {
            node = forward ? node->next : node->prev;
            outline.push_back(TPoint3D{node->x, node->y, 0.0});
        } while (!node->isCrossing);
        node->visited = true;
        current = node->partner;
        current->visited = true;
        inStartRing = !inStartRing;
    } while (current != start);
    outline.pop_back();
}

void AddPiece(std::vector<TPoint3DArray>& pieces, TPoint3DArray piece)
{
    if (piece.size() >= 3 && PolygonArea(piece) >= ClipMinPieceArea)
        pieces.push_back(std::move(piece));
}

TPoint3DArray CounterClockwiseCopy(std::span<const TPoint3D> points)
{
    TPoint3DArray copy;
    copy.reserve(points.size());
    for (const TPoint3D& p : points)
        copy.push_back(TPoint3D{p.x, p.y, 0.0});
    if (PolygonSignedArea(copy) < 0.0)
        std::reverse(copy.begin(), copy.end());
    return copy;
}

// One outline for a counter-clockwise outer boundary with clockwise holes:
// the outer boundary, then from its last point over to each hole, round the
// hole and back along the same bridge, so the bridges add no area.
TPoint3DArray KeyholeOutline(const TPoint3DArray& outer, std::span<const TPoint3DArray* const> holes)
{
    TPoint3DArray outline = outer;
    for (const TPoint3DArray* hole : holes) {
        outline.insert(outline.end(), hole->begin(), hole->end());
        outline.push_back(hole->front());
        outline.push_back(outer.back());
    }
    return outline;
}

// The pieces of a region as outlines: every hole goes with the smallest
// outer boundary around it.
void AddRegionPieces(const std::vector<TPoint3DArray>& outers, const std::vector<TPoint3DArray>& holes,
                     std::vector<TPoint3DArray>& pieces)
{
    std::vector<std::vector<const TPoint3DArray*>> holesOf(outers.size());
    for (const TPoint3DArray& hole : holes) {
        // The middle of a hole edge is never on an outer boundary of the
        // same region, unlike a vertex, which may be where the two touch.
        const double x = 0.5 * (hole[0].x + hole[1].x), y = 0.5 * (hole[0].y + hole[1].y);
        size_t best = outers.size();
        double bestArea = 0.0;
        for (size_t o = 0; o < outers.size(); ++o) {
            const double area = PolygonArea(outers[o]);
            if ((best == outers.size() || area < bestArea) && PointInPolygonWinding(x, y, outers[o])) {
                best = o;
                bestArea = area;
            }
        }
        if (best < outers.size())
            holesOf[best].push_back(&hole);
    }
    for (size_t o = 0; o < outers.size(); ++o)
        AddPiece(pieces, KeyholeOutline(outers[o], holesOf[o]));
}

// The overlap from the planar arrangement of both outlines, for input whose
// edges touch or run along each other: robust where crossing lists are not.
// `areaA` and `areaB` are the outlines' areas.
double OverlapByArrangement(std::span<const TPoint3D> a, std::span<const TPoint3D> b, double areaA, double areaB,
                            std::vector<TPoint3DArray>& piecesOfA, std::vector<TPoint3DArray>& piecesOfB)
{
    const std::vector<TPoint3DArray> rings{TPoint3DArray(a.begin(), a.end()), TPoint3DArray(b.begin(), b.end())};
    std::vector<TPoint3DArray> outersA, holesA, outersB, holesB;
    const int32_t aWithoutB[] = {1, -1}, bWithoutA[] = {-1, 1};
    const TWeightedRegion regions[] = {{aWithoutB, &outersA, &holesA}, {bWithoutA, &outersB, &holesB}};
    RegionsFromWeightedRings(rings, regions);
    const double areaAOnly = RegionArea(outersA, holesA), areaBOnly = RegionArea(outersB, holesB);
    AddRegionPieces(outersA, holesA, piecesOfA);
    AddRegionPieces(outersB, holesB, piecesOfB);
    // Each area less its own remainder is the common area; the mean of the
    // two keeps the result symmetric in A and B.
    return std::max(0.0, 0.5 * (areaA - areaAOnly + areaB - areaBOnly));
}

// Outlines that neither cross nor touch: one inside the other, or apart.
double OverlapWithoutCrossings(std::span<const TPoint3D> a, std::span<const TPoint3D> b, const TClipNode* ringA,
                               const TClipNode* ringB, std::vector<TPoint3DArray>& piecesOfA,
                               std::vector<TPoint3DArray>& piecesOfB)
{
    const bool aInB = PointInClipRing(ringA->x, ringA->y, ringB);
    const bool bInA = !aInB && PointInClipRing(ringB->x, ringB->y, ringA);
    TPoint3DArray outerA = CounterClockwiseCopy(a), outerB = CounterClockwiseCopy(b);
    if (!aInB && !bInA) {
        AddPiece(piecesOfA, std::move(outerA));
        AddPiece(piecesOfB, std::move(outerB));
        return 0.0;
    }
    TPoint3DArray& outer = aInB ? outerB : outerA;
    TPoint3DArray& hole = aInB ? outerA : outerB;
    std::reverse(hole.begin(), hole.end());
    const TPoint3DArray* holes[] = {&hole};
    AddPiece(aInB ? piecesOfB : piecesOfA, KeyholeOutline(outer, holes));
    return std::min(PolygonArea(a), PolygonArea(b));
}

} // namespace

double PolygonOverlap(std::span<const TPoint3D> a, std::span<const TPoint3D> b,
                      std::vector<TPoint3DArray>& piecesOfA, std::vector<TPoint3DArray>& piecesOfB)
{
    piecesOfA.clear();
    piecesOfB.clear();
    if (a.size() < 3 || b.size() < 3)
        return 0.0;

    // A polygon without area has none in common with anything; its outline
    // doubles back on itself, which crossing lists cannot trace.
    const double extent = ExtentDiagonal(a, b);
    const double noArea = ContactTolerance * extent * extent;
    const double signedAreaA = PolygonSignedArea(a), signedAreaB = PolygonSignedArea(b);
    const double areaA = std::abs(signedAreaA), areaB = std::abs(signedAreaB);
    if (areaA <= noArea || areaB <= noArea)
        return OverlapByArrangement(a, b, areaA, areaB, piecesOfA, piecesOfB);

    TRingVertices verticesA = CounterClockwiseVertices(a, signedAreaA);
    TRingVertices verticesB = CounterClockwiseVertices(b, signedAreaB);
    std::vector<TCrossingRecord> records;
    records.reserve(128);
    if (!FindCrossings(verticesA, verticesB, ContactTolerance * extent, records))
        return OverlapByArrangement(a, b, areaA, areaB, piecesOfA, piecesOfB);
    TClipNodePool pool;
    TClipNode* ringA = LinkRingNodes(pool, verticesA);
    TClipNode* ringB = LinkRingNodes(pool, verticesB);
    if (records.empty())
        return OverlapWithoutCrossings(a, b, ringA, ringB, piecesOfA, piecesOfB);

    InsertCrossings(pool, records, verticesA, verticesB);

    // Entry marking: every crossing switches between outside and inside.
    bool inside = PointInClipRing(ringA->x, ringA->y, ringB);
    ForEachRingNode(ringA, [&](TClipNode* node) {
        if (node->isCrossing) {
            inside = !inside;
            node->entering = inside;
        }
    });

    // Common area: both rings run counter-clockwise, so the outline of the
    // intersection follows both forwards.
    TPoint3DArray outline;
    outline.reserve(256);
    double total = 0.0;
    ForEachRingNode(ringA, [&](TClipNode* node) {
        if (node->isCrossing && node->entering && !node->visited) {
            TraceCrossingLoop(node, true, true, outline);
            if (outline.size() >= 3)
                total += PolygonArea(outline);
        }
    });

    // A outside B runs forwards along A from where it leaves B and backwards
    // along B while B is inside A; B outside A the other way round.
    auto clearVisited = [](TClipNode* node) { node->visited = false; };
    ForEachRingNode(ringA, clearVisited);
    ForEachRingNode(ringB, clearVisited);
    ForEachRingNode(ringA, [&](TClipNode* node) {
        if (node->isCrossing && !node->entering && !node->visited) {
            TraceCrossingLoop(node, true, false, outline);
            AddPiece(piecesOfA, outline);
        }
    });
    ForEachRingNode(ringA, clearVisited);
    ForEachRingNode(ringB, clearVisited);
    ForEachRingNode(ringB, [&](TClipNode* node) {
        if (node->isCrossing && node->partner->entering && !node->visited) {
            TraceCrossingLoop(node, true, false, outline);
            AddPiece(piecesOfB, outline);
        }
    });
    // The pool frees both rings.
    return total;
}

} // namespace ordax
