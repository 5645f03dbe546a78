// The layer and linetype tables: written from one drawing and read into
// another, compared field by field; the attributes left out; defaults,
// old-unit lineweights, clamped transparency; the built-in linetype and
// pattern kinds.

#include "znml/tables/UZNMLLayers.h"

#include "canvas/UCADCanvas.h"
#include "core/model/ULayers.h"
#include "core/model/ULinetypes.h"
#include "znml/elements/UZNMLValues.h"

#include "support/ZNMLElementTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ordax {
namespace {

TLayer& SurveyLayer(TCADCanvas& canvas, const std::string& name)
{
    TLayer& layer = *canvas.EnsureLayer(name);
    layer.color = 0x3080FF;
    layer.lineType = ltDashDot;
    layer.customLt = "FENCE";
    layer.lineWidth = 35;
    layer.visible = false;
    layer.frozen = true;
    layer.locked = true;
    layer.printable = false;
    layer.newVpFrozen = true;
    layer.transparency = 40;
    layer.plotStyle = "Screened";
    layer.description = "Kerbs \"as built\" & <checked> ]]>";
    layer.material = "Concrete";
    layer.unreconciled = true;
    return layer;
}

void ExpectSameLayer(const TLayer& a, const TLayer& b)
{
    EXPECT_EQ(b.Name(), a.Name());
    EXPECT_EQ(b.color, a.color);
    EXPECT_EQ(b.lineType, a.lineType);
    EXPECT_EQ(b.customLt, a.customLt);
    EXPECT_EQ(b.lineWidth, a.lineWidth);
    EXPECT_EQ(b.visible, a.visible);
    EXPECT_EQ(b.frozen, a.frozen);
    EXPECT_EQ(b.locked, a.locked);
    EXPECT_EQ(b.printable, a.printable);
    EXPECT_EQ(b.newVpFrozen, a.newVpFrozen);
    EXPECT_EQ(b.transparency, a.transparency);
    EXPECT_EQ(b.plotStyle, a.plotStyle);
    EXPECT_EQ(b.description, a.description);
    EXPECT_EQ(b.material, a.material);
    EXPECT_EQ(b.unreconciled, a.unreconciled);
}

// The root of a document holding only the two tables of the source.
pugi::xml_node WriteTables(const TCADCanvas& source, pugi::xml_document& back)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("ZNMLDocument");
    WriteLayersElement(root, source);
    WriteLinetypesElement(root, source);
    return test::ThroughText(doc, back);
}

void ReadLayersText(TCADCanvas& canvas, const char* text)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text));
    ReadLayersElement(doc.first_child().child("Layers"), canvas);
}

void ReadLinetypesText(TCADCanvas& canvas, const char* text)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text));
    ReadLinetypesElement(doc.first_child(), canvas);
}

TEST(ZNMLLayers, LayersReadBackFieldByFieldInTableOrder)
{
    TCADCanvas source;
    SurveyLayer(source, "Kerbs");
    SurveyLayer(source, "Levels").color = ZNMLColorByBlock;
    pugi::xml_document back;
    TCADCanvas target;
    ReadLayersElement(WriteTables(source, back).child("Layers"), target);
    ASSERT_EQ(target.GetLayers().size(), source.GetLayers().size());
    for (size_t i = 0; i < source.GetLayers().size(); ++i) {
        SCOPED_TRACE(source.GetLayers()[i]->Name());
        ExpectSameLayer(*source.GetLayers()[i], *target.GetLayers()[i]);
    }
}

TEST(ZNMLLayers, OnlyLayerZeroIsUpdatedInPlace)
{
    TCADCanvas source;
    source.EnsureLayer("0")->color = 0x00FF00;
    pugi::xml_document back;
    const pugi::xml_node root = WriteTables(source, back);
    EXPECT_EQ(std::distance(root.child("Layers").children().begin(), root.child("Layers").children().end()), 1);
    TCADCanvas target;
    ReadLayersElement(root.child("Layers"), target);
    ASSERT_EQ(target.GetLayers().size(), 1u);
    EXPECT_EQ(target.GetLayers()[0]->color, 0x00FF00);
}

TEST(ZNMLLayers, FlagsAndEmptyTextsAreLeftOut)
{
    TCADCanvas source;
    source.EnsureLayer("Plain");
    pugi::xml_document back;
    const pugi::xml_node layer = WriteTables(source, back).child("Layers").last_child();
    for (const char* absent : {"newVpFrozen", "unreconciled", "customLt", "material"})
        EXPECT_FALSE(HasAttr(layer, absent)) << absent;
    for (const char* present : {"name", "color", "lineType", "lineWidth", "visible", "frozen", "locked", "printable",
                                "transparency", "plotStyle", "description"})
        EXPECT_TRUE(HasAttr(layer, present)) << present;
}

TEST(ZNMLLayers, MissingAndOutOfRangeValuesTakeTheirRules)
{
    TCADCanvas canvas;
    ReadLayersText(canvas, R"(<R><Layers>
        <Layer color="bogus" lineType="dashdot" lineWidth="-1" transparency="95"/>
        <Layer name="B" lineWidth="-2"/>
        <Layer name="C"/>
        <Text/>
      </Layers></R>)");
    ASSERT_EQ(canvas.GetLayers().size(), 3u);
    const TLayer& zero = *canvas.FindLayer("0");
    EXPECT_EQ(zero.color, 0);
    EXPECT_EQ(zero.lineType, ltDashDot);
    EXPECT_EQ(zero.lineWidth, -3);
    EXPECT_EQ(zero.transparency, 90);
    EXPECT_EQ(canvas.FindLayer("B")->lineWidth, -3);
    const TLayer& c = *canvas.FindLayer("C");
    EXPECT_EQ(c.lineWidth, 0);
    EXPECT_TRUE(c.visible);
    EXPECT_TRUE(c.printable);
    EXPECT_EQ(c.plotStyle, "Normal");
    EXPECT_EQ(c.lineType, ltByLayer);
}

