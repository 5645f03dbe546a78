// Every change to the set of objects of a drawing: adding, removing and
// erasing with their undo records, undo groups with entity snapshots, the
// update and loading brackets, undo and redo, handles, and the draw order.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "canvas/UMessageColors.h"
#include "civil/UAECC_PARCEL.h"
#include "civil/UAECC_POINT.h"
#include "civil/alignments/UAECC_ALIGNMENT.h"
#include "civil/corridors/UAECC_CORRIDOR.h"
#include "civil/grading/UAECC_GRADING.h"
#include "core/model/UDebugLog.h"
#include "core/model/UTextCompare.h"
#include "entities/basic/UCADInsert.h"
#include "entities/basic/UCADPolyline.h"

#include <fmt/format.h>

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace ordax {

namespace {

constexpr int64_t FirstHandleCounter = 0x7FFF;
constexpr int32_t RetainedLoadThreshold = 5000;
const TPoint3D DuplicateOffset{10.0, 10.0, 0.0};
constexpr const char* DefaultSiteName = "Site 1";

int64_t TickMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Parcels and gradings always belong to a site, alignments only when they
// name one; the site named must exist in the drawing.
void EnsureObjectSite(TCADCanvas& canvas, TDrawObject& object)
{
    std::string* siteName = nullptr;
    if (auto* parcel = dynamic_cast<TAECC_PARCEL*>(&object))
        siteName = &parcel->SiteName;
    else if (auto* grading = dynamic_cast<TAECC_GRADING*>(&object))
        siteName = &grading->SiteName;
    if (siteName != nullptr) {
        if (siteName->empty())
            *siteName = DefaultSiteName;
        canvas.EnsureSite(*siteName);
        return;
    }
    if (const auto* alignment = dynamic_cast<const TAECC_ALIGNMENT*>(&object))
        if (!alignment->SiteName.empty())
            canvas.EnsureSite(alignment->SiteName);
}

} // namespace

// ---- Records and their notifications ------------------------------------------------

std::unique_ptr<TCommand> TCADCanvas::MakeAddRecord(TDrawObject* object)
{
    return std::make_unique<TAddObjectCommand>(
        object, Objects.get(), [this](TDrawObject* obj) { ObjectEntered(obj); },
        [this](TDrawObject* obj) { ObjectLeaving(obj); });
}

std::unique_ptr<TCommand> TCADCanvas::MakeDeleteRecord(TDrawObject* object)
{
    return std::make_unique<TDeleteObjectCommand>(
        object, Objects.get(), [this](TDrawObject* obj) { ObjectEntered(obj); },
        [this](TDrawObject* obj) { ObjectLeaving(obj); });
}

std::unique_ptr<TCommand> TCADCanvas::MakeEraseRecord(const TCanvasRefList& doomed)
{
    if (doomed.size() == 1)
        return MakeDeleteRecord(doomed.front());
    return std::make_unique<TDeleteObjectsCommand>(
        doomed, Objects.get(), fmt::format("Delete {} objects", doomed.size()),
        [this](TDrawObject* obj) { ObjectEntered(obj); }, [this](TDrawObject* obj) { ObjectLeaving(obj); });
}

void TCADCanvas::RepaintOrDefer()
{
    if (UpdateCount > 0)
        RepaintDeferred = true;
    else
        InvalidateView();
}

void TCADCanvas::InvalidateIndexOrDefer()
{
    if (UpdateCount > 0)
        IndexRebuildDeferred = true;
    else
        SpatialIndex->Invalidate();
}

void TCADCanvas::ForgetSectionLineTarget(const TDrawObject* object)
{
    if (object == nullptr || object != SectionLineToAttach)
        return;
    SectionLineToAttach = nullptr;
    if (CurrentTool() == dtPickSectionLine) {
        FCurrentTool = dtNone;
        CanvasState = cstNone;
    }
}

void TCADCanvas::ObjectEntered(TDrawObject* object)
{
    IndexObject(object);
    if (auto* point = dynamic_cast<TAECC_POINT*>(object))
        point->LinkToDatabase();
}

void TCADCanvas::ObjectLeaving(TDrawObject* object)
{
    if (auto* point = dynamic_cast<TAECC_POINT*>(object))
        point->UnlinkFromDatabase();
    UnindexObject(object);
}

// ---- Adding ---------------------------------------------------------------------------

TDrawObject* TCADCanvas::AddObject(std::unique_ptr<TDrawObject> object)
{
    if (!object)
        return nullptr;
    TDrawObject* added = object.get();
    if (added->GetCanvas() == nullptr)
        added->SetCanvas(this);
    if (added->handle.empty())
        added->SetHandle(NextHandle());
    if (added->GetLayer() == nullptr)
        added->SetLayer(DrawingVars->CurrentLayer());
    if (!FLoading && std::abs(added->ltScale - 1.0) <= 1e-12)
        added->SetLinetypeScale(CELTScale());
    if (!FLoading && !added->IsAnnotative())
        ApplyAnnotativeDefaults(added);
    added->SetPointStyle(PointStyle(), PointSize());
    if (!FLoading)
        added->RecalcBounds();
    EnsureObjectSite(*this, *added);
    Objects->Add(std::move(object));
    IndexAddHandle(added);
    if (FLoading) {
        DocumentIndex->InvalidateKinds();
        return added;
    }
    // One new object joins the built grid without a rebuild.
    SpatialIndex->MarkDirty(added);
    if (FUndoGroup) {
        std::unique_ptr<TCommand> record = MakeAddRecord(added);
        record->Execute();
        FUndoGroup->Add(std::move(record));
    } else if (!FSuppressAddRecord && UndoManager) {
        UndoManager->Execute(MakeAddRecord(added));
    } else {
        ObjectEntered(added);
    }
    if (OnObjectAdded)
        OnObjectAdded(*this, added);
    RepaintOrDefer();
    return added;
}

TDrawObject* TCADCanvas::AddObjectWithoutUndo(std::unique_ptr<TDrawObject> object)
{
    FSuppressAddRecord = true;
    try {
        TDrawObject* added = AddObject(std::move(object));
        FSuppressAddRecord = false;
        return added;
    } catch (...) {
        FSuppressAddRecord = false;
        throw;
    }
}

// ---- Removing ----------------------------------------------------------------------------

std::unique_ptr<TCommand> TCADCanvas::TakeOutObject(TDrawObject* object)
{
    if (!Objects->Contains(object))
        return nullptr;
    Selection->Remove(object);
    std::unique_ptr<TCommand> record = MakeDeleteRecord(object);
    record->Execute();
    InvalidateIndexOrDefer();
    InvalidateView();
    return record;
}

void TCADCanvas::RemoveObjectInGroup(TDrawObject* object)
{
    FUndoGroup->Add(TakeOutObject(object));
}

int64_t TCADCanvas::RemoveObjectsAsOneStep(const TCanvasRefList& objects)
{
    // One pass over the drawing finds the objects that are in it, in
    // drawing order, however many there are.
    const TObjectSet wanted(objects.begin(), objects.end());
    TCanvasRefList doomed;
    for (int32_t i = 0; i < Objects->Count() && doomed.size() < wanted.size(); ++i)
        if (wanted.count(Objects->Get(i)) != 0)
            doomed.push_back(Objects->Get(i));
    if (doomed.empty())
        return 0;
    for (TDrawObject* object : doomed) {
        Selection->Remove(object);
        if (OnObjectRemoving)
            OnObjectRemoving(*this, object);
        if (RetainedGeometry && BatchCache)
            BatchCache->ObjectRemoved(object);
        ForgetSectionLineTarget(object);
    }
    std::unique_ptr<TCommand> record = MakeEraseRecord(doomed);
    int64_t serial = 0;
    if (FUndoGroup) {
        record->Execute();
        FUndoGroup->Add(std::move(record));
    } else {
        serial = UndoManager->Execute(std::move(record));
    }
    InvalidateIndexOrDefer();
    RepaintOrDefer();
    return serial;
}

void TCADCanvas::RemoveObject(TDrawObject* object)
{
    if (object == nullptr)
        return;
    if (FUndoGroup) {
        RemoveObjectInGroup(object);
        return;
    }
    ForgetSectionLineTarget(object);
    if (OnObjectRemoving)
        OnObjectRemoving(*this, object);
    const int32_t index = Objects->IndexOf(object);
    if (index >= 0) {
        UnindexObject(object);
        // The records may hold the object by address: none may outlive it.
        std::unique_ptr<TDrawObject> released = UndoManager->ForgetObject(object);
        Objects->Delete(index);
    } else {
        Selection->Remove(object);
    }
    InvalidateIndexOrDefer();
    RepaintOrDefer();
}

void TCADCanvas::RemoveObjectForgettingUndo(TDrawObject* object)
{
    if (object == nullptr)
        return;
    if (FUndoGroup) {
        RemoveObject(object);
        return;
    }
    if (!Objects->Contains(object))
        return;
    std::unique_ptr<TDrawObject> released = UndoManager->ForgetObject(object);
    RemoveObject(object);
}

void TCADCanvas::RemoveObjects(const TDrawObjectRefList& objects)
{
    if (objects.empty())
        return;
    const int64_t start = TickMs();
    DebugLogFmt("Canvas", "RemoveObjects: removing=%d total=%d selected=%d", int32_t(objects.size()), Objects->Count(),
                Selection->Count());
    const TObjectSet doomed(objects.begin(), objects.end());
    Selection->Clear();
    DebugLogFmt("Canvas", "RemoveObjects: selection cleared in %d ms", TickMs() - start);

    for (int32_t i = 0; i < Objects->Count(); ++i) {
        TDrawObject* object = Objects->Get(i);
        if (doomed.count(object) == 0)
            continue;
        ForgetSectionLineTarget(object);
        if (OnObjectRemoving)
            OnObjectRemoving(*this, object);
        if (RetainedGeometry && BatchCache)
            BatchCache->ObjectRemoved(object);
        DropViewReferences(object);
    }
    // No record may outlive the objects: neither the history nor an open
    // group keeps records of objects that go for good.
    TReleasedObjects released = UndoManager->ForgetObjects(doomed);
    if (FUndoGroup) {
        FUndoGroup->ForgetObjects(doomed, released);
        std::erase_if(FGroupSnapshots, [&doomed](const std::unique_ptr<TEntityStateCommand>& snapshot) {
            return doomed.count(snapshot->Object()) != 0;
        });
        FGroupSnapshotIndex.clear();
        for (size_t i = 0; i < FGroupSnapshots.size(); ++i)
            FGroupSnapshotIndex.emplace(FGroupSnapshots[i]->Object(), i);
    }
    released.clear();
    std::vector<std::unique_ptr<TDrawObject>> freed =
        Objects->ExtractIf([&doomed](const TDrawObject* object) { return doomed.count(object) != 0; });
    DebugLogFmt("Canvas", "RemoveObjects: freed %d objects in %d ms", int32_t(freed.size()), TickMs() - start);
    freed.clear();

    SpatialIndex->SetObjects(Objects.get());
    RebuildHandleIndex();
    RebuildKindLists();
    InvalidateExtents();
    VisibleObjects.clear();
    VisibleObjectsValid = false;
    DebugLogFmt("Canvas", "RemoveObjects done in %d ms, remaining=%d", TickMs() - start, Objects->Count());
    SpatialIndex->Invalidate();
    RepaintOrDefer();
}

// ---- Erasing the selection ---------------------------------------------------------------

void TCADCanvas::EraseSelected()
{
    if (Selection->Count() == 0)
        return;
    const int32_t locked = DeselectLockedObjects();
    if (locked > 0) {
        DoSelectionChanged();
        InvalidateView();
        ReportMessage(fmt::format("{} locked object(s) not erased - unlock in Properties to edit.", locked),
                      ColorError, false);
    }
    if (Selection->Count() == 0)
        return;
    // Corridor parts go only together with their corridor.
    TCanvasRefList selected = SelectedObjects();
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        const auto* corridor = dynamic_cast<const TAECC_CORRIDOR*>(*it);
        if (corridor == nullptr || corridor->handle.empty())
            continue;
        for (TDrawObject* part : GetPolylines())
            if (CorridorOwner(part) == corridor)
                Selection->Add(part);
    }
    const TCanvasRefList doomed = SelectedObjects();
    for (TDrawObject* object : doomed) {
        if (OnObjectRemoving)
            OnObjectRemoving(*this, object);
        if (RetainedGeometry && BatchCache)
            BatchCache->ObjectRemoved(object);
        ForgetSectionLineTarget(object);
    }
    ClearSelection();
    SpatialIndex->Invalidate();
    UndoManager->Execute(MakeEraseRecord(doomed));
    if (OnObjectRemoved)
        OnObjectRemoved(*this);
    NotifyModified();
    RepaintOrDefer();
}

