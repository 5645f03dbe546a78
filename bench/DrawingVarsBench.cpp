// Layer lookups by name: file readers and commands look a layer up for every
// object they place, so a run of lookups must not rebuild or scan.

#include "core/model/UCADDrawingVars.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace ordax;

static void BM_FindLayer(benchmark::State& state)
{
    TCADDrawingVars vars;
    std::vector<std::string> names;
    for (int64_t i = 0; i < state.range(0); ++i) {
        names.push_back("Layer-" + std::to_string(i * 7919 % state.range(0)));
        vars.GetOrAddLayer(names.back());
    }
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vars.FindLayer(names[next]));
        next = (next + 1) % names.size();
    }
}
BENCHMARK(BM_FindLayer)->Arg(100)->Arg(10000);
