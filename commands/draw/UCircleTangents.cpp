#include "commands/draw/UCircleTangents.h"

#include "commands/draw/UDrawCommands.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace ordax {

namespace {

// Lengths and radii at or below this are degenerate.
constexpr double SizeTolerance = 1e-9;
// Sines of crossing angles and centre gaps below this do not intersect.
constexpr double CrossTolerance = 1e-12;
// A squared half-chord down to minus this times r² still touches.
constexpr double TouchTolerance = 1e-9;
constexpr double TwoPi = 2.0 * std::numbers::pi;

// A line through Origin along the unit vector Direction, or a circle.
struct TOffsetShape {
    bool IsLine = false;
    TPoint3D Origin;
    double DirX = 0.0, DirY = 0.0;
    double Radius = 0.0;
};

TTangentTarget LineTarget(const TPoint3D& a, const TPoint3D& b, const TPoint3D& pick)
{
    TTangentTarget target;
    target.IsLine = true;
    target.LineStart = a;
    target.LineEnd = b;
    target.PickPoint = pick;
    return target;
}

TTangentTarget CircleTarget(const TPoint3D& centre, double radius, const TPoint3D& pick)
{
    TTangentTarget target;
    target.Center = centre;
    target.Radius = radius;
    target.PickPoint = pick;
    return target;
}

// The plan distance from the pick to the arc of a bulged segment.
double DistanceToBulgedSegment(const TPoint3D& pick, const TPoint3D& a, const TPoint3D& b, double bulge,
                               TPoint3D& centre, double& radius)
{
    double startAngle, endAngle;
    BulgeToArc(a, b, bulge, centre, radius, startAngle, endAngle);
    radius = std::abs(radius);
    const double sweep = 4.0 * std::atan(bulge);
    double turn = AngleOf(centre, pick) - AngleOf(centre, a);
    if (sweep < 0.0)
        turn = -turn;
    turn -= std::floor(turn / TwoPi) * TwoPi;
    if (turn <= std::abs(sweep))
        return std::abs(PlanDistance(centre, pick) - radius);
    return std::min(PlanDistance(pick, a), PlanDistance(pick, b));
}

bool PolylineTarget(const TCADPolyline& polyline, const TPoint3D& pick, TTangentTarget& target, double& distance)
{
    const int32_t count = polyline.PointCount();
    if (count < 2)
        return false;
    const int32_t segments = polyline.Closed ? count : count - 1;
    bool found = false;
    distance = std::numeric_limits<double>::infinity();
    for (int32_t i = 0; i < segments; ++i) {
        const TPoint3D a = polyline.GetPoint(i);
        const TPoint3D b = polyline.GetPoint((i + 1) % count);
        if (!(PlanDistance(a, b) > SizeTolerance))
            continue;
        const double bulge = polyline.GetBulge(i);
        TTangentTarget candidate;
        double d;
        if (std::abs(bulge) > GeomEpsilon) {
            TPoint3D centre;
            double radius;
            d = DistanceToBulgedSegment(pick, a, b, bulge, centre, radius);
            candidate = CircleTarget(centre, radius, pick);
        } else {
            d = DistanceToSegment(pick, a, b);
            candidate = LineTarget(a, b, pick);
        }
        if (d < distance) {
            distance = d;
            target = candidate;
            found = true;
        }
    }
    return found;
}

std::vector<TOffsetShape> OffsetsOf(const TTangentTarget& target, double radius)
{
    std::vector<TOffsetShape> shapes;
    if (target.IsLine) {
        const double length = PlanDistance(target.LineStart, target.LineEnd);
        const double dx = (target.LineEnd.x - target.LineStart.x) / length;
        const double dy = (target.LineEnd.y - target.LineStart.y) / length;
        for (const double side : {1.0, -1.0}) {
            TOffsetShape line{true, target.LineStart, dx, dy, 0.0};
            line.Origin.x -= side * dy * radius;
            line.Origin.y += side * dx * radius;
            shapes.push_back(line);
        }
        return shapes;
    }
    shapes.push_back(TOffsetShape{false, target.Center, 0.0, 0.0, target.Radius + radius});
    if (std::abs(target.Radius - radius) > SizeTolerance * radius)
        shapes.push_back(TOffsetShape{false, target.Center, 0.0, 0.0, std::abs(target.Radius - radius)});
    return shapes;
}

// The points at ± the half-chord from the foot, when the squared half-chord
// allows them.
void AddChordPoints(const TPoint3D& foot, double dirX, double dirY, double halfChordSquared, double radius,
                    std::vector<TPoint3D>& points)
{
    if (halfChordSquared < -TouchTolerance * radius * radius)
        return;
    const double h = std::sqrt(std::max(0.0, halfChordSquared));
    points.push_back(TPoint3D{foot.x + dirX * h, foot.y + dirY * h, foot.z});
    if (h > CrossTolerance * radius)
        points.push_back(TPoint3D{foot.x - dirX * h, foot.y - dirY * h, foot.z});
}

void LineCircleIntersections(const TOffsetShape& line, const TOffsetShape& circle, std::vector<TPoint3D>& points)
{
    const double t = (circle.Origin.x - line.Origin.x) * line.DirX + (circle.Origin.y - line.Origin.y) * line.DirY;
    const TPoint3D foot{line.Origin.x + line.DirX * t, line.Origin.y + line.DirY * t, line.Origin.z};
    const double e = PlanDistance(foot, circle.Origin);
    AddChordPoints(foot, line.DirX, line.DirY, circle.Radius * circle.Radius - e * e, circle.Radius, points);
}

void Intersections(const TOffsetShape& s1, const TOffsetShape& s2, std::vector<TPoint3D>& points)
{
    if (s1.IsLine && s2.IsLine) {
        const double cross = s1.DirX * s2.DirY - s1.DirY * s2.DirX;
        if (std::abs(cross) < CrossTolerance)
            return;
        const double t = ((s2.Origin.x - s1.Origin.x) * s2.DirY - (s2.Origin.y - s1.Origin.y) * s2.DirX) / cross;
        points.push_back(TPoint3D{s1.Origin.x + s1.DirX * t, s1.Origin.y + s1.DirY * t, s1.Origin.z});
    } else if (s1.IsLine) {
        LineCircleIntersections(s1, s2, points);
    } else if (s2.IsLine) {
        LineCircleIntersections(s2, s1, points);
    } else {
        const double d = PlanDistance(s1.Origin, s2.Origin);
        if (d < CrossTolerance)
            return;
        const double ux = (s2.Origin.x - s1.Origin.x) / d, uy = (s2.Origin.y - s1.Origin.y) / d;
        const double a = (s1.Radius * s1.Radius - s2.Radius * s2.Radius + d * d) / (2.0 * d);
        const TPoint3D foot{s1.Origin.x + ux * a, s1.Origin.y + uy * a, s1.Origin.z};
        AddChordPoints(foot, -uy, ux, s1.Radius * s1.Radius - a * a, s1.Radius, points);
    }
}

// Where a circle about the candidate touches the target.
TPoint3D TangentPoint(const TTangentTarget& target, const TPoint3D& candidate, double radius)
{
    if (target.IsLine) {
        const TPoint3D& a = target.LineStart;
        const double length = PlanDistance(a, target.LineEnd);
        const double dx = (target.LineEnd.x - a.x) / length, dy = (target.LineEnd.y - a.y) / length;
        const double t = (candidate.x - a.x) * dx + (candidate.y - a.y) * dy;
        return TPoint3D{a.x + dx * t, a.y + dy * t, a.z};
    }
    const double angle = AngleOf(target.Center, candidate);
    const TPoint3D near = PolarPoint(target.Center, angle, target.Radius);
    const TPoint3D far = PolarPoint(target.Center, angle, -target.Radius);
    return std::abs(PlanDistance(near, candidate) - radius) <= std::abs(PlanDistance(far, candidate) - radius) ? near
                                                                                                               : far;
}

double Score(const TTangentTarget& first, const TTangentTarget& second, const TPoint3D& candidate, double radius)
{
    return PlanDistance(TangentPoint(first, candidate, radius), first.PickPoint) +
           PlanDistance(TangentPoint(second, candidate, radius), second.PickPoint);
}

} // namespace

