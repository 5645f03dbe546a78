// The ACAD_TABLE record: the grid's size, row heights and column widths,
// and the cell texts in row order; the style is queued by handle.

#include "exchange/dxf/UDXFReader2018.h"

#include "core/model/UDXFGroupCodes.h"
#include "core/model/UTextCompare.h"
#include "entities/table/UCADTable.h"

#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr int64_t MaxTableCells = 100000;

} // namespace

int32_t TDXFReader2018::GetTableInt(int32_t code) const
{
    int32_t marker = -1;
    for (int32_t i = 0; i < GroupCount() && marker < 0; ++i)
        if (GroupCode(i) == 100 && SameTextAscii(TrimmedDxfValue(GroupValue(i)), "AcDbTable"))
            marker = i;
    if (marker < 0)
        return GetInt(code, 0);
    for (int32_t i = marker + 1; i < GroupCount(); ++i)
        if (GroupCode(i) == code)
            return DxfInt32(GroupValue(i), 0);
    return 0;
}

std::unique_ptr<TDrawObject> TDXFReader2018::ReadAcadTable(TCADCanvas& canvas)
{
    const int32_t rows = GetTableInt(91);
    const int32_t columns = GetTableInt(92);
    if (rows < 1 || columns < 1 || static_cast<int64_t>(rows) * columns > MaxTableCells)
        return nullptr;
    auto table = std::make_unique<TCADTable>(&canvas);
    TTableGrid& grid = *table->Grid;
    grid.SetSize(rows, columns);
    int32_t rowIndex = 0;
    int32_t columnIndex = 0;
    int32_t cell = -1;
    const int32_t cells = rows * columns;
    for (int32_t i = 0; i < GroupCount(); ++i) {
        const int32_t code = GroupCode(i);
        if (code == 141) {
            const double height = DxfReal(GroupValue(i), 0.0);
            if (rowIndex < rows && height > 0.0)
                grid.SetRowHeight(rowIndex, height);
            ++rowIndex;
        } else if (code == 142) {
            const double width = DxfReal(GroupValue(i), 0.0);
            if (columnIndex < columns && width > 0.0)
                grid.SetColumnWidth(columnIndex, width);
            ++columnIndex;
        } else if (code == 171) {
            cell = cell < cells ? cell + 1 : cell;
        } else if (code == 1 && cell >= 0 && cell < cells && !TrimmedDxfValue(GroupValue(i)).empty()) {
            grid.SetCellText(cell / columns, cell % columns, std::string(GroupValue(i)));
        }
    }
    const std::string style = UpperCaseAscii(GetStr(342));
    if (!style.empty())
        PendingTables.push_back({table.get(), style, UpperCaseAscii(GetStr(360))});
    table->SetInsertionPoint(GetPoint(10));
    if (FindCode(11) >= 0)
        table->Rotation = std::atan2(GetDouble(21, 0.0), GetDouble(11, 0.0)) * 180.0 / std::numbers::pi;
    table->UpdateCornerPoints();
    ApplyCommonProperties(*table, canvas);
    table->RecalcBounds();
    return table;
}

} // namespace ordax
