#include "entities/table/UCADTableStyle.h"

#include "core/model/UTextCompare.h"

namespace ordax {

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
    Add(std::make_unique<TTableStyle>("Standard"));
    auto schedule = std::make_unique<TTableStyle>("Schedule");
    schedule->hasTitle = false;
    Add(std::move(schedule));
    auto legend = std::make_unique<TTableStyle>("Legend");
    legend->hasHeader = false;
    Add(std::move(legend));
}

} // namespace ordax
