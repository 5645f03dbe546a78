#include "znml/document/UZNMLClipboard.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UCanvasUpdateScope.h"
#include "civil/UAECC_POINT.h"
#include "civil/UCivilSettings.h"
#include "civil/USurveyDatabase.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UDrawObject.h"
#include "core/model/ULayers.h"
#include "core/model/UTextCompare.h"
#include "entities/paper/UCADViewport.h"
#include "znml/document/UZNMLFileOutput.h"
#include "znml/elements/UZNMLEntityBase.h"
#include "znml/elements/UZNMLEntityElements.h"
#include "znml/elements/UZNMLValues.h"

#include <pugixml.hpp>

#include <fmt/format.h>

#include <map>
#include <set>

namespace ordax {

namespace {

constexpr const char* RootName = "ORDAXClipboard";
constexpr const char* CurrentLineweightUnit = "100mm";
constexpr const char* PaperSpace = "paper";
constexpr const char* ModelSpace = "model";

struct TLinearUnit {
    const char* Name;
    double MillimetresPerUnit;
};

// The civil settings' linear units in order; a name none matches is metres.
constexpr TLinearUnit LinearUnits[] = {
    {"Meter", MillimetresPerMetre}, {"Foot", 304.8}, {"USSurveyFoot", 1200.0 / 3937.0 * MillimetresPerMetre}};

// The drawing that holds the model: a layout's master, else the canvas.
const TCADCanvas& ModelDrawing(const TCADCanvas& canvas)
{
    return canvas.MasterCanvas != nullptr ? *canvas.MasterCanvas : canvas;
}

TCADCanvas& ModelDrawing(TCADCanvas& canvas) { return canvas.MasterCanvas != nullptr ? *canvas.MasterCanvas : canvas; }

bool IsPaper(const TCADCanvas& canvas) { return canvas.MasterCanvas != nullptr; }

double MillimetresPerUnitOf(std::string_view name)
{
    for (const TLinearUnit& unit : LinearUnits)
        if (SameTextAscii(name, unit.Name))
            return unit.MillimetresPerUnit;
    return MillimetresPerMetre;
}

// Set while one clipboard text is read; cleared however the read ends.
class TOldLineweightScope {
public:
    explicit TOldLineweightScope(bool old) { ZNMLOldLineweightUnit = old; }
    ~TOldLineweightScope() { ZNMLOldLineweightUnit = false; }
    TOldLineweightScope(const TOldLineweightScope&) = delete;
    TOldLineweightScope& operator=(const TOldLineweightScope&) = delete;
};

void WriteLayers(pugi::xml_node root, const TCADCanvas& canvas, const std::vector<TDrawObject*>& objects)
{
    std::map<std::string, const TLayer*, TAsciiCaseLess> layers;
    for (const TDrawObject* object : objects)
        if (object->GetLayer() != nullptr)
            layers.emplace(object->GetLayer()->Name(), nullptr);
    if (layers.empty())
        return;
    pugi::xml_node element = root.append_child("Layers");
    for (const auto& [name, unused] : layers) {
        const TLayer* layer = canvas.FindLayer(name);
        if (layer == nullptr)
            continue;
        pugi::xml_node entry = element.append_child("Layer");
        WriteAttr(entry, "name", layer->Name());
        WriteIntAttr(entry, "color", layer->color);
        WriteIntAttr(entry, "lineType", layer->lineType);
        if (!layer->customLt.empty())
            WriteAttr(entry, "customLt", layer->customLt);
        WriteBoolAttr(entry, "visible", layer->visible);
        WriteBoolAttr(entry, "frozen", layer->frozen);
        WriteBoolAttr(entry, "locked", layer->locked);
    }
}

void WriteSurveyPoints(pugi::xml_node root, const TCADCanvas& canvas, const std::vector<TDrawObject*>& objects)
{
    const TSurveyDatabase* database = ModelDrawing(canvas).SurveyDatabase.get();
    if (database == nullptr)
        return;
    pugi::xml_node element;
    for (const TDrawObject* object : objects) {
        const auto* cogo = dynamic_cast<const TAECC_POINT*>(object);
        const TCivilPoint* point = cogo != nullptr ? database->FindPoint(cogo->PointNumber) : nullptr;
        if (point == nullptr)
            continue;
        if (!element)
            element = root.append_child("SurveyPoints");
        pugi::xml_node entry = element.append_child("Point");
        WriteIntAttr(entry, "number", point->Number);
        WriteFloatAttr(entry, "N", point->Northing);
        WriteFloatAttr(entry, "E", point->Easting);
        WriteFloatAttr(entry, "Z", point->Elevation);
        WriteAttr(entry, "rawDesc", point->RawDescription);
        WriteAttr(entry, "fullDesc", point->FullDescription);
    }
}

// A built-in linetype kind outside the enumeration takes the default.
TLineType LayerLineType(pugi::xml_node entry)
{
    const int32_t kind = ReadIntAttr(entry, "lineType", ltByLayer);
    return kind >= ltByLayer && kind <= ltHidden ? static_cast<TLineType>(kind) : ltByLayer;
}

void ReadLayers(pugi::xml_node root, TCADCanvas& canvas)
{
    for (pugi::xml_node entry : root.child("Layers").children("Layer")) {
        const std::string name = ReadAttr(entry, "name", "0");
        if (canvas.FindLayer(name) != nullptr)
            continue;
        TLayer* layer = canvas.EnsureLayer(name);
        layer->color = ReadIntAttr(entry, "color", 0xFFFFFF);
        layer->lineType = LayerLineType(entry);
        layer->customLt = ReadAttr(entry, "customLt", "");
        if (!layer->customLt.empty())
            canvas.EffectiveDrawingVars()->EnsureLinetype(layer->customLt);
        layer->SetVisible(ReadBoolAttr(entry, "visible", true));
        layer->SetFrozen(ReadBoolAttr(entry, "frozen", false));
        layer->SetLocked(ReadBoolAttr(entry, "locked", false));
    }
}

void ReadSurveyPoints(pugi::xml_node root, TClipboardData& data)
{
    for (pugi::xml_node entry : root.child("SurveyPoints").children("Point"))
    {
        TClipSurveyPoint& point = data.SurveyPoints.emplace_back();
        point.Number = ReadIntAttr(entry, "number", 0);
        point.Northing = ReadFloatAttr(entry, "N", 0.0);
        point.Easting = ReadFloatAttr(entry, "E", 0.0);
        point.Elevation = ReadFloatAttr(entry, "Z", 0.0);
        point.RawDescription = ReadAttr(entry, "rawDesc", "");
        point.FullDescription = ReadAttr(entry, "fullDesc", "");
    }
}

void ReadEntities(pugi::xml_node root, TCADCanvas& canvas, TDrawObjectList& objects)
{
    for (pugi::xml_node element : root.child("Entities").children("Entity")) {
        std::unique_ptr<TDrawObject> object = ReadCompleteEntityElement(element, &canvas);
        if (!object)
            continue;
        // The drawing gives the object a handle of its own when it is added.
        object->SetHandle("");
        if (!object->customLt.empty())
            canvas.EffectiveDrawingVars()->EnsureLinetype(object->customLt);
        objects.Add(std::move(object));
    }
}

std::set<int32_t> CogoPointNumbers(const TDrawObjectList& objects)
{
    std::set<int32_t> numbers;
    for (int32_t i = 0; i < objects.Count(); ++i)
        if (const auto* cogo = dynamic_cast<const TAECC_POINT*>(objects.Get(i)))
            numbers.insert(cogo->PointNumber);
    return numbers;
}

// Each copied point gets a new record, so no number of the target is taken.
// Only points a pasted COGO point stands on get one: a record whose point
// did not come along would stand in the database without a point.
std::map<int32_t, int32_t> AddSurveyPoints(TCADCanvas& target, const TDrawObjectList& objects,
                                           const TClipboardData& data, const TPoint3D& offset)
{
    std::map<int32_t, int32_t> numbers;
    TSurveyDatabase* database = ModelDrawing(target).SurveyDatabase.get();
    if (database == nullptr)
        return numbers;
    const std::set<int32_t> pasted = CogoPointNumbers(objects);
    for (const TClipSurveyPoint& point : data.SurveyPoints) {
        if (pasted.count(point.Number) == 0 || numbers.count(point.Number) != 0)
            continue;
        TCivilPoint* added = database->AddPoint(point.Northing + offset.y, point.Easting + offset.x,
                                                point.Elevation + offset.z, point.RawDescription, 0);
        added->FullDescription = point.FullDescription;
        numbers[point.Number] = added->Number;
    }
    return numbers;
}

void RenumberCogoPoint(TDrawObject& object, const std::map<int32_t, int32_t>& numbers)
{
    auto* cogo = dynamic_cast<TAECC_POINT*>(&object);
    if (cogo == nullptr)
        return;
    if (const auto found = numbers.find(cogo->PointNumber); found != numbers.end())
        cogo->PointNumber = found->second;
    if (cogo->PointCount() > 0) {
        const TPoint3D& p = cogo->GetPoint(0);
        cogo->Northing = p.y;
        cogo->Easting = p.x;
        cogo->Elevation = p.z;
    }
}

} // namespace

std::string WriteZNMLClipboard(TCADCanvas& canvas, const std::vector<TDrawObject*>& objects,
                               const TPoint3D& basePoint)
{
    if (objects.empty())
        return "";
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(RootName);
    WriteAttr(root, "version", "1.0");
    WriteAttr(root, "lineweightUnit", CurrentLineweightUnit);
    WriteAttr(root, "space", IsPaper(canvas) ? PaperSpace : ModelSpace);
    if (const TCivilSettings* settings = ModelDrawing(canvas).CivilSettings.get()) {
        WriteFloatAttr(root, "drawingScale", settings->drawingScale);
        // The civil settings hold no unit of their own: the model is in metres.
        WriteAttr(root, "linearUnit", LinearUnits[0].Name);
    }
    WriteFloatAttr(root, "baseX", basePoint.x);
    WriteFloatAttr(root, "baseY", basePoint.y);
    WriteFloatAttr(root, "baseZ", basePoint.z);
    WriteLayers(root, canvas, objects);
    WriteSurveyPoints(root, canvas, objects);
    pugi::xml_node entities = root.append_child("Entities");
    WriteIntAttr(entities, "count", static_cast<int32_t>(objects.size()));
    for (TDrawObject* object : objects)
        WriteEntityElement(entities, *object);
    return SerializeZNMLHead(doc) + "</" + RootName + ">" + std::string(ZNMLLineEnd);
}

bool ReadZNMLClipboard(TCADCanvas& canvas, std::string_view text, TDrawObjectList& objects, TClipboardData& data)
{
    data = TClipboardData();
    if (text.empty())
        return false;
    pugi::xml_document doc;
    // The default parse neither reads a document type declaration nor
    // expands entities beyond the five predefined ones.
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default,
                                                          pugi::encoding_utf8);
    if (parsed.status == pugi::status_no_document_element)
        return false;
    if (!parsed)
        throw EZNMLClipboardError(fmt::format("The clipboard text is not a well-formed XML document: {} at offset {}.",
                                              parsed.description(), parsed.offset));
    const pugi::xml_node root = doc.document_element();
    if (!root || std::string_view(root.name()) != RootName)
        return false;
    TOldLineweightScope lineweights(ReadAttr(root, "lineweightUnit", "") != CurrentLineweightUnit);
    data.BasePoint = {ReadFloatAttr(root, "baseX", 0.0), ReadFloatAttr(root, "baseY", 0.0),
                      ReadFloatAttr(root, "baseZ", 0.0)};
    if (HasAttr(root, "space")) {
        data.SpaceGiven = true;
        data.Paper = std::string_view(root.attribute("space").value()) == PaperSpace;
        data.DrawingScale = ReadFloatAttr(root, "drawingScale", 0.0);
        data.MillimetresPerUnit = MillimetresPerUnitOf(ReadAttr(root, "linearUnit", LinearUnits[0].Name));
    }
    ReadLayers(root, canvas);
    ReadSurveyPoints(root, data);
    ReadEntities(root, canvas, objects);
    return true;
}

