#include "canvas/UObjectSnap.h"

#include "canvas/USnapCurves.h"
#include "canvas/USnapGeometry.h"
#include "civil/UAECC_PARCEL.h"
#include "civil/UAECC_TunnelSectionLine.h"
#include "core/model/USegmentGeometry.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADEllipse.h"
#include "entities/basic/UCADInsert.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADMText.h"
#include "entities/basic/UCADPoint.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADRectangle.h"
#include "entities/basic/UCADSpline.h"
#include "entities/basic/UCADText.h"
#include "entities/basic/UCADXLine.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace ordax {

namespace {

constexpr double NoBest = 1e300;
constexpr double HalfPi = std::numbers::pi / 2.0;

// Objects whose one characteristic point is where they are placed.
bool IsPlaced(const TDrawObject* obj)
{
    return dynamic_cast<const TCADInsert*>(obj) != nullptr || dynamic_cast<const TCADText*>(obj) != nullptr ||
           dynamic_cast<const TCADMText*>(obj) != nullptr;
}

// Objects whose every vertex is an end of one of their segments.
bool EveryVertexIsAnEnd(const TDrawObject* obj)
{
    return dynamic_cast<const TCADPolyline*>(obj) != nullptr ||
           dynamic_cast<const TAECC_TunnelSectionLine*>(obj) != nullptr ||
           dynamic_cast<const TAECC_PARCEL*>(obj) != nullptr;
}

// Curves and placed objects whose vertices are not the ends of straight
// segments offer no midpoints.
bool HasSegmentMidpoints(const TDrawObject* obj)
{
    return dynamic_cast<const TCADEllipse*>(obj) == nullptr && dynamic_cast<const TCADSpline*>(obj) == nullptr &&
           dynamic_cast<const TCADXLine*>(obj) == nullptr && dynamic_cast<const TCADCircle*>(obj) == nullptr &&
           dynamic_cast<const TCADPoint*>(obj) == nullptr && !IsPlaced(obj);
}

// One search: the query, the best point so far and the helpers that offer
// points to it.
class TObjectSnapSearch {
public:
    TObjectSnapSearch(TOsnapResult& result, const TOsnapQuery& query) : R(result), Q(query)
    {
        PixelScale = Q.WorldTol <= 1e-300 ? 1.0 : std::sqrt(Q.ApertureSq) / Q.WorldTol;
    }

    void Run();

private:
    TOsnapResult& R;
    const TOsnapQuery& Q;
    TDrawObjectRefList& Candidates() const { return *Q.Candidates; }
    double Best = NoBest;
    double PixelScale = 1.0;

    bool On(TOsnapType mode) const { return HasOsnap(Q.Modes, mode); }
    bool Found() const { return R.Valid; }
    void StartPass() { Best = NoBest; }

    void OfferSnap(const TPoint3D& p, TOsnapType kind);
    void OfferSnapAtDistance(const TPoint3D& p, TOsnapType kind, double worldDistance);
    void Take(const TPoint3D& p, TOsnapType kind, const TPoint& screen, double d2);
    // Offers every vertex but the dragged one of the excluded object.
    void OfferVertex(const TDrawObject* obj, int32_t index, TOsnapType kind);
    void OfferEndpoints(const TDrawObject* obj);
    void OfferEllipseQuadrants(const TCADEllipse& ellipse);
    void OfferMidpoint(const TPoint3D& a, const TPoint3D& b);
    // The midpoint (z 0) of each pair of consecutive points, and of the last
    // and the first as well when closing is set.
    void OfferMidpoints(const TPoint3DArray& points, bool closing);

