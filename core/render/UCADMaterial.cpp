#include "core/render/UCADMaterial.h"

#include "core/model/UTextCompare.h"

namespace ordax {

TCADMaterial* TCADMaterialList::Get(int32_t index) const
{
    return index >= 0 && index < Count() ? FItems[size_t(index)].get() : nullptr;
}

int32_t TCADMaterialList::Add(std::unique_ptr<TCADMaterial> material)
{
    if (!material)
        return -1;
    FItems.push_back(std::move(material));
    return Count() - 1;
}

void TCADMaterialList::Delete(int32_t index)
{
    if (index >= 0 && index < Count())
        FItems.erase(FItems.begin() + index);
}

TCADMaterial* TCADMaterialList::FindByName(const std::string& name) const
{
    for (const auto& material : FItems) {
        if (SameTextAscii(material->Name, name))
            return material.get();
    }
    return nullptr;
}

void TCADMaterialList::EnsureDefault()
{
    if (FindByName(DefaultMaterialName))
        return;
    auto material = std::make_unique<TCADMaterial>();
    material->Name = DefaultMaterialName;
    Add(std::move(material));
}

} // namespace ordax
