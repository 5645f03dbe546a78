#include "znml/tables/UZNMLMaterials.h"

#include "canvas/UCADCanvas.h"
#include "core/render/UCADMaterial.h"
#include "znml/elements/UZNMLValues.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

namespace ordax {

namespace {

constexpr size_t MostHexDigits = 8;
constexpr int HexBase = 16;

// The single-precision fields go out widened, with the digits of the
// widened value.
void WriteSingleAttr(pugi::xml_node element, const char* name, float value)
{
    WriteFloatAttr(element, name, static_cast<double>(value));
}

// A number beyond single precision's range cannot be narrowed; it counts
// as unreadable.
float ReadSingleAttr(pugi::xml_node element, const char* name, float defaultValue)
{
    const double value = ReadFloatAttr(element, name, defaultValue);
    if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
        return defaultValue;
    return static_cast<float>(value);
}

void WriteMaterial(pugi::xml_node element, const TCADMaterial& material)
{
    WriteAttr(element, "name", material.Name);
    WriteAttr(element, "diffuse", MaterialColorToZNML(material.Diffuse));
    WriteAttr(element, "specular", MaterialColorToZNML(material.Specular));
    WriteAttr(element, "ambient", MaterialColorToZNML(material.Ambient));
    WriteSingleAttr(element, "shininess", material.Shininess);
    WriteSingleAttr(element, "transparency", material.Transparency);
    WriteSingleAttr(element, "metallic", material.Metallic);
    WriteSingleAttr(element, "roughness", material.Roughness);
    WriteAttr(element, "diffuseMap", material.DiffuseMap);
    WriteAttr(element, "normalMap", material.NormalMap);
    WriteAttr(element, "roughnessMap", material.RoughnessMap);
}

std::unique_ptr<TCADMaterial> ReadMaterial(pugi::xml_node element)
{
    auto material = std::make_unique<TCADMaterial>();
    material->Name = ReadAttr(element, "name", "");
    material->Diffuse = ZNMLToMaterialColor(ReadAttr(element, "diffuse", ""), material->Diffuse);
    material->Specular = ZNMLToMaterialColor(ReadAttr(element, "specular", ""), material->Specular);
    material->Ambient = ZNMLToMaterialColor(ReadAttr(element, "ambient", ""), material->Ambient);
    material->Shininess = ReadSingleAttr(element, "shininess", material->Shininess);
    material->Transparency = ReadSingleAttr(element, "transparency", material->Transparency);
    material->Metallic = ReadSingleAttr(element, "metallic", material->Metallic);
    material->Roughness = ReadSingleAttr(element, "roughness", material->Roughness);
    material->DiffuseMap = ReadAttr(element, "diffuseMap", "");
    material->NormalMap = ReadAttr(element, "normalMap", "");
    material->RoughnessMap = ReadAttr(element, "roughnessMap", "");
    return material;
}

} // namespace

std::string MaterialColorToZNML(int32_t color)
{
    return fmt::format("{:08X}", static_cast<uint32_t>(color));
}

int32_t ZNMLToMaterialColor(std::string_view text, int32_t defaultValue)
{
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, HexBase);
    if (text.empty() || text.size() > MostHexDigits || error != std::errc() || end != text.data() + text.size())
        return defaultValue;
    return static_cast<int32_t>(value);
}

void WriteMaterialsElement(pugi::xml_node parent, const TCADCanvas& canvas)
{
    const TCADMaterialList* list = canvas.Materials.get();
    if (list == nullptr)
        return;
    pugi::xml_node element = parent.append_child("materials");
    for (int32_t i = 0; i < list->Count(); ++i)
        WriteMaterial(element.append_child("material"), *list->Get(i));
}

void ReadMaterialsElement(pugi::xml_node root, TCADCanvas& canvas)
{
    TCADMaterialList* list = canvas.Materials.get();
    const pugi::xml_node element = FindChildElement(root, "materials");
    if (list == nullptr || !element)
        return;
    list->Clear();
    for (pugi::xml_node material : element.children("material"))
        list->Add(ReadMaterial(material));
    list->EnsureDefault();
}

} // namespace ordax
