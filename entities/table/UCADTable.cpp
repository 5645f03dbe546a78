#include "entities/table/UCADTable.h"

#include "core/model/UCADTextStyle.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "core/model/ULayers.h"
#include "core/model/ULinetypes.h"
#include "core/model/UTextCompare.h"
#include "core/render/UCADRenderContext.h"
#include "core/render/UGraphics.h"
#include "entities/basic/UEntitySnapshot.h"
#include "entities/table/UCADTableStyle.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <istream>
#include <numbers>
#include <ostream>

namespace ordax {

namespace {

constexpr int32_t GripCount = 8;
constexpr double MinGripExtent = 0.1;
constexpr double MarginShare = 0.2; // a margin never takes more than this share of the cell

const TEntityClassRegistration TableClass("Table", [](TCADCanvas* canvas) -> std::unique_ptr<TDrawObject> {
    return std::make_unique<TCADTable>(canvas);
});

bool IsLeftAlignment(TTableCellAlignment a) { return a == tcaTopLeft || a == tcaMiddleLeft || a == tcaBottomLeft; }
bool IsRightAlignment(TTableCellAlignment a) { return a == tcaTopRight || a == tcaMiddleRight || a == tcaBottomRight; }
bool IsTopAlignment(TTableCellAlignment a) { return a == tcaTopLeft || a == tcaTopCenter || a == tcaTopRight; }
bool IsBottomAlignment(TTableCellAlignment a)
{
    return a == tcaBottomLeft || a == tcaBottomCenter || a == tcaBottomRight;
}

int32_t RoundToInt(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

// The screen font of a text style: SHX styles show in Arial.
std::string CellFontName(const TCADTextStyleLibrary* styles, const std::string& textStyleName)
{
    if (styles == nullptr)
        return "Arial";
    const TCADTextStyle* style = styles->FindByName(textStyleName);
    if (style == nullptr || style->fontName.empty())
        return "Arial";
    std::string font = style->fontName;
    const size_t dot = font.find_last_of('.');
    if (dot != std::string::npos && font.find_first_of("/\\", dot) == std::string::npos) {
        std::string extension = font.substr(dot);
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        if (extension == ".shx")
            return "Arial";
        font.erase(dot);
    }
    return font;
}

// Appends one border edge of a cell unless the border is hidden; a double
// line becomes two segments half the spacing either side.
void AddBorderEdge(TTableLayout& layout, double x1, double y1, double x2, double y2, const TTableBorder& border)
{
    if (!border.Visible)
        return;
    auto add = [&](double dx, double dy) {
        layout.Borders.push_back(
            TTableLayoutBorder{x1 + dx, y1 + dy, x2 + dx, y2 + dy, border.Color, border.LineWeight, border.Linetype});
    };
    if (border.DoubleLine && border.Spacing > 0.0) {
        const double length = std::hypot(x2 - x1, y2 - y1);
        if (length == 0.0)
            return;
        const double nx = (y1 - y2) / length * border.Spacing / 2.0;
        const double ny = (x2 - x1) / length * border.Spacing / 2.0;
        add(nx, ny);
        add(-nx, -ny);
        return;
    }
    add(0.0, 0.0);
}

// A point of the table frame (x, y at the insertion point's height) in the world.
TPoint3D TableFrameToWorld(double x, double y, const TPoint3D& insertPoint, double rotation)
{
    const TPoint3D p{x, y, insertPoint.z};
    return rotation != 0.0 ? RotatePointAbout(p, insertPoint, rotation) : p;
}

// A border segment walked in pixels along its dash pattern (drawing units
// times dashScale); patterns shorter than 3 pixels draw solid.
void DrawDashedBorder(TCanvas& canvas, const TPoint& a, const TPoint& b, const TDashView& pattern, double dashScale)
{
    constexpr double MinPatternPixels = 3.0;
    constexpr int32_t MaxElements = 10000;
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double length = std::hypot(dx, dy);
    double patternLength = 0.0;
    for (int32_t i = 0; i < pattern.Count; ++i)
        patternLength += std::fabs(pattern.Data[i]) * dashScale;
    if (pattern.Count == 0 || patternLength < MinPatternPixels || length < 1.0) {
        canvas.MoveTo(a.X, a.Y);
        canvas.LineTo(b.X, b.Y);
        return;
    }
    auto at = [&](double t) {
        return TPoint{RoundToInt(a.X + dx * t / length), RoundToInt(a.Y + dy * t / length)};
    };
    double t = 0.0;
    for (int32_t k = 0; k < MaxElements && t < length; ++k) {
        const double element = pattern.Data[k % pattern.Count];
        const double m = std::fabs(element) * dashScale;
        if (element > 0.0) {
            const TPoint from = at(t);
            const TPoint to = at(std::min(t + m, length));
            canvas.MoveTo(from.X, from.Y);
            canvas.LineTo(to.X, to.Y);
        } else if (element == 0.0) {
            const TPoint dot = at(t);
            canvas.SetPixel(dot.X, dot.Y, canvas.Pen().Color);
        }
        t += std::max(m, 1.0);
    }
}

} // namespace

TPoint3D RotatePointAbout(const TPoint3D& point, const TPoint3D& centre, double angleDeg)
{
    const double a = angleDeg * std::numbers::pi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double dx = point.x - centre.x;
    const double dy = point.y - centre.y;
    return TPoint3D{centre.x + dx * c - dy * s, centre.y + dx * s + dy * c, point.z};
}

TLineArr SplitTextLines(const std::string& text)
{
    TLineArr lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            continue;
        }
        line += ch;
    }
    lines.push_back(std::move(line));
    return lines;
}

