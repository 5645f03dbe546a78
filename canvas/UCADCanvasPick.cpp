// Finding what lies under the cursor and selecting it: the pick aperture,
// the objects near a point, picking by outline (or by what an object drew,
// or by its inside), grips, click, window, crossing and lasso selection, the
// highlight previews of those, hover and selection cycling.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "canvas/USnapGeometry.h"
#include "civil/UAECC_TunnelSectionLine.h"
#include "core/model/ULayers.h"
#include "core/model/UPickCache.h"
#include "entities/basic/UCADMText.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/paper/UCADViewport.h"

#include <QMenu>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace ordax {

namespace {

constexpr int32_t SyntheticCoordinate = -99999;
constexpr int32_t ViewportGripAperture = 12;

// What the view shows can be picked: not what is hidden, on a layer that is
// off or frozen, switched invisible, or without a representation for the
// view's annotation scale.
bool IsPickable(const TDrawObject* obj)
{
    return IsSnappable(obj) && obj->Visible && !obj->HiddenByScale;
}

// A typed or scripted point's press position hits nothing.
bool IsSyntheticPosition(const TPoint& pt)
{
    return pt.X == SyntheticCoordinate && pt.Y == SyntheticCoordinate;
}

struct TScreenRect {
    int32_t Left, Top, Right, Bottom;
    bool Contains(const TPoint& p) const { return p.X >= Left && p.X <= Right && p.Y >= Top && p.Y <= Bottom; }
};

TScreenRect NormalisedRect(const TPoint& a, const TPoint& b)
{
    return TScreenRect{std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Whether the screen segments ab and cd meet (ends included).
bool SegmentsMeet(const TPoint& a, const TPoint& b, const TPoint& c, const TPoint& d)
{
    const double d1 = Cross(b.X - a.X, b.Y - a.Y, c.X - a.X, c.Y - a.Y);
    const double d2 = Cross(b.X - a.X, b.Y - a.Y, d.X - a.X, d.Y - a.Y);
    const double d3 = Cross(d.X - c.X, d.Y - c.Y, a.X - c.X, a.Y - c.Y);
    const double d4 = Cross(d.X - c.X, d.Y - c.Y, b.X - c.X, b.Y - c.Y);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    auto onSegment = [](const TPoint& p, const TPoint& q, const TPoint& r) {
        return std::min(p.X, q.X) <= r.X && r.X <= std::max(p.X, q.X) && std::min(p.Y, q.Y) <= r.Y &&
               r.Y <= std::max(p.Y, q.Y);
    };
    return (d1 == 0 && onSegment(a, b, c)) || (d2 == 0 && onSegment(a, b, d)) || (d3 == 0 && onSegment(c, d, a)) ||
           (d4 == 0 && onSegment(c, d, b));
}

bool SegmentMeetsRect(const TPoint& a, const TPoint& b, const TScreenRect& r)
{
    if (r.Contains(a) || r.Contains(b))
        return true;
    const TPoint tl{r.Left, r.Top}, tr{r.Right, r.Top}, br{r.Right, r.Bottom}, bl{r.Left, r.Bottom};
    return SegmentsMeet(a, b, tl, tr) || SegmentsMeet(a, b, tr, br) || SegmentsMeet(a, b, br, bl) ||
           SegmentsMeet(a, b, bl, tl);
}

bool SegmentMeetsChain(const TPoint& a, const TPoint& b, const std::vector<TPoint>& chain, bool closed)
{
    const size_t n = chain.size();
    const size_t edges = closed ? n : (n > 0 ? n - 1 : 0);
    for (size_t i = 0; i < edges; ++i)
        if (SegmentsMeet(a, b, chain[i], chain[(i + 1) % n]))
            return true;
    return false;
}

// The object's outline on the screen.
void ScreenOutline(const TDrawObject* obj, const TViewportParams& params, TPointArray& out)
{
    TPoint3DArray pts;
    obj->GetOutlinePoints(pts);
    out.resize(pts.size());
    for (size_t i = 0; i < pts.size(); ++i)
        out[i] = WorldToScreen(pts[i], params);
}

// The squared pixel distance from the point to the object as drawn; -1 when
// it is farther than the aperture.
int64_t PickDistanceSq(TDrawObject* obj, const TPoint& pt, const TPoint3D& world, int32_t aperture,
                       const TViewportParams& params)
{
    const int64_t limit = int64_t(aperture) * aperture;
    if (const TDrawPickCache* cache = GetValidPickCache(obj))
        return cache->HitTest(pt, params, aperture) ? 0 : -1;
    TPointArray outline;
    ScreenOutline(obj, params, outline);
    int64_t best = -1;
    if (outline.size() == 1) {
        const int64_t dx = outline[0].X - pt.X, dy = outline[0].Y - pt.Y;
        best = dx * dx + dy * dy;
    }
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
        const int64_t d = PointSegmentDistanceSqPx(pt, outline[i], outline[i + 1]);
        if (best < 0 || d < best)
            best = d;
    }
    if (best >= 0 && best <= limit)
        return best;
    if (obj->IsPickableInside() && obj->HitTest(world))
        return limit;
    return -1;
}

struct TInsideCount {
    bool All = true;
    bool Any = false;
};

template <class TInside>
TInsideCount CountInside(const TPointArray& outline, TInside inside)
{
    TInsideCount count;
    for (const TPoint& p : outline) {
        const bool in = inside(p);
        count.All = count.All && in;
        count.Any = count.Any || in;
    }
    return count;
}

// The drawn objects near the screen box whose outline on the screen passes
// the test.
template <class TTest>
TCanvasRefList ObjectsOnScreen(TCADCanvas& canvas, const TPoint& low, const TPoint& high, TTest test)
{
    TCanvasRefList result;
    const TPoint3D a = canvas.ScreenToWorld(low), b = canvas.ScreenToWorld(high);
    const TBoundingBox box{{std::min(a.x, b.x), std::min(a.y, b.y), -1e300},
                           {std::max(a.x, b.x), std::max(a.y, b.y), 1e300}};
    TCanvasRefList near;
    canvas.SpatialIndex->Query(box, near);
    TViewportParams params;
    canvas.GetViewParams(params);
    TPointArray outline;
    for (TDrawObject* obj : near) {
        if (!IsPickable(obj))
            continue;
        ScreenOutline(obj, params, outline);
        if (!outline.empty() && test(outline))
            result.push_back(obj);
    }
    return result;
}

} // namespace

int32_t TCADCanvas::PickTolerance() const
{
    const int32_t dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    return std::max(1, PickBox * dpi / 96);
}

void TCADCanvas::ObjectsNearPoint(const TPoint3D& p, double radius, TCanvasRefList& list)
{
    SpatialIndex->QueryPoint(p, radius + PickOverhang, list);
}

void TCADCanvas::ObjectsInAperture(const TPoint& pt, int32_t aperture, TCanvasRefList& list)
{
    list.clear();
    if (IsSyntheticPosition(pt) || View.ScaleX <= 0.0)
        return;
    ObjectsNearPoint(ScreenToWorld(pt), aperture / View.ScaleX, list);
}

TDrawObject* TCADCanvas::PickObjectAt(const TPoint& pt, int32_t aperture, const TDrawObject* skip,
                                      const TCanvasRefList* skipList)
{
    TCanvasRefList near;
    ObjectsInAperture(pt, aperture, near);
    if (near.empty())
        return nullptr;
    TViewportParams params;
    GetViewParams(params);
    const TPoint3D world = ScreenToWorld(pt);
    TDrawObject* best = nullptr;
    int64_t bestDistance = 0;
    for (TDrawObject* obj : near) {
        if (obj == skip || !IsPickable(obj) ||
            (skipList != nullptr && std::find(skipList->begin(), skipList->end(), obj) != skipList->end()))
            continue;
        const int64_t d = PickDistanceSq(obj, pt, world, aperture, params);
        // The later of two equally near objects is drawn on top.
        if (d >= 0 && (best == nullptr || d <= bestDistance)) {
            best = obj;
            bestDistance = d;
        }
    }
    return best;
}

bool TCADCanvas::IsEditable(const TDrawObject* object) const
{
    if (object == nullptr || object->IsLocked())
        return false;
    const TLayer* layer = object->GetLayer();
    return layer == nullptr || (layer->visible && !layer->frozen && !layer->locked);
}

bool TCADCanvas::GripAt(const TPoint& pt, int32_t aperture, TDrawObject*& object, int32_t& gripIndex)
{
    object = nullptr;
    gripIndex = -1;
    if (IsSyntheticPosition(pt))
        return false;
    TViewportParams params;
    GetViewParams(params);
    const int64_t limit = int64_t(aperture) * aperture;
    int64_t best = 0;
    TPoint3DArray grips;
    for (TDrawObject* obj : SelectedObjects()) {
        if (!IsEditable(obj))
            continue;
        obj->GetGripPoints(grips);
        for (size_t i = 0; i < grips.size(); ++i) {
            const TPoint s = ordax::WorldToScreen(grips[i], params);
            const int64_t dx = s.X - pt.X, dy = s.Y - pt.Y;
            const int64_t d = dx * dx + dy * dy;
            if (d <= limit && (object == nullptr || d < best)) {
                object = obj;
                gripIndex = int32_t(i);
                best = d;
            }
        }
    }
    return object != nullptr;
}

bool TCADCanvas::ViewportGripAt(const TPoint& pt)
{
    TDrawObject* obj;
    int32_t index;
    return GripAt(pt, ViewportGripAperture, obj, index) && dynamic_cast<TCADViewport*>(obj) != nullptr;
}

bool TCADCanvas::HitsSelection(const TPoint& pt)
{
    if (IsSyntheticPosition(pt))
        return false;
    const TPoint3D world = ScreenToWorld(pt);
    for (TDrawObject* obj : SelectedObjects())
        if (obj->HitTestInterior(world))
            return true;
    return false;
}

bool TCADCanvas::IsSectionLineCandidate(const TDrawObject* object)
{
    return dynamic_cast<const TCADPolyline*>(object) != nullptr ||
           dynamic_cast<const TAECC_TunnelSectionLine*>(object) != nullptr ||
           dynamic_cast<const TCADMText*>(object) != nullptr;
}

// ---- Selecting -------------------------------------------------------------------

void TCADCanvas::SelectObjects(const TCanvasRefList& objects, bool remove)
{
    if (!remove && PickAdd() == 0)
        Selection->Clear();
    for (TDrawObject* obj : objects) {
        if (remove)
            Selection->Remove(obj);
        else
            Selection->Add(obj);
    }
    DoSelectionChanged();
    InvalidateView();
}

bool TCADCanvas::ClickSelect(const TPoint& pt, bool remove)
{
    TDrawObject* obj = nullptr;
    if (CycleCandidateCount > 1 && HoverPoint.X == pt.X && HoverPoint.Y == pt.Y &&
        CycleIndex < int32_t(CyclingCandidates.size()))
        obj = CyclingCandidates[size_t(CycleIndex)];
    else
        obj = PickObjectAt(pt, PickTolerance());
    CycleIndex = 0;
    if (obj == nullptr)
        return false;
    if (remove ? obj->GetSelected() : !obj->GetSelected())
        SelectObjects(TCanvasRefList{obj}, remove);
    return true;
}

TCanvasRefList TCADCanvas::ObjectsInWindow(const TPoint& corner1, const TPoint& corner2, bool crossing)
{
    const TScreenRect rect = NormalisedRect(corner1, corner2);
    return ObjectsOnScreen(*this, TPoint{rect.Left, rect.Top}, TPoint{rect.Right, rect.Bottom},
                           [&](const TPointArray& outline) {
                               const TInsideCount inside =
                                   CountInside(outline, [&](const TPoint& p) { return rect.Contains(p); });
                               if (!crossing)
                                   return inside.All;
                               if (inside.Any)
                                   return true;
                               for (size_t i = 0; i + 1 < outline.size(); ++i)
                                   if (SegmentMeetsRect(outline[i], outline[i + 1], rect))
                                       return true;
                               return false;
                           });
}

void TCADCanvas::SelectInRect(const TPoint& topLeft, const TPoint& bottomRight, bool crossing, bool remove)
{
    ClearSelectionPreview();
    SelectObjects(ObjectsInWindow(topLeft, bottomRight, crossing), remove);
}

TCanvasRefList TCADCanvas::ObjectsInLasso(const std::vector<TPoint>& points, int32_t count, int32_t mode)
{
    const std::vector<TPoint> chain(points.begin(), points.begin() + std::min<size_t>(size_t(count), points.size()));
    if (chain.empty())
        return {};
    TPoint low = chain[0], high = chain[0];
    for (const TPoint& p : chain) {
        low = TPoint{std::min(low.X, p.X), std::min(low.Y, p.Y)};
        high = TPoint{std::max(high.X, p.X), std::max(high.Y, p.Y)};
    }
    const bool fence = mode == 2;
    return ObjectsOnScreen(*this, low, high, [&](const TPointArray& outline) {
        if (!fence) {
            const TInsideCount inside = CountInside(outline, [&](const TPoint& p) { return PointInPolygon(p, chain); });
            if (mode == 0)
                return inside.All;
            if (inside.Any)
                return true;
        }
        for (size_t i = 0; i + 1 < outline.size(); ++i)
            if (SegmentMeetsChain(outline[i], outline[i + 1], chain, !fence))
                return true;
        return false;
    });
}

void TCADCanvas::SelectByLasso(bool remove)
{
    CanvasState = cstNone;
    ClearSelectionPreview();
    if (LassoCount > 2 || (LassoMode == 2 && LassoCount > 1))
        SelectObjects(ObjectsInLasso(LassoPoints, LassoCount, LassoMode), remove);
}

// ---- Previews, hover and cycling ----------------------------------------------------

bool TCADCanvas::SelectionPreviewAllowed(bool duringObjectRequest) const
{
    return (SelectionPreview & (duringObjectRequest ? 2 : 1)) != 0;
}

void TCADCanvas::SetPreviewHighlight(const TCanvasRefList& objects)
{
    for (TDrawObject* obj : PreviewObjects)
        if (obj != HoverObject)
            obj->Highlighted = false;
    PreviewObjects.clear();
    // Past the limit the preview would cost more than it helps.
    if (int32_t(objects.size()) > SelectionPreviewLimit)
        return;
    PreviewObjects = objects;
    for (TDrawObject* obj : PreviewObjects)
        obj->Highlighted = true;
}

void TCADCanvas::PreviewWindowSelection(const TPoint& corner1, const TPoint& corner2, bool crossing)
{
    const std::array<int32_t, 5> key{corner1.X, corner1.Y, corner2.X, corner2.Y, crossing ? 1 : 0};
    if (key == FPreviewWindowKey && !PreviewObjects.empty())
        return;
    FPreviewWindowKey = key;
    SetPreviewHighlight(ObjectsInWindow(corner1, corner2, crossing));
}

void TCADCanvas::PreviewLassoSelection(const std::vector<TPoint>& points, int32_t lastIndex, int32_t mode)
{
    std::vector<TPoint> key(points.begin(), points.begin() + std::min<size_t>(size_t(lastIndex + 1), points.size()));
    key.push_back(TPoint{mode, mode});
    const bool same = key.size() == FPreviewLassoKey.size() &&
                      std::equal(key.begin(), key.end(), FPreviewLassoKey.begin(),
                                 [](const TPoint& a, const TPoint& b) { return a.X == b.X && a.Y == b.Y; });
    if (same)
        return;
    FPreviewLassoKey = key;
    SetPreviewHighlight(ObjectsInLasso(points, lastIndex + 1, mode));
}

void TCADCanvas::ClearSelectionPreview()
{
    SetPreviewHighlight({});
    FPreviewWindowKey = {};
    FPreviewLassoKey.clear();
}

void TCADCanvas::HoverPreview(const TPoint& pt)
{
    if (pt.X == HoverPoint.X && pt.Y == HoverPoint.Y)
        return;
    HoverPoint = pt;
    if (HoverObject != nullptr &&
        std::find(PreviewObjects.begin(), PreviewObjects.end(), HoverObject) == PreviewObjects.end())
        HoverObject->Highlighted = false;
    HoverObject = nullptr;
    CyclingCandidates.clear();
    CycleIndex = 0;
    TCanvasRefList near;
    ObjectsInAperture(pt, PickTolerance(), near);
    if (!near.empty()) {
        TViewportParams params;
        GetViewParams(params);
        const TPoint3D world = ScreenToWorld(pt);
        std::vector<std::pair<int64_t, TDrawObject*>> hits;
        for (TDrawObject* obj : near) {
            if (!IsPickable(obj))
                continue;
            const int64_t d = PickDistanceSq(obj, pt, world, PickTolerance(), params);
            if (d >= 0)
                hits.emplace_back(d, obj);
        }
        std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& hit : hits)
            CyclingCandidates.push_back(hit.second);
    }
    CycleCandidateCount = int32_t(CyclingCandidates.size());
    if (!CyclingCandidates.empty()) {
        HoverObject = CyclingCandidates.front();
        HoverObject->Highlighted = true;
    }
}

