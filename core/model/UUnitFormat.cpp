#include "core/model/UUnitFormat.h"

#include "core/model/UGeometry.h"
#include "core/model/UTextCompare.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

// Grads per degree as the display has always computed it: 10/9 rounded to
// single precision, so that displayed grads match earlier drawings' texts.
constexpr double GradsPerDegreeSingle = 1.1111111640930176;
constexpr char InchMark = '"';
constexpr std::string_view DegreeSign = "\xC2\xB0";
// Beyond this a count of units no longer fits a 64-bit integer.
constexpr double LargestCount = 9.0e18;

int32_t ClampPrecision(int32_t precision)
{
    return std::clamp(precision, 0, 8);
}

// Nearest integer, ties to even; the caller keeps the value within range.
int64_t RoundToCount(double value)
{
    return static_cast<int64_t>(std::nearbyint(value));
}

int64_t PowerOfTen(int32_t exponent)
{
    int64_t result = 1;
    for (int32_t i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

constexpr double FullTurnRadians = 2.0 * std::numbers::pi;

// A finite value brought into [0, turn) with floor; a value a hair below 0
// may come out as `turn`, which the unit counts below wrap to 0. A value
// beyond one turn is first taken modulo the turn exactly (fmod): floor alone
// would lose the turn to rounding, and a huge angle would leave every count
// of units far outside 64 bits.
double ReduceToTurn(double value, double turn)
{
    value = std::fmod(value, turn);
    return value - turn * std::floor(value / turn);
}

double ReduceDegrees(double degrees)
{
    return ReduceToTurn(degrees, 360.0);
}

// The count of 1/perDegree degree of degrees in [0, 360]; a full turn counts 0.
int64_t CountWithinTurn(double degrees, int64_t perDegree)
{
    return RoundToCount(perDegree * degrees) % (perDegree * 360);
}

// The degrees of an angle taken modulo one turn with its sign kept: an angle
// within a turn is converted as it stands, a huge one cannot overflow.
double DegreesWithinTurn(double radians)
{
    return std::fmod(radians, FullTurnRadians) * DegreesPerRadian;
}

std::string WholeNumberText(double whole)
{
    return fmt::format("{:.0f}", whole);
}

// A 32-bit integer with an optional sign and nothing else.
bool TryReadInt32(std::string_view text, int32_t& value)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return false;
    int32_t parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    value = parsed;
    return true;
}

// ---------------------------------------------------------------------------
// Lengths
// ---------------------------------------------------------------------------

// "%.*E" as the number formats have always written it: `precision`
// significant digits and at least three exponent digits (1.235E+003).
std::string ScientificText(double value, int32_t precision)
{
    const int32_t decimals = std::max(precision, 1) - 1;
    std::string text = fmt::format("{:.{}E}", value, decimals);
    const size_t e = text.find('E');
    if (e == std::string::npos || e + 2 > text.size())
        return text;
    const std::string digits = text.substr(e + 2);
    if (digits.size() < 3)
        text = text.substr(0, e + 2) + std::string(3 - digits.size(), '0') + digits;
    return text;
}

// The fraction of |remainder| (below 1) on the grid of 1/2^precision, reduced,
// with a leading blank: " 3/8". Empty when it rounds to 0. When it rounds to
// a whole unit, `carry` is set and the text is empty, so that the caller
// raises the whole part instead of dropping almost a whole unit.
std::string FractionText(double remainder, int32_t precision, bool& carry)
{
    const int64_t denominatorLimit = int64_t(1) << precision;
    const int64_t numerator = RoundToCount(std::fabs(remainder) * double(denominatorLimit));
    carry = numerator >= denominatorLimit;
    if (carry || numerator <= 0)
        return {};
    int64_t n = numerator;
    int64_t d = denominatorLimit;
    while (n % 2 == 0) {
        n /= 2;
        d /= 2;
    }
    return fmt::format(" {}/{}", n, d);
}

// A whole part and the fraction of what is left, signed as the value. A zero
// whole part shows the fraction alone (with its leading blank when positive);
// nothing at all reads "0".
std::string WholeAndFractionText(double value, int32_t precision)
{
    double whole = std::trunc(value);
    bool carry = false;
    const std::string fraction = FractionText(value - whole, precision, carry);
    if (carry)
        whole += value < 0 ? -1.0 : 1.0;
    if (whole != 0)
        return WholeNumberText(whole) + fraction;
    if (fraction.empty())
        return "0";
    return value < 0 ? "-" + fraction.substr(1) : fraction;
}

// Feet towards zero; the inches keep the value's sign.
void SplitFeet(double value, double& feet, double& inches)
{
    feet = std::trunc(value / 12.0);
    inches = value - 12.0 * feet;
}

std::string FeetInchesText(double feet, const std::string& inchText)
{
    return feet != 0 ? WholeNumberText(feet) + "'-" + inchText : inchText;
}

std::string EngineeringText(double value, int32_t precision)
{
    double feet = 0, inches = 0;
    SplitFeet(value, feet, inches);
    return FeetInchesText(feet, FormatFloatInvariant(inches, precision) + InchMark);
}

std::string ArchitecturalText(double value, int32_t precision)
{
    double feet = 0, inches = 0;
    SplitFeet(value, feet, inches);
    return FeetInchesText(feet, WholeAndFractionText(inches, precision) + InchMark);
}

// "n/d" with two 32-bit integers and d not 0.
bool TryReadRatio(std::string_view text, double& value)
{
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos)
        return false;
    int32_t numerator = 0, denominator = 0;
    if (!TryReadInt32(TrimBlanks(text.substr(0, slash)), numerator) ||
        !TryReadInt32(TrimBlanks(text.substr(slash + 1)), denominator) || denominator == 0)
        return false;
    value = double(numerator) / double(denominator);
    return true;
}

