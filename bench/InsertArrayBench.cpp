// Bounds of block reference arrays: recalculated on every edit of the
// reference or its block, so they must not grow with the cell count, up to
// arrays far beyond the cell limit as a broken file would give them.

#include "entities/basic/UCADInsert.h"

#include "BenchCanvasApplication.h"
#include "core/model/UCADBlock.h"
#include "entities/basic/UCADLine.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace ordax;

namespace {

constexpr int32_t BlockLineCount = 50;

void BM_ArrayBounds(benchmark::State& state)
{
    bench::Application();
    TCADCanvas canvas;
    auto block = std::make_unique<TCADBlock>("Symbol", ZeroPoint);
    for (int32_t i = 0; i < BlockLineCount; ++i) {
        auto line = std::make_unique<TCADLine>(&canvas, Point3D(i, 0, 0), Point3D(i + 1, i % 7, 0));
        line->RecalcBounds();
        block->AddObject(std::move(line));
    }
    canvas.BlockList->Add(std::move(block));
    TCADInsert ref(&canvas, Point3D(5e6, 2e6, 0), "Symbol");
    ref.rotation = 30;
    ref.columnSpacing = 10;
    ref.rowSpacing = 10;
    ref.columnCount = static_cast<int32_t>(state.range(0));
    ref.rowCount = static_cast<int32_t>(state.range(1));
    for (auto _ : state) {
        ref.RecalcBounds();
        benchmark::DoNotOptimize(ref.Bounds);
    }
    state.counters["cells"] = ref.EffectiveCellCount();
}
BENCHMARK(BM_ArrayBounds)->Args({1, 1})->Args({250, 400})->Args({20000, 20000});

} // namespace