double ClipboardScaleFactor(const TCADCanvas& target, const TClipboardData& data)
{
    const TCivilSettings* settings = ModelDrawing(target).CivilSettings.get();
    const double targetScale = settings != nullptr ? settings->drawingScale : 0.0;
    const double targetMillimetres = MillimetresPerMetre;
    const bool targetPaper = IsPaper(target);
    if (!data.SpaceGiven || data.Paper == targetPaper)
        return 1.0;
    if (targetPaper)
        return data.MillimetresPerUnit > 0.0 && data.DrawingScale > 0.0 ? data.MillimetresPerUnit / data.DrawingScale
                                                                        : 1.0;
    return targetScale > 0.0 && targetMillimetres > 0.0 ? targetScale / targetMillimetres : 1.0;
}

void ScaleClipboardContent(TDrawObjectList& objects, TClipboardData& data, double factor)
{
    if (factor == 1.0)
        return;
    const TPoint3D& base = data.BasePoint;
    for (int32_t i = 0; i < objects.Count(); ++i)
        objects.Get(i)->Scale(base, factor);
    for (TClipSurveyPoint& point : data.SurveyPoints) {
        point.Easting = base.x + (point.Easting - base.x) * factor;
        point.Northing = base.y + (point.Northing - base.y) * factor;
        point.Elevation = base.z + (point.Elevation - base.z) * factor;
    }
}

