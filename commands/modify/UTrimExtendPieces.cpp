#include "commands/modify/UTrimExtendPieces.h"

#include "core/render/UCADUcs.h"
#include "entities/basic/UCADSpline.h"

#include <algorithm>
#include <cmath>

namespace ordax {

namespace {

// How close a line may pass a circle and still touch it, in drawing units.
constexpr double TouchTolerance = 1e-7;
// Chords that stand in for a curve with no closed crossing formula.
constexpr double ChordsPerTurn = 720.0;
constexpr int32_t MinChords = 8;
// More chords than this say the piece is not a usable curve.
constexpr double MaxChords = 720.0 * 64.0;
// Halvings of a spline chord: the spline's own precision, whatever its
// chord count.
constexpr int32_t SplineHalvings = 48;

double PlanLength(const TPoint3D& v) { return std::hypot(v.x, v.y); }

// The point in the ellipse's unit frame: (cos, sin) of its eccentric angle
// for a point on it.
TPoint3D ToUnitEllipse(const TTEPrim& prim, const TPoint3D& p)
{
    const double c = std::cos(prim.Rotation);
    const double s = std::sin(prim.Rotation);
    const double dx = p.x - prim.Center.x;
    const double dy = p.y - prim.Center.y;
    return TPoint3D{(c * dx + s * dy) / prim.RadiusX, (c * dy - s * dx) / prim.RadiusY, 0.0};
}

TPoint3D FromUnitEllipse(const TTEPrim& prim, const TPoint3D& u)
{
    const double c = std::cos(prim.Rotation);
    const double s = std::sin(prim.Rotation);
    const double x = u.x * prim.RadiusX;
    const double y = u.y * prim.RadiusY;
    return TPoint3D{prim.Center.x + x * c - y * s, prim.Center.y + x * s + y * c, 0.0};
}

int32_t IntersectLines(const TTEPrim& a, const TTEPrim& b, TTEPointPair& points)
{
    const TPoint3D d1 = SubPoints(a.P2, a.P1);
    const TPoint3D d2 = SubPoints(b.P2, b.P1);
    const double cross = d1.x * d2.y - d1.y * d2.x;
    if (!(std::abs(cross) > PlanLength(d1) * PlanLength(d2) * 1e-12))
        return 0;
    const double s = ((b.P1.x - a.P1.x) * d2.y - (b.P1.y - a.P1.y) * d2.x) / cross;
    points[0] = TPoint3D{a.P1.x + s * d1.x, a.P1.y + s * d1.y, 0.0};
    return 1;
}

int32_t IntersectLineEllipse(const TTEPrim& line, const TTEPrim& ellipse, TTEPointPair& points)
{
    const double larger = std::max(ellipse.RadiusX, ellipse.RadiusY);
    const int32_t count = IntersectLineCircle(ToUnitEllipse(ellipse, line.P1), ToUnitEllipse(ellipse, line.P2),
                                              ZeroPoint, 1.0, TouchTolerance / larger, points);
    for (int32_t i = 0; i < count; ++i)
        points[i] = FromUnitEllipse(ellipse, points[i]);
    return count;
}

// The crossings of B's chords with A, for pairs with no closed formula.
void CollectChordHits(const TUcsFrame& frame, const TTEPrim& a, const TTEPrim& b, TTEHits& hits)
{
    const double end = b.Full ? TEFullTurn / b.Sweep : 1.0;
    const double wanted = std::ceil(end * ChordsPerTurn * b.Sweep / TEFullTurn);
    if (!(wanted <= MaxChords))
        return;
    const int32_t count = std::max(MinChords, static_cast<int32_t>(wanted));
    for (int32_t i = 0; i < count; ++i) {
        const TTEPrim chord = MakeLinePrim(PrimPointAt(b, end * i / count), PrimPointAt(b, end * (i + 1) / count), 0.0, 1.0);
        CollectPrimHits(frame, a, chord, hits);
    }
}

} // namespace

double NormAngle(double angle) { return WrapAngle(angle, TEFullTurn); }

TTEPrim MakeLinePrim(const TPoint3D& p1, const TPoint3D& p2, double t0, double t1)
{
    TTEPrim prim;
    prim.Kind = tpkLine;
    prim.P1 = p1;
    prim.P2 = p2;
    prim.T0 = t0;
    prim.T1 = t1;
    return prim;
}

bool ArcPrimFromThreePoints(const TPoint3D& start, const TPoint3D& mid, const TPoint3D& end, TTEPrim& prim)
{
    const double ux = mid.x - start.x, uy = mid.y - start.y;
    const double vx = end.x - start.x, vy = end.y - start.y;
    const double d = 2.0 * (ux * vy - uy * vx);
    if (!(std::abs(d) >= 1e-14))
        return false;
    const double uu = ux * ux + uy * uy;
    const double vv = vx * vx + vy * vy;
    const double ox = (uu * vy - vv * uy) / d;
    const double oy = (vv * ux - uu * vx) / d;
    prim = TTEPrim{};
    prim.Kind = tpkArc;
    prim.Center = TPoint3D{start.x + ox, start.y + oy, start.z};
    prim.Radius = std::hypot(ox, oy);
    const double a0 = std::atan2(start.y - prim.Center.y, start.x - prim.Center.x);
    const double am = std::atan2(mid.y - prim.Center.y, mid.x - prim.Center.x);
    const double ae = std::atan2(end.y - prim.Center.y, end.x - prim.Center.x);
    if (NormAngle(am - a0) < NormAngle(ae - a0)) {
        prim.StartAngle = a0;
        prim.Sweep = NormAngle(ae - a0);
    } else {
        prim.StartAngle = ae;
        prim.Sweep = NormAngle(a0 - ae);
        prim.Reversed = true;
    }
    prim.P1 = start;
    prim.P2 = end;
    prim.T0 = 0.0;
    prim.T1 = 1.0;
    return prim.Radius > TEDegenerateLength && prim.Sweep > TEDegenerateLength;
}

bool ArcPrimFromBulge(const TPoint3D& p1, const TPoint3D& p2, double bulge, double t0, double t1, TTEPrim& prim)
{
    const double dx = p2.x - p1.x, dy = p2.y - p1.y;
    const double chord = std::hypot(dx, dy);
    if (!(chord >= TEDegenerateLength) || !std::isfinite(bulge))
        return false;
    prim = TTEPrim{};
    prim.Kind = tpkArc;
    prim.Sweep = 4.0 * std::atan(std::abs(bulge));
    prim.Radius = chord / (2.0 * std::sin(prim.Sweep / 2.0));
    double h = prim.Radius * std::cos(prim.Sweep / 2.0);
    if (bulge < 0.0)
        h = -h;
    prim.Center = TPoint3D{(p1.x + p2.x) / 2.0 - h * dy / chord, (p1.y + p2.y) / 2.0 + h * dx / chord, p1.z};
    const TPoint3D& first = bulge > 0.0 ? p1 : p2;
    prim.StartAngle = std::atan2(first.y - prim.Center.y, first.x - prim.Center.x);
    prim.Reversed = !(bulge > 0.0);
    prim.P1 = p1;
    prim.P2 = p2;
    prim.T0 = t0;
    prim.T1 = t1;
    return true;
}

TPoint3D PrimPointAt(const TTEPrim& prim, double t)
{
    if (prim.Kind == tpkLine)
        return AddPoints(prim.P1, ScaleVector(SubPoints(prim.P2, prim.P1), t));
    const double a = prim.StartAngle + prim.Sweep * (prim.Reversed ? 1.0 - t : t);
    if (prim.Kind == tpkArc)
        return TPoint3D{prim.Center.x + prim.Radius * std::cos(a), prim.Center.y + prim.Radius * std::sin(a), prim.Center.z};
    TPoint3D p = FromUnitEllipse(prim, TPoint3D{std::cos(a), std::sin(a), 0.0});
    p.z = prim.Center.z;
    return p;
}

double PrimParamOf(const TTEPrim& prim, const TPoint3D& p)
{
    if (prim.Kind == tpkLine) {
        const double dx = prim.P2.x - prim.P1.x, dy = prim.P2.y - prim.P1.y;
        const double lengthSq = dx * dx + dy * dy;
        if (!(lengthSq >= 1e-24))
            return 0.0;
        return ((p.x - prim.P1.x) * dx + (p.y - prim.P1.y) * dy) / lengthSq;
    }
    double angle;
    if (prim.Kind == tpkArc) {
        angle = std::atan2(p.y - prim.Center.y, p.x - prim.Center.x);
    } else {
        const TPoint3D u = ToUnitEllipse(prim, p);
        angle = std::atan2(u.y, u.x);
    }
    double t = NormAngle(angle - prim.StartAngle) / prim.Sweep;
    const double turn = TEFullTurn / prim.Sweep;
    if (t > (turn - 1.0) / 2.0 + 1.0)
        t -= turn;
    return prim.Reversed ? 1.0 - t : t;
}

double PrimParamTolerance(const TTEPrim& prim)
{
    double length;
    if (prim.Kind == tpkLine)
        length = PlanLength(SubPoints(prim.P2, prim.P1));
    else if (prim.Kind == tpkArc)
        length = prim.Radius * prim.Sweep;
    else
        length = std::max(prim.RadiusX, prim.RadiusY) * prim.Sweep;
    return length >= TEDegenerateLength ? TouchTolerance / length : 1.0;
}

bool PrimParamInRange(const TTEPrim& prim, double t)
{
    const double tolerance = PrimParamTolerance(prim);
    if (prim.Kind == tpkLine)
        return (prim.OpenStart || t >= -tolerance) && (prim.OpenEnd || t <= 1.0 + tolerance);
    return prim.Full || (t >= -tolerance && t <= 1.0 + tolerance);
}

double PrimZAt(const TTEPrim& prim, double t)
{
    if (prim.Kind == tpkLine)
        return prim.P1.z + (prim.P2.z - prim.P1.z) * t;
    return prim.Center.z;
}

double PrimSignedDistance(const TTEPrim& prim, const TPoint3D& p)
{
    if (prim.Kind == tpkLine) {
        const double length = PlanLength(SubPoints(prim.P2, prim.P1));
        if (!(length >= TEDegenerateLength))
            return 0.0;
        return ((p.y - prim.P1.y) * (prim.P2.x - prim.P1.x) - (p.x - prim.P1.x) * (prim.P2.y - prim.P1.y)) / length;
    }
    if (prim.Kind == tpkArc)
        return std::hypot(p.x - prim.Center.x, p.y - prim.Center.y) - prim.Radius;
    const TPoint3D u = ToUnitEllipse(prim, p);
    return std::min(prim.RadiusX, prim.RadiusY) * (std::hypot(u.x, u.y) - 1.0);
}

int32_t IntersectPrims(const TTEPrim& a, const TTEPrim& b, TTEPointPair& points)
{
    if (a.Kind == tpkLine && b.Kind == tpkLine)
        return IntersectLines(a, b, points);
    if (a.Kind == tpkArc && b.Kind == tpkArc)
        return IntersectCircles(a.Center, a.Radius, b.Center, b.Radius, points);
    if (a.Kind == tpkLine && b.Kind == tpkArc)
        return IntersectLineCircle(a.P1, a.P2, b.Center, b.Radius, TouchTolerance, points);
    if (a.Kind == tpkArc && b.Kind == tpkLine)
        return IntersectLineCircle(b.P1, b.P2, a.Center, a.Radius, TouchTolerance, points);
    if (a.Kind == tpkLine && b.Kind == tpkEllipticalArc)
        return IntersectLineEllipse(a, b, points);
    if (a.Kind == tpkEllipticalArc && b.Kind == tpkLine)
        return IntersectLineEllipse(b, a, points);
    return -1;
}

int32_t IntersectLineCircle(const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& center, double radius,
                            double tolerance, TTEPointPair& points)
{
    const double length = PlanLength(SubPoints(p2, p1));
    if (!(length >= TEDegenerateLength))
        return 0;
    const double ux = (p2.x - p1.x) / length, uy = (p2.y - p1.y) / length;
    // The foot is found from p1 and the distance from the centre, so that
    // far survey coordinates keep their precision.
    const double along = (center.x - p1.x) * ux + (center.y - p1.y) * uy;
    const TPoint3D foot{p1.x + ux * along, p1.y + uy * along, 0.0};
    const double gap = std::hypot(center.x - foot.x, center.y - foot.y);
    if (!(gap <= radius + tolerance))
        return 0;
    if (gap < radius - tolerance) {
        const double k = std::sqrt(radius * radius - gap * gap);
        points[0] = TPoint3D{foot.x - ux * k, foot.y - uy * k, 0.0};
        points[1] = TPoint3D{foot.x + ux * k, foot.y + uy * k, 0.0};
        return 2;
    }
    points[0] = foot;
    return 1;
}

int32_t IntersectCircles(const TPoint3D& c1, double r1, const TPoint3D& c2, double r2, TTEPointPair& points)
{
    const double dx = c2.x - c1.x, dy = c2.y - c1.y;
    const double d = std::hypot(dx, dy);
    if (!(d >= TEDegenerateLength) || !(d <= r1 + r2 + TouchTolerance) || d < std::abs(r1 - r2) - TouchTolerance)
        return 0;
    const double a = (r1 * r1 + d * d - r2 * r2) / (2.0 * d);
    const double h2 = r1 * r1 - a * a;
    const TPoint3D middle{c1.x + a * dx / d, c1.y + a * dy / d, 0.0};
    if (h2 < 1e-14) {
        points[0] = middle;
        return 1;
    }
    const double h = std::sqrt(h2);
    const double nx = -dy / d, ny = dx / d;
    points[0] = TPoint3D{middle.x + h * nx, middle.y + h * ny, 0.0};
    points[1] = TPoint3D{middle.x - h * nx, middle.y - h * ny, 0.0};
    return 2;
}

void CollectPrimHits(const TUcsFrame& frame, const TTEPrim& a, const TTEPrim& b, TTEHits& hits)
{
    const bool aSpline = a.Spline != nullptr;
    const bool bSpline = b.Spline != nullptr;
    double t = 0.0;
    TPoint3D point;
    if (aSpline && !bSpline) {
        if (!BisectSplinePrim(frame, a, b, t, point))
            return;
        const double tb = PrimParamOf(b, point);
        if (PrimParamInRange(b, tb))
            hits.push_back(TTEHit{(t - a.T0) / (a.T1 - a.T0), point.z, PrimZAt(b, tb)});
        return;
    }
    if (bSpline && !aSpline) {
        if (!BisectSplinePrim(frame, b, a, t, point))
            return;
        const double ta = PrimParamOf(a, point);
        hits.push_back(TTEHit{ta, PrimZAt(a, ta), point.z});
        return;
    }
    TTEPointPair points;
    const int32_t count = IntersectPrims(a, b, points);
    if (count < 0) {
        CollectChordHits(frame, a, b, hits);
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        const double tb = PrimParamOf(b, points[i]);
        if (!PrimParamInRange(b, tb))
            continue;
        const double ta = PrimParamOf(a, points[i]);
        hits.push_back(TTEHit{ta, PrimZAt(a, ta), PrimZAt(b, tb)});
    }
}

bool BisectSplinePrim(const TUcsFrame& frame, const TTEPrim& s, const TTEPrim& o, double& t, TPoint3D& point)
{
    const double startDistance = PrimSignedDistance(o, s.P1);
    const double endDistance = PrimSignedDistance(o, s.P2);
    if (!(startDistance == 0.0 || endDistance == 0.0 || (startDistance < 0.0) != (endDistance < 0.0)))
        return false;
    if (startDistance == 0.0) {
        t = s.T0;
        point = s.P1;
        return true;
    }
    if (endDistance == 0.0) {
        t = s.T1;
        point = s.P2;
        return true;
    }
    double low = s.T0, high = s.T1;
    const bool lowNegative = startDistance < 0.0;
    for (int32_t i = 0; i < SplineHalvings; ++i) {
        t = (low + high) / 2.0;
        point = WcsToUcs(frame, s.Spline->PointAt(t));
        const bool middleNegative = PrimSignedDistance(o, point) < 0.0;
        // The end whose side the middle shares moves in; the other end
        // keeps the crossing between them.
        if (middleNegative == lowNegative)
            low = t;
        else
            high = t;
    }
    return true;
}

} // namespace ordax
