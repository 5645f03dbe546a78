// Elements of the single-line and multi-line text: each kind written through
// document text, read back and compared field by field; the exact attribute
// forms; texts holding quotes, markup, control characters and backslash
// sequences; and the defaults and clamping of damaged elements.

#include "znml/elements/UZNMLText.h"

#include "core/text/UMTextParser.h"
#include "entities/basic/UCADMText.h"
#include "entities/basic/UCADText.h"
#include "znml/elements/UZNMLStreamText.h"
#include "znml/elements/UZNMLValues.h"

#include "support/GeometryExpect.h"
#include "support/ZNMLElementTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace ordax {
namespace {

using test::ElementRoundTrip;
using test::StreamRoundTrip;

pugi::xml_node Parse(pugi::xml_document& doc, const char* text)
{
    EXPECT_TRUE(doc.load_string(text));
    return doc.first_child();
}

void ExpectSameText(const TCADText& a, const TCADText& b)
{
    test::ExpectPointEq(b.GetPoint(0), a.GetPoint(0));
    EXPECT_EQ(b.text, a.text);
    EXPECT_EQ(b.fieldCode, a.fieldCode);
    EXPECT_EQ(b.styleName, a.styleName);
    EXPECT_EQ(b.fontName, a.fontName);
    EXPECT_EQ(b.fontSize, a.fontSize);
    EXPECT_EQ(b.height, a.height);
    EXPECT_EQ(b.rotation, a.rotation);
    EXPECT_EQ(b.bold, a.bold);
    EXPECT_EQ(b.italic, a.italic);
    EXPECT_EQ(b.hAlign, a.hAlign);
    EXPECT_EQ(b.vAlign, a.vAlign);
    test::ExpectPointEq(b.AlignPt, a.AlignPt);
    EXPECT_EQ(b.widthFactor, a.widthFactor);
    EXPECT_EQ(b.obliqueAngle, a.obliqueAngle);
    EXPECT_EQ(b.textGenFlags, a.textGenFlags);
    EXPECT_EQ(b.visible, a.visible);
    EXPECT_EQ(b.attribTag, a.attribTag);
    EXPECT_EQ(b.attribMultiline, a.attribMultiline);
    EXPECT_EQ(b.isAttribDef, a.isAttribDef);
    EXPECT_EQ(b.prompt, a.prompt);
    EXPECT_EQ(b.attribDefFlags, a.attribDefFlags);
}

void ExpectSameMText(const TCADMText& a, const TCADMText& b)
{
    test::ExpectPointEq(b.GetPoint(0), a.GetPoint(0));
    EXPECT_EQ(b.content, a.content);
    EXPECT_EQ(b.fieldCode, a.fieldCode);
    EXPECT_EQ(b.styleName, a.styleName);
    EXPECT_EQ(b.fontName, a.fontName);
    EXPECT_EQ(b.textHeight, a.textHeight);
    EXPECT_EQ(b.width, a.width);
    EXPECT_EQ(b.rotation, a.rotation);
    EXPECT_EQ(b.attachment, a.attachment);
    EXPECT_EQ(b.lineSpacing, a.lineSpacing);
    EXPECT_EQ(b.lineSpacingStyle, a.lineSpacingStyle);
    EXPECT_EQ(b.definedHeight, a.definedHeight);
    EXPECT_EQ(b.bold, a.bold);
    EXPECT_EQ(b.italic, a.italic);
    EXPECT_EQ(b.bgFill, a.bgFill);
    EXPECT_EQ(b.bgColor, a.bgColor);
    EXPECT_EQ(b.bgOffset, a.bgOffset);
    EXPECT_EQ(b.columnType, a.columnType);
    EXPECT_EQ(b.columnCount, a.columnCount);
    EXPECT_EQ(b.columnWidth, a.columnWidth);
    EXPECT_EQ(b.columnGutter, a.columnGutter);
    EXPECT_EQ(b.columnAutoHeight, a.columnAutoHeight);
    EXPECT_EQ(b.columnFlowReversed, a.columnFlowReversed);
    EXPECT_EQ(b.columnHeights, a.columnHeights);
}

using test::CaseName;
using test::TChangeCase;

using TTextCase = TChangeCase<TCADText>;
using TMTextCase = TChangeCase<TCADMText>;

class ZNMLTextRoundTrip : public testing::TestWithParam<TTextCase> {};

TEST_P(ZNMLTextRoundTrip, EveryFieldReadsBack)
{
    TCADText text(nullptr, {1234567.125, 7654321.5, 3.25}, "Station 12+500");
    text.height = 2.5;
    GetParam().Change(text);
    ExpectSameText(text, *ElementRoundTrip(text, WriteZNMLText, ReadZNMLText));
}

TEST_P(ZNMLTextRoundTrip, EveryFieldReadsBackFromTheStreamedForm)
{
    TCADText text(nullptr, {1234567.125, 7654321.5, 3.25}, "Station 12+500");
    text.height = 2.5;
    GetParam().Change(text);
    ExpectSameText(text, *StreamRoundTrip(text, StreamWriteText, StreamReadText));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ZNMLTextRoundTrip,
    testing::Values(
        TTextCase{"Plain", [](TCADText&) {}},
        TTextCase{"Styled",
                  [](TCADText& t) {
                      t.styleName = "Title";
                      t.fontName = "Courier New";
                      t.fontSize = 9;
                      t.rotation = 33.5;
                      t.bold = true;
                      t.italic = true;
                      t.widthFactor = 0.75;
                      t.obliqueAngle = -15;
                  }},
        TTextCase{"Aligned",
                  [](TCADText& t) {
                      t.hAlign = thaFit;
                      t.vAlign = tvaTop;
                      t.AlignPt = {1234600.5, 7654321.5, 3.25};
                  }},
        TTextCase{"Mirrored", [](TCADText& t) { t.textGenFlags = TextGenBackwards | TextGenUpsideDown; }},
        TTextCase{"Field", [](TCADText& t) { t.SetFieldAndText("%<\\AcVar Date>%", "18.12.2026"); }},
        TTextCase{"AttributeDefinition",
                  [](TCADText& t) {
                      t.isAttribDef = true;
                      t.attribTag = "PARCEL_NO";
                      t.prompt = "";
                      t.attribDefFlags = AttribInvisible | AttribPreset;
                      t.attribMultiline = true;
                      t.visible = false;
                  }}),
    CaseName<TCADText>);

class ZNMLMTextRoundTrip : public testing::TestWithParam<TMTextCase> {};

TEST_P(ZNMLMTextRoundTrip, EveryFieldReadsBack)
{
    TCADMText mtext(nullptr, {500000.5, 6000000.25, 0}, "First line\nSecond \\Pline");
    GetParam().Change(mtext);
    ExpectSameMText(mtext, *ElementRoundTrip(mtext, WriteZNMLMText, ReadZNMLMText));
}

TEST_P(ZNMLMTextRoundTrip, EveryFieldReadsBackFromTheStreamedForm)
{
    TCADMText mtext(nullptr, {500000.5, 6000000.25, 0}, "First line\nSecond \\Pline");
    GetParam().Change(mtext);
    ExpectSameMText(mtext, *StreamRoundTrip(mtext, StreamWriteMText, StreamReadMText));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ZNMLMTextRoundTrip,
    testing::Values(
        TMTextCase{"Plain", [](TCADMText&) {}},
        TMTextCase{"Laid",
                   [](TCADMText& m) {
                       m.styleName = "Annotative";
                       m.fontName = "Arial Narrow";
                       m.textHeight = 0.35;
                       m.width = 42.5;
                       m.rotation = 270;
                       m.attachment = maBottomRight;
                       m.lineSpacing = 1.25;
                       m.lineSpacingStyle = 2;
                       m.definedHeight = 12;
                       m.bold = true;
                       m.italic = true;
                   }},
        TMTextCase{"Columns",
                   [](TCADMText& m) {
                       m.columnType = mpcStatic;
                       m.columnCount = 2;
                       m.columnWidth = 10;
                       m.columnGutter = 1.5;
                       m.columnAutoHeight = true;
                       m.columnHeights = {20, 30};
                   }},
        TMTextCase{"DynamicColumnsWithoutWidth",
                   [](TCADMText& m) {
                       m.columnType = mpcDynamic;
                       m.columnFlowReversed = true;
                       m.definedHeight = 40;
                   }},
        TMTextCase{"BackgroundMask",
                   [](TCADMText& m) {
                       m.bgFill = true;
                       m.bgColor = 0x00336699;
                       m.bgOffset = 1.25;
                   }},
        TMTextCase{"BackgroundMaskInDrawingColour",
                   [](TCADMText& m) {
                       m.bgFill = true;
                       m.bgColor = clDefault;
                   }},
        TMTextCase{"Field", [](TCADMText& m) { m.SetFieldAndText("%<\\AcObjProp Area>%\nm2", "125.5\nm2"); }},
        TMTextCase{"LiteralBackslashN", [](TCADMText& m) { m.content = "C:\\new\\notes\nnext"; }},
        TMTextCase{"FieldWithLiteralBackslashN",
                   [](TCADMText& m) { m.SetFieldAndText("%<\\nested>%", "plain \\\\ text"); }}),
    CaseName<TCADMText>);

// Values that could break the document or be taken for markup or escapes.
const char* const AwkwardTexts[] = {
    "He said \"north\" & 'south'",
    "end ]]> of a section",
    "<Entity type=\"Line\"/>",
    "&amp; stays &amp;",
    "tab\there",
    "bell\x07 unit\x1F escape\x1B",
    "\\n",
    "\\\\n",
    "a\\",
    "\\\\",
    "\\P\\nn\\\\\\n",
    "\xC3\xBC\xE2\x88\x85 survey \xE2\x80\x94 \xF0\x9F\x93\x90",
};

TEST(ZNMLTextEscapes, SingleLineTextKeepsEveryCharacter)
{
    for (const auto& [form, roundTrip] : test::BothForms<TCADText>(WriteZNMLText, ReadZNMLText, StreamWriteText, StreamReadText)) {
        for (const char* value : AwkwardTexts) {
            SCOPED_TRACE(testing::Message() << form << ": " << value);
            TCADText text(nullptr, {0, 0, 0}, value);
            text.attribTag = value;
            text.prompt = value;
            text.isAttribDef = true;
            auto read = roundTrip(text);
            EXPECT_EQ(read->text, value);
            EXPECT_EQ(read->attribTag, value);
            EXPECT_EQ(read->prompt, value);
        }
        TCADText withLineFeed(nullptr, {0, 0, 0}, "two\nlines\r\n");
        EXPECT_EQ(roundTrip(withLineFeed)->text, "two\nlines\r\n") << form;
    }
}

TEST(ZNMLTextJustifications, EveryJustificationReadsBackInBothForms)
{
    for (const auto& [form, roundTrip] : test::BothForms<TCADText>(WriteZNMLText, ReadZNMLText, StreamWriteText, StreamReadText)) {
        for (int32_t h = thaLeft; h <= thaFit; ++h) {
            for (int32_t v = tvaBaseline; v <= tvaTop; ++v) {
                SCOPED_TRACE(testing::Message() << form << " " << h << "/" << v);
                TCADText text(nullptr, {2500000, 1200000, 0}, "J");
                text.hAlign = static_cast<TTextHAlign>(h);
                text.vAlign = static_cast<TTextVAlign>(v);
                text.AlignPt = {2500010.5, 1200001.25, 0};
                ExpectSameText(text, *roundTrip(text));
            }
        }
    }
}

// Style and font names written empty; each form reads the kind back whole.
template <typename TKind>
void ExpectEmptyNamesKept(const std::vector<std::pair<const char*, test::TFormRoundTrip<TKind>>>& forms,
                          void (*expectSame)(const TKind&, const TKind&))
{
    for (const auto& [form, roundTrip] : forms) {
        SCOPED_TRACE(form);
        TKind entity(nullptr, {0, 0, 0}, "");
        entity.styleName = "";
        entity.fontName = "";
        expectSame(entity, *roundTrip(entity));
    }
}

// A value written empty is read empty in either form: only a missing
// attribute takes the default.
TEST(ZNMLTextEscapes, EmptyValuesStayEmptyInBothForms)
{
    ExpectEmptyNamesKept<TCADText>(
        test::BothForms<TCADText>(WriteZNMLText, ReadZNMLText, StreamWriteText, StreamReadText), ExpectSameText);
    ExpectEmptyNamesKept<TCADMText>(
        test::BothForms<TCADMText>(WriteZNMLMText, ReadZNMLMText, StreamWriteMText, StreamReadMText), ExpectSameMText);
}

TEST(ZNMLTextEscapes, MultiLineTextKeepsEveryCharacterButCarriageReturns)
{
    for (const auto& [form, roundTrip] :
         test::BothForms<TCADMText>(WriteZNMLMText, ReadZNMLMText, StreamWriteMText, StreamReadMText)) {
        for (const char* value : AwkwardTexts) {
            SCOPED_TRACE(testing::Message() << form << ": " << value);
            TCADMText mtext(nullptr, {0, 0, 0}, value);
            mtext.SetFieldAndText(std::string(value) + "\n", value);
            auto read = roundTrip(mtext);
            EXPECT_EQ(read->content, value);
            EXPECT_EQ(read->fieldCode, std::string(value) + "\n");
        }
    }
}

TEST(ZNMLTextEscapes, LineBreakFormTable)
{
    struct TCase {
        const char* Name;
        const char* Text;
        bool Doubled;
        const char* Written;
    };
    const TCase cases[] = {
        {"LineFeed", "a\nb", false, "a\\nb"},
        {"CarriageReturnDropped", "a\r\nb\r", false, "a\\nb"},
        {"MTextCodesUntouched", "\\Pa\\\\b", false, "\\Pa\\\\b"},
        {"DoubledBackslash", "C:\\new", true, "C:\\\\new"},
        {"BackslashBeforeLineFeed", "\\\n", false, "\\\\n"},
        {"DoubledBeforeLetterN", "\\\nn\\n", true, "\\\\\\nn\\\\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(MTextNeedsDoubledBackslashes(c.Text), c.Doubled);
        const std::string written = MTextToZNMLLines(c.Text, c.Doubled);
        EXPECT_EQ(written, c.Written);
        std::string expected = c.Text;
        std::erase(expected, '\r');
        EXPECT_EQ(ZNMLLinesToMText(written, c.Doubled), expected);
    }
}

TEST(ZNMLTextForms, TextAttributesHaveTheirExactForms)
{
    TCADText text(nullptr, {1, 2, 0}, "T");
    text.height = 0.1 + 0.2;
    text.rotation = 1e-7;
    text.bold = true;
    text.widthFactor = 1.0000000001;
    text.obliqueAngle = 1e-10;
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("Entity");
    WriteZNMLText(element, text);
    EXPECT_STREQ(element.attribute("type").value(), "Text");
    EXPECT_STREQ(element.attribute("height").value(), "0.3");
    EXPECT_STREQ(element.attribute("rotation").value(), "1E-7");
    EXPECT_STREQ(element.attribute("bold").value(), "True");
    EXPECT_STREQ(element.attribute("italic").value(), "False");
    EXPECT_STREQ(element.attribute("hAlign").value(), "0");
    EXPECT_STREQ(element.attribute("vAlign").value(), "0");
    EXPECT_TRUE(FindChildElement(element, "AlignPt"));
    for (const char* absent : {"fieldCode", "widthFactor", "obliqueAngle", "textGenFlags", "visible", "attribTag",
                               "attribMultiline", "isAttribDef", "prompt", "attribDefFlags"})
        EXPECT_FALSE(HasAttr(element, absent)) << absent;
}

TEST(ZNMLTextForms, MTextAttributesHaveTheirExactForms)
{
    TCADMText mtext(nullptr, {0, 0, 0}, "x");
    mtext.columnType = mpcStatic;
    mtext.columnCount = 2;
    mtext.columnWidth = 10;
    mtext.columnGutter = 1.5;
    mtext.columnAutoHeight = true;
    mtext.columnHeights = {20, 30};
    mtext.bgFill = true;
    mtext.bgColor = 0x0000FF;
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("Entity");
    WriteZNMLMText(element, mtext);
    EXPECT_STREQ(element.attribute("columns").value(), "1,2,10,1.5,1,0,20,30");
    EXPECT_STREQ(element.attribute("attachment").value(), "TopLeft");
    EXPECT_STREQ(element.attribute("bgFill").value(), "true");
    EXPECT_STREQ(element.attribute("bgColor").value(), "FF0000");
    for (const char* absent : {"fieldCode", "lineSpacingStyle", "definedHeight", ZNMLDoubledBackslashesAttr})
        EXPECT_FALSE(HasAttr(element, absent)) << absent;

    TCADMText plain(nullptr, {0, 0, 0}, "x");
    pugi::xml_node bare = doc.append_child("Entity");
    WriteZNMLMText(bare, plain);
    for (const char* absent : {"columns", "bgFill", "bgColor", "bgOffset"})
        EXPECT_FALSE(HasAttr(bare, absent)) << absent;
}

TEST(ZNMLTextReading, BareElementsTakeTheDefaults)
{
    pugi::xml_document doc;
    auto text = ReadZNMLText(Parse(doc, "<Entity/>"), nullptr);
    ASSERT_EQ(text->PointCount(), 1);
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(text->styleName, "Standard");
    EXPECT_EQ(text->fontName, "Arial");
    EXPECT_EQ(text->fontSize, 12);
    EXPECT_EQ(text->height, 1.0);
    EXPECT_TRUE(text->visible);
    EXPECT_EQ(text->widthFactor, 1.0);
    auto mtext = ReadZNMLMText(Parse(doc, "<Entity/>"), nullptr);
    ASSERT_EQ(mtext->PointCount(), 1);
    EXPECT_EQ(mtext->textHeight, 0.5);
    EXPECT_EQ(mtext->width, 10.0);
    EXPECT_EQ(mtext->lineSpacing, 1.5);
    EXPECT_EQ(mtext->lineSpacingStyle, 1);
    EXPECT_EQ(mtext->attachment, maTopLeft);
    EXPECT_EQ(mtext->columnType, mpcNone);
}

TEST(ZNMLTextReading, JustificationsAreClampedAndBooleansTakeEitherSpelling)
{
    pugi::xml_document doc;
    auto text = ReadZNMLText(
        Parse(doc, R"(<Entity hAlign="9" vAlign="-2" bold="1" italic="yes" visible="0" isAttribDef="TRUE"/>)"),
        nullptr);
    EXPECT_EQ(text->hAlign, thaFit);
    EXPECT_EQ(text->vAlign, tvaBaseline);
    EXPECT_TRUE(text->bold);
    EXPECT_FALSE(text->italic);
    EXPECT_FALSE(text->visible);
    EXPECT_TRUE(text->isAttribDef);
}

TEST(ZNMLTextReading, DamagedNumbersTakeTheDefaults)
{
    pugi::xml_document doc;
    auto text = ReadZNMLText(
        Parse(doc, R"(<Entity height="1,5" fontSize="12x" rotation="NaNx" hAlign="two" textGenFlags="255"/>)"),
        nullptr);
    EXPECT_EQ(text->height, 1.0);
    EXPECT_EQ(text->fontSize, 12);
    EXPECT_EQ(text->rotation, 0.0);
    EXPECT_EQ(text->hAlign, thaLeft);
    EXPECT_EQ(text->textGenFlags, TextGenBackwards | TextGenUpsideDown);
    auto mtext = ReadZNMLMText(
        Parse(doc, R"(<Entity width="" textHeight="--1" columns="x,y,z,w,1,0,q" attachment="Sideways"/>)"), nullptr);
    EXPECT_EQ(mtext->width, 10.0);
    EXPECT_EQ(mtext->textHeight, 0.5);
    EXPECT_EQ(mtext->columnType, 0);
    EXPECT_EQ(mtext->columnWidth, 0.0);
    EXPECT_TRUE(mtext->columnAutoHeight);
    EXPECT_EQ(mtext->columnHeights, std::vector<double>{0.0});
    EXPECT_EQ(mtext->attachment, maTopLeft);
}

TEST(ZNMLTextReading, OlderElementsReadAsTheyAlwaysHave)
{
    pugi::xml_document doc;
    auto mtext = ReadZNMLMText(
        Parse(doc, R"(<Entity content="one\ntwo\P" attachment="bottomright" bgFill="true" columns="1,2,10.5,1"/>)"),
        nullptr);
    EXPECT_EQ(mtext->content, "one\ntwo\\P");
    EXPECT_EQ(mtext->attachment, maBottomRight);
    EXPECT_TRUE(mtext->bgFill);
    EXPECT_EQ(mtext->bgColor, 0);
    EXPECT_EQ(mtext->bgOffset, 1.5);
    EXPECT_EQ(mtext->columnType, mpcNone);
    auto columns = ReadZNMLMText(Parse(doc, R"(<Entity columns="1,2,10.5,1,1,0,20,30"/>)"), nullptr);
    EXPECT_EQ(columns->columnType, mpcStatic);
    EXPECT_EQ(columns->columnHeights, (std::vector<double>{20, 30}));
    auto noFill = ReadZNMLMText(Parse(doc, R"(<Entity bgColor="FF0000" bgOffset="3"/>)"), nullptr);
    EXPECT_FALSE(noFill->bgFill);
    EXPECT_NE(noFill->bgColor, 0x0000FF);
}

} // namespace
} // namespace ordax
