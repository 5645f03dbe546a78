// Document services of the canvas: the notifications that keep the indexes
// and the view's references in step as objects come and go, layers,
// linetypes, the master canvas and the switch between the plan view and the
// 3D view.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "core/model/ULinetypes.h"

#include <fmt/format.h>

#include <algorithm>

namespace ordax {

namespace {

constexpr const char* IsoDimStyleName = "ISO-25";
constexpr const char* StandardDimStyleName = "Standard";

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

void TCADCanvas::IndexObject(TDrawObject* object)
{
    SpatialIndex->MarkDirty(object);
    IndexAddToKindLists(object);
    IndexAddHandle(object);
    InvalidateExtents();
    VisibleObjectsValid = false;
    if (RetainedGeometry && BatchCache)
        BatchCache->ObjectAdded(object);
}

void TCADCanvas::UnindexObject(TDrawObject* object)
{
    if (object == FToolObject.get())
        return;
    Selection->Remove(object);
    SpatialIndex->RemoveObject(object);
    IndexRemoveFromKindLists(object);
    IndexRemoveHandle(object);
    InvalidateExtents();
    if (RetainedGeometry && BatchCache)
        BatchCache->ObjectRemoved(object);
    DropViewReferences(object);
}

void TCADCanvas::DropViewReferences(const TDrawObject* object)
{
    // The overlays draw what these lists hold; an object that may be freed
    // must leave them. The visible list and the preview are made again
    // rather than searched, so that removing many objects stays linear.
    VisibleObjects.clear();
    VisibleObjectsValid = false;
    FreeBillboardGroupOf(object);
    if (!PreviewObjects.empty())
        ClearPreview();
    std::erase(GhostObjects, object);
    if (std::erase(HoverCandidates, object) > 0) {
        HoverCountShown = int32_t(HoverCandidates.size());
        HoverIndex = 0;
    }
    if (ForcedPick == object)
        ForcedPick = nullptr;
    if (ForcedHighlight == object)
        ForcedHighlight = nullptr;
    if (HighlightedObject == object) {
        HighlightedObject = nullptr;
        HighlightedVertex = -1;
    }
    if (GripObject == object) {
        GripObject = nullptr;
        GripIndex = -1;
        GripDragging = false;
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

void TCADCanvas::EnsureDefaultDimStyle(bool force)
{
    TCADDimStyleLibrary* library = EffectiveDimStyles();
    if (library == nullptr || library->FindByName(DrawingVars->CurrentDimStyleName()) != nullptr)
        return;
    std::string current;
    if (library->Count() == 0 || (force && DrawingVars->CurrentDimStyleName() == IsoDimStyleName)) {
        library->Add(std::make_unique<TCADDimStyle>(IsoDimStyleName))->ApplyIsoDefaults();
        current = IsoDimStyleName;
    } else if (const TCADDimStyle* standard = library->FindByName(StandardDimStyleName)) {
        current = standard->name;
    } else {
        current = library->GetStyle(0)->name;
    }
    DrawingVars->SetCurrentDimStyleName(current);
    FCachedDimStyleName = current;
    ApplyCurrentDimStyle();
}

TCivilSite* TCADCanvas::EnsureSite(const std::string& name)
{
    return SiteList->GetOrCreate(name);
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