// ---- Undo groups ---------------------------------------------------------------------------

void TCADCanvas::BeginUndoGroup(const std::string& description)
{
    if (FUndoGroup)
        return;
    FUndoGroup = std::make_unique<TCompositeCommand>(description);
    FGroupSnapshots.clear();
    FGroupSnapshotIndex.clear();
}

void TCADCanvas::RecordEntityState(TDrawObject* object)
{
    if (!FUndoGroup || object == nullptr)
        return;
    if (!FGroupSnapshotIndex.emplace(object, FGroupSnapshots.size()).second)
        return;
    auto snapshot = std::make_unique<TEntityStateCommand>(object);
    snapshot->CaptureBefore();
    FGroupSnapshots.push_back(std::move(snapshot));
}

int64_t TCADCanvas::EndUndoGroup()
{
    if (!FUndoGroup)
        return 0;
    std::unique_ptr<TCompositeCommand> group = std::move(FUndoGroup);
    std::vector<std::unique_ptr<TEntityStateCommand>> snapshots = std::move(FGroupSnapshots);
    FGroupSnapshots.clear();
    FGroupSnapshotIndex.clear();
    int32_t position = 0;
    for (std::unique_ptr<TEntityStateCommand>& snapshot : snapshots) {
        snapshot->CaptureAfter();
        group->Insert(position++, std::move(snapshot));
    }
    const int64_t serial = group->Count() > 0 ? UndoManager->AddExecuted(std::move(group)) : 0;
    NotifyModified();
    return serial;
}

