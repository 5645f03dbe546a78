#pragma once

// Table styles: the named look of table entities, and the drawing's ordered
// library of them with the built-in "Standard", "Schedule" and "Legend".
// A table style holds its three own cell styles (title, header, data) and any
// further named ones; a cell style holds the text, fill, margins and the six
// borders of a cell.
// TODO: masked copies of cell styles (per-cell overrides) and the value
// formats of table cells arrive with the cell format dialog and DXF output.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

enum TTableCellDataType : int32_t {
    tdtGeneral, tdtAngle, tdtCurrency, tdtDate, tdtDecimal, tdtPercentage, tdtPoint, tdtText, tdtWhole
};

enum TTableBorderKind : int32_t { tbkTop, tbkHorzInside, tbkBottom, tbkLeft, tbkVertInside, tbkRight };
inline constexpr int32_t TableBorderKindCount = 6;

enum TTableCellAlignment : int32_t {
    tcaTopLeft, tcaTopCenter, tcaTopRight,
    tcaMiddleLeft, tcaMiddleCenter, tcaMiddleRight,
    tcaBottomLeft, tcaBottomCenter, tcaBottomRight
};

// The fill colour that means "no fill".
inline constexpr int32_t TableNoFill = 0x1FFFFFFF;

struct TTableBorder {
    bool Visible = true;
    int32_t LineWeight = -2; // hundredths of a millimetre; -1 ByLayer, -2 ByBlock, -3 Default
    std::string Linetype;
    int32_t Color = 0x2000000; // ByBlock
    bool DoubleLine = false;
    double Spacing = 1.5;
};

class TTableCellStyle {
public:
    TTableCellStyle() = default;

    std::string name;
    std::string textStyleName = "Standard";
    double textHeight = 2.5;
    int32_t textColor = 0x2000000; // ByBlock
    double textAngle = 0.0;        // degrees
    TTableCellAlignment alignment = tcaMiddleLeft;
    int32_t fillColor = TableNoFill;
    bool bold = false;
    bool italic = false;
    double marginH = 1.0;
    double marginV = 1.0;
    int32_t cellKind = 0; // 0 data, 1 label
    TTableCellDataType dataType = tdtGeneral;
    std::string format;
    bool mergeOnCreate = false;
    std::array<TTableBorder, TableBorderKindCount> Borders{};
    int32_t CellStyleId = 0;

    void Assign(const TTableCellStyle& source) { *this = source; }
    std::unique_ptr<TTableCellStyle> Clone() const { return std::make_unique<TTableCellStyle>(*this); }
};

class TTableStyle {
public:
    explicit TTableStyle(const std::string& styleName);

    std::string name;
    std::string description;
    bool flowUp = false;
    bool hasTitle = true;
    bool hasHeader = true;
    TTableCellStyle TitleStyle;
    TTableCellStyle HeaderStyle;
    TTableCellStyle DataStyle;

    // Index 0 data, 1 header, 2 title, then the custom ones in list order.
    int32_t CellStyleCount() const { return static_cast<int32_t>(FCustomStyles.size()) + 3; }
    // Null outside 0 .. CellStyleCount - 1.
    TTableCellStyle* GetCellStyle(int32_t index);
    const TTableCellStyle* GetCellStyle(int32_t index) const;
    // Ownership passes.
    void AddCellStyle(std::unique_ptr<TTableCellStyle> style);
    // First in index order whose name matches, ASCII letter case ignored.
    const TTableCellStyle* FindCellStyle(const std::string& cellStyleName) const;

private:
    std::vector<std::unique_ptr<TTableCellStyle>> FCustomStyles;
};

class TTableStyleLibrary {
public:
    int32_t Count() const { return static_cast<int32_t>(FStyles.size()); }
    TTableStyle* GetStyle(int32_t index) const { return FStyles.at(static_cast<size_t>(index)).get(); }
    // Ownership passes; returns the style's index.
    int32_t Add(std::unique_ptr<TTableStyle> style);
    // First match in list order, ASCII letter case ignored; null when absent.
    TTableStyle* FindByName(const std::string& styleName) const;
    // "Standard" stays.
    void Delete(int32_t index);
    void Clear() { FStyles.clear(); }
    // Only "Standard" (no fills), "Schedule" (no title) and "Legend" (no
    // header, centred and filled data).
    void AddBuiltInStyles();

private:
    std::vector<std::unique_ptr<TTableStyle>> FStyles;
};

} // namespace ordax
