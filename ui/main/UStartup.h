#pragma once

// The CAD program's start: the display check, the fixed number format, the
// application object, the main window and the event loop.

#include <cstdint>

namespace ordax {

// The program's main; the first argument names a drawing to open, any
// further ones are ignored.
int RunOrdax(int argc, char** argv);

// How long the splash stays at least, in milliseconds: 3000, or less when
// ORDAX_SPLASH_MINIMUM_MS asks for less (tests and benchmarks that start
// the program many times set it to 0).
int32_t SplashMinimumMs();

// "." as the decimal separator for every number the program reads or
// writes, whatever the user's locale says.
void FixNumberFormat();

} // namespace ordax
