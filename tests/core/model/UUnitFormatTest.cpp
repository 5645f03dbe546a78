#include "core/model/UUnitFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <utility>

using namespace ordax;

namespace {

constexpr double Pi = std::numbers::pi;
const std::string Deg = "\xC2\xB0";

double Radians(double degrees)
{
    return degrees * Pi / 180.0;
}

// Angles compared modulo a full turn.
double TurnDifference(double a, double b)
{
    const double d = std::remainder(a - b, 2.0 * Pi);
    return std::fabs(d);
}

// ---------------------------------------------------------------------------
// Numbers
// ---------------------------------------------------------------------------

TEST(UnitFormatNumbers, ReadsOnlyPlainDecimalNumbers)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"1", true, 1},       {"-1.5", true, -1.5}, {"+2", true, 2},     {".5", true, 0.5},
        {"5.", true, 5},      {"1e3", true, 1000},  {"1E-3", true, 1e-3}, {"", false, 0},
        {" 1", false, 0},     {"1 ", false, 0},     {"1,5", false, 0},   {"1.2.3", false, 0},
        {"--1", false, 0},    {"+-1", false, 0},    {"inf", false, 0},   {"nan", false, 0},
        {"0x1A", false, 0},   {"1e", false, 0},     {"e5", false, 0},    {".", false, 0},
        {"1e999", false, 0},  {"1'", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double value = 42;
        EXPECT_EQ(TryReadNumber(c.text, value), c.ok);
        EXPECT_DOUBLE_EQ(value, c.ok ? c.value : 42);
    }
}

TEST(UnitFormatNumbers, TrimmedDecimalsDropTrailingZerosAndNegativeZero)
{
    EXPECT_EQ(FormatTrimmedDecimals(1.5, 8), "1.5");
    EXPECT_EQ(FormatTrimmedDecimals(2, 8), "2");
    EXPECT_EQ(FormatTrimmedDecimals(-0.000000001, 8), "0");
    EXPECT_EQ(FormatTrimmedDecimals(0.123456789, 8), "0.12345679");
    EXPECT_EQ(FormatTrimmedDecimals(-12.5, 0), "-12");
    EXPECT_EQ(FormatTrimmedDecimals(1e-9, 10), "0.000000001");
}

TEST(UnitFormatNumbers, TrimBlanksRemovesControlCharacters)
{
    EXPECT_EQ(TrimBlanks(" \t 1 2\r\n"), "1 2");
    EXPECT_EQ(TrimBlanks("   "), "");
}

// ---------------------------------------------------------------------------
// FormatDistance
// ---------------------------------------------------------------------------

struct DistanceCase {
    const char* name;
    double value;
    int32_t mode;
    int32_t precision;
    std::string text;
};

