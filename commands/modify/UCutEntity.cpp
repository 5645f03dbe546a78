#include "commands/modify/UCutEntity.h"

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

// Elevations closer than this are the same elevation.
constexpr double ElevationTolerance = 1e-6;
constexpr double NoCrossing = 2.0;

const char* const CannotTrimText = "Cannot TRIM this object.";
const char* const CannotExtendText = "Cannot EXTEND this object.";

// The point at parameter p of a line through two world points; beyond 0 .. 1
// it lies on the extension.
TPoint3D PointOnLine(const TDrawObject& object, double p)
{
    const TPoint3D p0 = object.GetPoint(0);
    return AddPoints(p0, ScaleVector(SubPoints(object.GetPoint(1), p0), p));
}

// A pick that is no point picks nothing (it would otherwise count as the
// path's start).
bool IsFinitePick(const TPoint3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

TPoint3D WorldPointAt(const TTEPrim& prim, const TUcsFrame& frame, double t) { return UcsToWcs(frame, PrimPointAt(prim, t)); }

template <class TKind>
std::unique_ptr<TKind> CloneAs(const TKind& object)
{
    std::unique_ptr<TDrawObject> copy = object.Clone();
    if (dynamic_cast<TKind*>(copy.get()) == nullptr)
        return nullptr;
    return std::unique_ptr<TKind>(static_cast<TKind*>(copy.release()));
}

bool EraseTarget(TTEJob& job, TDrawObject* target)
{
    job.Removed = EraseOneObject(*job.Canvas, target);
    return true;
}

void TrimLine(TTEJob& job, TCADLine& line, double lo, double hi, bool hasLo, bool hasHi)
{
    const TPoint3D atLo = PointOnLine(line, lo);
    const TPoint3D atHi = PointOnLine(line, hi);
    if (hasLo && hasHi) {
        std::unique_ptr<TCADLine> copy = CloneAs(line);
        if (copy) {
            copy->SetPoint(0, atHi);
            AddTEPiece(job, std::move(copy));
        }
    }
    if (hasLo)
        line.SetPoint(1, atLo);
    else
        line.SetPoint(0, atHi);
}

void MakeRay(TCADXLine& xline, const TPoint3D& base, const TPoint3D& towards)
{
    xline.IsRay = true;
    xline.SetPoints({base, towards});
}

bool TrimXLine(TTEJob& job, TCADXLine& xline, double lo, double hi, bool hasLo, bool hasHi)
{
    if (xline.IsRay) {
        if (hasLo) {
            auto line = std::make_unique<TCADLine>(job.Canvas, xline.GetPoint(0), PointOnLine(xline, lo));
            xline.CopyPropertiesTo(*line);
            line->IncludeInExtents = true;
            AddTEPiece(job, std::move(line));
            if (!hasHi)
                return EraseTarget(job, &xline);
        }
        MakeRay(xline, PointOnLine(xline, hi), PointOnLine(xline, hi + 1.0));
        return true;
    }
    if (hasLo && hasHi) {
        std::unique_ptr<TCADXLine> copy = CloneAs(xline);
        if (copy) {
            MakeRay(*copy, PointOnLine(xline, hi), PointOnLine(xline, hi + 1.0));
            AddTEPiece(job, std::move(copy));
        }
    }
    if (hasLo)
        MakeRay(xline, PointOnLine(xline, lo), PointOnLine(xline, lo - 1.0));
    else
        MakeRay(xline, PointOnLine(xline, hi), PointOnLine(xline, hi + 1.0));
    return true;
}

void TrimArc(TTEJob& job, TCADArc& arc, const TTEPrim& prim, double lo, double hi, bool hasLo, bool hasHi)
{
    if (hasLo && hasHi) {
        std::unique_ptr<TCADArc> copy = CloneAs(arc);
        if (copy) {
            SetArcFromPrim(*copy, prim, job.Frame, hi, 1.0);
            AddTEPiece(job, std::move(copy));
        }
    }
    if (hasLo)
        SetArcFromPrim(arc, prim, job.Frame, 0.0, lo);
    else
        SetArcFromPrim(arc, prim, job.Frame, hi, 1.0);
}

bool TrimCircle(TTEJob& job, TCADCircle& circle, const TTEPrim& prim, double lo, double hi)
{
    auto arc = std::make_unique<TCADArc>(job.Canvas);
    arc->AddPoint(WorldPointAt(prim, job.Frame, hi));
    arc->AddPoint(WorldPointAt(prim, job.Frame, (hi + lo + 1.0) / 2.0));
    arc->AddPoint(WorldPointAt(prim, job.Frame, lo + 1.0));
    circle.CopyPropertiesTo(*arc);
    arc->SetNormal(circle.Normal);
    arc->RecalcBounds();
    AddTEPiece(job, std::move(arc));
    return EraseTarget(job, &circle);
}

void TrimEllipse(TTEJob& job, TCADEllipse& ellipse, const TTEPath& path, double lo, double hi, bool hasLo, bool hasHi)
{
    const double start = ellipse.StartParam;
    const double sweep = ellipse.GetSweep();
    if (path.Closed) {
        SetEllipseRange(ellipse, start, sweep, hi, lo + 1.0);
        return;
    }
    if (hasLo && hasHi) {
        std::unique_ptr<TCADEllipse> copy = CloneAs(ellipse);
        if (copy) {
            SetEllipseRange(*copy, start, sweep, hi, 1.0);
            AddTEPiece(job, std::move(copy));
        }
    }
    if (hasLo)
        SetEllipseRange(ellipse, start, sweep, 0.0, lo);
    else
        SetEllipseRange(ellipse, start, sweep, hi, 1.0);
}

void TrimPolyline(TTEJob& job, TCADPolyline& polyline, const TTEPath& path, double lo, double hi, bool hasLo,
                  bool hasHi)
{
    // The polyline is rewritten: its pieces are read from a detached copy.
    const std::unique_ptr<TCADPolyline> source = CloneAs(polyline);
    if (!source)
        return;
    if (path.Closed) {
        BuildPolylinePiece(*source, path, job.Frame, hi, lo + (path.TEnd - path.TStart), polyline);
        return;
    }
    if (hasLo && hasHi) {
        std::unique_ptr<TCADPolyline> copy = CloneAs(polyline);
        if (copy) {
            BuildPolylinePiece(*source, path, job.Frame, hi, path.TEnd, *copy);
            AddTEPiece(job, std::move(copy));
        }
    }
    if (hasLo)
        BuildPolylinePiece(*source, path, job.Frame, path.TStart, lo, polyline);
    else
        BuildPolylinePiece(*source, path, job.Frame, hi, path.TEnd, polyline);
}

// Gives the polyline the vertices of a part of its source; a part that
// yields no segment leaves it alone.
void Assign3DPiece(TCAD3DPolyline& polyline, const TCAD3DPolyline& source, const TTEPath& path, const TUcsFrame& frame,
                   double a, double b)
{
    const TPoint3DArray points = BuildPointsPiece(source, path, frame, a, b);
    if (points.size() >= 2)
        polyline.SetVertices(points);
}

void Trim3DPolyline(TTEJob& job, TCAD3DPolyline& polyline, const TTEPath& path, double lo, double hi, bool hasLo,
                    bool hasHi)
{
    const std::unique_ptr<TCAD3DPolyline> source = CloneAs(polyline);
    if (!source)
        return;
    if (path.Closed) {
        Assign3DPiece(polyline, *source, path, job.Frame, hi, lo + (path.TEnd - path.TStart));
        polyline.Closed = false;
        return;
    }
    if (hasLo && hasHi) {
        std::unique_ptr<TCAD3DPolyline> copy = CloneAs(polyline);
        if (copy) {
            Assign3DPiece(*copy, *source, path, job.Frame, hi, path.TEnd);
            AddTEPiece(job, std::move(copy));
        }
    }
    if (hasLo)
        Assign3DPiece(polyline, *source, path, job.Frame, path.TStart, lo);
    else
        Assign3DPiece(polyline, *source, path, job.Frame, hi, path.TEnd);
}

bool TrimSpline(TTEJob& job, TCADSpline& spline, const TTEPath& path, double lo, double hi, bool hasLo, bool hasHi)
{
    std::vector<std::unique_ptr<TCADSpline>> pieces;
    if (path.Closed) {
        pieces.push_back(spline.ExtractPiece(hi, lo + (path.TEnd - path.TStart)));
    } else {
        if (hasLo)
            pieces.push_back(spline.ExtractPiece(path.TStart, lo));
        if (hasHi)
            pieces.push_back(spline.ExtractPiece(hi, path.TEnd));
    }
    bool made = false;
    for (std::unique_ptr<TCADSpline>& piece : pieces) {
        if (!piece)
            continue;
        AddTEPiece(job, std::move(piece));
        made = true;
    }
    return made && EraseTarget(job, &spline);
}

bool TrimRectangle(TTEJob& job, TCADRectangle& rectangle, const TTEPath& path, double lo, double hi)
{
    TPoint3DArray outline;
    rectangle.GetOutlinePoints(outline);
    if (outline.size() < 4)
        return false;
    TCADPolyline corners(nullptr);
    corners.SetVertices(TPoint3DArray(outline.begin(), outline.begin() + 4));
    corners.Closed = true;
    auto polyline = std::make_unique<TCADPolyline>(job.Canvas);
    rectangle.CopyPropertiesTo(*polyline);
    BuildPolylinePiece(corners, path, job.Frame, hi, lo + (path.TEnd - path.TStart), *polyline);
    AddTEPiece(job, std::move(polyline));
    return EraseTarget(job, &rectangle);
}

// How far past the picked end (in the end piece's parameter) an edge's
// crossing lies; not above the tolerance when it lies on the piece or behind.
double ExtensionOf(const TTEPrim& piece, bool atStart, double t, double tolerance)
{
    if (piece.Kind == tpkLine)
        return atStart ? -t : t - 1.0;
    if (t > -tolerance && t < 1.0 + tolerance)
        return 0.0;
    const double turn = TEFullTurn / piece.Sweep;
    if (atStart)
        return t < 0.0 ? -t : turn - t;
    return t > 1.0 ? t - 1.0 : turn - 1.0 + t;
}

void LengthenPolylineEnd(TDrawObject& polyline, TCADPolyline* planar, const TTEPrim& piece, const TUcsFrame& frame,
                         bool atStart, double d, double u)
{
    const int32_t i = atStart ? 0 : polyline.PointCount() - 2;
    if (i < 0)
        return;
    TPoint3D moved;
    if (piece.Kind != tpkLine && planar != nullptr) {
        planar->SetBulge(i, std::tan(std::atan(planar->GetBulge(i)) * (1.0 + d)));
        moved = WorldPointAt(piece, frame, u);
    } else {
        const TPoint3D vi = polyline.GetPoint(i);
        moved = AddPoints(vi, ScaleVector(SubPoints(polyline.GetPoint(i + 1), vi), u));
    }
    polyline.SetPoint(atStart ? i : i + 1, moved);
}

} // namespace