int32_t PasteClipboardObjects(TCADCanvas& target, TDrawObjectList& objects, const TClipboardData& data,
                              const TPoint3D& offset, int32_t& skipped)
{
    skipped = 0;
    TCanvasUpdateScope update(target);
    const std::map<int32_t, int32_t> numbers = AddSurveyPoints(target, objects, data, offset);
    const bool moved = offset.x != 0.0 || offset.y != 0.0 || offset.z != 0.0;
    int32_t added = 0;
    while (objects.Count() > 0) {
        std::unique_ptr<TDrawObject> object = objects.Extract(0);
        if (!IsPaper(target) && dynamic_cast<const TCADViewport*>(object.get()) != nullptr) {
            ++skipped;
            continue;
        }
        RenumberCogoPoint(*object, numbers);
        if (moved)
            object->Move(offset);
        AddObjectKeepLayer(target, std::move(object), true);
        ++added;
    }
    return added;
}

void PasteZNMLClipboardText(TCADCanvas& canvas, std::string_view text, const TPoint3D& insertionPoint,
                            bool atOriginalPosition)
{
    TDrawObjectList objects;
    TClipboardData data;
    if (!ReadZNMLClipboard(canvas, text, objects, data))
        return;
    ScaleClipboardContent(objects, data, ClipboardScaleFactor(canvas, data));
    const TPoint3D& base = data.BasePoint;
    const TPoint3D offset = atOriginalPosition ? TPoint3D{}
                                               : TPoint3D{insertionPoint.x - base.x, insertionPoint.y - base.y,
                                                          insertionPoint.z - base.z};
    int32_t skipped = 0;
    PasteClipboardObjects(canvas, objects, data, offset, skipped);
}

} // namespace ordax
