#include "core/model/UCurveSampling.h"

#include "core/model/UDrawObject.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADEllipse.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADSpline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;

bool IsArcBulge(double bulge) { return std::abs(bulge) >= GeomEpsilon; }

void AppendSegment(TCurveSegs& segs, const TPoint3D& start, const TPoint3D& end, double bulge)
{
    const double length = IsArcBulge(bulge)
                              ? 4.0 * std::atan(std::abs(bulge)) * std::abs(BulgeRadius(start, end, bulge))
                              : Distance3D(start, end);
    segs.push_back(TCurveSeg{start, end, bulge, length});
}

void AppendCircle(const TCADCircle& circle, TCurveSegs& segs)
{
    const TPoint3D c = circle.GetCenter();
    const TPoint3D east{c.x + circle.Radius, c.y, c.z};
    const TPoint3D west{c.x - circle.Radius, c.y, c.z};
    AppendSegment(segs, east, west, 1.0);
    AppendSegment(segs, west, east, 1.0);
}

bool AppendPolyline(const TCADPolyline& polyline, TCurveSegs& segs)
{
    const int32_t n = polyline.PointCount();
    if (n < 2)
        return false;
    segs.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i + 1 < n; ++i)
        AppendSegment(segs, polyline.GetPoint(i), polyline.GetPoint(i + 1), polyline.GetBulge(i));
    if (polyline.Closed && n > 2)
        AppendSegment(segs, polyline.GetPoint(n - 1), polyline.GetPoint(0), polyline.GetBulge(n - 1));
    return true;
}

bool AppendOutline(const TDrawObject& entity, TCurveSegs& segs)
{
    TPoint3DArray points;
    entity.GetOutlinePoints(points);
    if (points.size() < 2)
        return false;
    segs.reserve(points.size() - 1);
    for (size_t i = 0; i + 1 < points.size(); ++i)
        AppendSegment(segs, points[i], points[i + 1], 0.0);
    return true;
}

double ChainLength(const TCurveSegs& segs)
{
    double total = 0.0;
    for (const TCurveSeg& seg : segs)
        total += seg.Length;
    return total;
}

// The point at `local` along one segment and the unit tangent there.
void PointOnSegment(const TCurveSeg& seg, double local, TPoint3D& point, TPoint3D& tangent)
{
    if (IsArcBulge(seg.Bulge)) {
        TPoint3D centre;
        double radius, startAngle, endAngle;
        BulgeToArc(seg.Start, seg.End, seg.Bulge, centre, radius, startAngle, endAngle);
        const double r = std::abs(radius);
        if (r < GeomEpsilon) {
            point = seg.Start;
            tangent = ZeroPoint;
            return;
        }
        const bool ccw = seg.Bulge > 0.0;
        const double angle = ccw ? startAngle + local / r : startAngle - local / r;
        const double c = std::cos(angle), s = std::sin(angle);
        point = TPoint3D{centre.x + r * c, centre.y + r * s, centre.z};
        tangent = ccw ? TPoint3D{-s, c, 0.0} : TPoint3D{s, -c, 0.0};
        return;
    }
    const double f = seg.Length < GeomEpsilon ? 0.0 : local / seg.Length;
    const TPoint3D d = SubPoints(seg.End, seg.Start);
    point = AddPoints(seg.Start, ScaleVector(d, f));
    tangent = NormalizeVector(d);
}

} // namespace

bool BuildCurveSegments(const TDrawObject* entity, TCurveSegs& segs)
{
    segs.clear();
    if (entity == nullptr)
        return false;
    if (const auto* line = dynamic_cast<const TCADLine*>(entity)) {
        if (line->PointCount() < 2)
            return false;
        AppendSegment(segs, line->GetPoint(0), line->GetPoint(1), 0.0);
        return true;
    }
    if (const auto* circle = dynamic_cast<const TCADCircle*>(entity)) {
        AppendCircle(*circle, segs);
        return true;
    }
    if (const auto* arc = dynamic_cast<const TCADArc*>(entity)) {
        if (arc->PointCount() < 3)
            return false;
        AppendSegment(segs, arc->GetPoint(0), arc->GetPoint(2), ArcEntityBulge(arc));
        return true;
    }
    const auto* polyline = dynamic_cast<const TCADPolyline*>(entity);
    if (polyline != nullptr && !polyline->CurveFit)
        return AppendPolyline(*polyline, segs);
    return AppendOutline(*entity, segs);
}

