#include "civil/USunDirection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {


double NormaliseDegrees(double angle)
{
    angle = std::fmod(angle, 360.0);
    return angle < 0.0 ? angle + 360.0 : angle;
}

} // namespace

TPoint3D SunDirection(int32_t year, int32_t month, int32_t day, double hour, double latitude,
                      double longitude)
{
    // Days from the formula's epoch; the divisions truncate on purpose.
    const double d = 367.0 * year - 7 * (year + (month + 9) / 12) / 4 + 275 * month / 9 + day - 730530 +
                     hour / 24.0;
    const double meanLongitude = NormaliseDegrees(280.46 + 0.9856474 * d);
    const double meanAnomaly = NormaliseDegrees(357.528 + 0.9856003 * d) * RadiansPerDegree;
    const double lambda =
        (meanLongitude + 1.915 * std::sin(meanAnomaly) + 0.02 * std::sin(2.0 * meanAnomaly)) * RadiansPerDegree;
    const double obliquity = (23.439 - 4e-7 * d) * RadiansPerDegree;

    const double rightAscension = std::atan2(std::cos(obliquity) * std::sin(lambda), std::cos(lambda));
    const double declination = std::asin(std::sin(obliquity) * std::sin(lambda));
    const double sidereal = NormaliseDegrees(15.0 * hour + 0.985647 * d + 100.46 + longitude);
    const double hourAngle = (sidereal - rightAscension / RadiansPerDegree) * RadiansPerDegree;

    const double phi = latitude * RadiansPerDegree;
    const double altitude = std::asin(std::cos(hourAngle) * std::cos(declination) * std::cos(phi) +
                                      std::sin(declination) * std::sin(phi));
    const double azimuth = std::atan2(-std::sin(hourAngle),
                                      std::cos(phi) * std::tan(declination) - std::cos(hourAngle) * std::sin(phi));
    return Point3D(std::sin(azimuth) * std::cos(altitude), std::cos(azimuth) * std::cos(altitude),
                   std::sin(altitude));
}

std::array<double, 3> SunTint(const TPoint3D& sunDirection)
{
    const double z = std::max(sunDirection.z, 0.0);
    return {1.0 - 0.5 * z, 0.85 - 0.15 * z, 0.7 + 0.3 * z};
}

} // namespace ordax
