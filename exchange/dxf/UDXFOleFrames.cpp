// OLE2FRAME records: an embedded spreadsheet becomes a table, an embedded
// picture an image, anything else a one-cell table that names the object,
// so that no embedded object is lost without trace. MATERIAL records feed
// the drawing's material list.

#include "exchange/dxf/UDXFReader2018.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UDXFGroupCodes.h"
#include "core/model/UDebugLog.h"
#include "core/model/UTextCompare.h"
#include "core/render/UCADMaterial.h"
#include "entities/solids/UCADImage.h"
#include "entities/table/UCADTable.h"
#include "exchange/dxf/UOleFrameImage.h"
#include "exchange/dxf/UOleSpreadsheet.h"

#include <cmath>
#include <numeric>

namespace ordax {

namespace {

constexpr int32_t DefaultOleObjectType = 2;

// The frame's size shared in proportion to the grid's sizes, or in equal
// parts when these sum to nothing.
std::vector<double> Shares(double total, const std::vector<double>& sizes)
{
    const double sum = std::accumulate(sizes.begin(), sizes.end(), 0.0);
    std::vector<double> shares;
    for (const double size : sizes)
        shares.push_back(sum > 0.0 ? total * size / sum : total / static_cast<double>(sizes.size()));
    return shares;
}

std::unique_ptr<TCADTable> GridTable(TCADCanvas& canvas, const TOleTableGrid& grid, const TPoint3D& corner,
                                     double width, double height)
{
    auto table = std::make_unique<TCADTable>(&canvas);
    TTableGrid& cells = *table->Grid;
    cells.SetSize(grid.Rows, grid.Columns);
    for (int32_t row = 0; row < grid.Rows; ++row)
        for (int32_t column = 0; column < grid.Columns; ++column)
            cells.SetCellText(row, column, grid.Cells[static_cast<size_t>(row)][static_cast<size_t>(column)]);
    if (width > 0.0) {
        const std::vector<double> columns = Shares(width, grid.ColumnWidths);
        for (size_t i = 0; i < columns.size(); ++i)
            cells.SetColumnWidth(static_cast<int32_t>(i), columns[i]);
    }
    if (height > 0.0) {
        const std::vector<double> rows = Shares(height, grid.RowHeights);
        for (size_t i = 0; i < rows.size(); ++i)
            cells.SetRowHeight(static_cast<int32_t>(i), rows[i]);
    }
    for (const TOleMergedRange& range : grid.Merged)
        cells.MergeCells(range.FirstRow, range.FirstColumn, range.LastRow, range.LastColumn);
    table->SetInsertionPoint(corner);
    table->UpdateCornerPoints();
    return table;
}

} // namespace

std::unique_ptr<TCADTable> TDXFReader2018::MakeOlePlaceholder(TCADCanvas& canvas, const std::string& text,
                                                              const TPoint3D& corner, double width,
                                                              double height) const
{
    auto table = std::make_unique<TCADTable>(&canvas);
    table->Grid->SetSize(1, 1);
    table->Grid->SetCellText(0, 0, "OLE: " + text);
    if (width > 0.0)
        table->Grid->SetColumnWidth(0, width);
    if (height > 0.0)
        table->Grid->SetRowHeight(0, height);
    table->SetInsertionPoint(corner);
    table->UpdateCornerPoints();
    return table;
}

std::unique_ptr<TDrawObject> TDXFReader2018::ReadOleFrame(TCADCanvas& canvas)
{
    std::string description = GetStr(3);
    const double x1 = GetDouble(10, 0.0);
    const double y1 = GetDouble(20, 0.0);
    const double x2 = GetDouble(11, 0.0);
    const double y2 = GetDouble(21, 0.0);
    const double width = std::abs(x2 - x1);
    const double height = std::abs(y1 - y2);
    const TPoint3D corner{x1, y1, 0.0};
    std::string hex;
    for (int32_t i = 0; i < GroupCount(); ++i)
        if (GroupCode(i) == 310)
            hex += TrimmedDxfValue(GroupValue(i));
    const std::vector<uint8_t> payload = DxfHexBytes(hex);

    std::unique_ptr<TDrawObject> entity;
    TOleTableGrid grid;
    if (description.find("Excel") != std::string::npos && !payload.empty() && ReadOleTableGrid(payload, grid)
        && grid.Rows >= 1 && grid.Columns >= 1) {
        entity = GridTable(canvas, grid, corner, width, height);
        DebugLogFmt("DXFImport", "OLE2FRAME Excel -> table %dx%d at (%.2f,%.2f)", grid.Rows, grid.Columns, x1, y1);
    } else if (auto image = CreateOleFrameImage(canvas, payload, true, x1, y1, x2, y2,
                                                static_cast<uint16_t>(GetInt(70, DefaultOleObjectType)), 0, 0)) {
        entity = std::move(image);
        DebugLogFmt("DXFImport", "OLE2FRAME picture -> embedded image at (%.2f,%.2f)", x1, y1);
    } else {
        if (description.empty())
            description = "OLE Object";
        entity = MakeOlePlaceholder(canvas, description, corner, width, height);
        DebugLogFmt("DXFImport", "OLE2FRAME unsupported (%s) -> placeholder", description);
    }
    ApplyCommonProperties(*entity, canvas);
    entity->RecalcBounds();
    return entity;
}

std::unique_ptr<TDrawObject> TDXFReader2018::ReadMaterial(TCADCanvas& canvas)
{
    if (!canvas.Materials)
        return nullptr;
    const std::string name = GetStr(1);
    const bool hasDiffuse = FindCode(62) >= 0;
    if (!hasDiffuse
        && (SameTextAscii(name, "ByLayer") || SameTextAscii(name, "ByBlock") || SameTextAscii(name, "Global")))
        return nullptr;
    TCADMaterial* material = canvas.Materials->FindByName(name);
    std::unique_ptr<TCADMaterial> created;
    if (material == nullptr) {
        created = std::make_unique<TCADMaterial>();
        created->Name = name;
        material = created.get();
    }
    material->Diffuse = GetInt(62, material->Diffuse);
    material->Specular = GetInt(63, material->Specular);
    material->Ambient = GetInt(64, material->Ambient);
    material->Shininess = static_cast<float>(GetDouble(40, material->Shininess));
    material->Transparency = static_cast<float>(GetDouble(41, material->Transparency));
    material->Metallic = static_cast<float>(GetDouble(42, material->Metallic));
    material->Roughness = static_cast<float>(GetDouble(43, material->Roughness));
    if (GetXDataAppName() == "ORDAX_MATTEX") {
        std::vector<TColor> colours;
        for (int32_t i = 0; i < GroupCount(); ++i)
            if (GroupCode(i) == 1071)
                colours.push_back(DxfInt32(GroupValue(i), 0));
        if (colours.size() >= 3) {
            material->Diffuse = colours[0];
            material->Specular = colours[1];
            material->Ambient = colours[2];
        }
        const std::vector<double> values = CodeValues(1040, 0.0);
        if (values.size() >= 4) {
            material->Shininess = static_cast<float>(values[0]);
            material->Transparency = static_cast<float>(values[1]);
            material->Metallic = static_cast<float>(values[2]);
            material->Roughness = static_cast<float>(values[3]);
        }
        material->DiffuseMap = GetXDataString(0);
        material->NormalMap = GetXDataString(1);
        material->RoughnessMap = GetXDataString(2);
    }
    if (created)
        canvas.Materials->Add(std::move(created));
    return nullptr;
}

} // namespace ordax
