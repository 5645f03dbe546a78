#include "core/model/UHatchFill.h"

#include "core/render/UCADRenderContext.h"
#include "core/text/UHatchPatterns.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace ordax {

namespace {

constexpr double MinHatchScale = 1e-9;
constexpr double MinLineSpacing = 1e-6;
constexpr double MinDashPeriod = 1e-9;
constexpr double MinDashElement = 1e-12;
constexpr double MinScanSpacing = 1e-9;
constexpr double MinBulge = 1e-10;
constexpr double MinBulgeChord = 1e-12;
constexpr double DegeneratePieceRatio = 1e-9;
static_assert(MaxHatchWork < std::numeric_limits<int32_t>::max(), "level numbers are 32-bit");
constexpr int32_t MaxLevelIndex = static_cast<int32_t>(MaxHatchWork) + 1;

// Closed loops stored back to back; loop i holds the points from Starts[i] up
// to Starts[i + 1].
struct TLoopSet {
    TPoint2DArray Points;
    std::vector<size_t> Starts{0};

    size_t LoopCount() const { return Starts.size() - 1; }

    template <typename TPoint2>
    void Add(std::span<const TPoint2> loop)
    {
        for (const TPoint2& p : loop)
            Points.push_back(TPoint2D{p.x, p.y});
        Starts.push_back(Points.size());
    }
};

template <typename TPoint2>
bool AllFinite(std::span<const TPoint2> loop)
{
    return std::all_of(loop.begin(), loop.end(),
                       [](const TPoint2& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

// The growing output with its two limits; once either is reached the fill
// stops and counts as capped.
class TFillOutput {
public:
    explicit TFillOutput(THatchSegmentArray& segs) : FSegs(segs)
    {
        FSegs.clear();
        FSegs.reserve(256);
    }

    bool Capped() const { return FCapped; }

    // False, stopping the fill, once the work budget is spent.
    bool Spend(int64_t steps)
    {
        FWork += steps;
        if (FWork > MaxHatchWork)
            FCapped = true;
        return !FCapped;
    }

    void Add(const THatchSegment& seg)
    {
        if (FSegs.size() >= static_cast<size_t>(MaxHatchSegments)) {
            FCapped = true;
            return;
        }
        FSegs.push_back(seg);
    }

private:
    THatchSegmentArray& FSegs;
    int64_t FWork = 0;
    bool FCapped = false;
};

// A boundary edge in the scan frame, from its start vertex (X1, Y1) to the
// next one, with the range of levels it may cross (one level of slack at each
// end; the exact half-open test decides).
struct TScanEdge {
    double X1, Y1, X2, Y2;
    int32_t First, Last;
};

// An edge of the active list with its x at the current level.
struct TActiveEdge {
    const TScanEdge* Edge;
    double X;
    bool Crosses;
};

// Calls f(a, b) for every edge of the loops that a level can cross: the
// horizontal ones never are under the half-open rule.
template <typename TFunc>
void ForEachSlopedEdge(const TLoopSet& loops, TFunc f)
{
    for (size_t loop = 0; loop < loops.LoopCount(); ++loop) {
        const size_t begin = loops.Starts[loop];
        const size_t end = loops.Starts[loop + 1];
        for (size_t i = begin; i < end; ++i) {
            const TPoint2D& a = loops.Points[i];
            const TPoint2D& b = loops.Points[i + 1 < end ? i + 1 : begin];
            if (a.y != b.y)
                f(a, b);
        }
    }
}

// The union of two sets of pieces along a line, each given as ascending
// pairs of x (an odd count leaves the last crossing without a partner, and
// out), as ascending pairs of x; pieces that touch become one.
void UnitePieces(const std::vector<double>& a, const std::vector<double>& b, std::vector<double>& united)
{
    united.clear();
    size_t i = 0, j = 0;
    const size_t na = a.size() & ~size_t(1), nb = b.size() & ~size_t(1);
    while (i < na || j < nb) {
        const std::vector<double>& next = j >= nb || (i < na && a[i] <= b[j]) ? a : b;
        size_t& at = &next == &a ? i : j;
        const double from = next[at], to = next[at + 1];
        at += 2;
        if (!united.empty() && from <= united.back())
            united.back() = std::max(united.back(), to);
        else {
            united.push_back(from);
            united.push_back(to);
        }
    }
}

// The crossings of horizontal levels y0 + k·step (k = 0, 1, ...) up to maxY
// with a set of loops. Edges are bucketed by their first level and kept in an
// active list ordered by x: from one level to the next the order barely
// changes, so a level costs about the edges spanning it, not every edge and
// not a full sort.
class TScanlineCrossings {
public:
    TScanlineCrossings(const TLoopSet& loops, double y0, double step, double maxY)
        : FY0(y0), FStep(step), FLevels(LevelIndex(std::floor((maxY - y0) / step) + 1.0))
    {
        const auto edge = [this](const TPoint2D& a, const TPoint2D& b) {
            const int32_t first =
                std::min(LevelIndex(std::ceil((std::min(a.y, b.y) - FY0) / FStep) - 1.0), FLevels);
            return TScanEdge{a.x, a.y,   b.x,
                             b.y, first, LevelIndex(std::floor((std::max(a.y, b.y) - FY0) / FStep) + 1.0)};
        };
        size_t count = 0;
        ForEachSlopedEdge(loops, [&count](const TPoint2D&, const TPoint2D&) { ++count; });
        if (FLevels > 4 * static_cast<int64_t>(count) + 4096) {
            // Far more levels than edges: a comparison sort is cheaper.
            FEdges.reserve(count);
            ForEachSlopedEdge(loops,
                              [&](const TPoint2D& a, const TPoint2D& b) { FEdges.push_back(edge(a, b)); });
            std::sort(FEdges.begin(), FEdges.end(),
                      [](const TScanEdge& a, const TScanEdge& b) { return a.First < b.First; });
            return;
        }
        // A counting sort by first level (-1 .. FLevels), placing each edge once.
        std::vector<size_t> start(static_cast<size_t>(FLevels) + 3, 0);
        ForEachSlopedEdge(loops,
                          [&](const TPoint2D& a, const TPoint2D& b) { ++start[edge(a, b).First + 2]; });
        for (size_t i = 1; i < start.size(); ++i)
            start[i] += start[i - 1];
        FEdges.resize(count);
        ForEachSlopedEdge(loops, [&](const TPoint2D& a, const TPoint2D& b) {
            const TScanEdge e = edge(a, b);
            FEdges[start[e.First + 1]++] = e;
        });
    }

    // The inside pieces of level k as pairs of x, ascending; levels must come
    // in rising order. A boundary is taken as a closed set, as exact clipping
    // takes it: where the level passes through a vertex, the pieces just
    // above and just below it are united, so a line along an edge is kept
    // on a bottom edge and a top edge alike, and a line touching a vertex
    // goes on unbroken whether it touches from above or from below.
    // Returns the number of edges examined.
    size_t Crossings(int64_t k, double y, std::vector<double>& xs)
    {
        size_t kept = 0;
        for (const TActiveEdge& a : FActive)
            if (a.Edge->Last >= k)
                FActive[kept++] = At(a.Edge, y);
        FActive.resize(kept);
        // Nearly sorted: insertion sort moves only the edges that swapped.
        for (size_t i = 1; i < FActive.size(); ++i) {
            const TActiveEdge a = FActive[i];
            size_t j = i;
            for (; j > 0 && a.X < FActive[j - 1].X; --j)
                FActive[j] = FActive[j - 1];
            FActive[j] = a;
        }
        if (FNext < FEdges.size() && FEdges[FNext].First <= k) {
            FIncoming.clear();
            while (FNext < FEdges.size() && FEdges[FNext].First <= k)
                FIncoming.push_back(At(&FEdges[FNext++], y));
            std::sort(FIncoming.begin(), FIncoming.end(), ByX);
            FMerged.resize(FActive.size() + FIncoming.size());
            std::merge(FActive.begin(), FActive.end(), FIncoming.begin(), FIncoming.end(), FMerged.begin(),
                       ByX);
            FActive.swap(FMerged);
        }
        xs.clear();
        bool throughVertex = false;
        for (const TActiveEdge& a : FActive) {
            if (a.Crosses)
                xs.push_back(a.X);
            throughVertex = throughVertex || a.Edge->Y1 == y || a.Edge->Y2 == y;
        }
        if (!throughVertex)
            return FActive.size();
        FBelow.clear();
        for (const TActiveEdge& a : FActive)
            if ((a.Edge->Y1 < y && y <= a.Edge->Y2) || (a.Edge->Y2 < y && y <= a.Edge->Y1))
                FBelow.push_back(a.X);
        UnitePieces(xs, FBelow, FUnited);
        xs.swap(FUnited);
        return FActive.size();
    }

    double LevelY(int64_t k) const { return FY0 + static_cast<double>(k) * FStep; }

private:
    // A level number held within -1 .. MaxHatchWork + 1: levels beyond what
    // the work budget allows never matter.
    static int32_t LevelIndex(double k)
    {
        if (!(k > -1.0))
            return -1;
        return k < static_cast<double>(MaxHatchWork) ? static_cast<int32_t>(k) : MaxLevelIndex;
    }

    static bool ByX(const TActiveEdge& a, const TActiveEdge& b) { return a.X < b.X; }

    // The crossing x where the level crosses the edge; otherwise the x of the
    // edge's nearest end, which keeps the active list in order.
    static TActiveEdge At(const TScanEdge* e, double y)
    {
        const bool crosses = (e->Y1 <= y && y < e->Y2) || (e->Y2 <= y && y < e->Y1);
        const double at = crosses ? y : std::clamp(y, std::min(e->Y1, e->Y2), std::max(e->Y1, e->Y2));
        return TActiveEdge{e, e->X1 + (e->X2 - e->X1) * (at - e->Y1) / (e->Y2 - e->Y1), crosses};
    }

    double FY0, FStep;
    int32_t FLevels;
    std::vector<TScanEdge> FEdges;
    std::vector<TActiveEdge> FActive, FIncoming, FMerged;
    std::vector<double> FBelow, FUnited;
    size_t FNext = 0;
};

struct TBox2D {
    double MinX, MinY, MaxX, MaxY;
};

TBox2D LoopsBox(const TLoopSet& loops)
{
    const TPoint2D& first = loops.Points.front();
    TBox2D box{first.x, first.y, first.x, first.y};
    for (const TPoint2D& p : loops.Points) {
        box.MinX = std::min(box.MinX, p.x);
        box.MinY = std::min(box.MinY, p.y);
        box.MaxX = std::max(box.MaxX, p.x);
        box.MaxY = std::max(box.MaxY, p.y);
    }
    return box;
}

// Calls onPair(k, y, xa, xb) for every inside piece of every level from y0
// up to the top of the loops' box, in order, until the output is capped.
// Moves every vertex within `tolerance` of a level y0 + k·step onto it, the
// level's y worked out as the scan works it out: an edge along a line of the
// pattern then lies on the level, rather than across it, tilted by the
// rounding of the turn into the scan frame or of the level's position.
void SnapToLevels(TLoopSet& loops, double y0, double step, double tolerance)
{
    for (TPoint2D& p : loops.Points) {
        const double k = std::nearbyint((p.y - y0) / step);
        const double level = y0 + k * step;
        if (std::abs(p.y - level) <= tolerance)
            p.y = level;
    }
}

// Pieces a billionth of the box's size long are the two crossings of a
// degenerate part (a zero-area sliver, a vertex touching the level) and are
// left out; vertices as close to a level are moved onto it.
template <typename TOnPair>
void ScanLevels(TLoopSet loops, const TBox2D& unsnapped, double y0, double step, TFillOutput& out,
                TOnPair onPair)
{
    const double size = std::max(unsnapped.MaxX - unsnapped.MinX, unsnapped.MaxY - unsnapped.MinY);
    SnapToLevels(loops, y0, step, std::min(DegeneratePieceRatio * size, 0.25 * step));
    const TBox2D box = LoopsBox(loops);
    TScanlineCrossings scan(loops, y0, step, box.MaxY);
    const double minPiece = DegeneratePieceRatio * size;
    std::vector<double> xs;
    for (int64_t k = 0; !out.Capped(); ++k) {
        const double y = scan.LevelY(k);
        if (!(y <= box.MaxY))
            break;
        const size_t examined = scan.Crossings(k, y, xs);
        if (!out.Spend(1 + static_cast<int64_t>(examined)))
            break;
        for (size_t i = 0; i + 1 < xs.size() && !out.Capped(); i += 2)
            if (xs[i + 1] - xs[i] > minPiece)
                onPair(k, y, xs[i], xs[i + 1]);
    }
}

void ScanFill(const TLoopSet& loops, double spacing, TFillOutput& out)
{
    const TBox2D box = LoopsBox(loops);
    if (!(spacing >= MinScanSpacing))
        spacing = MinScanSpacing;
    if ((box.MaxY - box.MinY) / spacing > MaxSolidFillLines)
        spacing = (box.MaxY - box.MinY) / MaxSolidFillLines;
    ScanLevels(loops, box, box.MinY, spacing, out, [&out](int64_t, double y, double xa, double xb) {
        out.Add(THatchSegment{xa, y, xb, y});
    });
}

// Turning by -θ about a centre makes a family's lines horizontal; the pattern
// origin is turned about the same centre, so that the lines pass through it
// whatever the boundary.
struct TScanFrame {
    double Cos, Sin, Cx, Cy;

    TPoint2D ToScan(double x, double y) const
    {
        const double dx = x - Cx;
        const double dy = y - Cy;
        return TPoint2D{Sin * dy + Cos * dx + Cx, Cos * dy - Sin * dx + Cy};
    }

    THatchSegment FromScan(double xa, double xb, double y) const
    {
        const double dy = y - Cy;
        const double dxa = xa - Cx;
        const double dxb = xb - Cx;
        return THatchSegment{dxa * Cos - dy * Sin + Cx, dy * Cos + dxa * Sin + Cy, dxb * Cos - dy * Sin + Cx,
                             dy * Cos + dxb * Sin + Cy};
    }
};

// A family's dash list laid out along its lines: element j of a period
// starts Offset[j] after the period's start and covers Length[j].
struct TDashLayout {
    std::vector<double> Offset;
    std::vector<double> Length;
    std::vector<double> Dash; // the element's own value: > 0 dash, 0 dot, < 0 gap
    double Period = 0.0;
    bool Drawable = false; // some element is a dash or a dot

    TDashLayout(const std::vector<double>& dashes, double scale)
    {
        double offset = 0.0;
        for (const double dash : dashes) {
            const double length = std::max(std::abs(dash) * scale, MinDashElement);
            Offset.push_back(offset);
            Length.push_back(length);
            Dash.push_back(dash);
            offset += length;
            Period += std::abs(dash) * scale;
            Drawable = Drawable || dash >= 0.0;
        }
    }

    bool Continuous() const { return Dash.empty() || Period <= MinDashPeriod; }
};

// The dashes and dots of one inside piece (xa, xb) of a level, in phase with
// the level's phase point. Periods are counted, not summed, so a long
// piece does not drift.
void LayDashes(const TDashLayout& dash, double phase, double xa, double xb, double y, const TScanFrame& frame,
               TFillOutput& out)
{
    for (double period = std::floor((xa - phase) / dash.Period);; period += 1.0) {
        const double start = phase + period * dash.Period;
        for (size_t j = 0; j < dash.Dash.size(); ++j) {
            const double d = start + dash.Offset[j];
            if (!(d < xb) || !out.Spend(1))
                return;
            const double e = dash.Length[j];
            if (d + e <= xa || dash.Dash[j] < 0.0)
                continue;
            const double from = std::max(d, xa);
            out.Add(frame.FromScan(from, dash.Dash[j] > 0.0 ? std::min(d + e, xb) : from, y));
            if (out.Capped())
                return;
        }
    }
}

void FillFamily(const TLoopSet& loops, const TPoint2D& centre, const THatchPatternLine& line, double scale,
                double angle, double originX, double originY, TFillOutput& out)
{
    const TDashLayout dash(line.Dashes, scale);
    if (!dash.Continuous() && !dash.Drawable)
        return; // gaps only: nothing to draw
    const double theta = (line.Angle + angle) * RadiansPerDegree;
    const double s = std::max(std::abs(line.DeltaY * scale), MinLineSpacing);
    const double shift = line.DeltaX * scale;
    if (!std::isfinite(theta) || !std::isfinite(s) || !std::isfinite(shift))
        return;
    const TScanFrame frame{std::cos(theta), std::sin(theta), centre.x, centre.y};

    TLoopSet turned;
    turned.Starts = loops.Starts;
    turned.Points.reserve(loops.Points.size());
    for (const TPoint2D& p : loops.Points)
        turned.Points.push_back(frame.ToScan(p.x, p.y));
    const TPoint2D origin = frame.ToScan(line.OriginX * scale + originX, line.OriginY * scale + originY);
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y))
        return;

    const TBox2D box = LoopsBox(turned);
    const double y0 = origin.y + std::floor((box.MinY - origin.y) / s) * s;
    ScanLevels(std::move(turned), box, y0, s, out, [&](int64_t k, double y, double xa, double xb) {
        if (dash.Continuous())
            out.Add(frame.FromScan(xa, xb, y));
        else
            LayDashes(dash, origin.x + static_cast<double>(k) * shift, xa, xb, y, frame, out);
    });
}

TPoint2D MeanPoint(const TPoint2DArray& points)
{
    TPoint2D sum;
    for (const TPoint2D& p : points) {
        sum.x += p.x;
        sum.y += p.y;
    }
    const double n = static_cast<double>(points.size());
    return TPoint2D{sum.x / n, sum.y / n};
}

bool FillLoops(const TLoopSet& loops, const THatchPatternDef& def, double scale, double angle, double originX,
               double originY, THatchSegmentArray& segs, bool* capped)
{
    TFillOutput out(segs);
    if (!(scale >= MinHatchScale))
        scale = MinHatchScale;
    if (def.Lines.empty()) {
        ScanFill(loops, SolidFillSpacing, out);
    } else if (std::isfinite(scale) && std::isfinite(angle) && std::isfinite(originX) &&
               std::isfinite(originY)) {
        const TPoint2D centre = MeanPoint(loops.Points);
        for (const THatchPatternLine& line : def.Lines) {
            if (out.Capped())
                break;
            FillFamily(loops, centre, line, scale, angle, originX, originY, out);
        }
    }
    if (capped)
        *capped = out.Capped();
    return !segs.empty();
}

// The PointInPolygon2D rule for one edge: vertex i and its predecessor j.
struct TDepthEdge {
    double Xi, Yi, Xj, Yj;
    double Lo, Hi;
    size_t Loop;
};

struct TDepthCrossing {
    double X;
    size_t Loop;
};

struct TDepthQuery {
    double X, Y;
    size_t Loop;
};

// For every loop, how many other loops hold its first vertex by the
// PointInPolygon2D rule. One sweep upwards over the query points; at each
// height the crossings of the edges spanning it are walked right to left
// once for all queries there, keeping count of the loops crossed an odd
// number of times.
std::vector<int32_t> LoopDepths(const TLoopSet& loops)
{
    const size_t loopCount = loops.LoopCount();
    std::vector<TDepthEdge> edges;
    std::vector<TDepthQuery> queries;
    edges.reserve(loops.Points.size());
    queries.reserve(loopCount);
    for (size_t loop = 0; loop < loopCount; ++loop) {
        const size_t begin = loops.Starts[loop];
        const size_t end = loops.Starts[loop + 1];
        queries.push_back(TDepthQuery{loops.Points[begin].x, loops.Points[begin].y, loop});
        for (size_t i = begin; i < end; ++i) {
            const TPoint2D& pi = loops.Points[i];
            const TPoint2D& pj = loops.Points[i == begin ? end - 1 : i - 1];
            if (pi.y != pj.y)
                edges.push_back(
                    TDepthEdge{pi.x, pi.y, pj.x, pj.y, std::min(pi.y, pj.y), std::max(pi.y, pj.y), loop});
        }
    }
    std::sort(edges.begin(), edges.end(),
              [](const TDepthEdge& a, const TDepthEdge& b) { return a.Lo < b.Lo; });
    std::sort(queries.begin(), queries.end(),
              [](const TDepthQuery& a, const TDepthQuery& b) { return a.Y != b.Y ? a.Y < b.Y : a.X > b.X; });

    std::vector<int32_t> depths(loopCount, 0);
    std::vector<uint8_t> odd(loopCount, 0);
    std::vector<const TDepthEdge*> active;
    std::vector<TDepthCrossing> crossings;
    size_t nextEdge = 0;
    for (size_t q = 0; q < queries.size();) {
        const double y = queries[q].Y;
        while (nextEdge < edges.size() && edges[nextEdge].Lo <= y)
            active.push_back(&edges[nextEdge++]);
        crossings.clear();
        for (size_t i = 0; i < active.size();) {
            const TDepthEdge& e = *active[i];
            if (e.Hi <= y) {
                active[i] = active.back();
                active.pop_back();
                continue;
            }
            if ((y < e.Yi) != (y < e.Yj))
                crossings.push_back(
                    TDepthCrossing{(y - e.Yi) * (e.Xj - e.Xi) / (e.Yj - e.Yi) + e.Xi, e.Loop});
            ++i;
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const TDepthCrossing& a, const TDepthCrossing& b) { return a.X > b.X; });
        int32_t oddLoops = 0;
        size_t c = 0;
        for (; q < queries.size() && queries[q].Y == y; ++q) {
            for (; c < crossings.size() && queries[q].X < crossings[c].X; ++c) {
                odd[crossings[c].Loop] ^= 1;
                oddLoops += odd[crossings[c].Loop] ? 1 : -1;
            }
            depths[queries[q].Loop] = oddLoops - odd[queries[q].Loop];
        }
        for (size_t i = 0; i < c; ++i)
            odd[crossings[i].Loop] = 0;
    }
    return depths;
}

bool LoopUsed(int32_t style, int32_t depth)
{
    switch (style) {
    case HatchIslandOuter:
        return depth < 2;
    case HatchIslandIgnore:
        return depth == 0;
    default:
        return true;
    }
}

} // namespace

