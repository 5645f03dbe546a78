#include "exchange/dxf/UDXFLayouts.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UDXFGroupCodes.h"
#include "core/model/UGeometry.h"
#include "core/model/UTextCompare.h"
#include "core/render/UCADUcs.h"
#include "entities/paper/UCADLayout.h"
#include "entities/paper/UCADViewport.h"
#include "entities/paper/UPlotSettingsRecords.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace ordax {

namespace {

constexpr std::string_view PaperSpaceBlock = "*Paper_Space";
// The overall paper-space viewport of a layout carries the ID 1.
constexpr int32_t OverallViewportId = 1;
constexpr int32_t ViewportDisplayLocked = 16384;
constexpr int32_t ViewportClippedByEntity = 0x10000;
constexpr double ViewHeightEpsilon = 1e-12;
// The default viewport leaves a small border around the model's extents.
constexpr double DefaultViewportFill = 0.95;

// The paper-space block a layout owns by the naming of the writer when the
// file's block records do not say.
std::string LayoutBlockName(const THandleNameMap& blocks, const TDXFLayoutObject& layout)
{
    std::string name = LookupHandleName(blocks, layout.BlockRecordHandle);
    if (!name.empty() || layout.TabOrder <= 0)
        return name;
    return layout.TabOrder == 1 ? std::string(PaperSpaceBlock)
                                : fmt::format("{}{}", PaperSpaceBlock, layout.TabOrder - 2);
}

// The pending records of each paper-space block, found once rather than
// per layout: a record belongs to the layout of a block when it was read in
// that block or, failing that, when the block record owning it has that name.
class TPaperIndex {
public:
    template <typename TRecord>
    TPaperIndex(const THandleNameMap& blocks, const std::vector<TRecord>& records)
    {
        std::map<std::string, std::string, std::less<>> blockNames; // upper-case handle, first entry
        for (const auto& [handle, name] : blocks)
            blockNames.emplace(UpperCaseAscii(handle), name);
        for (size_t i = 0; i < records.size(); ++i) {
            if (!records[i].BlockName.empty())
                FByBlock[UpperCaseAscii(records[i].BlockName)].push_back(i);
            if (!records[i].OwnerHandle.empty()) {
                const auto owner = blockNames.find(UpperCaseAscii(records[i].OwnerHandle));
                FByOwner[owner != blockNames.end() ? UpperCaseAscii(owner->second) : std::string()].push_back(i);
            }
        }
    }

