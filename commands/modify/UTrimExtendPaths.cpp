#include "commands/modify/UTrimExtendPaths.h"

#include "canvas/UCADCanvas.h"
#include "commands/modify/UCmdEdit.h"
#include "entities/basic/UCAD3DPolyline.h"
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
#include <limits>

namespace ordax {

namespace {

constexpr int32_t MinSplineChords = 32;
constexpr int32_t MaxSplineChords = 4000;

double PlanDistance(const TPoint3D& a, const TPoint3D& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Adds a line piece of at least the shortest length; true when added.
bool AddLinePiece(TTEPath& path, const TPoint3D& p1, const TPoint3D& p2, double t0, double t1)
{
    if (!(PlanDistance(p1, p2) >= TEDegenerateLength))
        return false;
    path.Prims.push_back(MakeLinePrim(p1, p2, t0, t1));
    return true;
}

// The single piece of a line or construction line, which must be longer
// than the shortest length.
bool AddSingleLinePiece(TTEPath& path, const TPoint3D& p1, const TPoint3D& p2)
{
    if (!(PlanDistance(p1, p2) > TEDegenerateLength))
        return false;
    path.Prims.push_back(MakeLinePrim(p1, p2, 0.0, 1.0));
    return true;
}

// An open path's first piece runs on before its start and its last piece
// after its end.
void OpenPathEnds(TTEPath& path)
{
    if (path.Closed || path.Prims.empty())
        return;
    TTEPrim& first = path.Prims.front();
    if (first.Kind == tpkLine)
        first.OpenStart = true;
    else
        first.Full = true;
    TTEPrim& last = path.Prims.back();
    if (last.Kind == tpkLine)
        last.OpenEnd = true;
    else
        last.Full = true;
}

void BuildChordPath(const TDrawObject& entity, const TUcsFrame& frame, TTEPath& path)
{
    TPoint3DArray outline;
    entity.GetOutlinePoints(outline);
    PathFromOutline(outline, frame, path);
}

bool BuildXLinePath(const TCADXLine& xline, const TUcsFrame& frame, bool extendEdges, TTEPath& path)
{
    if (xline.PointCount() < 2)
        return false;
    if (!AddSingleLinePiece(path, WcsToUcs(frame, xline.GetPoint(0)), WcsToUcs(frame, xline.GetPoint(1))))
        return false;
    path.Prims[0].OpenStart = !xline.IsRay || extendEdges;
    path.Prims[0].OpenEnd = true;
    path.Kind = tekXLine;
    path.OpenStart = !xline.IsRay;
    path.OpenEnd = true;
    path.TEnd = 1.0;
    return true;
}

bool BuildLinePath(const TCADLine& line, const TUcsFrame& frame, bool extendEdges, TTEPath& path)
{
    if (line.PointCount() < 2)
        return false;
    if (!AddSingleLinePiece(path, WcsToUcs(frame, line.GetPoint(0)), WcsToUcs(frame, line.GetPoint(1))))
        return false;
    path.Prims[0].OpenStart = extendEdges;
    path.Prims[0].OpenEnd = extendEdges;
    path.Kind = tekLine;
    path.TEnd = 1.0;
    return true;
}

bool BuildArcPath(const TCADArc& arc, const TUcsFrame& frame, bool extendEdges, TTEPath& path)
{
    if (arc.PointCount() < 3)
        return false;
    TTEPrim prim;
    if (IsNormalParallel(arc.Normal, frame.ZAxis) &&
        ArcPrimFromThreePoints(WcsToUcs(frame, arc.GetPoint(0)), WcsToUcs(frame, arc.GetPoint(1)),
                               WcsToUcs(frame, arc.GetPoint(2)), prim)) {
        prim.Full = extendEdges;
        path.Prims.push_back(prim);
        path.Kind = tekArc;
        path.TEnd = 1.0;
        return true;
    }
    BuildChordPath(arc, frame, path);
    return true;
}

bool BuildCirclePath(const TCADCircle& circle, const TUcsFrame& frame, TTEPath& path)
{
    path.Closed = true;
    if (IsNormalParallel(circle.Normal, frame.ZAxis) && circle.Radius > TEDegenerateLength) {
        TTEPrim prim;
        prim.Kind = tpkArc;
        prim.Center = WcsToUcs(frame, circle.GetCenter());
        prim.Radius = circle.Radius;
        prim.Sweep = TEFullTurn;
        prim.Full = true;
        prim.T1 = 1.0;
        prim.P1 = prim.P2 = PrimPointAt(prim, 0.0);
        path.Prims.push_back(prim);
        path.Kind = tekCircle;
        path.TEnd = 1.0;
        return true;
    }
    BuildChordPath(circle, frame, path);
    return true;
}

bool BuildEllipsePath(const TCADEllipse& ellipse, const TUcsFrame& frame, bool extendEdges, TTEPath& path)
{
    path.Closed = ellipse.IsFullEllipse();
    if (frame.ZAxis.z > TEParallelDot && ellipse.RadiusX > TEDegenerateLength && ellipse.RadiusY > TEDegenerateLength) {
        TTEPrim prim;
        prim.Kind = tpkEllipticalArc;
        prim.Center = WcsToUcs(frame, ellipse.GetCenter());
        prim.RadiusX = ellipse.RadiusX;
        prim.RadiusY = ellipse.RadiusY;
        prim.Rotation = ellipse.Rotation * RadiansPerDegree - UcsFrameRotation(frame);
        prim.StartAngle = ellipse.StartParam;
        prim.Sweep = ellipse.GetSweep();
        prim.Full = ellipse.IsFullEllipse() || extendEdges;
        prim.T1 = 1.0;
        prim.P1 = PrimPointAt(prim, 0.0);
        prim.P2 = PrimPointAt(prim, 1.0);
        path.Prims.push_back(prim);
        path.Kind = tekEllipse;
        path.TEnd = 1.0;
        return true;
    }
    BuildChordPath(ellipse, frame, path);
    return true;
}

bool BuildPolylinePath(const TCADPolyline& polyline, const TUcsFrame& frame, bool extendEdges, TTEPath& path)
{
    const int32_t n = polyline.PointCount();
    if (n < 2)
        return false;
    if (polyline.SplineFlag || (polyline.HasBulges() && !IsNormalParallel(polyline.Normal, frame.ZAxis))) {
        BuildChordPath(polyline, frame, path);
        path.Closed = polyline.Closed;
        return true;
    }
    // Seen from below, a polyline's arcs turn the other way.
    const double side = DotProduct(NormalizeVector(polyline.Normal), frame.ZAxis) >= 0.0 ? 1.0 : -1.0;
    path.Closed = polyline.IsClosedCurve();
    const int32_t segments = path.Closed ? n : n - 1;
    path.Kind = tekPolyline;
    path.TEnd = segments;
    for (int32_t i = 0; i < segments; ++i) {
        const TPoint3D p1 = WcsToUcs(frame, polyline.GetPoint(i));
        const TPoint3D p2 = WcsToUcs(frame, polyline.GetPoint((i + 1) % n));
        if (!(PlanDistance(p1, p2) >= TEDegenerateLength))
            continue;
        const double bulge = polyline.GetBulge(i) * side;
        if (std::abs(bulge) < TEDegenerateLength) {
            path.Prims.push_back(MakeLinePrim(p1, p2, i, i + 1.0));
            continue;
        }
        TTEPrim arc;
        if (ArcPrimFromBulge(p1, p2, bulge, i, i + 1.0, arc))
            path.Prims.push_back(arc);
    }
    if (extendEdges)
        OpenPathEnds(path);
    return true;
}

bool Build3DPolylinePath(const TCAD3DPolyline& polyline, const TUcsFrame& frame, bool extendEdges, TTEPath& path)
{
    const int32_t n = polyline.PointCount();
    if (n < 2)
        return false;
    if (polyline.SplineFlag) {
        BuildChordPath(polyline, frame, path);
        path.Closed = polyline.Closed;
        return true;
    }
    path.Closed = polyline.Closed && n >= 3;
    const int32_t segments = path.Closed ? n : n - 1;
    path.Kind = tek3DPolyline;
    path.TEnd = segments;
    for (int32_t i = 0; i < segments; ++i)
        AddLinePiece(path, WcsToUcs(frame, polyline.GetPoint(i)), WcsToUcs(frame, polyline.GetPoint((i + 1) % n)), i,
                     i + 1.0);
    if (extendEdges)
        OpenPathEnds(path);
    return true;
}

bool BuildSplinePath(const TCADSpline& spline, const TUcsFrame& frame, TTEPath& path)
{
    double t0 = 0.0, t1 = 0.0;
    spline.GetParameterRange(t0, t1);
    if (spline.PointCount() < 2 || !(t1 > t0) || !std::isfinite(t1 - t0))
        return false;
    TPoint3DArray outline;
    spline.GetOutlinePoints(outline);
    const int32_t chords = std::clamp(static_cast<int32_t>(outline.size()) - 1, MinSplineChords, MaxSplineChords);
    path.Kind = tekSpline;
    path.Closed = spline.Closed;
    path.TStart = t0;
    path.TEnd = t1;
    double previousParam = t0;
    TPoint3D previous = WcsToUcs(frame, spline.PointAt(t0));
    for (int32_t i = 1; i <= chords; ++i) {
        const double param = t0 + (t1 - t0) * i / chords;
        const TPoint3D point = WcsToUcs(frame, spline.PointAt(param));
        if (AddLinePiece(path, previous, point, previousParam, param))
            path.Prims.back().Spline = &spline;
        previous = point;
        previousParam = param;
    }
    return true;
}

bool BuildEntityPath(const TDrawObject& entity, const TUcsFrame& frame, bool extendEdges, TTEPath& path)
{
    if (const auto* xline = dynamic_cast<const TCADXLine*>(&entity))
        return BuildXLinePath(*xline, frame, extendEdges, path);
    if (const auto* line = dynamic_cast<const TCADLine*>(&entity))
        return BuildLinePath(*line, frame, extendEdges, path);
    if (const auto* arc = dynamic_cast<const TCADArc*>(&entity))
        return BuildArcPath(*arc, frame, extendEdges, path);
    if (const auto* circle = dynamic_cast<const TCADCircle*>(&entity))
        return BuildCirclePath(*circle, frame, path);
    if (const auto* ellipse = dynamic_cast<const TCADEllipse*>(&entity))
        return BuildEllipsePath(*ellipse, frame, extendEdges, path);
    if (const auto* polyline = dynamic_cast<const TCADPolyline*>(&entity))
        return BuildPolylinePath(*polyline, frame, extendEdges, path);
    if (const auto* polyline3D = dynamic_cast<const TCAD3DPolyline*>(&entity))
        return Build3DPolylinePath(*polyline3D, frame, extendEdges, path);
    if (const auto* spline = dynamic_cast<const TCADSpline*>(&entity))
        return BuildSplinePath(*spline, frame, path);
    if (dynamic_cast<const TCADRectangle*>(&entity) != nullptr) {
        BuildChordPath(entity, frame, path);
        path.Kind = tekRectangle;
        path.Closed = true;
        return true;
    }
    return false;
}

// The parameter of a piece's point nearest to p, held where the piece ends.
double HeldPieceParam(const TTEPath& path, const TTEPrim& prim, const TPoint3D& p)
{
    double t = PrimParamOf(prim, p);
    if (prim.Kind != tpkLine) {
        if (path.Closed && (path.Kind == tekCircle || path.Kind == tekEllipse))
            return t < 0.0 ? t + 1.0 : t;
        return std::clamp(t, 0.0, 1.0);
    }
    if (t < 0.0 && !prim.OpenStart)
        t = 0.0;
    if (t > 1.0 && !prim.OpenEnd)
        t = 1.0;
    return t;
}

// The polyline's own plane, in which the draw commands' helpers work.
bool BuildOwnPolylinePath(const TCADPolyline& polyline, TUcsFrame& frame, TTEPath& path)
{
    frame = FrameFromNormal(polyline.Normal);
    return BuildTEPath(&polyline, frame, false, path) && path.Kind == tekPolyline;
}

} // namespace

TTEProjection TEProjectionMode(const TCommandContext& context)
{
    const double mode = std::nearbyint(GetSysVarReal(context, "PROJMODE", 1.0));
    return !(mode >= 0.0) ? tepNone : mode >= 2.0 ? tepView : static_cast<TTEProjection>(mode);
}

void GetTEFrame(const TCommandContext& context, const TCADCanvas& canvas, const TDrawObject* target,
                TUcsFrame& frame, bool& sameElevation, bool& viewFrame)
{
    const TTEProjection projection = TEProjectionMode(context);
    sameElevation = projection == tepNone;
    viewFrame = projection == tepView;
    frame = canvas.GetUcsFrame();
    if (projection == tepView) {
        frame = TUcsFrame{};
        if (canvas.Is3DView) {
            const TMatrix& view = canvas.Camera.ViewMatrix;
            const auto row = [&view](int32_t r) {
                return NormalizeVector(TPoint3D{view.m[r][0], view.m[r][1], view.m[r][2]});
            };
            frame.XAxis = row(0);
            frame.YAxis = row(1);
            frame.ZAxis = row(2);
        }
        return;
    }
    if (projection != tepNone || target == nullptr)
        return;
    TPoint3D normal;
    bool ownPlane = false;
    if (const auto* arc = dynamic_cast<const TCADArc*>(target)) {
        normal = arc->Normal;
        ownPlane = true;
    } else if (const auto* circle = dynamic_cast<const TCADCircle*>(target)) {
        normal = circle->Normal;
        ownPlane = true;
    } else if (const auto* polyline = dynamic_cast<const TCADPolyline*>(target)) {
        normal = polyline->Normal;
        ownPlane = polyline->HasBulges();
    }
    if (ownPlane && !IsNormalParallel(normal, frame.ZAxis))
        frame = FrameFromNormal(normal);
}

TUcsFrame FrameFromNormal(const TPoint3D& normal)
{
    TUcsFrame frame;
    const bool worldNormal = std::abs(normal.x) < 1e-9 && std::abs(normal.y) < 1e-9 && normal.z > 0.0;
    if (worldNormal || !(VectorLength(normal) >= TEDegenerateLength))
        return frame;
    ArbitraryAxes(normal, frame.XAxis, frame.YAxis, frame.ZAxis);
    return frame;
}

bool IsNormalParallel(const TPoint3D& normal, const TPoint3D& axis)
{
    return std::abs(DotProduct(NormalizeVector(normal), axis)) > TEParallelDot;
}

bool BuildTEPath(const TDrawObject* entity, const TUcsFrame& frame, bool extendEdges, TTEPath& path)
{
    // The pieces' storage stays: edges are built by the hundred thousand.
    TTEPrims prims = std::move(path.Prims);
    prims.clear();
    path = TTEPath{};
    path.Prims = std::move(prims);
    if (entity == nullptr || !BuildEntityPath(*entity, frame, extendEdges, path))
        return false;
    return !path.Prims.empty();
}

void PathFromOutline(const TPoint3DArray& points, const TUcsFrame& frame, TTEPath& path)
{
    TPoint3D previous;
    for (size_t i = 0; i < points.size(); ++i) {
        const TPoint3D point = WcsToUcs(frame, points[i]);
        if (i > 0)
            AddLinePiece(path, previous, point, static_cast<double>(i - 1), static_cast<double>(i));
        previous = point;
    }
    path.TEnd = std::max(0.0, static_cast<double>(points.size()) - 1.0);
}

double NearestPathParam(const TTEPath& path, const TPoint3D& point)
{
    double best = std::numeric_limits<double>::infinity();
    double result = path.TStart;
    for (const TTEPrim& prim : path.Prims) {
        const double t = HeldPieceParam(path, prim, point);
        const double distance = PlanDistance(PrimPointAt(prim, t), point);
        if (distance < best) {
            best = distance;
            result = prim.T0 + (prim.T1 - prim.T0) * t;
        }
    }
    return result;
}

bool IsTrimExtendTarget(const TDrawObject* object)
{
    return dynamic_cast<const TCADLine*>(object) != nullptr || dynamic_cast<const TCADArc*>(object) != nullptr ||
           dynamic_cast<const TCADPolyline*>(object) != nullptr || dynamic_cast<const TCADCircle*>(object) != nullptr ||
           dynamic_cast<const TCADEllipse*>(object) != nullptr || dynamic_cast<const TCADSpline*>(object) != nullptr ||
           dynamic_cast<const TCADXLine*>(object) != nullptr || dynamic_cast<const TCADRectangle*>(object) != nullptr ||
           dynamic_cast<const TCAD3DPolyline*>(object) != nullptr;
}

bool IsTrimExtendEdge(const TDrawObject* object) { return IsTrimExtendTarget(object); }

std::vector<TTEPieceSegment> PieceSegments(const TTEPath& path, double fromParam, double toParam)
{
    std::vector<TTEPieceSegment> walk;
    const double rounded = std::nearbyint(path.TEnd);
    if (!std::isfinite(fromParam) || !std::isfinite(toParam) || !(rounded >= 1.0) || rounded > 1e9)
        return walk;
    const int64_t segments = static_cast<int64_t>(rounded);
    const double first = std::floor(fromParam + TEParamEpsilon);
    const double last = std::max(first, std::ceil(toParam - TEParamEpsilon) - 1.0);
    // A range passes a closed polyline once at most: anything longer is no
    // range of it.
    if (!(last - first <= 2.0 * rounded + 1.0))
        return walk;
    const int64_t j0 = static_cast<int64_t>(first);
    const int64_t j1 = static_cast<int64_t>(last);
    for (int64_t j = j0; j <= j1; ++j) {
        TTEPieceSegment piece;
        piece.Segment = static_cast<int32_t>(((j % segments) + segments) % segments);
        piece.From = j == j0 ? std::clamp(fromParam - first, 0.0, 1.0) : 0.0;
        piece.To = j == j1 ? std::clamp(toParam - last, 0.0, 1.0) : 1.0;
        walk.push_back(piece);
    }
    return walk;
}

TPoint3D VertexChainPoint(const TPoint3DArray& vertices, const TTEPath& path, const TUcsFrame& frame,
                          int32_t segment, double t)
{
    const int32_t n = static_cast<int32_t>(vertices.size());
    if (n == 0)
        return ZeroPoint;
    const TPoint3D& start = vertices[static_cast<size_t>(std::clamp(segment, 0, n - 1))];
    const TPoint3D& end = vertices[static_cast<size_t>((std::clamp(segment, 0, n - 1) + 1) % n)];
    if (t <= 0.0)
        return start;
    if (t >= 1.0)
        return end;
    for (const TTEPrim& prim : path.Prims)
        if (prim.Kind != tpkLine && std::nearbyint(prim.T0) == segment)
            return UcsToWcs(frame, PrimPointAt(prim, t));
    return AddPoints(start, ScaleVector(SubPoints(end, start), t));
}

TPoint3D PolylinePointAtSegment(const TCADPolyline& polyline, const TTEPath& path, const TUcsFrame& frame,
                                int32_t segment, double t)
{
    return VertexChainPoint(polyline.Points, path, frame, segment, t);
}

void BuildPolylinePiece(const TCADPolyline& source, const TTEPath& path, const TUcsFrame& frame, double fromParam,
                        double toParam, TCADPolyline& target)
{
    const std::vector<TTEPieceSegment> walk = PieceSegments(path, fromParam, toParam);
    if (walk.empty())
        return;
    TPoint3DArray vertices;
    std::vector<double> bulges;
    std::vector<double> startWidths;
    std::vector<double> endWidths;
    for (const TTEPieceSegment& piece : walk) {
        vertices.push_back(PolylinePointAtSegment(source, path, frame, piece.Segment, piece.From));
        const double bulge = source.GetBulge(piece.Segment);
        bulges.push_back(std::abs(bulge) > TEDegenerateLength ? std::tan(std::atan(bulge) * (piece.To - piece.From)) : 0.0);
        const double ws = source.GetStartWidth(piece.Segment);
        const double we = source.GetEndWidth(piece.Segment);
        startWidths.push_back(ws + (we - ws) * piece.From);
        endWidths.push_back(ws + (we - ws) * piece.To);
    }
    vertices.push_back(PolylinePointAtSegment(source, path, frame, walk.back().Segment, walk.back().To));
    bulges.push_back(0.0);
    startWidths.push_back(endWidths.back());
    endWidths.push_back(endWidths.back());
    const bool widths = source.HasWidths();
    target.SetVertices(vertices);
    for (size_t i = 0; i < vertices.size(); ++i)
        target.SetBulge(static_cast<int32_t>(i), bulges[i]);
    if (widths)
        for (size_t i = 0; i < vertices.size(); ++i)
            target.SetVertexWidths(static_cast<int32_t>(i), startWidths[i], endWidths[i]);
    target.Closed = false;
}

int32_t PolylineSegmentCount(const TCADPolyline* polyline)
{
    if (polyline == nullptr || polyline->SplineFlag || polyline->PointCount() < 2)
        return 0;
    const int32_t n = polyline->PointCount();
    const int32_t segments = polyline->IsClosedCurve() ? n : n - 1;
    for (int32_t i = 0; i < segments; ++i)
        if (Distance3D(polyline->GetPoint(i), polyline->GetPoint((i + 1) % n)) > TEDegenerateLength)
            return segments;
    return 0;
}

double PolylineParamAtPoint(const TCADPolyline* polyline, const TPoint3D& point, TPoint3D& nearest)
{
    nearest = point;
    TUcsFrame frame;
    TTEPath path;
    if (polyline == nullptr || !BuildOwnPolylinePath(*polyline, frame, path))
        return -1.0;
    const double param = NearestPathParam(path, WcsToUcs(frame, point));
    const int32_t last = static_cast<int32_t>(std::nearbyint(path.TEnd)) - 1;
    const int32_t segment = std::clamp(static_cast<int32_t>(std::floor(param)), 0, std::max(last, 0));
    nearest = PolylinePointAtSegment(*polyline, path, frame, segment, param - segment);
    return param;
}

bool CopyPolylineRange(const TCADPolyline* source, double fromParam, double toParam, TCADPolyline* target)
{
    if (source == nullptr || target == nullptr || source == target || !(toParam - fromParam > TEParamEpsilon))
        return false;
    TUcsFrame frame;
    TTEPath path;
    if (!BuildOwnPolylinePath(*source, frame, path) || fromParam < -TEParamEpsilon)
        return false;
    const double limit = path.Closed ? 2.0 * path.TEnd : path.TEnd;
    if (toParam > limit + TEParamEpsilon)
        return false;
    BuildPolylinePiece(*source, path, frame, fromParam, toParam, *target);
    return true;
}

} // namespace ordax