bool GenerateHatchSegments(std::span<const TPoint2D> boundary, const THatchPatternDef& def, double scale,
                           double angle, THatchSegmentArray& segs, double originX, double originY,
                           bool* capped)
{
    if (capped)
        *capped = false;
    if (boundary.size() < 3 || !AllFinite(boundary)) {
        segs.clear();
        return false;
    }
    TLoopSet loops;
    loops.Add(boundary);
    return FillLoops(loops, def, scale, angle, originX, originY, segs, capped);
}

bool GenerateHatchSegmentsWithIslands(std::span<const TPoint3D> outer, std::span<const TPoint3DArray> islands,
                                      int32_t style, const THatchPatternDef& def, double scale, double angle,
                                      THatchSegmentArray& segs, bool* capped)
{
    if (capped)
        *capped = false;
    if (outer.size() <= 2 || !AllFinite(outer)) {
        segs.clear();
        return false;
    }
    size_t pointCount = outer.size();
    for (const TPoint3DArray& island : islands)
        pointCount += island.size();
    TLoopSet all;
    all.Points.reserve(pointCount);
    all.Starts.reserve(islands.size() + 2);
    all.Add(outer);
    for (const TPoint3DArray& island : islands)
        if (island.size() > 2 && AllFinite(std::span<const TPoint3D>(island)))
            all.Add(std::span<const TPoint3D>(island));

    // The used loops are scanned together as they are. Joining them into one
    // polygon by zero-width bridges would make every level cross the bridges
    // too, splitting pieces and leaving zero-length specks.
    TLoopSet used;
    if (style == HatchIslandOuter || style == HatchIslandIgnore) {
        used.Points.reserve(all.Points.size());
        used.Starts.reserve(all.Starts.size());
        const std::vector<int32_t> depths = LoopDepths(all);
        for (size_t loop = 0; loop < all.LoopCount(); ++loop)
            if (LoopUsed(style, depths[loop]))
                used.Add(std::span<const TPoint2D>(all.Points.data() + all.Starts[loop],
                                                   all.Points.data() + all.Starts[loop + 1]));
    } else {
        used = std::move(all);
    }
    return FillLoops(used, def, scale, angle, 0.0, 0.0, segs, capped);
}