void CollectEdgePrims(const std::vector<TDrawObject*>& candidates, const TDrawObject* target, const TUcsFrame& frame,
                      bool extendEdges, TTEPrims& edges)
{
    edges.clear();
    TTEPath path;
    for (const TDrawObject* candidate : candidates) {
        if (candidate == target || !IsTrimExtendEdge(candidate))
            continue;
        if (BuildTEPath(candidate, frame, extendEdges, path))
            edges.insert(edges.end(), path.Prims.begin(), path.Prims.end());
    }
}

TTEDoubles FindTrimParams(const TTEJob& job, const TTEPath& path)
{
    TTEDoubles params;
    TTEHits hits;
    for (const TTEPrim& piece : path.Prims) {
        for (const TTEPrim& edge : job.Edges) {
            hits.clear();
            CollectPrimHits(job.Frame, piece, edge, hits);
            for (const TTEHit& hit : hits) {
                if (!PrimParamInRange(piece, hit.T))
                    continue;
                if (job.SameElevation && !(std::abs(hit.ZA - hit.ZB) <= ElevationTolerance))
                    continue;
                params.push_back(piece.T0 + (piece.T1 - piece.T0) * hit.T);
            }
        }
    }
    return params;
}

bool FindTrimBounds(const TTEPath& path, const TTEDoubles& params, double x, double& lo, double& hi, bool& hasLo,
                    bool& hasHi)
{
    lo = path.TStart;
    hi = path.TEnd;
    hasLo = hasHi = false;
    if (path.Closed) {
        const double span = path.TEnd - path.TStart;
        if (!(span > 0.0))
            return false;
        double smallest = std::numeric_limits<double>::infinity();
        double largest = -smallest;
        for (double v : params) {
            if (!std::isfinite(v))
                continue;
            v -= span * std::floor((v - path.TStart) / span);
            if (v >= path.TEnd - TEParamEpsilon)
                v = path.TStart;
            smallest = std::min(smallest, v);
            largest = std::max(largest, v);
            if (v >= x && (!hasHi || v < hi)) {
                hi = v;
                hasHi = true;
            } else if (v < x && (!hasLo || v > lo)) {
                lo = v;
                hasLo = true;
            }
        }
        // A closed curve needs two distinct cuts.
        if (!(largest - smallest > TEParamEpsilon))
            return false;
        if (!hasLo)
            lo = largest - span;
        if (!hasHi)
            hi = smallest + span;
        hasLo = hasHi = true;
        return true;
    }
    for (const double v : params) {
        if (!std::isfinite(v))
            continue;
        // A cut at an end removes nothing.
        if ((v <= path.TStart + TEParamEpsilon && !path.OpenStart) || (v >= path.TEnd - TEParamEpsilon && !path.OpenEnd))
            continue;
        if (v >= x) {
            if (!hasHi || v < hi)
                hi = v;
            hasHi = true;
        } else {
            if (!hasLo || v > lo)
                lo = v;
            hasLo = true;
        }
    }
    return hasLo || hasHi;
}

