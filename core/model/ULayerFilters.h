#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

// One condition of a property filter: a layer property and the text its
// value must match.
struct TLayerFilterRow {
    std::string Field;
    std::string Value;
};
using TLayerFilterRows = std::vector<TLayerFilterRow>;

// A named selection of a drawing's layers for the layer manager: a property
// filter (Kind 0) selects layers by conditions on their properties, a group
// filter (Kind 1) selects the layers it lists. Filters nest through Parent.
class TLayerFilter {
public:
    TLayerFilter(const std::string& name, int32_t kind);

    std::string Name;
    std::string Parent; // empty for a top-level filter
    int32_t Kind;       // 0 property filter, 1 group filter
    std::vector<std::string> Layers; // a group filter's layer names
    TLayerFilterRows Rows;           // a property filter's conditions
};

// The text form of a property filter: field=="value" terms joined by " AND ".
std::string LayerFilterExpression(const TLayerFilterRows& rows);
// The rows of such a text; false, with `rows` empty, for anything else.
bool ParseLayerFilterExpression(std::string_view text, TLayerFilterRows& rows);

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
    // The filter of that name (ASCII case ignored), null when none.
    TLayerFilter* FindByName(std::string_view name) const;
    // Frees every filter and forgets the current filter; ApplyToToolbar stays.
    void Clear();

    std::string CurrentFilter;   // filter selected in the layer manager
    bool ApplyToToolbar = false; // the toolbar's layer list follows CurrentFilter

private:
    std::vector<std::unique_ptr<TLayerFilter>> FItems;
};

} // namespace ordax