TEST(ZNMLLayers, OldUnitDocumentsScaleTheLineweight)
{
    TCADCanvas canvas;
    ZNMLOldLineweightUnit = true;
    ReadLayersText(canvas, R"(<R><Layers><Layer name="A"/><Layer name="B" lineWidth="5"/></Layers></R>)");
    ZNMLOldLineweightUnit = false;
    EXPECT_EQ(canvas.FindLayer("A")->lineWidth, 9);
    EXPECT_EQ(canvas.FindLayer("B")->lineWidth, 50);
}

TEST(ZNMLLinetypes, NamedLinetypesReadBackWithEveryPatternKind)
{
    TCADCanvas source;
    TPatternElement dash;
    dash.len = 12.5;
    TPatternElement shape;
    shape.kind = pekShape;
    shape.len = -2;
    shape.scale = 0.5;
    shape.rot = 30;
    shape.absRot = true;
    shape.ox = 1;
    shape.oy = -1;
    shape.shapeName = "TRACK1";
    shape.shapeNumber = 132;
    shape.shapeFile = "ltypeshp.shx";
    TPatternElement text;
    text.kind = pekText;
    text.len = -3;
    text.scale = 2;
    text.text = "GAS";
    text.style = "Standard";
    text.upright = true;
    source.LinetypeList().AddEntry(
        std::make_unique<TLinetypeEntry>("GAS_LINE", "Gas ---- GAS", TPatternElementArray{dash, shape, text}, false));
    pugi::xml_document back;
    const pugi::xml_node root = WriteTables(source, back);
    for (pugi::xml_node element : root.child("Linetypes").children())
        EXPECT_STRNE(element.attribute("name").value(), "Continuous");
    EXPECT_FALSE(HasAttr(root.child("Linetypes").child("Linetype").child("E"), "scale"));
    TCADCanvas target;
    ReadLinetypesElement(root, target);
    const TLinetypeEntry* entry = target.LinetypeList().FindByName("GAS_LINE");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->desc, "Gas ---- GAS");
    EXPECT_FALSE(entry->IsBuiltIn);
    ASSERT_EQ(entry->Elements().size(), 3u);
    const TPatternElement& s = entry->Elements()[1];
    EXPECT_EQ(s.kind, pekShape);
    EXPECT_EQ(s.len, -2);
    EXPECT_EQ(s.scale, 0.5);
    EXPECT_EQ(s.rot, 30);
    EXPECT_TRUE(s.absRot);
    EXPECT_EQ(s.ox, 1);
    EXPECT_EQ(s.oy, -1);
    EXPECT_EQ(s.shapeName, "TRACK1");
    EXPECT_EQ(s.shapeNumber, 132);
    EXPECT_EQ(s.shapeFile, "ltypeshp.shx");
    const TPatternElement& t = entry->Elements()[2];
    EXPECT_EQ(t.kind, pekText);
    EXPECT_EQ(t.text, "GAS");
    EXPECT_EQ(t.style, "Standard");
    EXPECT_TRUE(t.upright);
    EXPECT_EQ(entry->Elements()[0].len, 12.5);
    EXPECT_EQ(entry->Elements()[0].kind, pekDash);
}

TEST(ZNMLLinetypes, BuiltInStaysNamelessDropsAndKindsFallBack)
{
    TCADCanvas canvas;
    const std::string continuousDesc = canvas.LinetypeList().FindByName("Continuous")->desc;
    const int32_t before = canvas.LinetypeList().Count();
    ReadLinetypesText(canvas, R"(<R><Linetypes>
        <Linetype name="Continuous" desc="changed"><E kind="dash" len="5"/></Linetype>
        <Linetype desc="nameless"/>
        <Linetype name="MIXED"><E kind="Shape" len="1"/><E kind="wave" len="2"/></Linetype>
        <Linetype name="EMPTY" desc="x"/>
      </Linetypes></R>)");
    EXPECT_EQ(canvas.LinetypeList().Count(), before + 2);
    EXPECT_EQ(canvas.LinetypeList().FindByName("Continuous")->desc, continuousDesc);
    const TLinetypeEntry& mixed = *canvas.LinetypeList().FindByName("MIXED");
    ASSERT_EQ(mixed.Elements().size(), 2u);
    EXPECT_EQ(mixed.Elements()[0].kind, pekShape);
    EXPECT_EQ(mixed.Elements()[0].scale, 1.0);
    EXPECT_EQ(mixed.Elements()[1].kind, pekDash);
    EXPECT_TRUE(canvas.LinetypeList().FindByName("EMPTY")->Elements().empty());
    // An existing name without desc loses its description.
    ReadLinetypesText(canvas, R"(<R><Linetypes><Linetype name="EMPTY"/></Linetypes></R>)");
    EXPECT_EQ(canvas.LinetypeList().FindByName("EMPTY")->desc, "");
}

} // namespace
} // namespace ordax
