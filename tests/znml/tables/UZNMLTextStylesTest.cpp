// The text styles element: a library written from one drawing and read into
// another, compared style by style; the exact attribute forms; the built-in
// set for documents without styles; and damaged values.

#include "znml/tables/UZNMLTextStyles.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADTextStyle.h"
#include "znml/elements/UZNMLValues.h"

#include "support/ZNMLElementTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ordax {
namespace {

TCADTextStyleLibrary& Library(TCADCanvas& canvas) { return *canvas.EffectiveTextStyles(); }

std::vector<std::string> StyleNames(TCADCanvas& canvas)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < Library(canvas).Count(); ++i)
        names.push_back(Library(canvas).GetStyle(i)->name);
    return names;
}

const std::vector<std::string> BuiltinNames{"Standard", "Title", "Subtitle", "Annotative", "Mono"};

std::unique_ptr<TCADTextStyle> SurveyStyle(const std::string& name)
{
    auto style = std::make_unique<TCADTextStyle>();
    style->name = name;
    style->description = "Levels \"as built\" & <checked> ]]> \x01\t\n";
    style->fontName = "romans.shx";
    style->BigFont = "bigfont.shx";
    style->height = 2.5;
    style->widthFactor = 0.8;
    style->oblique = -12.5;
    style->bold = true;
    style->italic = true;
    style->isSHX = true;
    style->backwards = true;
    style->upsideDown = true;
    style->vertical = true;
    style->annotative = true;
    style->matchOrientation = true;
    return style;
}

void ExpectSameStyle(const TCADTextStyle& a, const TCADTextStyle& b)
{
    EXPECT_EQ(b.name, a.name);
    EXPECT_EQ(b.description, a.description);
    EXPECT_EQ(b.fontName, a.fontName);
    EXPECT_EQ(b.BigFont, a.BigFont);
    EXPECT_EQ(b.height, a.height);
    EXPECT_EQ(b.widthFactor, a.widthFactor);
    EXPECT_EQ(b.oblique, a.oblique);
    EXPECT_EQ(b.bold, a.bold);
    EXPECT_EQ(b.italic, a.italic);
    EXPECT_EQ(b.isSHX, a.isSHX);
    EXPECT_EQ(b.backwards, a.backwards);
    EXPECT_EQ(b.upsideDown, a.upsideDown);
    EXPECT_EQ(b.vertical, a.vertical);
    EXPECT_EQ(b.annotative, a.annotative);
    EXPECT_EQ(b.matchOrientation, a.matchOrientation);
}

void ReadText(TCADCanvas& canvas, pugi::xml_document& doc, const char* text)
{
    ASSERT_TRUE(doc.load_string(text));
    ReadTextStylesElement(doc.first_child(), canvas);
}

TEST(ZNMLTextStyles, LibraryReadsBackStyleByStyleInOrder)
{
    TCADCanvas source;
    Library(source).Add(SurveyStyle("Levels"));
    Library(source).Add(SurveyStyle("Levels"));
    Library(source).Add(std::make_unique<TCADTextStyle>())->name = "Plain";
    pugi::xml_document doc;
    WriteTextStylesElement(doc.append_child("ZNMLDocument"), source);
    pugi::xml_document back;
    TCADCanvas target;
    ReadTextStylesElement(test::ThroughText(doc, back), target);
    ASSERT_EQ(Library(target).Count(), Library(source).Count());
    for (int32_t i = 0; i < Library(source).Count(); ++i) {
        SCOPED_TRACE(i);
        ExpectSameStyle(*Library(source).GetStyle(i), *Library(target).GetStyle(i));
    }
}

TEST(ZNMLTextStyles, LayoutCanvasWritesAndReadsItsMastersLibrary)
{
    TCADCanvas model;
    TCADCanvas paper;
    paper.SetMasterCanvas(&model);
    Library(model).Add(SurveyStyle("ModelOnly"));
    pugi::xml_document doc;
    WriteTextStylesElement(doc.append_child("ZNMLDocument"), paper);
    EXPECT_EQ(doc.first_child().child("TextStyles").last_child().attribute("name").value(), std::string("ModelOnly"));
    pugi::xml_document input;
    ReadText(paper, input, R"(<ZNMLDocument><TextStyles><TextStyle name="FromFile"/></TextStyles></ZNMLDocument>)");
    EXPECT_EQ(StyleNames(model), std::vector<std::string>{"FromFile"});
}

