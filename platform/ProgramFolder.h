#pragma once

#include <string>

namespace ordax {

// The folder that holds the running program file, without a trailing
// separator. Support files ("resources") and the debug log live there.
std::string ProgramFolder();

} // namespace ordax
