// The operations that change the selection: window and crossing selection,
// the click pick, single objects, clearing and selecting all; moving the
// selection, hiding and isolating objects, and the hit test on the
// selection.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "core/model/UDebugLog.h"
#include "core/model/ULayers.h"

#include <QDateTime>

#include <algorithm>

namespace ordax {

namespace {

int64_t TickMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

bool PickAddReplaces(int32_t pickAdd)
{
    return pickAdd == 0 || pickAdd == 3;
}

// Hidden objects and objects on layers that are off, frozen or locked are
// not taken by SelectAll.
bool IsSelectableByAll(const TDrawObject* object)
{
    if (object->Hidden)
        return false;
    const TLayer* layer = object->GetLayer();
    return layer == nullptr || (layer->IsDrawable() && !layer->locked);
}

} // namespace

void TCADCanvas::SelectInRect(const TRect& rect, bool crossing, bool shift)
{
    const int64_t start = TickMs();
    ClearPreview();
    LastSelectionWindow = ScreenRectToWorldBox(TPoint{rect.Left, rect.Top}, TPoint{rect.Right, rect.Bottom});
    LastSelectionCrossing = crossing;
    ++SelectionWindowCount;
    if (PickAddReplaces(PickAdd()) && !shift)
        ClearSelection();
    TCanvasRefList candidates;
    QueryBox(LastSelectionWindow, &candidates);
    const bool remove = shift && !PickAddReplaces(PickAdd());
    int32_t matched = 0;
    for (TDrawObject* candidate : candidates) {
        if (!IsInSelectionRect(candidate, LastSelectionWindow, crossing))
            continue;
        TDrawObject* target = PickTarget(candidate);
        if (remove)
            Selection->Remove(target);
        else
            Selection->Add(target);
        SelectGroupMembers(target);
        ++matched;
    }
    DebugLogFmt("Selection", "SelectInRect: %d cand, %d matched, crossing=%s in %d ms", int32_t(candidates.size()),
                matched, crossing ? "Y" : "N", TickMs() - start);
    DoSelectionChanged();
    DebugLogFmt("Selection", "SelectInRect: total %d ms (incl. DoSelectionChanged)", TickMs() - start);
    InvalidateView();
}

bool TCADCanvas::PickAt(const TPoint& screenPoint, bool shift)
{
    TDrawObject* found = CurrentHoverCandidate(screenPoint);
    if (found == nullptr)
        found = FirstObjectAtScreen(screenPoint, PickTolerance());
    if (found == nullptr || !RejectByPickFilter(found))
        SelectPicked(found, shift);
    HoverIndex = 0;
    return found != nullptr;
}

void TCADCanvas::SelectPicked(TDrawObject* object, bool shift)
{
    if (SelectRemoveMode) {
        if (object != nullptr)
            Selection->Remove(object);
    } else if (PickAddReplaces(PickAdd())) {
        if (!shift)
            ClearSelection();
        if (object != nullptr)
            Selection->Add(object);
    } else if (object != nullptr) {
        if (shift && object->GetSelected())
            Selection->Remove(object);
        else
            Selection->Add(object);
    }
    if (object != nullptr)
        SelectGroupMembers(object);
    DoSelectionChanged();
    InvalidateView();
}

void TCADCanvas::SelectObject(TDrawObject* object)
{
    // In this drawing: its handle names it here.
    if (object == nullptr || object->handle.empty() || FindObjectByHandle(object->handle) != object)
        return;
    Selection->Add(object);
    DoSelectionChanged();
    InvalidateView();
}

void TCADCanvas::DeselectObject(TDrawObject* object)
{
    if (object == nullptr)
        return;
    Selection->Remove(object);
    DoSelectionChanged();
    InvalidateView();
}

void TCADCanvas::ClearSelection()
{
    // Whatever a cancelled drag left drawn live goes back to its batch.
    if (BatchCache)
        BatchCache->FlushDirtyObjects();
    Selection->Clear();
    GripObject = nullptr;
    GripIndex = -1;
    GripDragging = false;
    DoSelectionChanged();
    InvalidateView();
}

void TCADCanvas::SelectAll()
{
    const int64_t start = TickMs();
    DebugLogFmt("Selection", "SelectAll: %d objects", Objects->Count());
    Selection->Clear();
    Selection->Reserve(Objects->Count());
    int32_t added = 0;
    for (int32_t i = 0; i < Objects->Count(); ++i) {
        TDrawObject* object = Objects->Get(i);
        if (IsSelectableByAll(object)) {
            Selection->Add(object);
            ++added;
        }
    }
    DebugLogFmt("Selection", "SelectAll: added %d in %d ms", added, TickMs() - start);
    DoSelectionChanged();
    DebugLogFmt("Selection", "SelectAll: total %d ms (incl. DoSelectionChanged)", TickMs() - start);
    InvalidateView();
}

const TDrawObjectRefList& TCADCanvas::SelectedObjects() const
{
    return Selection->Items();
}

bool TCADCanvas::IsPointOnSelection(const TPoint3D& point)
{
    for (TDrawObject* object : SelectedObjects())
        if (object->HitTestInterior(point))
            return true;
    return false;
}

void TCADCanvas::MoveSelectionBy(const TPoint3D& delta)
{
    for (TDrawObject* object : SelectedObjects()) {
        if (IsSelectionLockedObject(object))
            continue;
        object->Move(delta);
        SpatialIndex->MarkDirty(object);
    }
    NotifyModified();
    InvalidateView();
}

void TCADCanvas::HideObjects(const TCanvasRefList& objects, bool isolate)
{
    if (isolate)
        for (int32_t i = 0; i < Objects->Count(); ++i)
            Objects->Get(i)->Hidden = true;
    for (TDrawObject* object : objects)
        if (object != nullptr)
            object->Hidden = !isolate;
    ObjectsIsolated = true;
    InvalidateView();
}

int32_t TCADCanvas::UnisolateObjects()
{
    int32_t shown = 0;
    for (int32_t i = 0; i < Objects->Count(); ++i)
        if (TDrawObject* object = Objects->Get(i); object->Hidden) {
            object->Hidden = false;
            ++shown;
        }
    ObjectsIsolated = false;
    InvalidateView();
    return shown;
}

} // namespace ordax
