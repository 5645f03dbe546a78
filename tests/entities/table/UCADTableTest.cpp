#include "entities/table/UCADTable.h"

#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "entities/table/UCADTableStyle.h"
#include "support/EntityTesting.h"
#include "support/RasterSurface.h"

#include <gtest/gtest.h>

#include <numbers>
#include <sstream>

namespace ordax {
namespace {

constexpr double Tol = 1e-9;

void ExpectPoint(const TPoint3D& actual, double x, double y, double z = 0.0)
{
    EXPECT_NEAR(actual.x, x, Tol);
    EXPECT_NEAR(actual.y, y, Tol);
    EXPECT_NEAR(actual.z, z, Tol);
}

TEST(CADTable, NewTableIsThreeByThreeHangingFromItsInsertionPoint)
{
    TCADTable table(nullptr);
    EXPECT_EQ(table.Grid->RowCount(), 3);
    EXPECT_EQ(table.Grid->ColCount(), 3);
    EXPECT_EQ(table.StyleName, "Standard");
    EXPECT_EQ(table.GetTypeName(), "Table");
    ASSERT_EQ(table.PointCount(), 2);
    ExpectPoint(table.GetPoint(1), 90.0, -12.0);
    EXPECT_NEAR(table.Bounds.Min.y, -12.0, Tol);
    EXPECT_NEAR(table.Bounds.Max.x, 90.0, Tol);
    EXPECT_NE(CreateEntityByTypeName("Table", nullptr), nullptr);
}

TEST(CADTable, InitFromStyleSizesRowsFromTextHeightsAndMargins)
{
    const TTableStyle style("Standard");
    TCADTable table(nullptr);
    table.SetInsertionPoint(TPoint3D{5.0, 50.0, 1.0});
    table.InitFromStyle(style, 2, 3, 2, 10.0, "Title", "Header", "Data");
    ASSERT_EQ(table.Grid->RowCount(), 5);
    ASSERT_EQ(table.Grid->ColCount(), 2);
    // Title 3.5 high, header and data 2.5, margins 1: lines x height x 4/3 + 2.
    EXPECT_NEAR(table.Grid->GetRowHeight(0), 3.5 * 4.0 / 3.0 + 2.0, Tol);
    EXPECT_NEAR(table.Grid->GetRowHeight(1), 2.5 * 4.0 / 3.0 + 2.0, Tol);
    for (int32_t r = 2; r < 5; ++r)
        EXPECT_NEAR(table.Grid->GetRowHeight(r), 2.0 * 2.5 * 4.0 / 3.0 + 2.0, Tol);
    EXPECT_NEAR(table.TotalHeight(), 38.0, Tol);
    ExpectPoint(table.GetPoint(1), 25.0, 12.0, 1.0);
    EXPECT_TRUE(table.Grid->GetCell(0, 0).cellStyle.empty()) << "the row's own kind needs no name";

    // A data cell style asked for the title row is named in every cell of it.
    table.InitFromStyle(style, 2, -3, 1, 10.0, "data", "Header", "Data");
    EXPECT_EQ(table.Grid->RowCount(), 2);
    EXPECT_EQ(table.Grid->GetCell(0, 1).cellStyle, "Data");
    EXPECT_NEAR(table.Grid->GetRowHeight(0), 2.5 * 4.0 / 3.0 + 2.0, Tol);
}

struct CellCase {
    const char* Name;
    double X, Y;
    bool Found;
    int32_t Row, Col;
};

class CADTableCellAtPoint : public testing::TestWithParam<CellCase> {};

// The default 3 x 3 table: columns 30 wide from x 0, rows 5, 3.5, 3.5 down from y 0.
TEST_P(CADTableCellAtPoint, FindsTheCellUnderAWorldPoint)
{
    const CellCase& c = GetParam();
    TCADTable table(nullptr);
    int32_t row = 7;
    int32_t col = 7;
    EXPECT_EQ(table.CellAtPoint(TPoint3D{c.X, c.Y, 0.0}, row, col), c.Found);
    EXPECT_EQ(row, c.Row);
    EXPECT_EQ(col, c.Col);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CADTableCellAtPoint,
    testing::Values(CellCase{"TitleCell", 15.0, -2.5, true, 0, 0}, CellCase{"MiddleCell", 45.0, -7.0, true, 1, 1},
                    CellCase{"SharedRowEdgeGoesToTheUpperRow", 45.0, -8.5, true, 1, 1},
                    CellCase{"SharedColumnEdgeGoesToTheLeftColumn", 30.0, -10.0, true, 2, 0},
                    CellCase{"InsertionPointCorner", 0.0, 0.0, true, 0, 0},
                    CellCase{"FarCorner", 90.0, -12.0, true, 2, 2},
                    CellCase{"RightOfTheTable", 90.001, -1.0, false, -1, -1},
                    CellCase{"AboveTheTable", 45.0, 0.001, false, -1, -1},
                    CellCase{"BelowTheTable", 45.0, -12.001, false, -1, -1}),
    [](const testing::TestParamInfo<CellCase>& info) { return info.param.Name; });

TEST(CADTable, CellCornersAndCellAtPointFollowTheRotation)
{
    TCADTable table(nullptr);
    table.SetInsertionPoint(TPoint3D{10.0, 20.0, 0.0});
    table.Rotate(TPoint3D{10.0, 20.0, 0.0}, std::numbers::pi / 2.0);
    EXPECT_DOUBLE_EQ(table.Rotation, 90.0);
    TPoint3D topLeft;
    TPoint3D bottomRight;
    // Cell (1, 2) unrotated: x 70..100, y 15 down to 11.5; a quarter turn
    // about (10, 20) maps (x, y) to (10 - (y - 20), 20 + (x - 10)).
    table.GetCellCorners(1, 2, topLeft, bottomRight);
    ExpectPoint(topLeft, 15.0, 80.0);
    ExpectPoint(bottomRight, 18.5, 110.0);
    int32_t row;
    int32_t col;
    ASSERT_TRUE(table.CellAtPoint(TPoint3D{16.0, 95.0, 0.0}, row, col));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 2);
    EXPECT_FALSE(table.CellAtPoint(TPoint3D{70.0, 15.0, 0.0}, row, col)) << "the unrotated place is empty now";

