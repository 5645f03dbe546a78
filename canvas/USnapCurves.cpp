#include "canvas/USnapCurves.h"

#include "canvas/USnapGeometry.h"
#include "core/model/USegmentGeometry.h"
#include "entities/basic/UCADEllipse.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADSpline.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace ordax {

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;
constexpr double DegToRad = 0.017453292519943295;
constexpr int32_t MaxSolverRounds = 100;
constexpr int32_t EllipseSamplesPerTurn = 144;

double Sign(double v) { return v > 0.0 ? 1.0 : (v < 0.0 ? -1.0 : 0.0); }

double EllipseSize(const TSnapCurve& curve) { return std::max(curve.RadiusX, curve.RadiusY); }

// The crossings of segment ab with the unit circle, as parameters on ab in
// [0, 1].
int32_t UnitCircleCrossings(double ax, double ay, double bx, double by, double t[2])
{
    const double dx = bx - ax, dy = by - ay;
    const double qa = dx * dx + dy * dy;
    if (qa < 1e-24)
        return 0;
    const double qb = 2.0 * (ax * dx + ay * dy);
    const double qc = ax * ax + ay * ay - 1.0;
    const double disc = qb * qb - 4.0 * qa * qc;
    if (disc < 0.0)
        return 0;
    const double root = std::sqrt(disc);
    int32_t count = 0;
    for (const double s : {(-qb - root) / (2.0 * qa), (-qb + root) / (2.0 * qa)}) {
        if (s >= 0.0 && s <= 1.0 && (count == 0 || std::abs(s - t[0]) > 1e-15))
            t[count++] = s;
    }
    return count;
}

} // namespace

bool MakeEllipseSnapCurve(const TPoint3D& centre, double radiusX, double radiusY, double rotationDegrees,
                          double startParam, double endParam, TSnapCurve& curve)
{
    if (radiusX < 1e-12 || radiusY < 1e-12)
        return false;
    double sweep = endParam - startParam;
    while (sweep <= 0.0)
        sweep += TwoPi;
    sweep = std::min(sweep, TwoPi);
    curve = TSnapCurve{};
    curve.Kind = sckEllipse;
    curve.Center = centre;
    curve.RadiusX = radiusX;
    curve.RadiusY = radiusY;
    curve.CosRotation = std::cos(rotationDegrees * DegToRad);
    curve.SinRotation = std::sin(rotationDegrees * DegToRad);
    curve.StartParam = startParam;
    curve.EndParam = startParam + sweep;
    return true;
}

bool GetSnapCurve(const TDrawObject* obj, TSnapCurve& curve)
{
    // TODO: ellipses and splines become snap curves once their entity
    // classes carry radii, rotation, parameter range and evaluation; today
    // they are class shells without geometry.
    (void)obj;
    (void)curve;
    return false;
}

void EvalSnapCurve(const TSnapCurve& curve, double t, TPoint3D& point, TPoint3D& derivative)
{
    const double c = std::cos(t), s = std::sin(t);
    const double cr = curve.CosRotation, sr = curve.SinRotation;
    const double rx = curve.RadiusX, ry = curve.RadiusY;
    point = TPoint3D{curve.Center.x + rx * c * cr - ry * s * sr, curve.Center.y + rx * c * sr + ry * s * cr,
                     curve.Center.z};
    derivative = TPoint3D{-rx * s * cr - ry * c * sr, -rx * s * sr + ry * c * cr, 0.0};
}

double CurveResidual(const TSnapCurve& curve, double t, const TPoint3D& p, int32_t mode)
{
    TPoint3D c, d;
    EvalSnapCurve(curve, t, c, d);
    const double ex = c.x - p.x, ey = c.y - p.y;
    return mode == crmPerpendicular ? ex * d.x + ey * d.y : ex * d.y - ey * d.x;
}

double CurveLineResidual(const TSnapCurve& curve, double t, const TPoint3D& a, const TPoint3D& dir)
{
    TPoint3D c, d;
    EvalSnapCurve(curve, t, c, d);
    return (c.x - a.x) * dir.y - (c.y - a.y) * dir.x;
}

