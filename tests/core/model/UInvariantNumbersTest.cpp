#include "core/model/UInvariantNumbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace ordax;

namespace {

TEST(InvariantNumbers, FormatsUpToThreeDecimalsWithoutTrailingZeros)
{
    struct Case {
        double Value;
        const char* Text;
    };
    for (const Case& c : {Case{1234.5, "1234.5"}, Case{2, "2"}, Case{0.12345, "0.123"}, Case{-2.25, "-2.25"},
                          Case{0.0996, "0.1"}, Case{1999.9996, "2000"}, Case{-0.0004, "0"}, Case{1e7, "10000000"},
                          Case{0.001, "0.001"}}) {
        EXPECT_EQ(FormatFloatInvariant(c.Value), c.Text) << c.Value;
    }
}

TEST(InvariantNumbers, ParsesPlainDecimalTextWhateverTheLocale)
{
    // A locale with a decimal comma, where one is installed, must not matter.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    struct Case {
        const char* Text;
        double Value;
    };
    for (const Case& c : {Case{" 3.25 ", 3.25}, Case{"\t\r\n-7\n", -7}, Case{"+1.5", 1.5}, Case{".5", 0.5},
                          Case{"5.", 5}, Case{"1e3", 1000}, Case{"-2.5E-1", -0.25}}) {
        double value = 0;
        EXPECT_TRUE(TryStrToFloatInvariant(c.Text, value)) << c.Text;
        EXPECT_DOUBLE_EQ(value, c.Value) << c.Text;
    }
    for (const char* text : {"", "  ", "abc", "1,5", "1,234.5", "1.2.3", "12a", "0x10", "inf", "nan", "1e400",
                             "+-1", "--1", "+"}) {
        double value = 99;
        EXPECT_FALSE(TryStrToFloatInvariant(text, value)) << text;
        EXPECT_EQ(value, 99) << text;
    }
    std::setlocale(LC_ALL, previous.c_str());
}

} // namespace