    TPoint3D tl, tr, br, bl;
    table.GetRangeCorners(0, 0, 2, 2, tl, tr, br, bl);
    ExpectPoint(tl, 10.0, 20.0);
    ExpectPoint(br, 22.0, 110.0);
}

TEST(CADTable, UpwardStyleFlipsTheDirectionAtTheFirstLayout)
{
    TTableStyleLibrary library;
    library.AddBuiltInStyles();
    library.FindByName("Standard")->flowUp = true;
    TCADTable table(nullptr);
    table.BuildLayout(&library);
    EXPECT_TRUE(table.DirectionUp);
    ExpectPoint(table.GetPoint(1), 90.0, 12.0);
    int32_t row;
    int32_t col;
    ASSERT_TRUE(table.CellAtPoint(TPoint3D{1.0, 1.0, 0.0}, row, col));
    EXPECT_EQ(row, 0) << "row 0 sits directly above the insertion point";
    TPoint3D tl, tr, br, bl;
    table.GetRangeCorners(1, 0, 2, 0, tl, tr, br, bl);
    EXPECT_NEAR(tl.y, 12.0, Tol);
    EXPECT_NEAR(bl.y, 5.0, Tol);
}

TEST(CADTable, LayoutMergesTheTitleRowAndDrawsSharedEdgesOnce)
{
    TTableStyleLibrary library;
    library.AddBuiltInStyles();
    TCADTable table(nullptr);
    table.Title = "Quantities";
    const auto layout = table.BuildLayout(&library);
    ASSERT_EQ(layout->Cells.size(), 7u);
    EXPECT_NEAR(layout->Cells[0].X2, 90.0, Tol);
    EXPECT_EQ(layout->Cells[0].Text, "Quantities");
    // Title: four edges. Header and data rows: three tops, three bottoms
    // (the styles change at both), the left edge, two inside edges and the
    // right edge each.
    EXPECT_EQ(layout->Borders.size(), 24u);
    int32_t atX30 = 0;
    for (const TTableLayoutBorder& b : layout->Borders)
        if (std::abs(b.X1 - 30.0) < Tol && std::abs(b.X2 - 30.0) < Tol && std::min(b.Y1, b.Y2) < -9.0)
            ++atX30;
    EXPECT_EQ(atX30, 1) << "the data row's inside edge belongs to the right cell only";
}

TEST(CADTable, DrawPaintsBordersOnTheCanvasBehindTheContext)
{
    TTableStyleLibrary library;
    library.AddBuiltInStyles();
    TCADTable table(nullptr);
    table.color = 0x0000FF;
    table.Grid->SetSize(2, 2);
    for (int32_t i = 0; i < 2; ++i) {
        table.Grid->SetColumnWidth(i, 4.0);
        table.Grid->SetRowHeight(i, 3.0);
    }
    table.SetInsertionPoint(TPoint3D{1.0, 9.0, 0.0});
    TViewportParams vp = test::TenPixelView();
    vp.TableStyleLibrary = &library;
    test::TRasterSurface surface(100, 100);
    table.Draw(*surface.Context, vp);
    EXPECT_TRUE(table.HasViewParams);
    // The table spans pixels x 10..90, y 10..70; the inside column edge is at x 50.
    EXPECT_TRUE(surface.Ink(50, 60));
    EXPECT_TRUE(surface.Ink(30, 70));
    EXPECT_TRUE(surface.Ink(10, 40));
    EXPECT_FALSE(surface.Ink(30, 55));
    EXPECT_FALSE(surface.Ink(95, 40));
}

TEST(CADTable, BordersFollowTheTablesDashPatternUnlessItIsTooShort)
{
    struct DashCase {
        const char* Name;
        TLineType LineType;
        double LtScale;
        bool Gaps;
    };
    const DashCase cases[] = {{"Solid", ltSolid, 1.0, false},
                              {"DashedHalfUnitDashes", ltDashed, 1.0, true},
                              {"DashedBelowThreePixels", ltDashed, 0.2, false}};
    for (const DashCase& c : cases) {
        TTableStyleLibrary library;
        library.AddBuiltInStyles();
        TCADTable table(nullptr);
        table.color = 0x0000FF;
        table.lineType = c.LineType;
        table.ltScale = c.LtScale;
        table.Grid->SetSize(1, 1);
        table.Grid->SetColumnWidth(0, 8.0);
        table.SetInsertionPoint(TPoint3D{1.0, 9.0, 0.0});
        TViewportParams vp = test::TenPixelView();
        vp.TableStyleLibrary = &library;
        test::TRasterSurface surface(100, 100);
        table.Draw(*surface.Context, vp);
        // The top edge runs along pixel row 10 from x 10 to 90.
        int32_t ink = 0;
        for (int x = 12; x <= 88; ++x)
            ink += surface.Ink(x, 10) ? 1 : 0;
        if (c.Gaps) {
            EXPECT_GT(ink, 40) << c.Name;
            EXPECT_LT(ink, 65) << c.Name;
        } else {
            EXPECT_EQ(ink, 77) << c.Name;
        }
    }
}

TEST(CADTable, ColumnLettersCountLikeASpreadsheet)
{
    const std::pair<int32_t, const char*> cases[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {27, "AB"}, {701, "ZZ"}, {702, "AAA"}};
    for (const auto& [index, letters] : cases)
        EXPECT_EQ(ColumnLetters(index), letters) << index;
}

TEST(CADTable, CloneIsIndependent)
{
    TCADTable table(nullptr);
    table.Grid->SetCellText(1, 1, "A");
    table.StyleName = "Legend";
    table.Rotation = 30.0;
    table.SetInsertionPoint(TPoint3D{3.0, 4.0, 0.0});
    auto copy = table.Clone();
    auto* clone = dynamic_cast<TCADTable*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Grid->GetDisplayText(1, 1), "A");
    EXPECT_EQ(clone->StyleName, "Legend");
    EXPECT_DOUBLE_EQ(clone->Rotation, 30.0);
    ExpectPoint(clone->GetInsertionPoint(), 3.0, 4.0);
    clone->Grid->SetCellText(1, 1, "B");
    clone->Grid->SetColumnWidth(0, 1.0);
    EXPECT_EQ(table.Grid->GetDisplayText(1, 1), "A");
    EXPECT_DOUBLE_EQ(table.Grid->GetColumnWidth(0), 30.0);
}

