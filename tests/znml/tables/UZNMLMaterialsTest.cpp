// The materials element: a material list written from one drawing and read
// into another, compared field by field; the colour and single-precision
// forms; the "Default" material; and documents or drawings without a list.

#include "znml/tables/UZNMLMaterials.h"

#include "canvas/UCADCanvas.h"
#include "core/render/UCADMaterial.h"
#include "znml/elements/UZNMLValues.h"

#include "support/ZNMLElementTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ordax {
namespace {

std::vector<std::string> MaterialNames(const TCADCanvas& canvas)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < canvas.Materials->Count(); ++i)
        names.push_back(canvas.Materials->Get(i)->Name);
    return names;
}

std::unique_ptr<TCADMaterial> Concrete(const std::string& name)
{
    auto material = std::make_unique<TCADMaterial>();
    material->Name = name;
    material->Diffuse = 0x00A0B0C0;
    material->Specular = static_cast<TColor>(0xFF000001u);
    material->Ambient = 0;
    material->Shininess = 0.1f;
    material->Transparency = 0.3f;
    material->Metallic = 1e-7f;
    material->Roughness = 0.95f;
    material->DiffuseMap = "textures/concrete \"grey\".png";
    material->NormalMap = "C:\\maps\\n.png";
    material->RoughnessMap = "r&<]]>.png";
    return material;
}

void ReadText(TCADCanvas& canvas, pugi::xml_document& doc, const char* text)
{
    ASSERT_TRUE(doc.load_string(text));
    ReadMaterialsElement(doc.first_child(), canvas);
}

TEST(ZNMLMaterials, ListReadsBackFieldByField)
{
    TCADCanvas source;
    source.Materials->Add(Concrete("Concrete"));
    source.Materials->Add(Concrete("Concrete"));
    pugi::xml_document doc;
    WriteMaterialsElement(doc.append_child("ZNMLDocument"), source);
    pugi::xml_document back;
    TCADCanvas target;
    ReadMaterialsElement(test::ThroughText(doc, back), target);
    ASSERT_EQ(MaterialNames(target), MaterialNames(source));
    for (int32_t i = 0; i < source.Materials->Count(); ++i) {
        SCOPED_TRACE(i);
        const TCADMaterial& a = *source.Materials->Get(i);
        const TCADMaterial& b = *target.Materials->Get(i);
        EXPECT_EQ(b.Diffuse, a.Diffuse);
        EXPECT_EQ(b.Specular, a.Specular);
        EXPECT_EQ(b.Ambient, a.Ambient);
        EXPECT_EQ(b.Shininess, a.Shininess);
        EXPECT_EQ(b.Transparency, a.Transparency);
        EXPECT_EQ(b.Metallic, a.Metallic);
        EXPECT_EQ(b.Roughness, a.Roughness);
        EXPECT_EQ(b.DiffuseMap, a.DiffuseMap);
        EXPECT_EQ(b.NormalMap, a.NormalMap);
        EXPECT_EQ(b.RoughnessMap, a.RoughnessMap);
    }
}

TEST(ZNMLMaterials, AttributesHaveTheirExactForms)
{
    TCADCanvas canvas;
    canvas.Materials->Clear();
    canvas.Materials->Add(Concrete("C"));
    pugi::xml_document doc;
    WriteMaterialsElement(doc.append_child("ZNMLDocument"), canvas);
    const pugi::xml_node material = doc.first_child().child("materials").child("material");
    EXPECT_STREQ(material.attribute("diffuse").value(), "00A0B0C0");
    EXPECT_STREQ(material.attribute("specular").value(), "FF000001");
    EXPECT_STREQ(material.attribute("ambient").value(), "00000000");
    EXPECT_STREQ(material.attribute("shininess").value(), "0.100000001490116");
    EXPECT_STREQ(material.attribute("metallic").value(), "1.0000000116861E-7");
    EXPECT_STREQ(material.attribute("roughness").value(), "0.949999988079071");
}

TEST(ZNMLMaterials, ColourTextsTable)
{
    struct TCase {
        const char* Text;
        int32_t Expected;
    };
    constexpr int32_t Fallback = 0x00FFFFFF;
    const TCase cases[] = {{"FF0000", 0x00FF0000}, {"ff", 0xFF},          {"00808080", 0x808080},
                           {"FFFFFFFF", -1},        {"GG0000", Fallback}, {"123456789", Fallback},
                           {"-1", Fallback},        {"0x10", Fallback},   {" 10", Fallback},
                           {"", Fallback}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ZNMLToMaterialColor(c.Text, Fallback), c.Expected);
    }
}

TEST(ZNMLMaterials, DamagedValuesTakeTheDefaults)
{
    TCADCanvas canvas;
    pugi::xml_document doc;
    ReadText(canvas, doc,
             R"(<ZNMLDocument><materials><material name="Default" diffuse="nothex" shininess="1e300")"
             R"( transparency="0,5" metallic="" roughness="NaN"/><Other/></materials></ZNMLDocument>)");
    ASSERT_EQ(canvas.Materials->Count(), 1);
    const TCADMaterial& m = *canvas.Materials->Get(0);
    EXPECT_EQ(m.Diffuse, 0x00FFFFFF);
    EXPECT_EQ(m.Shininess, 32.0f);
    EXPECT_EQ(m.Transparency, 0.0f);
    EXPECT_EQ(m.Metallic, 0.0f);
    EXPECT_EQ(m.Roughness, 0.5f);
}

TEST(ZNMLMaterials, DefaultMaterialIsAddedUnlessPresentInAnyCase)
{
    TCADCanvas canvas;
    pugi::xml_document doc;
    ReadText(canvas, doc, R"(<ZNMLDocument><materials><material name="Steel"/></materials></ZNMLDocument>)");
    EXPECT_EQ(MaterialNames(canvas), (std::vector<std::string>{"Steel", "Default"}));
    ReadText(canvas, doc, R"(<ZNMLDocument><materials><material name="default"/></materials></ZNMLDocument>)");
    EXPECT_EQ(MaterialNames(canvas), (std::vector<std::string>{"default"}));
    ReadText(canvas, doc, R"(<ZNMLDocument><materials/></ZNMLDocument>)");
    EXPECT_EQ(MaterialNames(canvas), (std::vector<std::string>{"Default"}));
}

TEST(ZNMLMaterials, DocumentWithoutMaterialsLeavesTheList)
{
    TCADCanvas canvas;
    canvas.Materials->Add(Concrete("Kept"));
    const std::vector<std::string> before = MaterialNames(canvas);
    pugi::xml_document doc;
    ReadText(canvas, doc, R"(<ZNMLDocument><Other><materials><material name="x"/></materials></Other></ZNMLDocument>)");
    EXPECT_EQ(MaterialNames(canvas), before);
}

TEST(ZNMLMaterials, DrawingWithoutListWritesAndReadsNothing)
{
    TCADCanvas canvas;
    canvas.Materials.reset();
    pugi::xml_document doc;
    WriteMaterialsElement(doc.append_child("ZNMLDocument"), canvas);
    EXPECT_FALSE(doc.first_child().child("materials"));
    pugi::xml_document input;
    ReadText(canvas, input, R"(<ZNMLDocument><materials><material name="x"/></materials></ZNMLDocument>)");
    EXPECT_EQ(canvas.Materials, nullptr);
}

} // namespace
} // namespace ordax
