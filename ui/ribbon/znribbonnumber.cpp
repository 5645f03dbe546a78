#include "ui/ribbon/znribbonnumber.h"

#include "core/model/UUnitFormat.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace ordax {

namespace {

// From 2^52 on a double holds no fraction, so rounding has nothing to do.
constexpr double WholeNumbersFrom = 4503599627370496.0;

// A double carries 15 significant decimal digits; more would show noise.
constexpr int32_t SignificantDigits = 15;

// The decimals worth writing for a value: those within its significant digits.
int32_t MeaningfulDecimals(double value, int32_t decimals)
{
    const double magnitude = std::fabs(value);
    if (magnitude < 1 || !std::isfinite(magnitude))
        return decimals;
    const int32_t wholeDigits = static_cast<int32_t>(std::floor(std::log10(magnitude))) + 1;
    return std::clamp(SignificantDigits - wholeDigits, 0, decimals);
}

} // namespace

double RoundRibbonNumber(double value, TZNRibbonNumberKind kind, int32_t decimals)
{
    if (!std::isfinite(value))
        return value;
    if (kind == nkInteger)
        return std::nearbyint(value) + 0.0;
    const double factor = std::pow(10.0, decimals);
    const double scaled = value * factor;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= WholeNumbersFrom)
        return value;
    const double rounded = std::trunc(scaled + (scaled < 0 ? -0.5 : 0.5)) / factor;
    return rounded + 0.0; // no "-0" for a value that rounds to zero
}

std::string FormatRibbonNumber(double value, TZNRibbonNumberKind kind, int32_t decimals)
{
    if (kind == nkInteger)
        return fmt::format("{:.0f}", std::nearbyint(value) + 0.0);
    return FormatTrimmedDecimals(value, MeaningfulDecimals(value, decimals));
}

std::optional<double> ParseRibbonNumber(const std::string& text)
{
    std::string number(TrimBlanks(text));
    if (const size_t comma = number.find(','); comma != std::string::npos)
        number[comma] = '.';
    double value = 0;
    if (!TryReadNumber(number, value))
        return std::nullopt;
    return value;
}

} // namespace ordax