TEST(CADTable, SnapshotRestoresCellsSizesAndMerges)
{
    TCADTable table(nullptr);
    table.Grid->SetCellText(0, 0, "Title");
    table.Grid->SetCellText(2, 1, "=A1");
    table.Grid->SetCellText(2, 2, "=2*3");
    table.Grid->MergeCells(1, 0, 2, 1);
    table.Grid->SetRowHeight(1, 7.0);
    table.Rotation = 15.0;
    table.Title = "T";
    std::stringstream saved;
    table.SaveState(saved);

    table.Grid->UnmergeCells(1, 0);
    table.Grid->MergeCells(0, 1, 0, 2);
    table.Grid->SetSize(4, 5);
    table.Grid->SetCellText(0, 0, "Changed");
    table.Rotation = 0.0;
    table.LoadState(saved);

    ASSERT_EQ(table.Grid->RowCount(), 3);
    ASSERT_EQ(table.Grid->ColCount(), 3);
    EXPECT_EQ(table.Grid->GetCell(0, 0).content, "Title");
    EXPECT_EQ(table.Grid->GetCell(2, 1).IsFormula, 1);
    EXPECT_EQ(table.Grid->GetDisplayText(2, 2), "6") << "formula results are computed again";
    EXPECT_DOUBLE_EQ(table.Grid->GetRowHeight(1), 7.0);
    EXPECT_DOUBLE_EQ(table.Rotation, 15.0);
    EXPECT_EQ(table.Title, "T");
    EXPECT_EQ(table.Grid->GetCell(1, 0).mergeRight, 1);
    EXPECT_EQ(table.Grid->GetCell(1, 0).mergeDown, 1);
    EXPECT_TRUE(table.Grid->GetCell(2, 1).Covered);
    EXPECT_FALSE(table.Grid->GetCell(0, 2).Covered) << "the merge made after saving is gone";
    EXPECT_NEAR(table.GetPoint(1).y, -15.5, Tol);
}

