#include "core/model/UParallelFor.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/info.h>
#include <oneapi/tbb/parallel_for.h>

#include <algorithm>

namespace ordax {

namespace {

constexpr size_t PoolThreadStackSize = 4 * 1024 * 1024;

// Every thread of the program gets a 4 MiB stack; the pool's workers are
// created on first use, so the setting must be in force before then.
void EnsurePoolStackSize()
{
    static const tbb::global_control stackSize(tbb::global_control::thread_stack_size,
                                               PoolThreadStackSize);
}

} // namespace

int32_t ProcessorCount()
{
    return std::max(1, static_cast<int32_t>(tbb::info::default_concurrency()));
}

void ParallelFor(int32_t low, int32_t high, TParallelForBody body, void* data)
{
    if (high < low || !body)
        return;
    if (high == low || ProcessorCount() == 1) {
        for (int64_t index = low; index <= high; ++index)
            body(static_cast<int32_t>(index), data);
        return;
    }
    EnsurePoolStackSize();
    // 64-bit bounds: high + 1 must not overflow when high is the largest index.
    tbb::parallel_for(tbb::blocked_range<int64_t>(low, int64_t(high) + 1),
                      [body, data](const tbb::blocked_range<int64_t>& range) {
                          for (int64_t index = range.begin(); index != range.end(); ++index)
                              body(static_cast<int32_t>(index), data);
                      });
}

} // namespace ordax
