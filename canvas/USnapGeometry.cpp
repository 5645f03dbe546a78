#include "canvas/USnapGeometry.h"

#include "core/model/ULayers.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADPolyline.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace ordax {

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;
// A sweep this close to a full turn is one.
constexpr double FullTurnSweep = TwoPi - 1e-12;
// Angles this close past either end of a sweep still lie in it.
constexpr double SweepSlack = 1e-9;
constexpr double DegenerateLength = 1e-12;

double ReduceAngle(double a)
{
    a -= TwoPi * std::floor(a / TwoPi);
    return a >= TwoPi ? 0.0 : a;
}

bool ArcEntityGeometry(const TCADArc& entity, TSnapArc& arc)
{
    if (entity.PointCount() < 3)
        return false;
    const TPoint3D s = entity.GetPoint(0);
    const TPoint3D m = entity.GetPoint(1);
    const TPoint3D e = entity.GetPoint(entity.PointCount() - 1);
    // Relative to s, so that far-off coordinates keep their precision.
    const double bx = m.x - s.x, by = m.y - s.y;
    const double cx = e.x - s.x, cy = e.y - s.y;
    const double cross = bx * cy - by * cx;
    if (std::abs(cross) < DegenerateLength)
        return false;
    const double bb = bx * bx + by * by;
    const double cc = cx * cx + cy * cy;
    const double d = 2.0 * cross;
    arc.Center = TPoint3D{s.x + (cy * bb - by * cc) / d, s.y + (bx * cc - cx * bb) / d, (s.z + m.z + e.z) / 3.0};
    arc.Radius = Distance2D(arc.Center, s);
    if (arc.Radius < DegenerateLength)
        return false;
    const double aS = std::atan2(s.y - arc.Center.y, s.x - arc.Center.x);
    const double aM = std::atan2(m.y - arc.Center.y, m.x - arc.Center.x);
    const double aE = std::atan2(e.y - arc.Center.y, e.x - arc.Center.x);
    double sweep = ReduceAngle(aE - aS);
    if (AngleInSweep(aM, aS, sweep)) {
        arc.StartAngle = aS;
    } else {
        arc.StartAngle = aE;
        sweep = TwoPi - sweep;
    }
    arc.Sweep = sweep;
    return sweep > DegenerateLength;
}

} // namespace

bool AngleInSweep(double angle, double start, double sweep)
{
    if (sweep >= FullTurnSweep)
        return true;
    const double d = ReduceAngle(angle - start);
    return d <= sweep + SweepSlack || d >= TwoPi - SweepSlack;
}

bool GetCircularGeometry(const TDrawObject* obj, TSnapArc& arc)
{
    arc = TSnapArc{};
    if (const auto* circle = dynamic_cast<const TCADCircle*>(obj)) {
        if (circle->PointCount() < 1 || circle->Radius <= DegenerateLength)
            return false;
        arc = TSnapArc{circle->GetCenter(), circle->Radius, 0.0, TwoPi};
        return true;
    }
    if (const auto* arcEntity = dynamic_cast<const TCADArc*>(obj))
        return ArcEntityGeometry(*arcEntity, arc);
    return false;
}

int32_t PolylineSegmentCount(const TCADPolyline& polyline)
{
    const int32_t n = polyline.PointCount();
    return std::max(0, polyline.Closed ? n : n - 1);
}

bool GetBulgeArc(const TCADPolyline& polyline, int32_t segment, TSnapArc& arc)
{
    const int32_t n = polyline.PointCount();
    if (n < 2 || segment < 0 || segment >= PolylineSegmentCount(polyline) || polyline.CurveFit)
        return false;
    const double bulge = polyline.GetBulge(segment);
    if (std::abs(bulge) < DegenerateLength)
        return false;
    double radius, a1, a2;
    BulgeToArc(polyline.GetPoint(segment), polyline.GetPoint((segment + 1) % n), bulge, arc.Center, radius, a1,
               a2);
    arc.Radius = std::abs(radius);
    if (arc.Radius < DegenerateLength)
        return false;
    if (bulge < 0.0)
        std::swap(a1, a2);
    arc.StartAngle = a1;
    arc.Sweep = a2 - a1;
    return arc.Sweep > DegenerateLength;
}

bool ForEachCurvePiece(const TDrawObject* obj, const std::function<void(const TSnapArc&)>& onArc,
                       const std::function<void(const TPoint3D&, const TPoint3D&)>& onSegment)
{
    TSnapArc arc;
    if (GetCircularGeometry(obj, arc)) {
        onArc(arc);
        return true;
    }
    const auto* polyline = dynamic_cast<const TCADPolyline*>(obj);
    if (polyline == nullptr || polyline->CurveFit)
        return false;
    const int32_t n = polyline->PointCount();
    const int32_t segments = PolylineSegmentCount(*polyline);
    for (int32_t i = 0; i < segments; ++i) {
        if (GetBulgeArc(*polyline, i, arc))
            onArc(arc);
        else if (onSegment)
            onSegment(polyline->GetPoint(i), polyline->GetPoint((i + 1) % n));
    }
    return true;
}

