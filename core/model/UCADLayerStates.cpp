#include "core/model/UCADLayerStates.h"

#include "core/model/UTextCompare.h"

namespace ordax {

TCADLayerState::TCADLayerState(const std::string& stateName)
    : name(stateName)
{
}

void TCADLayerState::Assign(const TCADLayerState& other)
{
    name = other.name;
    description = other.description;
    currentLayer = other.currentLayer;
    mask = other.mask;
    layers = other.layers;
}

int32_t TCADLayerState::IndexOfLayer(const std::string& layerName) const
{
    for (size_t i = 0; i < layers.size(); ++i)
        if (SameTextAscii(layers[i].name, layerName))
            return static_cast<int32_t>(i);
    return -1;
}

TCADLayerState* TCADLayerStateList::Add(const std::string& name)
{
    FStates.push_back(std::make_unique<TCADLayerState>(name));
    return FStates.back().get();
}

void TCADLayerStateList::Delete(int32_t index)
{
    if (index >= 0 && static_cast<size_t>(index) < FStates.size())
        FStates.erase(FStates.begin() + index);
}

void TCADLayerStateList::Assign(const TCADLayerStateList& other)
{
    if (&other == this)
        return;
    Clear();
    for (const auto& state : other.FStates)
        Add(state->name)->Assign(*state);
}

int32_t TCADLayerStateList::IndexOfName(const std::string& name) const
{
    for (size_t i = 0; i < FStates.size(); ++i)
        if (SameTextAscii(FStates[i]->name, name))
            return static_cast<int32_t>(i);
    return -1;
}

TCADLayerState* TCADLayerStateList::FindByName(const std::string& name) const
{
    const int32_t index = IndexOfName(name);
    return index < 0 ? nullptr : FStates[static_cast<size_t>(index)].get();
}

} // namespace ordax
