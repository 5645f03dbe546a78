#include "ui/ribbon/znribbonnumber.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ordax {
namespace {

struct TRoundCase {
    const char* Name;
    double Value;
    TZNRibbonNumberKind Kind;
    int32_t Decimals;
    double Expected;
    const char* Text;
};

class RibbonNumberRounding : public ::testing::TestWithParam<TRoundCase> {};

TEST_P(RibbonNumberRounding, RoundsAndFormats)
{
    const TRoundCase& c = GetParam();
    const double rounded = RoundRibbonNumber(c.Value, c.Kind, c.Decimals);
    EXPECT_DOUBLE_EQ(rounded, c.Expected);
    if (c.Text) {
        EXPECT_EQ(FormatRibbonNumber(rounded, c.Kind, c.Decimals), c.Text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RibbonNumberRounding,
    ::testing::Values(
        TRoundCase{"IntegerHalfDown", 2.5, nkInteger, 2, 2, "2"},
        TRoundCase{"IntegerHalfUp", 3.5, nkInteger, 2, 4, "4"},
        TRoundCase{"IntegerNegative", -12.4, nkInteger, 2, -12, "-12"},
        TRoundCase{"DoubleHalfAwayFromZero", 2.125, nkDouble, 2, 2.13, "2.13"},
        TRoundCase{"DoubleNegativeHalfAwayFromZero", -2.125, nkDouble, 2, -2.13, "-2.13"},
        TRoundCase{"DoubleNoTrailingZero", 2.5, nkDouble, 2, 2.5, "2.5"},
        TRoundCase{"DoubleWhole", 3, nkDouble, 2, 3, "3"},
        TRoundCase{"NoDecimals", 7.5, nkDouble, 0, 8, "8"},
        TRoundCase{"TinyNegativeIsZero", -0.001, nkDouble, 2, 0, "0"},
        // Survey coordinates with twelve decimals: 10^12 times the value no
        // longer fits a 64-bit integer; the value keeps what a double holds.
        TRoundCase{"LargeValueManyDecimals", 98765432.125, nkDouble, 12, 98765432.125, "98765432.125"},
        TRoundCase{"LargeNegativeManyDecimals", -6543210.123456, nkDouble, 12, -6543210.123456, "-6543210.123456"},
        TRoundCase{"LargeValueRoundedToCentimetres", 6543210.12567, nkDouble, 2, 6543210.13, "6543210.13"},
        TRoundCase{"HugeValue", 1e300, nkDouble, 12, 1e300, nullptr},
        TRoundCase{"HugeInteger", 9.5e18, nkInteger, 0, 9.5e18, "9500000000000000000"}),
    [](const ::testing::TestParamInfo<TRoundCase>& info) { return std::string(info.param.Name); });

TEST(RibbonNumberRounding, HugeValueFormatsAllDigits)
{
    const std::string text = FormatRibbonNumber(1e300, nkDouble, 12);
    EXPECT_EQ(text.size(), 301u);
    EXPECT_EQ(text.front(), '1');
    EXPECT_EQ(text.find('.'), std::string::npos);
}

struct TParseCase {
    const char* Name;
    const char* Text;
    bool Valid;
    double Value;
};

class RibbonNumberParsing : public ::testing::TestWithParam<TParseCase> {};

TEST_P(RibbonNumberParsing, ReadsTheWholeText)
{
    const TParseCase& c = GetParam();
    const auto value = ParseRibbonNumber(c.Text);
    ASSERT_EQ(value.has_value(), c.Valid);
    if (c.Valid) {
        EXPECT_DOUBLE_EQ(*value, c.Value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RibbonNumberParsing,
    ::testing::Values(TParseCase{"CommaWithBlanks", " 1,5 ", true, 1.5},
                      TParseCase{"Point", "2.25", true, 2.25},
                      TParseCase{"Negative", "-3", true, -3},
                      TParseCase{"Exponent", "1e3", true, 1000},
                      TParseCase{"TabsAround", "\t7\t", true, 7},
                      TParseCase{"ThousandsRejected", "1,234.5", false, 0},
                      TParseCase{"Letters", "abc", false, 0},
                      TParseCase{"TrailingLetters", "12x", false, 0},
                      TParseCase{"Empty", "", false, 0},
                      TParseCase{"Blank", "   ", false, 0},
                      TParseCase{"NotANumber", "nan", false, 0},
                      TParseCase{"Infinity", "inf", false, 0},
                      TParseCase{"Overflow", "1e999", false, 0}),
    [](const ::testing::TestParamInfo<TParseCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace ordax
