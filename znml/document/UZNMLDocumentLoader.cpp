#include "znml/document/UZNMLDocumentLoader.h"

#include "canvas/UCADCanvas.h"
#include "civil/USurveyDatabase.h"
#include "core/model/UDrawObject.h"
#include "core/render/UCADDocumentIndex.h"
#include "znml/document/UZNMLDocumentLines.h"
#include "znml/document/UZNMLDocumentState.h"
#include "znml/document/UZNMLEntitySection.h"
#include "znml/document/UZNMLGzip.h"
#include "znml/document/UZNMLRecovery.h"
#include "znml/elements/UZNMLSettings.h"
#include "znml/elements/UZNMLValues.h"
#include "znml/tables/UZNMLLayers.h"
#include "znml/tables/UZNMLMaterials.h"
#include "znml/tables/UZNMLTextStyles.h"
#include "znml/tables/UZNMLUcsTable.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>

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

TZNMLLoadResult ReadZNMLDocument(TCADCanvas& canvas, const std::string& fileName, int64_t entityChunkLines)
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
        ReadEntitySection(lines, section, canvas, unhandled, entityChunkLines);
    }
    FinishHandles(canvas, unhandled);
    if (!result.ViewRestored)
        canvas.ZoomExtents();
    return result;
}

} // namespace ordax