std::string ColumnLetters(int32_t index)
{
    std::string letters;
    int32_t n = std::max(index, 0);
    while (true) {
        letters.insert(letters.begin(), static_cast<char>('A' + n % 26));
        if (n / 26 == 0)
            break;
        n = n / 26 - 1;
    }
    return letters;
}

// ---- Layout ----------------------------------------------------------------------------

TTableLayout::TTableLayout() = default;
TTableLayout::~TTableLayout() = default;

TPoint3D TTableLayout::LocalToWorld(double x, double y) const
{
    return TableFrameToWorld(x, y, InsertPoint, Rotation);
}

// ---- Construction and frame ---------------------------------------------------------------

TCADTable::TCADTable(TCADCanvas* canvas) : TDrawObject(canvas), Grid(std::make_unique<TTableGrid>(3, 3))
{
    AddPoint(TPoint3D{});
    AddPoint(TPoint3D{});
    UpdateCornerPoints();
}

TCADTable::~TCADTable() = default;

void TCADTable::SetInsertionPoint(const TPoint3D& p)
{
    if (Points.empty())
        Points.push_back(p);
    else
        Points[0] = p;
    UpdateCornerPoints();
}

double TCADTable::TotalWidth() const
{
    double sum = 0.0;
    for (const double w : Grid->ColWidths)
        sum += w;
    return sum;
}

double TCADTable::TotalHeight() const
{
    double sum = 0.0;
    for (const double h : Grid->RowHeights)
        sum += h;
    return sum;
}

double TCADTable::RowTop(int32_t row) const
{
    const double y0 = GetInsertionPoint().y;
    double above = 0.0;
    for (int32_t r = 0; r < row; ++r)
        above += Grid->GetRowHeight(r);
    return DirectionUp ? y0 + above + Grid->GetRowHeight(row) : y0 - above;
}

double TCADTable::ColumnLeft(int32_t col) const
{
    double x = GetInsertionPoint().x;
    for (int32_t c = 0; c < col; ++c)
        x += Grid->GetColumnWidth(c);
    return x;
}

void TCADTable::UpdateCornerPoints()
{
    while (Points.size() < 2)
        Points.push_back(TPoint3D{});
    const TPoint3D p0 = Points[0];
    Points[1] = TPoint3D{p0.x + TotalWidth(), p0.y + DirectionSign() * TotalHeight(), p0.z};
    RecalcBounds();
}

TPoint3D TCADTable::LocalToWorld(double x, double y) const
{
    return TableFrameToWorld(x, y, GetInsertionPoint(), Rotation);
}

TPoint3D TCADTable::WorldToLocal(const TPoint3D& p) const
{
    return Rotation != 0.0 ? RotatePointAbout(p, GetInsertionPoint(), -Rotation) : p;
}

// ---- Cell styles ---------------------------------------------------------------------------

const TTableCellStyle& TCADTable::GetDefaultCellStyle(const TTableStyle& style, int32_t row, int32_t col) const
{
    if (Grid->IsInside(row, col) && !Grid->GetCell(row, col).cellStyle.empty())
        if (const TTableCellStyle* named = style.FindCellStyle(Grid->GetCell(row, col).cellStyle))
            return *named;
    if (row == 0 && style.hasTitle)
        return style.TitleStyle;
    if (style.hasHeader && row == (style.hasTitle ? 1 : 0))
        return style.HeaderStyle;
    return style.DataStyle;
}