    void FilterCandidates();
    void PassA();
    void PassAObject(TDrawObject* obj);
    void PassB();
    void PassBObject(TDrawObject* obj);
    void Intersections();
    void IntersectPair(const TDrawObject* a, const TPoint3DArray& pa, const TDrawObject* b,
                       const TPoint3DArray& pb, TOsnapType kind);
    void Perpendicular();
    void PerpendicularOnLine(const TPoint3D& a, const TPoint3D& b, double distance);
    void PerpendicularToOutline(const TDrawObject* obj);
    void PerpendicularToArc(const TSnapArc& arc);
    void Tangent();
    void TangentToArc(const TSnapArc& arc);
    void Nearest();
    void CurveCentres();
};

void TObjectSnapSearch::Take(const TPoint3D& p, TOsnapType kind, const TPoint& screen, double d2)
{
    Best = d2;
    R = TOsnapResult{kind, p, screen, true};
}

void TObjectSnapSearch::OfferSnap(const TPoint3D& p, TOsnapType kind)
{
    TPoint s;
    double d2 = 0.0;
    if (SnapScreenDistanceSq(p, Q.View, Q.CursorScreen, s, d2) && d2 <= Q.ApertureSq && d2 < Best)
        Take(p, kind, s, d2);
}

void TObjectSnapSearch::OfferSnapAtDistance(const TPoint3D& p, TOsnapType kind, double worldDistance)
{
    if (On(ostNearest) && (kind == ostPerpendicular || kind == ostTangent)) {
        OfferSnap(p, kind);
        return;
    }
    TPoint s;
    double screenD2 = 0.0;
    const double d = worldDistance * PixelScale;
    const double d2 = d * d;
    if (SnapScreenDistanceSq(p, Q.View, Q.CursorScreen, s, screenD2) && d2 <= Q.ApertureSq && d2 < Best)
        Take(p, kind, s, d2);
}

void TObjectSnapSearch::OfferVertex(const TDrawObject* obj, int32_t index, TOsnapType kind)
{
    if (obj == Q.Exclude && index == Q.ExcludeVertex)
        return;
    OfferSnap(obj->GetPoint(index), kind);
}

void TObjectSnapSearch::FilterCandidates()
{
    TDrawObjectRefList& list = Candidates();
    for (int64_t i = int64_t(list.size()) - 1; i >= 0; --i) {
        const TDrawObject* obj = list[size_t(i)];
        bool keep = IsSnappable(obj);
        if (keep) {
            const TBoundingBox& b = obj->Bounds;
            keep = Q.CursorWorld.x >= b.Min.x - Q.WorldTol && Q.CursorWorld.x <= b.Max.x + Q.WorldTol &&
                   Q.CursorWorld.y >= b.Min.y - Q.WorldTol && Q.CursorWorld.y <= b.Max.y + Q.WorldTol;
        }
        if (!keep)
            list.erase(list.begin() + i);
    }
    if (Q.IncludeInProgress && Q.InProgress != nullptr && Q.InProgress->PointCount() > 0 &&
        std::find(list.begin(), list.end(), Q.InProgress) == list.end())
        list.push_back(Q.InProgress);
}

// ---- Pass A: endpoints, centres, insertion points, nodes -------------------

void TObjectSnapSearch::OfferEndpoints(const TDrawObject* obj)
{
    const int32_t n = obj->PointCount();
    if (const auto* xline = dynamic_cast<const TCADXLine*>(obj)) {
        // A ray starts at its base point; a construction line has no end.
        if (xline->IsRay)
            OfferVertex(obj, 0, ostEndpoint);
        return;
    }
    if (const auto* ellipse = dynamic_cast<const TCADEllipse*>(obj)) {
        TPoint3DArray outline;
        if (!ellipse->IsFullEllipse())
            ellipse->GetOutlinePoints(outline);
        if (!outline.empty()) {
            OfferSnap(outline.front(), ostEndpoint);
            OfferSnap(outline.back(), ostEndpoint);
        }
        return;
    }
    if (dynamic_cast<const TCADRectangle*>(obj) != nullptr) {
        TPoint3DArray outline;
        obj->GetOutlinePoints(outline);
        for (size_t i = 0; i < std::min<size_t>(outline.size(), 4); ++i)
            OfferSnap(outline[i], ostEndpoint);
        return;
    }
    const auto* spline = dynamic_cast<const TCADSpline*>(obj);
    if (dynamic_cast<const TCADCircle*>(obj) != nullptr || IsPlaced(obj) || (spline != nullptr && spline->Closed))
        return;
    OfferVertex(obj, 0, ostEndpoint);
    if (EveryVertexIsAnEnd(obj))
        for (int32_t i = 1; i < n - 1; ++i)
            OfferVertex(obj, i, ostEndpoint);
    if (n > 1)
        OfferVertex(obj, n - 1, ostEndpoint);
}

void TObjectSnapSearch::PassAObject(TDrawObject* obj)
{
    if (obj->PointCount() == 0)
        return;
    if (dynamic_cast<const TCADPoint*>(obj) != nullptr) {
        if (On(ostNode))
            OfferVertex(obj, 0, ostNode);
        return;
    }
    if (On(ostEndpoint))
        OfferEndpoints(obj);
    if (obj == Q.Exclude)
        return;
    if (On(ostCenter)) {
        TSnapArc arc;
        if (GetCircularGeometry(obj, arc))
            OfferSnap(arc.Center, ostCenter);
        else if (const auto* ellipse = dynamic_cast<const TCADEllipse*>(obj))
            OfferSnap(ellipse->GetCenter(), ostCenter);
    }
    if (On(ostInsertion) && IsPlaced(obj))
        OfferSnap(obj->GetPoint(0), ostInsertion);
    if (On(ostGeometricCenter)) {
        const auto* polyline = dynamic_cast<const TCADPolyline*>(obj);
        TPoint3D centroid;
        if (polyline != nullptr && polyline->Closed && RingCentroid(polyline->Points, centroid))
            OfferSnap(centroid, ostGeometricCenter);
    }
}

void TObjectSnapSearch::PassA()
{
    StartPass();
    for (TDrawObject* obj : Candidates())
        PassAObject(obj);
    if (Q.IncludeInProgress && Q.InProgress != nullptr && On(ostEndpoint))
        for (int32_t i = 0; i < Q.InProgress->PointCount(); ++i)
            OfferSnap(Q.InProgress->GetPoint(i), ostEndpoint);
}

// ---- Pass B: quadrants, then midpoints -------------------------------------

void TObjectSnapSearch::PassBObject(TDrawObject* obj)
{
    const bool excluded = obj == Q.Exclude;
    TSnapArc arc;
    const bool circular = GetCircularGeometry(obj, arc);
    const auto* polyline = dynamic_cast<const TCADPolyline*>(obj);

    if (On(ostQuadrant) && !excluded) {
        auto offerQuadrants = [this](const TSnapArc& a) {
            for (int32_t k = 0; k < 4; ++k)
                if (AngleInSweep(k * HalfPi, a.StartAngle, a.Sweep))
                    OfferSnap(ArcPointAt(a, k * HalfPi), ostQuadrant);
        };
        ForEachCurvePiece(obj, offerQuadrants);
        if (const auto* ellipse = dynamic_cast<const TCADEllipse*>(obj); ellipse != nullptr && ellipse->IsFullEllipse())
            OfferEllipseQuadrants(*ellipse);
    }
    if (!On(ostMidpoint))
        return;
    if (circular) {
        if (!excluded && dynamic_cast<const TCADArc*>(obj) != nullptr)
            OfferSnap(ArcPointAt(arc, arc.StartAngle + arc.Sweep / 2.0), ostMidpoint);
        return;
    }
    if (polyline != nullptr) {
        if (polyline->CurveFit)
            return;
        const int32_t n = polyline->PointCount();
        const int32_t segments = PolylineSegmentCount(*polyline);
        for (int32_t i = 0; i < segments; ++i) {
            const int32_t j = (i + 1) % n;
            if (excluded && (i == Q.ExcludeVertex || j == Q.ExcludeVertex))
                continue;
            if (GetBulgeArc(*polyline, i, arc)) {
                OfferSnap(ArcPointAt(arc, arc.StartAngle + arc.Sweep / 2.0), ostMidpoint);
            } else {
                OfferMidpoint(polyline->GetPoint(i), polyline->GetPoint(j));
            }
        }
        return;
    }
    if (dynamic_cast<const TCADRectangle*>(obj) != nullptr) {
        TPoint3DArray outline;
        obj->GetOutlinePoints(outline);
        OfferMidpoints(outline, false);
        return;
    }
    if (HasSegmentMidpoints(obj))
        OfferMidpoints(obj->Points, dynamic_cast<const TAECC_PARCEL*>(obj) != nullptr && obj->PointCount() >= 3);
}

void TObjectSnapSearch::OfferMidpoints(const TPoint3DArray& points, bool closing)
{
    for (size_t i = 0; i + 1 < points.size(); ++i)
        OfferMidpoint(points[i], points[i + 1]);
    if (closing)
        OfferMidpoint(points.back(), points.front());
}

void TObjectSnapSearch::OfferMidpoint(const TPoint3D& a, const TPoint3D& b)
{
    OfferSnap(TPoint3D{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, 0.0}, ostMidpoint);
}

void TObjectSnapSearch::OfferEllipseQuadrants(const TCADEllipse& ellipse)
{
    double mx = 0.0, my = 0.0, ratio = 1.0;
    ellipse.GetMajorAxis(mx, my, ratio);
    const TPoint3D c = ellipse.GetCenter();
    const TPoint3D minor{-my * ratio, mx * ratio, 0.0};
    for (const double sign : {1.0, -1.0}) {
        OfferSnap(TPoint3D{c.x + sign * mx, c.y + sign * my, c.z}, ostQuadrant);
        OfferSnap(TPoint3D{c.x + sign * minor.x, c.y + sign * minor.y, c.z}, ostQuadrant);
    }
}

void TObjectSnapSearch::PassB()
{
    StartPass();
    for (TDrawObject* obj : Candidates())
        PassBObject(obj);
}

// ---- Intersections ---------------------------------------------------------

void TObjectSnapSearch::IntersectPair(const TDrawObject* a, const TPoint3DArray& pa, const TDrawObject* b,
                                      const TPoint3DArray& pb, TOsnapType kind)
{
    TSnapArc arcA, arcB;
    const bool circA = GetCircularGeometry(a, arcA);
    const bool circB = GetCircularGeometry(b, arcB);
    TPointPair pts;
    int32_t count = 0;
    const double grow = 1.5 * Q.WorldTol;
    std::vector<int32_t> nearA, nearB;
    if (circA && circB) {
        CircleCirclePoints(arcA.Center, arcB.Center, arcA.Radius, arcB.Radius, pts, count);
        for (int32_t k = 0; k < count; ++k) {
            const TPoint3D& p = pts[size_t(k)];
            if (AngleInSweep(std::atan2(p.y - arcA.Center.y, p.x - arcA.Center.x), arcA.StartAngle, arcA.Sweep) &&
                AngleInSweep(std::atan2(p.y - arcB.Center.y, p.x - arcB.Center.x), arcB.StartAngle, arcB.Sweep))
                OfferSnap(p, kind);
        }
        return;
    }
    if (circA || circB) {
        const TSnapArc& arc = circA ? arcA : arcB;
        const TPoint3DArray& chain = circA ? pb : pa;
        SegmentsNearCursor(chain, Q.CursorWorld, grow, nearA);
        for (int32_t i : nearA) {
            SegmentCircleIntersection2D(chain[size_t(i)], chain[size_t(i) + 1], arc.Center, arc.Radius, pts, count);
            for (int32_t k = 0; k < count; ++k) {
                const TPoint3D& p = pts[size_t(k)];
                if (AngleInSweep(std::atan2(p.y - arc.Center.y, p.x - arc.Center.x), arc.StartAngle, arc.Sweep))
                    OfferSnap(p, kind);
            }
        }
        return;
    }
    // An ellipse or spline is met on the curve itself, not on a chord of
    // its outline, which lies off it by up to the outline's sag.
    TSnapCurve curve;
    const bool curveA = GetSnapCurve(a, curve);
    if (curveA || GetSnapCurve(b, curve)) {
        const TPoint3DArray& chain = curveA ? pb : pa;
        SegmentsNearCursor(chain, Q.CursorWorld, grow, nearA);
        TPoint3DArray crossings;
        for (int32_t i : nearA) {
            CrossSegmentWithSnapCurve(curve, chain[size_t(i)], chain[size_t(i) + 1], crossings);
            for (const TPoint3D& p : crossings)
                OfferSnap(p, kind);
        }
        return;
    }
    SegmentsNearCursor(pa, Q.CursorWorld, grow, nearA);
    if (nearA.empty())
        return;
    SegmentsNearCursor(pb, Q.CursorWorld, grow, nearB);
    TPoint3D p;
    for (int32_t i : nearA)
        for (int32_t j : nearB)
            if (SegmentSegmentIntersection2D(pa[size_t(i)], pa[size_t(i) + 1], pb[size_t(j)], pb[size_t(j) + 1], p))
                OfferSnap(p, kind);
}

void TObjectSnapSearch::Intersections()
{
    const bool apparent = On(ostApparentInt);
    if ((!On(ostIntersection) && !apparent) || Candidates().size() > size_t(MaxIntersectionCandidates))
        return;
    const TOsnapType kind = On(ostIntersection) ? ostIntersection : ostApparentInt;
    StartPass();
    const TDrawObjectRefList& list = Candidates();
    std::vector<TPoint3DArray> chains(list.size());
    std::vector<bool> chainMade(list.size(), false);
    auto chainOf = [&](size_t i) -> const TPoint3DArray& {
        if (!chainMade[i]) {
            list[i]->GetOutlinePointsTol(chains[i], Q.WorldTol);
            chainMade[i] = true;
        }
        return chains[i];
    };
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == Q.Exclude)
            continue;
        for (size_t j = i + 1; j < list.size(); ++j) {
            if (list[j] == Q.Exclude)
                continue;
            const bool overlap = apparent ? BoxesIntersect2D(list[i]->Bounds, list[j]->Bounds)
                                          : BoxesIntersect(list[i]->Bounds, list[j]->Bounds);
            if (overlap)
                IntersectPair(list[i], chainOf(i), list[j], chainOf(j), kind);
        }
    }
    if (Q.IncludeInProgress && Q.InProgress != nullptr) {
        TPoint3DArray own;
        Q.InProgress->GetOutlinePointsTol(own, Q.WorldTol);
        std::vector<int32_t> near;
        SegmentsNearCursor(own, Q.CursorWorld, 1.5 * Q.WorldTol, near);
        TPoint3D p;
        for (size_t a = 0; a < near.size(); ++a)
            for (size_t b = a + 1; b < near.size(); ++b) {
                const size_t i = size_t(near[a]), j = size_t(near[b]);
                if (j - i >= 2 && SegmentSegmentIntersection2D(own[i], own[i + 1], own[j], own[j + 1], p))
                    OfferSnap(p, kind);
            }
    }
}

