#include "canvas/UTickRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace ordax {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

struct TTickCase {
    const char* Name;
    double Lo, Hi, Step;
    TTickStart Start;
    bool Usable;
    double FirstIndex;
    int64_t Count;
};

class TickRangeCases : public testing::TestWithParam<TTickCase> {};

TEST_P(TickRangeCases, EnumeratesWholeMultiplesOrRefuses)
{
    const TTickCase& c = GetParam();
    TTickRange range;
    EXPECT_EQ(TickRange(c.Lo, c.Hi, c.Step, 1000, c.Start, range), c.Usable);
    EXPECT_EQ(range.FirstIndex, c.FirstIndex);
    EXPECT_EQ(range.Count, c.Count);
}

INSTANTIATE_TEST_SUITE_P(
    TickRange, TickRangeCases,
    testing::Values(
        // 2.5 .. 11 by 2: 4, 6, 8, 10 from above; 2 .. 10 from below.
        TTickCase{"FromAbove", 2.5, 11.0, 2.0, tsAtOrAbove, true, 2.0, 4},
        TTickCase{"FromBelow", 2.5, 11.0, 2.0, tsAtOrBelow, true, 1.0, 5},
        TTickCase{"NegativeSpan", -7.0, -1.0, 3.0, tsAtOrAbove, true, -2.0, 2},
        TTickCase{"BoundsOnMultiples", 4.0, 8.0, 2.0, tsAtOrAbove, true, 2.0, 3},
        TTickCase{"NoMultipleBetween", 4.1, 5.9, 2.0, tsAtOrAbove, true, 3.0, 0},
        TTickCase{"SurveyCoordinatesAtUsualZoom", 5e6, 5e6 + 40.0, 0.2, tsAtOrAbove, true, 25000000.0, 201},
        TTickCase{"OneMoreThanTheCap", 0.0, 1000.0, 1.0, tsAtOrAbove, false, 0.0, 0},
        // Survey coordinates at 1e11 pixels per unit: indices past 2^52.
        TTickCase{"SurveyAtDeepZoom", 5e6, 5e6 + 1e-8, 2e-10, tsAtOrAbove, false, 0.0, 0},
        TTickCase{"FarOutAtOnePixelPerUnit", 1e18, 1e18 + 1000.0, 20.0, tsAtOrBelow, false, 0.0, 0},
        TTickCase{"StepZero", 0.0, 10.0, 0.0, tsAtOrAbove, false, 0.0, 0},
        TTickCase{"StepNegative", 0.0, 10.0, -1.0, tsAtOrAbove, false, 0.0, 0},
        TTickCase{"StepNaN", 0.0, 10.0, NaN, tsAtOrAbove, false, 0.0, 0},
        TTickCase{"StepTooSmallForTheBounds", 0.0, 10.0, 1e-320, tsAtOrAbove, false, 0.0, 0},
        TTickCase{"LowerBoundNaN", NaN, 10.0, 1.0, tsAtOrAbove, false, 0.0, 0},
        TTickCase{"UpperBoundInfinite", 0.0, Inf, 1.0, tsAtOrAbove, false, 0.0, 0}),
    [](const testing::TestParamInfo<TTickCase>& info) { return std::string(info.param.Name); });

TEST(TickRange, ValuesAreWholeMultiplesOfTheStep)
{
    TTickRange range;
    ASSERT_TRUE(TickRange(0.05, 1.0, 0.1, 100, tsAtOrAbove, range));
    ASSERT_EQ(range.Count, 10);
    for (int64_t i = 0; i < range.Count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(range.Index(i), double(i + 1));
        EXPECT_EQ(range.Value(i), double(i + 1) * 0.1) << "no drift from repeated adding";
    }
}

} // namespace
} // namespace ordax