// An inch number, "n/d", or a whole number, a blank and "n/d". The fraction
// takes the sign of the whole part, so "-6 1/2" is -6.5.
bool TryReadInches(std::string_view text, double& inches)
{
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos)
        return TryReadNumber(text, inches);
    const size_t blank = text.find(' ');
    if (blank == std::string_view::npos || blank > slash)
        return TryReadRatio(text, inches);
    double whole = 0, fraction = 0;
    if (!TryReadNumber(text.substr(0, blank), whole) || !TryReadRatio(text.substr(blank + 1), fraction))
        return false;
    inches = text.front() == '-' ? whole - fraction : whole + fraction;
    return true;
}

// Feet before "'", then inches up to the inch mark: 2'-6 1/2" is 30.5. The
// first "-" after the feet separates them from the inches; each part keeps
// its own sign (-5'--6" is -66, -5'-6" is -54).
bool TryReadFeetInches(std::string_view text, double& value)
{
    std::string_view rest = TrimBlanks(text);
    double feet = 0;
    const size_t footMark = rest.find('\'');
    if (footMark != std::string_view::npos) {
        if (!TryReadNumber(TrimBlanks(rest.substr(0, footMark)), feet))
            return false;
        rest = rest.substr(footMark + 1);
        if (!rest.empty() && rest.front() == '-')
            rest.remove_prefix(1);
        rest = TrimBlanks(rest);
    }
    const size_t inchMark = rest.find(InchMark);
    if (inchMark != std::string_view::npos)
        rest = TrimBlanks(rest.substr(0, inchMark));
    double inches = 0;
    if (!rest.empty() && !TryReadInches(rest, inches))
        return false;
    value = feet * 12.0 + inches;
    return true;
}

// ---------------------------------------------------------------------------
// Angles
// ---------------------------------------------------------------------------

int32_t AngleModeOf(int32_t mode)
{
    return mode >= aumDegrees && mode <= aumSurveyor ? mode : int32_t(aumDegrees);
}

// The angle measured from the base angle in the given direction; bearings
// keep north and clockwise whatever the settings. False when the angle is
// not a finite number.
bool MeasureAngle(double& angle, int32_t mode, double baseAngle, int32_t direction)
{
    if (mode != aumSurveyor) {
        angle -= baseAngle;
        if (direction == 1)
            angle = -angle;
    }
    return std::isfinite(angle);
}

// Degrees, two-digit minutes and seconds of a count of 1/U degree, U being
// 3600·10^precision: 45°30'00.00" at precision 2. Counting in whole units
// means the seconds never read 60.
std::string DmsDisplayText(int64_t count, int64_t unitsPerDegree, int32_t precision)
{
    const int64_t perMinute = unitsPerDegree / 60;
    const int64_t perSecond = unitsPerDegree / 3600;
    const int64_t secondUnits = count % perMinute;
    std::string seconds = fmt::format("{:02}", secondUnits / perSecond);
    if (precision > 0)
        seconds += fmt::format(".{:0{}}", secondUnits % perSecond, precision);
    return fmt::format("{}{}{:02}'{}{}", count / unitsPerDegree, DegreeSign,
                       (count % unitsPerDegree) / perMinute, seconds, InchMark);
}

