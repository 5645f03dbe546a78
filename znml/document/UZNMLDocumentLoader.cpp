#include "znml/document/UZNMLDocumentLoader.h"

#include "canvas/UCADCanvas.h"
#include "civil/USurveyDatabase.h"
#include "core/model/UDrawObject.h"
#include "core/render/UCADDocumentIndex.h"
#include "znml/document/UZNMLDocumentLines.h"
#include "znml/document/UZNMLDocumentState.h"
#include "znml/document/UZNMLEntityKinds.h"
#include "znml/document/UZNMLGzip.h"
#include "znml/document/UZNMLRecovery.h"
#include "znml/elements/UZNMLSettings.h"
#include "znml/elements/UZNMLStreamEntityBase.h"
#include "znml/elements/UZNMLStreamValues.h"
#include "znml/elements/UZNMLValues.h"
#include "znml/tables/UZNMLLayers.h"
#include "znml/tables/UZNMLMaterials.h"
#include "znml/tables/UZNMLTextStyles.h"
#include "znml/tables/UZNMLUcsTable.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace ordax {

namespace {

pugi::xml_node LastChild(pugi::xml_node root, const char* name)
{
    pugi::xml_node last;
    for (pugi::xml_node child : root.children(name))
        last = child;
    return last;
}

// The head elements in their fixed order; says whether the settings
// restored a view window and which layout was active.
TZNMLLoadResult ReadHeadElements(pugi::xml_node root, TCADCanvas& canvas)
{
    if (pugi::xml_node element = LastChild(root, "Template"))
        canvas.TemplateDescription = ReadAttr(element, "description", "");
    TZNMLSettingsNames names;
    const pugi::xml_node settings = LastChild(root, "Settings");
    if (settings)
        names = ReadZNMLSettings(settings, canvas);
    if (pugi::xml_node layers = LastChild(root, "Layers"))
        ReadLayersElement(layers, canvas);
    ReadLinetypesElement(root, canvas);
    canvas.SetCurrentLayerByName(names.CurrentLayer);
    ReadTextStylesElement(root, canvas);
    ReadMaterialsElement(root, canvas);
    ReadZNMLUcsTable(root, canvas);
    if (ZNMLLoadHook)
        ZNMLLoadHook(canvas);
    TZNMLLoadResult result;
    result.ViewRestored = settings && HasAttr(settings, "vpXMin");
    if (result.ViewRestored) {
        result.ViewLeft = ReadFloatAttr(settings, "vpXMin", 0.0);
        result.ViewRight = ReadFloatAttr(settings, "vpXMax", 0.0);
        result.ViewBottom = ReadFloatAttr(settings, "vpYMin", 0.0);
        result.ViewTop = ReadFloatAttr(settings, "vpYMax", 0.0);
    }
    result.ActiveLayout = names.ActiveLayout;
    return result;
}

// One pass over the section's lines; each element's lines are moved out of
// the list, which is not needed again.
class TEntityBlockReader {
public:
    TEntityBlockReader(TCADCanvas& canvas, TStreamLayerCache& layers, int32_t announced,
                       std::vector<TDrawObject*>& unhandled)
        : FCanvas(canvas), FLayers(layers), FAnnounced(announced), FUnhandled(unhandled)
    {
    }

    void Read(std::vector<std::string>& lines, int64_t first, int64_t last)
    {
        bool inBlock = false;
        for (int64_t i = first; i < last; ++i) {
            std::string& line = lines[static_cast<size_t>(i)];
            if (line.find("<Entity ") != std::string::npos) {
                FBlock.clear();
                FBlock.push_back(std::move(line));
                inBlock = FBlock.front().find("/>") == std::string::npos;
                if (!inBlock)
                    ReadBlock();
                continue;
            }
            if (!inBlock)
                continue;
            const bool ends = line.find("</Entity>") != std::string::npos;
            FBlock.push_back(std::move(line));
            if (ends) {
                inBlock = false;
                ReadBlock();
            }
        }
    }

private:
    TCADCanvas& FCanvas;
    TStreamLayerCache& FLayers;
    int32_t FAnnounced = 0;
    int32_t FCount = 0;
    std::vector<TDrawObject*>& FUnhandled;
    std::vector<std::string> FBlock;

