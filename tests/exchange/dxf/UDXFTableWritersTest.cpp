#include "exchange/dxf/UDXFWriter2018.h"

#include "core/model/UCADDraftingVars.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UCADNamedViews.h"
#include "core/model/UCADTextStyle.h"
#include "core/model/ULinetypes.h"
#include "exchange/dxf/DXFExporter2018Fixture.h"
#include "support/DXFTextLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace ordax {
namespace {

// The value of the first group with `code` from position `from` on.
std::string ValueOf(const TPairs& pairs, int32_t code, size_t from = 0)
{
    for (size_t i = from; i < pairs.size(); ++i)
        if (pairs[i].first == code)
            return pairs[i].second;
    return "<none>";
}

// The records of one table, split at group 0 after its head.
std::vector<TPairs> SplitRecords(const TPairs& pairs)
{
    std::vector<TPairs> records;
    for (size_t i = 6; i < pairs.size(); ++i) {
        if (pairs[i].first == 0)
            records.emplace_back();
        records.back().push_back(pairs[i]);
    }
    if (!records.empty())
        records.pop_back(); // ENDTAB
    return records;
}

struct DXFTableWriters : DXFExporter2018State {
    TCADDrawingVars Vars;
    TCADTextStyleLibrary Styles;

    void SetUp() override
    {
        DXFExporter2018State::SetUp();
        ReserveAfter(0);
    }

