#pragma once

// The whole multiples of a step between two bounds, as the rulers' ticks and
// the grid's lines enumerate them. Callers count an integer index up to
// Count: far from the origin (survey coordinates) or at an extreme zoom a
// double stepped by one stops advancing, and a count also bounds the work.

#include <cstdint>

namespace ordax {

struct TTickRange {
    double FirstIndex = 0.0; // k of the first multiple k × Step
    int64_t Count = 0;
    double Step = 0.0;

    double Index(int64_t i) const { return FirstIndex + double(i); }
    double Value(int64_t i) const { return Index(i) * Step; }
};

enum TTickStart : int32_t {
    tsAtOrAbove, // the first multiple at or above the lower bound
    tsAtOrBelow  // the last multiple at or below it, so a line just outside is included
};

// The multiples of step from the one that start names up to hi. False, with
// an empty range, when a bound or the step is not finite, the step is not
// positive, there would be more than maxCount multiples, or an index passes
// 2^52, beyond which neighbouring multiples are no longer told apart.
bool TickRange(double lo, double hi, double step, int64_t maxCount, TTickStart start, TTickRange& range);

} // namespace ordax
