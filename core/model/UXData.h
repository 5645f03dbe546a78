#pragma once

// Extended data of an entity: text lines of a decimal group code, "|" and the
// value. Only codes above 999 are extended data; an application's block starts
// with a code-1001 line naming the application and runs to the next 1001 line.

#include <cstdint>
#include <string>
#include <vector>

namespace ordax {

using TXDataLines = std::vector<std::string>;

inline constexpr int32_t XDataFirstCode = 1000;
inline constexpr int32_t XDataAppCode = 1001;

std::string FormatXDataLine(int32_t code, const std::string& value);

// False when the line is no entry: the "|" is missing or nothing stands
// before it. A code that does not read as an integer gives -1.
bool ParseXDataLine(const std::string& line, int32_t& code, std::string& value);

// The lines first .. end - 1 of the application's block (the 1001 line
// included); the application name is compared trimmed and ignoring ASCII case.
bool FindXDataApp(const TXDataLines& lines, const std::string& appName, int32_t& first,
                  int32_t& end);

} // namespace ordax
