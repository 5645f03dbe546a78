#include "znml/elements/UZNMLEntityBase.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADAnnoScale.h"
#include "core/model/UDrawObject.h"
#include "core/model/ULayers.h"
#include "core/model/UTextCompare.h"
#include "core/model/UXData.h"
#include "znml/elements/UZNMLAttrSource.h"
#include "znml/elements/UZNMLNames.h"
#include "znml/elements/UZNMLValues.h"

#include <string_view>

namespace ordax {

namespace {

constexpr char XDataLineFeed = '\n';
// Older writers separated the lines with the unit separator; a value that
// holds a line feed is written that way too, so the line feed survives.
constexpr char XDataUnitSeparator = '\x1F';
constexpr uint8_t OpaqueFill = 255;

} // namespace

std::string JoinZNMLXData(const TDrawObject& object)
{
    const TXDataLines& lines = object.xdata;
    bool valueHasLineFeed = false;
    for (const std::string& line : lines)
        valueHasLineFeed = valueHasLineFeed || line.find(XDataLineFeed) != std::string::npos;
    const char separator = valueHasLineFeed ? XDataUnitSeparator : XDataLineFeed;
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += separator;
        text += lines[i];
    }
    return text;
}

void AppendZNMLXData(std::string_view text, TDrawObject& object)
{
    const bool unitSeparated = text.find(XDataUnitSeparator) != std::string_view::npos;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = unitSeparated ? text.find(XDataUnitSeparator, start) : text.find(XDataLineFeed, start);
        if (end == std::string_view::npos)
            end = text.size();
        int32_t code = 0;
        std::string value;
        if (ParseXDataLine(std::string(text.substr(start, end - start)), code, value) && code >= XDataFirstCode)
            object.AddXData(code, value);
        start = end + 1;
    }
}

void WriteFillAttrs(TMLAttrSink& sink, const TDrawObject& object)
{
    sink.Text("hatchVisible", object.hatchVisible ? "true" : "false");
    sink.Text("hatchPatternName", object.hatchPatternName);
    sink.Real("hatchAngle", object.hatchAngle);
    sink.Real("hatchScale", object.hatchScale);
    sink.Text("hatchColor", ColorToZNML(object.hatchColor));
    if (object.hatchBgColor != -1)
        sink.Text("hatchBgColor", ColorToZNML(object.hatchBgColor));
    const bool transparencyWritten = object.hatchTransparency != OpaqueFill;
    if (transparencyWritten)
        sink.Text("hatchTransparency", std::to_string(object.hatchTransparency));
    if (object.hatchTranspByLayer == transparencyWritten)
        sink.Text("hatchTranspByLayer", object.hatchTranspByLayer ? "true" : "false");
}

void ReadFillAttrs(const TMLAttrSource& source, TDrawObject& object)
{
    std::string pattern = source.GetAttr("hatchPatternName", "");
    if (pattern.empty())
        pattern = source.GetAttr("hatchPattern", "");
    if (pattern.empty())
        pattern = OlderFillPatternName(source.GetAttr("hatchStyle", "None"));
    object.hatchPatternName = pattern;
    object.hatchAngle = ReadSourceFloat(source, "hatchAngle", 0.0);
    const bool scaleGiven = !source.GetAttr("hatchScale", "").empty();
    object.hatchScale = !scaleGiven && source.HasAttr("hatchSpacing") ? ReadSourceFloat(source, "hatchSpacing", 1.0)
                                                                      : ReadSourceFloat(source, "hatchScale", 1.0);
    object.hatchColor = ZNMLToColor(source.GetAttr("hatchColor", "000000"));
    const std::string background = source.GetAttr("hatchBgColor", "");
    object.hatchBgColor = background.empty() ? -1 : ZNMLToColor(background);
    object.SetHatchTransparency(static_cast<uint8_t>(ReadSourceInt(source, "hatchTransparency", OpaqueFill) & 0xFF));
    const std::string byLayer = source.GetAttr("hatchTranspByLayer", "");
    object.hatchTranspByLayer = byLayer.empty() ? source.GetAttr("hatchTransparency", "").empty()
                                                : ParseZNMLBoolean(byLayer, true);
}