// ---- Update and loading brackets ---------------------------------------------------------

void TCADCanvas::BeginUpdate()
{
    ++UpdateCount;
    if (RetainedGeometry && BatchCache)
        BatchCache->BeginUpdate();
}

void TCADCanvas::EndUpdate()
{
    if (UpdateCount <= 0)
        return;
    --UpdateCount;
    if (RetainedGeometry && BatchCache)
        BatchCache->EndUpdate();
    if (UpdateCount > 0)
        return;
    if (IndexRebuildDeferred) {
        IndexRebuildDeferred = false;
        SpatialIndex->Invalidate();
        DocumentIndex->InvalidateKinds();
    }
    if (ModifiedDeferred)
        NotifyModified();
    if (RepaintDeferred) {
        RepaintDeferred = false;
        InvalidateView();
    }
}

void TCADCanvas::RedrawView()
{
    InvalidateView();
    update();
}

void TCADCanvas::NotifyModified()
{
    DocumentIndex->InvalidateExtents();
    DocumentIndex->InvalidateNames();
    VisibleObjectsValid = false;
    if (UpdateCount > 0) {
        ModifiedDeferred = true;
        return;
    }
    ModifiedDeferred = false;
    if (RetainedGeometry && BatchCache)
        BatchCache->SyncRevisions();
    if (OnModified)
        OnModified(*this);
}

