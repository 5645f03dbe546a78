// Cost of handing a range to the pool against running it in place: entity
// bounds and TIN cells go through ParallelFor with light bodies.
#include "core/model/UParallelFor.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

void SquareRoot(int32_t index, void* data)
{
    auto& values = *static_cast<std::vector<double>*>(data);
    values[static_cast<size_t>(index)] = std::sqrt(static_cast<double>(index));
}

void BM_ParallelForLightBodies(benchmark::State& state)
{
    std::vector<double> values(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        ordax::ParallelFor(0, static_cast<int32_t>(values.size()) - 1, SquareRoot, &values);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParallelForLightBodies)->Arg(2000)->Arg(200000);

void BM_SerialLoopLightBodies(benchmark::State& state)
{
    std::vector<double> values(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        for (int32_t i = 0; i < static_cast<int32_t>(values.size()); ++i)
            SquareRoot(i, &values);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SerialLoopLightBodies)->Arg(2000)->Arg(200000);

} // namespace