TPoint3D ArcPointAt(const TSnapArc& arc, double angle)
{
    return TPoint3D{arc.Center.x + arc.Radius * std::cos(angle), arc.Center.y + arc.Radius * std::sin(angle),
                    arc.Center.z};
}

double DistanceToArc(const TSnapArc& arc, const TPoint3D& p)
{
    const double a = std::atan2(p.y - arc.Center.y, p.x - arc.Center.x);
    if (AngleInSweep(a, arc.StartAngle, arc.Sweep))
        return std::abs(Distance2D(p, arc.Center) - arc.Radius);
    return std::min(Distance2D(p, ArcPointAt(arc, arc.StartAngle)),
                    Distance2D(p, ArcPointAt(arc, arc.StartAngle + arc.Sweep)));
}

double DistanceToSegment(const TPoint3D& p, const TPoint3D& a, const TPoint3D& b, double& t)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    if (len2 < 1e-24) {
        t = 0.0;
        return Distance2D(p, a);
    }
    t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
    const double tc = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + tc * dx), p.y - (a.y + tc * dy));
}

bool NearestArcPoint(const TSnapArc& arc, const TPoint3D& p, TPoint3D& point)
{
    if (Distance2D(p, arc.Center) <= DegenerateLength)
        return false;
    const double a = std::atan2(p.y - arc.Center.y, p.x - arc.Center.x);
    if (AngleInSweep(a, arc.StartAngle, arc.Sweep)) {
        point = ArcPointAt(arc, a);
        return true;
    }
    const TPoint3D s = ArcPointAt(arc, arc.StartAngle);
    const TPoint3D e = ArcPointAt(arc, arc.StartAngle + arc.Sweep);
    point = Distance2D(p, s) <= Distance2D(p, e) ? s : e;
    return true;
}

bool RingCentroid(const TPoint3DArray& ring, TPoint3D& centroid)
{
    const size_t n = ring.size();
    if (n < 3)
        return false;
    double sumC = 0.0, sumX = 0.0, sumY = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const TPoint3D& a = ring[i];
        const TPoint3D& b = ring[(i + 1) % n];
        const double c = a.x * b.y - b.x * a.y;
        sumC += c;
        sumX += (a.x + b.x) * c;
        sumY += (a.y + b.y) * c;
    }
    if (std::abs(sumC) < DegenerateLength)
        return false;
    centroid = TPoint3D{sumX / (3.0 * sumC), sumY / (3.0 * sumC), ring[0].z};
    return true;
}

void SegmentsNearCursor(const TPoint3DArray& chain, const TPoint3D& cursor, double grow,
                        std::vector<int32_t>& segments)
{
    segments.clear();
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        const TPoint3D& a = chain[i];
        const TPoint3D& b = chain[i + 1];
        if (cursor.x >= std::min(a.x, b.x) - grow && cursor.x <= std::max(a.x, b.x) + grow &&
            cursor.y >= std::min(a.y, b.y) - grow && cursor.y <= std::max(a.y, b.y) + grow)
            segments.push_back(static_cast<int32_t>(i));
    }
}

double ChainDistance(const TPoint3DArray& chain, const TPoint3D& p)
{
    if (chain.empty())
        return 1e300;
    if (chain.size() == 1)
        return Distance2D(p, chain[0]);
    double best = 1e300, t;
    for (size_t i = 0; i + 1 < chain.size(); ++i)
        best = std::min(best, DistanceToSegment(p, chain[i], chain[i + 1], t));
    return best;
}

bool IsFiniteSnapPoint(const TPoint3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

bool SnapScreenDistanceSq(const TPoint3D& p, const TViewportParams& view, const TPoint& cursorScreen,
                          TPoint& screen, double& d2)
{
    if (!IsFiniteSnapPoint(p))
        return false;
    screen = WorldToScreen(p, view);
    const double dx = double(screen.X) - cursorScreen.X;
    const double dy = double(screen.Y) - cursorScreen.Y;
    d2 = dx * dx + dy * dy;
    return true;
}

bool IsSnappable(const TDrawObject* obj)
{
    if (obj == nullptr || obj->Hidden)
        return false;
    const TLayer* layer = obj->GetLayer();
    return layer == nullptr || layer->IsDrawable();
}

} // namespace ordax