    // The records of the layout's block, in file order.
    std::vector<size_t> Members(const std::string& layoutBlock) const
    {
        const std::string key = UpperCaseAscii(layoutBlock);
        std::vector<size_t> members;
        const auto append = [&](const std::map<std::string, std::vector<size_t>>& index) {
            const auto found = index.find(key);
            if (found != index.end())
                members.insert(members.end(), found->second.begin(), found->second.end());
        };
        if (!key.empty())
            append(FByBlock);
        append(FByOwner);
        std::sort(members.begin(), members.end());
        members.erase(std::unique(members.begin(), members.end()), members.end());
        return members;
    }

private:
    std::map<std::string, std::vector<size_t>> FByBlock;
    std::map<std::string, std::vector<size_t>> FByOwner;
};

void SetFirstVertex(TCADViewport& viewport, const TPoint3D& point)
{
    if (!viewport.Points.empty())
        viewport.SetPoint(0, point);
}

void AddFileViewport(TCADCanvas& paper, const TDXFPendingViewport& pending)
{
    auto viewport = std::make_unique<TCADViewport>(&paper);
    SetFirstVertex(*viewport,
                   {pending.CenterX - pending.Width / 2.0, pending.CenterY - pending.Height / 2.0, 0.0});
    viewport->SetWidth(pending.Width);
    viewport->SetHeight(pending.Height);
    viewport->SetViewCenterX(pending.ViewCenterX);
    viewport->SetViewCenterY(pending.ViewCenterY);
    viewport->SetViewScale(pending.ViewHeight > ViewHeightEpsilon ? pending.ViewHeight / pending.Height : 1.0);
    viewport->SetViewRotation(pending.TwistAngle);
    viewport->SetLocked((pending.StatusFlags & ViewportDisplayLocked) != 0);
    viewport->SetHandle(pending.Handle);
    if (!pending.ClipBoundaryHandle.empty()) {
        viewport->ClipBoundaryHandle = pending.ClipBoundaryHandle;
        // A clipped viewport shows only what lies inside its boundary object.
        if ((pending.StatusFlags & ViewportClippedByEntity) != 0)
            viewport->ClipKind = ViewportClipByEntity;
    }
    for (const std::string& handle : pending.FrozenLayerHandles)
        viewport->FrozenLayers.insert(handle);
    viewport->RecalcBounds();
    paper.AddObjectWithoutUndo(std::move(viewport));
}

bool IsFinitePoint(const TPoint3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// The box of the model's visible objects. The import still holds the model
// in its loading bracket, whose bounds and extents are only brought up to
// date when it closes, so each object's box is made here.
TBoundingBox ModelExtents(const TCADCanvas& model)
{
    TBoundingBox extents;
    ResetBox(extents);
    for (int32_t i = 0; i < model.Objects->Count(); ++i) {
        TDrawObject* object = model.Objects->Get(i);
        // An object with a non-finite vertex would spoil the view of every other.
        if (!object->Visible || !std::all_of(object->Points.begin(), object->Points.end(), IsFinitePoint))
            continue;
        object->RecalcBounds();
        if (IsBoxEmpty(object->Bounds) || !IsFinitePoint(object->Bounds.Min) || !IsFinitePoint(object->Bounds.Max))
            continue;
        ExpandBox(extents, object->Bounds.Min);
        ExpandBox(extents, object->Bounds.Max);
    }
    return extents;
}

// A viewport over the paper inside the margins, showing the whole model.
void AddDefaultViewport(const TBoundingBox& extents, TCADCanvas& paper, const TCADLayout& layout, double paperWidth,
                        double paperHeight)
{
    auto viewport = std::make_unique<TCADViewport>(&paper);
    viewport->SetWidth(paperWidth - layout.MarginLeft - layout.MarginRight);
    viewport->SetHeight(paperHeight - layout.MarginTop - layout.MarginBottom);
    SetFirstVertex(*viewport, {layout.MarginLeft, layout.MarginBottom, 0.0});
    if (!IsBoxEmpty(extents)) {
        viewport->SetViewCenterX((extents.Min.x + extents.Max.x) / 2.0);
        viewport->SetViewCenterY((extents.Min.y + extents.Max.y) / 2.0);
        const double width = extents.Max.x - extents.Min.x;
        const double height = extents.Max.y - extents.Min.y;
        if (width > 0.0 && height > 0.0 && viewport->Width > 0.0 && viewport->Height > 0.0)
            viewport->SetViewScale(std::max(width / viewport->Width, height / viewport->Height) / DefaultViewportFill);
    }
    viewport->RecalcBounds();
    paper.AddObjectWithoutUndo(std::move(viewport));
}

void AddToPaper(TCADCanvas& paper, std::unique_ptr<TDrawObject> entity)
{
    entity->SetCanvas(&paper);
    paper.AddObjectWithoutUndo(std::move(entity));
}

TDrawObject* FindPaperObject(const TCADCanvas& paper, const std::string& handle)
{
    for (int32_t i = 0; i < paper.Objects->Count(); ++i)
        if (SameTextAscii(paper.Objects->Get(i)->handle, handle))
            return paper.Objects->Get(i);
    return nullptr;
}

} // namespace

std::string LookupHandleName(const THandleNameMap& map, std::string_view key)
{
    if (key.empty())
        return {};
    for (const auto& [handle, name] : map)
        if (SameTextAscii(handle, key))
            return name;
    return {};
}

void SortLayoutObjects(std::vector<TDXFLayoutObject>& layouts)
{
    std::stable_sort(layouts.begin(), layouts.end(),
                     [](const TDXFLayoutObject& a, const TDXFLayoutObject& b) { return a.TabOrder < b.TabOrder; });
}

TCADCanvas* FindLayoutCanvas(TCADCanvas* canvas, std::string_view name)
{
    if (canvas == nullptr)
        return nullptr;
    for (const auto& layout : canvas->Layouts)
        if (SameTextAscii(layout->Name, name))
            return layout->PaperCanvas;
    return nullptr;
}

void ApplyDxfLayouts(const std::vector<TDXFBlockRecord>& blockRecords, std::vector<TDXFPendingEntity>& entities,
                     const std::vector<TDXFPendingViewport>& viewports,
                     const std::vector<TDXFLayoutObject>& layoutObjects, TCADCanvas* canvas)
{
    if (canvas == nullptr)
        return;
    THandleNameMap blocks;
    for (const TDXFBlockRecord& record : blockRecords)
        if (record.LayoutBlock && !record.Handle.empty())
            blocks.emplace_back(record.Handle, record.Name);
    std::vector<TDXFLayoutObject> sorted = layoutObjects;
    SortLayoutObjects(sorted);
    std::vector<bool> viewportTaken(viewports.size(), false);
    const TPaperIndex entityIndex(blocks, entities);
    const TPaperIndex viewportIndex(blocks, viewports);

    std::optional<TBoundingBox> extents;
    size_t created = 0;
    for (const TDXFLayoutObject& object : sorted) {
        if (object.PlotSettingsOnly)
            continue;
        if (SameTextAscii(object.Name, "Model")) {
            if (object.PlotSettings.Valid && canvas->DrawingVars)
                ApplyPlotSettingsToPageSetup(object.PlotSettings, canvas->DrawingVars->ModelPageSetup());
            continue;
        }
        if (created == MaxImportedLayouts)
            break;
        ++created;
        const std::string blockName = LayoutBlockName(blocks, object);
        TCADLayout* layout = canvas->AddLayout(object.Name);
        TCADCanvas& paper = *layout->PaperCanvas;
        if (object.PaperWidth > 0.0 && object.PaperHeight > 0.0)
            layout->SetCustomPaper(object.PaperWidth, object.PaperHeight,
                                   object.PlotRotation == 1 || object.PlotRotation == 3 ? loLandscape : loPortrait);
        layout->MarginLeft = object.MarginLeft;
        layout->MarginRight = object.MarginRight;
        layout->MarginTop = object.MarginTop;
        layout->MarginBottom = object.MarginBottom;
        if (object.PlotSettings.Valid)
            ApplyPlotSettingsToLayout(layout, object.PlotSettings);

        for (const size_t i : entityIndex.Members(blockName))
            if (entities[i].Entity)
                AddToPaper(paper, std::move(entities[i].Entity));

        bool viewportCreated = false;
        for (const size_t i : viewportIndex.Members(blockName)) {
            const TDXFPendingViewport& pending = viewports[i];
            if (viewportTaken[i])
                continue;
            viewportTaken[i] = true;
            if (pending.ViewportId <= OverallViewportId
                || SameTextAscii(pending.Handle, object.LastActiveViewportHandle))
                continue;
            AddFileViewport(paper, pending);
            viewportCreated = true;
        }
        double paperWidth = 0.0;
        double paperHeight = 0.0;
        layout->GetPaperExtents(paperWidth, paperHeight);
        if (!viewportCreated && paperWidth > 0.0 && paperHeight > 0.0) {
            if (!extents)
                extents = ModelExtents(*canvas);
            AddDefaultViewport(*extents, paper, *layout, paperWidth, paperHeight);
        }
    }

    TCADCanvas* fallback = nullptr;
    for (TDXFPendingEntity& pending : entities) {
        if (!pending.Entity)
            continue;
        if (fallback == nullptr)
            fallback = canvas->Layouts.empty() ? canvas->AddLayout("Layout1")->PaperCanvas
                                               : canvas->Layouts.front()->PaperCanvas;
        if (fallback == nullptr)
            break;
        AddToPaper(*fallback, std::move(pending.Entity));
    }

    if (canvas->DrawingVars)
        for (const TDXFLayoutObject& object : layoutObjects)
            if (object.PlotSettingsOnly)
                StorePlotSettingsAsPageSetup(object.PlotSettings, canvas->DrawingVars->ModelPageSetups());
}

void ResolveViewportLayerHandles(TCADCanvas* canvas, const std::vector<TDXFLayerHandleEntry>& layerHandles)
{
    if (canvas == nullptr)
        return;
    std::map<std::string, std::string, std::less<>> layerNames; // upper-case handle, first entry
    for (const TDXFLayerHandleEntry& layer : layerHandles)
        layerNames.emplace(UpperCaseAscii(layer.Handle), layer.LayerName);
    for (const auto& layout : canvas->Layouts) {
        TCADCanvas* paper = layout->PaperCanvas;
        if (paper == nullptr)
            continue;
        for (int32_t i = 0; i < paper->Objects->Count(); ++i) {
            auto* viewport = dynamic_cast<TCADViewport*>(paper->Objects->Get(i));
            if (viewport == nullptr)
                continue;
            if (!viewport->FrozenLayers.empty()) {
                TVPLayerNameSet names;
                for (const std::string& entry : viewport->FrozenLayers) {
                    const auto layer = layerNames.find(UpperCaseAscii(TrimmedDxfValue(entry)));
                    if (layer != layerNames.end() && !layer->first.empty())
                        names.insert(layer->second);
                }
                viewport->FrozenLayers = std::move(names);
            }
            if (viewport->ClipKind == ViewportClipByEntity && !viewport->ClipBoundaryHandle.empty())
                viewport->ClipBoundary = FindPaperObject(*paper, viewport->ClipBoundaryHandle);
        }
    }
}

void ApplyDxfUcs(const TDxfUcsRead& ucsRead, const std::vector<TDXFBlockRecord>& blockRecords,
                 const std::vector<TDXFLayoutObject>& layoutObjects, TCADCanvas* canvas)
{
    if (canvas == nullptr)
        return;
    TUcsFrame model = DxfUcsSetToFrame(ucsRead.Model.Present ? ucsRead.Model : ucsRead.ActiveViewport);
    model.Name = ucsRead.Model.Name;
    model.Name = UcsFrameTableName(canvas->GetUcsTable(), model);
    canvas->UcsState->SetCurrent(model, false);

    std::string paperLayoutName;
    for (const TDXFLayoutObject& object : layoutObjects) {
        if (SameTextAscii(object.Name, "Model"))
            continue;
        for (const TDXFBlockRecord& record : blockRecords)
            if (SameTextAscii(record.Handle, object.BlockRecordHandle) && SameTextAscii(record.Name, PaperSpaceBlock))
                paperLayoutName = object.Name;
        TCADCanvas* paper = FindLayoutCanvas(canvas, object.Name);
        TUcsFrame frame;
        if (paper != nullptr && MakeUcsFrame(object.UcsOrigin, object.UcsXAxis, object.UcsYAxis, frame))
            paper->UcsState->SetCurrent(frame, false);
    }

    if (!ucsRead.Paper.Present)
        return;
    TCADCanvas* paper = paperLayoutName.empty() ? nullptr : FindLayoutCanvas(canvas, paperLayoutName);
    if (paper == nullptr && !canvas->Layouts.empty())
        paper = canvas->Layouts.front()->PaperCanvas;
    if (paper == nullptr)
        return;
    TUcsFrame frame = DxfUcsSetToFrame(ucsRead.Paper);
    frame.Name = ucsRead.Paper.Name;
    frame.Name = UcsFrameTableName(canvas->GetUcsTable(), frame);
    paper->UcsState->SetCurrent(frame, false);
}

} // namespace ordax
