#pragma once

#include <cstdint>

namespace ordax {

// A loop body: runs for one index with the caller's data. Bodies for different
// indices may run at the same time and must touch only their index's share.
using TParallelForBody = void (*)(int32_t index, void* data);

// The number of processors the process may use, at least 1.
int32_t ProcessorCount();

// Runs body(index, data) once for every index from low to high inclusive and
// returns when all have run. Nothing when high < low; in index order on the
// calling thread for a single index or on a single processor; otherwise on
// the shared thread pool (threads with 4 MiB stacks), order undefined. An
// exception thrown by a body reaches the caller once the pool has stopped.
void ParallelFor(int32_t low, int32_t high, TParallelForBody body, void* data);

} // namespace ordax
