#include "commands/modify/UCornerGeometry.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UUndo.h"
#include "core/model/UUndoRecords.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace ordax {

namespace {

constexpr double Tiny = 1e-12;
constexpr double AngleMargin = 1e-9;
constexpr double LengthMargin = 1e-9;

double DotXY(const TPoint3D& a, const TPoint3D& b) { return a.x * b.x + a.y * b.y; }

// The unit vector in XY; false when it is too short (or not finite).
bool UnitXY(double dx, double dy, TPoint3D& unit)
{
    const double length = std::hypot(dx, dy);
    if (!(length > Tiny) || !std::isfinite(length))
        return false;
    unit = TPoint3D{dx / length, dy / length, 0.0};
    return true;
}

TPoint3D Along(const TPoint3D& from, const TPoint3D& direction, double distance)
{
    return TPoint3D{from.x + direction.x * distance, from.y + direction.y * distance, 0.0};
}

double AngleBetween(const TPoint3D& u, const TPoint3D& w) { return std::acos(std::clamp(DotXY(u, w), -1.0, 1.0)); }

// The end of the line on the corner's side (nearer to it or behind it) moves
// to the point.
void MoveNearEnd(TCADLine& line, const TPoint3D& corner, const TPoint3D& along, const TPoint3D& point)
{
    const double start = DotXY(SubPoints(line.GetPoint(0), corner), along);
    const double end = DotXY(SubPoints(line.GetPoint(1), corner), along);
    line.SetPoint(start <= end ? 0 : 1, point);
}

void TrimWithRecord(TCompositeCommand& composite, TCADLine& line, const TPoint3D& corner, const TPoint3D& along,
                    const TPoint3D& point)
{
    auto state = std::make_unique<TEntityStateCommand>(&line);
    state->CaptureBefore();
    MoveNearEnd(line, corner, along, point);
    line.RecalcBounds();
    state->CaptureAfter();
    composite.Add(std::move(state));
}

struct TCornerCut {
    bool Made = false;
    double D1 = 0.0, D2 = 0.0, Bulge = 0.0;
    TPoint3D U, W;
};

} // namespace

bool CornerDirections(const TCADLine& line1, const TPoint3D& pick1, const TCADLine& line2, const TPoint3D& pick2,
                      TCornerDirections& corner)
{
    const TPoint3D a1 = line1.GetPoint(0), b1 = line1.GetPoint(1);
    const TPoint3D a2 = line2.GetPoint(0), b2 = line2.GetPoint(1);
    const TPoint3D v1{b1.x - a1.x, b1.y - a1.y, 0.0}, v2{b2.x - a2.x, b2.y - a2.y, 0.0};
    if (!UnitXY(v1.x, v1.y, corner.Along1) || !UnitXY(v2.x, v2.y, corner.Along2))
        return false;
    const double cross = v1.x * v2.y - v1.y * v2.x;
    if (!(std::abs(cross) >= Tiny))
        return false;
    const double t = ((a2.x - a1.x) * v2.y - (a2.y - a1.y) * v2.x) / cross;
    corner.Corner = TPoint3D{a1.x + v1.x * t, a1.y + v1.y * t, 0.0};
    if (!std::isfinite(corner.Corner.x) || !std::isfinite(corner.Corner.y))
        return false;
    if (DotXY(SubPoints(pick1, corner.Corner), corner.Along1) < 0.0)
        corner.Along1 = ScaleVector(corner.Along1, -1.0);
    if (DotXY(SubPoints(pick2, corner.Corner), corner.Along2) < 0.0)
        corner.Along2 = ScaleVector(corner.Along2, -1.0);
    corner.Angle = AngleBetween(corner.Along1, corner.Along2);
    return true;
}

double CornerReach(const TCADLine& line, const TPoint3D& corner, const TPoint3D& along)
{
    return std::max(DotXY(SubPoints(line.GetPoint(0), corner), along), DotXY(SubPoints(line.GetPoint(1), corner), along));
}

bool ChamferDistances(const TChamferSettings& settings, double angle, double& d1, double& d2)
{
    if (!settings.LengthAndAngle) {
        d1 = settings.Distance1;
        d2 = settings.Distance2;
        return true;
    }
    const double chamferAngle = settings.AngleDegrees * std::numbers::pi / 180.0;
    const double opposite = std::sin(angle + chamferAngle);
    if (!(opposite > AngleMargin) || !(std::sin(chamferAngle) >= 0.0))
        return false;
    d1 = settings.Length;
    d2 = std::sin(chamferAngle) * d1 / opposite;
    return true;
}

void TakeBridgeProperties(TCADCanvas& canvas, const TCADLine& line1, const TCADLine& line2, TDrawObject& bridge)
{
    if (line1.GetLayer() == line2.GetLayer()) {
        bridge.color = line1.color;
        bridge.lineType = line1.lineType;
        bridge.lineWidth = line1.lineWidth;
        bridge.SetLayer(line1.GetLayer());
        return;
    }
    bridge.color = ColorByLayer;
    if (TLayer* current = canvas.GetCurrentLayer())
        bridge.SetLayer(current);
}

std::unique_ptr<TDrawObject> FilletArc(TCADCanvas& canvas, const TCornerDirections& corner, double radius,
                                       const TPoint3D& end1, const TPoint3D& end2)
{
    TPoint3D bisector;
    if (!UnitXY(corner.Along1.x + corner.Along2.x, corner.Along1.y + corner.Along2.y, bisector))
        return nullptr;
    const TPoint3D centre = Along(corner.Corner, bisector, radius / std::sin(corner.Angle / 2.0));
    auto arc = std::make_unique<TCADArc>(&canvas);
    arc->AddPoint(end1);
    arc->AddPoint(Along(centre, bisector, -radius));
    arc->AddPoint(end2);
    return arc;
}

