#include "entities/table/UCADTableGrid.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace ordax {
namespace {

TEST(TableGrid, NewSizesAndResizeKeepContents)
{
    TTableGrid grid(2, 2);
    EXPECT_DOUBLE_EQ(grid.GetRowHeight(0), 5.0);
    EXPECT_DOUBLE_EQ(grid.GetRowHeight(1), 3.5);
    EXPECT_DOUBLE_EQ(grid.GetColumnWidth(1), 30.0);
    grid.SetCellText(1, 1, "kept");
    grid.SetRowHeight(1, 9.0);
    grid.SetSize(3, 4);
    EXPECT_EQ(grid.GetDisplayText(1, 1), "kept");
    EXPECT_DOUBLE_EQ(grid.GetRowHeight(1), 9.0);
    EXPECT_DOUBLE_EQ(grid.GetRowHeight(2), 3.5);
    EXPECT_DOUBLE_EQ(grid.GetColumnWidth(3), 30.0);
    grid.SetSize(1, 1);
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.GetDisplayText(1, 1), "") << "outside the grid";
    grid.SetCellText(5, 5, "ignored");
    EXPECT_EQ(grid.RowCount(), 1);
}

struct TCellText {
    int32_t Row, Col;
    const char* Text;
};

void SetCells(TTableGrid& grid, std::initializer_list<TCellText> cells)
{
    for (const TCellText& cell : cells)
        grid.SetCellText(cell.Row, cell.Col, cell.Text);
}

struct FormulaCase {
    const char* Name;
    const char* Formula;
    const char* Shown;
};

class TableGridFormula : public testing::TestWithParam<FormulaCase> {};

// A1 1, B1 3, C1 "text", A2 4, A3 a broken formula; the formula under test
// sits in D4.
TEST_P(TableGridFormula, ShowsItsResultOrError)
{
    TTableGrid grid(4, 4);
    SetCells(grid, {{0, 0, "1"}, {0, 1, "3"}, {0, 2, "text"}, {1, 0, "4"}, {2, 0, "=Z99"}});
    grid.SetCellText(3, 3, GetParam().Formula);
    EXPECT_EQ(grid.GetDisplayText(3, 3), "") << "nothing is computed before the evaluation";
    grid.EvaluateFormulas();
    EXPECT_EQ(grid.GetDisplayText(3, 3), GetParam().Shown);
    EXPECT_EQ(grid.GetCell(3, 3).content, GetParam().Formula);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableGridFormula,
    testing::Values(FormulaCase{"ProductsBeforeSums", "=A1+B1*2", "7"},
                    FormulaCase{"QuotientThenDifference", "=10/4-1", "1.5"},
                    FormulaCase{"DivisionByZero", "=6/0", "#DIV/0"}, FormulaCase{"LeadingMinus", "=-5", "#ERR"},
                    FormulaCase{"AdjacentReferences", "=A1 B1", "#ERR"},
                    FormulaCase{"ReferenceOutsideTheGrid", "=Z99", "#REF"},
                    FormulaCase{"TextOperand", "=C1+1", "#ERR"}, FormulaCase{"ErrorPassesOn", "=A3*2", "#REF"},
                    FormulaCase{"SumSkipsTextAndEmptyCells", "=SUM(A1:C2)", "8"},
                    FormulaCase{"AverageWithoutNumbers", "=AVG(B2:C2)", "#DIV/0"},
                    FormulaCase{"CountTakesFilledCellsAndFormulas", "=COUNT(A1:C3)", "5"},
                    FormulaCase{"UnknownFunction", "=MAX(A1:A2)", "#ERR"},
                    FormulaCase{"SingleCellIsNoRange", "=SUM(A1)", "#REF"},
                    FormulaCase{"FunctionNamesIgnoreCase", "=sum(a1:b1)", "4"},
                    FormulaCase{"FunctionInsideArithmetic", "=SUM(A1:A3)+1", "#REF"},
                    FormulaCase{"SelfReference", "=D4", "#CIRC"}, FormulaCase{"EmptyExpression", "=", "#ERR"}),
    [](const testing::TestParamInfo<FormulaCase>& info) { return info.param.Name; });

TEST(TableGrid, MutualReferencesAreCircularInBothCells)
{
    TTableGrid grid(1, 2);
    grid.SetCellText(0, 0, "=B1");
    grid.SetCellText(0, 1, "=A1");
    grid.EvaluateFormulas();
    EXPECT_EQ(grid.GetDisplayText(0, 0), "#CIRC");
    EXPECT_EQ(grid.GetDisplayText(0, 1), "#CIRC");
}

TEST(TableGrid, CellReferencesReadLettersAndRowNumbers)
{
    int32_t row = 0;
    int32_t col = 0;
    ASSERT_TRUE(ParseCellRef("ab12", row, col));
    EXPECT_EQ(row, 11);
    EXPECT_EQ(col, 27);
    EXPECT_EQ(ColumnLettersToIndex("Z"), 25);
    EXPECT_FALSE(ParseCellRef("A0", row, col));
    EXPECT_FALSE(ParseCellRef("12", row, col));
    EXPECT_FALSE(ParseCellRef("AB", row, col));
    EXPECT_FALSE(ParseCellRef("A-2147483648", row, col));
    EXPECT_FALSE(ParseCellRef("ZZZZZZZZ1", row, col)) << "a column past the integer range";
    int32_t r2 = 0;
    int32_t c2 = 0;
    EXPECT_TRUE(ParseCellRange("A1:B3", row, col, r2, c2));
    EXPECT_EQ(r2, 2);
    EXPECT_FALSE(ParseCellRange("A1", row, col, r2, c2));
}

