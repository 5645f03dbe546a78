#pragma once

// Handing a document or a web address to the system's default application
// (a PDF viewer, the web browser). Tests install an opener of their own, so
// that nothing outside the program is started.

#include <functional>
#include <string>

namespace ordax {

// A local file path or a web address; false when the system could not
// open it.
bool OpenWithSystem(const std::string& target);

using TSystemOpener = std::function<bool(const std::string& target)>;
// Replaces the system's opener; an empty one puts the system's back.
void SetSystemOpener(TSystemOpener opener);

} // namespace ordax