// ---- Perpendicular and tangent from the base point -------------------------

void TObjectSnapSearch::PerpendicularToArc(const TSnapArc& arc)
{
    const double dx = Q.BasePoint.x - arc.Center.x, dy = Q.BasePoint.y - arc.Center.y;
    const double len = std::hypot(dx, dy);
    if (len <= 1e-12)
        return;
    const double a = std::atan2(dy, dx);
    bool have = false;
    TPoint3D best;
    for (const double angle : {a, a + std::numbers::pi}) {
        if (!AngleInSweep(angle, arc.StartAngle, arc.Sweep))
            continue;
        const TPoint3D p = ArcPointAt(arc, angle);
        if (!have || Distance2D(p, Q.CursorWorld) < Distance2D(best, Q.CursorWorld))
            best = p;
        have = true;
    }
    if (have)
        OfferSnapAtDistance(best, ostPerpendicular, DistanceToArc(arc, Q.CursorWorld));
}

void TObjectSnapSearch::PerpendicularOnLine(const TPoint3D& a, const TPoint3D& b, double distance)
{
    double t;
    DistanceToSegment(Q.BasePoint, a, b, t);
    OfferSnapAtDistance(AddPoints(a, ScaleVector(SubPoints(b, a), t)), ostPerpendicular, distance);
}

