#include "commands/modify/UPolylineJoin.h"

#include "canvas/UCADCanvas.h"
#include "entities/basic/UCAD3DPolyline.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"

#include <algorithm>
#include <memory>

namespace ordax {

namespace {

bool JoinsTo(const TDrawObject* target, const TDrawObject* candidate)
{
    if (IsExactly<TCADPolyline>(target))
        return IsExactly<TCADPolyline>(candidate) || IsExactly<TCADLine>(candidate) ||
               IsExactly<TCADArc>(candidate);
    return IsExactly<TCAD3DPolyline>(candidate) || IsExactly<TCADLine>(candidate);
}

void ReverseTarget(TDrawObject* target)
{
    if (auto* polyline = dynamic_cast<TCADPolyline*>(target))
        polyline->Reverse();
    else
        static_cast<TCAD3DPolyline*>(target)->Reverse();
}

// Appends the candidate after the target's last vertex, the joining vertex,
// whose bulge becomes that of the candidate's first appended segment.
void AppendTo2D(TCADPolyline& target, const TDrawObject& candidate, bool reversed)
{
    const int32_t joint = target.PointCount() - 1;
    const int32_t n = candidate.PointCount();
    target.EnsureBulges();
    if (const auto* polyline = dynamic_cast<const TCADPolyline*>(&candidate)) {
        for (int32_t k = 0; k + 1 < n; ++k) {
            const int32_t from = reversed ? n - 2 - k : k + 1;
            target.AddVertex(polyline->GetPoint(from));
            target.SetBulge(joint + k, reversed ? -polyline->GetBulge(n - 2 - k) : polyline->GetBulge(k));
        }
    } else {
        target.AddVertex(candidate.GetPoint(reversed ? 0 : n - 1));
        if (const auto* arc = dynamic_cast<const TCADArc*>(&candidate))
            target.SetBulge(joint, reversed ? -ArcEntityBulge(arc) : ArcEntityBulge(arc));
    }
}

void AppendTo3D(TCAD3DPolyline& target, const TDrawObject& candidate, bool reversed)
{
    const int32_t n = candidate.PointCount();
    for (int32_t k = 0; k + 1 < n; ++k)
        target.AddPoint(candidate.GetPoint(reversed ? n - 2 - k : k + 1));
}

// How a candidate meets the target: which of the two runs the other way.
struct TFit {
    bool Touches = false;
    bool ReverseTarget = false;
    bool ReverseCandidate = false;
};

// The target's ends are read anew for every candidate: earlier ones may
// have lengthened or reversed it.
TFit FitOf(const TDrawObject& target, const TDrawObject& candidate)
{
    const TPoint3D cs = candidate.GetPoint(0);
    const TPoint3D ce = candidate.GetPoint(candidate.PointCount() - 1);
    const TPoint3D ts = target.GetPoint(0);
    const TPoint3D te = target.GetPoint(target.PointCount() - 1);
    if (EndsTouch(te, cs))
        return {true, false, false};
    if (EndsTouch(te, ce))
        return {true, false, true};
    if (EndsTouch(ts, ce))
        return {true, true, true};
    if (EndsTouch(ts, cs))
        return {true, true, false};
    return {};
}

} // namespace

bool EndsTouch(const TPoint3D& a, const TPoint3D& b) { return Distance3D(a, b) < JoinTolerance; }

TCADPolyline* ConvertToPolyline(TCADCanvas& canvas, TDrawObject* source)
{
    auto polyline = std::make_unique<TCADPolyline>(&canvas);
    if (IsExactly<TCADLine>(source)) {
        polyline->AddVertex(source->GetPoint(0));
        polyline->AddVertex(source->GetPoint(1));
    } else if (IsExactly<TCADArc>(source) && source->PointCount() >= 3) {
        polyline->AddVertex(source->GetPoint(0));
        polyline->AddVertex(source->GetPoint(2));
        polyline->SetBulge(0, ArcEntityBulge(static_cast<const TCADArc*>(source)));
    } else if (IsExactly<TCADCircle>(source)) {
        const auto* circle = static_cast<const TCADCircle*>(source);
        // Two half circles, counter-clockwise in the circle's own plane, from
        // the bottom of its object coordinate system to the top and back.
        const TPoint3D centre = WcsToOcs(circle->GetCenter(), circle->Normal);
        const TPoint3D a = OcsToWcs(TPoint3D{centre.x, centre.y - circle->Radius, centre.z}, circle->Normal);
        const TPoint3D b = OcsToWcs(TPoint3D{centre.x, centre.y + circle->Radius, centre.z}, circle->Normal);
        polyline->AddVertex(a);
        polyline->AddVertex(b);
        polyline->AddVertex(a);
        polyline->SetBulge(0, 1.0);
        polyline->SetBulge(1, 1.0);
        polyline->Closed = true;
    } else {
        return nullptr;
    }
    source->CopyPropertiesTo(*polyline);
    polyline->RecalcBounds();
    auto* added = static_cast<TCADPolyline*>(canvas.AddObject(std::move(polyline)));
    canvas.RemoveObject(source);
    return added;
}

int32_t JoinToPolylinePass(TCADCanvas& canvas, TDrawObject* target, TDrawObjectRefList& candidates)
{
    if (!IsExactly<TCADPolyline>(target) && !IsExactly<TCAD3DPolyline>(target))
        return 0;
    TDrawObjectRefList joined;
    for (TDrawObject* candidate : candidates) {
        if (candidate == target || candidate == nullptr || candidate->PointCount() < 2 || target->PointCount() < 1)
            continue;
        const TFit fit = FitOf(*target, *candidate);
        if (!fit.Touches || !JoinsTo(target, candidate))
            continue;
        if (fit.ReverseTarget)
            ReverseTarget(target);
        if (auto* polyline = dynamic_cast<TCADPolyline*>(target))
            AppendTo2D(*polyline, *candidate, fit.ReverseCandidate);
        else
            AppendTo3D(static_cast<TCAD3DPolyline&>(*target), *candidate, fit.ReverseCandidate);
        joined.push_back(candidate);
    }
    for (TDrawObject* object : joined) {
        candidates.erase(std::find(candidates.begin(), candidates.end(), object));
        canvas.RemoveObject(object);
    }
    return static_cast<int32_t>(joined.size());
}

int32_t JoinObjectsToPolyline(TCADCanvas& canvas, TDrawObject* target, TDrawObjectRefList& candidates)
{
    int32_t total = 0;
    // Every pass that joins something shortens the list, so the passes end.
    for (int32_t joined = JoinToPolylinePass(canvas, target, candidates); joined > 0;
         joined = JoinToPolylinePass(canvas, target, candidates))
        total += joined;
    return total;
}

} // namespace ordax
