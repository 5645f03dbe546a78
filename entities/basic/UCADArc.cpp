#include "entities/basic/UCADArc.h"

#include <cmath>

namespace ordax {

namespace {

// Three vertices whose doubled triangle area lies below this are collinear.
constexpr double CollinearLimit = 1e-12;

} // namespace

TPoint3D TCADArc::GetCenterOCS() const
{
    if (PointCount() < 3)
        return ZeroPoint;
    const TPoint3D a = WcsToOcs(GetPoint(0), Normal);
    const TPoint3D b = WcsToOcs(GetPoint(1), Normal);
    const TPoint3D c = WcsToOcs(GetPoint(2), Normal);
    // Relative to a, so that far-off coordinates keep their precision.
    const double bx = b.x - a.x, by = b.y - a.y;
    const double cx = c.x - a.x, cy = c.y - a.y;
    const double d = 2.0 * (bx * cy - by * cx);
    if (std::abs(d) < CollinearLimit)
        return ZeroPoint;
    const double bb = bx * bx + by * by;
    const double cc = cx * cx + cy * cy;
    return TPoint3D{a.x + (cy * bb - by * cc) / d, a.y + (bx * cc - cx * bb) / d, (a.z + b.z + c.z) / 3.0};
}

TPoint3D TCADArc::GetCenter() const
{
    if (PointCount() < 3)
        return ZeroPoint;
    return OcsToWcs(GetCenterOCS(), Normal);
}

} // namespace ordax
