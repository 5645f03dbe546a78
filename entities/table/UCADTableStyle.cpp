#include "entities/table/UCADTableStyle.h"

#include "core/model/UTextCompare.h"

namespace ordax {

namespace {

constexpr int32_t TitleFill = 0xE0E0E0;
constexpr int32_t HeaderFill = 0xF0F0F0;

void InitOwnCellStyle(TTableCellStyle& style, const char* cellStyleName, double textHeight,
                      TTableCellAlignment alignment, int32_t fillColor, bool bold, int32_t cellKind)
{
    style.name = cellStyleName;
    style.textHeight = textHeight;
    style.alignment = alignment;
    style.fillColor = fillColor;
    style.bold = bold;
    style.cellKind = cellKind;
}

} // namespace

TTableStyle::TTableStyle(const std::string& styleName) : name(styleName)
{
    InitOwnCellStyle(TitleStyle, "Title", 3.5, tcaMiddleCenter, TitleFill, true, 1);
    TitleStyle.mergeOnCreate = true;
    InitOwnCellStyle(HeaderStyle, "Header", 2.5, tcaMiddleCenter, HeaderFill, true, 1);
    InitOwnCellStyle(DataStyle, "Data", 2.5, tcaMiddleLeft, TableNoFill, false, 0);
}

TTableCellStyle* TTableStyle::GetCellStyle(int32_t index)
{
    return const_cast<TTableCellStyle*>(static_cast<const TTableStyle*>(this)->GetCellStyle(index));
}

const TTableCellStyle* TTableStyle::GetCellStyle(int32_t index) const
{
    switch (index) {
    case 0: return &DataStyle;
    case 1: return &HeaderStyle;
    case 2: return &TitleStyle;
    default:
        if (index < 3 || index >= CellStyleCount())
            return nullptr;
        return FCustomStyles[static_cast<size_t>(index - 3)].get();
    }
}

void TTableStyle::AddCellStyle(std::unique_ptr<TTableCellStyle> style)
{
    if (style)
        FCustomStyles.push_back(std::move(style));
}

const TTableCellStyle* TTableStyle::FindCellStyle(const std::string& cellStyleName) const
{
    for (int32_t i = 0; i < CellStyleCount(); ++i)
        if (const TTableCellStyle* style = GetCellStyle(i); SameTextAscii(style->name, cellStyleName))
            return style;
    return nullptr;
}

int32_t TTableStyleLibrary::Add(std::unique_ptr<TTableStyle> style)
{
    FStyles.push_back(std::move(style));
    return Count() - 1;
}

TTableStyle* TTableStyleLibrary::FindByName(const std::string& styleName) const
{
    for (const auto& style : FStyles)
        if (SameTextAscii(style->name, styleName))
            return style.get();
    return nullptr;
}

void TTableStyleLibrary::Delete(int32_t index)
{
    TTableStyle* style = GetStyle(index);
    if (SameTextAscii(style->name, "Standard"))
        return;
    FStyles.erase(FStyles.begin() + index);
}

void TTableStyleLibrary::AddBuiltInStyles()
{
    Clear();
    auto standard = std::make_unique<TTableStyle>("Standard");
    standard->TitleStyle.fillColor = TableNoFill;
    standard->HeaderStyle.fillColor = TableNoFill;
    standard->DataStyle.fillColor = TableNoFill;
    Add(std::move(standard));
    auto schedule = std::make_unique<TTableStyle>("Schedule");
    schedule->hasTitle = false;
    Add(std::move(schedule));
    auto legend = std::make_unique<TTableStyle>("Legend");
    legend->hasHeader = false;
    legend->DataStyle.alignment = tcaMiddleCenter;
    legend->DataStyle.fillColor = HeaderFill;
    Add(std::move(legend));
}

} // namespace ordax
