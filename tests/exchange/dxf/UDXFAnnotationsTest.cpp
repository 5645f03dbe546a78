// Dimension, leader, multileader and table records read through the entity
// dispatch from the groups a test gives.

#include "exchange/dxf/UDXFReader2018.h"

#include "canvas/UCADCanvas.h"
#include "entities/annotation/UCADMLeaderStyle.h"
#include "entities/basic/UCADMLeader.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/dimension/UCADDimension.h"
#include "entities/table/UCADTable.h"
#include "support/DxfTestPairs.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

using test::ExpectPointNear;
using test::TDxfGroups;

class DXFAnnotations : public testing::Test {
protected:
    std::unique_ptr<TDrawObject> Read(const std::string& type, const TDxfGroups& groups)
    {
        return Records.Read(Canvas, type, groups);
    }
    TCADCanvas Canvas;
    test::TDxfRecordReader Records;
};

TEST_F(DXFAnnotations, LeaderRunsFromItsFirstToItsLastVertex)
{
    const auto entity = Read("LEADER", {{76, "3"}, {10, "0"}, {20, "0"}, {10, "5"}, {20, "5"}, {10, "10"}, {20, "5"}});
    const auto* multileader = dynamic_cast<const TCADMultileader*>(entity.get());
    ASSERT_NE(multileader, nullptr);
    ExpectPointNear(multileader->GetPoint(0), {0, 0, 0});
    ExpectPointNear(multileader->GetPoint(multileader->PointCount() - 1), {10, 5, 0});
}

TEST_F(DXFAnnotations, LeaderThatReturnsToItsStartIsAPolyline)
{
    const auto entity = Read("LEADER", {{10, "0"}, {20, "0"}, {10, "5"}, {20, "5"}, {10, "0"}, {20, "0"}});
    const auto* polyline = dynamic_cast<const TCADPolyline*>(entity.get());
    ASSERT_NE(polyline, nullptr);
    EXPECT_FALSE(polyline->Closed);
    EXPECT_EQ(polyline->PointCount(), 3);
}

TEST_F(DXFAnnotations, LeaderCountBeyondItsVerticesReadsOnlyThoseThere)
{
    const auto entity = Read("LEADER", {{76, "2000000000"}, {10, "0"}, {20, "0"}, {10, "7"}, {20, "1"}});
    ASSERT_NE(entity, nullptr);
    ExpectPointNear(entity->GetPoint(entity->PointCount() - 1), {7, 1, 0});
    EXPECT_EQ(Read("LEADER", {{76, "5"}, {10, "0"}, {20, "0"}}), nullptr);
}

TEST_F(DXFAnnotations, UnreadableMultileaderFallsBackToItsLandingAndArrow)
{
    const auto entity = Read("MULTILEADER", {{340, "1f"},
                                             {300, "CONTEXT_DATA{"},
                                             {41, "2.5"},
                                             {302, "ROOT{"},
                                             {10, "10"},
                                             {20, "5"},
                                             {304, "LEADER_LINE{"},
                                             {10, "0"},
                                             {20, "0"},
                                             {305, "}"},
                                             {303, "}"},
                                             {301, "}"}});
    const auto* multileader = dynamic_cast<const TCADMultileader*>(entity.get());
    ASSERT_NE(multileader, nullptr);
    ExpectPointNear(multileader->GetPoint(0), {0, 0, 0});
    ExpectPointNear(multileader->GetPoint(multileader->PointCount() - 1), {10, 5, 0});
    EXPECT_DOUBLE_EQ(multileader->Style->textHeight, 2.5);
    EXPECT_DOUBLE_EQ(multileader->Style->arrowSize, 4.0);
    EXPECT_DOUBLE_EQ(multileader->Style->doglegLength, 6.0);
    EXPECT_EQ(multileader->StyleReference, "1F");
    const auto& pending = Records.Reader().PendingMultileaders;
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].StyleHandle, "1F");
    EXPECT_TRUE(pending[0].TextHeightGiven);
    EXPECT_FALSE(pending[0].LandingGiven);
    EXPECT_FALSE(pending[0].ArrowGiven);
}

TEST_F(DXFAnnotations, FallbackWithOnlyLinePointsIsAPolyline)
{
    // The line belongs to a second leader and the first has no landing, so
    // the context reader has nowhere to run it.
    const TDxfGroups emptyLeader{{302, "LEADER{"}, {303, "}"}};
    const TDxfGroups line{{302, "LEADER{"}, {304, "LEADER_LINE{"}, {10, "0"}, {20, "0"}, {10, "3"},
                          {20, "4"},        {305, "}"},            {303, "}"}};
    const auto entity = Read("MULTILEADER", test::Join({emptyLeader, line}));
    const auto* polyline = dynamic_cast<const TCADPolyline*>(entity.get());
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->PointCount(), 2);
    EXPECT_EQ(Read("MULTILEADER", {{304, "LEADER_LINE{"}, {10, "0"}, {20, "0"}, {305, "}"}}), nullptr);
}

TEST_F(DXFAnnotations, ReadMultileaderIsQueuedForItsStyleWithAllValuesItsOwn)
{
    const auto entity = Read("MULTILEADER", {{340, "2a"},
                                             {300, "CONTEXT_DATA{"},
                                             {304, "Text"},
                                             {302, "LEADER{"},
                                             {10, "4"},
                                             {20, "4"},
                                             {304, "LEADER_LINE{"},
                                             {10, "0"},
                                             {20, "0"},
                                             {305, "}"},
                                             {303, "}"},
                                             {301, "}"}});
    ASSERT_NE(dynamic_cast<const TCADMultileader*>(entity.get()), nullptr);
    const auto& pending = Records.Reader().PendingMultileaders;
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].Multileader, entity.get());
    EXPECT_TRUE(pending[0].TextHeightGiven && pending[0].LandingGiven && pending[0].ArrowGiven);
}

