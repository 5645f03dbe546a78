#include "canvas/UDeferredSnap.h"

#include "canvas/USnapGeometry.h"
#include "core/model/USegmentGeometry.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADXLine.h"

#include <algorithm>
#include <cmath>

namespace ordax {

namespace {

bool InSweep(const TDeferredSnap& snap, const TPoint3D& p)
{
    return AngleInSweep(std::atan2(p.y - snap.Center.y, p.x - snap.Center.x), snap.StartAngle, snap.Sweep);
}

// Of the candidates that lie in the arc's sweep, the one nearest to the pick
// point.
bool NearestInSweep(const TDeferredSnap& snap, const TPoint3D* candidates, int32_t count, TPoint3D& point)
{
    bool found = false;
    for (int32_t i = 0; i < count; ++i) {
        if (!InSweep(snap, candidates[i]))
            continue;
        if (!found || Distance2D(candidates[i], snap.PickPoint) < Distance2D(point, snap.PickPoint))
            point = candidates[i];
        found = true;
    }
    return found;
}

// The arc's points where the line through its centre along (nx, ny) meets it.
bool ArcPointAlong(const TDeferredSnap& snap, double nx, double ny, TPoint3D& point)
{
    const TPoint3D c = snap.Center;
    const TPoint3D candidates[2] = {{c.x + snap.Radius * nx, c.y + snap.Radius * ny, c.z},
                                    {c.x - snap.Radius * nx, c.y - snap.Radius * ny, c.z}};
    return NearestInSweep(snap, candidates, 2, point);
}

bool TangentPointFrom(const TDeferredSnap& snap, const TPoint3D& p, TPoint3D& point)
{
    if (Distance2D(p, snap.Center) <= snap.Radius + 1e-10)
        return false;
    TPointPair pts;
    int32_t count = 0;
    TangentPointsFromPoint(p, snap.Center, snap.Radius, pts, count);
    for (int32_t i = 0; i < count; ++i)
        pts[size_t(i)].z = snap.Center.z;
    return NearestInSweep(snap, pts.data(), count, point);
}

void LineDirection(const TDeferredSnap& snap, double& dx, double& dy)
{
    dx = snap.LineEnd.x - snap.LineStart.x;
    dy = snap.LineEnd.y - snap.LineStart.y;
    const double len = std::hypot(dx, dy);
    if (len >= 1e-300) {
        dx /= len;
        dy /= len;
    }
}

// p on the line through the two points; `clamped` keeps it on the segment.
TPoint3D FootOnLine(const TPoint3D& a, const TPoint3D& b, const TPoint3D& p, bool clamped)
{
    double t;
    DistanceToSegment(p, a, b, t);
    if (clamped)
        t = std::clamp(t, 0.0, 1.0);
    return AddPoints(a, ScaleVector(SubPoints(b, a), t));
}

TPoint3D FootOnLine(const TDeferredSnap& snap, const TPoint3D& p)
{
    return FootOnLine(snap.LineStart, snap.LineEnd, p, false);
}

bool UnitDirection(const TPoint3D& from, const TPoint3D& to, double& nx, double& ny)
{
    const double len = Distance2D(from, to);
    if (len < 1e-12)
        return false;
    nx = (to.x - from.x) / len;
    ny = (to.y - from.y) / len;
    return true;
}

// The search for the record under the cursor.
class TDeferredSearch {
public:
    TDeferredSearch(const TPoint3D& cursor, double tol, TOsnapTypes modes, TDeferredSnap& snap, TPoint3D& point)
        : Cursor(cursor), Tol(tol), Modes(modes), Snap(snap), Point(point)
    {
    }

    void OfferLine(const TPoint3D& a, const TPoint3D& b, bool infinite)
    {
        if (!HasOsnap(Modes, ostPerpendicular))
            return;
        const double dx = b.x - a.x, dy = b.y - a.y;
        if (dx * dx + dy * dy < 1e-24)
            return;
        double t;
        double d = DistanceToSegment(Cursor, a, b, t);
        if (infinite)
            d = std::abs((Cursor.x - a.x) * dy - (Cursor.y - a.y) * dx) / std::hypot(dx, dy);
        if (!(d <= Tol && d < Best)) // also when d is no number
            return;
        Best = d;
        Found = true;
        Snap = TDeferredSnap{ostPerpendicular, 0, a, b, {}, 0.0, 0.0, 0.0, Cursor};
        Point = FootOnLine(a, b, Cursor, !infinite);
    }

