#include "core/model/UCADBlock.h"

#include "core/model/UTextCompare.h"

#include <algorithm>

namespace ordax {

TCADBlock::TCADBlock(const std::string& blockName, const TPoint3D& basePoint)
    : name(blockName), origin(basePoint)
{
}

int32_t TCADBlock::AddObject(std::unique_ptr<TDrawObject> obj) { return Entities.Add(std::move(obj)); }

void TCADBlock::DeleteObject(int32_t index) { Entities.Delete(index); }

void TCADBlock::ClearObjects() { Entities.Clear(); }

TCADBlock* TCADBlockList::Get(int32_t index) const
{
    return index >= 0 && index < Count() ? FItems[index].get() : nullptr;
}

int32_t TCADBlockList::Add(std::unique_ptr<TCADBlock> block)
{
    FItems.push_back(std::move(block));
    return Count() - 1;
}

int32_t TCADBlockList::IndexOf(const TCADBlock* block) const
{
    if (block == nullptr)
        return -1;
    const auto at = std::find_if(FItems.begin(), FItems.end(),
                                 [block](const std::unique_ptr<TCADBlock>& item) { return item.get() == block; });
    return at != FItems.end() ? static_cast<int32_t>(at - FItems.begin()) : -1;
}

void TCADBlockList::Delete(int32_t index) { Extract(index).reset(); }

std::unique_ptr<TCADBlock> TCADBlockList::Extract(int32_t index)
{
    if (index < 0 || index >= Count())
        return nullptr;
    std::unique_ptr<TCADBlock> block = std::move(FItems[index]);
    FItems.erase(FItems.begin() + index);
    return block;
}

void TCADBlockList::Clear() { FItems.clear(); }

int32_t TCADBlockList::IndexOfName(const std::string& blockName) const
{
    for (int32_t i = 0; i < Count(); ++i)
        if (FItems[i] != nullptr && SameTextAscii(FItems[i]->name, blockName))
            return i;
    return -1;
}

TCADBlock* TCADBlockList::FindByName(const std::string& blockName) const
{
    return Get(IndexOfName(blockName));
}

} // namespace ordax