bool TCADCanvas::BeginSelectionCycling(const TPoint& pt)
{
    if (std::abs(SelectionCycling()) < 2 || IsPointInputActive() || ObjectPickPrompt)
        return false;
    HoverPoint = TPoint{-100000, -100000};
    HoverPreview(pt);
    return CyclingCandidates.size() > 1;
}

void TCADCanvas::ShowCyclingChoice(const TPoint& pt, bool remove)
{
    if (CyclingCandidates.size() < 2)
        return;
    QMenu menu(this);
    for (size_t i = 0; i < CyclingCandidates.size(); ++i) {
        QAction* action = menu.addAction(QString::fromStdString(CyclingCandidates[i]->GetDisplayTypeName()));
        action->setData(int(i));
    }
    const QAction* chosen = menu.exec(mapToGlobal(QPoint(pt.X, pt.Y)));
    if (chosen == nullptr)
        return;
    const size_t index = size_t(chosen->data().toInt());
    if (index < CyclingCandidates.size())
        SelectObjects(TCanvasRefList{CyclingCandidates[index]}, remove);
}

bool TCADCanvas::CycleNext()
{
    if (CycleCandidateCount < 2 || CyclingCandidates.size() < 2)
        return false;
    if (HoverObject != nullptr)
        HoverObject->Highlighted = false;
    CycleIndex = (CycleIndex + 1) % int32_t(CyclingCandidates.size());
    HoverObject = CyclingCandidates[size_t(CycleIndex)];
    HoverObject->Highlighted = true;
    InvalidateView();
    return true;
}

} // namespace ordax
