#include "entities/legend/UCADLegendStyle.h"

#include "core/model/UTextCompare.h"

namespace ordax {

TLegendStyleLibrary::TLegendStyleLibrary()
{
    FStyles.push_back(std::make_unique<TLegendStyle>("Standard"));
}

int32_t TLegendStyleLibrary::IndexOf(const std::string& styleName) const
{
    for (int32_t i = 0; i < Count(); ++i)
        if (SameTextAscii(FStyles[static_cast<size_t>(i)]->name, styleName))
            return i;
    return -1;
}

TLegendStyle* TLegendStyleLibrary::FindByName(const std::string& styleName) const
{
    const int32_t index = IndexOf(styleName);
    return index >= 0 ? GetStyle(index) : nullptr;
}

TLegendStyle* TLegendStyleLibrary::FindOrStandard(const std::string& styleName) const
{
    if (TLegendStyle* style = FindByName(styleName))
        return style;
    return FindByName("Standard");
}

const std::string& TLegendStyleLibrary::GetCurrentName()
{
    if (FindByName(CurrentName) == nullptr)
        CurrentName = "Standard";
    return CurrentName;
}

void TLegendStyleLibrary::SetCurrent(const std::string& styleName)
{
    if (const TLegendStyle* style = FindByName(styleName))
        CurrentName = style->name;
}

} // namespace ordax