// Units per degree of the typed DMS form: whole degrees, minutes, seconds,
// then seconds with precision - 4 decimals.
int64_t InputUnitsPerDegree(int32_t precision)
{
    if (precision == 0)
        return 1;
    if (precision <= 2)
        return 60;
    if (precision <= 4)
        return 3600;
    return PowerOfTen(precision - 4) * 3600;
}

// 45d30'15.5": minutes only when the units reach minutes, seconds only when
// they reach seconds (with precision - 4 decimals from precision 5 on);
// nothing is zero-padded.
std::string DmsInputText(int64_t count, int64_t unitsPerDegree, int32_t precision)
{
    std::string text = fmt::format("{}d", count / unitsPerDegree);
    if (unitsPerDegree >= 60)
        text += fmt::format("{}'", (count % unitsPerDegree) / (unitsPerDegree / 60));
    if (unitsPerDegree >= 3600) {
        const int64_t perSecond = unitsPerDegree / 3600;
        const int64_t secondUnits = count % (unitsPerDegree / 60);
        text += fmt::format("{}", secondUnits / perSecond);
        if (precision > 4)
            text += fmt::format(".{:0{}}", secondUnits % perSecond, precision - 4);
        text += InchMark;
    }
    return text;
}

// A bearing from a count of units measured clockwise from north: a lone
// letter on an axis, else the letters of the quadrant around the angle
// from the north-south line.
template <class AngleText>
std::string BearingText(int64_t count, int64_t unitsPerQuadrant, const std::string& separator,
                        AngleText angleText)
{
    if (count % unitsPerQuadrant == 0)
        return std::string(1, "NESW"[count / unitsPerQuadrant]);
    const int64_t q = unitsPerQuadrant;
    char first = 'N', second = 'W';
    int64_t angle = 4 * q - count;
    if (count < q) {
        second = 'E', angle = count;
    } else if (count < 2 * q) {
        first = 'S', second = 'E', angle = 2 * q - count;
    } else if (count < 3 * q) {
        first = 'S', angle = count - 2 * q;
    }
    return first + separator + angleText(angle) + separator + second;
}

// Bearing degrees clockwise from north of a mathematical angle in degrees.
double BearingDegrees(double degrees)
{
    return ReduceDegrees(90.0 - degrees);
}

// The value in a unit whose full turn is `fullTurn`; a value that would read
// as a full turn reads 0.
std::string UnitValueText(double value, double fullTurn, int32_t precision, std::string_view suffix)
{
    const double scale = double(PowerOfTen(precision));
    if (std::nearbyint(value * scale) >= std::nearbyint(fullTurn * scale))
        value = 0;
    return FormatFloatInvariant(value, precision) + std::string(suffix);
}

bool TryReadTrimmedNumber(std::string_view text, double& value)
{
    return TryReadNumber(TrimBlanks(text), value);
}

// Degrees of "45d30'15"", "45°30'", "45°30" or "45.5". Minutes and seconds
// follow the sign of the degrees, so -45°30' is -45.5.
bool TryReadDms(std::string_view text, double& degrees)
{
    std::string s(TrimBlanks(text));
    if (s.empty())
        return false;
    const size_t d = s.find_first_of("dD");
    if (d != std::string::npos)
        s.replace(d, 1, DegreeSign);
    const size_t inch = s.find(InchMark);
    if (inch != std::string::npos)
        s.erase(inch, 1);
    const size_t sign = s.find(DegreeSign);
    if (sign == std::string::npos)
        return TryReadTrimmedNumber(s, degrees);

    const std::string_view degreeText = TrimBlanks(std::string_view(s).substr(0, sign));
    const std::string_view after = std::string_view(s).substr(sign + DegreeSign.size());
    double whole = 0, minutes = 0, seconds = 0;
    if (!TryReadNumber(degreeText, whole))
        return false;
    const size_t minuteMark = after.find('\'');
    if (minuteMark != std::string_view::npos) {
        const std::string_view secondText = TrimBlanks(after.substr(minuteMark + 1));
        if (!TryReadTrimmedNumber(after.substr(0, minuteMark), minutes) ||
            (!secondText.empty() && !TryReadNumber(secondText, seconds)))
            return false;
    } else {
        const std::string_view minuteText = TrimBlanks(after);
        if (!minuteText.empty() && !TryReadNumber(minuteText, minutes))
            return false;
    }
    const double parts = minutes / 60.0 + seconds / 3600.0;
    degrees = degreeText.front() == '-' ? whole - parts : whole + parts;
    return true;
}