class FormatDistanceTest : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(FormatDistanceTest, GivesTheText)
{
    const DistanceCase& c = GetParam();
    EXPECT_EQ(FormatDistance(c.value, c.mode, c.precision), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    UnitFormat, FormatDistanceTest,
    ::testing::Values(
        DistanceCase{"ScientificFourDigits", 1234.56, 1, 4, "1.235E+003"},
        DistanceCase{"ScientificPrecisionZero", 1234.56, 1, 0, "1E+003"},
        DistanceCase{"ScientificSmall", 0.00123, 1, 3, "1.23E-003"},
        DistanceCase{"ScientificNegative", -5, 1, 2, "-5.0E+000"},
        DistanceCase{"Decimal", 3.14159, 2, 2, "3.14"},
        DistanceCase{"OtherModeIsDecimal", 3.14159, 7, 3, "3.142"},
        DistanceCase{"PrecisionAboveEightIsEight", 2.5, 2, 12, "2.50000000"},
        DistanceCase{"NegativePrecisionIsZero", 2.5, 2, -1, "2"},
        DistanceCase{"DecimalRoundsHalfToEven", 0.125, 2, 2, "0.12"},
        DistanceCase{"EngineeringFeetAndInches", 30.5, 3, 2, "2'-6.50\""},
        DistanceCase{"EngineeringInchesOnly", 5, 3, 2, "5.00\""},
        DistanceCase{"EngineeringNegativeSignOnBoth", -30.5, 3, 2, "-2'--6.50\""},
        DistanceCase{"EngineeringWholeFeet", 24, 3, 2, "2'-0.00\""},
        DistanceCase{"EngineeringNoCarryIntoFeet", 11.999, 3, 2, "12.00\""},
        DistanceCase{"ArchitecturalHalf", 30.5, 4, 4, "2'-6 1/2\""},
        DistanceCase{"ArchitecturalEighths", 30.375, 4, 4, "2'-6 3/8\""},
        DistanceCase{"ArchitecturalQuarterGridRoundsToEven", 30.375, 4, 2, "2'-6 1/2\""},
        DistanceCase{"ArchitecturalTieRoundsDown", 30.125, 4, 2, "2'-6\""},
        DistanceCase{"ArchitecturalWholeFeetShowZeroInches", 24, 4, 4, "2'-0\""},
        DistanceCase{"ArchitecturalZero", 0, 4, 4, "0\""},
        DistanceCase{"ArchitecturalFractionOnly", 0.5, 4, 1, " 1/2\""},
        DistanceCase{"ArchitecturalFeetAndFraction", 24.5, 4, 1, "2'- 1/2\""},
        DistanceCase{"ArchitecturalNegative", -30.5, 4, 4, "-2'--6 1/2\""},
        DistanceCase{"ArchitecturalNegativeFraction", -24.5, 4, 2, "-2'--1/2\""},
        DistanceCase{"ArchitecturalCarryIntoInches", 35.999, 4, 3, "2'-12\""},
        DistanceCase{"FractionalThreeQuarters", 3.75, 5, 2, "3 3/4"},
        DistanceCase{"FractionalPrecisionZeroHalfRoundsToEven", 0.5, 5, 0, "0"},
        DistanceCase{"FractionalPrecisionZeroRounds", 0.7, 5, 0, "1"},
        DistanceCase{"FractionalHalfAlone", 0.5, 5, 1, " 1/2"},
        DistanceCase{"FractionalCarriesAlmostWhole", 2.999, 5, 3, "3"},
        DistanceCase{"FractionalSixteenth", 2.0625, 5, 4, "2 1/16"},
        DistanceCase{"FractionalTooSmall", 0.2, 5, 1, "0"},
        DistanceCase{"FractionalNegative", -1.5, 5, 1, "-1 1/2"},
        DistanceCase{"FractionalNegativeBelowOne", -0.5, 5, 2, "-1/2"},
        DistanceCase{"FractionalNegativeCarry", -2.999, 5, 3, "-3"},
        DistanceCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), 4, 2, "?"}),
    [](const ::testing::TestParamInfo<DistanceCase>& info) { return std::string(info.param.name); });

TEST(UnitFormat, DistancePairJoinsWithCommaAndBlank)
{
    EXPECT_EQ(FormatDistancePair(1.5, -2, 2, 1), "1.5, -2.0");
    EXPECT_EQ(FormatDistancePair(30.5, 6, 4, 1), "2'-6 1/2\", 6\"");
}

// ---------------------------------------------------------------------------
// ParseDistance
// ---------------------------------------------------------------------------

struct ParseDistanceCase {
    const char* name;
    const char* text;
    int32_t mode;
    bool ok;
    double value;
};

class ParseDistanceTest : public ::testing::TestWithParam<ParseDistanceCase> {};

