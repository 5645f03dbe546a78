// The spatial index serves every click, window selection and frame: a
// drawing of 1,000,000 entities over a 10 km square, mostly small parts with
// some long polylines, queried at pick, window and whole-view sizes.

#include "SpatialIndexDrawing.h"
#include "core/model/USpatialIndex.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace ordax;
using namespace ordax::bench;

namespace {

void BM_SpatialIndexBuild(benchmark::State& state)
{
    TDrawObjectList& drawing = SpatialDrawing();
    TObjectSpatialIndex index;
    index.SetObjects(&drawing);
    for (auto _ : state) {
        index.Invalidate();
        index.Build();
        benchmark::DoNotOptimize(index.EntryCount());
    }
    state.counters["entries"] = static_cast<double>(index.EntryCount());
    state.SetItemsProcessed(state.iterations() * SpatialEntityCount);
}
BENCHMARK(BM_SpatialIndexBuild)->Unit(benchmark::kMillisecond);

// Window queries of side range(0) metres at random places; range 10000 is
// the whole drawing, as when painting it zoomed out.
void BM_SpatialIndexWindow(benchmark::State& state)
{
    TDrawObjectList& drawing = SpatialDrawing();
    TObjectSpatialIndex index;
    index.SetObjects(&drawing);
    index.Build();
    const double side = static_cast<double>(state.range(0));
    const std::vector<TPoint3D> corners = SpatialQueryCorners();
    TDrawObjectRefList result;
    size_t found = 0;
    size_t i = 0;
    for (auto _ : state) {
        result.clear();
        index.Query(SpatialWindow(corners[i++ % corners.size()], side), result);
        found += result.size();
    }
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SpatialIndexWindow)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Picks: a point with an aperture of range(0) / 10 metres.
void BM_SpatialIndexPoint(benchmark::State& state)
{
    TDrawObjectList& drawing = SpatialDrawing();
    TObjectSpatialIndex index;
    index.SetObjects(&drawing);
    index.Build();
    const double radius = static_cast<double>(state.range(0)) / 10.0;
    const std::vector<TPoint3D> points = SpatialQueryCorners();
    TDrawObjectRefList result;
    size_t found = 0;
    size_t i = 0;
    for (auto _ : state) {
        index.QueryPoint(points[i++ % points.size()], radius, result);
        found += result.size();
    }
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SpatialIndexPoint)->Arg(1)->Arg(50);

} // namespace