bool TrimEntity(TTEJob& job, TDrawObject* target, const TPoint3D& pick, bool testOnly)
{
    TTEPath path;
    if (!IsFinitePick(pick) || !BuildTEPath(target, job.Frame, false, path))
        return false;
    if (path.Kind == tekChords) {
        job.Message = NotPlanarMessage(job, target, false);
        return false;
    }
    const TTEDoubles params = FindTrimParams(job, path);
    const double x = NearestPathParam(path, WcsToUcs(job.Frame, pick));
    double lo = 0.0, hi = 0.0;
    bool hasLo = false, hasHi = false;
    if (!FindTrimBounds(path, params, x, lo, hi, hasLo, hasHi))
        return false;
    return testOnly || ApplyTrim(job, target, path, lo, hi, hasLo, hasHi);
}

bool ApplyTrim(TTEJob& job, TDrawObject* target, const TTEPath& path, double lo, double hi, bool hasLo, bool hasHi)
{
    switch (path.Kind) {
    case tekLine:
        if (auto* line = dynamic_cast<TCADLine*>(target))
            TrimLine(job, *line, lo, hi, hasLo, hasHi);
        return true;
    case tekXLine:
        if (auto* xline = dynamic_cast<TCADXLine*>(target))
            return TrimXLine(job, *xline, lo, hi, hasLo, hasHi);
        return true;
    case tekArc:
        if (auto* arc = dynamic_cast<TCADArc*>(target))
            TrimArc(job, *arc, path.Prims.front(), lo, hi, hasLo, hasHi);
        return true;
    case tekCircle:
        if (auto* circle = dynamic_cast<TCADCircle*>(target))
            return TrimCircle(job, *circle, path.Prims.front(), lo, hi);
        return true;
    case tekEllipse:
        if (auto* ellipse = dynamic_cast<TCADEllipse*>(target))
            TrimEllipse(job, *ellipse, path, lo, hi, hasLo, hasHi);
        return true;
    case tekPolyline:
        if (auto* polyline = dynamic_cast<TCADPolyline*>(target))
            TrimPolyline(job, *polyline, path, lo, hi, hasLo, hasHi);
        return true;
    case tek3DPolyline:
        if (auto* polyline = dynamic_cast<TCAD3DPolyline*>(target))
            Trim3DPolyline(job, *polyline, path, lo, hi, hasLo, hasHi);
        return true;
    case tekSpline:
        if (auto* spline = dynamic_cast<TCADSpline*>(target))
            return TrimSpline(job, *spline, path, lo, hi, hasLo, hasHi);
        return false;
    case tekRectangle:
        if (auto* rectangle = dynamic_cast<TCADRectangle*>(target))
            return TrimRectangle(job, *rectangle, path, lo, hi);
        return false;
    default:
        return true;
    }
}