bool ScanFillSegments(std::span<const TPoint2D> boundary, double spacing, THatchSegmentArray& segs)
{
    TFillOutput out(segs);
    if (boundary.size() < 3 || !AllFinite(boundary))
        return false;
    TLoopSet loops;
    loops.Add(boundary);
    ScanFill(loops, spacing, out);
    return !segs.empty();
}

bool PointInPolygon2D(double x, double y, std::span<const TPoint3D> pts)
{
    if (pts.size() < 3)
        return false;
    bool inside = false;
    size_t j = pts.size() - 1;
    for (size_t i = 0; i < pts.size(); j = i++) {
        const TPoint3D& pi = pts[i];
        const TPoint3D& pj = pts[j];
        if ((y < pi.y) != (y < pj.y) && x < (y - pi.y) * (pj.x - pi.x) / (pj.y - pi.y) + pi.x)
            inside = !inside;
    }
    return inside;
}

void BulgePolygonToPoints(std::span<const TPoint2D> pts, std::span<const double> bulges, int32_t pointsPerArc,
                          TPoint2DArray& result)
{
    result.clear();
    const int32_t n = std::max(pointsPerArc, 1);
    for (size_t i = 0; i < pts.size(); ++i) {
        const TPoint2D& p = pts[i];
        const TPoint2D& q = pts[i + 1 < pts.size() ? i + 1 : 0];
        const double b = i < bulges.size() ? bulges[i] : 0.0;
        const double chord = std::hypot(q.x - p.x, q.y - p.y);
        if (!(std::abs(b) > MinBulge) || chord < MinBulgeChord) {
            result.push_back(p);
            continue;
        }
        const double halfAngle = 2.0 * std::atan(std::abs(b));
        const double sweep = 2.0 * halfAngle;
        const double radius = chord / (2.0 * std::sin(halfAngle));
        const double h = radius * std::cos(halfAngle);
        const double nx = -(q.y - p.y) / chord;
        const double ny = (q.x - p.x) / chord;
        const double side = b > 0.0 ? 1.0 : -1.0;
        const double cx = (p.x + q.x) / 2.0 + side * h * nx;
        const double cy = (p.y + q.y) / 2.0 + side * h * ny;
        const double a0 = std::atan2(p.y - cy, p.x - cx);
        const double r = std::abs(radius);
        for (int32_t k = 0; k < n; ++k) {
            const double a = a0 + side * k * sweep / n;
            result.push_back(TPoint2D{cx + r * std::cos(a), cy + r * std::sin(a)});
        }
    }
}