double TCADTable::RowHeightForLines(const TTableCellStyle& cellStyle, int32_t lines)
{
    return std::max(lines, 1) * cellStyle.textHeight * 4.0 / 3.0 + 2.0 * cellStyle.marginV;
}

const TTableCellStyle& TCADTable::ResolveRowCellStyle(const TTableStyle& style, int32_t row,
                                                      const std::string& cellStyleName)
{
    if (const TTableCellStyle* named = style.FindCellStyle(cellStyleName))
        return *named;
    if (Grid->IsInside(row, 0))
        Grid->GetCell(row, 0).cellStyle.clear();
    return GetDefaultCellStyle(style, row, 0);
}

void TCADTable::InitFromStyle(const TTableStyle& style, int32_t columns, int32_t dataRows, int32_t dataRowLines,
                              double columnWidth, const std::string& titleCellStyle,
                              const std::string& headerCellStyle, const std::string& dataCellStyle)
{
    columns = std::max(columns, 1);
    dataRows = std::max(dataRows, 0);
    Grid->SetSize(dataRows + 2, columns);
    StyleName = style.name;
    Title.clear();
    for (int32_t c = 0; c < columns; ++c)
        Grid->SetColumnWidth(c, columnWidth);
    for (int32_t r = 0; r < Grid->RowCount(); ++r) {
        const std::string& wanted = r == 0 ? titleCellStyle : r == 1 ? headerCellStyle : dataCellStyle;
        for (int32_t c = 0; c < columns; ++c)
            Grid->GetCell(r, c).cellStyle.clear();
        const TTableCellStyle& byKind = GetDefaultCellStyle(style, r, 0);
        const TTableCellStyle& chosen = ResolveRowCellStyle(style, r, wanted);
        if (&chosen != &byKind)
            for (int32_t c = 0; c < columns; ++c)
                Grid->GetCell(r, c).cellStyle = chosen.name;
        Grid->SetRowHeight(r, RowHeightForLines(chosen, r <= 1 ? 1 : dataRowLines));
    }
    UpdateCornerPoints();
}

// ---- Geometry queries ---------------------------------------------------------------------

bool TCADTable::CellAtPoint(const TPoint3D& p, int32_t& row, int32_t& col) const
{
    row = -1;
    col = -1;
    const TPoint3D local = WorldToLocal(p);
    const TPoint3D p0 = GetInsertionPoint();
    const double yEnd = p0.y + DirectionSign() * TotalHeight();
    if (local.x < p0.x || local.x > p0.x + TotalWidth() || local.y < std::min(p0.y, yEnd) ||
        local.y > std::max(p0.y, yEnd))
        return false;
    for (int32_t r = 0; r < Grid->RowCount() && row < 0; ++r) {
        const double top = RowTop(r);
        if (top - Grid->GetRowHeight(r) <= local.y && local.y <= top)
            row = r;
    }
    double left = p0.x;
    for (int32_t c = 0; c < Grid->ColCount() && col < 0; ++c) {
        const double right = left + Grid->GetColumnWidth(c);
        if (left <= local.x && local.x <= right)
            col = c;
        left = right;
    }
    if (row < 0 || col < 0) {
        row = -1;
        col = -1;
        return false;
    }
    return true;
}

void TCADTable::GetCellCorners(int32_t row, int32_t col, TPoint3D& topLeft, TPoint3D& bottomRight) const
{
    const double left = ColumnLeft(col);
    const double top = RowTop(row);
    const TPoint3D p0 = GetInsertionPoint();
    topLeft = TPoint3D{left, top, 0.0};
    bottomRight = TPoint3D{left + Grid->GetColumnWidth(col), top - Grid->GetRowHeight(row), 0.0};
    if (Rotation != 0.0) {
        topLeft = RotatePointAbout(topLeft, p0, Rotation);
        bottomRight = RotatePointAbout(bottomRight, p0, Rotation);
    }
}

