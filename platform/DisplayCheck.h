#pragma once

// Whether the windowed program has a display to show its windows on, asked
// before the GUI library would abort without one.

#include <string>

namespace ordax {

// False, with a whole sentence in `why`, when the session names no display
// for the window system Qt will use (QT_QPA_PLATFORM, else X11 or Wayland).
bool GraphicalDisplayAvailable(std::string& why);

} // namespace ordax
