#include "core/render/USelectionManager.h"

namespace ordax {

void TSelectionManager::Add(TDrawObject* obj)
{
    if (obj == nullptr || obj->GetSelected())
        return;
    obj->SetSelected(true);
    // A listed object whose flag was cleared elsewhere: a second entry would
    // let commands work on it twice.
    if (FPositions.try_emplace(obj, FItems.size()).second)
        FItems.push_back(obj);
}

void TSelectionManager::Remove(TDrawObject* obj)
{
    if (obj == nullptr)
        return;
    obj->SetSelected(false);
    const auto found = FPositions.find(obj);
    if (found == FPositions.end())
        return;
    FItems[found->second] = nullptr;
    ++FHoles;
    FPositions.erase(found);
    // Keeps a long run of removals from leaving the list mostly holes.
    if (FHoles > 64 && static_cast<size_t>(FHoles) * 2 > FItems.size())
        Compact();
}

void TSelectionManager::Clear()
{
    for (TDrawObject* obj : FItems)
        if (obj != nullptr)
            obj->SetSelected(false);
    FItems.clear();
    FHoles = 0;
    FPositions.clear();
}

TDrawObject* TSelectionManager::GetItem(int32_t index)
{
    const TDrawObjectRefList& items = Items();
    return index >= 0 && static_cast<size_t>(index) < items.size() ? items[index] : nullptr;
}

void TSelectionManager::Reserve(int32_t count)
{
    if (count <= 0)
        return;
    FItems.reserve(static_cast<size_t>(count));
    FPositions.reserve(static_cast<size_t>(count));
}

const TDrawObjectRefList& TSelectionManager::Items()
{
    Compact();
    return FItems;
}

void TSelectionManager::Compact()
{
    if (FHoles == 0)
        return;
    size_t kept = 0;
    for (TDrawObject* obj : FItems) {
        if (obj == nullptr)
            continue;
        FPositions[obj] = kept;
        FItems[kept++] = obj;
    }
    FItems.resize(kept);
    FHoles = 0;
}

} // namespace ordax
