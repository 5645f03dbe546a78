#pragma once

// The content of a table entity: a rectangular grid of cells with a height
// per row and a width per column, the bookkeeping of merged cells, and a
// small formula language: a cell text beginning with "=" holds SUM, AVG or
// COUNT over a range, or + - * / over numbers and cell references (A1 is
// row 0, column 0); problems become the texts "#REF", "#CIRC", "#DIV/0" and
// "#ERR".
// TODO: the tab-separated and HTML text parsers arrive with the table
// commands that paste text into tables.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

// Column letters, read base 26 with A = 1, as a column index: "A" 0, "Z" 25,
// "AA" 26; -1 when they are not letters or too many.
int32_t ColumnLettersToIndex(const std::string& letters);
// "B3" is row 2, column 1; the grid's size is not checked.
bool ParseCellRef(const std::string& text, int32_t& row, int32_t& col);
// "A1:B3", split at the first colon.
bool ParseCellRange(const std::string& text, int32_t& row1, int32_t& col1, int32_t& row2, int32_t& col2);

class TTableCell {
public:
    std::string content;
    int32_t IsFormula = 0;
    std::string DisplayText;
    std::string cellStyle;
    int32_t mergeRight = 0;
    int32_t mergeDown = 0;
    bool Covered = false;
    int32_t OwnerRow = -1;
    int32_t OwnerCol = -1;
};

class TTableGrid {
public:
    static constexpr double DefaultFirstRowHeight = 5.0;
    static constexpr double DefaultRowHeight = 3.5;
    static constexpr double DefaultColumnWidth = 30.0;

    TTableGrid(int32_t rows, int32_t cols);

    int32_t RowCount() const { return FRowCount; }
    int32_t ColCount() const { return FColCount; }
    bool IsInside(int32_t row, int32_t col) const
    {
        return row >= 0 && col >= 0 && row < FRowCount && col < FColCount;
    }

    // No range check: callers pass valid indexes.
    TTableCell& GetCell(int32_t row, int32_t col) { return FCells[Index(row, col)]; }
    const TTableCell& GetCell(int32_t row, int32_t col) const { return FCells[Index(row, col)]; }
    double GetRowHeight(int32_t row) const { return RowHeights[static_cast<size_t>(row)]; }
    void SetRowHeight(int32_t row, double value) { RowHeights[static_cast<size_t>(row)] = value; }
    double GetColumnWidth(int32_t col) const { return ColWidths[static_cast<size_t>(col)]; }
    void SetColumnWidth(int32_t col, double value) { ColWidths[static_cast<size_t>(col)] = value; }

    // Ignored outside the grid.
    void SetCellText(int32_t row, int32_t col, const std::string& text);
    // Empty outside the grid; a covered cell shows its owner's text.
    std::string GetDisplayText(int32_t row, int32_t col) const;
    // Ignored for a single cell or a range not wholly inside the grid.
    void MergeCells(int32_t row1, int32_t col1, int32_t row2, int32_t col2);
    void UnmergeCells(int32_t row, int32_t col);
    // Kept cells keep their contents; new rows and columns get the defaults.
    void SetSize(int32_t rows, int32_t cols);
    void Assign(const TTableGrid& source) { *this = source; }
    // Recomputes the shown text of every formula cell, each once, after the
    // cells it reads; the cells of a reference cycle show "#CIRC".
    void EvaluateFormulas();

    std::vector<double> RowHeights;
    std::vector<double> ColWidths;

private:
    int32_t FRowCount = 0;
    int32_t FColCount = 0;
    std::vector<TTableCell> FCells; // row-major

    size_t Index(int32_t row, int32_t col) const
    {
        return static_cast<size_t>(row) * static_cast<size_t>(FColCount) + static_cast<size_t>(col);
    }
};

} // namespace ordax
