#include "core/model/UPolygonRegions.h"

#include "core/model/UPolygonClip.h"
#include "core/model/UPolygonRegionsCells.h"
#include "core/model/USegmentGrid.h"
#include "core/model/UParallelFor.h"
#include "platform/Exception.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <utility>

namespace ordax {

namespace {

constexpr double RelTol = 1e-9;   // parameter tolerance along segments
constexpr double AbsTolShare = 1e-9;   // distance tolerance as a share of the extent
constexpr size_t ParallelMinCount = 32768;   // segments below which one thread splits them all
constexpr size_t MaxRetainedBuilderBytes = size_t(32) << 20;   // room a thread keeps between jobs

uint64_t PairKey(int64_t a, int64_t b)
{
    return (uint64_t(uint32_t(a)) << 32) | uint64_t(uint32_t(b));
}

bool IsFinitePoint(const TPoint3D& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// A number that grows with the direction of (dx, dy) counter-clockwise from
// the positive x axis as the angle does, from 0 up to 4: it orders directions
// as atan2 would, without the trigonometry.
double DiamondAngle(double dx, double dy)
{
    if (dy >= 0.0)
        return dx >= 0.0 ? dy / (dx + dy) : 1.0 - dx / (dy - dx);
    return dx < 0.0 ? 2.0 - dy / (-dx - dy) : 3.0 + dx / (dx - dy);
}

// The number of shares ForEachShare cuts `count` items into.
size_t ShareCount(size_t count)
{
    // Below some tens of thousands of segments, waking the pool costs more
    // than it saves, the more so on a busy machine.
    if (count < ParallelMinCount)
        return count == 0 ? 0 : 1;
    return std::min<size_t>(size_t(ProcessorCount()) * 4, (count + 1023) / 1024);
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
    // Takes the rings to trace over, dropping what earlier rings left; the
    // arrays keep their room for the next rings.
    void Load(const std::vector<TPoint3DArray>& rings)
    {
        FRingCount = rings.size();
        FMinX = FMinY = FAbsTol = FCellSize = 0.0;
        FScale = 1e-9;
        FSegments.clear();
        FVertices.clear();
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
            // A point that is not a number has no place in the arrangement;
            // the ring closes over its neighbours, since an open ring would
            // have no inside to count.
            const TPoint3D *first = nullptr, *previous = nullptr;
            for (const TPoint3D& p : ring) {
                if (!IsFinitePoint(p))
                    continue;
                if (previous)
                    AddRingSegment(*previous, p, int32_t(r));
                else
                    first = &p;
                previous = &p;
            }
            if (previous)
                AddRingSegment(*previous, *first, int32_t(r));
        }
    }

    void Run(std::span<const TWeightedRegion> regions)
    {
        if (FSegments.empty())
            return;
        std::vector<TSegmentBox> boxes(FSegments.size());
        for (size_t i = 0; i < FSegments.size(); ++i)
            boxes[i] = SegmentBoxOf(FSegments[i].start, FSegments[i].end, 2.0 * FAbsTol);
        // Two cells per segment: ring edges follow curves that leave most of
        // the extent empty, and finer cells keep the segments met per query few.
        FSplitGrid.emplace(boxes, 2 * FSegments.size());

        BuildEdges(CutIntoPieces());
        BuildFaces();
        const std::vector<uint8_t> inside = FaceInsides(regions);
        for (size_t r = 0; r < regions.size(); ++r) {
            TBoundary boundary;
            for (size_t e = 0; e < FEdges.size(); ++e)
                AddBoundaryEdge(boundary, FEdges[e], inside[size_t(FFaceOf[2 * e]) * regions.size() + r],
                                inside[size_t(FFaceOf[2 * e + 1]) * regions.size() + r]);
            TraceLoops(boundary, *regions[r].outerBoundaries, *regions[r].holeBoundaries);
        }
    }

    // The room the builder's arrays hold.
    size_t RetainedBytes() const
    {
        return FSegments.capacity() * sizeof(TSegment) + FEdges.capacity() * sizeof(TEdge) +
               FChangeStart.capacity() * sizeof(uint32_t) + FChanges.capacity() * sizeof(TWindingChange) +
               (FNextHalf.capacity() + FFaceOf.capacity() + FFaceFirst.capacity() + FVertexPart.capacity()) *
                   sizeof(int32_t) +
               FParts.capacity() * sizeof(TPart) + FVertices.capacity() * sizeof(TPoint2D) +
               FVertexCells.RetainedBytes();
    }

private:
    struct TSegment {
        TPoint2D start;
        TPoint2D end;
        int32_t ring;
    };
    // Where another segment cuts a segment: the parameter along it and, when
    // the two cross well inside both, the other segment, else -1.
    struct TCut {
        double t;
        int32_t crossing;
    };
    // A piece of a segment between two vertices of the arrangement.
    struct TPiece {
        int32_t a;
        int32_t b;
        int32_t ring;
    };
    // An edge of the arrangement from its lower vertex to its higher one.
    // Half-edge 2e runs along edge e, half-edge 2e + 1 back; the face of a
    // half-edge lies on its left.
    struct TEdge {
        int32_t from;
        int32_t to;
    };
    // How much the winding count of a ring is higher on the left of an edge
    // than on its right.
    struct TWindingChange {
        int32_t ring;
        int32_t change;
    };
    struct TBoundaryEdge {
        int32_t from;
        int32_t to;
        bool used;
    };
    // The directed boundary edges of one region, with those leaving each
    // vertex listed in edge order once all are known.
    struct TBoundary {
        std::vector<TBoundaryEdge> edges;
        std::vector<int32_t> outStart;
        std::vector<int32_t> outEdges;
    };

    void AddRingSegment(const TPoint3D& p, const TPoint3D& q, int32_t ring)
    {
        if (p.x == q.x && p.y == q.y)
            return;
        FSegments.push_back(TSegment{TPoint2D{p.x, p.y}, TPoint2D{q.x, q.y}, ring});
    }

    // The pieces between the cuts of every segment, in segment order, with
    // the vertices of the arrangement found or made on the way.
    std::vector<TPiece> CutIntoPieces()
    {
        std::vector<uint32_t> cutStart;
        std::vector<TCut> cuts;
        std::vector<uint8_t> endAlone;
        SplitAllSegments(cutStart, cuts, endAlone);
        FVertices.reserve(FSegments.size() + cuts.size());
        // Every crossing cuts two segments: it is counted twice among the cuts.
        size_t searchedEnds = 0;
        for (uint8_t alone : endAlone)
            searchedEnds += alone ? 0 : 1;
        FVertexCells.Reset(searchedEnds + cuts.size() / 2);
        std::vector<TPiece> pieces;
        pieces.reserve(FSegments.size() + cuts.size());
        auto cutPoint = [&](size_t i, uint32_t k) {
            const TSegment& s = FSegments[i];
            return TPoint2D{s.start.x + cuts[k].t * (s.end.x - s.start.x),
                            s.start.y + cuts[k].t * (s.end.y - s.start.y)};
        };
        // A crossing met before from the other segment has its vertex.
        std::vector<int32_t> cutVertex(cuts.size(), -1);
        auto earlierVertex = [&](size_t i, uint32_t k) {
            const int32_t other = cuts[k].crossing;
            if (other < 0 || size_t(other) > i)
                return -1;
            for (uint32_t m = cutStart[size_t(other)]; m < cutStart[size_t(other) + 1]; ++m)
                if (size_t(cuts[m].crossing) == i)
                    return cutVertex[m];
            return -1;
        };
        // The cells of the next segment's points are fetched while this
        // segment's are searched: the search mostly waits for memory.
        auto prefetchSegment = [&](size_t i) {
            if (i >= FSegments.size())
                return;
            for (uint32_t k = cutStart[i]; k < cutStart[i + 1]; ++k)
                if (cuts[k].crossing < 0 || size_t(cuts[k].crossing) > i)
                    PrefetchVertexCell(cutPoint(i, k));
            if (!endAlone[i])
                PrefetchVertexCell(FSegments[i].end);
        };
        prefetchSegment(0);
        int32_t previousEnd = -1;
        for (size_t i = 0; i < FSegments.size(); ++i) {
            prefetchSegment(i + 1);
            const TSegment& s = FSegments[i];
            // Where the ring goes on from the previous segment's end, that
            // end's vertex is the one a search would find.
            int32_t a = i > 0 && s.start.x == FSegments[i - 1].end.x && s.start.y == FSegments[i - 1].end.y
                            ? previousEnd
                            : FindOrAddVertex(s.start);
            auto pieceTo = [&](int32_t b) {
                if (a != b)
                    pieces.push_back(TPiece{a, b, s.ring});
                a = b;
            };
            for (uint32_t k = cutStart[i]; k < cutStart[i + 1]; ++k) {
                const int32_t known = earlierVertex(i, k);
                cutVertex[k] = known >= 0 ? known : FindOrAddVertex(cutPoint(i, k));
                pieceTo(cutVertex[k]);
            }
            pieceTo(endAlone[i] ? AddVertex(s.end) : FindOrAddVertex(s.end));
            previousEnd = a;
        }

        return pieces;
    }

    // The cut parameters of all segments, segment i's from cutStart[i] to
    // cutStart[i + 1], and whether segment i ends alone (as
    // SegmentSplitParameters tells); worked out on the thread pool.
    void SplitAllSegments(std::vector<uint32_t>& cutStart, std::vector<TCut>& cuts, std::vector<uint8_t>& endAlone) const
    {
        const size_t count = FSegments.size();
        std::vector<std::vector<TCut>> shareCuts(ShareCount(count));
        std::vector<uint32_t> cutCount(count, 0);
        endAlone.assign(count, 0);
        ForEachShare(count, [&](size_t share, size_t low, size_t high) {
            std::vector<TCut> ts;
            for (size_t i = low; i < high; ++i) {
                endAlone[i] = SegmentSplitParameters(i, ts);
                cutCount[i] = uint32_t(ts.size());
                shareCuts[share].insert(shareCuts[share].end(), ts.begin(), ts.end());
            }
        });
        cutStart.assign(count + 1, 0);
        for (size_t i = 0; i < count; ++i)
            cutStart[i + 1] = cutStart[i] + cutCount[i];
        cuts.clear();
        cuts.reserve(cutStart[count]);
        for (const std::vector<TCut>& share : shareCuts)
            cuts.insert(cuts.end(), share.begin(), share.end());
    }

    // The cuts of segment `index` by other segments, by ascending parameter.
    // Returns whether the segment's end, where the next segment goes on from
    // it, comes near no segment but those two: then no other point of the
    // arrangement falls within the tolerance of it (every such point lies on
    // a segment whose box would hold the end), and its vertex needs no search.
    bool SegmentSplitParameters(size_t index, std::vector<TCut>& ts) const
    {
        ts.clear();
        const TSegment& seg = FSegments[index];
        const bool continued = index + 1 < FSegments.size() && FSegments[index + 1].start.x == seg.end.x &&
                               FSegments[index + 1].start.y == seg.end.y;
        const double reach = 2.0 * FAbsTol;
        auto nearEnd = [&](double xmin, double ymin, double xmax, double ymax) {
            return seg.end.x >= xmin - reach && seg.end.x <= xmax + reach && seg.end.y >= ymin - reach &&
                   seg.end.y <= ymax + reach;
        };
        // The segment's own start and the next one's end are searched for
        // too: either may lie near the end of a short segment.
        bool endAlone = continued && !nearEnd(seg.start.x, seg.start.y, seg.start.x, seg.start.y);
        const TPoint2D s = seg.start;
        const double dx = seg.end.x - s.x, dy = seg.end.y - s.y;
        const double l2 = dx * dx + dy * dy, len = std::sqrt(l2);
        auto offer = [&ts](double t, int32_t crossing) {
            if (t > RelTol && t < 1.0 - RelTol)
                ts.push_back(TCut{t, crossing});
        };
        FSplitGrid->ForEachOverlap(SegmentBoxOf(seg.start, seg.end, 2.0 * FAbsTol), [&](int32_t other) {
            if (size_t(other) == index)
                return;
            const TSegment& o = FSegments[size_t(other)];
            if (endAlone && (size_t(other) == index + 1
                                 ? nearEnd(o.end.x, o.end.y, o.end.x, o.end.y)
                                 : nearEnd(std::min(o.start.x, o.end.x), std::min(o.start.y, o.end.y),
                                           std::max(o.start.x, o.end.x), std::max(o.start.y, o.end.y))))
                endAlone = false;
            const double ex = o.end.x - o.start.x, ey = o.end.y - o.start.y;
            const double ox = o.start.x - s.x, oy = o.start.y - s.y;
            const double c = dx * ey - dy * ex;
            if (c * c > 1e-24 * ((ex * ex + ey * ey) * l2)) {
                const double t = (ox * ey - oy * ex) / c;
                const double u = (ox * dy - oy * dx) / c;
                if (t > -RelTol && t < 1.0 + RelTol && u > -RelTol && u < 1.0 + RelTol)
                    offer(t, u > RelTol && u < 1.0 - RelTol ? other : -1);
                return;
            }
            for (const TPoint2D& q : {o.start, o.end}) {
                const double qx = q.x - s.x, qy = q.y - s.y;
                if (std::abs(qx * dy - qy * dx) / len <= FAbsTol)
                    offer((qx * dx + qy * dy) / l2, -1);
            }
        });
        std::sort(ts.begin(), ts.end(), [](const TCut& l, const TCut& r) { return l.t < r.t; });
        return endAlone;
    }

    // The cell number, rounded down; the coordinates are finite and the cells
    // no fewer than a billionth of the extent, so it fits.
    int64_t CellOf(double v, double origin) const
    {
        const double q = (v - origin) / FCellSize;
        const int64_t cell = int64_t(q);
        return double(cell) > q ? cell - 1 : cell;
    }

    void PrefetchVertexCell(const TPoint2D& p) const
    {
        FVertexCells.Prefetch(PairKey(CellOf(p.x, FMinX), CellOf(p.y, FMinY)));
    }

    // The first vertex within the distance tolerance in X and in Y, or a new one.
    int32_t FindOrAddVertex(const TPoint2D& p)
    {
        const int64_t cx = CellOf(p.x, FMinX), cy = CellOf(p.y, FMinY);
        int32_t found = -1;
        // Cells are several tolerances wide: mostly the point's own cell is all
        // there is to look in.
        for (int64_t ix = CellOf(p.x - FAbsTol, FMinX), ix1 = CellOf(p.x + FAbsTol, FMinX); ix <= ix1; ++ix)
            for (int64_t iy = CellOf(p.y - FAbsTol, FMinY), iy1 = CellOf(p.y + FAbsTol, FMinY); iy <= iy1; ++iy)
                FVertexCells.ForEachInCell(PairKey(ix, iy), FVertices, [&](int32_t v, const TPoint2D& q) {
                    if (std::abs(q.x - p.x) <= FAbsTol && std::abs(q.y - p.y) <= FAbsTol &&
                        (found < 0 || v < found))
                        found = v;
                });
        if (found >= 0)
            return found;
        FVertexCells.Add(PairKey(cx, cy), int32_t(FVertices.size()));
        return AddVertex(p);
    }

    // A new vertex that no search will look for.
    int32_t AddVertex(const TPoint2D& p)
    {
        FVertices.push_back(p);
        return int32_t(FVertices.size() - 1);
    }

    // The arrangement's edges: pieces joining the same two vertices become
    // one edge, which keeps per ring the net change of winding across it.
    // Edges across which no winding changes part nothing and are left out.
    void BuildEdges(const std::vector<TPiece>& pieces)
    {
        // Pieces listed by their lower vertex; those of one vertex are few,
        // and sorted by their higher vertex and ring they fall into edges.
        std::vector<int32_t> start(FVertices.size() + 1, 0);
        for (const TPiece& p : pieces)
            ++start[size_t(std::min(p.a, p.b)) + 1];
        for (size_t v = 0; v < FVertices.size(); ++v)
            start[v + 1] += start[v];
        struct TUpward {
            int32_t high;
            int32_t ring;
            int32_t change;
        };
        std::vector<TUpward> upward(pieces.size());
        {
            std::vector<int32_t> fill(start.begin(), start.end() - 1);
            for (const TPiece& p : pieces)
                upward[size_t(fill[size_t(std::min(p.a, p.b))]++)] =
                    p.a < p.b ? TUpward{p.b, p.ring, 1} : TUpward{p.a, p.ring, -1};
        }
        FEdges.clear();
        FChangeStart.assign(1, 0);
        FChanges.clear();
        for (size_t v = 0; v < FVertices.size(); ++v) {
            const auto first = upward.begin() + start[v], last = upward.begin() + start[v + 1];
            std::sort(first, last, [](const TUpward& l, const TUpward& r) {
                return l.high != r.high ? l.high < r.high : l.ring < r.ring;
            });
            for (auto k = first; k != last;) {
                const int32_t high = k->high;
                for (; k != last && k->high == high;) {
                    const int32_t ring = k->ring;
                    int32_t change = 0;
                    for (; k != last && k->high == high && k->ring == ring; ++k)
                        change += k->change;
                    if (change != 0)
                        FChanges.push_back(TWindingChange{ring, change});
                }
                if (FChanges.size() == FChangeStart.back())
                    continue;
                FEdges.push_back(TEdge{int32_t(v), high});
                FChangeStart.push_back(uint32_t(FChanges.size()));
            }
        }
    }

    int32_t HalfEdgeOrigin(int32_t h) const
    {
        const TEdge& e = FEdges[size_t(h >> 1)];
        return (h & 1) ? e.to : e.from;
    }

    // Links every half-edge to the next one round its face, the one leaving
    // its end vertex just clockwise of its own way back, and numbers the
    // faces. Also finds, per connected part of the arrangement, its leftmost
    // vertex and the half-edge whose face is the part's outside.
    void BuildFaces()
    {
        const size_t halfCount = 2 * FEdges.size();
        std::vector<int32_t> outStart(FVertices.size() + 1, 0);
        for (size_t h = 0; h < halfCount; ++h)
            ++outStart[size_t(HalfEdgeOrigin(int32_t(h))) + 1];
        for (size_t v = 0; v < FVertices.size(); ++v)
            outStart[v + 1] += outStart[v];
        std::vector<int32_t> around(halfCount);
        std::vector<int32_t> fill(outStart.begin(), outStart.end() - 1);
        for (size_t h = 0; h < halfCount; ++h)
            around[size_t(fill[size_t(HalfEdgeOrigin(int32_t(h)))]++)] = int32_t(h);
        // Two edges at a vertex have one cyclic order; more are sorted by
        // direction. The way in along an edge goes on along the edge before it
        // counter-clockwise.
        FNextHalf.resize(halfCount);
        std::vector<std::pair<double, int32_t>> byAngle;
        for (size_t v = 0; v < FVertices.size(); ++v) {
            const int32_t first = outStart[v], end = outStart[v + 1];
            if (end - first > 2) {
                byAngle.clear();
                for (int32_t i = first; i < end; ++i) {
                    const int32_t h = around[size_t(i)];
                    const TPoint2D &p = FVertices[v], &q = FVertices[size_t(HalfEdgeOrigin(h ^ 1))];
                    byAngle.emplace_back(DiamondAngle(q.x - p.x, q.y - p.y), h);
                }
                std::sort(byAngle.begin(), byAngle.end());
                for (int32_t i = first; i < end; ++i)
                    around[size_t(i)] = byAngle[size_t(i - first)].second;
            }
            for (int32_t i = first; i < end; ++i)
                FNextHalf[size_t(around[size_t(i)] ^ 1)] = around[size_t(i > first ? i - 1 : end - 1)];
        }
        FFaceOf.assign(halfCount, -1);
        FFaceFirst.clear();
        for (size_t h = 0; h < halfCount; ++h) {
            if (FFaceOf[h] >= 0)
                continue;
            const int32_t face = int32_t(FFaceFirst.size());
            FFaceFirst.push_back(int32_t(h));
            for (int32_t k = int32_t(h); FFaceOf[size_t(k)] < 0; k = FNextHalf[size_t(k)])
                FFaceOf[size_t(k)] = face;
        }

        // The connected parts, found by following the edges from vertex to
        // vertex.
        FParts.clear();
        FVertexPart.assign(FVertices.size(), -1);
        std::vector<int32_t> stack;
        for (size_t v0 = 0; v0 < FVertices.size(); ++v0) {
            if (FVertexPart[v0] >= 0 || outStart[v0] == outStart[v0 + 1])
                continue;
            const int32_t part = int32_t(FParts.size());
            FVertexPart[v0] = part;
            stack.assign(1, int32_t(v0));
            int32_t leftmost = int32_t(v0);
            while (!stack.empty()) {
                const int32_t v = stack.back();
                stack.pop_back();
                const TPoint2D &p = FVertices[size_t(v)], &l = FVertices[size_t(leftmost)];
                if (p.x < l.x || (p.x == l.x && p.y < l.y))
                    leftmost = v;
                for (int32_t i = outStart[size_t(v)]; i < outStart[size_t(v) + 1]; ++i) {
                    const int32_t w = HalfEdgeOrigin(around[size_t(i)] ^ 1);
                    if (FVertexPart[size_t(w)] < 0) {
                        FVertexPart[size_t(w)] = part;
                        stack.push_back(w);
                    }
                }
            }
            FParts.push_back(TPart{leftmost, FFaceOf[size_t(SteepestLeaving(leftmost, outStart, around))]});
        }
    }

    // At a part's leftmost (then lowest) vertex every edge leaves rightwards
    // or straight up or down, so the part's outside lies left of the edge
    // that leaves at the steepest angle upwards.
    int32_t SteepestLeaving(int32_t vertex, const std::vector<int32_t>& outStart,
                            const std::vector<int32_t>& around) const
    {
        const TPoint2D& p = FVertices[size_t(vertex)];
        int32_t best = -1;
        double bestAngle = 0.0;
        for (int32_t i = outStart[size_t(vertex)]; i < outStart[size_t(vertex) + 1]; ++i) {
            const TPoint2D& q = FVertices[size_t(HalfEdgeOrigin(around[size_t(i)] ^ 1))];
            const double angle = std::atan2(q.y - p.y, q.x - p.x);
            if (best < 0 || angle > bestAngle) {
                best = around[size_t(i)];
                bestAngle = angle;
            }
        }
        return best;
    }

    // The winding counts round a point just left of `vertex` of the rings
    // with edges in other parts of the arrangement, from a ray leftwards:
    // the vertex is the leftmost of its own part. Seen in a mirror, the ray
    // runs rightwards round rings of the opposite turn.
    void WindingsLeftOf(int32_t vertex, std::vector<TWindingChange>& windings) const
    {
        constexpr double inf = std::numeric_limits<double>::infinity();
        const TPoint2D p = FVertices[size_t(vertex)];
        const int32_t part = FVertexPart[size_t(vertex)];
        windings.clear();
        FEdgeBands->ForEachOverlap(TSegmentBox{-inf, p.y, p.x, p.y}, [&](int32_t e) {
            const TEdge& edge = FEdges[size_t(e)];
            if (FVertexPart[size_t(edge.from)] == part)
                return;
            const TPoint2D &v = FVertices[size_t(edge.from)], &w = FVertices[size_t(edge.to)];
            const int32_t step = -WindingStep(-p.x, p.y, -v.x, v.y, -w.x, w.y);
            if (step == 0)
                return;
            for (uint32_t k = FChangeStart[size_t(e)]; k < FChangeStart[size_t(e) + 1]; ++k)
                windings.push_back(TWindingChange{FChanges[k].ring, step * FChanges[k].change});
        });
    }

    // For every face and region, whether the region covers the face: one
    // walk per connected part from its outside through the faces, the
    // winding counts of the rings carried along and changed at each edge
    // crossed, so the cost grows with the edges rather than with pieces
    // times edges.
    std::vector<uint8_t> FaceInsides(std::span<const TWeightedRegion> regions)
    {
        const size_t regionCount = regions.size();
        std::vector<uint8_t> inside(FFaceFirst.size() * regionCount, 0);
        if (FParts.size() > 1) {
            std::vector<TSegmentBox> boxes(FEdges.size());
            for (size_t e = 0; e < FEdges.size(); ++e)
                boxes[e] = SegmentBoxOf(FVertices[size_t(FEdges[e].from)], FVertices[size_t(FEdges[e].to)]);
            FEdgeBands.emplace(boxes, FEdges.size(), true);
        }
        std::vector<int32_t> winding(FRingCount, 0);
        std::vector<int64_t> sums(regionCount, 0);
        std::vector<uint8_t> visited(FFaceFirst.size(), 0);
        auto change = [&](int32_t ring, int32_t by) {
            int32_t& w = winding[size_t(ring)];
            const bool was = w != 0;
            w += by;
            if (was == (w != 0))
                return;
            for (size_t r = 0; r < regionCount; ++r)
                sums[r] += was ? -int64_t(regions[r].weights[size_t(ring)]) : int64_t(regions[r].weights[size_t(ring)]);
        };
        // Crossing half-edge h from its face to the face of its twin.
        auto cross = [&](int32_t h, int32_t sign) {
            const size_t e = size_t(h >> 1);
            const int32_t direction = (h & 1) ? sign : -sign;
            for (uint32_t k = FChangeStart[e]; k < FChangeStart[e + 1]; ++k)
                change(FChanges[k].ring, direction * FChanges[k].change);
        };
        auto record = [&](int32_t face) {
            visited[size_t(face)] = 1;
            for (size_t r = 0; r < regionCount; ++r)
                inside[size_t(face) * regionCount + r] = sums[r] > 0;
        };
        struct TStep {
            int32_t face;
            int32_t entry;  // the half-edge crossed into the face, -1 for the part's outside
            int32_t cursor; // the next half-edge of the face to look across
            bool started;
        };
        std::vector<TStep> stack;
        std::vector<TWindingChange> outside;
        for (const TPart& part : FParts) {
            if (FParts.size() > 1)
                WindingsLeftOf(part.leftmost, outside);
            for (const TWindingChange& w : outside)
                change(w.ring, w.change);
            record(part.outside);
            stack.assign(1, TStep{part.outside, -1, FFaceFirst[size_t(part.outside)], false});
            while (!stack.empty()) {
                TStep& top = stack.back();
                if (top.started && top.cursor == FFaceFirst[size_t(top.face)]) {
                    if (top.entry >= 0)
                        cross(top.entry, -1);
                    stack.pop_back();
                    continue;
                }
                top.started = true;
                const int32_t h = top.cursor;
                top.cursor = FNextHalf[size_t(h)];
                const int32_t next = FFaceOf[size_t(h ^ 1)];
                if (visited[size_t(next)])
                    continue;
                cross(h, 1);
                record(next);
                stack.push_back(TStep{next, h, FFaceFirst[size_t(next)], false});
            }
            for (const TWindingChange& w : outside)
                change(w.ring, -w.change);
        }
        return inside;
    }

    // Records the edge as a boundary edge with the region on its left, when
    // the region covers exactly one of its sides.
    static void AddBoundaryEdge(TBoundary& boundary, const TEdge& edge, bool onLeft, bool onRight)
    {
        if (onLeft == onRight)
            return;
        const int32_t from = onLeft ? edge.from : edge.to;
        const int32_t to = onLeft ? edge.to : edge.from;
        boundary.edges.push_back(TBoundaryEdge{from, to, false});
    }

    // The unused edge leaving `vertex` with the sharpest right turn from the
    // incoming direction (ax, ay); the first of equal ones; -1 when none.
    int32_t NextBoundaryEdge(const TBoundary& boundary, int32_t vertex, double ax, double ay) const
    {
        const int32_t first = boundary.outStart[size_t(vertex)], end = boundary.outStart[size_t(vertex) + 1];
        if (end - first == 1) {
            const int32_t e = boundary.outEdges[size_t(first)];
            return boundary.edges[size_t(e)].used ? -1 : e;
        }
        const TPoint2D& k = FVertices[size_t(vertex)];
        int32_t best = -1;
        double bestTheta = 0.0;
        for (int32_t i = first; i < end;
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

    // A connected part of the arrangement: its leftmost vertex and the face
    // outside it.
    struct TPart {
        int32_t leftmost;
        int32_t outside;
    };

    size_t FRingCount = 0;
    double FMinX = 0.0, FMinY = 0.0, FScale = 1e-9, FAbsTol = 0.0, FCellSize = 0.0;
    std::vector<TSegment> FSegments;
    std::vector<TEdge> FEdges;
    std::vector<uint32_t> FChangeStart;
    std::vector<TWindingChange> FChanges;
    std::vector<int32_t> FNextHalf;
    std::vector<int32_t> FFaceOf;
    std::vector<int32_t> FFaceFirst;
    std::vector<TPart> FParts;
    std::optional<TSegmentGrid> FSplitGrid;
    std::optional<TSegmentGrid> FEdgeBands;
    std::vector<int32_t> FVertexPart;
    std::vector<TPoint2D> FVertices;
    TRegionVertexCells FVertexCells;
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
    // Large jobs hand their freed room back to the system, and the next job
    // pays for every page again; each thread keeps one builder whose arrays
    // keep their room between jobs, up to a limit. A job started while the
    // thread's builder is at work (the thread pool may run one while waiting)
    // gets a builder of its own.
    thread_local TRegionBuilder kept;
    thread_local bool keptBusy = false;
    TRegionBuilder own;
    const bool useKept = !keptBusy;
    TRegionBuilder& builder = useKept ? kept : own;
    struct TRelease {
        TRegionBuilder& builder;
        bool kept;
        ~TRelease()
        {
            if (!kept)
                return;
            keptBusy = false;
            if (builder.RetainedBytes() > MaxRetainedBuilderBytes)
                builder = TRegionBuilder();
        }
    } release{builder, useKept};
    keptBusy = keptBusy || useKept;
    builder.Load(rings);
    builder.Run(regions);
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
        // Compared squared: hypot is a slow library call, and run for every
        // point of every outline traced.
        const double cross = outY * inX - outX * inY;
        const bool turns = cross * cross > 1e-18 * (inX * inX + inY * inY) * (outX * outX + outY * outY);
        if (turns || outX * inX + outY * inY < 0.0)
            kept.push_back(c);
    }
    return kept;
}

double RegionArea(const std::vector<TPoint3DArray>& outers, const std::vector<TPoint3DArray>& holes)
{
    double area = 0.0;
    for (const TPoint3DArray& outer : outers)
        area += PolygonArea(outer);
    for (const TPoint3DArray& hole : holes)
        area -= PolygonArea(hole);
    return area;
}

} // namespace ordax
