#include "znml/elements/UZNMLEntityBase.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADAnnoScale.h"
#include "core/model/UDrawObject.h"
#include "core/model/ULayers.h"
#include "core/model/UTextCompare.h"
#include "core/model/UXData.h"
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

std::string JoinXData(const TXDataLines& lines)
{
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

void ReadXData(std::string_view text, TDrawObject& object)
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

void WriteFill(pugi::xml_node element, const TDrawObject& object)
{
    WriteBoolAttr(element, "hatchVisible", object.hatchVisible);
    WriteAttr(element, "hatchPatternName", object.hatchPatternName);
    WriteFloatAttr(element, "hatchAngle", object.hatchAngle);
    WriteFloatAttr(element, "hatchScale", object.hatchScale);
    WriteAttr(element, "hatchColor", ColorToZNML(object.hatchColor));
    if (object.hatchBgColor != -1)
        WriteAttr(element, "hatchBgColor", ColorToZNML(object.hatchBgColor));
    const bool transparencyWritten = object.hatchTransparency != OpaqueFill;
    if (transparencyWritten)
        WriteIntAttr(element, "hatchTransparency", object.hatchTransparency);
    // The reader infers the flag from whether a transparency is present;
    // where that inference would be wrong the flag is written outright.
    if (object.hatchTranspByLayer == transparencyWritten)
        WriteBoolAttr(element, "hatchTranspByLayer", object.hatchTranspByLayer);
}

void ReadFill(pugi::xml_node element, TDrawObject& object)
{
    object.hatchVisible = ReadBoolAttr(element, "hatchVisible", false);
    std::string pattern = ReadAttr(element, "hatchPatternName", "");
    if (pattern.empty())
        pattern = ReadAttr(element, "hatchPattern", "");
    if (pattern.empty())
        pattern = OlderFillPatternName(ReadAttr(element, "hatchStyle", "None"));
    object.hatchPatternName = pattern;
    object.hatchAngle = ReadFloatAttr(element, "hatchAngle", 0.0);
    if (ReadAttr(element, "hatchScale", "").empty() && HasAttr(element, "hatchSpacing"))
        object.hatchScale = ReadFloatAttr(element, "hatchSpacing", 1.0);
    else
        object.hatchScale = ReadFloatAttr(element, "hatchScale", 1.0);
    object.hatchColor = ZNMLToColor(ReadAttr(element, "hatchColor", "000000"));
    const std::string background = ReadAttr(element, "hatchBgColor", "");
    object.hatchBgColor = background.empty() ? -1 : ZNMLToColor(background);
    object.SetHatchTransparency(static_cast<uint8_t>(ReadIntAttr(element, "hatchTransparency", OpaqueFill) & 0xFF));
    const std::string byLayer = ReadAttr(element, "hatchTranspByLayer", "");
    object.hatchTranspByLayer = byLayer.empty() ? ReadAttr(element, "hatchTransparency", "").empty()
                                                : ParseZNMLBoolean(byLayer, true);
}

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
    WriteFill(element, object);
    if (!object.ownerHandle.empty())
        WriteAttr(element, "ownerHandle", object.ownerHandle);
    if (!object.xdata.empty())
        WriteAttr(element, "xdata", JoinXData(object.xdata));
}

void ReadZNMLEntityBase(pugi::xml_node element, TDrawObject& object, TCADCanvas* canvas)
{
    object.SetHandle(ReadAttr(element, "handle", ""));
    object.ownerHandle = ReadAttr(element, "ownerHandle", "");
    ReadXData(ReadAttr(element, "xdata", ""), object);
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
    ReadFill(element, object);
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
