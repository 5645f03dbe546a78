#include "core/model/UCurveSampling.h"

#include "core/model/UDrawObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;

bool IsArcBulge(double bulge) { return std::abs(bulge) >= GeomEpsilon; }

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

void AppendCurveSegment(TCurveSegs& segs, const TPoint3D& start, const TPoint3D& end, double bulge)
{
    const double length = IsArcBulge(bulge)
                              ? 4.0 * std::atan(std::abs(bulge)) * std::abs(BulgeRadius(start, end, bulge))
                              : Distance3D(start, end);
    segs.push_back(TCurveSeg{start, end, bulge, length});
}

bool AppendOutlineSegments(const TDrawObject& entity, TCurveSegs& segs)
{
    TPoint3DArray points;
    entity.GetOutlinePoints(points);
    if (points.size() < 2)
        return false;
    segs.reserve(points.size() - 1);
    for (size_t i = 0; i + 1 < points.size(); ++i)
        AppendCurveSegment(segs, points[i], points[i + 1], 0.0);
    return true;
}

bool BuildCurveSegments(const TDrawObject* entity, TCurveSegs& segs)
{
    segs.clear();
    if (entity == nullptr)
        return false;
    return entity->AppendCurveSegments(segs);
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

bool CurveIsClosed(const TDrawObject* entity) { return entity != nullptr && entity->IsChainClosed(); }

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

} // namespace ordax
