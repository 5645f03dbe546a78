// Document services of the canvas: adding objects, the update brackets,
// layers, extents, linetypes, the master canvas, the selection and the
// switch between the plan view and the 3D view.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "core/model/ULinetypes.h"

#include <fmt/format.h>

#include <algorithm>

namespace ordax {

namespace {

// A linetype name an entity or layer refers to, when it is one the table
// must hold (ByLayer, ByBlock and unnamed carry none).
void NoteLinetype(std::vector<std::string>& names, const std::string& customLt, TLineType kind)
{
    if (!customLt.empty())
        names.push_back(customLt);
    else if (kind > ltSolid && kind <= ltHidden)
        names.emplace_back(LinetypeKindNames[kind]);
}

void NoteObjectLinetypes(std::vector<std::string>& names, const TDrawObjectList& list)
{
    for (int32_t i = 0; i < list.Count(); ++i)
        if (const TDrawObject* object = list.Get(i))
            NoteLinetype(names, object->customLt, object->lineType);
}

} // namespace

TDrawObject* TCADCanvas::AddObject(std::unique_ptr<TDrawObject> object)
{
    if (!object)
        return nullptr;
    TDrawObject* added = object.get();
    added->SetCanvas(this);
    if (added->handle.empty())
        added->SetHandle(NewHandle());
    if (added->GetLayer() == nullptr)
        added->SetLayer(DrawingVars->CurrentLayer());
    ApplyAnnotativeDefaults(added);
    if (UndoManager) {
        UndoManager->Execute(std::make_unique<TAddObjectCommand>(
            std::move(object), Objects.get(), [this](TDrawObject* obj) { IndexObject(obj); },
            [this](TDrawObject* obj) { UnindexObject(obj); }));
    } else {
        Objects->Add(std::move(object));
        IndexObject(added);
    }
    if (OnObjectAdded)
        OnObjectAdded(*this, added);
    return added;
}

// Handles of new objects count on from NextHandle, past any handle a loaded
// file already used, so that two objects never share one.
std::string TCADCanvas::NewHandle()
{
    const auto highest = static_cast<uint64_t>(std::max<int64_t>(DocumentIndex->MaxHandle(), 0));
    if (highest >= NextHandle && highest < UINT32_MAX)
        NextHandle = static_cast<uint32_t>(highest);
    ++NextHandle;
    return fmt::format("{:X}", NextHandle);
}

void TCADCanvas::IndexObject(TDrawObject* object)
{
    SpatialIndex->MarkDirty(object);
    DocumentIndex->AddObject(object);
    DocumentIndex->AddHandle(object);
    DocumentIndex->InvalidateExtents();
    VisibleObjectsValid = false;
}

void TCADCanvas::UnindexObject(TDrawObject* object)
{
    if (object == FToolObject.get())
        return;
    Selection->Remove(object);
    SpatialIndex->RemoveObject(object);
    DocumentIndex->RemoveObject(object);
    DocumentIndex->RemoveHandle(object);
    DocumentIndex->InvalidateExtents();
    std::erase(VisibleObjects, object);
    FreeBillboardGroupOf(object);
    VisibleObjectsValid = false;
    // The overlays draw what these lists hold; an object that may be freed
    // must leave them.
    std::erase(PreviewObjects, object);
    std::erase(GhostObjects, object);
    if (std::erase(CyclingCandidates, object) > 0) {
        CycleCandidateCount = int32_t(CyclingCandidates.size());
        CycleIndex = 0;
    }
    if (HoverObject == object)
        HoverObject = CyclingCandidates.empty() ? nullptr : CyclingCandidates.front();
    if (GripObject == object) {
        GripObject = nullptr;
        GripIndex = -1;
        GripDragging = false;
    }
}

void TCADCanvas::NotifyModified()
{
    if (UpdateCount > 0) {
        ModifiedDeferred = true;
        return;
    }
    ModifiedDeferred = false;
    DocumentIndex->InvalidateExtents();
    VisibleObjectsValid = false;
    if (OnModified)
        OnModified(*this);
}

void TCADCanvas::RedrawView()
{
    InvalidateView();
}

void TCADCanvas::BeginUpdate()
{
    ++UpdateCount;
}

void TCADCanvas::EndUpdate()
{
    if (UpdateCount <= 0)
        return;
    if (--UpdateCount > 0)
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

TLayer* TCADCanvas::FindLayer(const std::string& name) const
{
    return DrawingVars->FindLayer(name);
}

TLayer* TCADCanvas::EnsureLayer(const std::string& name)
{
    return DrawingVars->GetOrAddLayer(name);
}

bool TCADCanvas::GetDrawingExtents(TBoundingBox& box) const
{
    return DocumentIndex->GetExtents(box);
}

void TCADCanvas::EnsureReferencedLinetypes()
{
    std::vector<std::string> names;
    for (const auto& layer : DrawingVars->Layers())
        NoteLinetype(names, layer->customLt, layer->lineType);
    NoteObjectLinetypes(names, *Objects);
    for (int32_t i = 0; i < BlockList->Count(); ++i)
        if (const TCADBlock* block = BlockList->Get(i))
            NoteObjectLinetypes(names, block->Entities);
    for (const auto& layout : Layouts)
        if (layout->PaperCanvas != nullptr && layout->PaperCanvas != this)
            NoteObjectLinetypes(names, *layout->PaperCanvas->Objects);
    for (int32_t i = 0; i < MultilineStyleLibrary->Count(); ++i)
        if (const TMultilineStyle* style = MultilineStyleLibrary->GetStyle(i))
            for (const TMultilineElement& element : style->Elements)
                NoteLinetype(names, element.ltName, element.lineType);
    for (int32_t i = 0; i < DimStyleLibrary->Count(); ++i)
        if (const TCADDimStyle* style = DimStyleLibrary->GetStyle(i))
            for (const std::string* name : {&style->dimLtype, &style->dimLtex1, &style->dimLtex2})
                NoteLinetype(names, *name, ltByLayer);
    for (int32_t i = 0; i < MLeaderStyleLibrary->Count(); ++i)
        NoteLinetype(names, MLeaderStyleLibrary->GetStyle(i)->leaderLinetype, ltByLayer);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (const std::string& name : names)
        DrawingVars->EnsureLinetype(name);
}

void TCADCanvas::SetMasterCanvas(TCADCanvas* master)
{
    if (master == this)
        master = nullptr;
    MasterCanvas = master;
    DrawingVars->Parent = master != nullptr ? master->DrawingVars.get() : nullptr;
}

void TCADCanvas::ClearSelection()
{
    Selection->Clear();
    // Whatever a cancelled drag left drawn live goes back to its batch.
    if (BatchCache)
        BatchCache->FlushDirtyObjects();
    GripObject = nullptr;
    GripIndex = -1;
    GripDragging = false;
    DoSelectionChanged();
    InvalidateView();
}

const TDrawObjectRefList& TCADCanvas::SelectedObjects() const
{
    return Selection->Items();
}

void TCADCanvas::LeaveView3D()
{
    Is3DView = false;
    Camera.Azimuth = 0.0;
    Camera.Elevation = 90.0;
    Camera.Roll = 0.0;
    UpdateCameraMatrix(Camera);
    ViewportChanged();
    InvalidateView();
}

} // namespace ordax