void TCADTable::GetRangeCorners(int32_t row1, int32_t col1, int32_t row2, int32_t col2, TPoint3D& topLeft,
                                TPoint3D& topRight, TPoint3D& bottomRight, TPoint3D& bottomLeft) const
{
    const double left = ColumnLeft(col1);
    double right = left;
    for (int32_t c = col1; c <= col2; ++c)
        right += Grid->GetColumnWidth(c);
    const double top = std::max(RowTop(row1), RowTop(row2));
    const double bottom =
        std::min(RowTop(row1) - Grid->GetRowHeight(row1), RowTop(row2) - Grid->GetRowHeight(row2));
    topLeft = TPoint3D{left, top, 0.0};
    topRight = TPoint3D{right, top, 0.0};
    bottomRight = TPoint3D{right, bottom, 0.0};
    bottomLeft = TPoint3D{left, bottom, 0.0};
    if (Rotation != 0.0) {
        const TPoint3D p0 = GetInsertionPoint();
        for (TPoint3D* corner : {&topLeft, &topRight, &bottomRight, &bottomLeft})
            *corner = RotatePointAbout(*corner, p0, Rotation);
    }
}

// ---- Layout build ------------------------------------------------------------------------

std::unique_ptr<TTableLayout> TCADTable::BuildLayout(const TTableStyleLibrary* library)
{
    auto layout = std::make_unique<TTableLayout>();
    layout->InsertPoint = GetInsertionPoint();
    layout->Rotation = Rotation;
    const TTableStyle* style = library != nullptr ? library->FindByName(StyleName) : nullptr;
    if (style == nullptr) {
        layout->FallbackStyle = std::make_unique<TTableStyle>("Standard");
        style = layout->FallbackStyle.get();
    }
    if (DirectionUp != style->flowUp) {
        DirectionUp = style->flowUp;
        UpdateCornerPoints();
    }
    layout->DirectionUp = DirectionUp;

    const int32_t rows = Grid->RowCount();
    const int32_t cols = Grid->ColCount();
    const bool titleMerged = style->hasTitle && style->TitleStyle.mergeOnCreate;
    const double x0 = GetInsertionPoint().x;
    const double totalWidth = TotalWidth();
    auto sameStyle = [&](int32_t r, int32_t c, const TTableCellStyle* d) {
        return Grid->IsInside(r, c) && &GetDefaultCellStyle(*style, r, c) == d;
    };
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < cols; ++c) {
            const TTableCell& cell = Grid->GetCell(r, c);
            if ((titleMerged && r == 0 && c > 0) || cell.Covered)
                continue;
            TTableLayoutCell item;
            item.Row = r;
            item.Col = c;
            item.X1 = ColumnLeft(c);
            int32_t spanC = 0;
            if (titleMerged && r == 0) {
                spanC = cols - 1;
                item.X2 = x0 + totalWidth;
            } else {
                spanC = std::min(cell.mergeRight, cols - 1 - c);
                item.X2 = item.X1;
                for (int32_t k = c; k <= c + spanC; ++k)
                    item.X2 += Grid->GetColumnWidth(k);
            }
            const int32_t spanR = std::max(0, std::min(cell.mergeDown, rows - 1 - r));
            const int32_t last = r + spanR;
            item.Y2 = std::max(RowTop(last), RowTop(r));
            item.Y1 = std::min(RowTop(last) - Grid->GetRowHeight(last), RowTop(r) - Grid->GetRowHeight(r));
            const TTableCellStyle* d = &GetDefaultCellStyle(*style, r, c);
            item.Style = d;
            item.Text = Grid->GetDisplayText(r, c);
            if (style->hasTitle && r == 0 && c == 0 && !Title.empty())
                item.Text = Title;

            // Between two cells of one style the shared edge is drawn once, by
            // the lower (or right) cell, as the inside border.
            const int32_t rowAbove = DirectionUp ? r + spanR + 1 : r - 1;
            const int32_t rowBelow = DirectionUp ? r - 1 : r + spanR + 1;
            const auto& borders = d->Borders;
            AddBorderEdge(*layout, item.X1, item.Y2, item.X2, item.Y2,
                          borders[sameStyle(rowAbove, c, d) ? tbkHorzInside : tbkTop]);
            if (!sameStyle(rowBelow, c, d))
                AddBorderEdge(*layout, item.X1, item.Y1, item.X2, item.Y1, borders[tbkBottom]);
            AddBorderEdge(*layout, item.X1, item.Y2, item.X1, item.Y1,
                          borders[sameStyle(r, c - 1, d) ? tbkVertInside : tbkLeft]);
            if (!sameStyle(r, c + spanC + 1, d))
                AddBorderEdge(*layout, item.X2, item.Y2, item.X2, item.Y1, borders[tbkRight]);
            layout->Cells.push_back(std::move(item));
        }
    }
    return layout;
}