TEST(ZNMLTextStyles, AttributesHaveTheirExactForms)
{
    TCADCanvas canvas;
    Library(canvas).Clear();
    auto plain = std::make_unique<TCADTextStyle>();
    plain->name = "Plain";
    plain->bold = true;
    Library(canvas).Add(std::move(plain));
    pugi::xml_document doc;
    WriteTextStylesElement(doc.append_child("ZNMLDocument"), canvas);
    const pugi::xml_node style = doc.first_child().child("TextStyles").child("TextStyle");
    EXPECT_STREQ(style.attribute("bold").value(), "True");
    EXPECT_STREQ(style.attribute("italic").value(), "False");
    EXPECT_STREQ(style.attribute("backwards").value(), "false");
    EXPECT_STREQ(style.attribute("isSHX").value(), "false");
    EXPECT_STREQ(style.attribute("height").value(), "0");
    EXPECT_STREQ(style.attribute("widthFactor").value(), "1");
    EXPECT_STREQ(style.attribute("description").value(), "");
    for (const char* absent : {"annotative", "matchOrientation", "bigFont"})
        EXPECT_FALSE(HasAttr(style, absent)) << absent;
}

TEST(ZNMLTextStyles, EmptyLibraryStillWritesTheElement)
{
    TCADCanvas canvas;
    Library(canvas).Clear();
    pugi::xml_document doc;
    WriteTextStylesElement(doc.append_child("ZNMLDocument"), canvas);
    EXPECT_TRUE(doc.first_child().child("TextStyles"));
}

TEST(ZNMLTextStyles, DocumentsWithoutStylesGiveTheBuiltinSet)
{
    for (const char* text : {"<ZNMLDocument/>", "<ZNMLDocument><TextStyles/></ZNMLDocument>",
                             "<ZNMLDocument><TextStyles><Other name=\"x\"/></TextStyles></ZNMLDocument>",
                             "<ZNMLDocument><Wrapper><TextStyles><TextStyle name=\"x\"/></TextStyles></Wrapper>"
                             "</ZNMLDocument>"}) {
        SCOPED_TRACE(text);
        TCADCanvas canvas;
        Library(canvas).Clear();
        Library(canvas).Add(SurveyStyle("Old"));
        pugi::xml_document doc;
        ReadText(canvas, doc, text);
        EXPECT_EQ(StyleNames(canvas), BuiltinNames);
    }
}

TEST(ZNMLTextStyles, StylesWithoutNameAreStandardEachTime)
{
    TCADCanvas canvas;
    pugi::xml_document doc;
    ReadText(canvas, doc,
             R"(<ZNMLDocument><TextStyles><TextStyle/><TextStyle name=""/><TextStyle name="Road"/>)"
             R"(</TextStyles></ZNMLDocument>)");
    EXPECT_EQ(StyleNames(canvas), (std::vector<std::string>{"Standard", "Standard", "Road"}));
    const TCADTextStyle& bare = *Library(canvas).GetStyle(0);
    EXPECT_EQ(bare.fontName, "Arial");
    EXPECT_EQ(bare.height, 0.0);
    EXPECT_EQ(bare.widthFactor, 1.0);
    EXPECT_FALSE(bare.annotative);
}

TEST(ZNMLTextStyles, FlagsAndNumbersReadByTheirOwnRules)
{
    struct TCase {
        const char* Bold;
        bool Expected;
    };
    const TCase cases[] = {{"1", true},   {"true", true},  {"TRUE", true}, {"-2.5", true},
                           {"0", false},  {"", false},     {"yes", false}, {"False", false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Bold);
        TCADCanvas canvas;
        pugi::xml_document doc;
        const std::string text = std::string(R"(<ZNMLDocument><TextStyles><TextStyle bold=")") + c.Bold +
                                 R"(" height="x" widthFactor="1,5" oblique="" vertical="1"/></TextStyles></ZNMLDocument>)";
        ReadText(canvas, doc, text.c_str());
        const TCADTextStyle& style = *Library(canvas).GetStyle(0);
        EXPECT_EQ(style.bold, c.Expected);
        EXPECT_EQ(style.height, 0.0);
        EXPECT_EQ(style.widthFactor, 1.0);
        EXPECT_EQ(style.oblique, 0.0);
        EXPECT_FALSE(style.vertical);
    }
}

} // namespace
} // namespace ordax
