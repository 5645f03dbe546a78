#include "core/render/UCADTracking.h"

#include "core/model/UCADDraftingVars.h"
#include "core/model/UUnitFormat.h"
#include "core/render/UCADUcs.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

// Directions closer than this (sine of the angle between them) never cross.
constexpr double ParallelTolerance = 1e-6;
// Stands for "behind the origin": larger than any sensible tolerance.
constexpr double BehindOrigin = 1e300;
// A crossing counts when it lies this many tolerances from the cursor.
constexpr double CrossingReach = 3.0;

// Where the cursor lies relative to one ray.
struct TRayMeasure {
    double Cos = 1.0;
    double Sin = 0.0;
    double Along = 0.0;
    double Across = 0.0; // unsigned; BehindOrigin when Along is negative
};

TRayMeasure MeasureRay(const TTrackRay& ray, const TPoint3D& cursor)
{
    TRayMeasure m;
    m.Cos = std::cos(ray.Angle * RadiansPerDegree);
    m.Sin = std::sin(ray.Angle * RadiansPerDegree);
    const double dx = cursor.x - ray.Origin.x;
    const double dy = cursor.y - ray.Origin.y;
    m.Along = dx * m.Cos + dy * m.Sin;
    m.Across = m.Along < 0 ? BehindOrigin : std::abs(dx * m.Sin - dy * m.Cos);
    return m;
}

double PlaneDistance(const TPoint3D& a, const TPoint3D& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

// How far apart two angles in degrees are, across the 0/360 seam.
double AngleGap(double candidate, double target)
{
    const double d = candidate - target;
    return std::abs(d - std::nearbyint(d / 360.0) * 360.0);
}

// Rounds to a multiple of the spacing; a spacing of nothing snaps nothing.
double SnapToSpacing(double value, double spacing)
{
    return std::abs(spacing) > GeomEpsilon ? std::nearbyint(value / spacing) * spacing : value;
}

// Keeps the magnitude of `value` and the side of `cursorSide` (zero counts
// as the positive side).
double OnCursorSide(double value, double cursorSide)
{
    return cursorSide < 0 ? -std::abs(value) : std::abs(value);
}

} // namespace

double NormalizeTrackAngle(double degrees)
{
    const double a = degrees - std::floor(degrees / 360.0) * 360.0;
    return a > 359.999999999 ? 0.0 : a;
}

void InitTrackRay(TTrackRay& ray, int32_t kind, const TPoint3D& origin, double angle, std::string_view label)
{
    ray.Kind = kind;
    ray.Origin = origin;
    ray.Angle = NormalizeTrackAngle(angle);
    ray.Label = std::string(label);
    ray.UseOwnBase = false;
    ray.BaseAngle = 0.0;
}

void InitTrackLabelFormat(TTrackLabelFormat& format, int32_t lUnits, int32_t luPrec, int32_t aUnits,
                          int32_t auPrec)
{
    format.UseUnits = true;
    format.LUnits = lUnits;
    format.LUPrec = luPrec;
    format.AUnits = aUnits;
    format.AUPrec = auPrec;
}

bool SnapPolarAngle(const TPoint3D& origin, const TPoint3D& cursor, double increment,
                    std::string_view additionalAngles, double baseAngle, double& angle)
{
    angle = 0.0;
    if (PlaneDistance(origin, cursor) < GeomEpsilon)
        return false;
    const double step = ValidPolarIncrement(increment);
    const double cursorAngle = std::atan2(cursor.y - origin.y, cursor.x - origin.x) * DegreesPerRadian;

    double best = std::nearbyint((cursorAngle - baseAngle) / step) * step + baseAngle;
    double bestGap = AngleGap(best, cursorAngle);
    for (const std::string& entry : ParseAngleList(additionalAngles)) {
        double extra = 0.0; // stays 0 for an entry that is not a number
        TryReadNumber(entry, extra);
        const double candidate = extra + baseAngle;
        const double gap = AngleGap(candidate, cursorAngle);
        if (gap < bestGap) {
            best = candidate;
            bestGap = gap;
        }
    }
    angle = NormalizeTrackAngle(best);
    return true;
}

TTrackHit FindTrackHit(const TTrackRayArray& rays, const TPoint3D& cursor, double tolerance,
                       double snapDistance, double baseAngle, const TTrackLabelFormat& format)
{
    TTrackHit hit;
    hit.Point = cursor;

    const int32_t count = static_cast<int32_t>(rays.size());
    int32_t bestIndex = -1;
    TRayMeasure best;
    for (int32_t k = 0; k < count; ++k) {
        const TRayMeasure m = MeasureRay(rays[k], cursor);
        if (m.Across <= tolerance && (bestIndex < 0 || m.Across < best.Across)) {
            bestIndex = k;
            best = m;
        }
    }
    if (bestIndex < 0)
        return hit;

    int32_t secondIndex = -1;
    TRayMeasure second;
    for (int32_t k = 0; k < count; ++k) {
        if (k == bestIndex)
            continue;
        const TRayMeasure m = MeasureRay(rays[k], cursor);
        if (m.Across > tolerance || std::abs(best.Cos * m.Sin - best.Sin * m.Cos) < ParallelTolerance)
            continue;
        if (secondIndex < 0 || m.Across < second.Across) {
            secondIndex = k;
            second = m;
        }
    }

    const TTrackRay& bestRay = rays[bestIndex];
    hit.Found = true;
    hit.Rays[0] = bestRay;
    hit.RayCount = 1;

    if (secondIndex >= 0) {
        const TTrackRay& secondRay = rays[secondIndex];
        const double h = best.Cos * second.Sin - best.Sin * second.Cos;
        const double t = ((secondRay.Origin.x - bestRay.Origin.x) * second.Sin -
                          (secondRay.Origin.y - bestRay.Origin.y) * second.Cos) / h;
        const TPoint3D crossing{bestRay.Origin.x + t * best.Cos, bestRay.Origin.y + t * best.Sin, cursor.z};
        if (PlaneDistance(crossing, cursor) <= CrossingReach * tolerance) {
            hit.Point = crossing;
            hit.Rays[1] = secondRay;
            hit.RayCount = 2;
            hit.Label = TrackRayLabel(bestRay, crossing, baseAngle, format) + ",  " +
                        TrackRayLabel(secondRay, crossing, baseAngle, format);
            return hit;
        }
    }

    double along = best.Along;
    if (snapDistance > GeomEpsilon && bestRay.Kind == trkPolar)
        along = std::nearbyint(along / snapDistance) * snapDistance;
    hit.Point = {bestRay.Origin.x + along * best.Cos, bestRay.Origin.y + along * best.Sin, cursor.z};
    hit.Label = TrackRayLabel(bestRay, hit.Point, baseAngle, format);
    return hit;
}