// ---- Drawing ---------------------------------------------------------------------------------

TDashView TCADTable::BorderDashPattern(const std::string& linetype, const TViewportParams& vp) const
{
    if (linetype.empty() || SameTextAscii(linetype, "ByBlock"))
        return GetDashPattern(vp.LinetypeList);
    if (SameTextAscii(linetype, "ByLayer"))
        return GetLayer() != nullptr ? GetBuiltinDashPattern(GetLayer()->lineType) : GetDashPattern(vp.LinetypeList);
    if (vp.LinetypeList != nullptr && !SameTextAscii(linetype, "Continuous"))
        if (const TLinetypeEntry* entry = vp.LinetypeList->FindByName(linetype))
            return entry->GetPatternInfo();
    return GetBuiltinDashPattern(ltSolid);
}

int32_t TCADTable::ResolveColor(int32_t color) const
{
    if (color == ColorByBlock)
        return GetEffectiveColor();
    if (color == ColorByLayer)
        return GetLayer() != nullptr ? GetLayer()->color : GetEffectiveColor();
    return color;
}

void TCADTable::Draw(TCADRenderContext& rc, const TViewportParams& vp)
{
    // On an OpenGL view the table paints in the raster pass only.
    if (PointCount() < 2 || (rc.IsOpenGL() && !rc.IsSuspended()))
        return;
    TCanvas* canvas = rc.GetMeasureCanvas();
    LastViewParams = vp;
    HasViewParams = true;
    const double scale = (vp.ScaleX + vp.ScaleY) / 2.0;
    const std::unique_ptr<TTableLayout> layout = BuildLayout(vp.TableStyleLibrary);
    auto toScreen = [&](double x, double y) { return WorldToScreen(layout->LocalToWorld(x, y), vp); };

    if (canvas != nullptr) {
        for (const TTableLayoutCell& cell : layout->Cells) {
            if (cell.Style->fillColor == TableNoFill)
                continue;
            canvas->Brush().Color = ResolveColor(cell.Style->fillColor);
            canvas->Brush().Style = TBrushStyle::bsSolid;
            canvas->Pen().Style = TPenStyle::psClear;
            const std::array<TPoint, 4> corners{toScreen(cell.X1, cell.Y2), toScreen(cell.X2, cell.Y2),
                                                toScreen(cell.X2, cell.Y1), toScreen(cell.X1, cell.Y1)};
            canvas->Polygon(corners);
        }
        const double dashScale = GetLinetypeScaleFactor(vp);
        for (const TTableLayoutBorder& border : layout->Borders) {
            canvas->Pen().Style = TPenStyle::psSolid;
            canvas->Pen().Color = ResolveColor(border.Color);
            canvas->Pen().Width = border.LineWeight >= 1
                                      ? (rc.LineweightScale > 0.0
                                             ? LineweightToPixelsScaled(border.LineWeight, rc.LineweightScale)
                                             : LineweightToPixels(border.LineWeight, rc.ShowLineweights))
                                      : GetPenWidth(rc);
            DrawDashedBorder(*canvas, toScreen(border.X1, border.Y1), toScreen(border.X2, border.Y2),
                             BorderDashPattern(border.Linetype, vp), dashScale);
        }
        canvas->Pen().Width = 1;
        canvas->Pen().Style = TPenStyle::psSolid;
    }
    for (const TTableLayoutCell& cell : layout->Cells)
        if (!cell.Text.empty())
            DrawCellText(rc, *layout, cell, vp, scale);
    if (Selected && rc.IsOpenGL())
        DrawRowAndColumnLabels(rc, vp);
}

void TCADTable::DrawRowAndColumnLabels(TCADRenderContext& rc, const TViewportParams& vp)
{
    constexpr int32_t LabelColor = 0x00FFFF;
    constexpr int32_t LabelHeight = 11;
    constexpr int32_t ColumnLabelRise = 16;
    constexpr int32_t RowLabelGap = 6;
    const int32_t rows = Grid->RowCount();
    if (rows == 0)
        return;
    TFont& font = rc.Font();
    font.Name = "Arial";
    font.Style = 0;
    font.Color = LabelColor;
    font.Height = -LabelHeight;
    font.Orientation = 0;
    rc.Brush().Style = TBrushStyle::bsClear;
    const TPoint3D p0 = GetInsertionPoint();
    const double upperEdge = std::max(RowTop(rows - 1), RowTop(0));
    double left = p0.x;
    for (int32_t c = 0; c < Grid->ColCount(); ++c) {
        const double w = Grid->GetColumnWidth(c);
        const TPoint anchor = WorldToScreen(LocalToWorld(left + w / 2.0, upperEdge), vp);
        const std::string label = ColumnLetters(c);
        rc.TextOut(anchor.X - rc.TextWidth(label) / 2, anchor.Y - ColumnLabelRise, label);
        left += w;
    }
    for (int32_t r = 0; r < rows; ++r) {
        const TPoint anchor = WorldToScreen(LocalToWorld(p0.x, RowTop(r) - Grid->GetRowHeight(r) / 2.0), vp);
        const std::string label = std::to_string(r + 1);
        rc.TextOut(anchor.X - rc.TextWidth(label) - RowLabelGap, anchor.Y - rc.TextHeight(label) / 2, label);
    }
}

