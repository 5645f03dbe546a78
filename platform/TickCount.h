#pragma once

#include <cstdint>

namespace ordax {

// Milliseconds of a monotonic clock (not the time of day): for timing double
// clicks, animations and merges of quick repeats by differences of two reads.
uint64_t TickCount64();

} // namespace ordax