// Ellipses and splines through their curve solver; any other object through
// the feet that fall within the segments of its outline.
void TObjectSnapSearch::PerpendicularToOutline(const TDrawObject* obj)
{
    TPoint3DArray chain;
    obj->GetOutlinePointsTol(chain, Q.WorldTol);
    const double d = ChainDistance(chain, Q.CursorWorld);
    if (d > Q.WorldTol)
        return;
    TPoint3D foot;
    if (dynamic_cast<const TCADEllipse*>(obj) != nullptr || dynamic_cast<const TCADSpline*>(obj) != nullptr) {
        if (PerpTangentOnCurve(obj, Q.BasePoint, Q.CursorWorld, crmPerpendicular, foot))
            OfferSnapAtDistance(foot, ostPerpendicular, d);
        return;
    }
    bool have = false;
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        double t;
        DistanceToSegment(Q.BasePoint, chain[i], chain[i + 1], t);
        if (t < 0.0 || t > 1.0)
            continue;
        const TPoint3D p = AddPoints(chain[i], ScaleVector(SubPoints(chain[i + 1], chain[i]), t));
        if (!have || Distance2D(p, Q.CursorWorld) < Distance2D(foot, Q.CursorWorld))
            foot = p;
        have = true;
    }
    if (have)
        OfferSnapAtDistance(foot, ostPerpendicular, d);
}

