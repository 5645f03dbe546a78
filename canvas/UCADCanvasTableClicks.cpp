// The table tool: a table placed at one point, or spanning two corners whose
// size decides the column width and the number of data rows, always laid out
// in the current UCS.

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"

#include "canvas/UCADCanvasOwned.h"
#include "core/render/UCADUcs.h"
#include "entities/table/UCADTable.h"
#include "entities/table/UCADTableStyle.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double SizeTolerance = 1e-9;
// Keeps a window height that is a whole number of rows from losing one to rounding.
constexpr double RowCountSlack = 1e-6;

} // namespace

std::unique_ptr<TCADTable> TCADCanvas::CreateTableAt(const TPoint3D& p)
{
    const TTableInsertParams& params = TableInsertParams;
    const TUcsFrame ucs = GetCurrentUcs();
    const bool worldUcs = IsWorldUcsFrame(ucs);
    auto toUcs = [&](const TPoint3D& world) { return worldUcs ? world : WcsToUcs(ucs, world); };

    const TTableStyle* style = TableStyleLibrary->FindByName(params.TableStyle);
    if (style == nullptr)
        style = TableStyleLibrary->FindByName("Standard");
    const std::unique_ptr<TTableStyle> fallback = style == nullptr ? std::make_unique<TTableStyle>("Standard") : nullptr;
    if (style == nullptr)
        style = fallback.get();

    auto table = std::make_unique<TCADTable>(this);
    auto build = [&](int32_t dataRows, double columnWidth) {
        table->InitFromStyle(*style, params.Columns, dataRows, params.DataRowHeight, columnWidth,
                             params.TitleCellStyle, params.HeaderCellStyle, params.DataCellStyle);
    };

    TPoint3D insertion = toUcs(p);
    if (params.ByWindow && TableFirstCornerSet) {
        const TPoint3D c1 = toUcs(TableFirstCorner);
        const TPoint3D c2 = insertion;
        double columnWidth = params.ColumnWidth;
        const double dx = std::fabs(c2.x - c1.x);
        if (dx > SizeTolerance && params.Columns > 0)
            columnWidth = dx / params.Columns;
        // One data row first, to read the title, header and data row heights
        // the style gives.
        build(1, columnWidth);
        const double fixedHeight = table->Grid->GetRowHeight(0) + table->Grid->GetRowHeight(1);
        const double dataRowHeight = table->Grid->GetRowHeight(2);
        int32_t dataRows = 1;
        if (dataRowHeight > SizeTolerance)
            dataRows = std::max(
                1, static_cast<int32_t>(std::trunc((std::fabs(c2.y - c1.y) - fixedHeight) / dataRowHeight +
                                                   RowCountSlack)));
        build(dataRows, columnWidth);
        insertion = TPoint3D{std::min(c1.x, c2.x), style->flowUp ? std::min(c1.y, c2.y) : std::max(c1.y, c2.y), c1.z};
    } else {
        build(params.DataRows, params.ColumnWidth);
    }

    if (worldUcs) {
        table->SetInsertionPoint(insertion);
    } else {
        table->Rotation = UcsFrameRotation(ucs) * 180.0 / std::numbers::pi;
        table->SetInsertionPoint(UcsToWcs(ucs, insertion));
    }
    return table;
}

void TCADCanvas::TableToolClick(const TPoint3D& p)
{
    if (TableInsertParams.ByWindow && !TableFirstCornerSet) {
        TableFirstCorner = p;
        TableFirstCornerSet = true;
        ReportMessage("Specify second corner:", ColorPrompt, true);
        return;
    }
    AddObject(CreateTableAt(p));
    TableFirstCornerSet = false;
    ReportMessage(fmt::format("TABLE placed at ({})", FormatPoint(p.x, p.y)), ColorDone, false);
    EndDrawingTool();
}

} // namespace ordax
