// Attribute value forms of the native drawing format: number text, integer
// and boolean parsing, colours, lineweights, point children and the vertex
// list, and that hostile attribute text survives the XML writer and parser.

#include "znml/elements/UZNMLValues.h"

#include "entities/basic/UCADPolyline.h"
#include "znml/elements/UZNMLNames.h"

#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

namespace ordax {
namespace {

struct TFloatTextCase {
    const char* Name;
    double Value;
    const char* Text;
};

class ZNMLFloatText : public testing::TestWithParam<TFloatTextCase> {};

TEST_P(ZNMLFloatText, WritesTheShortestGeneralForm)
{
    EXPECT_EQ(FormatZNMLFloat(GetParam().Value), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, ZNMLFloatText,
    testing::Values(TFloatTextCase{"One", 1.0, "1"}, TFloatTextCase{"Half", 0.5, "0.5"},
                    TFloatTextCase{"Negative", -12.375, "-12.375"},
                    TFloatTextCase{"SmallestPlain", 0.00001, "0.00001"},
                    TFloatTextCase{"LargestPlain", 1e14, "100000000000000"},
                    TFloatTextCase{"SmallExponent", 1.5e-6, "1.5E-6"},
                    TFloatTextCase{"LargeExponent", 2e15, "2E15"},
                    TFloatTextCase{"NegativeZero", -0.0, "0"},
                    TFloatTextCase{"FifteenDigits", 0.1 + 0.2, "0.3"},
                    TFloatTextCase{"SurveyCoordinate", 5432109.87654321, "5432109.87654321"},
                    TFloatTextCase{"Pi", 3.141592653589793, "3.14159265358979"}),
    [](const testing::TestParamInfo<TFloatTextCase>& info) { return std::string(info.param.Name); });

struct TAttrCase {
    const char* Name;
    const char* Text; // nullptr: the attribute is absent
    double ExpectedFloat;
    int32_t ExpectedInt;
    bool ExpectedBool;
};

class ZNMLAttrRead : public testing::TestWithParam<TAttrCase> {};

TEST_P(ZNMLAttrRead, GivesTheValueOrTheDefault)
{
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("E");
    if (GetParam().Text)
        e.append_attribute("v").set_value(GetParam().Text);
    EXPECT_EQ(ReadFloatAttr(e, "v", 1.0), GetParam().ExpectedFloat);
    EXPECT_EQ(ReadIntAttr(e, "v", 7), GetParam().ExpectedInt);
    EXPECT_EQ(ReadBoolAttr(e, "v", true), GetParam().ExpectedBool);
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, ZNMLAttrRead,
    testing::Values(TAttrCase{"Absent", nullptr, 1.0, 7, true}, TAttrCase{"Empty", "", 1.0, 7, true},
                    TAttrCase{"DecimalComma", "1,5", 1.0, 7, true},
                    TAttrCase{"Blanks", " 2.5 ", 2.5, 7, true}, TAttrCase{"Exponent", "1e3", 1000.0, 7, true},
                    TAttrCase{"Integer", "-250", -250.0, -250, true},
                    TAttrCase{"LeadingBlankInteger", "  12", 12.0, 12, true},
                    TAttrCase{"TrailingText", "12abc", 1.0, 7, true},
                    TAttrCase{"SecondSeparator", "1.2.3", 1.0, 7, true},
                    TAttrCase{"Overflow", "1e999", 1.0, 7, true},
                    TAttrCase{"IntegerOverflow", "4294967296", 4294967296.0, 7, true},
                    TAttrCase{"NotANumber", "nan", 1.0, 7, true}, TAttrCase{"Infinity", "inf", 1.0, 7, true},
                    TAttrCase{"UpperTrue", "TRUE", 1.0, 7, true}, TAttrCase{"MixedFalse", "False", 1.0, 7, false},
                    TAttrCase{"NumberIsNoBoolean", "0", 0.0, 0, true}),
    [](const testing::TestParamInfo<TAttrCase>& info) { return std::string(info.param.Name); });

TEST(ZNMLValues, EmptyTextAttributeGivesTheDefault)
{
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("E");
    WriteAttr(e, "t", "");
    EXPECT_TRUE(HasAttr(e, "t"));
    EXPECT_EQ(ReadAttr(e, "t", "d"), "d");
}

TEST(ZNMLValues, GeneralBooleanAcceptsNumbers)
{
    EXPECT_TRUE(ParseZNMLBoolean("1", false));
    EXPECT_FALSE(ParseZNMLBoolean("0", true));
    EXPECT_TRUE(ParseZNMLBoolean("tRuE", false));
    EXPECT_FALSE(ParseZNMLBoolean("maybe", false));
}

TEST(ZNMLValues, SixtyFourBitIntegerRoundTrips)
{
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("E");
    WriteInt64Attr(e, "tag", 5000000000LL);
    EXPECT_EQ(ReadInt64Attr(e, "tag", 0), 5000000000LL);
}

TEST(ZNMLValues, ColoursByNameAndHexadecimal)
{
    EXPECT_EQ(ZNMLToColor("bylayer"), ZNMLColorByLayer);
    EXPECT_EQ(ZNMLToColor("BYBLOCK"), ZNMLColorByBlock);
    EXPECT_EQ(ZNMLToColor("none"), ZNMLColorNone);
    EXPECT_EQ(ZNMLToColor("FF0000"), 0x0000FF);
    EXPECT_EQ(ZNMLToColor("GG00FF"), 0xFF0000);
    EXPECT_EQ(ZNMLToColor("clDefault"), 0);
    EXPECT_EQ(ZNMLToColor("FF00FF00"), 0);
    EXPECT_EQ(ColorToZNML(0x00336699), "996633");
    EXPECT_EQ(ColorToZNML(ZNMLColorByLayer), "ByLayer");
    EXPECT_EQ(ColorToZNML(ZNMLColorNone), "None");
    // Only the flag with a palette index is a system colour; -1 is not one.
    EXPECT_EQ(ColorToZNML(-1), "FFFFFF");
}

TEST(ZNMLValues, LineweightsSnapToStandardAndOldUnitsScale)
{
    EXPECT_EQ(LineweightFromZNML(12), 13);
    EXPECT_EQ(LineweightFromZNML(7), 5);
    EXPECT_EQ(LineweightFromZNML(10), 9);
    EXPECT_EQ(LineweightFromZNML(-1), -1);
    ZNMLOldLineweightUnit = true;
    EXPECT_EQ(LineweightFromZNML(5), 50);
    EXPECT_EQ(LineweightFromZNML(21), 211);
    EXPECT_EQ(LineweightFromZNML(22), 20);
    EXPECT_EQ(LineweightFromZNML(0), 0);
    ZNMLOldLineweightUnit = false;
}

TEST(ZNMLValues, PointChildrenDefaultToZero)
{
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("E");
    test::ExpectPointEq(ReadPointChild(e, "Missing"), TPoint3D{});
    e.append_child("OnlyX").append_attribute("x").set_value("1");
    test::ExpectPointEq(ReadPointChild(e, "OnlyX"), TPoint3D{1, 0, 0});
    e.append_child(pugi::node_pcdata).set_value("text");
    WritePointChild(e, "Pt", {1.5, -2, 3e-7});
    test::ExpectPointEq(ReadPointChild(e, "Pt"), TPoint3D{1.5, -2, 3e-7});
    EXPECT_FALSE(FindChildElement(e, "pt"));
}

TEST(ZNMLValues, PolylineVerticesKeepTheirBulges)
{
    TCADPolyline source(nullptr);
    source.AddVertex({0, 0, 0});
    source.AddVertex({10, 0, 0});
    source.AddVertex({10, 5, 0});
    source.SetBulge(1, 0.5);
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("Entity");
    WriteZNMLPoints(e, source, true);
    TCADPolyline read(nullptr);
    ReadZNMLPoints(e, read, true);
    ASSERT_EQ(read.PointCount(), 3);
    test::ExpectPointEq(read.GetPoint(2), TPoint3D{10, 5, 0});
    EXPECT_EQ(read.GetBulge(1), 0.5);
    EXPECT_EQ(read.GetBulge(0), 0.0);
}

TEST(ZNMLValues, EmptyObjectWritesAnEmptyPointsChild)
{
    TCADPolyline source(nullptr);
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("Entity");
    WriteZNMLPoints(e, source, false);
    ASSERT_TRUE(FindChildElement(e, "Points"));
    EXPECT_FALSE(FindChildElement(e, "Points").first_child());
}

// Attribute text that could break the document if written raw.
class ZNMLEscapes : public testing::TestWithParam<const char*> {};

TEST_P(ZNMLEscapes, TextSurvivesTheWriterAndParser)
{
    const std::string text = GetParam();
    pugi::xml_document doc;
    WriteAttr(doc.append_child("E"), "t", text);
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    pugi::xml_document back;
    ASSERT_TRUE(back.load_string(out.str().c_str(), pugi::parse_default));
    EXPECT_EQ(ReadAttr(back.child("E"), "t", ""), text);
}

INSTANTIATE_TEST_SUITE_P(Texts, ZNMLEscapes,
                         testing::Values("a \"quoted\" word", "end ]]> of cdata", "<tag> & 'apos'",
                                         "bell\x07 and escape\x1B", "line\nfeed\r\nand\ttab",
                                         "escaped \\n stays", "unit\x1Fseparator"));

TEST(ZNMLNames, TablesReadIgnoringCaseWithFallbacks)
{
    EXPECT_EQ(ZNMLValueOf(ZNMLPointStyleNames, "circle"), psDotCircle);
    EXPECT_EQ(ZNMLValueOf(ZNMLPointStyleNames, "TRIANGLE"), psDotTriangle);
    EXPECT_EQ(ZNMLValueOf(ZNMLPointStyleNames, "Star"), psDot);
    EXPECT_EQ(ZNMLValueOf(ZNMLPaperSizeNames, "Letter"), 3);
    EXPECT_EQ(ZNMLValueOf(ZNMLGridLineStyleNames, "DashDotDot"), glsDash);
    EXPECT_EQ(ZNMLValueOf(ZNMLGridLineStyleNames, "Wavy"), glsDot);
    EXPECT_EQ(ZNMLValueOf(ZNMLLineTypeNames, "dashdot"), ltDashDot);
    EXPECT_EQ(ZNMLNameOf(ZNMLLineTypeNames, ltHidden), "Hidden");
    EXPECT_EQ(ZNMLNameOf(ZNMLLineTypeNames, 99), "ByLayer");
}

TEST(ZNMLNames, OsnapSetRoundTripsAndIgnoresUnknownItems)
{
    const TOsnapTypes types = OsnapBit(ostEndpoint) | OsnapBit(ostCenter) | OsnapBit(ost3DKnot);
    EXPECT_EQ(OsnapTypesToZNML(types), "Endpoint,Center,3DKnot");
    EXPECT_EQ(ZNMLToOsnapTypes("Endpoint,Center,3DKnot"), types);
    EXPECT_EQ(ZNMLToOsnapTypes("endpoint Bogus, \"Center\""), OsnapBit(ostEndpoint) | OsnapBit(ostCenter));
    EXPECT_EQ(OsnapTypesToZNML(0), "");
}

} // namespace
} // namespace ordax
