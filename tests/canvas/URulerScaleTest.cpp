#include "canvas/URulerScale.h"

#include "core/model/UUnitFormat.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

TEST(RulerScale, StepIsOneTwoOrFiveTimesAPowerOfTen)
{
    struct TCase {
        double PixelsPerUnit, Target, Expected;
    };
    const TCase cases[] = {
        {3.0, 60.0, 20.0},   // 20 units: b = 10, q = 2
        {60.0, 60.0, 1.0},   // exactly one unit
        {10.0, 60.0, 10.0},  // 6 units: q = 6 goes to the next decade
        {25.0, 60.0, 5.0},   // 2.4 units: q = 2.4 -> 5
        {1000.0, 60.0, 0.1}, // 0.06 units
        {0.0, 60.0, 1.0},    // no scale
        {-2.0, 60.0, 1.0},
    };
    for (const TCase& c : cases)
        EXPECT_DOUBLE_EQ(RulerStep(c.PixelsPerUnit, c.Target), c.Expected) << c.PixelsPerUnit;
}

TEST(RulerScale, LabelsInDecimalAndOtherUnits)
{
    EXPECT_EQ(FormatRulerValue(120.0, 2, 4), "120");
    EXPECT_EQ(FormatRulerValue(-0.25, 2, 4), "-0.25");
    EXPECT_EQ(FormatRulerValue(1e-10, 2, 4), "0");
    EXPECT_EQ(FormatRulerValue(0.1 + 0.2, 2, 4), "0.3");
    EXPECT_EQ(FormatRulerValue(1234.5, 1, 2), FormatDistance(1234.5, 1, 2));
    EXPECT_EQ(FormatRulerValue(30.0, 4, 0), FormatDistance(30.0, 4, 0));
}

} // namespace
} // namespace ordax
