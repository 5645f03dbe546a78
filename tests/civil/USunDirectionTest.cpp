// The sun's direction for a date, hour and site, and the tint of its light.

#include "civil/USunDirection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ordax {
namespace {

TEST(SunDirection, NoonAtMidsummerStandsHighInTheSouth)
{
    // 21 June, 12:00 universal time, on the Greenwich meridian at 38 degrees
    // north: declination about +23.44, so the altitude is about
    // 90 - 38 + 23.44 = 75.44 degrees, due south (y < 0).
    const TPoint3D sun = SunDirection(2026, 6, 21, 12.0, 38.0, 0.0);
    EXPECT_NEAR(std::hypot(std::hypot(sun.x, sun.y), sun.z), 1.0, 1e-12);
    EXPECT_NEAR(sun.z, std::sin(75.44 * M_PI / 180.0), 0.005);
    EXPECT_NEAR(sun.y, -std::cos(75.44 * M_PI / 180.0), 0.01);
    EXPECT_LT(std::fabs(sun.x), 0.02);
}

TEST(SunDirection, EquinoxNoonOnTheEquatorIsOverhead)
{
    EXPECT_GT(SunDirection(2026, 3, 20, 12.0, 0.0, 0.0).z, 0.99);
}

TEST(SunDirection, MorningSunRisesInTheEastAndMidnightIsBelowTheHorizon)
{
    const TPoint3D morning = SunDirection(2026, 6, 21, 7.0, 38.0, 0.0);
    EXPECT_GT(morning.x, 0.5);
    EXPECT_GT(morning.z, 0.0);
    // Longitude shifts local time: 15 degrees east is one hour later.
    const TPoint3D shifted = SunDirection(2026, 6, 21, 6.0, 38.0, 15.0);
    EXPECT_NEAR(shifted.z, morning.z, 0.01);
    EXPECT_LT(SunDirection(2026, 6, 21, 0.0, 38.0, 0.0).z, 0.0);
}

struct TTintCase {
    const char* Name;
    double Z;
    double Red, Green, Blue;
};

class SunTintCases : public testing::TestWithParam<TTintCase> {};

TEST_P(SunTintCases, FollowsTheHeightOfTheSun)
{
    const TTintCase& c = GetParam();
    const std::array<double, 3> tint = SunTint(Point3D(0.0, std::sqrt(1.0 - c.Z * c.Z), c.Z));
    EXPECT_NEAR(tint[0], c.Red, 1e-12);
    EXPECT_NEAR(tint[1], c.Green, 1e-12);
    EXPECT_NEAR(tint[2], c.Blue, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(SunDirection, SunTintCases,
                         testing::Values(TTintCase{"Horizon", 0.0, 1.0, 0.85, 0.7},
                                         TTintCase{"BelowHorizonKeepsTheHorizonTint", -0.5, 1.0, 0.85, 0.7},
                                         TTintCase{"Halfway", 0.6, 0.7, 0.76, 0.88},
                                         TTintCase{"Overhead", 1.0, 0.5, 0.7, 1.0}),
                         [](const testing::TestParamInfo<TTintCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace ordax