void TObjectSnapSearch::Perpendicular()
{
    StartPass();
    for (TDrawObject* obj : Candidates()) {
        if (obj == Q.Exclude)
            continue;
        double t;
        if (dynamic_cast<const TCADLine*>(obj) != nullptr) {
            if (obj->PointCount() >= 2)
                PerpendicularOnLine(obj->GetPoint(0), obj->GetPoint(1),
                                    DistanceToSegment(Q.CursorWorld, obj->GetPoint(0), obj->GetPoint(1), t));
            continue;
        }
        TSnapArc arc;
        if (GetCircularGeometry(obj, arc)) {
            PerpendicularToArc(arc);
            continue;
        }
        const bool pieces = ForEachCurvePiece(
            obj,
            [this](const TSnapArc& piece) {
                if (DistanceToArc(piece, Q.CursorWorld) <= Q.WorldTol)
                    PerpendicularToArc(piece);
            },
            [this](const TPoint3D& a, const TPoint3D& b) {
                double u;
                const double d = DistanceToSegment(Q.CursorWorld, a, b, u);
                if (d <= Q.WorldTol)
                    PerpendicularOnLine(a, b, d);
            });
        if (!pieces)
            PerpendicularToOutline(obj);
    }
}

void TObjectSnapSearch::TangentToArc(const TSnapArc& arc)
{
    const double d = DistanceToArc(arc, Q.CursorWorld);
    if (d > Q.WorldTol || Distance2D(Q.BasePoint, arc.Center) <= arc.Radius + 1e-10)
        return;
    TPointPair pts;
    int32_t count = 0;
    TangentPointsFromPoint(Q.BasePoint, arc.Center, arc.Radius, pts, count);
    bool have = false;
    TPoint3D best;
    for (int32_t k = 0; k < count; ++k) {
        TPoint3D p = pts[size_t(k)];
        p.z = arc.Center.z;
        if (!AngleInSweep(std::atan2(p.y - arc.Center.y, p.x - arc.Center.x), arc.StartAngle, arc.Sweep))
            continue;
        if (!have || Distance2D(p, Q.CursorWorld) < Distance2D(best, Q.CursorWorld))
            best = p;
        have = true;
    }
    if (have)
        OfferSnapAtDistance(best, ostTangent, d);
}

