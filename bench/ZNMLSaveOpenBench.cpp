// Saving and opening a native drawing of many mixed entities in survey
// coordinates (lines, arcs, circles, points, ellipses, rectangles, arrows,
// each on one of twenty layers), plain and compressed. The argument is the
// number of entities (1,000 to 1,000,000). Counters: the file's size and
// the process's peak resident memory after the run.

#include "BenchCanvasApplication.h"
#include "BenchMixedDrawing.h"

#include "znml/document/UZNMLDocumentLoader.h"
#include "znml/document/UZNMLDocumentWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

using namespace ordax;

namespace {

// One drawing per count, made on first use and kept for the process.
TCADCanvas& Drawing(int32_t count)
{
    static std::map<int32_t, std::unique_ptr<TCADCanvas>> drawings;
    std::unique_ptr<TCADCanvas>& drawing = drawings[count];
    if (!drawing)
        drawing = bench::MakeMixedDrawing(count);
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