// The number left when `length` bytes at `at` (npos: none) are taken out.
bool TryReadWithout(std::string_view text, size_t at, size_t length, double& value)
{
    std::string s(text);
    if (at != std::string::npos)
        s.erase(at, length);
    return TryReadTrimmedNumber(s, value);
}

bool TryReadBearing(std::string_view text, double& degrees)
{
    const std::string upper = UpperCaseAscii(text);
    if (upper.size() < 2)
        return false;
    const char first = upper.front(), last = upper.back();
    if ((first != 'N' && first != 'S') || (last != 'E' && last != 'W'))
        return false;
    double bearing = 0;
    if (!TryReadDms(std::string_view(upper).substr(1, upper.size() - 2), bearing))
        return false;
    if (first == 'N')
        degrees = last == 'E' ? 90.0 - bearing : 90.0 + bearing;
    else
        degrees = last == 'E' ? 270.0 + bearing : 270.0 - bearing;
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Numbers
// ---------------------------------------------------------------------------

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && static_cast<unsigned char>(text.front()) < 33)
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) < 33)
        text.remove_suffix(1);
    return text;
}

bool TryReadNumber(std::string_view text, double& value)
{
    // Only the characters of a decimal number: no "inf", "nan" or hex.
    if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string_view::npos)
        return false;
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() == '+' || text.front() == '-')
        return false;
    double parsed = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::general);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed))
        return false;
    value = negative ? -parsed : parsed;
    return true;
}

std::string FormatTrimmedDecimals(double value, int32_t maxDecimals)
{
    std::string text = FormatFloatInvariant(value, maxDecimals);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    if (text == "-0")
        text = "0";
    return text;
}

// ---------------------------------------------------------------------------
// Lengths
// ---------------------------------------------------------------------------

std::string FormatDistance(double value, int32_t mode, int32_t precision)
{
    const int32_t p = ClampPrecision(precision);
    if (!std::isfinite(value))
        return "?";
    switch (mode) {
    case lumScientific:
        return ScientificText(value, p);
    case lumEngineering:
        return EngineeringText(value, p);
    case lumArchitectural:
        return ArchitecturalText(value, p);
    case lumFractional:
        return WholeAndFractionText(value, p);
    default:
        return FormatFloatInvariant(value, p);
    }
}

std::string FormatDistancePair(double x, double y, int32_t mode, int32_t precision)
{
    return FormatDistance(x, mode, precision) + ", " + FormatDistance(y, mode, precision);
}

bool ParseDistance(std::string_view text, int32_t mode, double& value)
{
    value = 0;
    const std::string_view trimmed = TrimBlanks(text);
    if (trimmed.empty())
        return false;
    double parsed = 0;
    bool ok = false;
    if (mode == lumEngineering || mode == lumArchitectural)
        ok = TryReadFeetInches(trimmed, parsed);
    else if (mode == lumFractional)
        ok = TryReadFeetInches(trimmed, parsed) || TryReadNumber(trimmed, parsed);
    else
        ok = TryReadNumber(trimmed, parsed);
    if (ok)
        value = parsed;
    return ok;
}

// ---------------------------------------------------------------------------
// Angles
// ---------------------------------------------------------------------------

