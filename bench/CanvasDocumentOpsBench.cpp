// The canvas's document operations on large drawings in survey coordinates:
// one pick and one window selection among 1,000,000 lines (zoomed in to 100
// units, and out to the whole site), SelectAll, the
// erase of 100,000 objects and its undo (alone, and scattered among a
// million), the bulk removal of 100,000 objects with their undo group, entity snapshots of 100,000 objects
// in one undo group, and the end-of-loading bounds pass over 1,000,000
// objects (parallel).

#include "BenchCanvasApplication.h"

#include "canvas/UCADCanvasOwned.h"
#include "entities/basic/UCADLine.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

using namespace ordax;

namespace {

constexpr double Easting = 2500000.0;
constexpr double Northing = 5200000.0;
constexpr double SiteSize = 20000.0;

// Lines of 2 to 10 units scattered over the site, loaded as a reader loads
// a file.
std::unique_ptr<TCADCanvas> MakeDrawing(int32_t lineCount)
{
    bench::Application();
    auto canvas = std::make_unique<TCADCanvas>();
    canvas->resize(1000, 800);
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> position(0.0, SiteSize);
    std::uniform_real_distribution<double> length(2.0, 10.0);
    canvas->BeginLoading();
    canvas->ReserveObjects(lineCount);
    for (int32_t i = 0; i < lineCount; ++i) {
        const TPoint3D a{Easting + position(rng), Northing + position(rng), 0.0};
        const TPoint3D b{a.x + length(rng), a.y + length(rng), 0.0};
        canvas->AddObject(std::make_unique<TCADLine>(canvas.get(), a, b));
    }
    canvas->EndLoading();
    canvas->SyncHandleCounter();
    return canvas;
}

// A view of width by 0.8 width units about the middle of the site.
void ShowMiddle(TCADCanvas& canvas, double width)
{
    canvas.View.Left = Easting + (SiteSize - width) / 2;
    canvas.View.Right = canvas.View.Left + width;
    canvas.View.Bottom = Northing + (SiteSize - 0.8 * width) / 2;
    canvas.View.Top = canvas.View.Bottom + 0.8 * width;
    canvas.FitViewToClient();
}

TCADCanvas& MillionLines()
{
    static const std::unique_ptr<TCADCanvas> canvas = MakeDrawing(1000000);
    return *canvas;
}

void BM_PickOneOfAMillionLines(benchmark::State& state)
{
    TCADCanvas& canvas = MillionLines();
    ShowMiddle(canvas, double(state.range(0)));
    std::mt19937 rng(7);
    std::uniform_int_distribution<int32_t> x(0, 999), y(0, 799);
    canvas.PickTyped = true;
    canvas.FirstObjectAtScreen(TPoint{500, 400}, 10); // builds the spatial index
    int64_t found = 0;
    for (auto _ : state) {
        TDrawObject* hit = canvas.FindObjectAtScreen(TPoint{x(rng), y(rng)}, 10);
        found += hit != nullptr ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["found"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_PickOneOfAMillionLines)->Arg(100)->Arg(20000)->Unit(benchmark::kMicrosecond);

void BM_WindowSelectionOfAMillionLines(benchmark::State& state)
{
    TCADCanvas& canvas = MillionLines();
    ShowMiddle(canvas, double(state.range(0)));
    canvas.SetPickAdd(0);
    for (auto _ : state) {
        canvas.SelectInRect(TRect{100, 100, 900, 700}, false, false);
        state.PauseTiming();
        state.counters["selected"] = double(canvas.Selection->Count());
        canvas.ClearSelection();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowSelectionOfAMillionLines)->Arg(100)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_EndLoadingBoundsPassOfAMillionObjects(benchmark::State& state)
{
    TCADCanvas& canvas = MillionLines();
    for (auto _ : state)
        TCADCanvas::RecalcAllBounds(canvas.Objects.get(), false);
}
BENCHMARK(BM_EndLoadingBoundsPassOfAMillionObjects)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SelectAllOf100000(benchmark::State& state)
{
    const std::unique_ptr<TCADCanvas> canvas = MakeDrawing(100000);
    for (auto _ : state) {
        canvas->SelectAll();
        state.PauseTiming();
        canvas->ClearSelection();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SelectAllOf100000)->Unit(benchmark::kMillisecond);

void BM_EraseAndUndo100000(benchmark::State& state)
{
    const std::unique_ptr<TCADCanvas> canvas = MakeDrawing(100000);
    for (auto _ : state) {
        canvas->SelectAll();
        canvas->EraseSelected();
        canvas->Undo();
    }
    state.counters["objects"] = double(canvas->Objects->Count());
}
BENCHMARK(BM_EraseAndUndo100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// 100,000 objects scattered through the list of a million.
void BM_EraseAndUndoEveryTenthOfAMillion(benchmark::State& state)
{
    TCADCanvas& canvas = MillionLines();
    for (auto _ : state) {
        state.PauseTiming();
        canvas.ClearSelection();
        for (int32_t i = 0; i < canvas.Objects->Count(); i += 10)
            canvas.Selection->Add(canvas.Objects->Get(i));
        state.ResumeTiming();
        canvas.EraseSelected();
        canvas.Undo();
    }
    state.counters["objects"] = double(canvas.Objects->Count());
}
BENCHMARK(BM_EraseAndUndoEveryTenthOfAMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

// An import's bulk removal of 100,000 objects that one undo group added.
void BM_RemoveObjects100000WithTheirAddGroup(benchmark::State& state)
{
    bench::Application();
    TCADCanvas canvas;
    for (auto _ : state) {
        state.PauseTiming();
        canvas.BeginUndoGroup("IMPORT");
        for (int32_t i = 0; i < 100000; ++i)
            canvas.AddObject(std::make_unique<TCADLine>(&canvas, TPoint3D{Easting + i, Northing, 0.0},
                                                        TPoint3D{Easting + i + 1.0, Northing + 1.0, 0.0}));
        canvas.EndUndoGroup();
        const TDrawObjectRefList doomed = canvas.Objects->Refs();
        state.ResumeTiming();
        canvas.RemoveObjects(doomed);
    }
    state.counters["records"] = double(canvas.UndoManager->UndoCount());
}
BENCHMARK(BM_RemoveObjects100000WithTheirAddGroup)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SnapshotsOf100000InOneGroup(benchmark::State& state)
{
    const std::unique_ptr<TCADCanvas> canvas = MakeDrawing(100000);
    for (auto _ : state) {
        canvas->BeginUndoGroup("MOVE");
        for (int32_t i = 0; i < canvas->Objects->Count(); ++i)
            canvas->RecordEntityState(canvas->Objects->Get(i));
        canvas->EndUndoGroup();
        state.PauseTiming();
        canvas->UndoManager->Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SnapshotsOf100000InOneGroup)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