double SolveCurveRoot(const TSnapCurve& curve, double ta, double tb, double fa, double fb,
                      const TCurveResidualFunc& residual)
{
    const double t0 = curve.StartParam, t1 = curve.EndParam;
    const double tolerance = (std::abs(t0) + std::abs(t1 - t0) + 1.0) * 1e-14;
    double t = ta;
    int32_t lastSide = 0; // -1: ta was replaced last round, +1: tb
    for (int32_t round = 0; round < MaxSolverRounds; ++round) {
        t = std::abs(fb - fa) >= 1e-300 ? (ta * fb - tb * fa) / (fb - fa) : (ta + tb) / 2.0;
        if (!(t > std::min(ta, tb) && t < std::max(ta, tb)))
            t = (ta + tb) / 2.0;
        const double f = residual(t);
        if (f == 0.0)
            break;
        if (Sign(f) != Sign(fb)) {
            ta = t;
            fa = f;
            if (lastSide == -1)
                fb /= 2.0;
            lastSide = -1;
        } else {
            tb = t;
            fb = f;
            if (lastSide == 1)
                fa /= 2.0;
            lastSide = 1;
        }
        if (std::abs(tb - ta) < tolerance)
            break;
    }
    return t;
}

bool PerpTangentOnSnapCurve(const TSnapCurve& curve, const TPoint3D& p, const TPoint3D& cursor, int32_t mode,
                            TPoint3D& point)
{
    point = cursor;
    if (curve.Kind != sckEllipse)
        return false;
    const double size = EllipseSize(curve);
    if (std::abs(curve.RadiusX - curve.RadiusY) < 1e-12 * size && Distance2D(p, curve.Center) < 1e-12 * size)
        return false;
    const double range = curve.EndParam - curve.StartParam;
    const int32_t n = std::max(8, int32_t(std::nearbyint(range * EllipseSamplesPerTurn / TwoPi)));
    auto residual = [&](double t) { return CurveResidual(curve, t, p, mode); };
    std::vector<double> roots;
    double prevT = curve.StartParam;
    double prevF = residual(prevT);
    if (prevF == 0.0)
        roots.push_back(prevT);
    for (int32_t i = 1; i <= n; ++i) {
        const double t = curve.StartParam + range * i / n;
        const double f = residual(t);
        if (f == 0.0)
            roots.push_back(t);
        else if (prevF != 0.0 && Sign(f) != Sign(prevF))
            roots.push_back(SolveCurveRoot(curve, prevT, t, prevF, f, residual));
        prevT = t;
        prevF = f;
    }
    bool found = false;
    double best = 0.0;
    for (const double t : roots) {
        TPoint3D c, d;
        EvalSnapCurve(curve, t, c, d);
        if (Distance2D(c, p) <= 1e-9 * size)
            continue;
        const double dist = Distance2D(c, cursor);
        if (!found || dist < best) {
            best = dist;
            point = c;
            found = true;
        }
    }
    return found;
}

bool PerpTangentOnCurve(const TDrawObject* obj, const TPoint3D& p, const TPoint3D& cursor, int32_t mode,
                        TPoint3D& point)
{
    point = cursor;
    TSnapCurve curve;
    return GetSnapCurve(obj, curve) && PerpTangentOnSnapCurve(curve, p, cursor, mode, point);
}