void TCADTable::DrawCellText(TCADRenderContext& rc, const TTableLayout& layout, const TTableLayoutCell& cell,
                             const TViewportParams& vp, double scale)
{
    const TTableCellStyle& s = *cell.Style;
    const double hm = std::min(MarginShare * (cell.X2 - cell.X1), s.marginH);
    const double vm = std::min(MarginShare * (cell.Y2 - cell.Y1), s.marginV);
    TFont& font = rc.Font();
    font.Name = CellFontName(vp.TextStyleLibrary, s.textStyleName);
    font.Style = (s.bold ? FontStyleBit(TFontStyle::fsBold) : 0) | (s.italic ? FontStyleBit(TFontStyle::fsItalic) : 0);
    font.Color = ResolveColor(s.textColor);
    const int32_t pixelHeight = std::max(1, RoundToInt(s.textHeight * scale));
    font.Height = -pixelHeight;
    font.Orientation = RoundToInt((Rotation + s.textAngle) * 10.0);
    rc.Brush().Style = TBrushStyle::bsClear;

    const TLineArr lines = SplitTextLines(cell.Text);
    int32_t lineHeight = rc.TextHeight("Ag");
    if (lineHeight < 1)
        lineHeight = pixelHeight;
    std::vector<int32_t> widths;
    int32_t maxWidth = 0;
    for (const std::string& line : lines) {
        widths.push_back(rc.TextWidth(line));
        maxWidth = std::max(maxWidth, widths.back());
    }
    const double blockHeight = static_cast<double>(lines.size()) * lineHeight;
    const double a = s.textAngle * std::numbers::pi / 180.0;
    const double w = (std::fabs(maxWidth * std::cos(a)) + std::fabs(blockHeight * std::sin(a))) / scale;
    const double h = (std::fabs(maxWidth * std::sin(a)) + std::fabs(blockHeight * std::cos(a))) / scale;
    const double cx = IsLeftAlignment(s.alignment)    ? cell.X1 + hm + w / 2.0
                      : IsRightAlignment(s.alignment) ? cell.X2 - hm - w / 2.0
                                                      : (cell.X1 + cell.X2) / 2.0;
    const double cy = IsTopAlignment(s.alignment)      ? cell.Y2 - vm - h / 2.0
                      : IsBottomAlignment(s.alignment) ? cell.Y1 + vm + h / 2.0
                                                       : (cell.Y1 + cell.Y2) / 2.0;
    const TPoint centre = WorldToScreen(layout.LocalToWorld(cx, cy), vp);
    const double b = (Rotation + s.textAngle) * std::numbers::pi / 180.0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const double dx = IsLeftAlignment(s.alignment)    ? -maxWidth / 2.0
                          : IsRightAlignment(s.alignment) ? maxWidth / 2.0 - widths[i]
                                                          : -widths[i] / 2.0;
        const double dy = static_cast<double>(i) * lineHeight - blockHeight / 2.0;
        rc.TextOut(RoundToInt(centre.X + dx * std::cos(b) + dy * std::sin(b)),
                   RoundToInt(centre.Y - dx * std::sin(b) + dy * std::cos(b)), lines[i]);
    }
    font.Orientation = 0;
}

// ---- Entity protocol --------------------------------------------------------------------------

bool TCADTable::HitTestInterior(const TPoint3D& worldPoint)
{
    int32_t row;
    int32_t col;
    return CellAtPoint(worldPoint, row, col);
}