bool TangentTargetFromObject(const TDrawObject* object, const TPoint3D& pick, TTangentTarget& target,
                             double& distance)
{
    if (const auto* line = dynamic_cast<const TCADLine*>(object)) {
        const TPoint3D a = line->GetStartPoint(), b = line->GetEndPoint();
        if (!(PlanDistance(a, b) > SizeTolerance))
            return false;
        target = LineTarget(a, b, pick);
        distance = DistanceToSegment(pick, a, b);
        return true;
    }
    if (const auto* circle = dynamic_cast<const TCADCircle*>(object)) {
        if (circle->PointCount() < 1 || !(circle->Radius > SizeTolerance))
            return false;
        target = CircleTarget(circle->GetCenter(), circle->Radius, pick);
        distance = std::abs(PlanDistance(pick, target.Center) - target.Radius);
        return true;
    }
    if (const auto* arc = dynamic_cast<const TCADArc*>(object)) {
        if (arc->PointCount() < 3 || !(arc->GetRadius() > SizeTolerance))
            return false;
        target = CircleTarget(arc->GetCenter(), arc->GetRadius(), pick);
        distance = std::abs(PlanDistance(pick, target.Center) - target.Radius);
        return true;
    }
    if (const auto* polyline = dynamic_cast<const TCADPolyline*>(object))
        return PolylineTarget(*polyline, pick, target, distance);
    return false;
}

bool CircleThrough3Points(const TPoint3D& a, const TPoint3D& b, const TPoint3D& c, TPoint3D& centre,
                          double& radius)
{
    const double ux = b.x - a.x, uy = b.y - a.y;
    const double vx = c.x - a.x, vy = c.y - a.y;
    const double u2 = ux * ux + uy * uy, v2 = vx * vx + vy * vy;
    const double d = 2.0 * (ux * vy - uy * vx);
    if (!(std::abs(d) > (u2 + v2) * CrossTolerance))
        return false;
    centre = TPoint3D{a.x + (vy * u2 - uy * v2) / d, a.y + (ux * v2 - vx * u2) / d, a.z};
    radius = PlanDistance(centre, a);
    return true;
}

bool FindTangentTangentRadiusCentre(const TTangentTarget& first, const TTangentTarget& second, double radius,
                                    TPoint3D& centre)
{
    std::vector<TPoint3D> candidates;
    for (const TOffsetShape& s1 : OffsetsOf(first, radius))
        for (const TOffsetShape& s2 : OffsetsOf(second, radius))
            Intersections(s1, s2, candidates);
    bool found = false;
    double best = 0.0;
    for (const TPoint3D& candidate : candidates) {
        const double score = Score(first, second, candidate, radius);
        if (!found || score < best) {
            found = true;
            best = score;
            centre = candidate;
        }
    }
    return found;
}

} // namespace ordax
