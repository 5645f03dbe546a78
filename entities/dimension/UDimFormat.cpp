#include "entities/dimension/UDimFormat.h"

#include "core/model/UCADDimStyle.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ordax {

namespace {

constexpr const char* InchMark = "\"";
constexpr const char* DegreeSign = "\xC2\xB0";
constexpr double DegreesToRadians = 0.017453292519943295;
constexpr double ToleranceEquality = 1e-12;

int32_t ClampPrecision(int32_t precision) { return std::clamp(precision, 0, 8); }

std::string FormatFeetInches(double a, int32_t unitFormat, int32_t p, char separator, int32_t z)
{
    auto feet = static_cast<int64_t>(std::trunc(a / 12.0));
    double inches = a - 12.0 * static_cast<double>(feet);
    std::string inchText;
    bool inchesZero = false;
    if (unitFormat == 3) {
        const double scale = std::pow(10.0, p);
        inches = RoundHalfAway(inches * scale) / scale;
        if (inches >= 12.0) {
            ++feet;
            inches = 0.0;
        }
        inchText = FormatDimDecimal(inches, p, separator, z & 12);
        inchesZero = inches == 0.0;
    } else {
        int64_t whole = 0;
        inchText = FormatDimFraction(inches, int64_t(1) << p, whole);
        if (whole >= 12) {
            ++feet;
            inchText = "0";
            whole = 0;
        }
        inchesZero = whole == 0 && inchText == "0";
    }
    if (feet == 0 && ZinSuppressesZeroFeet(z) && !inchesZero)
        return inchText + InchMark;
    if (inchesZero && ZinSuppressesZeroInches(z) && feet != 0)
        return std::to_string(feet) + "'";
    if (feet == 0 && ZinSuppressesZeroFeet(z))
        return inchText + InchMark;
    return std::to_string(feet) + "'-" + inchText + InchMark;
}

std::string FormatScientific(double a, int32_t p, char separator, int32_t z)
{
    double mantissa = 0.0;
    int32_t exponent = 0;
    if (a != 0.0) {
        exponent = static_cast<int32_t>(std::floor(std::log10(a)));
        mantissa = a / std::pow(10.0, exponent);
        const double scale = std::pow(10.0, p);
        if (RoundHalfAway(mantissa * scale) / scale >= 10.0) {
            mantissa /= 10.0;
            ++exponent;
        }
    }
    return FormatDimDecimal(mantissa, p, separator, z & 8) + (exponent < 0 ? "E-" : "E+") +
           fmt::format("{:02d}", std::abs(exponent));
}

// One deviation of a tolerance: its magnitude, signed unless it reads "0".
std::string Deviation(double value, const TCADDimStyle& style, int32_t unit, int32_t precision, int32_t zin,
                      double factor)
{
    const std::string text =
        FormatDimLinear(std::fabs(value) * factor, unit, precision, style.dimDSep, zin, style.dimMzf, style.dimMzs);
    if (text == "0")
        return text;
    return (value < 0.0 ? "-" : "+") + text;
}

std::string ToleranceText(const TCADDimStyle& style, int32_t unit, int32_t precision, int32_t zin, double factor)
{
    if (std::fabs(style.dimTp - style.dimTm) <= ToleranceEquality)
        return " \xC2\xB1" + FormatDimLinear(std::fabs(style.dimTp) * factor, unit, precision, style.dimDSep, zin,
                                              style.dimMzf, style.dimMzs);
    return " " + Deviation(style.dimTp, style, unit, precision, zin, factor) + " " +
           Deviation(-style.dimTm, style, unit, precision, zin, factor);
}

int32_t AlternateUnitFormat(int32_t altU)
{
    switch (altU) {
    case 4:
    case 6: return 4;
    case 5:
    case 7: return 5;
    case 8: return 2;
    default: return altU;
    }
}

} // namespace

double RoundHalfAway(double x) { return x < 0.0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5); }

int64_t GreatestCommonDivisor(int64_t a, int64_t b)
{
    a = std::llabs(a);
    b = std::llabs(b);
    while (b != 0) {
        const int64_t r = a % b;
        a = b;
        b = r;
    }
    return a;
}

std::string FormatDimDecimal(double value, int32_t precision, char separator, int32_t bits)
{
    std::string text = fmt::format("{:.{}f}", value, ClampPrecision(precision));
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.erase(0, 1);
        if (std::strtod(text.c_str(), nullptr) == 0.0)
            negative = false;
    }
    if ((bits & 8) != 0 && text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    if ((bits & 4) != 0 && text.size() >= 2 && text.compare(0, 2, "0.") == 0)
        text.erase(0, 1);
    if (text.empty())
        text = "0";
    if (separator != '.')
        if (const size_t dot = text.find('.'); dot != std::string::npos)
            text[dot] = separator;
    return negative ? "-" + text : text;
}

std::string FormatDimFraction(double value, int64_t denominator, int64_t& whole)
{
    const auto n = static_cast<int64_t>(RoundHalfAway(value * static_cast<double>(denominator)));
    whole = n / denominator;
    int64_t rest = n % denominator;
    if (rest == 0)
        return std::to_string(whole);
    const int64_t divisor = GreatestCommonDivisor(rest, denominator);
    rest /= divisor;
    const int64_t reduced = denominator / divisor;
    const std::string fraction = std::to_string(rest) + "/" + std::to_string(reduced);
    return whole != 0 ? std::to_string(whole) + " " + fraction : fraction;
}