bool ExtendEntity(TTEJob& job, TDrawObject* target, const TPoint3D& pick)
{
    TTEPath path;
    if (!IsFinitePick(pick) || !BuildTEPath(target, job.Frame, false, path))
        return false;
    if (path.Kind == tekChords) {
        job.Message = NotPlanarMessage(job, target, true);
        return false;
    }
    const bool lengthens = path.Kind == tekLine || path.Kind == tekArc || path.Kind == tekEllipse ||
                           path.Kind == tekPolyline || path.Kind == tek3DPolyline;
    if (path.Closed || !lengthens) {
        job.Message = CannotExtendText;
        return false;
    }
    const double x = NearestPathParam(path, WcsToUcs(job.Frame, pick));
    const bool atStart = x - path.TStart < path.TEnd - x;
    const TTEPrim& piece = atStart ? path.Prims.front() : path.Prims.back();
    // An end segment too short to make a piece leaves nothing to lengthen.
    if (atStart ? std::abs(piece.T0 - path.TStart) > TEParamEpsilon : std::abs(piece.T1 - path.TEnd) > TEParamEpsilon)
        return false;
    const double tolerance = PrimParamTolerance(piece);
    double best = std::numeric_limits<double>::infinity();
    TTEHits hits;
    for (const TTEPrim& edge : job.Edges) {
        hits.clear();
        CollectPrimHits(job.Frame, piece, edge, hits);
        for (const TTEHit& hit : hits) {
            const double d = ExtensionOf(piece, atStart, hit.T, tolerance);
            if (!(d > tolerance))
                continue;
            if (job.SameElevation && !(std::abs(hit.ZA - hit.ZB) <= ElevationTolerance))
                continue;
            best = std::min(best, d);
        }
    }
    if (!std::isfinite(best))
        return false;
    const double u = atStart ? -best : 1.0 + best;
    switch (path.Kind) {
    case tekLine:
        target->SetPoint(atStart ? 0 : 1, PointOnLine(*target, u));
        break;
    case tekArc:
        if (auto* arc = dynamic_cast<TCADArc*>(target))
            SetArcFromPrim(*arc, piece, job.Frame, atStart ? u : 0.0, atStart ? 1.0 : u);
        break;
    case tekEllipse:
        if (auto* ellipse = dynamic_cast<TCADEllipse*>(target))
            SetEllipseRange(*ellipse, ellipse->StartParam, ellipse->GetSweep(), atStart ? u : 0.0, atStart ? 1.0 : u);
        break;
    default:
        LengthenPolylineEnd(*target, dynamic_cast<TCADPolyline*>(target), piece, job.Frame, atStart, best, u);
        break;
    }
    return true;
}

