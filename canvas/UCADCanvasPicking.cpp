// Which object lies under a screen point: spatial queries, the pick test
// that gives every candidate a verdict, the collector that orders and
// filters the candidates, the single-object finders with forced picks and
// selection cycling, the prompt filter, hover candidates, and the
// explanation of a pick.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "canvas/UMessageColors.h"
#include "civil/UAECC_SURFACE.h"
#include "civil/UAECC_TunnelSectionLine.h"
#include "civil/corridors/UAECC_CORRIDOR.h"
#include "core/model/ULayers.h"
#include "core/model/UPickCache.h"
#include "entities/basic/UCAD3DPolyline.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADEllipse.h"
#include "entities/basic/UCADInsert.h"
#include "entities/basic/UCADMLeader.h"
#include "entities/basic/UCADMText.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADText.h"
#include "entities/dimension/UCADDimension.h"
#include "entities/table/UCADTable.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <QMenu>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

namespace ordax {

TSelectionCyclingListHook ShowSelectionCyclingList;

namespace {

constexpr int32_t SyntheticCoordinate = -99999;
constexpr double Unbounded = 1e30;
constexpr int32_t HoverSlackPx = 10;
const char* const CorridorPartProvider = "CORRIDOR_PART";

// A typed or scripted point's press position hits nothing.
bool IsSyntheticPosition(const TPoint& pt)
{
    return pt.X == SyntheticCoordinate && pt.Y == SyntheticCoordinate;
}

bool BeyondBox(const TPoint3D& a, const TPoint3D& b, const TBoundingBox& box)
{
    return (a.x < box.Min.x && b.x < box.Min.x) || (a.x > box.Max.x && b.x > box.Max.x) ||
           (a.y < box.Min.y && b.y < box.Min.y) || (a.y > box.Max.y && b.y > box.Max.y);
}

int64_t HandleNumber(const std::string& handle)
{
    if (handle.empty() || handle.size() > 16)
        return 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(handle.c_str(), &end, 16);
    return end != nullptr && *end == '\0' ? static_cast<int64_t>(value & 0x7FFFFFFFFFFFFFFFULL) : 0;
}

bool PassesClasses(const TDrawObject* object, const TObjectClassArray& classes, int32_t classHigh)
{
    if (classHigh < 0)
        return true;
    const int32_t last = std::min<int32_t>(classHigh, int32_t(classes.size()) - 1);
    for (int32_t i = 0; i <= last; ++i)
        if (classes[size_t(i)] != nullptr && classes[size_t(i)](object))
            return true;
    return false;
}

// Texts, tables, block references and dimensions are picked anywhere inside
// their outline.
bool PicksInsideOutline(const TDrawObject* object)
{
    return IsObjectOf<TCADText>(object) || IsObjectOf<TCADMText>(object) || IsObjectOf<TCADTable>(object) ||
           IsObjectOf<TCADInsert>(object) || IsObjectOf<TCADDimension>(object);
}

bool IsOpenChainClass(const TDrawObject* object)
{
    return IsObjectOf<TCADPolyline>(object) || IsObjectOf<TAECC_TunnelSectionLine>(object) ||
           IsObjectOf<TCAD3DPolyline>(object);
}

bool HasOwnGripRule(const TDrawObject* object)
{
    return IsObjectOf<TCADCircle>(object) || IsObjectOf<TCADArc>(object) || IsObjectOf<TCADEllipse>(object);
}

std::vector<TPoint> ToScreen(const TPoint3DArray& points, const TViewportParams& params)
{
    std::vector<TPoint> screen(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        screen[i] = WorldToScreen(points[i], params);
    return screen;
}

// The pick box of the probe around the object's bounds on the screen.
bool OutsideScreenBounds(const TDrawObject* object, const TPickProbe& probe)
{
    const TBoundingBox& b = object->Bounds;
    if (IsBoxEmpty(b) || !(b.Max.x - b.Min.x > 0.0) || !(b.Max.y - b.Min.y > 0.0))
        return false;
    int32_t left = INT32_MAX, right = INT32_MIN, top = INT32_MAX, bottom = INT32_MIN;
    for (int32_t corner = 0; corner < 8; ++corner) {
        const TPoint3D p{(corner & 1) ? b.Max.x : b.Min.x, (corner & 2) ? b.Max.y : b.Min.y,
                         (corner & 4) ? b.Max.z : b.Min.z};
        const TPoint s = WorldToScreen(p, probe.Params);
        left = std::min(left, s.X);
        right = std::max(right, s.X);
        top = std::min(top, s.Y);
        bottom = std::max(bottom, s.Y);
    }
    const int64_t x = probe.ScreenPoint.X, y = probe.ScreenPoint.Y;
    return x < int64_t(left) - probe.Tolerance || x > int64_t(right) + probe.Tolerance ||
           y < int64_t(top) - probe.Tolerance || y > int64_t(bottom) + probe.Tolerance;
}

// Newest first: the handle read as a hexadecimal number, highest first.
void SortNewestFirst(TCanvasRefList& objects)
{
    // Each handle read once, not once per comparison.
    std::vector<std::pair<int64_t, TDrawObject*>> keyed;
    keyed.reserve(objects.size());
    for (TDrawObject* object : objects)
        keyed.emplace_back(HandleNumber(object->handle), object);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        objects[i] = keyed[i].second;
}

} // namespace

bool TPickProbe::TestSegment(const TPoint3D& a, const TPoint3D& b)
{
    const TPoint sa = WorldToScreen(a, Params);
    const TPoint sb = WorldToScreen(b, Params);
    const int64_t d2 = PointSegmentDistanceSqPx(ScreenPoint, sa, sb);
    if (Best2 < 0 || d2 < Best2)
        Best2 = d2;
    if (int64_t(Tolerance2) >= d2) {
        Hit = true;
        return true;
    }
    return false;
}

// ---- Spatial queries ----------------------------------------------------------------------

int32_t TCADCanvas::PickToleranceAt(int32_t pickBox, int32_t dpi)
{
    return std::max(1, int32_t(std::lround(pickBox * double(dpi > 0 ? dpi : 96) / 96.0)));
}

int32_t TCADCanvas::PickTolerance() const
{
    return PickToleranceAt(PickBox, logicalDpiX());
}

TBoundingBox TCADCanvas::ScreenBoxToWorld(const TPoint& screenPoint, int32_t radius) const
{
    TBoundingBox box{{Unbounded, Unbounded, -Unbounded}, {-Unbounded, -Unbounded, Unbounded}};
    for (const TPoint corner : {TPoint{screenPoint.X - radius, screenPoint.Y - radius},
                                TPoint{screenPoint.X + radius, screenPoint.Y - radius},
                                TPoint{screenPoint.X + radius, screenPoint.Y + radius},
                                TPoint{screenPoint.X - radius, screenPoint.Y + radius}}) {
        const TPoint3D p = ScreenToWorld(corner);
        box.Min.x = std::min(box.Min.x, p.x);
        box.Min.y = std::min(box.Min.y, p.y);
        box.Max.x = std::max(box.Max.x, p.x);
        box.Max.y = std::max(box.Max.y, p.y);
    }
    return box;
}

void TCADCanvas::QueryBox(const TBoundingBox& box, TDrawObjectRefList* list)
{
    if (list == nullptr)
        return;
    list->clear();
    SpatialIndex->Query(box, *list);
    // Construction lines have no bounds to index: every query offers them.
    const int32_t stamp = SpatialIndex->CurrentStamp();
    for (TDrawObject* xline : GetXLines())
        if (xline->QueryStamp != stamp) {
            xline->QueryStamp = stamp;
            list->push_back(xline);
        }
}

void TCADCanvas::QueryAtScreen(const TPoint& screenPoint, int32_t radius, TDrawObjectRefList* list)
{
    if (list == nullptr)
        return;
    list->clear();
    if (IsSyntheticPosition(screenPoint) || !(View.ScaleX > 0.0))
        return;
    TBoundingBox box = ScreenBoxToWorld(screenPoint, radius);
    // What an object drew beyond its bounds is still under the pick box.
    if (PickOverhang > 0.0) {
        box.Min.x -= PickOverhang;
        box.Min.y -= PickOverhang;
        box.Max.x += PickOverhang;
        box.Max.y += PickOverhang;
    }
    QueryBox(box, list);
}

void TCADCanvas::QueryAtWorld(const TPoint3D& point, double radius, TDrawObjectRefList* list)
{
    const double r = std::max(radius, 1e-9);
    QueryBox(TBoundingBox{{point.x - r, point.y - r, -Unbounded}, {point.x + r, point.y + r, Unbounded}}, list);
}

void TCADCanvas::OrderForPicking(TCanvasRefList& candidates)
{
    // Topmost in drawing order first, or newest first unless SORTENTS asks
    // for drawing order.
    FDrawOrder.SortByListOrder(*Objects, SpatialIndex->CurrentStamp(), candidates);
    std::reverse(candidates.begin(), candidates.end());
    if ((EffectiveDrawingVars()->SortEnts & 1) == 0)
        SortNewestFirst(candidates);
}

// ---- The pick test -------------------------------------------------------------------------

namespace {

// The rules that decide before any geometry is looked at; pvNotHit when none
// decides.
TPickVerdict PreVerdict(const TDrawObject* object, bool includeLocked)
{
    const TLayer* layer = object->GetLayer();
    if (layer != nullptr && !layer->IsDrawable())
        return pvLayerOff;
    if (layer != nullptr && layer->locked && !includeLocked)
        return pvLayerLocked;
    if (object->Hidden)
        return pvHidden;
    if (object->IsAnnotative() && object->HiddenByScale)
        return pvAnnoHidden;
    if (!object->Visible)
        return pvNotVisible;
    if (const auto* surface = dynamic_cast<const TAECC_SURFACE*>(object); surface != nullptr && !surface->SurfVisible)
        return pvNotVisible;
    return pvNotHit;
}

bool IsPickHit(TPickVerdict verdict)
{
    return verdict == pvLinework || verdict == pvArea || verdict == pvExtentArea;
}

} // namespace

TPickVerdict TCADCanvas::PickTest(TDrawObject* object, TPickProbe& probe, double& distance)
{
    distance = -1.0;
    if (object == nullptr)
        return pvNotHit;
    if (const TPickVerdict pre = PreVerdict(object, IncludeLocked); pre != pvNotHit)
        return pre;
    const TDrawPickCache* cache = GetValidPickCache(object);
    if (cache != nullptr) {
        for (int32_t i = 0; i + 3 < cache->BoxPointCount; i += 4) {
            const TPoint3D* q = &cache->BoxPoints[size_t(i)];
            const TBoundingBox& w = probe.WorldBox;
            const auto allBeyond = [&](auto test) { return test(q[0]) && test(q[1]) && test(q[2]) && test(q[3]); };
            if (allBeyond([&](const TPoint3D& p) { return p.x < w.Min.x; }) ||
                allBeyond([&](const TPoint3D& p) { return p.x > w.Max.x; }) ||
                allBeyond([&](const TPoint3D& p) { return p.y < w.Min.y; }) ||
                allBeyond([&](const TPoint3D& p) { return p.y > w.Max.y; }))
                continue;
            const TPoint quad[4] = {ordax::WorldToScreen(q[0], probe.Params), ordax::WorldToScreen(q[1], probe.Params),
                                    ordax::WorldToScreen(q[2], probe.Params), ordax::WorldToScreen(q[3], probe.Params)};
            if (PointInPolygon(probe.ScreenPoint, quad))
                return pvLinework;
        }
        probe.Reset();
        for (int32_t i = 0; i + 1 < cache->SegmentPointCount; i += 2) {
            const TPoint3D& a = cache->SegmentPoints[size_t(i)];
            const TPoint3D& b = cache->SegmentPoints[size_t(i) + 1];
            if (!BeyondBox(a, b, probe.WorldBox) && probe.TestSegment(a, b))
                return pvLinework;
        }
    }
    if (OutsideScreenBounds(object, probe))
        return pvBBoxRejected;
    if (cache == nullptr)
        probe.Reset();

    bool insideOutline = false;
    const bool enumerated = object->ForEachSegmentInRect(
        probe.WorldBox, [&probe](const TPoint3D& a, const TPoint3D& b) { return probe.TestSegment(a, b); });
    if (enumerated) {
        if (probe.Hit)
            return pvLinework;
    } else {
        if (auto* leader = dynamic_cast<TCADMultileader*>(object);
            leader != nullptr && leader->TextHitTest(ScreenToWorldF(
                                     TPoint2D{double(probe.ScreenPoint.X), double(probe.ScreenPoint.Y)}, probe.Params)))
            return pvLinework;
        TPoint3DArray outline;
        object->GetOutlinePoints(outline);
        for (size_t i = 0; i + 1 < outline.size(); ++i)
            if (probe.TestSegment(outline[i], outline[i + 1]))
                return pvLinework;
        if (outline.size() >= 5 && !IsOpenChainClass(object) && outline.front().x == outline.back().x &&
            outline.front().y == outline.back().y &&
            PointInPolygon(probe.ScreenPoint, ToScreen(outline, probe.Params))) {
            if (PicksInsideOutline(object))
                return pvLinework;
            insideOutline = true;
        }
        if (!HasOwnGripRule(object)) {
            TPoint3DArray grips;
            object->GetGripPoints(grips);
            for (const TPoint3D& grip : grips) {
                const TPoint s = ordax::WorldToScreen(grip, probe.Params);
                const int64_t dx = s.X - probe.ScreenPoint.X, dy = s.Y - probe.ScreenPoint.Y;
                if (dx * dx + dy * dy <= int64_t(probe.Tolerance2))
                    return pvLinework;
            }
        }
        if (const auto* circle = dynamic_cast<const TCADCircle*>(object)) {
            const TPoint c = ordax::WorldToScreen(circle->GetCenter(), probe.Params);
            const double r = (probe.Params.ScaleX + probe.Params.ScaleY) / 2.0 * circle->Radius;
            const double d = std::hypot(double(probe.ScreenPoint.X - c.X), double(probe.ScreenPoint.Y - c.Y));
            if (std::abs(d - r) <= probe.Tolerance)
                return pvLinework;
            const auto off2 = int64_t(std::llround((d - r) * (d - r)));
            if (probe.Best2 < 0 || off2 < probe.Best2)
                probe.Best2 = off2;
        }
        if (insideOutline)
            return pvArea;
    }
    TPoint3DArray footprint;
    if (object->GetFootprint(footprint) && footprint.size() >= 3 &&
        PointInPolygon(probe.ScreenPoint, ToScreen(footprint, probe.Params)))
        return pvExtentArea;
    if (probe.Best2 >= 0)
        distance = std::sqrt(double(probe.Best2));
    return pvNotHit;
}

// ---- Collection and the single-object finders -------------------------------------------------

TPickProbe TCADCanvas::MakePickProbe(const TPoint& screenPoint, int32_t tolerance)
{
    TPickProbe probe;
    probe.ScreenPoint = screenPoint;
    probe.Tolerance = tolerance;
    probe.Tolerance2 = tolerance * tolerance;
    GetViewParams(probe.Params);
    probe.WorldBox = ScreenBoxToWorld(screenPoint, tolerance);
    // Off plan view every segment reaches the screen tests.
    if (Is3DView) {
        probe.WorldBox.Min.x = probe.WorldBox.Min.y = -Unbounded;
        probe.WorldBox.Max.x = probe.WorldBox.Max.y = Unbounded;
    }
    return probe;
}

void TCADCanvas::CollectObjectsAtScreen(const TPoint& screenPoint, int32_t tolerance, TDrawObjectRefList* list,
                                        const TObjectClassArray& classes, int32_t classHigh,
                                        const TObjectFilter& filter, bool usePromptFilter)
{
    if (list == nullptr)
        return;
    list->clear();
    if (ForcedPick != nullptr)
        list->push_back(ForcedPick);
    TPickProbe probe = MakePickProbe(screenPoint, tolerance);
    TCanvasRefList candidates;
    QueryAtScreen(screenPoint, tolerance, &candidates);
    if (candidates.empty())
        return;
    OrderForPicking(candidates);
    TCanvasRefList areas, extents;
    std::unordered_set<const TDrawObject*> listed(list->begin(), list->end());
    bool linework = false;
    for (TDrawObject* candidate : candidates) {
        TDrawObject* target = PickTarget(candidate);
        if (target == ForcedPick && ForcedPick != nullptr)
            continue;
        if (!PassesClasses(target, classes, classHigh) || (filter && !filter(target)) ||
            (usePromptFilter && PickFilterActive && !PassesPickFilter(target)))
            continue;
        double distance = -1.0;
        switch (PickTest(candidate, probe, distance)) {
        case pvLinework:
            linework = true;
            if (listed.insert(target).second)
                list->push_back(target);
            break;
        case pvArea:
            if (std::find(areas.begin(), areas.end(), target) == areas.end())
                areas.push_back(target);
            break;
        case pvExtentArea:
            if (std::find(extents.begin(), extents.end(), target) == extents.end())
                extents.push_back(target);
            break;
        default:
            break;
        }
    }
    if (linework)
        return;
    for (const TCanvasRefList* weak : {&areas, &extents})
        for (TDrawObject* target : *weak)
            if (listed.insert(target).second)
                list->push_back(target);
}

void TCADCanvas::CollectAllAtScreen(const TPoint& screenPoint, int32_t tolerance, TDrawObjectRefList* list)
{
    CollectObjectsAtScreen(screenPoint, tolerance, list, {}, -1, {}, false);
}

TDrawObject* TCADCanvas::FirstObjectAtScreen(const TPoint& screenPoint, int32_t tolerance, const TDrawObject* exclude,
                                             const TDrawObjectRefList* excludeList)
{
    TCanvasRefList hits;
    CollectAllAtScreen(screenPoint, tolerance, &hits);
    for (TDrawObject* hit : hits)
        if (hit != exclude &&
            (excludeList == nullptr || std::find(excludeList->begin(), excludeList->end(), hit) == excludeList->end()))
            return hit;
    return nullptr;
}

TDrawObject* TCADCanvas::FindObjectAtScreen(const TPoint& screenPoint, int32_t aperture,
                                            const TObjectClassArray& classes, int32_t classHigh,
                                            const TObjectFilter& filter)
{
    MarkClickHandled();
    if (ForcedPick != nullptr)
        return PassesClasses(ForcedPick, classes, classHigh) && (!filter || filter(ForcedPick)) ? ForcedPick
                                                                                                 : nullptr;
    TCanvasRefList hits;
    CollectObjectsAtScreen(screenPoint, aperture, &hits, classes, classHigh, filter, false);
    if (hits.empty())
        return nullptr;
    if (!PickTyped) {
        TDrawObject* hovered = CurrentHoverCandidate(screenPoint);
        if (hovered != nullptr && std::find(hits.begin(), hits.end(), hovered) != hits.end())
            return hovered;
    }
    if (hits.size() == 1 || std::abs(SelectionCycling()) < 2 || PickTyped)
        return hits.front();
    return ChooseFromCyclingList(screenPoint, hits);
}

TDrawObject* TCADCanvas::ChooseFromCyclingList(const TPoint& screenPoint, const TCanvasRefList& hits)
{
    TDrawObject* chosen = nullptr;
    const TCyclingListPlacement placement{DraftingPreferences.selCycleStatic, DraftingPreferences.selCycleQuadrant,
                                          DraftingPreferences.selCycleDistance, DraftingPreferences.selCycleTitleBar};
    const auto highlight = [this](TDrawObject* object) {
        ForcedHighlight = object;
        InvalidateView();
    };
    try {
        if (ShowSelectionCyclingList) {
            chosen = ShowSelectionCyclingList(*this, screenPoint, hits, highlight, placement);
        } else {
            QMenu menu(this);
            for (size_t i = 0; i < hits.size(); ++i)
                menu.addAction(QString::fromStdString(hits[i]->GetDisplayTypeName()))->setData(int(i));
            const QAction* action = menu.exec(mapToGlobal(QPoint(screenPoint.X, screenPoint.Y)));
            if (action != nullptr && size_t(action->data().toInt()) < hits.size())
                chosen = hits[size_t(action->data().toInt())];
        }
    } catch (...) {
        ForcedHighlight = nullptr;
        InvalidateView();
        throw;
    }
    ForcedHighlight = nullptr;
    InvalidateView();
    return chosen;
}

// ---- Editability, corridor parts and locked objects ----------------------------------------------

bool TCADCanvas::IsObjectEditable(const TDrawObject* object) const
{
    return object != nullptr && PreVerdict(object, false) == pvNotHit;
}

TDrawObject* TCADCanvas::CorridorOwner(const TDrawObject* object) const
{
    if (object == nullptr || object->provider != CorridorPartProvider || object->providerArgs.empty())
        return nullptr;
    TDrawObject* owner = FindObjectByHandle(object->providerArgs);
    return dynamic_cast<TAECC_CORRIDOR*>(owner) != nullptr ? owner : nullptr;
}

TDrawObject* TCADCanvas::PickTarget(TDrawObject* object) const
{
    if (object == nullptr || PickParts)
        return object;
    TDrawObject* owner = CorridorOwner(object);
    return owner != nullptr ? owner : object;
}

bool TCADCanvas::IsSelectionLockedObject(const TDrawObject* object) const
{
    return object != nullptr && (object->IsLocked() || CorridorOwner(object) != nullptr);
}

int32_t TCADCanvas::DeselectLockedObjects()
{
    const TCanvasRefList selected = SelectedObjects();
    int32_t removed = 0;
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        if (IsSelectionLockedObject(*it)) {
            Selection->Remove(*it);
            ++removed;
        }
    if (removed > 0) {
        DoSelectionChanged();
        InvalidateView();
    }
    return removed;
}

// ---- The prompt filter -----------------------------------------------------------------------------

void TCADCanvas::SetPickFilter(const TObjectClassArray& classes, int32_t classHigh, const TObjectFilter& filter,
                               const std::string& message)
{
    PickFilterMessage = message;
    PickFilterClasses.assign(classes.begin(),
                             classes.begin() + std::clamp<int32_t>(classHigh + 1, 0, int32_t(classes.size())));
    PickFilterCallback = filter;
    PickFilterActive = true;
    HoverUpdatePoint = TPoint{-100000, -100000};
}

void TCADCanvas::ClearPickFilter()
{
    if (!PickFilterActive)
        return;
    PickFilterActive = false;
    PickFilterClasses.clear();
    PickFilterCallback = nullptr;
    PickFilterMessage.clear();
    HoverUpdatePoint = TPoint{-100000, -100000};
}

bool TCADCanvas::PassesPickFilter(const TDrawObject* object) const
{
    if (object == nullptr)
        return false;
    if (!PickFilterClasses.empty() &&
        !PassesClasses(object, PickFilterClasses, int32_t(PickFilterClasses.size()) - 1))
        return false;
    return !PickFilterCallback || PickFilterCallback(const_cast<TDrawObject*>(object));
}

bool TCADCanvas::RejectByPickFilter(const TDrawObject* object)
{
    if (!PickFilterActive || object == nullptr || PassesPickFilter(object))
        return false;
    if (!PickFilterMessage.empty())
        ReportMessage(PickFilterMessage, ColorError, false);
    return true;
}

// ---- Hover candidates and selection cycling -----------------------------------------------------

void TCADCanvas::UpdateHoverCandidates(const TPoint& screenPoint)
{
    if (screenPoint.X == HoverUpdatePoint.X && screenPoint.Y == HoverUpdatePoint.Y)
        return;
    const TDrawObject* firstBefore = HoverCandidates.empty() ? nullptr : HoverCandidates.front();
    const TDrawObject* currentBefore =
        HoverIndex >= 0 && HoverIndex < int32_t(HoverCandidates.size()) ? HoverCandidates[size_t(HoverIndex)] : nullptr;
    IncludeLocked = (PreviewFilter & 1) == 0;
    try {
        CollectObjectsAtScreen(screenPoint, PickTolerance(), &HoverCandidates, {}, -1, {}, true);
    } catch (...) {
        IncludeLocked = false;
        throw;
    }
    IncludeLocked = false;
    HoverIndex = 0;
    if (firstBefore != nullptr && !HoverCandidates.empty() && HoverCandidates.front() == firstBefore) {
        const auto at = std::find(HoverCandidates.begin(), HoverCandidates.end(), currentBefore);
        if (at != HoverCandidates.end())
            HoverIndex = int32_t(at - HoverCandidates.begin());
    }
    HoverPoint = screenPoint;
    const int32_t count = int32_t(HoverCandidates.size());
    if (count != HoverCountShown || count > 0 || firstBefore != nullptr) {
        HoverCountShown = count;
        InvalidateView();
    }
    HoverUpdatePoint = screenPoint;
}

bool TCADCanvas::CycleHoverCandidate()
{
    if (HoverCandidates.size() < 2)
        return false;
    HoverIndex = (HoverIndex + 1) % int32_t(HoverCandidates.size());
    InvalidateView();
    return true;
}

TDrawObject* TCADCanvas::CurrentHoverCandidate(const TPoint& screenPoint) const
{
    if (HoverCandidates.empty() || HoverIndex < 0 || HoverIndex >= int32_t(HoverCandidates.size()) ||
        std::abs(HoverPoint.X - screenPoint.X) > HoverSlackPx || std::abs(HoverPoint.Y - screenPoint.Y) > HoverSlackPx)
        return nullptr;
    TDrawObject* candidate = HoverCandidates[size_t(HoverIndex)];
    const TLayer* layer = candidate->GetLayer();
    return layer != nullptr && layer->locked ? nullptr : candidate;
}

bool TCADCanvas::WouldShowCyclingList(const TPoint& screenPoint)
{
    if (std::abs(SelectionCycling()) < 2 || PointPickActive || PickTyped)
        return false;
    TCanvasRefList hits;
    CollectAllAtScreen(screenPoint, PickTolerance(), &hits);
    return hits.size() > 1;
}

bool TCADCanvas::ShowCyclingListAt(const TPoint& screenPoint, bool shift)
{
    if (std::abs(SelectionCycling()) < 2 || PointPickActive)
        return false;
    TCanvasRefList hits;
    CollectAllAtScreen(screenPoint, PickTolerance(), &hits);
    if (hits.size() < 2)
        return false;
    TDrawObject* chosen = ChooseFromCyclingList(screenPoint, hits);
    if (chosen != nullptr)
        SelectPicked(chosen, shift);
    else
        InvalidateView();
    return true;
}

int32_t TCADCanvas::SelectionCycling() const
{
    return DraftingPreferences.selectionCycling;
}

void TCADCanvas::SetSelectionCycling(int32_t value)
{
    value = std::clamp(value, -2, 2);
    if (value != DraftingPreferences.selectionCycling) {
        DraftingPreferences.selectionCycling = value;
        NotifyDraftingPreferencesChanged();
    }
    // Off, or kept but switched off: no badge.
    if (value <= 0)
        HoverCountShown = 0;
    InvalidateView();
}

// ---- Explaining a pick --------------------------------------------------------------------------

void TCADCanvas::ExplainPick(const TPoint& screenPoint, int32_t tolerance, std::vector<std::string>& lines)
{
    TPickProbe probe = MakePickProbe(screenPoint, tolerance);
    TCanvasRefList queried;
    QueryAtScreen(screenPoint, tolerance, &queried);
    const std::unordered_set<const TDrawObject*> stamped(queried.begin(), queried.end());
    std::unordered_set<const TDrawObject*> near = stamped;
    for (int32_t i = 0; i < Objects->Count(); ++i) {
        const TDrawObject* object = Objects->Get(i);
        if (!IsBoxEmpty(object->Bounds) && BoxesIntersect(object->Bounds, probe.WorldBox))
            near.insert(object);
    }
    TCanvasRefList candidates;
    for (int32_t i = Objects->Count() - 1; i >= 0; --i)
        if (TDrawObject* object = Objects->Get(i); near.count(object) != 0)
            candidates.push_back(object);
    if ((EffectiveDrawingVars()->SortEnts & 1) == 0)
        SortNewestFirst(candidates);
    std::vector<TPickVerdict> verdicts(candidates.size());
    std::vector<double> distances(candidates.size(), -1.0);
    int32_t lineworkHits = 0;
    for (size_t i = 0; i < candidates.size(); ++i) {
        verdicts[i] = PickTest(candidates[i], probe, distances[i]);
        if (verdicts[i] == pvLinework && stamped.count(candidates[i]) != 0 &&
            (!PickFilterActive || PassesPickFilter(candidates[i])))
            ++lineworkHits;
    }
    for (size_t i = 0; i < candidates.size(); ++i) {
        TDrawObject* object = candidates[i];
        std::string text;
        switch (verdicts[i]) {
        case pvLinework: text = "picked: visible linework under the pick box"; break;
        case pvArea:
        case pvExtentArea:
            text = lineworkHits == 0
                       ? "picked: inside its area (no linework under the pick box)"
                       : "not picked: inside its area, but linework of another object is under the pick box";
            break;
        case pvLayerOff: text = "skipped: layer off or frozen"; break;
        case pvLayerLocked: text = "skipped: layer locked"; break;
        case pvHidden: text = "skipped: hidden (isolated or hidden objects)"; break;
        case pvNotVisible: text = "skipped: hidden (the object is not visible)"; break;
        case pvAnnoHidden: text = "skipped: annotation-hidden (no representation at the current scale)"; break;
        case pvBBoxRejected: text = "skipped: bbox rejected"; break;
        case pvNotHit:
            text = distances[i] >= 0.0
                       ? fmt::sprintf("not hit (nearest linework %.0f px, pick box %d px)", distances[i], tolerance)
                       : std::string("not hit (no linework near the pick box)");
            break;
        }
        if (IsPickHit(verdicts[i]) || verdicts[i] == pvNotHit) {
            if (stamped.count(object) == 0)
                text = "skipped: outside the spatial query (stale index; REGEN rebuilds it)";
            else if (PickFilterActive && !PassesPickFilter(object))
                text = "skipped: filtered by the prompt";
        }
        if (text.rfind("picked:", 0) == 0) {
            if (object->IsLocked())
                text += "; locked (selectable, not editable)";
            if (const TDrawObject* corridor = CorridorOwner(object))
                text += "; selects " + corridor->GetDisplayTypeName() + ": " + corridor->GetName();
        }
        std::string description = object->GetDisplayTypeName();
        if (const std::string name = object->GetName(); !name.empty())
            description += ": " + name;
        const TLayer* layer = object->GetLayer();
        lines.push_back(fmt::sprintf("%s  handle %s  layer %s - %s", description, object->handle,
                                     layer != nullptr ? layer->Name() : std::string(), text));
    }
}

void TCADCanvas::RequestEditCulvert(TDrawObject* object)
{
    if (object == nullptr || !OnEditCulvert)
        return;
    EditingCulvert = object;
    try {
        OnEditCulvert(*this);
    } catch (...) {
        EditingCulvert = nullptr;
        throw;
    }
    EditingCulvert = nullptr;
}

} // namespace ordax
