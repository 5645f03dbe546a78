// The attributes every entity element shares: defaults of a bare element,
// a round trip of every field, the fill's older spellings, extended data and
// annotation representations, and the layer fallback.

#include "znml/elements/UZNMLEntityBase.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADAnnoScale.h"
#include "core/model/ULayers.h"
#include "entities/basic/UCADLine.h"
#include "znml/elements/UZNMLValues.h"

#include <gtest/gtest.h>

#include <functional>

namespace ordax {
namespace {

pugi::xml_node ParseElement(pugi::xml_document& doc, const char* text)
{
    EXPECT_TRUE(doc.load_string(text));
    return doc.first_child();
}

TEST(ZNMLEntityBase, BareElementGivesTheDefaults)
{
    TCADCanvas canvas;
    pugi::xml_document doc;
    TCADLine line(&canvas);
    ReadZNMLEntityBase(ParseElement(doc, R"(<Entity type="Line" handle="2A"/>)"), line, &canvas);
    EXPECT_EQ(line.handle, "2A");
    EXPECT_EQ(line.color, ZNMLColorByLayer);
    EXPECT_EQ(line.lineType, ltByLayer);
    EXPECT_EQ(line.ltScale, 1.0);
    EXPECT_EQ(line.thickness, 0.0);
    EXPECT_EQ(line.lineWidth, 0);
    EXPECT_FALSE(line.hatchVisible);
    EXPECT_EQ(line.hatchColor, 0);
    EXPECT_EQ(line.hatchBgColor, -1);
    EXPECT_EQ(line.hatchTransparency, 255);
    EXPECT_TRUE(line.hatchTranspByLayer);
    ASSERT_NE(line.GetLayer(), nullptr);
    EXPECT_EQ(line.GetLayer()->Name(), "0");
}

// One field of the base class, changed from its default.
struct TBaseFieldCase {
    const char* Name;
    std::function<void(TDrawObject&)> Change;
    std::function<void(const TDrawObject&, const TDrawObject&)> Compare;
};

class ZNMLEntityBaseRoundTrip : public testing::TestWithParam<TBaseFieldCase> {};

TEST_P(ZNMLEntityBaseRoundTrip, FieldReadsBackAsWritten)
{
    TCADCanvas canvas;
    canvas.EnsureLayer("Survey");
    TCADLine source(&canvas, {0, 0, 0}, {1, 1, 0});
    GetParam().Change(source);
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("Entity");
    WriteZNMLEntityBase(e, source);
    TCADLine read(&canvas);
    ReadZNMLEntityBase(e, read, &canvas);
    GetParam().Compare(source, read);
}

#define FIELD_CASE(field, value)                                                                               \
    TBaseFieldCase{#field, [](TDrawObject& o) { o.field = value; },                                            \
                   [](const TDrawObject& a, const TDrawObject& b) { EXPECT_EQ(a.field, b.field); }}

INSTANTIATE_TEST_SUITE_P(
    Fields, ZNMLEntityBaseRoundTrip,
    testing::Values(
        FIELD_CASE(handle, "1F3"), FIELD_CASE(name, "kerb <line> & \"edge\""), FIELD_CASE(description, "a\x01z"),
        FIELD_CASE(tag, 5000000000LL), FIELD_CASE(tag, -7), FIELD_CASE(provider, "survey"),
        FIELD_CASE(providerArgs, "x=1;y=\"2\""), FIELD_CASE(color, 0x00336699), FIELD_CASE(color, ZNMLColorByBlock),
        FIELD_CASE(lineWidth, 35), FIELD_CASE(lineWidth, -3), FIELD_CASE(lineType, ltPhantom),
        FIELD_CASE(customLt, "FENCELINE1"), FIELD_CASE(ltScale, 2.5), FIELD_CASE(thickness, -4.25),
        FIELD_CASE(hatchVisible, true), FIELD_CASE(hatchPatternName, "ANSI31"), FIELD_CASE(hatchPatternName, ""),
        FIELD_CASE(hatchAngle, 45.0), FIELD_CASE(hatchScale, 0.125), FIELD_CASE(hatchColor, 0x0000FF),
        FIELD_CASE(hatchBgColor, 0x00FF00), FIELD_CASE(ownerHandle, "A0"),
        TBaseFieldCase{"TransparencyNotByLayer",
                       [](TDrawObject& o) { o.SetHatchTransparency(100); },
                       [](const TDrawObject& a, const TDrawObject& b) {
                           EXPECT_EQ(b.hatchTransparency, a.hatchTransparency);
                           EXPECT_FALSE(b.hatchTranspByLayer);
                       }},
        TBaseFieldCase{"TransparencyByLayerWithValue",
                       [](TDrawObject& o) {
                           o.SetHatchTransparency(100);
                           o.hatchTranspByLayer = true;
                       },
                       [](const TDrawObject&, const TDrawObject& b) {
                           EXPECT_EQ(b.hatchTransparency, 100);
                           EXPECT_TRUE(b.hatchTranspByLayer);
                       }},
        TBaseFieldCase{"OpaqueNotByLayer", [](TDrawObject& o) { o.hatchTranspByLayer = false; },
                       [](const TDrawObject&, const TDrawObject& b) {
                           EXPECT_EQ(b.hatchTransparency, 255);
                           EXPECT_FALSE(b.hatchTranspByLayer);
                       }},
        TBaseFieldCase{"Layer", [](TDrawObject& o) { o.SetLayer(o.GetCanvas()->FindLayer("Survey")); },
                       [](const TDrawObject&, const TDrawObject& b) { EXPECT_EQ(b.GetLayer()->Name(), "Survey"); }},
        TBaseFieldCase{"XData",
                       [](TDrawObject& o) {
                           o.AddXData(1001, "ORDAX");
                           o.AddXData(1000, "a|b");
                       },
                       [](const TDrawObject& a, const TDrawObject& b) { EXPECT_EQ(b.xdata, a.xdata); }},
        TBaseFieldCase{"XDataLineFeedInValue",
                       [](TDrawObject& o) {
                           o.AddXData(1000, "two\nlines");
                           o.AddXData(1070, "5");
                       },
                       [](const TDrawObject& a, const TDrawObject& b) { EXPECT_EQ(b.xdata, a.xdata); }},
        TBaseFieldCase{"AnnoReps",
                       [](TDrawObject& o) {
                           o.MakeAnnotative("1:50 %;|", 50.0);
                           o.AddAnnoScale("1:100", 100.0);
                       },
                       [](const TDrawObject& a, const TDrawObject& b) {
                           ASSERT_TRUE(b.IsAnnotative());
                           EXPECT_EQ(b.GetAnnoReps()->SaveToString(), a.GetAnnoReps()->SaveToString());
                           EXPECT_EQ(b.GetAnnoReps()->Items[0].Name, "1:50 %;|");
                       }}),
    [](const testing::TestParamInfo<TBaseFieldCase>& info) {
        return std::string(info.param.Name) + "_" + std::to_string(info.index);
    });

#undef FIELD_CASE

TEST(ZNMLEntityBase, OmitsDefaultValuedOptionalAttributes)
{
    TCADCanvas canvas;
    TCADLine line(&canvas, {0, 0, 0}, {1, 0, 0});
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("Entity");
    WriteZNMLEntityBase(e, line);
    for (const char* name : {"anno", "description", "provider", "providerArgs", "customLt", "ltScale",
                             "thickness", "hatchBgColor", "hatchTransparency", "hatchTranspByLayer",
                             "ownerHandle", "xdata"})
        EXPECT_FALSE(HasAttr(e, name)) << name;
    for (const char* name : {"handle", "name", "tag", "layer", "color", "lineWidth", "lineType", "hatchVisible",
                             "hatchPatternName", "hatchAngle", "hatchScale", "hatchColor"})
        EXPECT_TRUE(HasAttr(e, name)) << name;
}

TEST(ZNMLEntityBase, OlderFillAttributesAreUnderstood)
{
    TCADCanvas canvas;
    pugi::xml_document doc;
    TCADLine line(&canvas);
    ReadZNMLEntityBase(ParseElement(doc, R"(<Entity hatchStyle="cross" hatchSpacing="2" ltScale="0"/>)"), line,
                       &canvas);
    EXPECT_EQ(line.hatchPatternName, "ANSI37");
    EXPECT_EQ(line.hatchScale, 2.0);
    EXPECT_EQ(line.ltScale, 0.0001);
}

TEST(ZNMLEntityBase, TransparencyFlagFollowsWhatIsPresent)
{
    TCADCanvas canvas;
    struct TCase {
        const char* Xml;
        uint8_t Alpha;
        bool ByLayer;
    };
    for (const TCase& c : {TCase{R"(<E hatchTransparency="100"/>)", 100, false}, TCase{R"(<E/>)", 255, true},
                           TCase{R"(<E hatchTranspByLayer="false"/>)", 255, false},
                           TCase{R"(<E hatchTransparency="356"/>)", 100, false}}) {
        SCOPED_TRACE(c.Xml);
        pugi::xml_document doc;
        TCADLine line(&canvas);
        ReadZNMLEntityBase(ParseElement(doc, c.Xml), line, &canvas);
        EXPECT_EQ(line.hatchTransparency, c.Alpha);
        EXPECT_EQ(line.hatchTranspByLayer, c.ByLayer);
    }
}

TEST(ZNMLEntityBase, XDataLinesWithoutAnEntryAreDropped)
{
    TCADCanvas canvas;
    pugi::xml_document doc;
    TCADLine line(&canvas);
    ReadZNMLEntityBase(ParseElement(doc, "<E xdata=\"1000|abc&#10;5|x&#10;nobar&#10;x|y&#10;1071|a|b\"/>"), line,
                       &canvas);
    EXPECT_EQ(line.xdata, (TXDataLines{"1000|abc", "1071|a|b"}));
}

TEST(ZNMLEntityBase, UnknownLayerFallsBackToLayerZero)
{
    TCADCanvas canvas;
    pugi::xml_document doc;
    TCADLine line(&canvas);
    ReadZNMLEntityBase(ParseElement(doc, R"(<E layer="NoSuchLayer"/>)"), line, &canvas);
    ASSERT_NE(line.GetLayer(), nullptr);
    EXPECT_EQ(line.GetLayer()->Name(), "0");
}

TEST(ZNMLEntityBase, NameFromTheTypeReaderWins)
{
    TCADCanvas canvas;
    pugi::xml_document doc;
    TCADLine line(&canvas);
    line.SetName("Given");
    ReadZNMLEntityBase(ParseElement(doc, R"(<E name="FromFile"/>)"), line, &canvas);
    EXPECT_EQ(line.GetName(), "Given");
}

TEST(ZNMLEntityBase, BrokenAnnoTextGivesNoRepresentations)
{
    TCADCanvas canvas;
    pugi::xml_document doc;
    TCADLine line(&canvas);
    ReadZNMLEntityBase(ParseElement(doc, R"(<E anno="1|5|a;1;0;0;0;0;0;0;0;0;0|b;2"/>)"), line, &canvas);
    EXPECT_FALSE(line.IsAnnotative());
    pugi::xml_document doc2;
    ReadZNMLEntityBase(ParseElement(doc2, R"(<E anno="1|5|a;1;0;0;0;0;0;0;0;0;0;|b;2;0;0;0;0;0;0;0;0;0;"/>)"), line,
                       &canvas);
    ASSERT_TRUE(line.IsAnnotative());
    EXPECT_EQ(line.GetAnnoReps()->Current, 0);
}

} // namespace
} // namespace ordax

namespace ordax {
namespace {

TEST(ZNMLEntityBase, AddedObjectKeepsTheLayerItWasReadWith)
{
    TCADCanvas canvas;
    TLayer* survey = canvas.EnsureLayer("Survey");
    auto line = std::make_unique<TCADLine>(&canvas, TPoint3D{0, 0, 0}, TPoint3D{1, 0, 0});
    pugi::xml_document doc;
    ReadZNMLEntityBase(ParseElement(doc, R"(<E layer="Survey"/>)"), *line, &canvas);
    TDrawObject* added = AddObjectKeepLayer(canvas, std::move(line), true);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetLayer(), survey);
    EXPECT_TRUE(canvas.Objects->Contains(added));

    TDrawObject* bare = AddObjectKeepLayer(canvas, std::make_unique<TCADLine>(&canvas), false);
    EXPECT_EQ(bare->GetLayer(), canvas.GetCurrentLayer());
}

} // namespace
} // namespace ordax
