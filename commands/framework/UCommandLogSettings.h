#pragma once

// The command history log's settings (LOGFILEMODE, LOGFILEPATH), shared by
// every drawing; the command line writes the log by them.

#include <cstdint>
#include <string>

namespace ordax {

// 0 no log file, 1 every command-line line is appended to it.
extern int32_t CommandLogEnabled;
// The folder of the log file as configured; empty for the default.
extern std::string CommandLogFolder;

// The folder the log goes to, without a trailing separator: the configured
// one, else the per-user configuration folder.
std::string EffectiveCommandLogFolder();

} // namespace ordax
