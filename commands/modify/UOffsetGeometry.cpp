#include "commands/modify/UOffsetGeometry.h"

#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADEllipse.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADRectangle.h"
#include "entities/basic/UCADSpline.h"
#include "entities/basic/UCADXLine.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace ordax {

namespace {

constexpr double DegenerateLength = 1e-10;
constexpr double DegenerateDirection = 1e-12;
// The radius a polyline arc keeps for its ends when the offset would turn
// it inside out; its bulge is dropped.
constexpr double CollapsedArcRadius = 0.001;
constexpr int32_t EllipseFitPoints = 72;

bool IsFinitePoint(const TPoint3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// The unit left normal of the direction; false when it is too short.
bool LeftNormal(double dx, double dy, double minLength, TPoint3D& normal)
{
    const double length = std::hypot(dx, dy);
    if (!(length >= minLength))
        return false;
    normal = TPoint3D{-dy / length, dx / length, 0.0};
    return true;
}

// Whether the point lies right of the direction's line through `from`.
bool OnRightSide(const TPoint3D& from, const TPoint3D& leftNormal, const TPoint3D& point)
{
    return (point.x - from.x) * leftNormal.x + (point.y - from.y) * leftNormal.y < 0.0;
}

TPoint3D MovedXY(const TPoint3D& p, const TPoint3D& normal, double d)
{
    return TPoint3D{p.x + normal.x * d, p.y + normal.y * d, p.z};
}

// The point scaled about the centre in x and y, keeping its z.
TPoint3D ScaledAbout(const TPoint3D& centre, const TPoint3D& p, double factor)
{
    return TPoint3D{centre.x + (p.x - centre.x) * factor, centre.y + (p.y - centre.y) * factor, p.z};
}

// A circle's or arc's radius moved away from the side point's side: outwards
// when the point is not inside.
double OffsetRadius(const TPoint3D& centre, double radius, double distance, const TPoint3D& sidePoint)
{
    return Distance3D(sidePoint, centre) >= radius ? radius + distance : radius - distance;
}

template <class TKind>
std::unique_ptr<TKind> NewLike(TCADCanvas* canvas, const TDrawObject& source)
{
    auto made = std::make_unique<TKind>(canvas);
    source.CopyPropertiesTo(*made);
    return made;
}

std::unique_ptr<TDrawObject> OffsetLine(TCADCanvas* canvas, const TCADLine& line, double distance,
                                        const TPoint3D& sidePoint)
{
    const TPoint3D p0 = line.GetPoint(0), p1 = line.GetPoint(1);
    TPoint3D n;
    if (line.PointCount() < 2 || !LeftNormal(p1.x - p0.x, p1.y - p0.y, DegenerateLength, n))
        return nullptr;
    const double d = OnRightSide(p0, n, sidePoint) ? -distance : distance;
    auto made = NewLike<TCADLine>(canvas, line);
    made->AddPoint(MovedXY(p0, n, d));
    made->AddPoint(MovedXY(p1, n, d));
    return made;
}

std::unique_ptr<TDrawObject> OffsetCircle(TCADCanvas* canvas, const TCADCircle& circle, double distance,
                                          const TPoint3D& sidePoint)
{
    if (!(circle.Radius >= DegenerateLength))
        return nullptr;
    const double radius = OffsetRadius(circle.GetCenter(), circle.Radius, distance, sidePoint);
    if (!(radius > 0.0))
        return nullptr;
    auto made = NewLike<TCADCircle>(canvas, circle);
    made->SetCenter(circle.GetCenter());
    made->Radius = radius;
    return made;
}

std::unique_ptr<TDrawObject> OffsetArc(TCADCanvas* canvas, const TCADArc& arc, double distance,
                                       const TPoint3D& sidePoint)
{
    if (arc.PointCount() < 3)
        return nullptr;
    const TPoint3D centre = arc.GetCenter();
    const double radius = arc.GetRadius();
    if (!(radius >= DegenerateLength))
        return nullptr;
    const double newRadius = OffsetRadius(centre, radius, distance, sidePoint);
    if (!(newRadius > 0.0))
        return nullptr;
    auto made = NewLike<TCADArc>(canvas, arc);
    for (int32_t i = 0; i < 3; ++i)
        made->AddPoint(ScaledAbout(centre, arc.GetPoint(i), newRadius / radius));
    return made;
}

std::unique_ptr<TDrawObject> OffsetXLine(TCADCanvas* canvas, const TCADXLine& xline, double distance,
                                         const TPoint3D& sidePoint)
{
    const TPoint3D base = xline.GetBasePoint();
    TPoint3D n;
    if (!LeftNormal(xline.GetDirectionX(), xline.GetDirectionY(), DegenerateDirection, n))
        n = TPoint3D{0.0, 1.0, 0.0};
    const double d = OnRightSide(base, n, sidePoint) ? -distance : distance;
    const TPoint3D newBase = MovedXY(base, n, d);
    const double angle = xline.GetAngle() * std::numbers::pi / 180.0;
    const TPoint3D second{newBase.x + std::cos(angle), newBase.y + std::sin(angle), 0.0};
    auto made = std::make_unique<TCADXLine>(canvas, newBase, second);
    xline.CopyPropertiesTo(*made);
    return made;
}

struct TPlanBox {
    double MinX, MaxX, MinY, MaxY;
};

TPlanBox RectangleBox(const TDrawObject& rectangle)
{
    const TPoint3D a = rectangle.GetPoint(0), b = rectangle.GetPoint(1);
    return TPlanBox{std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
}

std::unique_ptr<TDrawObject> OffsetRectangle(TCADCanvas* canvas, const TCADRectangle& rectangle, double distance,
                                             const TPoint3D& sidePoint)
{
    if (rectangle.PointCount() < 2)
        return nullptr;
    const TPlanBox box = RectangleBox(rectangle);
    const bool inside = box.MinX < sidePoint.x && sidePoint.x < box.MaxX && box.MinY < sidePoint.y &&
                        sidePoint.y < box.MaxY;
    const double d = inside ? -distance : distance;
    if (!(2.0 * d + (box.MaxX - box.MinX) > DegenerateLength) || !(2.0 * d + (box.MaxY - box.MinY) > DegenerateLength))
        return nullptr;
    auto made = std::make_unique<TCADRectangle>(
        canvas, TPoint3D{box.MinX - d, box.MinY - d, rectangle.GetPoint(0).z},
        TPoint3D{box.MaxX + d, box.MaxY + d, rectangle.GetPoint(1).z});
    rectangle.CopyPropertiesTo(*made);
    return made;
}

// One polyline segment moved sideways: its new ends, and whether a bulged
// segment's arc keeps a positive radius.
struct TOffsetSegment {
    TPoint3D Start, End;
    bool KeepsBulge = false;
};

TOffsetSegment OffsetPolylineSegment(const TPoint3D& a, const TPoint3D& b, double bulge, double d)
{
    TOffsetSegment segment{a, b, false};
    if (std::abs(bulge) < DegenerateLength) {
        TPoint3D n;
        if (LeftNormal(b.x - a.x, b.y - a.y, DegenerateLength, n)) {
            segment.Start = MovedXY(a, n, d);
            segment.End = MovedXY(b, n, d);
        }
        return segment;
    }
    TPoint3D centre;
    double radius = 0.0, startAngle = 0.0, endAngle = 0.0;
    BulgeToArc(a, b, bulge, centre, radius, startAngle, endAngle);
    radius = std::abs(radius);
    if (!(radius >= DegenerateLength))
        return segment;
    // A counter-clockwise arc (positive bulge) has its centre on the left.
    const bool towardsCentre = (bulge > 0.0) == (d > 0.0);
    double newRadius = towardsCentre ? radius - std::abs(d) : radius + std::abs(d);
    segment.KeepsBulge = newRadius > 0.0;
    if (!segment.KeepsBulge)
        newRadius = CollapsedArcRadius;
    segment.Start = ScaledAbout(centre, a, newRadius / radius);
    segment.End = ScaledAbout(centre, b, newRadius / radius);
    return segment;
}

// Where the lines of two neighbouring offset segments meet, at the z of
// their shared vertex; false when they are parallel.
bool Corner(const TOffsetSegment& first, const TOffsetSegment& second, double z, TPoint3D& corner)
{
    double t = 0.0, u = 0.0;
    if (!LineLineIntersection2D(first.Start, first.End, second.Start, second.End, corner, t, u) ||
        !IsFinitePoint(corner))
        return false;
    corner.z = z;
    return true;
}

std::unique_ptr<TDrawObject> OffsetPolyline(TCADCanvas* canvas, const TCADPolyline& polyline, double distance,
                                            const TPoint3D& sidePoint)
{
    const int32_t n = polyline.PointCount();
    if (n < 2)
        return nullptr;
    const bool closed = polyline.Closed;
    const int32_t segments = closed ? n : n - 1;
    const auto vertex = [&](int32_t i) { return polyline.GetPoint(i % n); };
    double d = distance;
    for (int32_t i = 0; i < segments; ++i) {
        TPoint3D normal;
        const TPoint3D a = vertex(i), b = vertex(i + 1);
        if (LeftNormal(b.x - a.x, b.y - a.y, DegenerateLength, normal)) {
            d = OnRightSide(a, normal, sidePoint) ? -distance : distance;
            break;
        }
    }
    std::vector<TOffsetSegment> moved;
    moved.reserve(segments);
    for (int32_t i = 0; i < segments; ++i)
        moved.push_back(OffsetPolylineSegment(vertex(i), vertex(i + 1), polyline.GetBulge(i), d));

    TPoint3DArray points{moved.front().Start};
    for (int32_t i = 0; i + 1 < segments; ++i) {
        TPoint3D corner;
        points.push_back(Corner(moved[i], moved[i + 1], vertex(i + 1).z, corner) ? corner : moved[i].End);
    }
    TPoint3D closing;
    if (closed && Corner(moved.back(), moved.front(), vertex(0).z, closing)) {
        points.push_back(closing);
        points.front() = closing;
    } else {
        points.push_back(moved.back().End);
    }

    auto made = NewLike<TCADPolyline>(canvas, polyline);
    made->Closed = closed;
    made->SetVertices(points);
    for (int32_t i = 0; i < segments; ++i)
        if (moved[i].KeepsBulge)
            made->SetBulge(i, polyline.GetBulge(i));
    made->SplineFlag = polyline.SplineFlag;
    made->SplineType = polyline.SplineType;
    made->RecalcBounds();
    return made;
}

std::unique_ptr<TDrawObject> OffsetEllipse(TCADCanvas* canvas, const TCADEllipse& ellipse, double distance,
                                           const TPoint3D& sidePoint)
{
    const double a = ellipse.RadiusX, b = ellipse.RadiusY;
    if (!(a >= DegenerateLength) || !(b >= DegenerateLength))
        return nullptr;
    const TPoint3D centre = ellipse.GetCenter();
    const double d = Distance3D(sidePoint, centre) >= std::max(a, b) ? distance : -distance;
    const double rotation = ellipse.Rotation * std::numbers::pi / 180.0;
    const double c = std::cos(rotation), s = std::sin(rotation);
    auto made = NewLike<TCADSpline>(canvas, ellipse);
    made->SetClosed(true);
    for (int32_t k = 0; k < EllipseFitPoints; ++k) {
        const double t = 2.0 * std::numbers::pi * k / EllipseFitPoints;
        const double px = a * std::cos(t), py = b * std::sin(t);
        const double nx = std::cos(t) / a, ny = std::sin(t) / b;
        const double length = std::hypot(nx, ny);
        if (length < DegenerateDirection)
            continue;
        const double ox = px + nx / length * d, oy = py + ny / length * d;
        made->AddFitPoint(TPoint3D{centre.x + c * ox - s * oy, centre.y + s * ox + c * oy, 0.0});
    }
    return made;
}

std::unique_ptr<TDrawObject> OffsetSpline(TCADCanvas* canvas, const TCADSpline& spline, double distance,
                                          const TPoint3D& sidePoint)
{
    const int32_t n = spline.PointCount();
    if (n < 2)
        return nullptr;
    double d = distance;
    for (int32_t i = 0; i + 1 < n; ++i) {
        TPoint3D normal;
        const TPoint3D a = spline.GetPoint(i), b = spline.GetPoint(i + 1);
        if (LeftNormal(b.x - a.x, b.y - a.y, DegenerateDirection, normal)) {
            d = OnRightSide(a, normal, sidePoint) ? -distance : distance;
            break;
        }
    }
    auto made = NewLike<TCADSpline>(canvas, spline);
    made->SetClosed(spline.Closed);
    made->SetTension(spline.Tension);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t prev = spline.Closed ? (i + n - 1) % n : std::max(i - 1, 0);
        const int32_t next = spline.Closed ? (i + 1) % n : std::min(i + 1, n - 1);
        const TPoint3D p = spline.GetPoint(i), from = spline.GetPoint(prev), to = spline.GetPoint(next);
        TPoint3D normal;
        if (LeftNormal(to.x - from.x, to.y - from.y, DegenerateDirection, normal))
            made->AddFitPoint(TPoint3D{p.x + normal.x * d, p.y + normal.y * d, 0.0});
        else
            made->AddFitPoint(p);
    }
    return made;
}

// Outside: how far the point lies beyond the box in x or in y, whichever is
// more; inside or on it: how far the nearest side is.
double RectangleThroughDistance(const TDrawObject& rectangle, const TPoint3D& p)
{
    const TPlanBox box = RectangleBox(rectangle);
    const bool inside = box.MinX <= p.x && p.x <= box.MaxX && box.MinY <= p.y && p.y <= box.MaxY;
    if (inside)
        return std::min({p.x - box.MinX, box.MaxX - p.x, p.y - box.MinY, box.MaxY - p.y});
    const double beyondX = std::max({box.MinX - p.x, p.x - box.MaxX, 0.0});
    const double beyondY = std::max({box.MinY - p.y, p.y - box.MaxY, 0.0});
    return std::max(beyondX, beyondY);
}

} // namespace

std::unique_ptr<TDrawObject> OffsetEntity(TCADCanvas* canvas, const TDrawObject& source, double distance,
                                          const TPoint3D& sidePoint)
{
    if (!std::isfinite(distance) || !IsFinitePoint(sidePoint))
        return nullptr;
    if (const auto* line = dynamic_cast<const TCADLine*>(&source))
        return OffsetLine(canvas, *line, distance, sidePoint);
    if (const auto* circle = dynamic_cast<const TCADCircle*>(&source))
        return OffsetCircle(canvas, *circle, distance, sidePoint);
    if (const auto* arc = dynamic_cast<const TCADArc*>(&source))
        return OffsetArc(canvas, *arc, distance, sidePoint);
    if (const auto* xline = dynamic_cast<const TCADXLine*>(&source))
        return OffsetXLine(canvas, *xline, distance, sidePoint);
    if (const auto* rectangle = dynamic_cast<const TCADRectangle*>(&source))
        return OffsetRectangle(canvas, *rectangle, distance, sidePoint);
    if (const auto* polyline = dynamic_cast<const TCADPolyline*>(&source))
        return OffsetPolyline(canvas, *polyline, distance, sidePoint);
    if (const auto* ellipse = dynamic_cast<const TCADEllipse*>(&source))
        return OffsetEllipse(canvas, *ellipse, distance, sidePoint);
    if (const auto* spline = dynamic_cast<const TCADSpline*>(&source))
        return OffsetSpline(canvas, *spline, distance, sidePoint);
    return nullptr;
}

double ThroughDistance(const TDrawObject& source, const TPoint3D& point)
{
    if (const auto* circle = dynamic_cast<const TCADCircle*>(&source))
        return std::abs(Distance3D(point, circle->GetCenter()) - circle->Radius);
    // An arc's offset through the point lies on the circle through it.
    if (const auto* arc = dynamic_cast<const TCADArc*>(&source); arc != nullptr && arc->PointCount() >= 3)
        return std::abs(Distance3D(point, arc->GetCenter()) - arc->GetRadius());
    if (source.PointCount() < 2)
        return 0.0;
    if (dynamic_cast<const TCADRectangle*>(&source) != nullptr)
        return RectangleThroughDistance(source, point);
    double t = 0.0;
    const TPoint3D nearest = ClosestPointOnSegment(point, source.GetPoint(0), source.GetPoint(source.PointCount() - 1), t);
    return Distance3D(point, nearest);
}

} // namespace ordax