int64_t ApplyLineCorner(TCADCanvas& canvas, TCADLine& line1, TCADLine& line2, const TCornerDirections& corner,
                        double reach1, double reach2, bool trim, const TBridgeMaker& makeBridge,
                        const std::string& description)
{
    const TPoint3D end1 = Along(corner.Corner, corner.Along1, reach1);
    const TPoint3D end2 = Along(corner.Corner, corner.Along2, reach2);
    auto composite = std::make_unique<TCompositeCommand>(description);
    if (trim) {
        TrimWithRecord(*composite, line1, corner.Corner, corner.Along1, end1);
        TrimWithRecord(*composite, line2, corner.Corner, corner.Along2, end2);
    }
    if (makeBridge) {
        if (std::unique_ptr<TDrawObject> bridge = makeBridge(end1, end2)) {
            TakeBridgeProperties(canvas, line1, line2, *bridge);
            const int64_t before = canvas.UndoManager->LastPushSerial();
            canvas.AddObject(std::move(bridge));
            for (std::unique_ptr<TCommand>& record : canvas.UndoManager->TakeSince(before))
                composite->Add(std::move(record));
        }
    }
    if (composite->Count() == 0)
        return 0;
    const int64_t serial = canvas.UndoManager->AddExecuted(std::move(composite));
    canvas.NotifyModified();
    canvas.InvalidateView();
    return serial;
}

TPolylineCornerCount ApplyPolylineCorners(TCADCanvas& canvas, TCADPolyline& polyline, const TPolylineCornerRule& rule)
{
    TPolylineCornerCount count;
    const int32_t n = polyline.PointCount();
    if (n <= 2 || polyline.CurveFit)
        return count;
    const bool closed = polyline.IsClosedCurve();
    const int32_t segments = closed ? n : n - 1;
    const auto vertex = [&](int32_t i) { return polyline.GetPoint((i % n + n) % n); };
    std::vector<double> lengths(segments), trimStart(segments, 0.0), trimEnd(segments, 0.0);
    for (int32_t s = 0; s < segments; ++s)
        lengths[s] = std::hypot(vertex(s + 1).x - vertex(s).x, vertex(s + 1).y - vertex(s).y);
    std::vector<TCornerCut> cuts(n);
    for (int32_t j = closed ? 0 : 1; j < (closed ? n : n - 1); ++j) {
        const int32_t previous = (j - 1 + segments) % segments, next = j;
        if (!(std::abs(polyline.GetBulge(previous)) < Tiny) || !(std::abs(polyline.GetBulge(next)) < Tiny) ||
            !(lengths[previous] > Tiny) || !(lengths[next] > Tiny))
            continue;
        TCornerCut& cut = cuts[j];
        const TPoint3D at = vertex(j);
        if (!UnitXY(vertex(j - 1).x - at.x, vertex(j - 1).y - at.y, cut.U) ||
            !UnitXY(vertex(j + 1).x - at.x, vertex(j + 1).y - at.y, cut.W))
            continue;
        const double angle = AngleBetween(cut.U, cut.W);
        if (!(angle > AngleMargin && angle < std::numbers::pi - AngleMargin) || !rule(angle, cut.D1, cut.D2, cut.Bulge))
            continue;
        if (lengths[previous] + LengthMargin >= trimStart[previous] + cut.D1 &&
            lengths[next] + LengthMargin >= trimEnd[next] + cut.D2) {
            trimEnd[previous] = cut.D1;
            trimStart[next] = cut.D2;
            cut.Made = true;
            ++count.Made;
        } else {
            ++count.TooShort;
        }
    }
    if (count.Made == 0)
        return count;

    TPoint3DArray points;
    std::vector<double> bulges;
    for (int32_t j = 0; j < n; ++j) {
        const TPoint3D at = vertex(j);
        const TCornerCut& cut = cuts[j];
        if (!cut.Made) {
            points.push_back(at);
            bulges.push_back(polyline.GetBulge(j));
            continue;
        }
        // The arc turns the way the polyline turns at the corner.
        const bool turnsRight = cut.U.x * cut.W.y - cut.U.y * cut.W.x > 0.0;
        points.push_back(TPoint3D{at.x + cut.U.x * cut.D1, at.y + cut.U.y * cut.D1, at.z});
        bulges.push_back(turnsRight ? -cut.Bulge : cut.Bulge);
        points.push_back(TPoint3D{at.x + cut.W.x * cut.D2, at.y + cut.W.y * cut.D2, at.z});
        bulges.push_back(polyline.GetBulge(j));
    }
    double width = 0.0;
    const bool constantWidth = polyline.GetConstantWidth(width) && width > Tiny;
    auto state = std::make_unique<TEntityStateCommand>(&polyline);
    state->CaptureBefore();
    polyline.SetVertices(points);
    for (size_t i = 0; i < bulges.size(); ++i)
        polyline.SetBulge(static_cast<int32_t>(i), bulges[i]);
    if (constantWidth)
        polyline.SetConstantWidth(width);
    polyline.RecalcBounds();
    state->CaptureAfter();
    count.Serial = canvas.UndoManager->AddExecuted(std::move(state));
    canvas.NotifyModified();
    canvas.InvalidateView();
    return count;
}

} // namespace ordax
