#include "civil/UAECSurfaceStyle.h"

#include "core/model/UTextCompare.h"

namespace ordax {

TSurfaceStyle* TSurfaceStyleLibrary::GetStyle(int32_t index) const
{
    return index >= 0 && index < Count() ? FStyles[static_cast<size_t>(index)].get() : nullptr;
}

TSurfaceStyle* TSurfaceStyleLibrary::Add(std::unique_ptr<TSurfaceStyle> style)
{
    FStyles.push_back(std::move(style));
    return FStyles.back().get();
}

TSurfaceStyle* TSurfaceStyleLibrary::FindByName(const std::string& name) const
{
    for (const auto& style : FStyles)
        if (SameTextAscii(style->Name, name))
            return style.get();
    return nullptr;
}

} // namespace ordax