    void OfferArc(const TSnapArc& arc)
    {
        const bool tangent = HasOsnap(Modes, ostTangent);
        if (!tangent && !HasOsnap(Modes, ostPerpendicular))
            return;
        const double d = DistanceToArc(arc, Cursor);
        if (!(d <= Tol && d < Best)) // also when d is no number
            return;
        Best = d;
        Found = true;
        Snap = TDeferredSnap{tangent ? ostTangent : ostPerpendicular, 1, {}, {}, arc.Center, arc.Radius,
                             arc.StartAngle, arc.Sweep, Cursor};
        if (!NearestArcPoint(arc, Cursor, Point))
            Point = Cursor;
    }

    bool Found = false;

private:
    TPoint3D Cursor;
    double Tol;
    TOsnapTypes Modes;
    TDeferredSnap& Snap;
    TPoint3D& Point;
    double Best = 1e300;
};

// Both ends tangent to two arcs: the common tangent whose touching points
// lie nearest to the two pick points.
bool ResolveTangentPair(const TDeferredSnap& first, const TDeferredSnap& second, TPoint3D& a, TPoint3D& b)
{
    const double dx = second.Center.x - first.Center.x, dy = second.Center.y - first.Center.y;
    const double dd = dx * dx + dy * dy;
    if (dd < 1e-24)
        return false;
    bool found = false;
    double best = 0.0;
    for (const double s : {second.Radius, -second.Radius}) {
        const double k = s - first.Radius;
        double h = dd - k * k;
        if (h < -1e-12)
            continue;
        h = std::max(h, 0.0);
        const double root = std::sqrt(h);
        bool validForThisS = false;
        for (const double sigma : {1.0, -1.0}) {
            if (sigma < 0.0 && root < 1e-12 && validForThisS)
                break;
            const double nx = (dx * k - sigma * dy * root) / dd;
            const double ny = (dy * k + sigma * dx * root) / dd;
            const TPoint3D t1{first.Center.x - first.Radius * nx, first.Center.y - first.Radius * ny, first.Center.z};
            const TPoint3D t2{second.Center.x - s * nx, second.Center.y - s * ny, second.Center.z};
            if (!InSweep(first, t1) || !InSweep(second, t2))
                continue;
            validForThisS = true;
            const double cost = Distance2D(t1, first.PickPoint) + Distance2D(t2, second.PickPoint);
            if (!found || cost < best) {
                best = cost;
                a = t1;
                b = t2;
                found = true;
            }
        }
    }
    return found;
}

bool ResolveArcPair(const TDeferredSnap& first, const TDeferredSnap& second, TPoint3D& a, TPoint3D& b)
{
    double nx, ny;
    if (first.Kind == ostPerpendicular && second.Kind == ostPerpendicular) {
        if (!UnitDirection(first.Center, second.Center, nx, ny))
            return false;
        return ArcPointAlong(first, nx, ny, a) && ArcPointAlong(second, nx, ny, b);
    }
    if (first.Kind == ostTangent)
        return TangentPointFrom(first, second.Center, a) && UnitDirection(second.Center, a, nx, ny) &&
               ArcPointAlong(second, nx, ny, b);
    return TangentPointFrom(second, first.Center, b) && UnitDirection(first.Center, b, nx, ny) &&
           ArcPointAlong(first, nx, ny, a);
}

bool ResolveArcLine(const TDeferredSnap& arc, const TDeferredSnap& line, TPoint3D& arcEnd, TPoint3D& lineEnd)
{
    double dx, dy;
    LineDirection(line, dx, dy);
    const bool found = arc.Kind == ostPerpendicular ? ArcPointAlong(arc, -dy, dx, arcEnd)
                                                    : ArcPointAlong(arc, dx, dy, arcEnd);
    if (found)
        lineEnd = FootOnLine(line, arcEnd);
    return found;
}

} // namespace

bool FindDeferredSnap(const TPoint3D& cursor, double tol, TOsnapTypes modes,
                      const std::vector<TDrawObject*>* candidates, const TDrawObject* exclude, TDeferredSnap& snap,
                      TPoint3D& point)
{
    snap = TDeferredSnap{};
    snap.PickPoint = cursor;
    point = cursor;
    // A cursor that is no number is near nothing.
    if (candidates == nullptr || !IsFiniteSnapPoint(cursor) ||
        (!HasOsnap(modes, ostPerpendicular) && !HasOsnap(modes, ostTangent)))
        return false;
    TDeferredSearch search(cursor, tol, modes, snap, point);
    for (const TDrawObject* obj : *candidates) {
        if (obj == exclude || !IsSnappable(obj))
            continue;
        if (dynamic_cast<const TCADLine*>(obj) != nullptr) {
            if (obj->PointCount() > 1)
                search.OfferLine(obj->GetPoint(0), obj->GetPoint(1), false);
        } else if (dynamic_cast<const TCADXLine*>(obj) != nullptr) {
            // Only the direction from the base point to the second vertex counts.
            double nx, ny;
            const TPoint3D base = obj->GetPoint(0);
            if (obj->PointCount() > 1 && UnitDirection(base, obj->GetPoint(1), nx, ny))
                search.OfferLine(base, TPoint3D{base.x + nx, base.y + ny, base.z}, true);
        } else {
            ForEachCurvePiece(
                obj, [&](const TSnapArc& arc) { search.OfferArc(arc); },
                [&](const TPoint3D& a, const TPoint3D& b) { search.OfferLine(a, b, false); });
        }
    }
    return search.Found;
}

namespace {

bool ResolveAgainstPoint(const TDeferredSnap& snap, const TPoint3D& p, TPoint3D& point)
{
    point = p;
    double nx, ny;
    if (snap.Kind == ostPerpendicular && snap.IsArc == 1)
        return UnitDirection(snap.Center, p, nx, ny) && ArcPointAlong(snap, nx, ny, point);
    if (snap.Kind == ostPerpendicular && snap.IsArc == 0) {
        point = FootOnLine(snap, p);
        return true;
    }
    if (snap.Kind == ostTangent && snap.IsArc == 1)
        return TangentPointFrom(snap, p, point);
    return false;
}

bool ResolvePair(const TDeferredSnap& first, const TDeferredSnap& second, TPoint3D& a, TPoint3D& b)
{
    a = first.PickPoint;
    b = second.PickPoint;
    if (first.Kind == ostNone || second.Kind == ostNone)
        return false;
    if (first.IsArc == 1 && second.IsArc == 1) {
        if (first.Kind == ostTangent && second.Kind == ostTangent)
            return ResolveTangentPair(first, second, a, b);
        return ResolveArcPair(first, second, a, b);
    }
    if (first.IsArc == 0 && second.IsArc == 0) {
        double d1x, d1y, d2x, d2y;
        LineDirection(first, d1x, d1y);
        LineDirection(second, d2x, d2y);
        if (std::abs(d1x * d2y - d1y * d2x) > 1e-9)
            return false;
        a = FootOnLine(first, first.PickPoint);
        b = FootOnLine(second, a);
        return true;
    }
    if (first.IsArc == 1)
        return ResolveArcLine(first, second, a, b);
    return ResolveArcLine(second, first, b, a);
}

} // namespace

// A value that is no number gives no point rather than one nowhere.
bool ResolveDeferredSnap(const TDeferredSnap& snap, const TPoint3D& p, TPoint3D& point)
{
    return ResolveAgainstPoint(snap, p, point) && IsFiniteSnapPoint(point);
}

bool ResolveDeferredPair(const TDeferredSnap& first, const TDeferredSnap& second, TPoint3D& a, TPoint3D& b)
{
    return ResolvePair(first, second, a, b) && IsFiniteSnapPoint(a) && IsFiniteSnapPoint(b);
}

} // namespace ordax