TEST_P(ParseDistanceTest, ReadsTheValue)
{
    const ParseDistanceCase& c = GetParam();
    double value = 99;
    EXPECT_EQ(ParseDistance(c.text, c.mode, value), c.ok);
    EXPECT_DOUBLE_EQ(value, c.ok ? c.value : 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    UnitFormat, ParseDistanceTest,
    ::testing::Values(
        ParseDistanceCase{"DecimalPoint", "1.5", 2, true, 1.5},
        ParseDistanceCase{"CommaIsNoDecimal", "1,5", 2, false, 0},
        ParseDistanceCase{"TrimmedWithExponent", "  -2.5e1 ", 2, true, -25},
        ParseDistanceCase{"PlusSign", "+3", 2, true, 3},
        ParseDistanceCase{"Empty", "   ", 2, false, 0},
        ParseDistanceCase{"Word", "abc", 2, false, 0},
        ParseDistanceCase{"Infinity", "inf", 2, false, 0},
        ParseDistanceCase{"EngineeringPlainInches", "12", 3, true, 12},
        ParseDistanceCase{"InchMark", "6\"", 3, true, 6},
        ParseDistanceCase{"FeetInchesFraction", "2'-6 1/2\"", 4, true, 30.5},
        ParseDistanceCase{"FractionAlone", "3/4", 4, true, 0.75},
        ParseDistanceCase{"FeetAlone", "5'", 3, true, 60},
        ParseDistanceCase{"MinusAfterFeetIsSeparator", "-5'-6\"", 3, true, -54},
        ParseDistanceCase{"DoubleMinusNegativeInches", "-5'--6\"", 3, true, -66},
        ParseDistanceCase{"NegativeWholeAndFraction", "-2'--6 1/2\"", 4, true, -30.5},
        ParseDistanceCase{"TextAfterInchMarkIgnored", "2'-6\" long", 3, true, 30},
        ParseDistanceCase{"EmptyFeet", "'6", 3, false, 0},
        ParseDistanceCase{"BadFeet", "x'6", 3, false, 0},
        ParseDistanceCase{"ZeroDenominator", "6 1/0\"", 4, false, 0},
        ParseDistanceCase{"FractionalMixed", "1 1/2", 5, true, 1.5},
        ParseDistanceCase{"FractionalDecimal", "2.25", 5, true, 2.25},
        ParseDistanceCase{"FractionalZeroDenominator", "1/0", 5, false, 0},
        ParseDistanceCase{"FractionalDecimalDenominator", "1/2.5", 5, false, 0},
        ParseDistanceCase{"FractionalNegativeMixed", "-1 1/2", 5, true, -1.5}),
    [](const ::testing::TestParamInfo<ParseDistanceCase>& info) { return std::string(info.param.name); });

TEST(UnitFormat, FeetInchFormsReadBackWithinHalfAStep)
{
    const double values[] = {0.0, 0.3, 5.0, 11.97, 12.0, 30.5, 30.4, 100.03, -0.4, -30.5, -47.9, 1234.567};
    for (int32_t mode : {3, 4, 5}) {
        for (int32_t precision : {0, 2, 4}) {
            const double step = mode == 3 ? std::pow(10.0, -precision) : 1.0 / double(1 << precision);
            for (double v : values) {
                const std::string text = FormatDistance(v, mode, precision);
                SCOPED_TRACE(text);
                double back = 0;
                ASSERT_TRUE(ParseDistance(text, mode, back));
                EXPECT_LE(std::fabs(back - v), step / 2 + 1e-9);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// FormatAngle
// ---------------------------------------------------------------------------

struct AngleCase {
    const char* name;
    double degrees;
    int32_t mode;
    int32_t precision;
    double baseDegrees;
    int32_t direction;
    std::string text;
};

class FormatAngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(FormatAngleTest, GivesTheDisplayText)
{
    const AngleCase& c = GetParam();
    EXPECT_EQ(FormatAngle(Radians(c.degrees), c.mode, c.precision, Radians(c.baseDegrees), c.direction),
              c.text);
}

INSTANTIATE_TEST_SUITE_P(
    UnitFormat, FormatAngleTest,
    ::testing::Values(
        AngleCase{"Degrees", 45, 0, 2, 0, 0, "45.00" + Deg},
        AngleCase{"NegativeWrapsOnce", -90, 0, 2, 0, 0, "270.00" + Deg},
        AngleCase{"AboveTurnNotWrapped", 540, 0, 2, 0, 0, "540.00" + Deg},
        AngleCase{"BaseAngleSubtracted", 45, 0, 2, 90, 0, "315.00" + Deg},
        AngleCase{"ClockwiseNegates", 45, 0, 2, 90, 1, "45.00" + Deg},
        AngleCase{"AtBaseClockwiseIsZero", 90, 0, 1, 90, 1, "0.0" + Deg},
        AngleCase{"OtherModeIsDegrees", 30, 9, 0, 0, 0, "30" + Deg},
        AngleCase{"DmsHalfDegree", 45.5, 1, 2, 0, 0, "45" + Deg + "30'00.00\""},
        AngleCase{"DmsFourDecimals", 12.3456789, 1, 4, 0, 0, "12" + Deg + "20'44.4440\""},
        AngleCase{"DmsSecondsCarryIntoMinute", 10 + 59.9999 / 3600, 1, 2, 0, 0, "10" + Deg + "01'00.00\""},
        AngleCase{"DmsCarryIntoFullTurn", 359.9999, 1, 0, 0, 0, "0" + Deg + "00'00\""},
        AngleCase{"DmsNegativeReduced", -0.5, 1, 0, 0, 0, "359" + Deg + "30'00\""},
        AngleCase{"GradsSinglePrecisionFactor", 90, 2, 2, 0, 0, "100.00g"},
        AngleCase{"GradsNegativeWrapped", -90, 2, 2, 0, 0, "300.00g"},
        AngleCase{"GradsShowFactorDrift", 90, 2, 6, 0, 0, "100.000005g"},
        AngleCase{"RadiansNotReduced", -180, 3, 3, 0, 0, "-3.142r"},
        AngleCase{"BearingNorthEast", 60, 4, 0, 0, 0, "N30" + Deg + "00'00\"E"},
        AngleCase{"BearingNorthWest", 150, 4, 0, 0, 0, "N60" + Deg + "00'00\"W"},
        AngleCase{"BearingSouthWest", 200, 4, 0, 0, 0, "S70" + Deg + "00'00\"W"},
        AngleCase{"BearingSouthEast", 300, 4, 0, 0, 0, "S30" + Deg + "00'00\"E"},
        AngleCase{"BearingWithSeconds", 59.5, 4, 2, 0, 0, "N30" + Deg + "30'00.00\"E"},
        AngleCase{"BearingNorth", 90, 4, 2, 0, 0, "N"},
        AngleCase{"BearingEast", 0, 4, 2, 0, 0, "E"},
        AngleCase{"BearingSouth", 270, 4, 2, 0, 0, "S"},
        AngleCase{"BearingWest", 180, 4, 2, 0, 0, "W"},
        AngleCase{"BearingIgnoresBaseAndDirection", 60, 4, 0, 45, 1, "N30" + Deg + "00'00\"E"}),
    [](const ::testing::TestParamInfo<AngleCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// FormatAngleInput
// ---------------------------------------------------------------------------

class FormatAngleInputTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(FormatAngleInputTest, GivesTheTypedForm)
{
    const AngleCase& c = GetParam();
    EXPECT_EQ(FormatAngleInput(Radians(c.degrees), c.mode, c.precision, Radians(c.baseDegrees), c.direction, 0),
              c.text);
}

INSTANTIATE_TEST_SUITE_P(
    UnitFormat, FormatAngleInputTest,
    ::testing::Values(
        AngleCase{"DegreesAlone", 12.25, 0, 2, 0, 0, "12.25"},
        AngleCase{"FullTurnReadsZero", 359.999, 0, 2, 0, 0, "0.00"},
        AngleCase{"NegativeReduced", -90, 0, 1, 0, 0, "270.0"},
        AngleCase{"ClockwiseFromBase", 0, 0, 1, 90, 1, "90.0"},
        AngleCase{"DmsWholeDegreesOnly", 45.25, 1, 0, 0, 0, "45d"},
        AngleCase{"DmsMinutes", 45.5, 1, 2, 0, 0, "45d30'"},
        AngleCase{"DmsSeconds", 45.5, 1, 4, 0, 0, "45d30'0\""},
        AngleCase{"DmsSecondDecimals", 12.3456789, 1, 5, 0, 0, "12d20'44.4\""},
        AngleCase{"DmsTwoSecondDecimals", 45.5, 1, 6, 0, 0, "45d30'0.00\""},
        AngleCase{"Grads", 90, 2, 1, 0, 0, "100.0g"},
        AngleCase{"Radians", 180, 3, 3, 0, 0, "3.142r"},
        AngleCase{"RadiansFullTurnReadsZero", 359.99999, 3, 3, 0, 0, "0.000r"},
        AngleCase{"BearingSpaced", 45, 4, 4, 0, 0, "N 45d0'0\" E"},
        AngleCase{"BearingSouthWest", 200, 4, 3, 0, 0, "S 70d0'0\" W"},
        AngleCase{"BearingAxis", 90, 4, 4, 0, 0, "N"}),
    [](const ::testing::TestParamInfo<AngleCase>& info) { return std::string(info.param.name); });

TEST(UnitFormat, AngleInputVariants)
{
    EXPECT_EQ(FormatAngleInput(Radians(45), 4, 4, 0, 0, 1), "N45d0'0\"E");
    EXPECT_EQ(FormatAngleInputPlain(Radians(60), 4, 3), "60d0'0\"");
    EXPECT_EQ(FormatAngleInputPlain(Radians(60), 0, 1), "60.0");
}

TEST(UnitFormat, HugeAnglesReadAsTheirRemainderWithinATurn)
{
    // Far beyond 64-bit counts of units, and (the last) beyond what degrees hold.
    const double fullTurn = 2 * std::numbers::pi;
    for (const double angle : {2e42, 1e33, -1e33, 1e300, 1.7e308}) {
        const double remainder = std::fmod(angle, fullTurn);
        for (const int32_t mode : {1, 4}) {
            SCOPED_TRACE(testing::Message() << angle << " in mode " << mode);
            EXPECT_EQ(FormatAngle(angle, mode, 8, 0, 0), FormatAngle(remainder, mode, 8, 0, 0));
            EXPECT_EQ(FormatAngleInput(angle, mode, 8, 0, 0, 0), FormatAngleInput(remainder, mode, 8, 0, 0, 0));
        }
        SCOPED_TRACE(angle);
        EXPECT_EQ(FormatAngleInput(angle, 0, 8, 0, 0, 0), FormatAngleInput(remainder, 0, 8, 0, 0, 0));
    }
}

TEST(UnitFormat, AnglesThatAreNoNumberReadAsQuestionMark)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int32_t mode = 0; mode <= 4; ++mode) {
        for (const auto& [angle, base] : {std::pair{nan, 0.0}, {inf, 0.0}, {-inf, 0.0}, {1.0, nan}, {1.0, inf}}) {
            SCOPED_TRACE(testing::Message() << angle << " from " << base << " in mode " << mode);
            // Bearings do not use the base angle.
            const bool noNumber = !std::isfinite(angle) || mode != 4;
            EXPECT_EQ(FormatAngle(angle, mode, 2, base, 0) == "?", noNumber);
            EXPECT_EQ(FormatAngleInput(angle, mode, 2, base, 0, 0) == "?", noNumber);
        }
    }
}

// ---------------------------------------------------------------------------
// TryParseAngle
// ---------------------------------------------------------------------------

struct ParseAngleCase {
    const char* name;
    const char* text;
    int32_t mode;
    int32_t direction;
    bool ok;
    double degrees;
};

class TryParseAngleTest : public ::testing::TestWithParam<ParseAngleCase> {};

TEST_P(TryParseAngleTest, ReadsTheAngle)
{
    const ParseAngleCase& c = GetParam();
    double angle = 99;
    EXPECT_EQ(TryParseAngle(c.text, c.mode, c.direction, angle), c.ok);
    EXPECT_NEAR(angle, c.ok ? Radians(c.degrees) : 0.0, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    UnitFormat, TryParseAngleTest,
    ::testing::Values(
        ParseAngleCase{"DmsFull", "45d30'15\"", 1, 0, true, 45 + 30 / 60.0 + 15 / 3600.0},
        ParseAngleCase{"DmsDegreeSign", "45\xC2\xB0" "30'", 1, 0, true, 45.5},
        ParseAngleCase{"DmsDegreesOnly", "45", 1, 0, true, 45},
        ParseAngleCase{"DmsDecimalDegrees", "45.5", 1, 0, true, 45.5},
        ParseAngleCase{"DmsMinutesWithoutMark", "45d30", 1, 0, true, 45.5},
        ParseAngleCase{"DmsNegativeKeepsSignOfDegrees", "-45d30'", 1, 0, true, -45.5},
        ParseAngleCase{"DmsBlanks", " 45d 30' 15 ", 1, 0, true, 45 + 30 / 60.0 + 15 / 3600.0},
        ParseAngleCase{"DmsBadMinutes", "45dx", 1, 0, false, 0},
        ParseAngleCase{"DmsNoDegrees", "d30'", 1, 0, false, 0},
        ParseAngleCase{"DmsClockwise", "90d", 1, 1, true, -90},
        ParseAngleCase{"BearingSpaced", "N 45d30'0\" E", 4, 0, true, 44.5},
        ParseAngleCase{"BearingLowerCase", "s45w", 4, 0, true, 225},
        ParseAngleCase{"BearingNorthWest", "N45W", 4, 0, true, 135},
        ParseAngleCase{"BearingSouthEast", "S45E", 4, 0, true, 315},
        ParseAngleCase{"BearingClockwise", "N45E", 4, 1, true, -45},
        ParseAngleCase{"BearingLoneLetter", "E", 4, 0, false, 0},
        ParseAngleCase{"BearingAxisLetter", "N", 4, 0, false, 0},
        ParseAngleCase{"BearingNoAngle", "NE", 4, 0, false, 0},
        ParseAngleCase{"BearingBadFirstLetter", "X45E", 4, 0, false, 0},
        ParseAngleCase{"Grads", "100g", 2, 0, true, 90},
        ParseAngleCase{"GradsUpperCase", "50G", 2, 0, true, 45},
        ParseAngleCase{"Radians", "1.5r", 3, 0, true, 1.5 * 180 / Pi},
        ParseAngleCase{"DegreesWithSign", "45\xC2\xB0", 0, 0, true, 45},
        ParseAngleCase{"DegreesPlain", "12.5", 0, 0, true, 12.5},
        ParseAngleCase{"DegreesComma", "1,5", 0, 0, false, 0},
        ParseAngleCase{"Empty", "  ", 0, 0, false, 0},
        ParseAngleCase{"OtherModeIsDegrees", "30", 9, 0, true, 30}),
    [](const ::testing::TestParamInfo<ParseAngleCase>& info) { return std::string(info.param.name); });

TEST(UnitFormat, AngleInputReadsBack)
{
    const double angles[] = {0.0, 1.0, 45.5, 90.0, 123.456789, 180.0, 269.99, 300.25, 359.5};
    for (int32_t mode = 0; mode <= 4; ++mode) {
        for (double degrees : angles) {
            const std::string text = FormatAngleInput(Radians(degrees), mode, 8, 0, 0, 0);
            SCOPED_TRACE(text);
            double back = 0;
            if (mode == 4 && text.size() == 1)
                continue; // an axis letter alone is not read back
            ASSERT_TRUE(TryParseAngle(text, mode, 0, back));
            EXPECT_LT(TurnDifference(back, Radians(degrees)), 1e-8);
        }
    }
}

TEST(UnitFormat, NorthAloneIsNotReadBack)
{
    const std::string north = FormatAngle(Pi / 2, 4, 2, 0, 0);
    double back = 0;
    EXPECT_EQ(north, "N");
    EXPECT_FALSE(TryParseAngle(north, 4, 0, back));
}

// ---------------------------------------------------------------------------
// FormatStation
// ---------------------------------------------------------------------------

TEST(UnitFormat, StationTexts)
{
    struct Case {
        double value;
        int32_t increment;
        int32_t decimals;
        const char* text;
    };
    const Case cases[] = {
        {1234.567, 1000, 2, "1+234.57"},
        {1234.567, 100, 2, "12+34.57"},
        {1234.567, 20, 2, "61+14.57"},
        {-5, 100, 0, "-0+05"},
        {-0.004, 100, 2, "0+00.00"},
        {1000000, 500, 0, "2000+00"},
        {1750, 500, 0, "3+250"},
        {99.999, 100, 2, "1+00.00"},
        {12.5, 0, 0, "12+00"},
        {1.5, 1000, 12, "0+001.50000000"},
        {std::numeric_limits<double>::quiet_NaN(), 100, 2, "?"},
        {std::numeric_limits<double>::infinity(), 100, 2, "?"},
        {1e300, 100, 2, "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatStation(c.value, c.increment, c.decimals), c.text);
    }
}

} // namespace
