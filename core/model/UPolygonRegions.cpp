#include "core/model/UPolygonRegions.h"

#include "core/model/UPolygonClip.h"
#include "core/model/USegmentGrid.h"
#include "core/model/UParallelFor.h"
#include "platform/Exception.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace ordax {

namespace {

constexpr double RelTol = 1e-9;   // parameter tolerance along segments
constexpr double AbsTolShare = 1e-9;   // distance tolerance as a share of the extent

// Maps 64-bit keys to indexes (open addressing), so that vertices and edges
// are found without scanning all of them.
class TKeyIndex {
public:
    explicit TKeyIndex(size_t expected)
    {
        size_t capacity = 16;
        while (capacity < 2 * expected)
            capacity *= 2;
        FKeys.resize(capacity);
        FValues.assign(capacity, -1);
    }

    // The index stored under `key`, or -1.
    int32_t Find(uint64_t key) const
    {
        for (size_t slot = Mix(key) & (FKeys.size() - 1);; slot = (slot + 1) & (FKeys.size() - 1)) {
            if (FValues[slot] < 0)
                return -1;
            if (FKeys[slot] == key)
                return FValues[slot];
        }
    }

    // Stores `value` under `key`, replacing what was there.
    void Set(uint64_t key, int32_t value)
    {
        if (2 * (FCount + 1) > FKeys.size())
            Grow();
        size_t slot = Mix(key) & (FKeys.size() - 1);
        while (FValues[slot] >= 0 && FKeys[slot] != key)
            slot = (slot + 1) & (FKeys.size() - 1);
        if (FValues[slot] < 0)
            ++FCount;
        FKeys[slot] = key;
        FValues[slot] = value;
    }

private:
    static size_t Mix(uint64_t k)
    {
        k ^= k >> 30;
        k *= 0xbf58476d1ce4e5b9ULL;
        k ^= k >> 27;
        k *= 0x94d049bb133111ebULL;
        k ^= k >> 31;
        return size_t(k);
    }

    void Grow()
    {
        std::vector<uint64_t> keys(FKeys.size() * 2);
        std::vector<int32_t> values(FKeys.size() * 2, -1);
        keys.swap(FKeys);
        values.swap(FValues);
        FCount = 0;
        for (size_t i = 0; i < keys.size(); ++i)
            if (values[i] >= 0)
                Set(keys[i], values[i]);
    }