void TObjectSnapSearch::Tangent()
{
    StartPass();
    for (TDrawObject* obj : Candidates()) {
        if (obj == Q.Exclude ||
            ForEachCurvePiece(obj, [this](const TSnapArc& arc) { TangentToArc(arc); }))
            continue;
        if (dynamic_cast<const TCADEllipse*>(obj) != nullptr || dynamic_cast<const TCADSpline*>(obj) != nullptr) {
            TPoint3DArray chain;
            obj->GetOutlinePointsTol(chain, Q.WorldTol);
            const double d = ChainDistance(chain, Q.CursorWorld);
            TPoint3D p;
            if (d <= Q.WorldTol && PerpTangentOnCurve(obj, Q.BasePoint, Q.CursorWorld, crmTangent, p))
                OfferSnapAtDistance(p, ostTangent, d);
        }
    }
}

// ---- Nearest and curve centres ---------------------------------------------

void TObjectSnapSearch::Nearest()
{
    StartPass();
    TPoint3DArray chain;
    for (TDrawObject* obj : Candidates()) {
        if (obj == Q.Exclude)
            continue;
        TSnapArc arc;
        TPoint3D p;
        if (GetCircularGeometry(obj, arc)) {
            if (NearestArcPoint(arc, Q.CursorWorld, p))
                OfferSnap(p, ostNearest);
            continue;
        }
        obj->GetOutlinePointsTol(chain, Q.WorldTol);
        for (size_t i = 0; i + 1 < chain.size(); ++i) {
            p = ClosestPointOnSegmentXY(Q.CursorWorld, chain[i], chain[i + 1]);
            p.z = 0.0;
            OfferSnap(p, ostNearest);
        }
    }
}