std::unique_ptr<TDrawObject> TCADTable::Clone() const
{
    auto copy = std::make_unique<TCADTable>(GetCanvas());
    CopyPropertiesTo(*copy);
    copy->Grid->Assign(*Grid);
    copy->StyleName = StyleName;
    copy->Title = Title;
    copy->Rotation = Rotation;
    copy->SetInsertionPoint(GetInsertionPoint());
    return copy;
}

void TCADTable::Move(const TPoint3D& delta)
{
    TDrawObject::Move(delta);
    UpdateCornerPoints();
}

void TCADTable::Rotate(const TPoint3D& centre, double angle)
{
    Rotation += angle * DegreesPerRadian;
    TDrawObject::Rotate(centre, angle);
    UpdateCornerPoints();
}

void TCADTable::ScaleSizes(double factor)
{
    for (double& w : Grid->ColWidths)
        w *= factor;
    for (double& h : Grid->RowHeights)
        h *= factor;
}

void TCADTable::Scale(const TPoint3D& centre, double factor)
{
    ScaleSizes(factor);
    TDrawObject::Scale(centre, factor);
    UpdateCornerPoints();
}

std::string TCADTable::GetTypeName() const { return "Table"; }

void TCADTable::GetGripPoints(TPoint3DArray& grips) const
{
    TPoint3DArray corners;
    GetOutlinePoints(corners);
    grips.assign(corners.begin(), corners.begin() + 4);
    for (size_t i = 0; i < 4; ++i) {
        const TPoint3D& a = corners[i];
        const TPoint3D& b = corners[(i + 1) % 4];
        grips.push_back(TPoint3D{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0});
    }
}

void TCADTable::MoveGripPoint(int32_t index, const TPoint3D& point)
{
    if (index < 0 || index >= GripCount)
        return;
    const TPoint3D p0 = GetInsertionPoint();
    const TPoint3D local = WorldToLocal(point);
    const double width = TotalWidth();
    const double height = TotalHeight();
    const double dx = local.x - p0.x;
    const double dy = (local.y - p0.y) * DirectionSign();
    // A table without width or height has no proportions to keep.
    auto scaleColumns = [&] {
        if (width <= 0.0)
            return;
        for (double& w : Grid->ColWidths)
            w *= dx / width;
    };
    auto scaleRows = [&] {
        if (height <= 0.0)
            return;
        for (double& h : Grid->RowHeights)
            h *= dy / height;
    };
    switch (index) {
    case 0: Points[0] = point; break;
    case 1:
    case 5:
        if (dx > MinGripExtent)
            scaleColumns();
        break;
    case 3:
    case 6:
        if (dy > MinGripExtent)
            scaleRows();
        break;
    case 2:
        if (dx > MinGripExtent && dy > MinGripExtent) {
            scaleColumns();
            scaleRows();
        }
        break;
    default: break;
    }
    UpdateCornerPoints();
    NotifyChanged();
}

void TCADTable::GetOutlinePoints(TPoint3DArray& points) const
{
    const TPoint3D p0 = GetInsertionPoint();
    const double w = TotalWidth();
    const double sh = DirectionSign() * TotalHeight();
    points = {p0, LocalToWorld(p0.x + w, p0.y), LocalToWorld(p0.x + w, p0.y + sh), LocalToWorld(p0.x, p0.y + sh),
              p0};
}

void TCADTable::RecalcBounds()
{
    ++ChangeCount;
    ResetBox(Bounds);
    if (Points.empty())
        return;
    TPoint3DArray outline;
    GetOutlinePoints(outline);
    for (const TPoint3D& p : outline)
        ExpandBox(Bounds, p);
}

void TCADTable::TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle)
{
    ScaleSizes(scaleFactor);
    Rotation += angle * DegreesPerRadian;
    TDrawObject::TransformPoints(mapping, scaleFactor, angle);
    UpdateCornerPoints();
}

bool TCADTable::IsPickableInside() const { return true; }

// ---- Undo snapshot ------------------------------------------------------------------------------

namespace {

// A formula cell's text begins with "=", as SetCellText makes it; a snapshot
// that says otherwise is damaged.
void CheckSnapshotFormula(const TTableCell& cell)
{
    if (cell.IsFormula != 0 && cell.IsFormula != 1)
        throw EReadError(fmt::format("The table's undo snapshot holds the formula flag {}, which is neither 0 nor 1.",
                                     cell.IsFormula));
    if (cell.IsFormula == 1 && (cell.content.empty() || cell.content.front() != '='))
        throw EReadError("The table's undo snapshot marks a cell as a formula whose text does not begin with \"=\".");
}

} // namespace

