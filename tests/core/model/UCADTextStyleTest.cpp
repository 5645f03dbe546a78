#include "core/model/UCADTextStyle.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ordax;

namespace {

std::unique_ptr<TCADTextStyle> NamedStyle(const std::string& name, const std::string& font = "Arial")
{
    auto style = std::make_unique<TCADTextStyle>();
    style->name = name;
    style->fontName = font;
    return style;
}

TEST(CADTextStyle, NewStyleHasDocumentedDefaults)
{
    const TCADTextStyle style;
    EXPECT_EQ(style.fontName, "Arial");
    EXPECT_EQ(style.height, 0.0);
    EXPECT_EQ(style.widthFactor, 1.0);
    EXPECT_EQ(style.oblique, 0.0);
    EXPECT_FALSE(style.bold || style.italic || style.isSHX || style.annotative);
    EXPECT_TRUE(style.OpaqueGroups.empty());
}

TEST(CADTextStyle, OpaqueGroupsKeepKindAndOrder)
{
    TCADTextStyle style;
    style.AddOpaqueInt(1070, 7);
    style.AddOpaqueDouble(40, 2.5);
    style.AddOpaqueString(1001, "APP");
    ASSERT_EQ(style.OpaqueGroups.size(), 3u);
    const TOpaquePair& i = style.OpaqueGroups[0];
    const TOpaquePair& d = style.OpaqueGroups[1];
    const TOpaquePair& s = style.OpaqueGroups[2];
    EXPECT_EQ(i.Code, 1070);
    EXPECT_EQ(i.Kind, 0);
    EXPECT_EQ(i.IntValue, 7);
    EXPECT_EQ(i.DoubleValue, 0.0);
    EXPECT_EQ(d.Kind, 1);
    EXPECT_EQ(d.DoubleValue, 2.5);
    EXPECT_EQ(d.IntValue, 0);
    EXPECT_EQ(s.Kind, 2);
    EXPECT_EQ(s.StringValue, "APP");
    style.ClearOpaqueGroups();
    EXPECT_TRUE(style.OpaqueGroups.empty());
}

TEST(CADTextStyle, CloneCopiesEveryFieldAndOwnsItsGroups)
{
    TCADTextStyle source;
    source.handle = "2A";
    source.name = "Plan";
    source.fontName = "romans.shx";
    source.BigFont = "bigfont.shx";
    source.height = 3.5;
    source.widthFactor = 0.8;
    source.oblique = 15;
    source.GenerationFlags = 2;
    source.isSHX = true;
    source.backwards = true;
    source.matchOrientation = true;
    source.AddOpaqueString(1001, "AcadAnnotative");
    source.AddOpaqueInt(1070, 1);

    const auto clone = source.Clone();
    EXPECT_EQ(clone->handle, "2A");
    EXPECT_EQ(clone->fontName, "romans.shx");
    EXPECT_EQ(clone->BigFont, "bigfont.shx");
    EXPECT_EQ(clone->height, 3.5);
    EXPECT_EQ(clone->widthFactor, 0.8);
    EXPECT_EQ(clone->oblique, 15.0);
    EXPECT_EQ(clone->GenerationFlags, 2);
    EXPECT_TRUE(clone->isSHX && clone->backwards && clone->matchOrientation);
    ASSERT_EQ(clone->OpaqueGroups.size(), 2u);

    source.ClearOpaqueGroups();
    EXPECT_EQ(clone->OpaqueGroups.size(), 2u);
    EXPECT_EQ(clone->OpaqueGroups[0].StringValue, "AcadAnnotative");
}

struct TXDataCase {
    const char* Name;
    bool Before;
    std::vector<TOpaquePair> Groups;
    bool After;
};

TOpaquePair App(const char* name) { return {1001, 2, 0, 0.0, name}; }
TOpaquePair Int16(int64_t value) { return {1070, 0, value, 0.0, {}}; }
TOpaquePair Text(const char* value) { return {1000, 2, 0, 0.0, value}; }

class TextStyleAnnotativeXData : public ::testing::TestWithParam<TXDataCase> {};

TEST_P(TextStyleAnnotativeXData, SecondValueOfTheBlockDecides)
{
    TCADTextStyle style;
    style.annotative = GetParam().Before;
    style.OpaqueGroups = GetParam().Groups;
    style.ReadAnnotativeXData();
    EXPECT_EQ(style.annotative, GetParam().After);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextStyleAnnotativeXData,
    ::testing::Values(
        TXDataCase{"VersionThenOne", false, {App("AcadAnnotative"), Int16(1), Int16(1)}, true},
        TXDataCase{"VersionThenZeroClears", true, {App("AcadAnnotative"), Int16(1), Int16(0)}, false},
        TXDataCase{"OnlyVersionLeavesFlag", true, {App("AcadAnnotative"), Int16(1)}, true},
        TXDataCase{"NameTrimmedAndCaseIgnored", false, {App(" acadannotative\t"), Int16(1), Int16(1)}, true},
        TXDataCase{"OtherCodesPassedOver", false,
                   {App("AcadAnnotative"), Text("AnnotativeData"), Int16(1), Text("x"), Int16(1)}, true},
        TXDataCase{"OtherApplicationIgnored", false, {App("OtherApp"), Int16(1), Int16(1)}, false},
        TXDataCase{"NextApplicationEndsBlock", false,
                   {App("AcadAnnotative"), Int16(1), App("OtherApp"), Int16(1)}, false},
        TXDataCase{"NewBlockRestartsCount", false,
                   {App("AcadAnnotative"), Int16(1), App("AcadAnnotative"), Int16(1), Int16(1)}, true},
        TXDataCase{"ThirdValueHasNoEffect", false,
                   {App("AcadAnnotative"), Int16(1), Int16(1), Int16(0)}, true},
        TXDataCase{"NoExtendedData", true, {}, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CADTextStyleLibrary, LoadDefaultsReplacesEverythingWithBuiltins)
{
    TCADTextStyleLibrary library;
    library.Add(NamedStyle("Extra"));
    library.Add(NamedStyle("Standard", "romans.shx"));
    library.LoadDefaults();

    ASSERT_EQ(library.Count(), 5);
    const char* names[] = {"Standard", "Title", "Subtitle", "Annotative", "Mono"};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(library.GetStyle(i)->name, names[i]);
    EXPECT_EQ(library.FindByName("Extra"), nullptr);

    const TCADTextStyle* standard = library.GetStyle(0);
    EXPECT_EQ(standard->description, "Default text style \u2014 Arial variable height");
    EXPECT_EQ(standard->fontName, "Arial");
    EXPECT_EQ(standard->height, 0.0);
    EXPECT_EQ(standard->widthFactor, 1.0);
    EXPECT_TRUE(library.GetStyle(1)->bold);
    EXPECT_FALSE(library.GetStyle(1)->italic);
    EXPECT_TRUE(library.GetStyle(2)->italic);
    EXPECT_TRUE(library.GetStyle(3)->annotative);
    EXPECT_FALSE(library.GetStyle(4)->annotative);
    EXPECT_EQ(library.GetStyle(4)->fontName, "Courier New");
    EXPECT_EQ(library.GetStyle(4)->description, "Monospaced text (dimensions, tables)");
}

TEST(CADTextStyleLibrary, FindByNameIgnoresCaseAndTakesTheFirst)
{
    TCADTextStyleLibrary library;
    library.LoadDefaults();
    TCADTextStyle* first = library.Add(NamedStyle("Plan"));
    library.Add(NamedStyle("PLAN"));
    EXPECT_EQ(library.FindByName("pLaN"), first);
    EXPECT_EQ(library.FindByName("standard"), library.GetStyle(0));
    EXPECT_EQ(library.FindByName("Stand"), nullptr);
    EXPECT_EQ(library.FindByName(""), nullptr);
}

TEST(CADTextStyleLibrary, DeleteKeepsStandardAndRemovesTheLastOfAName)
{
    TCADTextStyleLibrary library;
    library.LoadDefaults();
    library.Delete("STANDARD");
    EXPECT_EQ(library.Count(), 5);

    TCADTextStyle* earlier = library.Add(NamedStyle("Plan", "one"));
    library.Add(NamedStyle("PLAN", "two"));
    library.Delete("plan");
    ASSERT_EQ(library.Count(), 6);
    EXPECT_EQ(library.FindByName("Plan"), earlier);
    EXPECT_EQ(library.GetStyle(5)->fontName, "one");

    library.Delete("Unknown");
    EXPECT_EQ(library.Count(), 6);
    library.Delete("Title");
    EXPECT_EQ(library.Count(), 5);
    EXPECT_EQ(library.FindByName("Title"), nullptr);
    library.Clear();
    EXPECT_EQ(library.Count(), 0);
}

} // namespace