std::string TrackRayLabel(const TTrackRay& ray, const TPoint3D& point, double baseAngle,
                          const TTrackLabelFormat& format)
{
    const double base = ray.UseOwnBase ? ray.BaseAngle : baseAngle;
    const double shownAngle = NormalizeTrackAngle(ray.Angle - base);
    const double distance = PlaneDistance(ray.Origin, point);
    if (!format.UseUnits)
        return fmt::sprintf("%s: %s < %s°", ray.Label, FormatFloatInvariant(distance, 4),
                            FormatTrimmedDecimals(shownAngle, 4));
    std::string text = ray.Label + ": " + FormatDistance(distance, format.LUnits, format.LUPrec) + " < " +
                       FormatAngleInput(shownAngle * RadiansPerDegree, format.AUnits, format.AUPrec, 0.0, 0, 0);
    if (format.AUnits == aumDegrees)
        text += "°";
    return text;
}

TPoint3D ApplyDynInputLock(const TDynInputLock& lock, const TPoint3D& basePoint, const TPoint3D& cursor)
{
    const bool lockedFirst = lock.Locked[0];
    const bool lockedSecond = lock.Locked[1];
    if (!lockedFirst && !lockedSecond)
        return cursor;
    const double dx = cursor.x - basePoint.x;
    const double dy = cursor.y - basePoint.y;

    switch (lock.Mode) {
    case dimAlongAcross: {
        const double c = std::cos(lock.Angle);
        const double s = std::sin(lock.Angle);
        double u = dx * c + dy * s;
        double v = dy * c - dx * s;
        if (lockedFirst)
            u = OnCursorSide(lock.Value1, u);
        if (lockedSecond)
            v = OnCursorSide(lock.Value2, v);
        return {basePoint.x + u * c - v * s, basePoint.y + u * s + v * c, basePoint.z};
    }
    case dimCartesian: {
        TPoint3D p = cursor;
        if (lockedFirst)
            p.x = lock.Value1 + (lock.Relative ? basePoint.x : 0.0);
        if (lockedSecond)
            p.y = lock.Value2 + (lock.Relative ? basePoint.y : 0.0);
        return p;
    }
    case dimPolar: {
        double dirX = 1.0;
        double dirY = 0.0;
        double distance = 0.0;
        if (lockedSecond) {
            dirX = std::cos(lock.Value2 * RadiansPerDegree);
            dirY = std::sin(lock.Value2 * RadiansPerDegree);
            distance = std::abs(dx * dirX + dy * dirY);
        } else {
            distance = std::hypot(dx, dy);
            if (distance >= GeomEpsilon) {
                dirX = dx / distance;
                dirY = dy / distance;
            }
        }
        if (lockedFirst)
            distance = lock.Value1;
        return {basePoint.x + distance * dirX, basePoint.y + distance * dirY, basePoint.z};
    }
    default:
        return cursor;
    }
}

TPoint3D ApplyDynInputLockInUcs(const TDynInputLock& lock, const TUcsFrame& frame, const TPoint3D& basePoint,
                                const TPoint3D& cursor)
{
    return UcsToWcs(frame, ApplyDynInputLock(lock, WcsToUcs(frame, basePoint), WcsToUcs(frame, cursor)));
}

TPoint3D OrthoConstrainInUcs(const TUcsFrame& frame, const TPoint3D& basePoint, const TPoint3D& cursor)
{
    const TPoint3D base = WcsToUcs(frame, basePoint);
    TPoint3D p = WcsToUcs(frame, cursor);
    if (std::abs(p.y - base.y) > std::abs(p.x - base.x))
        p.x = base.x;
    else
        p.y = base.y;
    return UcsToWcs(frame, p);
}

TPoint3D SnapToGridInUcs(const TUcsFrame& frame, const TPoint3D& point, double spacingX, double spacingY)
{
    TPoint3D p = WcsToUcs(frame, point);
    p.x = SnapToSpacing(p.x, spacingX);
    p.y = SnapToSpacing(p.y, spacingY);
    return UcsToWcs(frame, p);
}

bool ParseTrackNumber(std::string_view text, bool commaAsDecimal, double& value)
{
    value = 0.0;
    std::string number(TrimBlanks(text));
    if (commaAsDecimal)
        std::replace(number.begin(), number.end(), ',', '.');
    return !number.empty() && TryReadNumber(number, value);
}

} // namespace ordax