    std::vector<uint64_t> FKeys;
    std::vector<int32_t> FValues;
    size_t FCount = 0;
};

uint64_t PairKey(int64_t a, int64_t b)
{
    return (uint64_t(uint32_t(a)) << 32) | uint64_t(uint32_t(b));
}

bool IsFinitePoint(const TPoint3D& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The number of shares ForEachShare cuts `count` items into.
size_t ShareCount(size_t count)
{
    return std::min<size_t>(size_t(ProcessorCount()) * 4, (count + 255) / 256);
}

// Runs body(share, low, high) over consecutive shares of [0, count) on the
// thread pool.
template <typename Body>
void ForEachShare(size_t count, Body&& body)
{
    struct TShares {
        Body* body;
        size_t count;
        size_t shares;
    } shares{&body, count, ShareCount(count)};
    if (shares.shares == 0)
        return;
    ParallelFor(0, int32_t(shares.shares) - 1,
                [](int32_t index, void* data) {
                    const TShares& s = *static_cast<const TShares*>(data);
                    const size_t share = size_t(index);
                    (*s.body)(share, s.count * share / s.shares, s.count * (share + 1) / s.shares);
                },
                &shares);
}

// The working data of the regions traced over one set of rings: the ring
// edges, where they cut each other, the distinct points of the arrangement
// and, per region, its directed boundary edges.
class TRegionBuilder {
public:
    explicit TRegionBuilder(const std::vector<TPoint3DArray>& rings) : FRingCount(rings.size()), FVertexCells(64)
    {
        TBoundingBox box;
        ResetBox(box);
        size_t edgeCount = 0;
        for (const TPoint3DArray& ring : rings) {
            for (const TPoint3D& p : ring)
                if (IsFinitePoint(p))
                    ExpandBox(box, TPoint3D{p.x, p.y, 0.0});
            if (ring.size() >= 3)
                edgeCount += ring.size();
        }
        if (IsBoxEmpty(box))
            return;
        FMinX = box.Min.x;
        FMinY = box.Min.y;
        FScale = std::max(std::hypot(box.Max.x - box.Min.x, box.Max.y - box.Min.y), 1e-9);
        FAbsTol = FScale * AbsTolShare;
        FCellSize = 16.0 * FAbsTol;

        FSegments.reserve(edgeCount);
        for (size_t r = 0; r < rings.size(); ++r) {
            const TPoint3DArray& ring = rings[r];
            if (ring.size() < 3)
                continue;
            for (size_t i = 0; i < ring.size(); ++i)
                AddRingSegment(ring[i], ring[i + 1 == ring.size() ? 0 : i + 1], int32_t(r));
        }
    }

    void Run(std::span<const TWeightedRegion> regions)
    {
        if (FSegments.empty())
            return;
        std::vector<TSegmentBox> boxes(FSegments.size());
        for (size_t i = 0; i < FSegments.size(); ++i)
            boxes[i] = SegmentBoxOf(FSegments[i].start, FSegments[i].end);
        FWindingBands.emplace(boxes, FSegments.size(), true);
        for (size_t i = 0; i < FSegments.size(); ++i)
            boxes[i] = SegmentBoxOf(FSegments[i].start, FSegments[i].end, 2.0 * FAbsTol);
        FSplitGrid.emplace(boxes, FSegments.size());

        // The pieces between the cuts of every segment, in segment order.
        std::vector<uint32_t> cutStart;
        std::vector<double> cuts;
        SplitAllSegments(cutStart, cuts);
        FVertices.reserve(2 * FSegments.size());
        std::vector<TPiece> pieces;
        pieces.reserve(FSegments.size() + cuts.size());
        for (size_t i = 0; i < FSegments.size(); ++i) {
            const TSegment& s = FSegments[i];
            int32_t a = FindOrAddVertex(s.start);
            auto pieceTo = [&](int32_t b) {
                if (a != b)
                    pieces.push_back(TPiece{a, b});
                a = b;
            };
            for (uint32_t k = cutStart[i]; k < cutStart[i + 1]; ++k)
                pieceTo(FindOrAddVertex(TPoint2D{s.start.x + cuts[k] * (s.end.x - s.start.x),
                                                 s.start.y + cuts[k] * (s.end.y - s.start.y)}));
            pieceTo(FindOrAddVertex(s.end));
        }

        const std::vector<uint8_t> sides = RegionSides(pieces, regions);
        for (size_t r = 0; r < regions.size(); ++r) {
            TBoundary boundary(FSegments.size());
            for (size_t i = 0; i < pieces.size(); ++i)
                AddBoundaryEdge(boundary, pieces[i], sides[i * regions.size() + r]);
            TraceLoops(boundary, *regions[r].outerBoundaries, *regions[r].holeBoundaries);
        }
    }

private:
    struct TSegment {
        TPoint2D start;
        TPoint2D end;
        int32_t ring;
    };
    // A piece of a segment between two vertices of the arrangement.
    struct TPiece {
        int32_t a;
        int32_t b;
    };
    struct TBoundaryEdge {
        int32_t from;
        int32_t to;
        bool used;
    };
    // The directed boundary edges of one region, with those leaving each
    // vertex listed in edge order once all are known.
    struct TBoundary {
        explicit TBoundary(size_t expected) : keys(expected) {}
        std::vector<TBoundaryEdge> edges;
        TKeyIndex keys;
        std::vector<int32_t> outStart;
        std::vector<int32_t> outEdges;
    };
    // Per-thread counts of the rings winding round the two points tested
    // beside a piece.
    struct TWindingScratch {
        explicit TWindingScratch(size_t ringCount) : winding{std::vector<int32_t>(ringCount, 0), std::vector<int32_t>(ringCount, 0)} {}
        std::vector<int32_t> winding[2];
        std::vector<int32_t> around[2];
    };
    static constexpr uint8_t RegionOnLeft = 1, RegionOnRight = 2;

    void AddRingSegment(const TPoint3D& p, const TPoint3D& q, int32_t ring)
    {
        // Points that are not numbers have no place in the arrangement.
        if ((p.x == q.x && p.y == q.y) || !IsFinitePoint(p) || !IsFinitePoint(q))
            return;
        FSegments.push_back(TSegment{TPoint2D{p.x, p.y}, TPoint2D{q.x, q.y}, ring});
    }

    // The cut parameters of all segments, segment i's from cutStart[i] to
    // cutStart[i + 1]; worked out on the thread pool.
    void SplitAllSegments(std::vector<uint32_t>& cutStart, std::vector<double>& cuts) const
    {
        const size_t count = FSegments.size();
        std::vector<std::vector<double>> shareCuts(ShareCount(count));
        std::vector<uint32_t> cutCount(count, 0);
        ForEachShare(count, [&](size_t share, size_t low, size_t high) {
            std::vector<double> ts;
            for (size_t i = low; i < high; ++i) {
                SegmentSplitParameters(i, ts);
                cutCount[i] = uint32_t(ts.size());
                shareCuts[share].insert(shareCuts[share].end(), ts.begin(), ts.end());
            }
        });
        cutStart.assign(count + 1, 0);
        for (size_t i = 0; i < count; ++i)
            cutStart[i + 1] = cutStart[i] + cutCount[i];
        cuts.clear();
        cuts.reserve(cutStart[count]);
        for (const std::vector<double>& share : shareCuts)
            cuts.insert(cuts.end(), share.begin(), share.end());
    }

    // The ascending parameters at which other segments cut segment `index`.
    void SegmentSplitParameters(size_t index, std::vector<double>& ts) const
    {
        ts.clear();
        const TSegment& seg = FSegments[index];
        const TPoint2D s = seg.start;
        const double dx = seg.end.x - s.x, dy = seg.end.y - s.y;
        const double l2 = dx * dx + dy * dy, len = std::sqrt(l2);
        auto offer = [&ts](double t) {
            if (t > RelTol && t < 1.0 - RelTol)
                ts.push_back(t);
        };
        FSplitGrid->ForEachOverlap(SegmentBoxOf(seg.start, seg.end, 2.0 * FAbsTol), [&](int32_t other) {
            if (size_t(other) == index)
                return;
            const TSegment& o = FSegments[size_t(other)];
            const double ex = o.end.x - o.start.x, ey = o.end.y - o.start.y;
            const double ox = o.start.x - s.x, oy = o.start.y - s.y;
            const double c = dx * ey - dy * ex;
            if (std::abs(c) > 1e-12 * std::sqrt((ex * ex + ey * ey) * l2)) {
                const double t = (ox * ey - oy * ex) / c;
                const double u = (ox * dy - oy * dx) / c;
                if (t > -RelTol && t < 1.0 + RelTol && u > -RelTol && u < 1.0 + RelTol)
                    offer(t);
                return;
            }
            for (const TPoint2D& q : {o.start, o.end}) {
                const double qx = q.x - s.x, qy = q.y - s.y;
                if (std::abs(qx * dy - qy * dx) / len <= FAbsTol)
                    offer((qx * dx + qy * dy) / l2);
            }
        });
        std::sort(ts.begin(), ts.end());
    }

    int64_t CellOf(double v, double origin) const { return int64_t(std::floor((v - origin) / FCellSize)); }

    // The first vertex within the distance tolerance in X and in Y, or a new one.
    int32_t FindOrAddVertex(const TPoint2D& p)
    {
        const int64_t cx = CellOf(p.x, FMinX), cy = CellOf(p.y, FMinY);
        int32_t found = -1;
        // Cells are several tolerances wide: mostly the point's own cell is all
        // there is to look in.
        for (int64_t ix = CellOf(p.x - FAbsTol, FMinX), ix1 = CellOf(p.x + FAbsTol, FMinX); ix <= ix1; ++ix)
            for (int64_t iy = CellOf(p.y - FAbsTol, FMinY), iy1 = CellOf(p.y + FAbsTol, FMinY); iy <= iy1; ++iy)
                for (int32_t v = FVertexCells.Find(PairKey(ix, iy)); v >= 0; v = FNextInCell[size_t(v)]) {
                    const TPoint2D& q = FVertices[size_t(v)];
                    if (std::abs(q.x - p.x) <= FAbsTol && std::abs(q.y - p.y) <= FAbsTol &&
                        (found < 0 || v < found))
                        found = v;
                }
        if (found >= 0)
            return found;
        const int32_t index = int32_t(FVertices.size());
        const uint64_t key = PairKey(cx, cy);
        FNextInCell.push_back(FVertexCells.Find(key));
        FVertexCells.Set(key, index);
        FVertices.push_back(p);
        return index;
    }

    // Leaves in scratch.around[i] the rings that wind round points[i]. One
    // pass over the edges serves both points, which lie close together.
    void RingsAround(const TPoint2D (&points)[2], TWindingScratch& scratch) const
    {
        constexpr double inf = std::numeric_limits<double>::infinity();
        const TSegmentBox query{std::min(points[0].x, points[1].x), std::min(points[0].y, points[1].y), inf,
                                std::max(points[0].y, points[1].y)};
        scratch.around[0].clear();
        scratch.around[1].clear();
        // Only edges reaching the points' height and not lying wholly to
        // their left can change a winding count.
        FWindingBands->ForEachOverlap(query, [&](int32_t k) {
            const TSegment& s = FSegments[size_t(k)];
            for (int i = 0; i < 2; ++i) {
                const int32_t step = WindingStep(points[i].x, points[i].y, s.start.x, s.start.y, s.end.x, s.end.y);
                if (step == 0)
                    continue;
                int32_t& winding = scratch.winding[i][size_t(s.ring)];
                if (winding == 0)
                    scratch.around[i].push_back(s.ring);
                winding += step;
            }
        });
        for (int i = 0; i < 2; ++i) {
            size_t kept = 0;
            for (int32_t ring : scratch.around[i]) {
                if (scratch.winding[i][size_t(ring)] != 0)
                    scratch.around[i][kept++] = ring;
                scratch.winding[i][size_t(ring)] = 0;
            }
            scratch.around[i].resize(kept);
        }
    }

    // The sum of the weights of the rings winding round a point.
    static int64_t WindingWeightSum(std::span<const int32_t> ringsAround, std::span<const int32_t> weights)
    {
        int64_t sum = 0;
        for (int32_t ring : ringsAround)
            sum += weights[size_t(ring)];
        return sum;
    }

    // For every piece and region, on which sides of the piece the region
    // lies, tested just off its middle; worked out on the thread pool.
    std::vector<uint8_t> RegionSides(const std::vector<TPiece>& pieces, std::span<const TWeightedRegion> regions) const
    {
        std::vector<uint8_t> sides(pieces.size() * regions.size(), 0);
        ForEachShare(pieces.size(), [&](size_t, size_t low, size_t high) {
            TWindingScratch scratch(FRingCount);
            for (size_t i = low; i < high; ++i) {
                const TPoint2D va = FVertices[size_t(pieces[i].a)], vb = FVertices[size_t(pieces[i].b)];
                const double mx = 0.5 * (va.x + vb.x), my = 0.5 * (va.y + vb.y);
                const double len = std::hypot(vb.x - va.x, vb.y - va.y);
                const double nx = -(vb.y - va.y) / len, ny = (vb.x - va.x) / len;
                const double h = std::min(FScale * 1e-7, len * 0.001);
                const TPoint2D beside[2] = {{mx + h * nx, my + h * ny}, {mx - h * nx, my - h * ny}};
                RingsAround(beside, scratch);
                for (size_t r = 0; r < regions.size(); ++r)
                    sides[i * regions.size() + r] =
                        uint8_t((WindingWeightSum(scratch.around[0], regions[r].weights) > 0 ? RegionOnLeft : 0) |
                                (WindingWeightSum(scratch.around[1], regions[r].weights) > 0 ? RegionOnRight : 0));
            }
        });
        return sides;
    }

    // Records the piece as a boundary edge with the region on its left, when
    // the region lies on exactly one side of it.
    static void AddBoundaryEdge(TBoundary& boundary, const TPiece& piece, uint8_t sides)
    {
        if (sides != RegionOnLeft && sides != RegionOnRight)
            return;
        const int32_t from = sides == RegionOnLeft ? piece.a : piece.b;
        const int32_t to = sides == RegionOnLeft ? piece.b : piece.a;
        const uint64_t key = PairKey(from, to);
        if (boundary.keys.Find(key) >= 0)
            return;
        boundary.keys.Set(key, int32_t(boundary.edges.size()));
        boundary.edges.push_back(TBoundaryEdge{from, to, false});
    }

    // The unused edge leaving `vertex` with the sharpest right turn from the
    // incoming direction (ax, ay); the first of equal ones; -1 when none.
    int32_t NextBoundaryEdge(const TBoundary& boundary, int32_t vertex, double ax, double ay) const
    {
        const TPoint2D& k = FVertices[size_t(vertex)];
        int32_t best = -1;
        double bestTheta = 0.0;
        for (int32_t i = boundary.outStart[size_t(vertex)], end = boundary.outStart[size_t(vertex) + 1]; i < end;
             ++i) {
            const int32_t e = boundary.outEdges[size_t(i)];
            if (boundary.edges[size_t(e)].used)
                continue;
            const TPoint2D& w = FVertices[size_t(boundary.edges[size_t(e)].to)];
            const double wx = w.x - k.x, wy = w.y - k.y;
            double theta = std::atan2(ay * wx - ax * wy, -ax * wx - ay * wy);
            if (theta <= 0.0)
                theta += 2.0 * std::numbers::pi;
            if (best < 0 || theta < bestTheta) {
                best = e;
                bestTheta = theta;
            }
        }
        return best;
    }

    void TraceLoops(TBoundary& boundary, std::vector<TPoint3DArray>& outers, std::vector<TPoint3DArray>& holes) const
    {
        std::vector<TBoundaryEdge>& edges = boundary.edges;
        boundary.outStart.assign(FVertices.size() + 1, 0);
        for (const TBoundaryEdge& e : edges)
            ++boundary.outStart[size_t(e.from) + 1];
        for (size_t v = 0; v < FVertices.size(); ++v)
            boundary.outStart[v + 1] += boundary.outStart[v];
        boundary.outEdges.resize(edges.size());
        std::vector<int32_t> fill(boundary.outStart.begin(), boundary.outStart.end() - 1);
        for (size_t e = 0; e < edges.size(); ++e)
            boundary.outEdges[size_t(fill[size_t(edges[e].from)]++)] = int32_t(e);

        std::vector<int32_t> loop;
        TPoint3DArray points;
        // A loop below the clipping's smallest piece is a sliver of the
        // tolerances; on a drawing so small that such a piece is a real part of
        // it, only loops at the scale of the tolerances count as slivers.
        const double minArea = std::min(ClipMinPieceArea, RelTol * FScale * FScale);
        for (size_t e = 0; e < edges.size(); ++e) {
            if (edges[e].used)
                continue;
            const int32_t start = edges[e].from;
            edges[e].used = true;
            loop.assign(1, start);
            int32_t current = edges[e].to;
            int32_t previousEdge = int32_t(e);
            bool closed = false;
            for (;;) {
                if (current == start) {
                    closed = true;
                    break;
                }
                loop.push_back(current);
                const TPoint2D& c = FVertices[size_t(current)];
                const TPoint2D& from = FVertices[size_t(edges[size_t(previousEdge)].from)];
                const int32_t next = NextBoundaryEdge(boundary, current, c.x - from.x, c.y - from.y);
                if (next < 0)
                    break;
                edges[size_t(next)].used = true;
                previousEdge = next;
                current = edges[size_t(next)].to;
            }
            if (!closed)
                continue;
            points.clear();
            for (int32_t v : loop)
                points.push_back(TPoint3D{FVertices[size_t(v)].x, FVertices[size_t(v)].y, 0.0});
            TPoint3DArray outline = RemoveCollinearPoints(points);
            if (outline.size() < 3)
                continue;
            const double area = PolygonSignedArea(outline);
            if (std::abs(area) <= minArea)
                continue;
            (area > 0.0 ? outers : holes).push_back(std::move(outline));
        }
    }

    size_t FRingCount;
    double FMinX = 0.0, FMinY = 0.0, FScale = 1e-9, FAbsTol = 0.0, FCellSize = 0.0;
    std::vector<TSegment> FSegments;
    std::optional<TSegmentGrid> FSplitGrid;
    std::optional<TSegmentGrid> FWindingBands;
    std::vector<TPoint2D> FVertices;
    std::vector<int32_t> FNextInCell;
    TKeyIndex FVertexCells;
};

} // namespace

void RegionsFromWeightedRings(const std::vector<TPoint3DArray>& rings, std::span<const TWeightedRegion> regions)
{
    for (const TWeightedRegion& region : regions) {
        region.outerBoundaries->clear();
        region.holeBoundaries->clear();
        if (region.weights.size() < rings.size())
            throw Exception("The region cannot be built: every ring needs a weight.");
    }
    TRegionBuilder(rings).Run(regions);
}

void RegionFromWeightedRings(const std::vector<TPoint3DArray>& rings, std::span<const int32_t> weights,
                             std::vector<TPoint3DArray>& outerBoundaries, std::vector<TPoint3DArray>& holeBoundaries)
{
    const TWeightedRegion region{weights, &outerBoundaries, &holeBoundaries};
    RegionsFromWeightedRings(rings, {&region, 1});
}

void UnionPolygons(std::span<const TPoint3D> a, std::span<const TPoint3D> b,
                   std::vector<TPoint3DArray>& outerBoundaries, std::vector<TPoint3DArray>& holeBoundaries)
{
    const std::vector<TPoint3DArray> rings{TPoint3DArray(a.begin(), a.end()), TPoint3DArray(b.begin(), b.end())};
    const int32_t weights[] = {1, 1};
    RegionFromWeightedRings(rings, weights, outerBoundaries, holeBoundaries);
}

TPoint3DArray RemoveCollinearPoints(std::span<const TPoint3D> points)
{
    // Repeated points first become one: judged against each other, every
    // copy of a corner would look like a zero-length edge and be dropped.
    TPoint3DArray distinct;
    distinct.reserve(points.size());
    for (const TPoint3D& p : points)
        if (distinct.empty() || distinct.back().x != p.x || distinct.back().y != p.y)
            distinct.push_back(p);
    while (distinct.size() > 1 && distinct.back().x == distinct.front().x && distinct.back().y == distinct.front().y)
        distinct.pop_back();

    const size_t n = distinct.size();
    TPoint3DArray kept;
    kept.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const TPoint3D& p = distinct[i == 0 ? n - 1 : i - 1];
        const TPoint3D& c = distinct[i];
        const TPoint3D& q = distinct[i + 1 == n ? 0 : i + 1];
        const double inX = c.x - p.x, inY = c.y - p.y, outX = q.x - c.x, outY = q.y - c.y;
        const double cross = outY * inX - outX * inY;
        const bool turns = std::abs(cross) > 1e-9 * std::hypot(inX, inY) * std::hypot(outX, outY);
        if (turns || outX * inX + outY * inY < 0.0)
            kept.push_back(c);
    }
    return kept;
}

} // namespace ordax