struct TTableCase {
    const char* Name;
    TDxfGroups Groups;
    int32_t Rows; // 0: no table
    int32_t Columns;
};

class DXFAcadTable : public DXFAnnotations, public testing::WithParamInterface<TTableCase> {};

TEST_P(DXFAcadTable, SizeDecidesWhetherATableIsBuilt)
{
    const auto entity = Read("ACAD_TABLE", GetParam().Groups);
    const auto* table = dynamic_cast<const TCADTable*>(entity.get());
    if (GetParam().Rows == 0) {
        EXPECT_EQ(entity, nullptr);
        return;
    }
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Grid->RowCount(), GetParam().Rows);
    EXPECT_EQ(table->Grid->ColCount(), GetParam().Columns);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DXFAcadTable,
    testing::Values(TTableCase{"TooManyCells", {{91, "300"}, {92, "400"}}, 0, 0},
                    TTableCase{"HugeCountsOverflowNothing", {{91, "2000000000"}, {92, "2000000000"}}, 0, 0},
                    TTableCase{"NegativeRows", {{91, "-3"}, {92, "4"}}, 0, 0},
                    TTableCase{"LargestAllowed", {{91, "250"}, {92, "400"}}, 250, 400},
                    TTableCase{"CountsAfterTheMarkerWin",
                               {{91, "7"}, {100, "AcDbEntity"}, {100, "acdbtable"}, {91, "2"}, {92, "3"}},
                               2,
                               3},
                    TTableCase{"MarkerWithoutCounts", {{91, "7"}, {92, "7"}, {100, "AcDbTable"}}, 0, 0}),
    [](const testing::TestParamInfo<TTableCase>& info) { return info.param.Name; });

TEST_F(DXFAnnotations, TableCellsFollowTheirMarkersInRowOrder)
{
    const auto entity = Read("ACAD_TABLE", {{342, "ab"}, {360, "cd"}, {10, "5"}, {20, "6"}, {11, "0"}, {21, "1"},
                                            {100, "AcDbTable"}, {91, "2"}, {92, "2"}, {141, "4"}, {141, "0"},
                                            {142, "12"}, {1, "lost"}, {171, "1"}, {1, "A1"}, {171, "1"},
                                            {171, "1"}, {1, "B1"}, {171, "1"}, {1, "B2"}, {171, "1"},
                                            {1, "beyond"}});
    const auto* table = dynamic_cast<const TCADTable*>(entity.get());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Grid->GetDisplayText(0, 0), "A1");
    EXPECT_EQ(table->Grid->GetDisplayText(0, 1), "");
    EXPECT_EQ(table->Grid->GetDisplayText(1, 0), "B1");
    EXPECT_EQ(table->Grid->GetDisplayText(1, 1), "B2");
    EXPECT_DOUBLE_EQ(table->Grid->GetRowHeight(0), 4.0);
    EXPECT_DOUBLE_EQ(table->Grid->GetRowHeight(1), TTableGrid::DefaultRowHeight);
    EXPECT_DOUBLE_EQ(table->Grid->GetColumnWidth(0), 12.0);
    EXPECT_DOUBLE_EQ(table->Rotation, 90.0);
    ExpectPointNear(table->GetInsertionPoint(), {5, 6, 0});
    const auto& pending = Records.Reader().PendingTables;
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].StyleHandle, "AB");
    EXPECT_EQ(pending[0].ContentHandle, "CD");
}

TEST_F(DXFAnnotations, DimensionIsFoundByItsHandleWithItsOverrides)
{
    const auto entity = Read("DIMENSION", {{5, "a1b"},
                                           {2, "*D4"},
                                           {10, "0"},
                                           {20, "2"},
                                           {100, "AcDbDimension"},
                                           {70, "32"},
                                           {3, "ISO"},
                                           {100, "AcDbAlignedDimension"},
                                           {13, "0"},
                                           {23, "0"},
                                           {14, "3"},
                                           {24, "0"},
                                           {100, "AcDbRotatedDimension"},
                                           {1001, "ACAD"},
                                           {1000, "DSTYLE"},
                                           {1002, "{"},
                                           {1070, "41"},
                                           {1040, "0.75"},
                                           {1070, "176"},
                                           {1070, "1"},
                                           {1002, "}"}});
    const auto* dimension = dynamic_cast<const TCADDimension*>(entity.get());
    ASSERT_NE(dimension, nullptr);
    EXPECT_EQ(Records.Reader().DimensionsByHandle.at("A1B"), dimension);
    EXPECT_EQ(dimension->dimType, dkLinearHorizontal);
    EXPECT_EQ(dimension->dimStyleName, "ISO");
    ExpectPointNear(dimension->GetDefPoint(14), {3, 0, 0});
    double arrowSize = 0.0;
    EXPECT_TRUE(dimension->Overrides.TryGetFloat("ArrowSize", arrowSize));
    EXPECT_DOUBLE_EQ(arrowSize, 0.75);
    int32_t color = 0;
    EXPECT_TRUE(dimension->Overrides.TryGetColor("DimLineColor", color));
    EXPECT_FALSE(dimension->Modified);
    EXPECT_EQ(dimension->srcSnap.size(), dimension->Points.size());
}

} // namespace
} // namespace ordax
