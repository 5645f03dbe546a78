// The streamed text elements: their exact lines, the background fill of the
// multi-line text, values present but empty, and head lines of older or
// damaged files.

#include "znml/elements/UZNMLStreamText.h"

#include "entities/basic/UCADMText.h"
#include "entities/basic/UCADText.h"

#include "support/GeometryExpect.h"
#include "support/ZNMLElementTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace ordax {
namespace {

template <typename TKind>
std::vector<std::string> WrittenLines(TKind& entity, void (*write)(std::ostream&, TKind&))
{
    std::ostringstream out;
    write(out, entity);
    return test::StreamBlockLines(out.str());
}

TEST(ZNMLStreamTextLines, TextHasItsPointChildrenAndEscapedValues)
{
    TCADText text(nullptr, {2500000.5, 1200000.25, 0}, "A \"B\" <C> & D\tE");
    text.AlignPt = {2500001, 1200000, 0};
    const std::vector<std::string> lines = WrittenLines(text, StreamWriteText);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find(" text=\"A &quot;B&quot; &lt;C&gt; &amp; D&#x9;E\""), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "<InsertPt x=\"2500000.5\" y=\"1200000.25\" z=\"0\"/>");
    EXPECT_EQ(lines[2], "<AlignPt x=\"2500001\" y=\"1200000\" z=\"0\"/>");
    EXPECT_EQ(lines[3], "</Entity>");
}

TEST(ZNMLStreamTextLines, MTextCarriesItsBackgroundFillAndLineBreakForm)
{
    TCADMText mtext(nullptr, {0, 0, 0}, "one\r\ntwo");
    mtext.bgFill = true;
    mtext.bgColor = 0x0000FF;
    mtext.bgOffset = 1.25;
    const std::vector<std::string> lines = WrittenLines(mtext, StreamWriteMText);
    ASSERT_EQ(lines.size(), 3u);
    for (const char* attr : {" content=\"one\\ntwo\"", " bgFill=\"true\"", " bgColor=\"FF0000\"", " bgOffset=\"1.25\""})
        EXPECT_NE(lines[0].find(attr), std::string::npos) << attr << " in " << lines[0];
    EXPECT_EQ(lines[1], "<InsertPt x=\"0\" y=\"0\" z=\"0\"/>");
}

std::unique_ptr<TCADText> ReadText(const std::vector<std::string>& lines)
{
    return StreamReadText(ParseAttrCache(lines.front()), lines, nullptr);
}

TEST(ZNMLStreamTextReading, OlderTextWithoutJustificationOrAlignPointTakesTheDefaults)
{
    const auto text = ReadText({"<Entity type=\"Text\" text=\"x\">", "<InsertPt x=\"1\" y=\"2\" z=\"3\"/>", "</Entity>"});
    EXPECT_EQ(text->text, "x");
    test::ExpectPointEq(text->GetPoint(0), {1, 2, 3});
    test::ExpectPointEq(text->AlignPt, {0, 0, 0});
    EXPECT_EQ(text->hAlign, thaLeft);
    EXPECT_EQ(text->height, 1.0);
    EXPECT_EQ(text->styleName, "Standard");
    EXPECT_TRUE(text->visible);
}

TEST(ZNMLStreamTextReading, BooleansTakeEitherSpellingAndJustificationsAreClamped)
{
    const auto text = ReadText({"<Entity type=\"Text\" bold=\"TRUE\" italic=\"1\" visible=\"0\" hAlign=\"9\" "
                                "vAlign=\"-2\">",
                                "</Entity>"});
    EXPECT_TRUE(text->bold);
    EXPECT_TRUE(text->italic);
    EXPECT_FALSE(text->visible);
    EXPECT_EQ(text->hAlign, thaFit);
    EXPECT_EQ(text->vAlign, tvaBaseline);
}

TEST(ZNMLStreamTextReading, MTextOfDamagedHeadTakesTheDefaults)
{
    const std::vector<std::string> lines = {
        "<Entity type=\"MText\" textHeight=\"1,5\" attachment=\"sideways\" columns=\"1,2,3\" lineSpacing=\"nan\">",
        "</Entity>"};
    const auto mtext = StreamReadMText(ParseAttrCache(lines.front()), lines, nullptr);
    EXPECT_EQ(mtext->textHeight, 0.5);
    EXPECT_EQ(mtext->attachment, maTopLeft);
    EXPECT_EQ(mtext->columnType, mpcNone);
    EXPECT_TRUE(std::isnan(mtext->lineSpacing));
    test::ExpectPointEq(mtext->GetPoint(0), {0, 0, 0});
}

} // namespace
} // namespace ordax
