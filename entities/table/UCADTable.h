#pragma once

// The table entity: a grid of cells placed at an insertion point, turned by a
// rotation about it and styled by a named table style. Every row and column
// is measured in the local, unrotated table frame whose origin is the
// insertion point; rows hang downwards from it, or stack upwards when the
// style flows up. The layout (cell rectangles, effective styles, shown texts
// and border segments) is worked out afresh from the style for every draw.
// TODO: per-cell style overrides, block cells, value formats, built-in
// linetype names on borders, CSV export and the ACAD_TABLE DXF record arrive with the table commands and
// the DXF writer.

#include "core/model/UDrawObject.h"
#include "entities/table/UCADTableGrid.h"

#include <memory>
#include <string>
#include <vector>

namespace ordax {

class TTableCellStyle;
class TTableStyle;
class TTableStyleLibrary;

// The point turned counter-clockwise about the centre in the XY plane by the
// angle in degrees; z is kept.
TPoint3D RotatePointAbout(const TPoint3D& point, const TPoint3D& centre, double angleDeg);
// The lines of a cell text: CR LF and lone CR count as LF; a text ending with
// a line break has an empty last line.
using TLineArr = std::vector<std::string>;
TLineArr SplitTextLines(const std::string& text);
// Spreadsheet column name of a column index: 0 "A", 25 "Z", 26 "AA", 702 "AAA".
std::string ColumnLetters(int32_t index);

// One laid-out cell, in the table frame.
struct TTableLayoutCell {
    int32_t Row = 0;
    int32_t Col = 0;
    double X1 = 0.0; // left
    double X2 = 0.0; // right
    double Y1 = 0.0; // lower edge
    double Y2 = 0.0; // upper edge
    const TTableCellStyle* Style = nullptr; // owned by the table style or the layout
    std::string Text;
};

// One border segment, in the table frame.
struct TTableLayoutBorder {
    double X1 = 0.0;
    double Y1 = 0.0;
    double X2 = 0.0;
    double Y2 = 0.0;
    int32_t Color = 0;
    int32_t LineWeight = 0; // below 1: the table's own
    std::string Linetype;
};

class TTableLayout {
public:
    TTableLayout();
    ~TTableLayout();
    TTableLayout(const TTableLayout&) = delete;
    TTableLayout& operator=(const TTableLayout&) = delete;

    // The table style stood in for a missing one; the cells' styles point
    // into it.
    std::unique_ptr<TTableStyle> FallbackStyle;
    TPoint3D InsertPoint;
    double Rotation = 0.0; // degrees
    bool DirectionUp = false;
    std::vector<TTableLayoutCell> Cells;
    std::vector<TTableLayoutBorder> Borders;

    TPoint3D LocalToWorld(double x, double y) const;
};

class TCADTable : public TDrawObject {
public:
    // A 3 x 3 grid of the grid's default sizes at the origin, style "Standard".
    explicit TCADTable(TCADCanvas* canvas);
    ~TCADTable() override;

    std::unique_ptr<TTableGrid> Grid;
    std::string StyleName = "Standard";
    std::string Title; // shown in cell (0, 0) when not empty
    double Rotation = 0.0; // degrees, counter-clockwise about the insertion point
    TViewportParams LastViewParams;
    bool HasViewParams = false;
    bool DirectionUp = false; // taken from the style by every layout build

    TPoint3D GetInsertionPoint() const { return GetPoint(0); }
    void SetInsertionPoint(const TPoint3D& p);

    double TotalWidth() const;
    double TotalHeight() const;
    double DirectionSign() const { return DirectionUp ? 1.0 : -1.0; }
    // The upper edge of a row inside the grid, in the table frame.
    double RowTop(int32_t row) const;
    // Left edge of a column in the table frame.
    double ColumnLeft(int32_t col) const;
    // Vertex 1 := the far corner of the unrotated table, then the bounds.
    void UpdateCornerPoints();

    // The cell style of a cell by its row kind or named cell style, without
    // per-cell overrides; it belongs to the style.
    const TTableCellStyle& GetDefaultCellStyle(const TTableStyle& style, int32_t row, int32_t col) const;

    // World point to cell; false (row and column -1) outside the table. Edges
    // belong to the table, and a shared edge to the lower index.
    bool CellAtPoint(const TPoint3D& p, int32_t& row, int32_t& col) const;
    // World corners of a cell (z = 0 before the rotation).
    void GetCellCorners(int32_t row, int32_t col, TPoint3D& topLeft, TPoint3D& bottomRight) const;
    // World corners of the rectangle around rows row1..row2 and columns col1..col2.
    void GetRangeCorners(int32_t row1, int32_t col1, int32_t row2, int32_t col2, TPoint3D& topLeft,
                         TPoint3D& topRight, TPoint3D& bottomRight, TPoint3D& bottomLeft) const;

    // max(lines, 1) text lines of the cell style plus both vertical margins.
    static double RowHeightForLines(const TTableCellStyle& cellStyle, int32_t lines);
    const TTableCellStyle& ResolveRowCellStyle(const TTableStyle& style, int32_t row, const std::string& cellStyleName);
    // A new table's grid: title and header rows, then the data rows.
    void InitFromStyle(const TTableStyle& style, int32_t columns, int32_t dataRows, int32_t dataRowLines,
                       double columnWidth, const std::string& titleCellStyle, const std::string& headerCellStyle,
                       const std::string& dataCellStyle);

    // The layout under the named style of the library (a built-in "Standard"
    // when the library is null or lacks it). Takes the style's direction.
    std::unique_ptr<TTableLayout> BuildLayout(const TTableStyleLibrary* library);

    void Draw(TCADRenderContext& rc, const TViewportParams& vp) override;
    // Inside the table's rectangle, edges included.
    bool HitTestInterior(const TPoint3D& worldPoint) override;
    std::unique_ptr<TDrawObject> Clone() const override;
    void Move(const TPoint3D& delta) override;
    // Radians in, degrees added to Rotation (not normalised).
    void Rotate(const TPoint3D& centre, double angle) override;
    // Sizes scale; text heights and margins belong to the styles and stay.
    void Scale(const TPoint3D& centre, double factor) override;
    std::string GetTypeName() const override;
    // The insertion point, the three other corners, then the four edge midpoints.
    void GetGripPoints(TPoint3DArray& grips) const override;
    void MoveGripPoint(int32_t index, const TPoint3D& point) override;
    // The four corners and the first again.
    void GetOutlinePoints(TPoint3DArray& points) const override;
    void RecalcBounds() override;
    void SaveState(std::ostream& stream) override;
    void TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle) override;
    bool IsPickableInside() const override;
    void LoadState(std::istream& stream) override;

private:
    TPoint3D LocalToWorld(double x, double y) const;
    TPoint3D WorldToLocal(const TPoint3D& p) const;
    void ScaleSizes(double factor);
    int32_t ResolveColor(int32_t color) const;
    // The dash pattern of a border's linetype name; solid when unknown.
    TDashView BorderDashPattern(const std::string& linetype, const TViewportParams& vp) const;
    void DrawCellText(TCADRenderContext& rc, const TTableLayout& layout, const TTableLayoutCell& cell,
                      const TViewportParams& vp, double scale);
    // Column letters above and row numbers left of a selected table.
    void DrawRowAndColumnLabels(TCADRenderContext& rc, const TViewportParams& vp);
};

} // namespace ordax