void TCADTable::SaveState(std::ostream& stream)
{
    TDrawObject::SaveState(stream);
    WriteStreamDouble(stream, Rotation);
    WriteStreamInt32(stream, Grid->RowCount());
    WriteStreamInt32(stream, Grid->ColCount());
    for (const double w : Grid->ColWidths)
        WriteStreamDouble(stream, w);
    for (const double h : Grid->RowHeights)
        WriteStreamDouble(stream, h);
    WriteStreamString(stream, StyleName);
    WriteStreamString(stream, Title);
    for (int32_t r = 0; r < Grid->RowCount(); ++r)
        for (int32_t c = 0; c < Grid->ColCount(); ++c) {
            const TTableCell& cell = Grid->GetCell(r, c);
            WriteStreamString(stream, cell.content);
            WriteStreamInt32(stream, cell.IsFormula);
            WriteStreamString(stream, cell.cellStyle);
            WriteStreamInt32(stream, cell.mergeRight);
            WriteStreamInt32(stream, cell.mergeDown);
            WriteStreamBool(stream, false); // no per-cell style override
        }
    for (int32_t i = 0; i < Grid->RowCount() * Grid->ColCount(); ++i)
        WriteStreamString(stream, std::string()); // no block in the cell
}

void TCADTable::LoadState(std::istream& stream)
{
    LoadEntityState(*this, stream, [this](std::istream& own) {
        const double rotation = ReadStreamDouble(own);
        const int32_t rows = ReadStreamCount(own, "table row");
        const int32_t cols = ReadStreamCount(own, "table column");
        std::vector<double> widths;
        std::vector<double> heights;
        for (int32_t c = 0; c < cols; ++c)
            widths.push_back(ReadStreamDouble(own));
        for (int32_t r = 0; r < rows; ++r)
            heights.push_back(ReadStreamDouble(own));
        std::string styleName = ReadStreamString(own);
        std::string title = ReadStreamString(own);
        // Cells grow as they arrive, so a corrupt count fails at the stream's end.
        std::vector<TTableCell> cells;
        const int64_t cellCount = int64_t(rows) * int64_t(cols);
        for (int64_t i = 0; i < cellCount; ++i) {
            TTableCell cell;
            cell.content = ReadStreamString(own);
            cell.IsFormula = ReadStreamInt32(own);
            CheckSnapshotFormula(cell);
            cell.DisplayText = cell.IsFormula != 0 ? std::string() : cell.content;
            cell.cellStyle = ReadStreamString(own);
            cell.mergeRight = ReadStreamInt32(own);
            cell.mergeDown = ReadStreamInt32(own);
            if (ReadStreamBool(own))
                throw EReadError("The table's undo snapshot holds a cell style override, which cannot be read.");
            cells.push_back(std::move(cell));
        }
        for (int64_t i = 0; i < cellCount; ++i)
            if (!ReadStreamString(own).empty()) {
                // The block's placement in the cell is read past.
                ReadStreamDouble(own);
                ReadStreamDouble(own);
                ReadStreamBool(own);
                ReadStreamInt32(own);
            }

        // Merges are made again from the stored extents, so that covered
        // cells know their owner whatever the grid held before.
        auto grid = std::make_unique<TTableGrid>(rows, cols);
        grid->ColWidths = std::move(widths);
        grid->RowHeights = std::move(heights);
        struct TMergeExtent {
            int32_t Row, Col, Right, Down;
        };
        std::vector<TMergeExtent> merges;
        for (int32_t r = 0; r < rows; ++r)
            for (int32_t c = 0; c < cols; ++c) {
                TTableCell& cell = grid->GetCell(r, c);
                cell = std::move(cells[size_t(r) * size_t(cols) + size_t(c)]);
                if (cell.mergeRight > 0 || cell.mergeDown > 0)
                    merges.push_back(TMergeExtent{r, c, std::max(cell.mergeRight, 0), std::max(cell.mergeDown, 0)});
                cell.mergeRight = 0;
                cell.mergeDown = 0;
            }
        for (const TMergeExtent& m : merges)
            grid->MergeCells(m.Row, m.Col, m.Row + std::min(m.Down, rows), m.Col + std::min(m.Right, cols));
        Rotation = rotation;
        StyleName = std::move(styleName);
        Title = std::move(title);
        // Formula results are not part of the snapshot.
        grid->EvaluateFormulas();
        Grid = std::move(grid);
    });
    UpdateCornerPoints();
}

} // namespace ordax
