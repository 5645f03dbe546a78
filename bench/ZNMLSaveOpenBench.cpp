// Saving and opening a native drawing of many mixed entities in survey
// coordinates (lines, arcs, circles, points, ellipses, rectangles, arrows,
// each on one of twenty layers), plain and compressed. The argument is the
// number of entities (1,000 to 1,000,000). Counters: the file's size and
// the process's peak resident memory after the run.

#include "BenchCanvasApplication.h"

#include "core/model/UDrawObject.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADArrow.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADEllipse.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPoint.h"
#include "entities/basic/UCADRectangle.h"
#include "znml/document/UZNMLDocumentLoader.h"
#include "znml/document/UZNMLDocumentWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <sys/resource.h>
#include <unistd.h>

using namespace ordax;

namespace {

constexpr double Easting = 2500000.0;
constexpr double Northing = 5200000.0;
constexpr double SiteSize = 20000.0;
constexpr int32_t LayerCount = 20;

std::unique_ptr<TDrawObject> MixedEntity(TCADCanvas* canvas, int32_t i, const TPoint3D& a, const TPoint3D& b)
{
    switch (i % 7) {
    case 0:
        return std::make_unique<TCADLine>(canvas, a, b);
    case 1: {
        auto arc = std::make_unique<TCADArc>(canvas);
        arc->AddPoint(a);
        arc->AddPoint({(a.x + b.x) / 2 + 1.0, (a.y + b.y) / 2, 0.0});
        arc->AddPoint(b);
        return arc;
    }
    case 2:
        return std::make_unique<TCADCircle>(canvas, a, 2.5);
    case 3:
        return std::make_unique<TCADPoint>(canvas, a);
    case 4:
        return std::make_unique<TCADEllipse>(canvas, a, 4.0, 1.5, 30.0);
    case 5:
        return std::make_unique<TCADRectangle>(canvas, a, b);
    default:
        return std::make_unique<TCADArrow>(canvas, a, b);
    }
}

std::unique_ptr<TCADCanvas> MakeDrawing(int32_t count)
{
    bench::Application();
    auto canvas = std::make_unique<TCADCanvas>();
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> position(0.0, SiteSize);
    std::uniform_real_distribution<double> length(2.0, 10.0);
    canvas->BeginLoading();
    canvas->ReserveObjects(count);
    for (int32_t i = 0; i < count; ++i) {
        const TPoint3D a{Easting + position(rng), Northing + position(rng), 0.0};
        const TPoint3D b{a.x + length(rng), a.y + length(rng), 0.0};
        TDrawObject* object = canvas->AddObject(MixedEntity(canvas.get(), i, a, b));
        object->SetLayer(canvas->EnsureLayer("Layer " + std::to_string(i % LayerCount)));
    }
    canvas->EndLoading();
    canvas->SyncHandleCounter();
    return canvas;
}

// One drawing per count, made on first use and kept for the process.
TCADCanvas& Drawing(int32_t count)
{
    static std::map<int32_t, std::unique_ptr<TCADCanvas>> drawings;
    std::unique_ptr<TCADCanvas>& drawing = drawings[count];
    if (!drawing)
        drawing = MakeDrawing(count);
    return *drawing;
}

std::string BenchFile(const char* extension)
{
    return (std::filesystem::temp_directory_path() / ("ordax-bench-" + std::to_string(::getpid()) + extension))
        .string();
}

void ReportFile(benchmark::State& state, const std::string& path)
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["fileMiB"] = double(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
    state.counters["peakRssMiB"] = double(usage.ru_maxrss) / 1024.0;
    state.counters["entities"] = double(state.range(0));
}

void SaveDrawing(benchmark::State& state, const char* extension)
{
    TCADCanvas& canvas = Drawing(int32_t(state.range(0)));
    const std::string path = BenchFile(extension);
    for (auto _ : state)
        WriteZNMLDocument(canvas, path);
    ReportFile(state, path);
    std::filesystem::remove(path);
}

void OpenDrawing(benchmark::State& state, const char* extension)
{
    const std::string path = BenchFile(extension);
    WriteZNMLDocument(Drawing(int32_t(state.range(0))), path);
    bench::Application();
    TCADCanvas target;
    for (auto _ : state) {
        ReadZNMLDocument(target, path);
        benchmark::DoNotOptimize(target.Objects->Count());
    }
    ReportFile(state, path);
    std::filesystem::remove(path);
}

void BM_ZNMLSavePlain(benchmark::State& state) { SaveDrawing(state, ".znxml"); }
void BM_ZNMLSaveCompressed(benchmark::State& state) { SaveDrawing(state, ".znz"); }
void BM_ZNMLOpenPlain(benchmark::State& state) { OpenDrawing(state, ".znxml"); }
void BM_ZNMLOpenCompressed(benchmark::State& state) { OpenDrawing(state, ".znz"); }

} // namespace

BENCHMARK(BM_ZNMLSavePlain)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ZNMLSaveCompressed)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ZNMLOpenPlain)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ZNMLOpenCompressed)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
