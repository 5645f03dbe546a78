// What a window, crossing, polygon or fence would select, worked out before
// the click completes (with cache keys, so that mouse moves over the same
// area cost nothing), the geometric tests of those areas, selecting by a
// finished lasso or polygon, and group members following their group.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "core/model/UCADGroups.h"

#include <fmt/printf.h>

#include <algorithm>

namespace ordax {

namespace {

constexpr double Unbounded = 1e30;
constexpr int32_t AreaWindow = 0;
constexpr int32_t AreaCrossing = 1;
constexpr int32_t AreaFence = 2;
constexpr uint64_t HashMask = (uint64_t(1) << 48) - 1;

double Cross(const TPoint3D& o, const TPoint3D& a, const TPoint3D& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Each segment's ends lie strictly on opposite sides of the other's line.
bool ProperlyIntersect(const TPoint3D& a, const TPoint3D& b, const TPoint3D& c, const TPoint3D& d)
{
    const double d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Even-odd ray test in world XY.
bool InsidePolygon(const TPoint3D& p, const TPoint3DArray& polygon)
{
    bool inside = false;
    const size_t n = polygon.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const TPoint3D& a = polygon[i];
        const TPoint3D& b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

TBoundingBox PolygonBounds(const TPoint3DArray& polygon)
{
    TBoundingBox box{{Unbounded, Unbounded, -Unbounded}, {-Unbounded, -Unbounded, Unbounded}};
    for (const TPoint3D& p : polygon) {
        box.Min.x = std::min(box.Min.x, p.x);
        box.Min.y = std::min(box.Min.y, p.y);
        box.Max.x = std::max(box.Max.x, p.x);
        box.Max.y = std::max(box.Max.y, p.y);
    }
    return box;
}

bool BoundsInside(const TBoundingBox& inner, const TBoundingBox& outer)
{
    return inner.Min.x >= outer.Min.x && inner.Max.x <= outer.Max.x && inner.Min.y >= outer.Min.y &&
           inner.Max.y <= outer.Max.y;
}

} // namespace

bool TCADCanvas::IsSelectionPreviewOn(bool atPrompt) const
{
    return (SelectionPreview & (atPrompt ? 2 : 1)) != 0;
}

void TCADCanvas::SetSelectionArea(const std::vector<TPoint>& points, int32_t mode, bool isRectangle)
{
    PromptAreaPoints = points;
    PromptAreaMode = std::clamp(mode, AreaWindow, AreaFence);
    PromptAreaIsRectangle = isRectangle;
    if (!IsSelectionPreviewOn(true))
        ClearPreview();
    else if (isRectangle && points.size() >= 2)
        RectanglePreview(points[0], points[1], PromptAreaMode == AreaCrossing);
    else
        ShapePreview(points, PromptAreaMode);
    InvalidateView();
}

void TCADCanvas::ClearSelectionArea()
{
    if (PromptAreaPoints.empty())
        return;
    PromptAreaPoints.clear();
    ClearPreview();
    InvalidateView();
}

void TCADCanvas::ClearPreview()
{
    PreviewKey.clear();
    PreviewObjects.clear();
}

TBoundingBox TCADCanvas::ScreenRectToWorldBox(const TPoint& p1, const TPoint& p2) const
{
    const int32_t left = std::min(p1.X, p2.X), right = std::max(p1.X, p2.X);
    const int32_t top = std::min(p1.Y, p2.Y), bottom = std::max(p1.Y, p2.Y);
    TPoint3DArray corners;
    for (const TPoint corner : {TPoint{left, top}, TPoint{right, top}, TPoint{right, bottom}, TPoint{left, bottom}})
        corners.push_back(ScreenToWorld(corner));
    return PolygonBounds(corners);
}

void TCADCanvas::ComputePreview(const TBoundingBox& box, const TPoint3DArray* polygon, int32_t mode)
{
    PreviewObjects.clear();
    if (SelectionPreviewLimit < 1)
        return;
    TCanvasRefList candidates;
    QueryBox(box, &candidates);
    for (TDrawObject* candidate : candidates) {
        const bool passes = polygon != nullptr ? IsInSelectionPolygon(candidate, *polygon, mode, box)
                                               : IsInSelectionRect(candidate, box, mode == AreaCrossing);
        if (!passes || ExcludedByPreviewFilter(candidate))
            continue;
        PreviewObjects.push_back(candidate);
        // No preview rather than a partial one.
        if (int32_t(PreviewObjects.size()) > SelectionPreviewLimit) {
            PreviewObjects.clear();
            return;
        }
    }
}

void TCADCanvas::RectanglePreview(const TPoint& p1, const TPoint& p2, bool crossing)
{
    const std::string key = fmt::sprintf("R%d,%d,%d,%d,%d", p1.X, p1.Y, p2.X, p2.Y, crossing ? 1 : 0);
    if (key == PreviewKey)
        return;
    PreviewKey = key;
    ComputePreview(ScreenRectToWorldBox(p1, p2), nullptr, crossing ? AreaCrossing : AreaWindow);
    InvalidateView();
}

void TCADCanvas::ShapePreview(const std::vector<TPoint>& points, int32_t mode)
{
    uint64_t hash = 0;
    for (const TPoint& p : points)
        hash = (uint64_t(int64_t(p.X)) * 7919u + hash * 31u + uint64_t(int64_t(p.Y))) & HashMask;
    const std::string key = fmt::sprintf("S%d,%d,%d", int32_t(points.size()), mode, hash);
    if (key == PreviewKey)
        return;
    PreviewKey = key;
    if (points.size() < 2 || (points.size() < 3 && mode != AreaFence)) {
        PreviewObjects.clear();
        return;
    }
    TPoint3DArray world;
    world.reserve(points.size());
    for (const TPoint& p : points)
        world.push_back(ScreenToWorld(p));
    ComputePreview(PolygonBounds(world), &world, mode);
    InvalidateView();
}

bool TCADCanvas::IsInSelectionRect(const TDrawObject* object, const TBoundingBox& box, bool crossing) const
{
    if (!IsObjectEditable(object) || (PickFilterActive && !PassesPickFilter(object)) || IsBoxEmpty(object->Bounds))
        return false;
    return crossing ? BoxesIntersect2D(object->Bounds, box) : BoundsInside(object->Bounds, box);
}

bool TCADCanvas::IsInSelectionPolygon(const TDrawObject* object, const TPoint3DArray& polygon, int32_t mode,
                                      const TBoundingBox& polygonBox) const
{
    if (!IsObjectEditable(object) || (PickFilterActive && !PassesPickFilter(object)) ||
        IsBoxEmpty(object->Bounds) || !BoxesIntersect2D(object->Bounds, polygonBox) || polygon.size() < 2)
        return false;
    TPoint3DArray outline;
    object->GetOutlinePoints(outline);
    if (outline.empty()) {
        const TBoundingBox& b = object->Bounds;
        outline = {{b.Min.x, b.Min.y, 0}, {b.Max.x, b.Min.y, 0}, {b.Max.x, b.Max.y, 0}, {b.Min.x, b.Max.y, 0},
                   {b.Min.x, b.Min.y, 0}};
    }
    const size_t edges = mode == AreaFence ? polygon.size() - 1 : polygon.size();
    bool crossed = false;
    for (size_t i = 0; i + 1 < outline.size() && !crossed; ++i)
        for (size_t e = 0; e < edges && !crossed; ++e)
            crossed = ProperlyIntersect(outline[i], outline[i + 1], polygon[e], polygon[(e + 1) % polygon.size()]);
    if (mode == AreaFence)
        return crossed;
    const bool allInside = std::all_of(outline.begin(), outline.end(),
                                       [&polygon](const TPoint3D& p) { return InsidePolygon(p, polygon); });
    if (mode == AreaWindow)
        return allInside && !crossed;
    return crossed || allInside || InsidePolygon(outline.front(), polygon);
}

void TCADCanvas::SelectByPolygon(const TPoint3DArray& worldPolygon, int32_t mode, bool remove)
{
    ClearPreview();
    if (worldPolygon.size() < 2)
        return;
    const TBoundingBox box = PolygonBounds(worldPolygon);
    TCanvasRefList candidates;
    QueryBox(box, &candidates);
    // In drawing order, as the drawing lists them.
    FDrawOrder.SortByListOrder(*Objects, SpatialIndex->CurrentStamp(), candidates);
    for (TDrawObject* candidate : candidates) {
        if (!IsInSelectionPolygon(candidate, worldPolygon, mode, box))
            continue;
        TDrawObject* target = PickTarget(candidate);
        if (remove)
            DeselectObject(target);
        else
            SelectObject(target);
        SelectGroupMembers(target);
    }
    if ((PickStyle & 1) != 0 && EffectiveDrawingVars()->Groups().Count() > 0) {
        DoSelectionChanged();
        InvalidateView();
    }
}

void TCADCanvas::SelectGroupMembers(TDrawObject* object)
{
    if (object == nullptr || (PickStyle & 1) == 0)
        return;
    TCADGroupList& groups = EffectiveDrawingVars()->Groups();
    if (groups.Count() == 0)
        return;
    std::vector<TCADGroup*> holding;
    groups.GroupsContaining(object->handle, holding);
    const bool selected = object->GetSelected();
    for (const TCADGroup* group : holding) {
        if (!group->selectable)
            continue;
        for (int32_t i = 0; i < group->Count(); ++i) {
            TDrawObject* member = FindObjectByHandle(group->MemberHandle(i));
            if (member == nullptr || member == object || !IsObjectEditable(member))
                continue;
            if (selected)
                Selection->Add(member);
            else
                Selection->Remove(member);
        }
    }
}

void TCADCanvas::EndLassoDrag(bool remove)
{
    LassoStarted = false;
    CanvasState = cstNone;
    ClearPreview();
    const int32_t count = std::min(LassoCount, int32_t(LassoPoints.size()));
    if (count > 2 || (count == 2 && LassoMode == AreaFence)) {
        TPoint3DArray world;
        for (int32_t i = 0; i < count; ++i)
            world.push_back(ScreenToWorld(LassoPoints[size_t(i)]));
        SelectByPolygon(world, LassoMode, remove);
    }
    LassoCount = 0;
    InvalidateView();
}

} // namespace ordax
