#include "core/model/USegmentGeometry.h"

#include <algorithm>
#include <cmath>

namespace ordax {

namespace {

// Parallel segments, a degenerate segment and a double root of the crossing
// equations are recognised below this.
constexpr double SegmentEpsilon = 1e-10;

bool InUnitRange(double t) { return t >= 0.0 && t <= 1.0; }

} // namespace

bool SegmentSegmentIntersection2D(const TPoint3D& a1, const TPoint3D& a2, const TPoint3D& b1,
                                  const TPoint3D& b2, TPoint3D& point)
{
    // Nearly parallel segments count as parallel sooner than lines do.
    if (std::abs(CrossProduct(SubPoints(a2, a1), SubPoints(b2, b1)).z) < SegmentEpsilon)
        return false;
    TPoint3D crossing;
    double t, u;
    if (!LineLineIntersection2D(a1, a2, b1, b2, crossing, t, u) || !InUnitRange(t) || !InUnitRange(u))
        return false;
    point = crossing;
    return true;
}

void SegmentCircleIntersection2D(const TPoint3D& a, const TPoint3D& b, const TPoint3D& centre,
                                 double radius, TPointPair& points, int32_t& count)
{
    count = 0;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double fx = a.x - centre.x, fy = a.y - centre.y;
    const double qa = dx * dx + dy * dy;
    const double qb = 2.0 * (fx * dx + fy * dy);
    const double qc = fx * fx + fy * fy - radius * radius;
    const double disc = qb * qb - 4.0 * qa * qc;
    if (disc < 0.0 || std::abs(qa) < SegmentEpsilon)
        return;
    const double root = std::sqrt(disc);
    const double t1 = (-qb - root) / (2.0 * qa);
    const double t2 = (-qb + root) / (2.0 * qa);
    if (InUnitRange(t1))
        points[count++] = TPoint3D{a.x + t1 * dx, a.y + t1 * dy, 0.0};
    if (std::abs(t2 - t1) > SegmentEpsilon && InUnitRange(t2))
        points[count++] = TPoint3D{a.x + t2 * dx, a.y + t2 * dy, 0.0};
}

void CircleCirclePoints(const TPoint3D& centre1, const TPoint3D& centre2, double radius1,
                        double radius2, TPointPair& points, int32_t& count)
{
    count = 0;
    const double d = Distance2D(centre1, centre2);
    // Touching counts only when exact; within these limits the tolerant
    // line routine always finds at least one point.
    if (d > radius1 + radius2 || d < std::abs(radius1 - radius2) || d < SegmentEpsilon)
        return;
    TPoint3D first, second;
    const int32_t found = CircleCircleIntersection2D(centre1, radius1, centre2, radius2, first, second);
    points[count++] = first;
    // Crossings closer than this are one touch.
    if (found == 2 && Distance2D(first, second) > 2.0 * SegmentEpsilon)
        points[count++] = second;
}

void TangentPointsFromPoint(const TPoint3D& p, const TPoint3D& centre, double radius,
                            TPointPair& points, int32_t& count)
{
    count = 0;
    const double d = Distance2D(p, centre);
    if (radius + SegmentEpsilon > d)
        return;
    const double e = d * d - radius * radius;
    const double halfChord = std::sqrt(e) * radius / d;
    const double foot = e / d;
    const double ux = (centre.x - p.x) / d;
    const double uy = (centre.y - p.y) / d;
    // n = (u.y, -u.x): the right-hand normal of the view towards the centre.
    const double footX = p.x + foot * ux, footY = p.y + foot * uy;
    points[0] = TPoint3D{footX + halfChord * uy, footY - halfChord * ux, 0.0};
    points[1] = TPoint3D{footX - halfChord * uy, footY + halfChord * ux, 0.0};
    count = 2;
}

} // namespace ordax
