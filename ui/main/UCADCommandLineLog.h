#pragma once

// The command-line log: while LOGFILEMODE is 1 every history line is
// appended to ordax.log in the folder LOGFILEPATH names (the per-user
// configuration folder when it is empty).

#include <string>

namespace ordax {

// With a trailing separator.
std::string CommandLineLogFolder();
std::string CommandLineLogPath();
// Appends the text and CR LF, creating the folder and the file as needed.
// A failure switches logging off (LOGFILEMODE 0) without a message, so that
// the command line goes on.
void AppendToCommandLineLog(const std::string& text);

} // namespace ordax
