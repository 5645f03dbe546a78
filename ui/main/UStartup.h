#pragma once

// The CAD program's start: the display check, the fixed number format, the
// application object, the main window and the event loop.

namespace ordax {

// The program's main; the first argument names a drawing to open.
int RunOrdax(int argc, char** argv);

// "." as the decimal separator for every number the program reads or
// writes, whatever the user's locale says.
void FixNumberFormat();

} // namespace ordax