void IntersectSegmentWithSnapCurve(const TSnapCurve& curve, const TPoint3D& a, const TPoint3D& b,
                                   TPoint3DArray& points)
{
    points.clear();
    const double dx = b.x - a.x, dy = b.y - a.y;
    if (dx * dx + dy * dy < 1e-24 || curve.Kind != sckEllipse)
        return;
    // Into the ellipse's unit frame: centred, unrotated, radii 1.
    auto toUnit = [&](const TPoint3D& q, double& u, double& v) {
        const double x = q.x - curve.Center.x, y = q.y - curve.Center.y;
        u = (x * curve.CosRotation + y * curve.SinRotation) / curve.RadiusX;
        v = (-x * curve.SinRotation + y * curve.CosRotation) / curve.RadiusY;
    };
    double au, av, bu, bv;
    toUnit(a, au, av);
    toUnit(b, bu, bv);
    double s[2];
    const int32_t count = UnitCircleCrossings(au, av, bu, bv, s);
    for (int32_t i = 0; i < count; ++i) {
        const double t = std::atan2(av + s[i] * (bv - av), au + s[i] * (bu - au));
        if (!AngleInSweep(t, curve.StartParam, curve.EndParam - curve.StartParam))
            continue;
        TPoint3D c, d;
        EvalSnapCurve(curve, t, c, d);
        points.push_back(c);
    }
}

void IntersectSegmentWithCurve(const TDrawObject* obj, const TPoint3D& a, const TPoint3D& b, TPoint3DArray& points)
{
    points.clear();
    TSnapCurve curve;
    if (GetSnapCurve(obj, curve))
        IntersectSegmentWithSnapCurve(curve, a, b, points);
}

bool FindTrackingRayHit(const TPoint3D& origin, double angleDeg, const TPoint3D& cursor, double tol,
                        const TDrawObjectRefList* candidates, const TDrawObject* exclude, TPoint3D& hit)
{
    hit = cursor;
    if (candidates == nullptr || tol <= 0.0)
        return false;
    const TPoint3D dir{std::cos(angleDeg * DegToRad), std::sin(angleDeg * DegToRad), 0.0};
    const double s = (cursor.x - origin.x) * dir.x + (cursor.y - origin.y) * dir.y;
    if (s + 2.0 * tol <= 0.0)
        return false;
    const double s0 = std::max(0.0, s - 2.0 * tol), s1 = s + 2.0 * tol;
    const TPoint3D p0{origin.x + s0 * dir.x, origin.y + s0 * dir.y, 0.0};
    const TPoint3D p1{origin.x + s1 * dir.x, origin.y + s1 * dir.y, 0.0};
    const double pieceLength = s1 - s0;

    bool found = false;
    double best = 0.0;
    auto keep = [&](const TPoint3D& c) {
        const double d = Distance2D(c, cursor);
        if (d <= tol && (!found || d < best)) {
            best = d;
            hit = TPoint3D{c.x, c.y, cursor.z};
            found = true;
        }
    };
    auto crossArc = [&](const TSnapArc& arc) {
        TPointPair pts;
        int32_t count = 0;
        SegmentCircleIntersection2D(p0, p1, arc.Center, arc.Radius, pts, count);
        for (int32_t k = 0; k < count; ++k) {
            const TPoint3D& c = pts[size_t(k)];
            if (AngleInSweep(std::atan2(c.y - arc.Center.y, c.x - arc.Center.x), arc.StartAngle, arc.Sweep))
                keep(c);
        }
    };
    auto crossSegment = [&](const TPoint3D& a, const TPoint3D& b) {
        TPoint3D c;
        if (SegmentSegmentIntersection2D(p0, p1, a, b, c))
            keep(c);
    };

    TPoint3DArray chain;
    for (const TDrawObject* obj : *candidates) {
        if (obj == exclude || !IsSnappable(obj))
            continue;
        if (ForEachCurvePiece(obj, crossArc, crossSegment))
            continue;
        TSnapCurve curve;
        if (GetSnapCurve(obj, curve)) {
            IntersectSegmentWithSnapCurve(curve, p0, p1, chain);
            for (const TPoint3D& c : chain) {
                const double along = (c.x - p0.x) * dir.x + (c.y - p0.y) * dir.y;
                if (along >= -1e-9 * tol && along <= pieceLength + 1e-9 * tol)
                    keep(c);
            }
            continue;
        }
        obj->GetOutlinePointsTol(chain, tol);
        for (size_t i = 0; i + 1 < chain.size(); ++i)
            crossSegment(chain[i], chain[i + 1]);
    }
    return found;
}

} // namespace ordax
