// The spatial index serves every click, window selection and frame: a
// drawing of 1,000,000 entities over a 10 km square, mostly small parts with
// some long polylines, queried at pick, window and whole-view sizes.

#include "core/model/USpatialIndex.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace ordax;

namespace {

constexpr int32_t EntityCount = 1000000;
constexpr double DrawingSize = 10000.0;
constexpr size_t QueryPoints = 4096;

class TBoxEntity final : public TDrawObject {
public:
    TBoxEntity(const TPoint3D& min, const TPoint3D& max) : TDrawObject(nullptr)
    {
        AddPoint(min);
        AddPoint(max);
    }
    void Draw(TCADRenderContext&, const TViewportParams&) override {}
    std::unique_ptr<TDrawObject> Clone() const override { return nullptr; }
    std::string GetTypeName() const override { return "Box"; }
};

// One drawing for all benchmarks: building a million entities takes a while.
TDrawObjectList& Drawing()
{
    static TDrawObjectList* list = [] {
        auto* entities = new TDrawObjectList;
        std::mt19937 rng(4242);
        std::uniform_real_distribution<double> position(0.0, DrawingSize);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        for (int32_t i = 0; i < EntityCount; ++i) {
            const double x = position(rng), y = position(rng);
            // 1% long (up to 2 km), the rest parts of up to 20 m, some points.
            const double kind = unit(rng);
            const double size = kind < 0.01 ? 2000.0 * unit(rng) : kind < 0.1 ? 0.0 : 20.0 * unit(rng);
            entities->Add(std::make_unique<TBoxEntity>(TPoint3D{x, y, 0.0},
                                                       TPoint3D{x + size * unit(rng), y + size * unit(rng), 0.0}));
        }
        return entities;
    }();
    return *list;
}

std::vector<TPoint3D> RandomPoints()
{
    std::mt19937 rng(77);
    std::uniform_real_distribution<double> position(0.0, DrawingSize);
    std::vector<TPoint3D> points(QueryPoints);
    for (TPoint3D& p : points)
        p = TPoint3D{position(rng), position(rng), 0.0};
    return points;
}

void BM_SpatialIndexBuild(benchmark::State& state)
{
    TDrawObjectList& drawing = Drawing();
    TObjectSpatialIndex index;
    index.SetObjects(&drawing);
    for (auto _ : state) {
        index.Invalidate();
        index.Build();
        benchmark::DoNotOptimize(index.EntryCount());
    }
    state.counters["entries"] = static_cast<double>(index.EntryCount());
    state.SetItemsProcessed(state.iterations() * EntityCount);
}
BENCHMARK(BM_SpatialIndexBuild)->Unit(benchmark::kMillisecond);

// Window queries of side range(0) metres at random places; range 10000 is
// the whole drawing, as when painting it zoomed out.
void BM_SpatialIndexWindow(benchmark::State& state)
{
    TDrawObjectList& drawing = Drawing();
    TObjectSpatialIndex index;
    index.SetObjects(&drawing);
    index.Build();
    const double side = static_cast<double>(state.range(0));
    const std::vector<TPoint3D> corners = RandomPoints();
    TDrawObjectRefList result;
    size_t found = 0;
    size_t i = 0;
    for (auto _ : state) {
        const TPoint3D& p = corners[i++ % corners.size()];
        const double x = side >= DrawingSize ? 0.0 : p.x, y = side >= DrawingSize ? 0.0 : p.y;
        result.clear();
        index.Query(TBoundingBox{{x, y, -1e30}, {x + side, y + side, 1e30}}, result);
        found += result.size();
    }
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SpatialIndexWindow)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Picks: a point with an aperture of range(0) / 10 metres.
void BM_SpatialIndexPoint(benchmark::State& state)
{
    TDrawObjectList& drawing = Drawing();
    TObjectSpatialIndex index;
    index.SetObjects(&drawing);
    index.Build();
    const double radius = static_cast<double>(state.range(0)) / 10.0;
    const std::vector<TPoint3D> points = RandomPoints();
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
