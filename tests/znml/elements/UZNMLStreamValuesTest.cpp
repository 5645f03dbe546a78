// Values of the streamed Entities section: escaping and unescaping, the
// streamed number form, the head-line attribute cache and the line getters,
// and the point child and point list lines.

#include "znml/elements/UZNMLStreamValues.h"

#include "entities/basic/UCADPolyline.h"
#include "support/GeometryExpect.h"
#include "znml/elements/UZNMLAttrSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace ordax {
namespace {

struct TRealCase {
    const char* Name;
    double Value;
    const char* Text;
};

class StreamRealText : public testing::TestWithParam<TRealCase> {};

TEST_P(StreamRealText, WritesFixedNotation) { EXPECT_EQ(FormatStreamReal(GetParam().Value), GetParam().Text); }

INSTANTIATE_TEST_SUITE_P(
    Numbers, StreamRealText,
    testing::Values(TRealCase{"Zero", 0.0, "0"}, TRealCase{"NegativeZero", -0.0, "0"},
                    TRealCase{"OneAndHalf", 1.5, "1.5"}, TRealCase{"Two", 2.0, "2"},
                    TRealCase{"OneThird", 1.0 / 3.0, "0.3333333333"}, TRealCase{"TwoThirds", 2.0 / 3.0, "0.6666666667"},
                    TRealCase{"Large", 1e20, "100000000000000000000"}, TRealCase{"Tiny", 1e-11, "0"},
                    TRealCase{"NegativeTiny", -1e-11, "0"}, TRealCase{"Tenth", 0.1, "0.1"},
                    TRealCase{"SurveyKeepsSeventeenDigits", 5432109.8765, "5432109.8765000002"},
                    TRealCase{"SeventeenDigits", 123456789.123456789, "123456789.12345679"},
                    TRealCase{"NotANumber", std::nan(""), "Nan"},
                    TRealCase{"MinusInfinity", -HUGE_VAL, "-Inf"}, TRealCase{"PlusInfinity", HUGE_VAL, "+Inf"}),
    [](const testing::TestParamInfo<TRealCase>& info) { return std::string(info.param.Name); });

TEST(StreamValues, RealReadingRules)
{
    double value = 0.0;
    EXPECT_FALSE(TryParseStreamReal("1,5", value));
    ASSERT_TRUE(TryParseStreamReal(" 2.5 ", value));
    EXPECT_EQ(value, 2.5);
    ASSERT_TRUE(TryParseStreamReal("1E3", value));
    EXPECT_EQ(value, 1000.0);
    ASSERT_TRUE(TryParseStreamReal("nan", value));
    EXPECT_TRUE(std::isnan(value));
    ASSERT_TRUE(TryParseStreamReal("-inf", value));
    EXPECT_EQ(value, -HUGE_VAL);
    EXPECT_FALSE(TryParseStreamReal("", value));
    EXPECT_FALSE(TryParseStreamReal("1.5x", value));
}

class StreamEscapes : public testing::TestWithParam<const char*> {};

TEST_P(StreamEscapes, TextRoundTripsWithoutBreakingTheLine)
{
    const std::string text = GetParam();
    const std::string escaped = EscapeXmlText(text);
    for (char c : escaped) {
        EXPECT_GE(static_cast<unsigned char>(c), 0x20u);
        EXPECT_NE(c, '"');
        EXPECT_NE(c, '<');
    }
    EXPECT_EQ(escaped.find("/>"), std::string::npos);
    EXPECT_EQ(UnescapeXmlText(escaped), text);
    // The escaped text is also well-formed XML attribute text.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(("<E v=\"" + escaped + "\"/>").c_str()));
    EXPECT_EQ(std::string(doc.child("E").attribute("v").value()), text);
}

INSTANTIATE_TEST_SUITE_P(Texts, StreamEscapes,
                         testing::Values("plain", "&lt;", "a \"quote\"", "end ]]> />", "tab\there\nline\r",
                                         "escaped \\n stays", "bell\x07 unit\x1F", "<Entity type=\"x\"/>",
                                         "&#x9; literally"));

TEST(StreamValues, UnknownReferencesStayAndDecodedAmpersandsStartNothing)
{
    EXPECT_EQ(UnescapeXmlText("&amp;lt;"), "&lt;");
    EXPECT_EQ(UnescapeXmlText("&copy; &#x41; &#x;"), "&copy; &#x41; &#x;");
    EXPECT_EQ(UnescapeXmlText("a&#xA;b"), "a\nb");
    EXPECT_EQ(EscapeXmlText("it's"), "it's");
}

TEST(StreamValues, AttrCacheReadsThePairsOfAHeadLine)
{
    const std::string line =
        R"(<Entity type="Line" handle="1F" name="" flag="TRUE" count=" 12" ratio="2.5" bad="1,5" text="a&amp;b" odd= x>)";
    const TAttrCache cache = ParseAttrCache(line);
    EXPECT_EQ(CacheAttrStr(cache, "type", ""), "Line");
    EXPECT_EQ(CacheAttrStr(cache, "name", "dflt"), "");
    EXPECT_EQ(CacheAttrStr(cache, "missing", "dflt"), "dflt");
    EXPECT_EQ(CacheAttrStr(cache, "Type", "no"), "no");
    EXPECT_TRUE(CacheAttrBool(cache, "flag", false));
    EXPECT_EQ(CacheAttrInt(cache, "count", 0), 12);
    EXPECT_EQ(CacheAttrFloat(cache, "ratio", 0), 2.5);
    EXPECT_EQ(CacheAttrFloat(cache, "bad", 7), 7.0);
    EXPECT_EQ(CacheAttrStr(cache, "text", ""), "a&b");
    EXPECT_FALSE(CacheAttrBool(cache, "text", true));
    EXPECT_TRUE(CacheAttrBool(cache, "name", true));
}

TEST(StreamValues, AttrCacheKeepsTheFirst128Pairs)
{
    std::string line = "<Entity";
    for (int i = 0; i < 130; ++i)
        line += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    line += ">";
    const TAttrCache cache = ParseAttrCache(line);
    EXPECT_EQ(cache.Count, AttrCacheCapacity);
    EXPECT_EQ(CacheAttrInt(cache, "a127", -1), 127);
    EXPECT_EQ(CacheAttrInt(cache, "a128", -1), -1);
}

TEST(StreamValues, UnclosedValueEndsTheScan)
{
    const TAttrCache cache = ParseAttrCache(R"(<Entity a="1" b="never closed)");
    EXPECT_EQ(cache.Count, 1);
}

TEST(StreamValues, LineGettersMatchWholeNames)
{
    const std::string line = R"(<P xx="9" x="1.5" y="-2" b="0.25"/>)";
    EXPECT_EQ(LineAttrFloat(line, "x", 0), 1.5);
    EXPECT_TRUE(LineHasAttr(line, "b"));
    EXPECT_FALSE(LineHasAttr(line, "z"));
    EXPECT_EQ(LineAttrInt(line, "z", 4), 4);
    TMLAttrStream source(line);
    EXPECT_EQ(source.GetAttr("y", ""), "-2");
}

TEST(StreamValues, PointChildAndPointListLines)
{
    std::ostringstream out;
    StreamWritePointChild(out, "Start", {1234567.25, -0.5, 0});
    EXPECT_EQ(out.str(), "<Start x=\"1234567.25\" y=\"-0.5\" z=\"0\"/>\r\n");
    const std::vector<std::string> lines{R"(<Entity type="Polyline">)", "<Start x=\"1\" y=\"2\"/>", "<Points>",
                                         R"(<P x="0" y="0" z="0" b="0.5"/>)", R"(<P x="10" y="0" z="0"/>)",
                                         "</Points>", R"(<P x="99" y="99" z="0"/>)", "</Entity>"};
    test::ExpectPointEq(StreamReadPointChild(lines, "Start"), {1, 2, 0});
    test::ExpectPointEq(StreamReadPointChild(lines, "End"), {0, 0, 0});
    EXPECT_TRUE(StreamHasChild(lines, "Start"));
    EXPECT_FALSE(StreamHasChild(lines, "Sta"));
    TCADPolyline polyline(nullptr);
    StreamReadPointList(lines, polyline, true);
    ASSERT_EQ(polyline.PointCount(), 2);
    EXPECT_EQ(polyline.GetBulge(0), 0.5);
    test::ExpectPointEq(polyline.GetPoint(1), {10, 0, 0});
}

} // namespace
} // namespace ordax
