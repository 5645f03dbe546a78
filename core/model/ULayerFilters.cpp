#include "core/model/ULayerFilters.h"

#include "platform/Exception.h"

#include <fmt/format.h>

namespace ordax {

TLayerFilter::TLayerFilter(const std::string& name, int32_t kind)
    : Name(name), Kind(kind)
{
}

TLayerFilterList::TLayerFilterList() = default;

TLayerFilterList::~TLayerFilterList()
{
    Clear();
}

int32_t TLayerFilterList::Count() const
{
    return static_cast<int32_t>(FItems.size());
}

TLayerFilter* TLayerFilterList::GetFilter(int32_t index) const
{
    if (index < 0 || index >= Count())
        throw Exception(fmt::format("List index ({}) out of bounds.", index));
    return FItems[static_cast<size_t>(index)].get();
}

TLayerFilter* TLayerFilterList::Add(const std::string& name, int32_t kind)
{
    FItems.push_back(std::make_unique<TLayerFilter>(name, kind));
    return FItems.back().get();
}

void TLayerFilterList::Clear()
{
    FItems.clear();
    CurrentFilter.clear();
}

} // namespace ordax
