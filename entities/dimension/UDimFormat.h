#pragma once

// Dimension number formatting: lengths in the dimension unit formats
// (scientific, decimal with sub-units, engineering, architectural,
// fractional) and angles (degrees, degrees-minutes-seconds, grads,
// radians), with zero suppression and the style's decimal separator.
// Pure functions; "." is the working separator whatever the locale.

#include <cstdint>
#include <string>

namespace ordax {

// Halves away from zero.
double RoundHalfAway(double x);
int64_t GreatestCommonDivisor(int64_t a, int64_t b);

inline bool ZinSuppressesLeadingZeros(int32_t z) { return (z & 4) != 0; }
inline bool ZinSuppressesTrailingZeros(int32_t z) { return (z & 8) != 0; }
inline bool ZinSuppressesZeroFeet(int32_t z) { return (z & 3) == 0 || (z & 3) == 3; }
inline bool ZinSuppressesZeroInches(int32_t z) { return (z & 3) == 0 || (z & 3) == 2; }

// bits: 4 leading zeros, 8 trailing zeros suppressed. Never a signed zero.
std::string FormatDimDecimal(double value, int32_t precision, char separator, int32_t bits);
// value >= 0 as whole part and reduced fraction over the denominator.
std::string FormatDimFraction(double value, int64_t denominator, int64_t& whole);
std::string FormatDimLinear(double value, int32_t unitFormat, int32_t precision, char separator,
                            int32_t zeroSuppression, double subUnitFactor, const std::string& subUnitSuffix);
std::string FormatDimAngle(double degrees, int32_t angleFormat, int32_t precision, char separator,
                           int32_t angularZeroSuppression);

} // namespace ordax
