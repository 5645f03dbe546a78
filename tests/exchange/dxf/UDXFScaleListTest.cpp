#include "exchange/dxf/UDXFWriter2018.h"

#include "core/model/UCADDrawingVars.h"
#include "entities/annotation/UCADScaleList.h"
#include "exchange/dxf/DXFExporter2018Fixture.h"
#include "support/DXFTextLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace ordax {
namespace {

struct DXFScaleList : DXFExporter2018State {
    TCADDrawingVars Vars;
    TCADScaleList Scales;

    void SetUp() override
    {
        DXFExporter2018State::SetUp();
        Scales.Clear();
        Vars.ScaleListRef = &Scales;
        Exporter.DrawingVars = &Vars;
        ReserveAfter(0);
    }
};

TEST_F(DXFScaleList, OnlyScalesBeyondTheStandardOnesAreAdded)
{
    Scales.Add("1:1", 1.0, 1.0);
    Scales.Add("1:100", 1.0, 100.0);
    Scales.Add("1:25", 1.0, 25.0);
    Exporter.CollectDrawingScales();
    ASSERT_EQ(Exporter.ExtraScaleNames, std::vector<std::string>{"1:25"});
    EXPECT_EQ(Exporter.ExtraScaleHandles, std::vector<std::string>{"6A"}) << "drawn after the fixed objects";

    Exporter.WriteScaleListDictionary();
    Exporter.WriteExtraScaleObjects();
    const TPairs pairs = test::DXFTextPairs(Stream.str());
    const TPairs head{{0, "DICTIONARY"}, {5, Mapped("810B")}, {102, "{ACAD_REACTORS"}, {330, "C"}, {102, "}"},
                      {330, "C"},        {100, "AcDbDictionary"}, {281, "1"}, {3, "A0"}, {350, Mapped("810C")}};
    ASSERT_GE(pairs.size(), head.size() + 2 * 17u + 2u);
    EXPECT_EQ(TPairs(pairs.begin(), pairs.begin() + static_cast<long>(head.size())), head);
    const size_t extraEntry = head.size() + 2 * 16;
    EXPECT_EQ(pairs[extraEntry - 2], (std::pair<int32_t, std::string>{3, "B6"}));
    EXPECT_EQ(pairs[extraEntry], (std::pair<int32_t, std::string>{3, "B7"}));
    EXPECT_EQ(pairs[extraEntry + 1], (std::pair<int32_t, std::string>{350, "6A"}));
    const TPairs scale(pairs.begin() + static_cast<long>(extraEntry + 2), pairs.end());
    const TPairs expected{{0, "SCALE"},       {5, "6A"},   {102, "{ACAD_REACTORS"}, {330, Mapped("810B")},
                          {102, "}"},         {330, Mapped("810B")}, {100, "AcDbScale"}, {70, "0"},
                          {300, "1:25"},      {140, "1"},  {141, "25"},             {290, "0"}};
    EXPECT_EQ(scale, expected);
}

TEST_F(DXFScaleList, InvalidScalesAreLeftOutAndEntryNamesCloseUp)
{
    Scales.Add("1:50", 2.0, 7.0);
    Scales.Add("NoPaper", 0.0, 10.0);
    Scales.Add("NegativeDrawing", 1.0, -10.0);
    Scales.Add("NotANumber", std::nan(""), 10.0);
    Scales.Add("1:25", 1.0, 25.0);
    Scales.Add("1:3", 1.0, 3.0);
    Exporter.CollectDrawingScales();
    EXPECT_EQ(Exporter.ExtraScaleNames, (std::vector<std::string>{"1:25", "1:3"}));
    EXPECT_EQ(Exporter.ExtraScaleDrawingUnits, (std::vector<double>{25.0, 3.0}));
    Exporter.WriteExtraScaleEntries();
    const TPairs expected{{3, "B7"}, {350, "6A"}, {3, "B8"}, {350, "6B"}};
    EXPECT_EQ(test::DXFTextPairs(Stream.str()), expected);
}

TEST_F(DXFScaleList, ADrawingWithoutScaleListAddsNone)
{
    Vars.ScaleListRef = nullptr;
    Exporter.ExtraScaleNames = {"stale"};
    Exporter.CollectDrawingScales();
    EXPECT_TRUE(Exporter.ExtraScaleNames.empty());
    EXPECT_TRUE(Exporter.ExtraScaleHandles.empty());
}

TEST(DXFScaleListNames, ExtraEntriesContinueTheStandardRun)
{
    const std::vector<std::pair<int32_t, std::string>> cases{{0, "B7"}, {2, "B9"}, {3, "C0"}, {12, "C9"}, {19, "D6"}};
    for (const auto& [index, name] : cases) {
        SCOPED_TRACE(index);
        EXPECT_EQ(TDXFExporter2018::ExtraScaleEntryName(index), name);
    }
    EXPECT_TRUE(TDXFExporter2018::IsStandardScaleName("100:1"));
    EXPECT_FALSE(TDXFExporter2018::IsStandardScaleName("1:25"));
}

TEST_F(DXFScaleList, AnnotationScaleNamesAScaleOfTheFile)
{
    Scales.Add("1:25", 1.0, 25.0);
    Scales.Add("Detail A", 1.0, 5.0);
    Exporter.CollectDrawingScales();
    const std::vector<std::pair<std::string, std::string>> cases{
        {"1:25", "1:25"}, {"1:3", "1:1"}, {"1:10", "1:10"}, {"DETAIL A", "Detail A"}};
    for (const auto& [current, written] : cases) {
        SCOPED_TRACE(current);
        Vars.CAnnoScale = current;
        std::string name;
        Exporter.AnnotationScaleName(name);
        EXPECT_EQ(name, written);
    }
}

TEST_F(DXFScaleList, StandardScalesKeepTheirFixedHandlesAndTexts)
{
    Exporter.WriteStandardScaleObjects();
    const TPairs pairs = test::DXFTextPairs(Stream.str());
    constexpr size_t GroupsPerScale = 12;
    ASSERT_EQ(pairs.size(), 17 * GroupsPerScale);
    const TPairs unit(pairs.begin() + 7, pairs.begin() + 12);
    EXPECT_EQ(pairs[1].second, Mapped("810C"));
    EXPECT_EQ(unit, (TPairs{{70, "0"}, {300, "1:1"}, {140, "1.0"}, {141, "1.0"}, {290, "1"}}));
    const TPairs sixteenth(pairs.begin() + 6 * GroupsPerScale + 7, pairs.begin() + 7 * GroupsPerScale);
    EXPECT_EQ(pairs[6 * GroupsPerScale + 1].second, Mapped("8112"));
    EXPECT_EQ(sixteenth, (TPairs{{70, "0"}, {300, "1:16"}, {140, "1.0"}, {141, "16.0"}, {290, "0"}}));
}

} // namespace
} // namespace ordax
