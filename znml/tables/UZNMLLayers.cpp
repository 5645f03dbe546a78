#include "znml/tables/UZNMLLayers.h"

#include "canvas/UCADCanvas.h"
#include "core/model/ULayers.h"
#include "core/model/ULinetypes.h"
#include "znml/elements/UZNMLNames.h"
#include "znml/elements/UZNMLValues.h"

#include <memory>

namespace ordax {

namespace {

// Layers never take ByLayer or ByBlock: any negative weight is the default.
constexpr int32_t LayerDefaultLineweight = -3;

void WriteLayer(pugi::xml_node element, const TLayer& layer)
{
    WriteAttr(element, "name", layer.Name());
    WriteAttr(element, "color", ColorToZNML(layer.color));
    WriteAttr(element, "lineType", ZNMLNameOf(ZNMLLineTypeNames, layer.lineType));
    if (!layer.customLt.empty())
        WriteAttr(element, "customLt", layer.customLt);
    WriteIntAttr(element, "lineWidth", layer.lineWidth);
    WriteBoolAttr(element, "visible", layer.visible);
    WriteBoolAttr(element, "frozen", layer.frozen);
    WriteBoolAttr(element, "locked", layer.locked);
    WriteBoolAttr(element, "printable", layer.printable);
    if (layer.newVpFrozen)
        WriteBoolAttr(element, "newVpFrozen", true);
    WriteIntAttr(element, "transparency", layer.transparency);
    WriteAttr(element, "plotStyle", layer.plotStyle);
    WriteAttr(element, "description", layer.description);
    if (!layer.material.empty())
        WriteAttr(element, "material", layer.material);
    if (layer.unreconciled)
        WriteBoolAttr(element, "unreconciled", true);
}

void ReadLayer(pugi::xml_node element, TLayer& layer)
{
    layer.color = ZNMLToColor(ReadAttr(element, "color", "000000"));
    layer.lineType = static_cast<TLineType>(ZNMLValueOf(ZNMLLineTypeNames, ReadAttr(element, "lineType", "ByLayer")));
    layer.customLt = ReadAttr(element, "customLt", "");
    const int32_t weight = LineweightFromZNML(ReadIntAttr(element, "lineWidth", 1));
    layer.lineWidth = weight < 0 ? LayerDefaultLineweight : weight;
    layer.SetVisible(ReadBoolAttr(element, "visible", true));
    layer.SetFrozen(ReadBoolAttr(element, "frozen", false));
    layer.newVpFrozen = ReadBoolAttr(element, "newVpFrozen", false);
    layer.SetLocked(ReadBoolAttr(element, "locked", false));
    layer.printable = ReadBoolAttr(element, "printable", true);
    layer.SetTransparency(ReadIntAttr(element, "transparency", 0));
    layer.plotStyle = ReadAttr(element, "plotStyle", "Normal");
    layer.description = ReadAttr(element, "description", "");
    layer.material = ReadAttr(element, "material", "");
    layer.unreconciled = ReadBoolAttr(element, "unreconciled", false);
}

void WritePatternElement(pugi::xml_node element, const TPatternElement& pattern)
{
    WriteAttr(element, "kind", ZNMLNameOf(ZNMLPatternElementKindNames, pattern.kind));
    WriteFloatAttr(element, "len", pattern.len);
    if (pattern.kind == pekDash)
        return;
    WriteFloatAttr(element, "scale", pattern.scale);
    WriteFloatAttr(element, "rot", pattern.rot);
    WriteBoolAttr(element, "absRot", pattern.absRot);
    WriteFloatAttr(element, "ox", pattern.ox);
    WriteFloatAttr(element, "oy", pattern.oy);
    if (pattern.kind == pekShape) {
        WriteAttr(element, "shapeName", pattern.shapeName);
        WriteIntAttr(element, "shapeNumber", pattern.shapeNumber);
        WriteAttr(element, "shapeFile", pattern.shapeFile);
    } else {
        WriteAttr(element, "text", pattern.text);
        WriteAttr(element, "style", pattern.style);
        WriteBoolAttr(element, "upright", pattern.upright);
    }
}

// Every attribute is read whatever the kind: one the kind does not use keeps
// its default when absent.
TPatternElement ReadPatternElement(pugi::xml_node element)
{
    TPatternElement pattern;
    pattern.kind =
        static_cast<TPatternElementKind>(ZNMLValueOf(ZNMLPatternElementKindNames, ReadAttr(element, "kind", "dash")));
    pattern.len = ReadFloatAttr(element, "len", 0.0);
    pattern.scale = ReadFloatAttr(element, "scale", 1.0);
    pattern.rot = ReadFloatAttr(element, "rot", 0.0);
    pattern.absRot = ReadBoolAttr(element, "absRot", false);
    pattern.ox = ReadFloatAttr(element, "ox", 0.0);
    pattern.oy = ReadFloatAttr(element, "oy", 0.0);
    pattern.shapeName = ReadAttr(element, "shapeName", "");
    pattern.shapeNumber = ReadIntAttr(element, "shapeNumber", 0);
    pattern.shapeFile = ReadAttr(element, "shapeFile", "");
    pattern.text = ReadAttr(element, "text", "");
    pattern.style = ReadAttr(element, "style", "");
    pattern.upright = ReadBoolAttr(element, "upright", false);
    return pattern;
}

void ReadLinetype(pugi::xml_node element, TLinetypeList& list)
{
    const std::string name = ReadAttr(element, "name", "");
    if (name.empty())
        return;
    TPatternElementArray pattern;
    for (pugi::xml_node child : element.children("E"))
        pattern.push_back(ReadPatternElement(child));
    const std::string description = ReadAttr(element, "desc", "");
    TLinetypeEntry* existing = list.FindByName(name);
    if (existing == nullptr) {
        list.AddEntry(std::make_unique<TLinetypeEntry>(name, description, pattern, false));
    } else if (!existing->IsBuiltIn) {
        existing->desc = description;
        existing->SetElements(pattern);
    }
}

} // namespace

void WriteLayersElement(pugi::xml_node parent, const TCADCanvas& canvas)
{
    pugi::xml_node layers = parent.append_child("Layers");
    for (const auto& layer : canvas.GetLayers())
        WriteLayer(layers.append_child("Layer"), *layer);
}

void ReadLayersElement(pugi::xml_node layers, TCADCanvas& canvas)
{
    for (pugi::xml_node element : layers.children("Layer"))
        ReadLayer(element, *canvas.EnsureLayer(ReadAttr(element, "name", "0")));
}

void WriteLinetypesElement(pugi::xml_node parent, const TCADCanvas& canvas)
{
    const TLinetypeList& list = canvas.LinetypeList();
    pugi::xml_node linetypes = parent.append_child("Linetypes");
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TLinetypeEntry* entry = list.Items(i);
        if (entry->IsBuiltIn)
            continue;
        pugi::xml_node element = linetypes.append_child("Linetype");
        WriteAttr(element, "name", entry->name);
        if (!entry->desc.empty())
            WriteAttr(element, "desc", entry->desc);
        for (const TPatternElement& pattern : entry->Elements())
            WritePatternElement(element.append_child("E"), pattern);
    }
}

void ReadLinetypesElement(pugi::xml_node root, TCADCanvas& canvas)
{
    TLinetypeList& list = canvas.LinetypeList();
    for (pugi::xml_node element : FindChildElement(root, "Linetypes").children("Linetype"))
        ReadLinetype(element, list);
}

} // namespace ordax
