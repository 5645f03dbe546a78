#pragma once

// Where the sun stands for a date, an hour and a site, and the tint of its
// light: the 3D view's key light can follow the sun.

#include "core/model/UGeometry.h"

#include <array>
#include <cstdint>

namespace ordax {

// Unit vector towards the sun, x east, y north, z up, from a low-precision
// solar position. The hour is universal time; latitude and longitude are
// degrees, north and east positive.
TPoint3D SunDirection(int32_t year, int32_t month, int32_t day, double hour, double latitude,
                      double longitude);

// Red, green and blue in 0..1: warm at the horizon (and below it), bluish
// white with the sun overhead.
std::array<double, 3> SunTint(const TPoint3D& sunDirection);

} // namespace ordax
