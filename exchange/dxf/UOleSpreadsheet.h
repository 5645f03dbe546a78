#pragma once

// The grid of an Excel 97-2003 (BIFF8) workbook embedded in an OLE payload:
// the shown sheet's cell texts as displayed, its column widths and row
// heights in millimetres and its merged ranges.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ordax {

struct TOleMergedRange {
    int32_t FirstRow = 0;
    int32_t FirstColumn = 0;
    int32_t LastRow = 0;
    int32_t LastColumn = 0;
};

struct TOleTableGrid {
    int32_t Rows = 0;
    int32_t Columns = 0;
    std::vector<std::vector<std::string>> Cells; // [row][column]
    std::vector<double> ColumnWidths;            // millimetres
    std::vector<double> RowHeights;              // millimetres
    std::vector<TOleMergedRange> Merged;
};

// A sheet's last row or column index above this is refused (an empty sheet
// among them), and so is a grid of more cells than MaxOleGridCells: a single
// far cell never makes a grid that the file does not hold.
inline constexpr int32_t MaxOleGridIndex = 100000;
inline constexpr int64_t MaxOleGridCells = 200000;

// True when the payload embeds a BIFF8 workbook whose shown sheet could be
// read; the grid is then filled.
bool ReadOleTableGrid(std::span<const uint8_t> payload, TOleTableGrid& grid);

} // namespace ordax
