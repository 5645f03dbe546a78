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
constexpr int32_t MaxSolverRounds = 100;
constexpr int32_t EllipseSamplesPerTurn = 144;
constexpr int32_t SplineSamplesPerSpan = 16;
constexpr int32_t MaxSplineSamples = 4096;
constexpr double SplineDifferenceStep = 1e-6; // of the parameter range
constexpr double DegenerateSize = 1e-12;

double Sign(double v) { return v > 0.0 ? 1.0 : (v < 0.0 ? -1.0 : 0.0); }

// The larger side of the x-y box of the vertices.
double VertexExtent(const TPoint3DArray& points)
{
    if (points.empty())
        return 0.0;
    double minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const TPoint3D& q : points) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return std::max(maxX - minX, maxY - minY);
}

// The scale that the tolerances for "on the point" are taken from.
double CurveSize(const TSnapCurve& curve)
{
    if (curve.Kind == sckSpline)
        return curve.Spline != nullptr ? VertexExtent(curve.Spline->Points) : 0.0;
    return std::max(curve.RadiusX, curve.RadiusY);
}

bool IsUsable(const TSnapCurve& curve)
{
    return curve.Kind == sckEllipse || (curve.Kind == sckSpline && curve.Spline != nullptr);
}

int32_t SampleCount(const TSnapCurve& curve)
{
    if (curve.Kind == sckSpline)
        return int32_t(std::clamp<int64_t>(int64_t(curve.SpanCount) * SplineSamplesPerSpan, 8, MaxSplineSamples));
    const double range = curve.EndParam - curve.StartParam;
    return std::max(8, int32_t(std::nearbyint(range * EllipseSamplesPerTurn / TwoPi)));
}

// The parameters where the residual vanishes: every sample that hits zero
// and the solver's root in every sample interval with a change of sign.
void FindCurveRoots(const TSnapCurve& curve, const TCurveResidualFunc& residual, std::vector<double>& roots)
{
    roots.clear();
    const double range = curve.EndParam - curve.StartParam;
    const int32_t n = SampleCount(curve);
    double prevT = curve.StartParam;
    double prevF = residual(prevT);
    if (prevF == 0.0)
        roots.push_back(prevT);
    for (int32_t i = 1; i <= n; ++i) {
        const double t = i == n ? curve.EndParam : curve.StartParam + range * i / n;
        const double f = residual(t);
        if (f == 0.0)
            roots.push_back(t);
        else if (prevF != 0.0 && Sign(f) != Sign(prevF))
            roots.push_back(SolveCurveRoot(curve, prevT, t, prevF, f, residual));
        prevT = t;
        prevF = f;
    }
}

void EvalSplineCurve(const TSnapCurve& curve, double t, TPoint3D& point, TPoint3D& derivative)
{
    const TCADSpline& spline = *curve.Spline;
    point = spline.PointAt(t);
    derivative = TPoint3D{};
    const double step = SplineDifferenceStep * (curve.EndParam - curve.StartParam);
    const double lo = std::max(curve.StartParam, t - step), hi = std::min(curve.EndParam, t + step);
    if (hi > lo)
        derivative = ScaleVector(SubPoints(spline.PointAt(hi), spline.PointAt(lo)), 1.0 / (hi - lo));
}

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
    // Values read from a file may be anything: no NaN radius passes, and a
    // far-off parameter pair is brought round in one step.
    if (!(radiusX >= 1e-12) || !(radiusY >= 1e-12) || !std::isfinite(startParam) || !std::isfinite(endParam))
        return false;
    double sweep = endParam - startParam;
    if (!std::isfinite(sweep))
        sweep = TwoPi;
    else if (sweep <= 0.0)
        sweep = std::fmod(sweep, TwoPi) + TwoPi;
    sweep = std::min(sweep, TwoPi);
    curve = TSnapCurve{};
    curve.Kind = sckEllipse;
    curve.Center = centre;
    curve.RadiusX = radiusX;
    curve.RadiusY = radiusY;
    curve.CosRotation = std::cos(rotationDegrees * RadiansPerDegree);
    curve.SinRotation = std::sin(rotationDegrees * RadiansPerDegree);
    curve.StartParam = startParam;
    curve.EndParam = startParam + sweep;
    return true;
}

bool MakeSplineSnapCurve(const TCADSpline& spline, TSnapCurve& curve)
{
    if (spline.PointCount() < 2 || VertexExtent(spline.Points) < DegenerateSize)
        return false;
    double t0, t1;
    spline.GetParameterRange(t0, t1);
    if (!std::isfinite(t0) || !std::isfinite(t1) || !(t1 > t0))
        return false;
    curve = TSnapCurve{};
    curve.Kind = sckSpline;
    curve.Spline = &spline;
    curve.StartParam = t0;
    curve.EndParam = t1;
    // The fit-point form has one unit of parameter per span; the
    // control-point form at most one span per control point past the degree.
    curve.SpanCount = spline.HasValidKnots() ? spline.PointCount() - spline.Degree
                                             : std::max(1, int32_t(std::nearbyint(t1 - t0)));
    return true;
}

