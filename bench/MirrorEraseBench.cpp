// MIRROR with the sources erased on a large survey drawing: every line of
// the drawing mirrored at once, the sources going in one removal, then the
// step undone so that each iteration starts from the same drawing.

#include "BenchCanvasApplication.h"

#include "canvas/UCADCanvasOwned.h"
#include "commands/modify/UMirrorCmd.h"
#include "core/model/UUndo.h"
#include "entities/basic/UCADLine.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace ordax;

namespace {

constexpr double Easting = 2500000.0;
constexpr double Northing = 5200000.0;

void BM_MirrorErasingSources(benchmark::State& state)
{
    bench::Application();
    const auto count = static_cast<int32_t>(state.range(0));
    TCADCanvas canvas;
    canvas.BeginLoading();
    std::vector<TDrawObject*> lines;
    for (int32_t i = 0; i < count; ++i) {
        const TPoint3D a{Easting + (i % 500) * 4.0, Northing + (i / 500) * 4.0, 0.0};
        lines.push_back(canvas.AddObject(std::make_unique<TCADLine>(&canvas, a, TPoint3D{a.x + 3.0, a.y + 1.0, 0.0})));
    }
    canvas.EndLoading();
    const TPoint3D first{Easting, Northing - 10.0, 0.0};
    const TPoint3D second{Easting + 10.0, Northing - 10.0, 0.0};
    for (auto _ : state) {
        benchmark::DoNotOptimize(MirrorObjects(canvas, lines, first, second, true, false));
        state.PauseTiming();
        canvas.Undo();
        canvas.UndoManager->Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(BM_MirrorErasingSources)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