TEST(CADTable, TruncatedSnapshotLeavesTheTableAsItWas)
{
    TCADTable source(nullptr);
    source.Grid->SetCellText(0, 0, "Saved");
    std::stringstream saved;
    source.SaveState(saved);
    const std::string bytes = saved.str();

    TCADTable table(nullptr);
    table.Grid->SetSize(2, 2);
    table.Grid->SetCellText(0, 0, "Kept");
    std::stringstream cut(bytes.substr(0, bytes.size() - 6));
    EXPECT_THROW(table.LoadState(cut), EReadError);
    EXPECT_EQ(table.Grid->RowCount(), 2);
    EXPECT_EQ(table.Grid->GetCell(0, 0).content, "Kept");
}

TEST(CADTable, SnapshotWithAFormulaFlagThatDoesNotFitTheTextIsAReadError)
{
    struct TCase {
        const char* Name;
        const char* Content;
        int32_t Flag;
    };
    for (const TCase& c : {TCase{"formula without text", "", 1}, TCase{"formula without =", "A1+1", 1},
                           TCase{"flag neither 0 nor 1", "=1", 2}}) {
        SCOPED_TRACE(c.Name);
        TCADTable damaged(nullptr);
        TTableCell& cell = damaged.Grid->GetCell(1, 1);
        cell.content = c.Content;
        cell.IsFormula = c.Flag; // as a damaged snapshot would hold it
        std::stringstream saved;
        damaged.SaveState(saved);

        TCADTable table(nullptr);
        table.Grid->SetCellText(0, 0, "Kept");
        EXPECT_THROW(table.LoadState(saved), EReadError);
        EXPECT_EQ(table.Grid->GetCell(0, 0).content, "Kept");
    }
}

TEST(CADTable, TransformsChangeSizesAndRotation)
{
    TCADTable table(nullptr);
    for (int i = 0; i < 4; ++i)
        table.Rotate(TPoint3D{}, std::numbers::pi / 2.0);
    EXPECT_NEAR(table.Rotation, 360.0, 1e-12) << "rotation is not normalised";

    TCADTable scaled(nullptr);
    scaled.SetInsertionPoint(TPoint3D{2.0, 2.0, 0.0});
    scaled.Scale(TPoint3D{}, 2.0);
    ExpectPoint(scaled.GetInsertionPoint(), 4.0, 4.0);
    EXPECT_DOUBLE_EQ(scaled.Grid->GetColumnWidth(0), 60.0);
    EXPECT_DOUBLE_EQ(scaled.Grid->GetRowHeight(0), 10.0);

    TCADTable moved(nullptr);
    moved.Move(TPoint3D{1.0, -1.0, 0.0});
    ExpectPoint(moved.GetPoint(1), 91.0, -13.0);
}

TEST(CADTable, GripDragsKeepProportionsAndIgnoreTinyOrBackwardExtents)
{
    TCADTable table(nullptr);
    TPoint3DArray grips;
    table.GetGripPoints(grips);
    ASSERT_EQ(grips.size(), 8u);
    ExpectPoint(grips[2], 90.0, -12.0);
    ExpectPoint(grips[5], 90.0, -6.0);

    table.MoveGripPoint(5, TPoint3D{0.05, -6.0, 0.0});
    EXPECT_DOUBLE_EQ(table.TotalWidth(), 90.0);
    table.MoveGripPoint(5, TPoint3D{180.0, -6.0, 0.0});
    EXPECT_DOUBLE_EQ(table.Grid->GetColumnWidth(1), 60.0);
    table.MoveGripPoint(2, TPoint3D{500.0, 10.0, 0.0});
    EXPECT_DOUBLE_EQ(table.TotalHeight(), 12.0) << "a point above a downward table is a negative height";
    EXPECT_DOUBLE_EQ(table.TotalWidth(), 180.0);
    table.MoveGripPoint(6, TPoint3D{0.0, -24.0, 0.0});
    EXPECT_DOUBLE_EQ(table.Grid->GetRowHeight(0), 10.0);
}

} // namespace
} // namespace ordax