void DrawHatchSegments(TCADRenderContext& ctx, std::span<const THatchSegment> segs, const TViewportParams& vp,
                       TColor color)
{
    if (segs.empty())
        return;
    const bool cull =
        !vp.Use3DCamera && std::abs(vp.ViewTwist) < 1e-12 && vp.Right > vp.Left && vp.Top > vp.Bottom;
    TPen& pen = ctx.Pen();
    const TColor savedColor = pen.Color;
    const int32_t savedWidth = pen.Width;
    pen.Color = color;
    pen.Width = 1;
    for (const THatchSegment& seg : segs) {
        if (cull && (std::max(seg.X1, seg.X2) < vp.Left || std::min(seg.X1, seg.X2) > vp.Right ||
                     std::max(seg.Y1, seg.Y2) < vp.Bottom || std::min(seg.Y1, seg.Y2) > vp.Top))
            continue;
        const TPoint a = WorldToScreen(TPoint3D{seg.X1, seg.Y1, 0.0}, vp);
        const TPoint b = WorldToScreen(TPoint3D{seg.X2, seg.Y2, 0.0}, vp);
        if (cull && a.X == b.X && a.Y == b.Y)
            continue;
        ctx.MoveTo(a.X, a.Y);
        ctx.LineTo(b.X, b.Y);
    }
    pen.Color = savedColor;
    pen.Width = savedWidth;
}

} // namespace ordax
