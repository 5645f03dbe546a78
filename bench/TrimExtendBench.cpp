// TRIM and EXTEND on a large survey drawing: the Quick-mode trim test of one
// line among 200,000 (edges near it only, through the spatial index), the
// edge pieces of every object of the drawing that an extend gathers, and
// one fence crossing test.

#include "BenchCanvasApplication.h"

#include "canvas/UCADCanvasOwned.h"
#include "commands/framework/UCADCommand.h"
#include "commands/modify/UCutEntity.h"
#include "commands/modify/UTrimExtendCmd.h"
#include "entities/basic/UCADLine.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

using namespace ordax;

namespace {

constexpr double Easting = 2500000.0;
constexpr double Northing = 5200000.0;
constexpr double SiteSize = 20000.0;
constexpr int32_t LineCount = 200000;

struct TTrimDrawing {
    std::unique_ptr<TCADCanvas> Canvas;
    TCommandContext Context;
    std::unique_ptr<TTrimCmd> Command;
    TDrawObject* Target = nullptr;
    std::vector<TDrawObject*> Objects;
};

// Lines of 2 to 10 units scattered over the site, and a target line of 50
// units in the middle crossed by some of them.
TTrimDrawing& Drawing()
{
    static TTrimDrawing drawing = [] {
        bench::Application();
        TTrimDrawing made;
        made.Canvas = std::make_unique<TCADCanvas>();
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> position(0.0, SiteSize);
        std::uniform_real_distribution<double> length(2.0, 10.0);
        made.Canvas->BeginLoading();
        for (int32_t i = 0; i < LineCount; ++i) {
            const TPoint3D a{Easting + position(rng), Northing + position(rng), 0.0};
            const TPoint3D b{a.x + length(rng), a.y - length(rng), 0.0};
            made.Objects.push_back(made.Canvas->AddObject(std::make_unique<TCADLine>(made.Canvas.get(), a, b)));
        }
        const TPoint3D middle{Easting + SiteSize / 2, Northing + SiteSize / 2, 0.0};
        for (int32_t i = 0; i < 10; ++i)
            made.Canvas->AddObject(std::make_unique<TCADLine>(
                made.Canvas.get(), TPoint3D{middle.x + 5.0 * i, middle.y - 3.0, 0.0},
                TPoint3D{middle.x + 5.0 * i + 1.0, middle.y + 3.0, 0.0}));
        made.Target = made.Canvas->AddObject(
            std::make_unique<TCADLine>(made.Canvas.get(), middle, TPoint3D{middle.x + 50.0, middle.y, 0.0}));
        made.Canvas->EndLoading();
        made.Context.Canvas = made.Canvas.get();
        made.Command = std::make_unique<TTrimCmd>(made.Context);
        made.Command->AllEdges = true;
        return made;
    }();
    return drawing;
}

void BM_QuickTrimTestAmongNearEdges(benchmark::State& state)
{
    TTrimDrawing& drawing = Drawing();
    const TPoint3D pick = AddPoints(drawing.Target->GetPoint(0), TPoint3D{12.5, 0.0, 0.0});
    for (auto _ : state)
        benchmark::DoNotOptimize(TrimExtendObject(*drawing.Command, drawing.Target, pick, false, true));
}
BENCHMARK(BM_QuickTrimTestAmongNearEdges)->Unit(benchmark::kMicrosecond);

void BM_EdgePiecesOfTheWholeDrawing(benchmark::State& state)
{
    TTrimDrawing& drawing = Drawing();
    TTEPrims edges;
    for (auto _ : state) {
        CollectEdgePrims(drawing.Objects, drawing.Target, TUcsFrame{}, false, edges);
        benchmark::DoNotOptimize(edges.data());
    }
    state.SetItemsProcessed(state.iterations() * LineCount);
}
BENCHMARK(BM_EdgePiecesOfTheWholeDrawing)->Unit(benchmark::kMillisecond);

void BM_FenceCrossing(benchmark::State& state)
{
    TTrimDrawing& drawing = Drawing();
    const TPoint3D from = AddPoints(drawing.Target->GetPoint(0), TPoint3D{20.0, -5.0, 0.0});
    const TPoint3D to = AddPoints(from, TPoint3D{3.0, 10.0, 0.0});
    for (auto _ : state)
        benchmark::DoNotOptimize(FenceCrossParam(TUcsFrame{}, from, to, drawing.Target));
}
BENCHMARK(BM_FenceCrossing);

} // namespace