std::string FormatAngle(double angle, int32_t mode, int32_t precision, double baseAngle,
                        int32_t direction)
{
    const int32_t p = ClampPrecision(precision);
    mode = AngleModeOf(mode);
    if (!MeasureAngle(angle, mode, baseAngle, direction))
        return "?";
    const double degrees = angle * DegreesPerRadian;
    const int64_t tenths = PowerOfTen(p);
    switch (mode) {
    case aumDegMinSec: {
        const int64_t perDegree = tenths * 3600;
        return DmsDisplayText(CountWithinTurn(ReduceDegrees(DegreesWithinTurn(angle)), perDegree), perDegree, p);
    }
    case aumGrads: {
        const double grads = degrees * GradsPerDegreeSingle;
        return FormatFloatInvariant(grads < 0 ? grads + 400.0 : grads + 0.0, p) + "g";
    }
    case aumRadians:
        return FormatFloatInvariant(angle, p) + "r";
    case aumSurveyor: {
        const int64_t perDegree = tenths * 3600;
        const int64_t count = CountWithinTurn(BearingDegrees(DegreesWithinTurn(angle)), perDegree);
        return BearingText(count, perDegree * 90, "",
                           [&](int64_t a) { return DmsDisplayText(a, perDegree, p); });
    }
    default:
        return FormatFloatInvariant(degrees < 0 ? degrees + 360.0 : degrees + 0.0, p) +
               std::string(DegreeSign);
    }
}

std::string FormatAngleInput(double angle, int32_t mode, int32_t precision, double baseAngle,
                             int32_t direction, int32_t noSpace)
{
    const int32_t p = ClampPrecision(precision);
    mode = AngleModeOf(mode);
    if (!MeasureAngle(angle, mode, baseAngle, direction))
        return "?";
    angle = ReduceToTurn(angle, FullTurnRadians);
    const double degrees = angle * DegreesPerRadian;
    const int64_t perDegree = InputUnitsPerDegree(p);
    switch (mode) {
    case aumDegMinSec:
        return DmsInputText(CountWithinTurn(degrees, perDegree), perDegree, p);
    case aumGrads:
        return UnitValueText(degrees * 400.0 / 360.0, 400.0, p, "g");
    case aumRadians:
        return UnitValueText(angle, FullTurnRadians, p, "r");
    case aumSurveyor: {
        const int64_t count = CountWithinTurn(BearingDegrees(degrees), perDegree);
        return BearingText(count, perDegree * 90, noSpace == 1 ? "" : " ",
                           [&](int64_t a) { return DmsInputText(a, perDegree, p); });
    }
    default:
        return UnitValueText(degrees, 360.0, p, "");
    }
}

std::string FormatAngleInputPlain(double angle, int32_t mode, int32_t precision)
{
    return FormatAngleInput(angle, mode == aumSurveyor ? int32_t(aumDegMinSec) : mode, precision, 0.0, 0, 0);
}

bool TryParseAngle(std::string_view text, int32_t mode, int32_t direction, double& angle)
{
    angle = 0;
    const std::string_view trimmed = TrimBlanks(text);
    if (trimmed.empty())
        return false;
    constexpr double radiansPerDegree = std::numbers::pi / 180.0;
    double value = 0;
    switch (AngleModeOf(mode)) {
    case aumDegMinSec:
        if (!TryReadDms(trimmed, value))
            return false;
        value *= radiansPerDegree;
        break;
    case aumGrads:
        if (!TryReadWithout(trimmed, trimmed.find_first_of("gG"), 1, value))
            return false;
        value *= std::numbers::pi / 200.0;
        break;
    case aumRadians:
        if (!TryReadWithout(trimmed, trimmed.find_first_of("rR"), 1, value))
            return false;
        break;
    case aumSurveyor:
        if (!TryReadBearing(trimmed, value))
            return false;
        value *= radiansPerDegree;
        break;
    default:
        if (!TryReadWithout(trimmed, trimmed.find(DegreeSign), DegreeSign.size(), value))
            return false;
        value *= radiansPerDegree;
        break;
    }
    angle = direction == 1 ? -value : value;
    return true;
}

// ---------------------------------------------------------------------------
// Stations
// ---------------------------------------------------------------------------

std::string FormatStation(double value, int32_t increment, int32_t decimals)
{
    increment = std::max(increment, 1);
    decimals = ClampPrecision(decimals);
    if (!std::isfinite(value))
        return "?";
    const int64_t scale = PowerOfTen(decimals);
    const double scaled = std::fabs(value) * double(scale);
    if (scaled >= LargestCount)
        return "?";
    const int64_t total = RoundToCount(scaled);
    const int64_t unit = int64_t(increment) * scale;
    const int64_t rest = total % unit;
    std::string text = fmt::format("{}+{:0{}}", total / unit, rest / scale, increment < 1000 ? 2 : 3);
    if (decimals > 0)
        text += fmt::format(".{:0{}}", rest % scale, decimals);
    if (value < 0 && total > 0)
        text.insert(0, 1, '-');
    return text;
}

} // namespace ordax