double ObjectLength(const TDrawObject* entity)
{
    TCurveSegs segs;
    if (!BuildCurveSegments(entity, segs))
        return 0.0;
    return ChainLength(segs);
}

bool PointAtDistance(const TDrawObject* entity, double distance, TPoint3D& point, TPoint3D& tangent)
{
    point = ZeroPoint;
    tangent = ZeroPoint;
    TCurveSegs segs;
    if (std::isnan(distance) || !BuildCurveSegments(entity, segs) || segs.empty())
        return false;
    const double total = ChainLength(segs);
    if (total < GeomEpsilon)
        return false;
    const double s = std::clamp(distance, 0.0, total);
    // Rounding may leave s beyond every segment's end: the last one then serves.
    size_t index = segs.size() - 1;
    double before = 0.0;
    for (size_t i = 0; i < segs.size(); ++i) {
        if (before + segs[i].Length >= s || i + 1 == segs.size()) {
            index = i;
            break;
        }
        before += segs[i].Length;
    }
    const TCurveSeg& seg = segs[index];
    PointOnSegment(seg, std::clamp(s - before, 0.0, seg.Length), point, tangent);
    return true;
}

bool DistanceAtPoint(const TDrawObject* entity, const TPoint3D& point, double& distance)
{
    distance = 0.0;
    TCurveSegs segs;
    if (!BuildCurveSegments(entity, segs))
        return false;
    bool tested = false;
    double best = 0.0;
    // Tests one chord covering the part from `from` to `to` (curve
    // distances) of the chain; the nearest chord so far wins, the first on ties.
    const auto testChord = [&](const TPoint3D& a, const TPoint3D& b, double from, double to) {
        double t;
        const double d = Distance2D(point, ClosestPointOnSegment(point, a, b, t));
        if (!tested || d < best) {
            best = d;
            distance = from + t * (to - from);
        }
        tested = true;
    };
    TPoint3DArray samples;
    double before = 0.0;
    for (const TCurveSeg& seg : segs) {
        if (IsArcBulge(seg.Bulge)) {
            BulgeSegmentToPoints(samples, seg.Start, seg.End, seg.Bulge, 0);
            const size_t chords = samples.size() >= 2 ? samples.size() - 1 : 0;
            const double step = chords > 0 ? seg.Length / static_cast<double>(chords) : 0.0;
            for (size_t k = 0; k < chords; ++k)
                testChord(samples[k], samples[k + 1], before + k * step, before + (k + 1) * step);
        } else {
            testChord(seg.Start, seg.End, before, before + seg.Length);
        }
        before += seg.Length;
    }
    return tested;
}

bool CurveIsClosed(const TDrawObject* entity)
{
    if (dynamic_cast<const TCADCircle*>(entity) != nullptr || dynamic_cast<const TCADEllipse*>(entity) != nullptr)
        return true;
    if (const auto* polyline = dynamic_cast<const TCADPolyline*>(entity))
        return polyline->Closed;
    if (const auto* spline = dynamic_cast<const TCADSpline*>(entity))
        return spline->Closed;
    return false;
}

double ArcSweepThroughPoint(const TPoint3D& start, const TPoint3D& through, const TPoint3D& end,
                            const TPoint3D& centre, bool& counterClockwise)
{
    const auto direction = [&](const TPoint3D& p) { return std::atan2(p.y - centre.y, p.x - centre.x); };
    const double a1 = direction(start);
    // Differences of two directions lie above -2π: one turn lifts them.
    double e = direction(end) - a1;
    if (e < 0.0)
        e += TwoPi;
    double m = direction(through) - a1;
    if (m < 0.0)
        m += TwoPi;
    counterClockwise = m <= e;
    return counterClockwise ? e : TwoPi - e;
}

double ArcEntityBulge(const TCADArc* arc)
{
    if (arc == nullptr || arc->PointCount() < 3)
        return 0.0;
    bool ccw;
    const double sweep =
        ArcSweepThroughPoint(arc->GetPoint(0), arc->GetPoint(1), arc->GetPoint(2), arc->GetCenter(), ccw);
    const double bulge = std::tan(sweep / 4.0);
    return ccw ? bulge : -bulge;
}

} // namespace ordax
