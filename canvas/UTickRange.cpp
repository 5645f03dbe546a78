#include "canvas/UTickRange.h"

#include <algorithm>
#include <cmath>

namespace ordax {

namespace {

// Every whole number up to 2^52 has a neighbour one apart in doubles.
constexpr double MaxExactIndex = 4503599627370496.0;

} // namespace

bool TickRange(double lo, double hi, double step, int64_t maxCount, TTickStart start, TTickRange& range)
{
    range = TTickRange{};
    if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(step) || !(step > 0.0))
        return false;
    const double first = start == tsAtOrBelow ? std::floor(lo / step) : std::ceil(lo / step);
    const double last = std::floor(hi / step);
    if (!std::isfinite(first) || !std::isfinite(last) || std::max(std::fabs(first), std::fabs(last)) > MaxExactIndex)
        return false;
    range.FirstIndex = first;
    range.Step = step;
    if (last < first)
        return true;
    const double count = last - first + 1.0;
    if (count > double(std::max<int64_t>(maxCount, 0))) {
        range = TTickRange{};
        return false;
    }
    range.Count = int64_t(count);
    return true;
}

} // namespace ordax