    std::unique_ptr<TCADTextStyle> Style(const std::string& name, double lastHeight = 0.0)
    {
        auto style = std::make_unique<TCADTextStyle>();
        style->name = name;
        style->fontName = "romans.shx";
        style->LastHeight = lastHeight;
        return style;
    }
};

TEST_F(DXFTableWriters, VportTakesSnapSettingsGridAndCurrentUcs)
{
    TDraftingSettings drafting = Vars.GetDraftingSettings();
    drafting.snapBaseX = 2000000.0;
    drafting.snapBaseY = 5000000.0;
    drafting.snapAng = std::numbers::pi / 2;
    Vars.SetDraftingSettings(drafting);
    Vars.GridUnit = 25.0;
    Exporter.DrawingVars = &Vars;
    Exporter.CurrentUcs.Origin = {100.0, 200.0, 0.0};
    Exporter.WriteVportTable();
    const TPairs pairs = test::DXFTextPairs(Stream.str());
    const TPairs head{{0, "TABLE"}, {2, "VPORT"}, {5, "8"}, {330, "0"}, {100, "AcDbSymbolTable"}, {70, "1"},
                      {0, "VPORT"}, {5, "22"}, {330, "8"}, {100, "AcDbSymbolTableRecord"},
                      {100, "AcDbViewportTableRecord"}, {2, "*Active"}};
    ASSERT_GT(pairs.size(), head.size());
    EXPECT_EQ(TPairs(pairs.begin(), pairs.begin() + static_cast<long>(head.size())), head);
    EXPECT_EQ(ValueOf(pairs, 13), "2000000");
    EXPECT_EQ(ValueOf(pairs, 23), "5000000");
    EXPECT_EQ(ValueOf(pairs, 14), "25");
    EXPECT_EQ(ValueOf(pairs, 24), "25");
    EXPECT_EQ(ValueOf(pairs, 50), "90");
    EXPECT_EQ(ValueOf(pairs, 110), "100");
    EXPECT_EQ(ValueOf(pairs, 120), "200");
    EXPECT_EQ(ValueOf(pairs, 348), Exporter.DefaultVisualStyleHandle);
    EXPECT_EQ(pairs.back(), (std::pair<int32_t, std::string>{0, "ENDTAB"}));
}

TEST_F(DXFTableWriters, NamedViewsCarryTheirOwnUcsOnly)
{
    TCADNamedView plan;
    plan.name = "Plan";
    plan.centerX = 2000000.0;
    plan.height = 300.0;
    plan.width = 400.0;
    TCADNamedView tilted = plan;
    tilted.name = "Tilted";
    tilted.hasUcs = true;
    tilted.ucsOrigin = {5.0, 6.0, 0.0};
    tilted.ucsXAxis = {0.0, 1.0, 0.0};
    tilted.ucsYAxis = {-1.0, 0.0, 0.0};
    Vars.RootNamedViews().SetView(plan);
    Vars.RootNamedViews().SetView(tilted);
    Exporter.DrawingVars = &Vars;
    Exporter.WriteViewTable();
    const std::vector<TPairs> records = SplitRecords(test::DXFTextPairs(Stream.str()));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(ValueOf(records[0], 2), "Plan");
    EXPECT_EQ(ValueOf(records[0], 40), "300");
    EXPECT_EQ(ValueOf(records[0], 72), "0");
    EXPECT_EQ(ValueOf(records[0], 110), "<none>");
    EXPECT_EQ(ValueOf(records[1], 72), "1");
    EXPECT_EQ(ValueOf(records[1], 110), "5");
    EXPECT_EQ(ValueOf(records[1], 122), "0");
    EXPECT_EQ(ValueOf(records[1], 112), "-1");
}

TEST_F(DXFTableWriters, DrawingWithoutStylesGetsTheDefaultStandardAndShapeFiles)
{
    Exporter.ShapeFileStyles = {"6A=ltypeshp.shx"};
    Exporter.WriteStyleTable();
    const TPairs pairs = test::DXFTextPairs(Stream.str());
    EXPECT_EQ(ValueOf(pairs, 70), "2");
    EXPECT_EQ(Exporter.StandardTextStyleHandle, "11");
    const TPairs expected{{0, "TABLE"}, {2, "STYLE"}, {5, "3"}, {330, "0"}, {100, "AcDbSymbolTable"}, {70, "2"},
                          {0, "STYLE"}, {5, "11"}, {330, "3"}, {100, "AcDbSymbolTableRecord"},
                          {100, "AcDbTextStyleTableRecord"}, {2, "Standard"}, {70, "0"}, {40, "0"}, {41, "1"},
                          {50, "0"}, {71, "0"}, {42, "2.5"}, {3, "txt"}, {4, ""},
                          {0, "STYLE"}, {5, "6A"}, {330, "3"}, {100, "AcDbSymbolTableRecord"},
                          {100, "AcDbTextStyleTableRecord"}, {2, ""}, {70, "1"}, {40, "0"}, {41, "1"},
                          {50, "0"}, {71, "0"}, {42, "0.2"}, {3, "ltypeshp.shx"}, {4, ""}, {0, "ENDTAB"}};
    EXPECT_EQ(pairs, expected);
}

TEST_F(DXFTableWriters, StyleRecordsKeepOrDrawTheirHandles)
{
    auto own = Style("Survey", 0.0);
    own->handle = "1F0";
    Styles.Add(Style("Notes", 3.5));
    Styles.Add(std::move(own));
    Styles.Add(Style("standard"));
    Exporter.TextStyles = &Styles;
    Exporter.WriteStyleTable();
    const TPairs pairs = test::DXFTextPairs(Stream.str());
    EXPECT_EQ(Exporter.TextStyleHandles.Find("NOTES"), "6A") << "a new handle";
    EXPECT_EQ(Exporter.TextStyleHandles.Find("SURVEY"), "1F0");
    EXPECT_EQ(Exporter.TextStyleHandles.Find("STANDARD"), "11");
    EXPECT_EQ(Exporter.StandardTextStyleHandle, "11");
    std::vector<std::string> lastHeights;
    for (const auto& [code, value] : pairs)
        if (code == 42)
            lastHeights.push_back(value);
    EXPECT_EQ(lastHeights, (std::vector<std::string>{"3.5", "2.5", "2.5"}));
}

TPatternElement Element(TPatternElementKind kind, double length)
{
    TPatternElement element;
    element.kind = kind;
    element.len = length;
    return element;
}

struct DXFLinetypeTable : DXFTableWriters {
    void SetUp() override
    {
        DXFTableWriters::SetUp();
        Exporter.DrawingVars = &Vars;
    }

    void AddLinetype(const std::string& name, const TPatternElementArray& elements)
    {
        Vars.RootLinetypes().AddEntry(std::make_unique<TLinetypeEntry>(name, name + " line", elements, false));
    }

    std::vector<TPairs> Written()
    {
        Exporter.WriteLtypeTable();
        const TPairs pairs = test::DXFTextPairs(Stream.str());
        Count = ValueOf(pairs, 70);
        return SplitRecords(pairs);
    }

