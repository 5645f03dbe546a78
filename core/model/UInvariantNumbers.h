#pragma once

#include <string>
#include <string_view>

namespace ordax {

// Numbers in texts that other programs or later sessions read back use "." as
// decimal separator and no grouping, whatever the user's locale.

// The value with up to three decimals and no trailing zeros ("0.###"):
// 1234.5 gives "1234.5", 2 gives "2", 0.12345 gives "0.123".
std::string FormatFloatInvariant(double value);

// Reads text such as " 3.25 " (blanks and control characters around it are
// ignored). A "," is the thousands separator and, as such, not accepted inside
// a number. False, leaving value alone, when the text is not a finite number.
bool TryStrToFloatInvariant(std::string_view text, double& value);

} // namespace ordax
