#pragma once

// Text forms of lengths, angles and civil stations under the drawing's unit
// settings (LUNITS/LUPREC, AUNITS/AUPREC, ANGBASE, ANGDIR), and the readers
// of typed lengths and angles. Numbers are written and read with "." as the
// decimal separator and no grouping, whatever the user's locale. All
// functions are pure.

#include <cstdint>
#include <string>
#include <string_view>

namespace ordax {

// Linear unit formats (LUNITS). Any other value formats as decimal.
enum TLinearUnitMode : int32_t {
    lumScientific = 1,
    lumDecimal = 2,
    lumEngineering = 3,   // feet and decimal inches; values are inches
    lumArchitectural = 4, // feet, whole inches and a fraction of an inch
    lumFractional = 5     // whole units and a fraction
};

// Angle unit formats (AUNITS). Any other value is taken as decimal degrees.
enum TAngleUnitMode : int32_t {
    aumDegrees = 0,
    aumDegMinSec = 1,
    aumGrads = 2,
    aumRadians = 3,
    aumSurveyor = 4 // quadrant bearings such as N45d30'0"E
};

// Blanks and control characters (codes below 33) removed from both ends.
std::string_view TrimBlanks(std::string_view text);

// The whole text read as one decimal number: optional sign, digits with an
// optional "." and an optional exponent; no blanks, no grouping. Infinite and
// not-a-number values are refused. `value` is untouched on failure.
bool TryReadNumber(std::string_view text, double& value);

// The value with at most `maxDecimals` decimals, trailing zeros and a bare
// "." dropped (the pattern "0.##..."); a result that rounds to zero reads "0".
std::string FormatTrimmedDecimals(double value, int32_t maxDecimals);

// Lengths. Precision is clamped to 0..8; fractions use denominators up to
// 2^precision. The inch mark is the double-quote character.
std::string FormatDistance(double value, int32_t mode, int32_t precision);
std::string FormatDistancePair(double x, double y, int32_t mode, int32_t precision);
// True with the length in drawing units (inches for the feet-inch forms) when
// the text is understood; `value` is 0 otherwise.
bool ParseDistance(std::string_view text, int32_t mode, double& value);

// Angles in radians. `direction` 1 is clockwise. Display text (FormatAngle)
// and the text that TryParseAngle reads back (FormatAngleInput); a non-zero
// `noSpace` joins bearing letters to the angle without blanks.
std::string FormatAngle(double angle, int32_t mode, int32_t precision, double baseAngle,
                        int32_t direction);
std::string FormatAngleInput(double angle, int32_t mode, int32_t precision, double baseAngle,
                             int32_t direction, int32_t noSpace);
// Input form without base angle or direction; bearings become DMS.
std::string FormatAngleInputPlain(double angle, int32_t mode, int32_t precision);
// True with the angle in radians when the text is understood; the base angle
// is not added (callers add it). `angle` is 0 otherwise.
bool TryParseAngle(std::string_view text, int32_t mode, int32_t direction, double& angle);

// Civil station text such as 1+234.57: the value split at multiples of the
// increment (below 1 counts as 1), `decimals` clamped to 0..8. "?" for a
// value that is not a finite number or too large to count.
std::string FormatStation(double value, int32_t increment, int32_t decimals);

} // namespace ordax
