#pragma once

// The value rules of the ribbon's number items: rounding to the item's kind,
// the text written for a value and the text a user may type. The rules live
// apart from the item so that every path (typing, stepping, code) shares them.

#include <cstdint>
#include <optional>
#include <string>

namespace ordax {

enum TZNRibbonNumberKind : int32_t { nkInteger, nkDouble };

// Whole numbers round halves to even; decimals round halves away from zero at
// the given number of places. The arithmetic stays in double precision, so a
// value too large for its decimals to matter comes back unchanged instead of
// overflowing an integer.
double RoundRibbonNumber(double value, TZNRibbonNumberKind kind, int32_t decimals);

// "." as decimal separator, no grouping, no trailing zeros after the point.
std::string FormatRibbonNumber(double value, TZNRibbonNumberKind kind, int32_t decimals);

// Trims blanks and control characters at both ends and reads the first comma
// as the decimal point; the whole text must be one finite number.
std::optional<double> ParseRibbonNumber(const std::string& text);

} // namespace ordax
