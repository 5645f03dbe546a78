// Polygon clipping on large outlines: surveyed profiles, parcel and surface
// boundaries run to tens of thousands of vertices, and region tracing merges
// many rings at once.

#include "core/model/UPolygonClip.h"
#include "core/model/UPolygonRegions.h"
#include "PolygonBenchShapes.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

using namespace ordax;
using namespace ordax::bench;

namespace {

// A staircase outline with every vertex on the integer grid: its copy shifted
// by whole units shares edges and vertices with it, which sends the overlap
// through the planar arrangement.
TPoint3DArray GridStaircase(int64_t count, double dx)
{
    const int64_t steps = count / 4;
    TPoint3DArray points;
    points.reserve(size_t(count));
    for (int64_t i = 0; i < steps; ++i) {
        points.push_back(TPoint3D{dx + double(i), double(i), 0.0});
        points.push_back(TPoint3D{dx + double(i + 1), double(i), 0.0});
    }
    for (int64_t i = steps; i > 0; --i) {
        points.push_back(TPoint3D{dx + double(i) - 2.0, double(i) + 3.0, 0.0});
        points.push_back(TPoint3D{dx + double(i) - 3.0, double(i) + 3.0, 0.0});
    }
    return points;
}

void BM_ClipPolygonToRect(benchmark::State& state)
{
    const TPoint3DArray polygon = WobblyCircle(state.range(0), 0, 0, 1000, double(state.range(0)) / 50, 0);
    TPoint3DArray result;
    for (auto _ : state) {
        ClipPolygonToRect(result, polygon, -500, 2000, -300, 700);
        benchmark::DoNotOptimize(result.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ClipPolygonToRect)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PolygonOverlapCrossing(benchmark::State& state)
{
    const int64_t n = state.range(0);
    const TCrossingOutlines outlines = CrossingOutlines(n);
    std::vector<TPoint3DArray> piecesA, piecesB;
    double common = 0.0;
    for (auto _ : state) {
        common = PolygonOverlap(outlines.a, outlines.b, piecesA, piecesB);
        benchmark::DoNotOptimize(common);
    }
    state.counters["pieces"] = double(piecesA.size() + piecesB.size());
    state.SetItemsProcessed(state.iterations() * 2 * n);
}
BENCHMARK(BM_PolygonOverlapCrossing)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A round outline cut by a square whose sides meet it halfway along its
// edges: every crossing is clean, so the crossing lists do all the work.
void BM_PolygonOverlapCleanCrossings(benchmark::State& state)
{
    // With n a multiple of 16 every side meets edges at their middles.
    const int64_t n = state.range(0);
    const TPoint3DArray circle = WobblyCircle(n, 0, 0, 1000, 0, 0);
    const double c = 1000 * std::cos(2.0 * std::numbers::pi * (double(n / 16) + 0.5) / double(n));
    const TPoint3DArray square{{-c, -c, 0}, {c, -c, 0}, {c, c, 0}, {-c, c, 0}};
    std::vector<TPoint3DArray> piecesA, piecesB;
    for (auto _ : state)
        benchmark::DoNotOptimize(PolygonOverlap(circle, square, piecesA, piecesB));
    state.counters["pieces"] = double(piecesA.size() + piecesB.size());
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PolygonOverlapCleanCrossings)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PolygonOverlapSharedEdges(benchmark::State& state)
{
    const int64_t n = state.range(0);
    const TPoint3DArray a = GridStaircase(n, 0), b = GridStaircase(n, 1);
    std::vector<TPoint3DArray> piecesA, piecesB;
    for (auto _ : state)
        benchmark::DoNotOptimize(PolygonOverlap(a, b, piecesA, piecesB));
    state.SetItemsProcessed(state.iterations() * 2 * n);
}
BENCHMARK(BM_PolygonOverlapSharedEdges)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PointInPolygonWinding(benchmark::State& state)
{
    const TPoint3DArray polygon = WobblyCircle(state.range(0), 0, 0, 1000, 200, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(PointInPolygonWinding(12.5, 7.25, polygon));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PointInPolygonWinding)->Arg(100000);

void BM_UnionPolygons(benchmark::State& state)
{
    const int64_t n = state.range(0);
    const TCrossingOutlines outlines = CrossingOutlines(n);
    std::vector<TPoint3DArray> outers, holes;
    for (auto _ : state)
        UnionPolygons(outlines.a, outlines.b, outers, holes);
    state.counters["holes"] = double(holes.size());
    state.SetItemsProcessed(state.iterations() * 2 * n);
}
BENCHMARK(BM_UnionPolygons)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Many small overlapping rings merged at once: a field of squares, each
// overlapping its neighbours, with every fourth one taken away.
void BM_RegionFromManyRings(benchmark::State& state)
{
    const TWeightedSquares field = WeightedSquareField(state.range(0));
    std::vector<TPoint3DArray> outers, holes;
    for (auto _ : state)
        RegionFromWeightedRings(field.rings, field.weights, outers, holes);
    state.counters["rings"] = double(field.rings.size());
    state.counters["holes"] = double(holes.size());
    state.SetItemsProcessed(state.iterations() * int64_t(field.rings.size()));
}
BENCHMARK(BM_RegionFromManyRings)->Arg(50)->Arg(150)->Unit(benchmark::kMillisecond);

} // namespace