TEST(TableGrid, LongReferenceChainsAreWorkedOutWithoutExhaustingTheStack)
{
    const int32_t rows = 100000;
    TTableGrid grid(rows, 1);
    grid.SetCellText(rows - 1, 0, "1");
    for (int32_t r = 0; r < rows - 1; ++r)
        grid.SetCellText(r, 0, "=A" + std::to_string(r + 2) + "+1");
    grid.EvaluateFormulas();
    EXPECT_EQ(grid.GetDisplayText(rows - 2, 0), "2");
    EXPECT_EQ(grid.GetDisplayText(0, 0), "100000");
}

// Each cell reads the one above twice: evaluated again at every reference,
// row 50 would take 2^49 evaluations.
TEST(TableGrid, EachFormulaIsWorkedOutOnceHoweverOftenItIsRead)
{
    const int32_t rows = 50;
    TTableGrid grid(rows, 1);
    grid.SetCellText(0, 0, "1");
    for (int32_t r = 1; r < rows; ++r) {
        const std::string above = "A" + std::to_string(r);
        grid.SetCellText(r, 0, "=" + above + "+" + above);
    }
    grid.EvaluateFormulas();
    EXPECT_EQ(grid.GetDisplayText(10, 0), "1024");
    EXPECT_EQ(grid.GetDisplayText(rows - 1, 0), "562949953421312");
}

// Each cell sums all cells above it, so each doubles the one before.
TEST(TableGrid, SumsOverFormulaRangesAreWorkedOutOnceACell)
{
    const int32_t rows = 40;
    TTableGrid grid(rows, 1);
    grid.SetCellText(0, 0, "1");
    for (int32_t r = 1; r < rows; ++r)
        grid.SetCellText(r, 0, "=SUM(A1:A" + std::to_string(r) + ")");
    grid.EvaluateFormulas();
    EXPECT_EQ(grid.GetDisplayText(1, 0), "1");
    EXPECT_EQ(grid.GetDisplayText(rows - 1, 0), "274877906944");
}

// A1 -> B1 -> C1 -> A1 is a cycle; E1, read by it, is not in it; D1 reads the
// cycle and passes its error on; A3 sums a range that holds itself; A4 and
// A5 only read or count cells around that cycle.
TEST(TableGrid, CellsOfACycleAreCircularAndTheRestKeepTheirValues)
{
    TTableGrid grid(5, 5);
    SetCells(grid, {{0, 0, "=B1+E1"}, {0, 1, "=C1"}, {0, 2, "=A1*2"}, {0, 3, "=A1+1"}, {0, 4, "=2+3"}, {1, 0, "4"},
                    {2, 0, "=SUM(A2:A3)"}, {3, 0, "=SUM(A2:A2)"}, {4, 0, "=COUNT(A1:A5)"}});
    grid.EvaluateFormulas();
    for (const TCellText& shown : {TCellText{0, 0, "#CIRC"}, TCellText{0, 1, "#CIRC"}, TCellText{0, 2, "#CIRC"},
                                   TCellText{0, 3, "#CIRC"}, TCellText{0, 4, "5"}, TCellText{2, 0, "#CIRC"},
                                   TCellText{3, 0, "4"}, TCellText{4, 0, "5"}}) {
        SCOPED_TRACE(testing::Message() << "row " << shown.Row << ", column " << shown.Col);
        EXPECT_EQ(grid.GetDisplayText(shown.Row, shown.Col), shown.Text);
    }
}

TEST(TableGrid, FormulaFlagWithoutTextIsAnError)
{
    TTableGrid grid(1, 2);
    grid.SetCellText(0, 1, "=A1*2");
    grid.GetCell(0, 0).IsFormula = 1;
    grid.EvaluateFormulas();
    EXPECT_EQ(grid.GetDisplayText(0, 0), "#ERR");
    EXPECT_EQ(grid.GetDisplayText(0, 1), "#ERR");
}

TEST(TableGrid, MergesCoverCellsAndUnmergeFreesThem)
{
    TTableGrid grid(3, 3);
    grid.SetCellText(0, 0, "origin");
    grid.MergeCells(0, 0, 1, 1);
    EXPECT_EQ(grid.GetCell(0, 0).mergeRight, 1);
    EXPECT_EQ(grid.GetCell(0, 0).mergeDown, 1);
    EXPECT_TRUE(grid.GetCell(1, 1).Covered);
    EXPECT_EQ(grid.GetDisplayText(1, 1), "origin");
    grid.MergeCells(1, 1, 3, 1); // past the grid: ignored
    grid.MergeCells(2, 2, 2, 2); // a single cell: ignored
    EXPECT_FALSE(grid.GetCell(2, 2).Covered);
    grid.UnmergeCells(0, 0);
    EXPECT_FALSE(grid.GetCell(1, 1).Covered);
    EXPECT_EQ(grid.GetCell(1, 1).OwnerRow, -1);
    EXPECT_EQ(grid.GetCell(0, 0).mergeRight, 0);
}

} // namespace
} // namespace ordax
