#include "platform/FloatingPoint.h"

#if defined(_WIN32)
#include <float.h>
#else
#include <fenv.h>
#endif

namespace ordax {

void MaskFloatingPointExceptions()
{
#if defined(_WIN32)
    unsigned int control = 0;
    _controlfp_s(&control, _MCW_EM, _MCW_EM);
#elif defined(__GLIBC__)
    fedisableexcept(FE_ALL_EXCEPT);
#endif
    // Elsewhere the C library offers no way to unmask traps, so they stay
    // masked as every thread starts.
}

} // namespace ordax
