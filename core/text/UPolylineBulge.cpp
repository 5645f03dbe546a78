#include "core/text/UPolylineBulge.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;
// Lengths, radii and sweeps at or below this are degenerate.
constexpr double BulgeTolerance = 1e-9;
// A radius this little shorter than half the chord still makes a half circle.
constexpr double HalfChordTolerance = 1.000000001;

// The directions of two segments, both longer than the tolerance.
bool TwoDirections(const TPoint3D& a1, const TPoint3D& a2, const TPoint3D& b1, const TPoint3D& b2,
                   double& directionA, double& directionB)
{
    double lengthA;
    double lengthB;
    return SegmentLengthAngle(a1, a2, lengthA, directionA) && SegmentLengthAngle(b1, b2, lengthB, directionB);
}

} // namespace

bool SegmentLengthAngle(const TPoint3D& p1, const TPoint3D& p2, double& length, double& angle)
{
    const double dx = p2.x - p1.x;
    const double dy = p2.y - p1.y;
    length = std::sqrt(dx * dx + dy * dy);
    angle = std::atan2(dy, dx);
    return length > BulgeTolerance;
}

double NormalizeAngleSigned(double angle)
{
    double result = angle - std::floor(angle / TwoPi) * TwoPi;
    if (result > std::numbers::pi)
        result -= TwoPi;
    return result;
}

bool BulgeFromSweep(double sweep, double& bulge)
{
    bulge = 0.0;
    const double size = std::abs(sweep);
    if (!(size > BulgeTolerance && size < TwoPi - BulgeTolerance))
        return false;
    bulge = std::tan(sweep / 4.0);
    return true;
}

bool BulgeFromStartTangent(const TPoint3D& p1, const TPoint3D& p2, double tangent, double& bulge)
{
    bulge = 0.0;
    double length;
    double direction;
    if (!SegmentLengthAngle(p1, p2, length, direction))
        return false;
    const double d = NormalizeAngleSigned(direction - tangent);
    if (std::abs(d) < BulgeTolerance)
        return true;
    return BulgeFromSweep(2.0 * d, bulge);
}

bool BulgeFromEndTangent(const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& p3, double& bulge)
{
    bulge = 0.0;
    double direction12;
    double direction23;
    if (!TwoDirections(p1, p2, p2, p3, direction12, direction23))
        return false;
    const double d = NormalizeAngleSigned(direction23 - direction12);
    if (std::abs(d) < BulgeTolerance)
        return false;
    return BulgeFromSweep(2.0 * d, bulge);
}

bool BulgeFromRadius(const TPoint3D& p1, const TPoint3D& p2, double radius, double& bulge)
{
    bulge = 0.0;
    double length;
    double direction;
    if (!SegmentLengthAngle(p1, p2, length, direction) || radius < BulgeTolerance)
        return false;
    double s = length / (2.0 * radius);
    if (s > HalfChordTolerance)
        return false;
    // Single precision swallows the last digits of a radius typed as half
    // the chord.
    s = std::min(static_cast<double>(static_cast<float>(s)), 1.0);
    return BulgeFromSweep(2.0 * std::asin(s), bulge);
}

bool ArcFromCenterAndSweep(const TPoint3D& p1, const TPoint3D& centre, double sweep, TPoint3D& end,
                           double& bulge)
{
    end = p1;
    bulge = 0.0;
    double radius;
    double direction;
    if (!SegmentLengthAngle(centre, p1, radius, direction) || !BulgeFromSweep(sweep, bulge))
        return false;
    end = TPoint3D{centre.x + radius * std::cos(direction + sweep),
                   centre.y + radius * std::sin(direction + sweep), p1.z};
    return true;
}

bool ArcFromCenterAndDirection(const TPoint3D& p1, const TPoint3D& centre, const TPoint3D& p3,
                               TPoint3D& end, double& bulge)
{
    end = p1;
    bulge = 0.0;
    double direction1;
    double direction3;
    if (!TwoDirections(centre, p1, centre, p3, direction1, direction3))
        return false;
    double sweep = NormalizeAngleSigned(direction3 - direction1);
    if (sweep <= 0.0)
        sweep += TwoPi;
    return ArcFromCenterAndSweep(p1, centre, sweep, end, bulge);
}

bool EndTangentOfBulge(const TPoint3D& p1, const TPoint3D& p2, double bulge, double& angle)
{
    double length;
    const bool valid = SegmentLengthAngle(p1, p2, length, angle);
    if (valid)
        angle = NormalizeAngleSigned(2.0 * std::atan(bulge) + angle);
    return valid;
}

} // namespace ordax
