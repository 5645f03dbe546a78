#pragma once

// Angles in radians taken by whole turns into the first turn, as the curved
// entities compare and store them.

#include <cmath>
#include <numbers>

namespace ordax {

// The angle moved by whole turns into [0, 2π).
inline double AngleInFirstTurn(double angle)
{
    constexpr double TwoPi = 2.0 * std::numbers::pi;
    const double a = angle - TwoPi * std::floor(angle / TwoPi);
    return a >= TwoPi ? 0.0 : a;
}

} // namespace ordax