    void ReadBlock()
    {
        ++FCount;
        if (ZNMLProgressHook && IsZNMLProgressStep(FCount))
            ZNMLProgressHook(FCount, FAnnounced);
        const TAttrCache cache = ParseAttrCache(FBlock.front());
        const std::string type = CacheAttrStr(cache, "type", "");
        const TZNMLEntityKind* kind = ZNMLKindOfType(type);
        if (kind == nullptr)
            return;
        std::unique_ptr<TDrawObject> object;
        try {
            object = kind->Read(cache, FBlock, FCanvas);
        } catch (const std::exception& error) {
            if (!ZNMLRecoveryMode)
                throw;
            ReportRecoveryMessage(fmt::format("Entity {} ({}, handle {}) could not be read and was left out: {}",
                                              FCount, type, CacheAttrStr(cache, "handle", "?"), error.what()));
            return;
        }
        if (!object)
            return;
        try {
            StreamReadEntityBaseAttrs(cache, *object, FCanvas, &FLayers);
        } catch (const std::exception& error) {
            std::cerr << "WARNING: dropping entity type=\"" << type << "\": " << error.what() << '\n';
            return;
        }
        const bool withoutHandle = object->handle.empty();
        TDrawObject* added = AddLoadedObject(FCanvas, std::move(object));
        if (withoutHandle)
            FUnhandled.push_back(added);
    }
};

// Objects the file gives no handle are listed in unhandled.
void ReadEntities(std::vector<std::string>& lines, const TEntitiesSection& section, TCADCanvas& canvas,
                  std::vector<TDrawObject*>& unhandled)
{
    if (section.First < 0 || section.Last < 0)
        return;
    const int32_t announced = LineAttrInt(lines[static_cast<size_t>(section.First)], "count", 0);
    // The count is a hint; the file cannot hold more objects than lines.
    const int64_t linesHeld = section.Last - section.First - 1;
    if (announced >= 1)
        canvas.ReserveObjects(static_cast<int32_t>(std::min<int64_t>(announced, linesHeld)));
    TStreamLayerCache layers;
    layers.Build(canvas);
    TEntityBlockReader(canvas, layers, announced, unhandled).Read(lines, section.First + 1, section.Last);
}

// The loading state and the lineweight unit last exactly as long as the
// load, also when a reader raises.
class TLoadScope {
public:
    TLoadScope(TCADCanvas& canvas, bool oldLineweightUnit) : FCanvas(canvas)
    {
        ZNMLOldLineweightUnit = oldLineweightUnit;
        FCanvas.BeginUpdate();
        FCanvas.BeginLoading();
    }
    ~TLoadScope()
    {
        FCanvas.EndLoading();
        FCanvas.EndUpdate();
        ZNMLOldLineweightUnit = false;
    }
    TLoadScope(const TLoadScope&) = delete;
    TLoadScope& operator=(const TLoadScope&) = delete;

private:
    TCADCanvas& FCanvas;
};

// Objects that came without a handle took one while later objects, which
// may carry that very handle, were still unread; they now take handles past
// every handle of the drawing. Without them the index that the end of
// loading rebuilt already holds every handle.
void FinishHandles(TCADCanvas& canvas, const std::vector<TDrawObject*>& unhandled)
{
    if (unhandled.empty()) {
        canvas.HandleCounter = std::max(canvas.HandleCounter, canvas.DocumentIndex->MaxHandle());
        return;
    }
    for (TDrawObject* object : unhandled)
        object->SetHandle(canvas.NextHandle());
    canvas.SyncHandleCounter();
}

} // namespace

TDrawObject* AddLoadedObject(TCADCanvas& canvas, std::unique_ptr<TDrawObject> object)
{
    const TPointStyle style = object->PointStyle;
    const double size = object->PointSize;
    TDrawObject* added = canvas.AddObject(std::move(object));
    added->SetPointStyle(style, size);
    return added;
}

TZNMLLoadResult ReadZNMLDocument(TCADCanvas& canvas, const std::string& fileName)
{
    ZNMLDocumentFolder = ZNMLFolderOf(fileName);
    if (!std::filesystem::exists(std::filesystem::path(fileName)))
        throw EZNMLReadError(fmt::format("ZNML file not found: {}", fileName));
    std::vector<std::string> lines;
    ReadZNMLDocumentLines(fileName, lines);
    if (ZNMLRecoveryMode)
        RepairEntitySections(lines);
    const TEntitiesSection section = LocateEntitiesSection(lines);
    pugi::xml_document document;
    ParseZNMLHead(ZNMLHeadText(lines, section), fileName, document);
    const pugi::xml_node root = document.document_element();

    TZNMLLoadResult result;
    std::vector<TDrawObject*> unhandled;
    {
        TLoadScope scope(canvas, ReadAttr(root, "lineweightUnit", "") != "100mm");
        canvas.SurveyDatabase->Clear();
        canvas.ResetDocument();
        result = ReadHeadElements(root, canvas);
        ReadEntities(lines, section, canvas, unhandled);
    }
    FinishHandles(canvas, unhandled);
    if (!result.ViewRestored)
        canvas.ZoomExtents();
    return result;
}

} // namespace ordax
