// Our regions, unions and overlaps against general-purpose geometry
// libraries on the same data: Clipper (integer coordinates, positive fill for
// weighted rings), Boost.Geometry and GEOS. Each peer's benchmark first checks
// once that its answer has the area of ours and stops with an error when it
// has not, so a figure is never a race between different answers.
//
// One core:  taskset -c 3 ordax_bench --benchmark_filter=Peers
// All cores: ordax_bench --benchmark_filter=Peers

#include "core/model/UPolygonClip.h"
#include "core/model/UPolygonRegions.h"
#include "PolygonBenchShapes.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <geos_c.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace ordax;
using namespace ordax::bench;

namespace {

// Areas agree when they differ by no more than this share; the pieces below
// ClipMinPieceArea that ours leaves out fall well within it. Clipper rounds
// every coordinate to its integer grid, and Boost.Geometry rescales to one
// inside, so they are held to a looser share.
constexpr double AreaAgreement = 1e-9;
constexpr double GridAreaAgreement = 1e-6;
// Clipper's grid: coordinates times this stay below its fast 32-bit range,
// and the squares' corners (multiples of 0.05) land on it exactly.
constexpr double ClipperScale = 1e5;

// False, with the benchmark stopped and the two areas named, when they differ.
bool AreasAgree(benchmark::State& state, double ours, double peers, double share)
{
    if (std::abs(ours - peers) <= share * std::max(std::abs(ours), 1.0))
        return true;
    state.SkipWithError(("the areas differ: ours " + std::to_string(ours) + ", the peer's " + std::to_string(peers))
                            .c_str());
    return false;
}

void CountOutlines(benchmark::State& state, size_t outers, size_t holes)
{
    state.counters["outers"] = double(outers);
    state.counters["holes"] = double(holes);
}

// --- Clipper -------------------------------------------------------------------

ClipperLib::Path ClipperPath(const TPoint3DArray& points, bool reversed)
{
    ClipperLib::Path path;
    path.reserve(points.size());
    for (const TPoint3D& p : points)
        path.push_back(ClipperLib::IntPoint(ClipperLib::cInt(std::nearbyint(p.x * ClipperScale)),
                                            ClipperLib::cInt(std::nearbyint(p.y * ClipperScale))));
    if (reversed)
        std::reverse(path.begin(), path.end());
    return path;
}

double ClipperArea(benchmark::State& state, const ClipperLib::Paths& paths)
{
    double area = 0.0;
    size_t outers = 0;
    for (const ClipperLib::Path& path : paths) {
        const double a = ClipperLib::Area(path);
        area += a;
        outers += a > 0.0 ? 1 : 0;
    }
    CountOutlines(state, outers, paths.size() - outers);
    return area / (ClipperScale * ClipperScale);
}

ClipperLib::Paths ClipperTwo(const ClipperLib::Path& a, const ClipperLib::Path& b, ClipperLib::ClipType type)
{
    ClipperLib::Clipper clipper;
    clipper.AddPath(a, ClipperLib::ptSubject, true);
    clipper.AddPath(b, ClipperLib::ptClip, true);
    ClipperLib::Paths solution;
    clipper.Execute(type, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return solution;
}

// --- Boost.Geometry ------------------------------------------------------------

namespace bg = boost::geometry;
using TBoostPoint = bg::model::d2::point_xy<double>;
using TBoostPolygon = bg::model::polygon<TBoostPoint>;
using TBoostMultiPolygon = bg::model::multi_polygon<TBoostPolygon>;

TBoostPolygon BoostPolygon(const TPoint3DArray& points)
{
    TBoostPolygon polygon;
    for (const TPoint3D& p : points)
        polygon.outer().push_back(TBoostPoint(p.x, p.y));
    bg::correct(polygon);
    return polygon;
}

double BoostArea(benchmark::State& state, const TBoostMultiPolygon& result)
{
    size_t holes = 0;
    for (const TBoostPolygon& polygon : result)
        holes += polygon.inners().size();
    CountOutlines(state, result.size(), holes);
    return bg::area(result);
}

// --- GEOS ------------------------------------------------------------------------

// A GEOS context with the geometries made in it, all freed together.
class TGeos {
public:
    TGeos() : FHandle(GEOS_init_r()) {}
    ~TGeos()
    {
        for (GEOSGeometry* g : FOwned)
            GEOSGeom_destroy_r(FHandle, g);
        GEOS_finish_r(FHandle);
    }
    TGeos(const TGeos&) = delete;
    TGeos& operator=(const TGeos&) = delete;

    GEOSContextHandle_t Handle() const { return FHandle; }

    GEOSGeometry* Polygon(const TPoint3DArray& points)
    {
        std::vector<double> xy;
        xy.reserve(2 * points.size() + 2);
        for (const TPoint3D& p : points) {
            xy.push_back(p.x);
            xy.push_back(p.y);
        }
        xy.push_back(points.front().x);
        xy.push_back(points.front().y);
        GEOSCoordSequence* sequence =
            GEOSCoordSeq_copyFromBuffer_r(FHandle, xy.data(), points.size() + 1, 0, 0);
        return Own(GEOSGeom_createPolygon_r(FHandle, GEOSGeom_createLinearRing_r(FHandle, sequence), nullptr, 0));
    }

    GEOSGeometry* Own(GEOSGeometry* g)
    {
        FOwned.push_back(g);
        return g;
    }

    double Area(benchmark::State& state, const GEOSGeometry* result) const
    {
        const int parts = GEOSGetNumGeometries_r(FHandle, result);
        size_t holes = 0;
        for (int i = 0; i < parts; ++i)
            holes += size_t(GEOSGetNumInteriorRings_r(FHandle, GEOSGetGeometryN_r(FHandle, result, i)));
        CountOutlines(state, size_t(parts), holes);
        double area = 0.0;
        GEOSArea_r(FHandle, result, &area);
        return area;
    }

private:
    GEOSContextHandle_t FHandle;
    std::vector<GEOSGeometry*> FOwned;
};

// --- Weighted rings: ours against Clipper's positive fill -----------------------

double OurRegionArea(const TWeightedSquares& field)
{
    std::vector<TPoint3DArray> outers, holes;
    RegionFromWeightedRings(field.rings, field.weights, outers, holes);
    return RegionArea(outers, holes);
}

void BM_PeersRegion_Ours(benchmark::State& state)
{
    const TWeightedSquares field = WeightedSquareField(state.range(0));
    std::vector<TPoint3DArray> outers, holes;
    for (auto _ : state)
        RegionFromWeightedRings(field.rings, field.weights, outers, holes);
    CountOutlines(state, outers.size(), holes.size());
    state.counters["area"] = RegionArea(outers, holes);
}
BENCHMARK(BM_PeersRegion_Ours)->Arg(50)->Arg(150)->Unit(benchmark::kMillisecond);

// A ring of weight -1 goes in reversed: the positive fill then sums the
// weights of the rings around a point, as ours does.
void BM_PeersRegion_Clipper(benchmark::State& state)
{
    const TWeightedSquares field = WeightedSquareField(state.range(0));
    ClipperLib::Paths paths;
    for (size_t i = 0; i < field.rings.size(); ++i)
        paths.push_back(ClipperPath(field.rings[i], field.weights[i] < 0));
    ClipperLib::Paths solution;
    for (auto _ : state) {
        ClipperLib::Clipper clipper;
        clipper.AddPaths(paths, ClipperLib::ptSubject, true);
        clipper.Execute(ClipperLib::ctUnion, solution, ClipperLib::pftPositive, ClipperLib::pftPositive);
    }
    AreasAgree(state, OurRegionArea(field), ClipperArea(state, solution), GridAreaAgreement);
}
BENCHMARK(BM_PeersRegion_Clipper)->Arg(50)->Arg(150)->Unit(benchmark::kMillisecond);

// --- Union of two outlines ---------------------------------------------------------

double OurUnionArea(const TCrossingOutlines& outlines)
{
    std::vector<TPoint3DArray> outers, holes;
    UnionPolygons(outlines.a, outlines.b, outers, holes);
    return RegionArea(outers, holes);
}

// The peers' runs of a two-outline operation, checked against our area.
void PeerClipper(benchmark::State& state, ClipperLib::ClipType type, double ourArea)
{
    const TCrossingOutlines outlines = CrossingOutlines(state.range(0));
    const ClipperLib::Path a = ClipperPath(outlines.a, false), b = ClipperPath(outlines.b, false);
    ClipperLib::Paths solution;
    for (auto _ : state)
        solution = ClipperTwo(a, b, type);
    AreasAgree(state, ourArea, ClipperArea(state, solution), GridAreaAgreement);
}

template <class BoostOperation>
void PeerBoost(benchmark::State& state, BoostOperation operation, double ourArea)
{
    const TCrossingOutlines outlines = CrossingOutlines(state.range(0));
    const TBoostPolygon a = BoostPolygon(outlines.a), b = BoostPolygon(outlines.b);
    TBoostMultiPolygon result;
    for (auto _ : state) {
        result.clear();
        operation(a, b, result);
    }
    AreasAgree(state, ourArea, BoostArea(state, result), GridAreaAgreement);
}

using TGeosOperation = GEOSGeometry* (*)(GEOSContextHandle_t, const GEOSGeometry*, const GEOSGeometry*);

void PeerGeos(benchmark::State& state, TGeosOperation operation, double ourArea)
{
    const TCrossingOutlines outlines = CrossingOutlines(state.range(0));
    TGeos geos;
    const GEOSGeometry *a = geos.Polygon(outlines.a), *b = geos.Polygon(outlines.b);
    GEOSGeometry* result = nullptr;
    for (auto _ : state) {
        if (result)
            GEOSGeom_destroy_r(geos.Handle(), result);
        result = operation(geos.Handle(), a, b);
    }
    AreasAgree(state, ourArea, geos.Area(state, geos.Own(result)), AreaAgreement);
}

void BM_PeersUnion_Ours(benchmark::State& state)
{
    const TCrossingOutlines outlines = CrossingOutlines(state.range(0));
    std::vector<TPoint3DArray> outers, holes;
    for (auto _ : state)
        UnionPolygons(outlines.a, outlines.b, outers, holes);
    CountOutlines(state, outers.size(), holes.size());
    state.counters["area"] = RegionArea(outers, holes);
}
BENCHMARK(BM_PeersUnion_Ours)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PeersUnion_Clipper(benchmark::State& state)
{
    PeerClipper(state, ClipperLib::ctUnion, OurUnionArea(CrossingOutlines(state.range(0))));
}
BENCHMARK(BM_PeersUnion_Clipper)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PeersUnion_Boost(benchmark::State& state)
{
    PeerBoost(
        state, [](const auto& a, const auto& b, auto& result) { bg::union_(a, b, result); },
        OurUnionArea(CrossingOutlines(state.range(0))));
}
BENCHMARK(BM_PeersUnion_Boost)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PeersUnion_Geos(benchmark::State& state)
{
    PeerGeos(state, GEOSUnion_r, OurUnionArea(CrossingOutlines(state.range(0))));
}
BENCHMARK(BM_PeersUnion_Geos)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// --- Overlap of two outlines: the common area -----------------------------------

double OurCommonArea(const TCrossingOutlines& outlines)
{
    std::vector<TPoint3DArray> piecesA, piecesB;
    return PolygonOverlap(outlines.a, outlines.b, piecesA, piecesB);
}

void BM_PeersOverlap_Ours(benchmark::State& state)
{
    const TCrossingOutlines outlines = CrossingOutlines(state.range(0));
    std::vector<TPoint3DArray> piecesA, piecesB;
    double common = 0.0;
    for (auto _ : state)
        common = PolygonOverlap(outlines.a, outlines.b, piecesA, piecesB);
    state.counters["area"] = common;
}
BENCHMARK(BM_PeersOverlap_Ours)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PeersOverlap_Clipper(benchmark::State& state)
{
    PeerClipper(state, ClipperLib::ctIntersection, OurCommonArea(CrossingOutlines(state.range(0))));
}
BENCHMARK(BM_PeersOverlap_Clipper)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PeersOverlap_Boost(benchmark::State& state)
{
    PeerBoost(
        state, [](const auto& a, const auto& b, auto& result) { bg::intersection(a, b, result); },
        OurCommonArea(CrossingOutlines(state.range(0))));
}
BENCHMARK(BM_PeersOverlap_Boost)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PeersOverlap_Geos(benchmark::State& state)
{
    PeerGeos(state, GEOSIntersection_r, OurCommonArea(CrossingOutlines(state.range(0))));
}
BENCHMARK(BM_PeersOverlap_Geos)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