void TCADCanvas::BeginLoading()
{
    FLoading = true;
}

void TCADCanvas::ReserveObjects(int32_t count)
{
    if (count > 0)
        Objects->Reserve(count);
}

void TCADCanvas::EndLoading()
{
    FLoading = false;
    RecalcAllBounds(Objects.get(), false);
    // Objects are listed on their layers as they take them (SetLayer), so no
    // second pass over the layers here.
    RebuildHandleIndex();
    RebuildKindLists();
    BlockNameIndexDirty = true;
    SpatialIndex->SetObjects(Objects.get());
    SpatialIndex->Invalidate();
    InvalidateExtents();
    VisibleObjectsValid = false;
    ResetRetained();
    if (!RetainedGeometry && Objects->Count() >= RetainedLoadThreshold)
        SetRetainedGeometry(true);
    UndoManager->Clear();
    EnsureDefaultDimStyle(false);
    EnsureReferencedLinetypes();
    RepaintOrDefer();
}

void TCADCanvas::ResetDocument()
{
    ClearSelection();
    TDrawObjectRefList all;
    all.reserve(static_cast<size_t>(Objects->Count()));
    for (int32_t i = 0; i < Objects->Count(); ++i)
        all.push_back(Objects->Get(i));
    RemoveObjects(all);
    UndoManager->Clear();
    ActiveLayout = nullptr;
    Layouts.clear();
    BlockList->Clear();
    BlockNameIndex.clear();
    BlockNameIndexDirty = true;
    DrawingVars->ResetTables();
    DrawingVars->Reset();
    DrawingVars->ResetLinetypes();
    TemplateDescription.clear();
    HandleCounter = FirstHandleCounter;
}

std::string TCADCanvas::NextHandle()
{
    // Past any handle the drawing already holds, so that two objects never
    // share one.
    HandleCounter = std::max(HandleCounter, DocumentIndex->MaxHandle());
    ++HandleCounter;
    return fmt::format("{:X}", HandleCounter);
}