bool GetSnapCurve(const TDrawObject* obj, TSnapCurve& curve)
{
    if (const auto* ellipse = dynamic_cast<const TCADEllipse*>(obj))
        return ellipse->PointCount() > 0 &&
               MakeEllipseSnapCurve(ellipse->GetCenter(), ellipse->RadiusX, ellipse->RadiusY, ellipse->Rotation,
                                    ellipse->StartParam, ellipse->StartParam + ellipse->GetSweep(), curve);
    if (const auto* spline = dynamic_cast<const TCADSpline*>(obj))
        return MakeSplineSnapCurve(*spline, curve);
    return false;
}

void EvalSnapCurve(const TSnapCurve& curve, double t, TPoint3D& point, TPoint3D& derivative)
{
    if (curve.Kind == sckSpline) {
        if (curve.Spline != nullptr) {
            EvalSplineCurve(curve, t, point, derivative);
        } else {
            point = TPoint3D{};
            derivative = TPoint3D{};
        }
        return;
    }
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
    if (!IsUsable(curve))
        return false;
    const double size = CurveSize(curve);
    // Seen from its centre a circle is perpendicular everywhere.
    if (curve.Kind == sckEllipse && std::abs(curve.RadiusX - curve.RadiusY) < 1e-12 * size &&
        Distance2D(p, curve.Center) < 1e-12 * size)
        return false;
    std::vector<double> roots;
    FindCurveRoots(curve, [&](double t) { return CurveResidual(curve, t, p, mode); }, roots);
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

namespace {

// Crossings in the order of the parameter; a closed curve's seam counts once.
void IntersectLineWithSpline(const TSnapCurve& curve, const TPoint3D& a, const TPoint3D& dir, TPoint3DArray& points)
{
    std::vector<double> roots;
    FindCurveRoots(curve, [&](double t) { return CurveLineResidual(curve, t, a, dir); }, roots);
    const double same = 1e-9 * CurveSize(curve);
    for (const double t : roots) {
        TPoint3D c, d;
        EvalSnapCurve(curve, t, c, d);
        if (std::none_of(points.begin(), points.end(), [&](const TPoint3D& q) { return Distance2D(q, c) <= same; }))
            points.push_back(c);
    }
}

} // namespace

void IntersectSegmentWithSnapCurve(const TSnapCurve& curve, const TPoint3D& a, const TPoint3D& b,
                                   TPoint3DArray& points)
{
    points.clear();
    const double dx = b.x - a.x, dy = b.y - a.y;
    if (dx * dx + dy * dy < 1e-24 || !IsUsable(curve))
        return;
    if (curve.Kind == sckSpline) {
        IntersectLineWithSpline(curve, a, TPoint3D{dx, dy, 0.0}, points);
        return;
    }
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

void CrossSegmentWithSnapCurve(const TSnapCurve& curve, const TPoint3D& a, const TPoint3D& b, TPoint3DArray& points)
{
    IntersectSegmentWithSnapCurve(curve, a, b, points);
    if (curve.Kind != sckSpline)
        return;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double lengthSq = dx * dx + dy * dy;
    std::erase_if(points, [&](const TPoint3D& c) {
        const double s = ((c.x - a.x) * dx + (c.y - a.y) * dy) / lengthSq;
        return s < -1e-9 || s > 1.0 + 1e-9;
    });
}

bool FindTrackingRayHit(const TPoint3D& origin, double angleDeg, const TPoint3D& cursor, double tol,
                        const TDrawObjectRefList* candidates, const TDrawObject* exclude, TPoint3D& hit)
{
    hit = cursor;
    if (candidates == nullptr || tol <= 0.0)
        return false;
    const TPoint3D dir{std::cos(angleDeg * RadiansPerDegree), std::sin(angleDeg * RadiansPerDegree), 0.0};
    const double s = (cursor.x - origin.x) * dir.x + (cursor.y - origin.y) * dir.y;
    if (s + 2.0 * tol <= 0.0)
        return false;
    const double s0 = std::max(0.0, s - 2.0 * tol), s1 = s + 2.0 * tol;
    const TPoint3D p0{origin.x + s0 * dir.x, origin.y + s0 * dir.y, 0.0};
    const TPoint3D p1{origin.x + s1 * dir.x, origin.y + s1 * dir.y, 0.0};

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
            CrossSegmentWithSnapCurve(curve, p0, p1, chain);
            for (const TPoint3D& c : chain)
                keep(c);
            continue;
        }
        obj->GetOutlinePointsTol(chain, tol);
        for (size_t i = 0; i + 1 < chain.size(); ++i)
            crossSegment(chain[i], chain[i + 1]);
    }
    return found;
}

} // namespace ordax