double FenceCrossParam(const TUcsFrame& frame, const TPoint3D& f1, const TPoint3D& f2, const TDrawObject* object)
{
    TTEPath path;
    if (!BuildTEPath(object, frame, false, path))
        return NoCrossing;
    const TTEPrim fence = MakeLinePrim(WcsToUcs(frame, f1), WcsToUcs(frame, f2), 0.0, 1.0);
    if (!(std::hypot(fence.P2.x - fence.P1.x, fence.P2.y - fence.P1.y) >= 1e-12))
        return NoCrossing;
    double first = NoCrossing;
    TTEHits hits;
    for (const TTEPrim& piece : path.Prims) {
        hits.clear();
        CollectPrimHits(frame, fence, piece, hits);
        for (const TTEHit& hit : hits)
            if (hit.T >= 0.0 && hit.T <= 1.0)
                first = std::min(first, hit.T);
    }
    return first;
}

std::string NotPlanarMessage(const TTEJob& job, const TDrawObject* object, bool extend)
{
    const auto* polyline = dynamic_cast<const TCADPolyline*>(object);
    const bool planar = dynamic_cast<const TCADArc*>(object) != nullptr ||
                        dynamic_cast<const TCADCircle*>(object) != nullptr ||
                        dynamic_cast<const TCADEllipse*>(object) != nullptr ||
                        (polyline != nullptr && !polyline->SplineFlag);
    if (planar)
        return job.ViewFrame ? "The object is not parallel to the view." : "The object is not parallel to the UCS.";
    return extend ? CannotExtendText : CannotTrimText;
}

void AddTEPiece(TTEJob& job, std::unique_ptr<TDrawObject> object)
{
    if (!object)
        return;
    object->SetHandle({});
    job.Created.push_back(job.Canvas->AddObject(std::move(object)));
}

void SetArcFromPrim(TCADArc& arc, const TTEPrim& prim, const TUcsFrame& frame, double a, double b)
{
    arc.SetPoints({WorldPointAt(prim, frame, a), WorldPointAt(prim, frame, (a + b) / 2.0), WorldPointAt(prim, frame, b)});
}

void SetEllipseRange(TCADEllipse& ellipse, double startParam, double sweep, double a, double b)
{
    const double start = NormAngle(startParam + sweep * a);
    ellipse.SetParameterRange(start, start + sweep * (b - a));
}

TPoint3DArray BuildPointsPiece(const TCAD3DPolyline& source, const TTEPath& path, const TUcsFrame& frame, double a,
                               double b)
{
    TPoint3DArray points;
    const std::vector<TTEPieceSegment> walk = PieceSegments(path, a, b);
    if (walk.empty())
        return points;
    for (const TTEPieceSegment& piece : walk)
        points.push_back(VertexChainPoint(source.Points, path, frame, piece.Segment, piece.From));
    points.push_back(VertexChainPoint(source.Points, path, frame, walk.back().Segment, walk.back().To));
    return points;
}

} // namespace ordax