    std::string Count;
};

TEST_F(DXFLinetypeTable, BuiltinNamesAreWrittenOnceWhateverTheirCase)
{
    AddLinetype("dashed", {Element(pekDash, 1.0), Element(pekDash, -1.0)});
    AddLinetype("Border", {Element(pekDash, 0.5), Element(pekDash, -0.25)});
    const std::vector<TPairs> records = Written();
    ASSERT_EQ(records.size(), 11u);
    EXPECT_EQ(Count, "11") << "the count names every record that follows";
    EXPECT_EQ(ValueOf(records[3], 2), "DASHED");
    EXPECT_EQ(ValueOf(records[3], 40), "0.75");
    EXPECT_EQ(ValueOf(records[10], 2), "Border");
    EXPECT_EQ(ValueOf(records[10], 5), Exporter.LinetypeHandles.Find("BORDER"));
    EXPECT_EQ(Exporter.LinetypeHandles.Find("BORDER"), "6A");
}

TEST_F(DXFLinetypeTable, AShapeOfLengthZeroRidesOnTheDashBeforeIt)
{
    TPatternElement shape = Element(pekShape, 0.0);
    shape.shapeNumber = 132;
    shape.scale = 0.1;
    AddLinetype("Fence", {Element(pekDash, 0.5), shape, Element(pekDash, -0.2)});
    const std::vector<TPairs> records = Written();
    ASSERT_EQ(records.size(), 11u);
    const TPairs& fence = records[10];
    EXPECT_EQ(ValueOf(fence, 73), "2");
    EXPECT_EQ(ValueOf(fence, 40), "0.7");
    const auto first = std::find(fence.begin(), fence.end(), std::pair<int32_t, std::string>{49, "0.5"});
    ASSERT_NE(first, fence.end());
    const TPairs elements(first, fence.end());
    ASSERT_EQ(Exporter.ShapeFileStyles.size(), 1u);
    const std::string styleHandle = Exporter.ShapeFileStyles[0].substr(0, Exporter.ShapeFileStyles[0].find('='));
    EXPECT_EQ(Exporter.ShapeFileStyles[0], styleHandle + "=ltypeshp.shx");
    const TPairs expected{{49, "0.5"}, {74, "4"}, {75, "132"}, {340, styleHandle}, {46, "0.1"}, {50, "0"},
                          {44, "0"},   {45, "0"}, {49, "-0.2"}, {74, "0"}};
    EXPECT_EQ(elements, expected);
}

TEST_F(DXFLinetypeTable, ShapeFilesAndTextStylesAreSharedByName)
{
    TPatternElement shape = Element(pekShape, 0.0);
    shape.shapeFile = "C:\\Support\\GAS.SHX";
    TPatternElement again = shape;
    again.shapeFile = "gas.shx";
    TPatternElement text = Element(pekText, 0.0);
    text.style = "Missing";
    text.text = "GAS\xFF";
    text.upright = true;
    AddLinetype("Gas", {Element(pekDash, 1.0), shape, Element(pekDash, 1.0), again, Element(pekDash, 1.0), text});
    const std::vector<TPairs> records = Written();
    ASSERT_EQ(Exporter.ShapeFileStyles.size(), 1u);
    EXPECT_EQ(Exporter.ShapeFileStyles[0].substr(Exporter.ShapeFileStyles[0].find('=') + 1), "GAS.SHX");
    const TPairs& gas = records.at(10);
    EXPECT_EQ(ValueOf(gas, 9), "GAS?");
    std::vector<std::string> styleRefs;
    for (const auto& [code, value] : gas)
        if (code == 340)
            styleRefs.push_back(value);
    ASSERT_EQ(styleRefs.size(), 3u);
    EXPECT_EQ(styleRefs[0], styleRefs[1]);
    EXPECT_EQ(styleRefs[2], "11") << "a missing style stands for Standard";
}

TEST(DXFRepairText, InvalidBytesBecomeQuestionMarksAndShiftJisPairsCharacters)
{
    EXPECT_EQ(RepairDxfText("Stra\xC3\x9F" "e"), "Stra\xC3\x9F" "e");
    EXPECT_EQ(RepairDxfText("a\xFF" "b\xC3"), "a?b?");
    EXPECT_EQ(RepairDxfText("\xC0\xAF"), "??") << "an overlong form is no character";
    EXPECT_EQ(RepairDxfText("\x82\xA0"), "\xE3\x81\x82") << "Shift-JIS HIRAGANA A";
}

} // namespace
} // namespace ordax