std::string OlderFillPatternName(std::string_view hatchStyle)
{
    if (SameTextAscii(hatchStyle, "Solid"))
        return "SOLID";
    if (SameTextAscii(hatchStyle, "Lines"))
        return "ANSI31";
    if (SameTextAscii(hatchStyle, "Cross"))
        return "ANSI37";
    if (SameTextAscii(hatchStyle, "Dots"))
        return "DOTS";
    return {};
}

namespace {

void PlaceOnLayer(pugi::xml_node element, TDrawObject& object, TCADCanvas& canvas)
{
    TLayer* layer = canvas.FindLayer(ReadAttr(element, "layer", "0"));
    if (!layer)
        layer = canvas.FindLayer("0");
    if (!layer)
        layer = canvas.EnsureLayer("0");
    object.SetLayer(layer);
}

} // namespace

void WriteZNMLEntityBase(pugi::xml_node element, TDrawObject& object)
{
    WriteAttr(element, "handle", object.handle);
    object.SaveCurrentAnnoRep();
    if (object.IsAnnotative())
        WriteAttr(element, "anno", object.GetAnnoReps()->SaveToString());
    WriteAttr(element, "name", object.GetName());
    if (!object.description.empty())
        WriteAttr(element, "description", object.description);
    WriteInt64Attr(element, "tag", object.tag);
    if (!object.provider.empty())
        WriteAttr(element, "provider", object.provider);
    if (!object.providerArgs.empty())
        WriteAttr(element, "providerArgs", object.providerArgs);
    WriteAttr(element, "layer", object.GetLayer() ? object.GetLayer()->Name() : std::string("0"));
    WriteAttr(element, "color", ColorToZNML(object.color));
    WriteIntAttr(element, "lineWidth", object.lineWidth);
    WriteAttr(element, "lineType", ZNMLNameOf(ZNMLLineTypeNames, object.lineType));
    if (!object.customLt.empty())
        WriteAttr(element, "customLt", object.customLt);
    if (object.ltScale != 1.0)
        WriteFloatAttr(element, "ltScale", object.ltScale);
    if (object.thickness != 0.0)
        WriteFloatAttr(element, "thickness", object.thickness);
    TMLAttrSinkDOM sink(element);
    WriteFillAttrs(sink, object);
    if (!object.ownerHandle.empty())
        WriteAttr(element, "ownerHandle", object.ownerHandle);
    if (!object.xdata.empty())
        WriteAttr(element, "xdata", JoinZNMLXData(object));
}

void ReadZNMLEntityBase(pugi::xml_node element, TDrawObject& object, TCADCanvas* canvas)
{
    object.SetHandle(ReadAttr(element, "handle", ""));
    object.ownerHandle = ReadAttr(element, "ownerHandle", "");
    AppendZNMLXData(ReadAttr(element, "xdata", ""), object);
    const std::string name = ReadAttr(element, "name", "");
    if (object.GetName().empty() && !name.empty())
        object.SetName(name);
    object.description = ReadAttr(element, "description", "");
    object.tag = ReadInt64Attr(element, "tag", 0);
    const std::string anno = ReadAttr(element, "anno", "");
    if (!anno.empty())
        object.SetAnnoReps(TAnnoReps::LoadFromString(anno));
    object.provider = ReadAttr(element, "provider", "");
    object.providerArgs = ReadAttr(element, "providerArgs", "");
    object.color = ZNMLToColor(ReadAttr(element, "color", "ByLayer"));
    object.lineWidth = LineweightFromZNML(ReadIntAttr(element, "lineWidth", 1));
    object.lineType = static_cast<TLineType>(ZNMLValueOf(ZNMLLineTypeNames, ReadAttr(element, "lineType", "ByLayer")));
    object.customLt = ReadAttr(element, "customLt", "");
    object.SetLinetypeScale(ReadFloatAttr(element, "ltScale", 1.0));
    object.thickness = ReadFloatAttr(element, "thickness", 0.0);
    object.hatchVisible = ReadBoolAttr(element, "hatchVisible", false);
    ReadFillAttrs(TMLAttrDOM(element), object);
    if (canvas)
        PlaceOnLayer(element, object, *canvas);
}

TDrawObject* AddObjectKeepLayer(TCADCanvas& canvas, std::unique_ptr<TDrawObject> object, bool keepLayer)
{
    TLayer* before = object->GetLayer();
    TDrawObject* added = canvas.AddObject(std::move(object));
    if (added && keepLayer && before && added->GetLayer() != before)
        added->SetLayer(before);
    return added;
}

} // namespace ordax