void TCADCanvas::SyncHandleCounter()
{
    if (DocumentIndex->KindsDirty())
        RebuildKindLists();
    RebuildHandleIndex();
    HandleCounter = std::max({HandleCounter, FirstHandleCounter, DocumentIndex->MaxHandle()});
}

// ---- Undo and redo --------------------------------------------------------------------------

void TCADCanvas::Undo()
{
    if (!RefEditBlockName.empty() && UndoManager->UndoCount() <= RefEditUndoFloor)
        return;
    if (IsEditingMText())
        CommitMTextEdit();
    if (!UndoManager->CanUndo())
        return;
    ClearSelection();
    SectionLineToAttach = nullptr;
    UndoManager->Undo();
    SpatialIndex->Invalidate();
    DocumentIndex->InvalidateKinds();
    InvalidateExtents();
    InvalidateView();
    NotifyModified();
}

void TCADCanvas::Redo()
{
    if (!UndoManager->CanRedo())
        return;
    ClearSelection();
    SectionLineToAttach = nullptr;
    UndoManager->Redo();
    SpatialIndex->Invalidate();
    DocumentIndex->InvalidateKinds();
    InvalidateExtents();
    InvalidateView();
    NotifyModified();
}

// ---- Draw order ------------------------------------------------------------------------------

void TCADCanvas::MoveToTop(TDrawObject* object)
{
    const int32_t index = Objects->IndexOf(object);
    if (index < 0 || index == Objects->Count() - 1)
        return;
    Objects->Add(Objects->Extract(index));
    DocumentIndex->InvalidateKinds();
    InvalidateView();
}

void TCADCanvas::MoveToBottom(TDrawObject* object)
{
    const int32_t index = Objects->IndexOf(object);
    if (index <= 0)
        return;
    Objects->Insert(0, Objects->Extract(index));
    DocumentIndex->InvalidateKinds();
    InvalidateView();
}

void TCADCanvas::ReorderBySelection(bool selectedLast)
{
    if (Selection->Count() == 0)
        return;
    // A stable sort keeps each group's own order.
    Objects->Sort([selectedLast](const TDrawObject* a, const TDrawObject* b) {
        return selectedLast ? !a->Selected && b->Selected : a->Selected && !b->Selected;
    });
    DocumentIndex->InvalidateKinds();
    InvalidateView();
    if (OnModified)
        OnModified(*this);
}

void TCADCanvas::BringSelectionToFront()
{
    ReorderBySelection(true);
}

void TCADCanvas::SendSelectionToBack()
{
    ReorderBySelection(false);
}

void TCADCanvas::PlaceObjectNextTo(TDrawObject* object, TDrawObject* other, bool above)
{
    if (object == other || Objects->IndexOf(other) < 0)
        return;
    const int32_t index = Objects->IndexOf(object);
    if (index < 0)
        return;
    std::unique_ptr<TDrawObject> moving = Objects->Extract(index);
    Objects->Insert(Objects->IndexOf(other) + (above ? 1 : 0), std::move(moving));
    DocumentIndex->InvalidateKinds();
    InvalidateView();
    if (OnModified)
        OnModified(*this);
}

void TCADCanvas::PlaceObjectAbove(TDrawObject* object, TDrawObject* other)
{
    PlaceObjectNextTo(object, other, true);
}

void TCADCanvas::PlaceObjectBelow(TDrawObject* object, TDrawObject* other)
{
    PlaceObjectNextTo(object, other, false);
}

// ---- Other operations on the object set --------------------------------------------------------

void TCADCanvas::DuplicateSelection()
{
    if (Selection->Count() == 0)
        return;
    const TCanvasRefList originals = SelectedObjects();
    Selection->Clear();
    for (const TDrawObject* original : originals) {
        std::unique_ptr<TDrawObject> copy = original->Clone();
        copy->SetHandle({});
        copy->Move(DuplicateOffset);
        Selection->Add(AddObject(std::move(copy)));
    }
    DoSelectionChanged();
    RepaintOrDefer();
}

void TCADCanvas::InvalidateBlockInserts(const std::string& blockName)
{
    for (int32_t i = 0; i < Objects->Count(); ++i)
        if (auto* insert = dynamic_cast<TCADInsert*>(Objects->Get(i));
            insert != nullptr && SameTextAscii(insert->blockName, blockName))
            insert->InvalidateCache();
    InvalidateIndexOrDefer();
    InvalidateView();
}

} // namespace ordax
