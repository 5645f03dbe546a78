#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

// A named selection of a drawing's layers for the layer manager: a property
// filter (Kind 0) selects layers by conditions on their properties, a group
// filter (Kind 1) selects the layers it lists. Filters nest through Parent.
class TLayerFilter {
public:
    TLayerFilter(const std::string& name, int32_t kind);

    std::string Name;
    std::string Parent; // empty for a top-level filter
    int32_t Kind;       // 0 property filter, 1 group filter
};

// The drawing's layer filters in insertion order; the list owns them.
class TLayerFilterList {
public:
    TLayerFilterList();
    ~TLayerFilterList();
    TLayerFilterList(const TLayerFilterList&) = delete;
    TLayerFilterList& operator=(const TLayerFilterList&) = delete;

    int32_t Count() const;
    // Throws when the index lies outside 0..Count-1.
    TLayerFilter* GetFilter(int32_t index) const;
    // Appends a new filter; the caller checks that the name is free.
    TLayerFilter* Add(const std::string& name, int32_t kind);
    // Frees every filter and forgets the current filter; ApplyToToolbar stays.
    void Clear();

    std::string CurrentFilter;   // filter selected in the layer manager
    bool ApplyToToolbar = false; // the toolbar's layer list follows CurrentFilter

private:
    std::vector<std::unique_ptr<TLayerFilter>> FItems;
};

} // namespace ordax