void TObjectSnapSearch::CurveCentres()
{
    StartPass();
    for (TDrawObject* obj : Candidates())
        if (obj != Q.Exclude)
            ForEachCurvePiece(obj, [this](const TSnapArc& arc) {
                OfferSnapAtDistance(arc.Center, ostCenter, DistanceToArc(arc, Q.CursorWorld));
            });
}

void TObjectSnapSearch::Run()
{
    ResetOsnapResult(R);
    if (Q.Candidates == nullptr || (Q.Candidates->empty() && !Q.IncludeInProgress))
        return;
    FilterCandidates();
    PassA();
    if (!Found())
        PassB();
    if (!Found())
        Intersections();
    if (!Found() && Q.HasBasePoint && On(ostPerpendicular))
        Perpendicular();
    if (!Found() && Q.HasBasePoint && On(ostTangent))
        Tangent();
    if (!Found() && On(ostNearest))
        Nearest();
    if (!Found() && On(ostCenter))
        CurveCentres();
}

} // namespace

std::string OsnapTypeName(TOsnapType type)
{
    static const char* const Names[] = {"",
                                        "Endpoint",
                                        "Midpoint",
                                        "Center",
                                        "Node",
                                        "Quadrant",
                                        "Intersection",
                                        "Nearest",
                                        "Perpendicular",
                                        "Tangent",
                                        "Insertion",
                                        "Geometric Center",
                                        "Apparent Intersection",
                                        "Extension",
                                        "Parallel",
                                        "3D Vertex",
                                        "3D Midpoint of Edge",
                                        "3D Center of Face",
                                        "3D Knot"};
    return type >= ostNone && type <= ost3DKnot ? Names[type] : "";
}

void FindObjectSnap(TOsnapResult& result, const TOsnapQuery& query)
{
    TObjectSnapSearch(result, query).Run();
}

} // namespace ordax
