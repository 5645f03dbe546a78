// Opening a large DXF drawing against the yardstick of a program that only
// reads the file, splits its lines and parses every number (dxf_floor.c).
// ORDAX_BENCH_DXF names the drawing (made by gen_dxf.py and kept outside the
// repository); ORDAX_DXF_FLOOR names the compiled yardstick, which runs in
// the same benchmark run so that both times come from the same machine
// state. The open reports the process's peak resident memory against the
// file's size.

#include "BenchCanvasApplication.h"
#include "exchange/dxf/UDXFReader2018.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <spawn.h>

using namespace ordax;

namespace {

const char* BenchFile()
{
    const char* path = std::getenv("ORDAX_BENCH_DXF");
    return path != nullptr && std::filesystem::is_regular_file(path) ? path : nullptr;
}

void BM_DXFFloor(benchmark::State& state)
{
    const char* file = BenchFile();
    const char* floor = std::getenv("ORDAX_DXF_FLOOR");
    if (file == nullptr || floor == nullptr) {
        state.SkipWithError("set ORDAX_BENCH_DXF to a drawing and ORDAX_DXF_FLOOR to the compiled dxf_floor.c");
        return;
    }
    char* const argv[] = {const_cast<char*>(floor), const_cast<char*>(file), nullptr};
    for (auto _ : state) {
        pid_t child = 0;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawn(&child, floor, &actions, nullptr, argv, nullptr);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        if (spawned != 0 || waitpid(child, &status, 0) != child || status != 0) {
            state.SkipWithError("the yardstick did not run");
            return;
        }
    }
}

void BM_DXFOpen(benchmark::State& state)
{
    const char* file = BenchFile();
    if (file == nullptr) {
        state.SkipWithError("set ORDAX_BENCH_DXF to a drawing made by gen_dxf.py");
        return;
    }
    bench::Application();
    int64_t objects = 0;
    for (auto _ : state) {
        auto canvas = std::make_unique<TCADCanvas>();
        TDXFReader2018 reader;
        if (!reader.ImportFile(file, *canvas) || !reader.ErrorMessage.empty()) {
            state.SkipWithError("the drawing did not open completely");
            return;
        }
        objects = canvas->Objects->Count() + reader.SkippedCount;
        state.PauseTiming(); // freeing the drawing is no part of opening it
        canvas.reset();
        state.ResumeTiming();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double fileBytes = static_cast<double>(std::filesystem::file_size(file));
    state.counters["records"] = static_cast<double>(objects);
    state.counters["peak_rss_per_file_size"] = static_cast<double>(usage.ru_maxrss) * 1024.0 / fileBytes;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fileBytes));
}

} // namespace

BENCHMARK(BM_DXFFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_DXFOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
