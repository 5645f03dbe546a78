#include "exchange/dxf/UDXFWriter2018.h"

#include "exchange/dxf/DXFExporter2018Fixture.h"

#include "core/model/UCADDrawingVars.h"
#include "support/DXFTextLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ordax {
namespace {

TEST_F(DXFExporter2018State, ConstructionLeavesTheDocumentedDefaults)
{
    EXPECT_EQ(Exporter.VersionIndex, 1);
    EXPECT_EQ(Exporter.StandardTextStyleHandle, "11");
    EXPECT_TRUE(IsWorldUcsFrame(Exporter.CurrentUcs));
    EXPECT_FALSE(Exporter.FixedObjectHandles);
    EXPECT_FALSE(Exporter.PlotSettingsHandles);
}

TEST_F(DXFExporter2018State, AFreshDrawingGetsTheHandlePlanFromTwentyEight)
{
    ReserveAfter(0);
    EXPECT_EQ(Exporter.MaterialDictHandle, "28");
    EXPECT_EQ(Exporter.ByLayerMaterialHandle, "29");
    EXPECT_EQ(Exporter.ByBlockMaterialHandle, "2A");
    EXPECT_EQ(Exporter.GlobalMaterialHandle, "2B");
    EXPECT_EQ(Mapped("813A"), "2C");
    EXPECT_EQ(Mapped("810C"), "38");
    EXPECT_EQ(Mapped("8122"), "4B");
    EXPECT_EQ(Mapped("8145"), "69");
    EXPECT_EQ(Exporter.DefaultVisualStyleHandle, "4B");
    std::string next;
    Exporter.NextHandle(next);
    EXPECT_EQ(next, "6A");
}

TEST_F(DXFExporter2018State, HandlesStartAboveTheDrawingsHighest)
{
    ReserveAfter(0x1A3);
    EXPECT_EQ(Exporter.MaterialDictHandle, "1A4");
    EXPECT_EQ(Mapped("813A"), "1A8");
}

TEST_F(DXFExporter2018State, EveryKeyGetsItsOwnHandleAndUnknownKeysGiveZero)
{
    EXPECT_EQ(Mapped("813A"), "0") << "before the reservation";
    ReserveAfter(0);
    std::vector<std::string> handles;
    for (const std::string_view key : FixedObjectKeys)
        handles.push_back(Mapped(key));
    std::sort(handles.begin(), handles.end());
    EXPECT_EQ(std::unique(handles.begin(), handles.end()), handles.end());
    EXPECT_EQ(Mapped("8150"), "0");
    EXPECT_EQ(Mapped("8122"), Mapped("8122"));
}

TEST_F(DXFExporter2018State, ViewportDisplayGroupsLeaveOutTheVisualStyleBeforeTheReservation)
{
    Exporter.WriteViewportDisplayGroups();
    const TPairs before = test::DXFTextPairs(Stream.str());
    const TPairs expected = {{71, "1"},   {74, "0"},   {110, "0"}, {120, "0"}, {130, "0"}, {111, "1"},
                             {121, "0"}, {131, "0"}, {112, "0"}, {122, "1"}, {132, "0"}, {79, "0"},
                             {146, "0"}, {170, "0"}, {61, "5"},   {292, "1"},   {282, "1"},   {141, "0"},
                             {142, "0"}, {63, "256"}};
    EXPECT_EQ(before, expected);

    Stream.str({});
    ReserveAfter(0);
    Stream.str({});
    Exporter.WriteViewportDisplayGroups();
    const TPairs after = test::DXFTextPairs(Stream.str());
    ASSERT_EQ(after.size(), expected.size() + 1);
    EXPECT_EQ(after[15], (std::pair<int32_t, std::string>{348, "4B"}));
}

TEST_F(DXFExporter2018State, VportDisplayGroupsTakeTheGridMajorWhenPositive)
{
    Exporter.WriteVportDisplayGroups();
    EXPECT_TRUE(Stream.str().empty()) << "nothing before the reservation";

    ReserveAfter(0);
    TCADDrawingVars vars;
    Exporter.DrawingVars = &vars;
    for (const auto& [gridMajor, written] : std::vector<std::pair<int32_t, std::string>>{{0, "5"}, {-2, "5"}, {10, "10"}}) {
        SCOPED_TRACE(gridMajor);
        vars.GridMajor = gridMajor;
        Stream.str({});
        Exporter.WriteVportDisplayGroups();
        const TPairs expected = {{348, "4B"}, {60, "3"}, {61, written}, {292, "1"}, {282, "1"},
                                 {141, "0"}, {142, "0"}, {63, "256"}};
        EXPECT_EQ(test::DXFTextPairs(Stream.str()), expected);
    }
}

TEST(DXFWriter2018Values, LayerLineweights)
{
    const std::pair<int32_t, int32_t> cases[] = {{-1, -3}, {-2, -3}, {-3, -3}, {-100, -3}, {0, 0}, {24, 25}, {300, 211}};
    for (const auto& [lineweight, written] : cases) {
        SCOPED_TRACE(lineweight);
        EXPECT_EQ(TDXFExporter2018::LayerLineweightToDXF(lineweight), written);
    }
}

TEST(DXFWriter2018Values, ArrowBlockNames)
{
    std::string name = "stale";
    TDXFExporter2018::ArrowKindToBlockName(name, 1);
    EXPECT_EQ(name, "_Open");
    for (const int32_t kind : {21, -1}) {
        name = "stale";
        TDXFExporter2018::ArrowKindToBlockName(name, kind);
        EXPECT_EQ(name, "") << kind;
    }
}

} // namespace
} // namespace ordax
