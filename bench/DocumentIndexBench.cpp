// The document index over a large drawing: 500,000 objects of a dozen
// classes (mostly lines, polylines and texts, a few hundred civil objects),
// rebuilt after the canvas marked it stale and asked by handle and name.

#include "core/render/UCADDocumentIndex.h"

#include "civil/UAECC_SURFACE.h"
#include "civil/alignments/UAECC_ALIGNMENT.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADText.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace ordax;

namespace {

constexpr int32_t ObjectCount = 500000;

template <class TEntity>
class TBenchEntity final : public TEntity {
public:
    using TEntity::TEntity;
    void Draw(TCADRenderContext&, const TViewportParams&) override {}
    std::unique_ptr<TDrawObject> Clone() const override { return nullptr; }
    std::string GetTypeName() const override { return "Bench"; }
};

std::string HandleText(int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
    return text;
}

std::unique_ptr<TDrawObject> MakeObject(std::mt19937& rng, int32_t i)
{
    std::uniform_real_distribution<double> position(0.0, 10000.0);
    const TPoint3D p{position(rng), position(rng), 0.0};
    std::unique_ptr<TDrawObject> obj;
    switch (i % 1000 == 0 ? 4 : static_cast<int>(rng() % 4)) {
    case 0:
        obj = std::make_unique<TBenchEntity<TCADLine>>(nullptr, p, TPoint3D{p.x + 5, p.y + 5, 0.0});
        break;
    case 1:
        obj = std::make_unique<TBenchEntity<TCADPolyline>>(nullptr);
        obj->AddPoint(p);
        break;
    case 2:
        obj = std::make_unique<TBenchEntity<TCADText>>(nullptr);
        obj->AddPoint(p);
        obj->SetName("Label " + std::to_string(i % 5000));
        break;
    case 3:
        obj = std::make_unique<TBenchEntity<TCADCircle>>(nullptr, p, 2.0);
        break;
    default:
        obj = i % 2000 == 0 ? std::unique_ptr<TDrawObject>(std::make_unique<TBenchEntity<TAECC_SURFACE>>(nullptr))
                            : std::make_unique<TBenchEntity<TAECC_ALIGNMENT>>(nullptr);
        obj->SetName("Civil " + std::to_string(i));
        obj->AddPoint(p);
        break;
    }
    obj->handle = HandleText(0x100 + i);
    return obj;
}

TDrawObjectList& Drawing()
{
    static TDrawObjectList* list = [] {
        auto* objects = new TDrawObjectList;
        std::mt19937 rng(2103);
        for (int32_t i = 0; i < ObjectCount; ++i)
            objects->Add(MakeObject(rng, i));
        return objects;
    }();
    return *list;
}

void BM_RebuildKinds(benchmark::State& state)
{
    TDocumentIndex index;
    index.SetObjects(&Drawing());
    for (auto _ : state) {
        index.RebuildKinds();
        benchmark::DoNotOptimize(index.KindList(dkLines).size());
    }
    state.SetItemsProcessed(state.iterations() * ObjectCount);
}
BENCHMARK(BM_RebuildKinds)->Unit(benchmark::kMillisecond);

void BM_RebuildHandles(benchmark::State& state)
{
    TDocumentIndex index;
    index.SetObjects(&Drawing());
    for (auto _ : state)
        index.RebuildHandles();
    state.SetItemsProcessed(state.iterations() * ObjectCount);
}
BENCHMARK(BM_RebuildHandles)->Unit(benchmark::kMillisecond);

void BM_RebuildNames(benchmark::State& state)
{
    TDocumentIndex index;
    index.SetObjects(&Drawing());
    index.RebuildKinds();
    for (auto _ : state) {
        index.InvalidateNames();
        index.RebuildNames();
    }
    state.SetItemsProcessed(state.iterations() * ObjectCount);
}
BENCHMARK(BM_RebuildNames)->Unit(benchmark::kMillisecond);

// Every 3D frame invalidates the extents before asking for the depth range.
void BM_ExtentsPerFrame(benchmark::State& state)
{
    TDocumentIndex index;
    index.SetObjects(&Drawing());
    for (auto _ : state) {
        index.InvalidateExtents();
        double nearDistance = 0.0, farDistance = 0.0;
        index.GetDepthRange(100.0, nearDistance, farDistance);
        benchmark::DoNotOptimize(farDistance);
    }
    state.SetItemsProcessed(state.iterations() * ObjectCount);
}
BENCHMARK(BM_ExtentsPerFrame)->Unit(benchmark::kMillisecond);

void BM_FindByHandle(benchmark::State& state)
{
    TDocumentIndex index;
    index.SetObjects(&Drawing());
    index.RebuildHandles();
    std::mt19937 rng(5);
    std::vector<std::string> handles;
    for (int i = 0; i < 4096; ++i)
        handles.push_back(HandleText(0x100 + static_cast<int32_t>(rng() % ObjectCount)));
    size_t next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(index.FindByHandle(handles[next++ % handles.size()]));
}
BENCHMARK(BM_FindByHandle);

void BM_FindObjectByName(benchmark::State& state)
{
    TDocumentIndex index;
    index.SetObjects(&Drawing());
    index.RebuildNames();
    int32_t next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(index.FindObjectByName("label " + std::to_string(next++ % 5000)));
}
BENCHMARK(BM_FindObjectByName);

// Undo marks the kinds stale; the next frame rebuilds them and the next
// edit adds one object.
void BM_RebuildThenAdd(benchmark::State& state)
{
    TDocumentIndex index;
    index.SetObjects(&Drawing());
    std::mt19937 rng(3);
    auto extra = MakeObject(rng, 1);
    for (auto _ : state) {
        index.InvalidateKinds();
        benchmark::DoNotOptimize(index.KindList(dkMeshProviders).size());
        index.AddObject(extra.get());
        index.RemoveObject(extra.get());
    }
    state.SetItemsProcessed(state.iterations() * ObjectCount);
}
BENCHMARK(BM_RebuildThenAdd)->Unit(benchmark::kMillisecond);

// A build that adds objects one by one and looks each up by name.
void BM_AddThenFindByName(benchmark::State& state)
{
    std::mt19937 rng(9);
    for (auto _ : state) {
        state.PauseTiming();
        TDrawObjectList objects;
        TDocumentIndex index;
        index.SetObjects(&objects);
        for (int32_t i = 0; i < 100000; ++i)
            objects.Add(MakeObject(rng, i));
        index.RebuildNames();
        state.ResumeTiming();
        for (int32_t i = 0; i < 2000; ++i) {
            TDrawObject* obj = objects.Get(objects.Add(MakeObject(rng, i)));
            index.AddHandle(obj);
            index.AddObject(obj);
            benchmark::DoNotOptimize(index.FindObjectByName(obj->GetName()));
        }
    }
}
BENCHMARK(BM_AddThenFindByName)->Unit(benchmark::kMillisecond);

} // namespace