std::string FormatDimLinear(double value, int32_t unitFormat, int32_t precision, char separator, int32_t z,
                            double subUnitFactor, const std::string& subUnitSuffix)
{
    const int32_t p = ClampPrecision(precision);
    const bool negative = value < 0.0;
    const double a = std::fabs(value);
    std::string text;
    switch (unitFormat) {
    case 1: text = FormatScientific(a, p, separator, z); break;
    case 3:
    case 4: text = FormatFeetInches(a, unitFormat, p, separator, z); break;
    case 5: {
        int64_t whole = 0;
        text = FormatDimFraction(a, int64_t(1) << p, whole);
        break;
    }
    default: {
        const double scale = std::pow(10.0, p);
        if (ZinSuppressesLeadingZeros(z) && subUnitFactor > 0.0 && !subUnitSuffix.empty() && a > 0.0 &&
            RoundHalfAway(a * scale) < scale) {
            const auto q = std::max<int32_t>(0, p - static_cast<int32_t>(std::nearbyint(std::log10(subUnitFactor))));
            text = FormatDimDecimal(a * subUnitFactor, q, separator, z) + subUnitSuffix;
        } else {
            text = FormatDimDecimal(a, p, separator, z);
        }
        break;
    }
    }
    return negative && text != "0" ? "-" + text : text;
}

std::string FormatDimAngle(double degrees, int32_t angleFormat, int32_t precision, char separator, int32_t zin)
{
    const int32_t p = ClampPrecision(precision);
    const int32_t bits = ((zin & 1) != 0 ? 4 : 0) | ((zin & 2) != 0 ? 8 : 0);
    switch (angleFormat) {
    case 1: {
        if (p == 0)
            return fmt::format("{:.0f}", RoundHalfAway(degrees)) + DegreeSign;
        if (p <= 2) {
            const auto minutes = static_cast<int64_t>(RoundHalfAway(degrees * 60.0));
            const int64_t whole = minutes / 60;
            return std::to_string(whole) + DegreeSign + std::to_string(minutes - 60 * whole) + "'";
        }
        const int32_t q = std::max(0, p - 4);
        const double scale = std::pow(10.0, q);
        const double total = RoundHalfAway(degrees * 3600.0 * scale) / scale;
        const auto whole = static_cast<int64_t>(std::trunc(total / 3600.0));
        const auto minutes = static_cast<int64_t>(std::trunc((total - 3600.0 * static_cast<double>(whole)) / 60.0));
        const double seconds = total - 3600.0 * static_cast<double>(whole) - 60.0 * static_cast<double>(minutes);
        return std::to_string(whole) + DegreeSign + std::to_string(minutes) + "'" +
               FormatDimDecimal(seconds, q, separator, bits & 8) + InchMark;
    }
    case 2: return FormatDimDecimal(degrees * 200.0 / 180.0, p, separator, bits) + "g";
    case 3: return FormatDimDecimal(degrees * DegreesToRadians, p, separator, bits) + "r";
    default: return FormatDimDecimal(degrees, p, separator, bits) + DegreeSign;
    }
}

std::string TCADDimStyle::FormatAngle(double degrees) const
{
    return FormatDimAngle(degrees, dimAUnit, dimADec, dimDSep, dimAzin);
}

std::string TCADDimStyle::FormatMeasurement(double value) const
{
    const double factor = dimLFac > 0.0 ? dimLFac : 1.0;
    double v = value * factor;
    if (dimRnd > 0.0)
        v = RoundHalfAway(v / dimRnd) * dimRnd;
    const auto linear = [&](double x, int32_t unit, int32_t precision, int32_t zin, double mzf,
                            const std::string& mzs) {
        return FormatDimLinear(x, unit, precision, dimDSep, zin, mzf, mzs);
    };
    std::string primary = dimLim ? linear(v + dimTp, dimLUnit, dimTDec, dimTZin, dimMzf, dimMzs) + "\n" +
                                       linear(v - dimTm, dimLUnit, dimTDec, dimTZin, dimMzf, dimMzs)
                                 : linear(v, dimLUnit, dimDec, dimZin, dimMzf, dimMzs);
    std::string result = prefix + primary + suffix;
    if (dimTol && !dimLim)
        result += ToleranceText(*this, dimLUnit, dimTDec, dimTZin, 1.0);
    if (dimAlt) {
        const int32_t altUnit = AlternateUnitFormat(dimAltU);
        double w = v * dimAltF;
        if (dimAltRnd > 0.0)
            w = RoundHalfAway(w / dimAltRnd) * dimAltRnd;
        const std::string altText =
            dimLim ? linear((v + dimTp) * dimAltF, altUnit, dimAltTD, dimAltTZ, dimAltMzf, dimAltMzs) + "/" +
                         linear((v - dimTm) * dimAltF, altUnit, dimAltTD, dimAltTZ, dimAltMzf, dimAltMzs)
                   : linear(w, altUnit, dimAltD, dimAltZ, dimAltMzf, dimAltMzs);
        const std::string altTolerance =
            dimTol && !dimLim ? ToleranceText(*this, altUnit, dimAltTD, dimAltTZ, dimAltF) : "";
        result += (altBelow ? "\n[" : " [") + altPrefix + altText + altSuffix + altTolerance + "]";
    }
    return result;
}

} // namespace ordax
