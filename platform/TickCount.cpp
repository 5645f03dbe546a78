#include "platform/TickCount.h"

#include <chrono>

namespace ordax {

uint64_t TickCount64()
{
    using namespace std::chrono;
    return uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace ordax
