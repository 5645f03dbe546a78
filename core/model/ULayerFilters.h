#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

class TLayer;

// The layer properties a property filter tests, in column order.
enum TLayerFilterField : int32_t {
    lffStatus, lffName, lffOn, lffFreeze, lffLock, lffPlot, lffColor, lffLinetype, lffLineweight,
    lffTransparency, lffNewVPFreeze, lffDescription
};
inline constexpr int32_t LayerFilterFieldCount = 12;

// One cell per field; an empty cell (after trimming) places no condition.
using TLayerFilterRow = std::array<std::string, LayerFilterFieldCount>;
using TLayerFilterRows = std::vector<TLayerFilterRow>;

// Layer names kept sorted and free of duplicates, both ignoring ASCII case.
class TLayerNameList {
public:
    // A name already listed (in any case) is ignored.
    void Add(const std::string& name);
    // -1 when the name is not listed.
    int32_t IndexOf(const std::string& name) const;
    void Delete(int32_t index);
    void Clear() { FNames.clear(); }
    int32_t Count() const { return static_cast<int32_t>(FNames.size()); }
    const std::string& operator[](int32_t index) const { return FNames[static_cast<size_t>(index)]; }
    const std::vector<std::string>& Strings() const { return FNames; }

private:
    std::vector<std::string> FNames;
};

// A named selection of a drawing's layers for the layer manager: a property
// filter (Kind 0) selects layers by conditions on their properties, a group
// filter (Kind 1) selects the layers it lists. Filters nest through Parent.
class TLayerFilter {
public:
    TLayerFilter(const std::string& name, int32_t kind);
    // Copies name, parent, kind, layer names and rows.
    void Assign(const TLayerFilter& source);
    // Whether the filter shows the layer (its parents are not asked).
    bool Matches(const TLayer* layer) const;

    std::string Name;
    std::string Parent; // empty for a top-level filter
    int32_t Kind;       // 0 property filter, 1 group filter
    TLayerNameList LayerNames; // group filter
    // Property filter: rows are alternatives; the cells of a row must all hold.
    TLayerFilterRows Rows;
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
    // A deep copy of another list (null: emptied).
    void Assign(const TLayerFilterList* source);
    // Names compare ignoring ASCII case; -1 / null when absent.
    int32_t IndexOf(const std::string& name) const;
    TLayerFilter* FindByName(const std::string& name) const;
    // Appends the direct children of the named filter, in list order.
    void GetChildren(const std::string& name, std::vector<TLayerFilter*>& list) const;
    // Deletes the filter with its whole subtree.
    void Delete(TLayerFilter* filter);
    // Children follow the new name, and so does the current filter.
    void RenameFilter(TLayerFilter* filter, const std::string& newName);
    // Group filters listing the old layer name list the new one instead.
    void RenameLayer(const std::string& oldName, const std::string& newName);
    // "Group Filter" or "Properties Filter" followed by the first free number.
    std::string MakeUniqueName(int32_t kind) const;
    // The filter and each of its ancestors show the layer; a chain of parents
    // is followed for at most 64 filters.
    bool MatchesWithParents(const TLayerFilter* filter, const TLayer* layer) const;

    std::string CurrentFilter;   // filter selected in the layer manager
    bool ApplyToToolbar = false; // the toolbar's layer list follows CurrentFilter

private:
    std::vector<std::unique_ptr<TLayerFilter>> FItems;
};

// The expression text of rows: KEYWORD=="value" terms joined by " AND ", rows
// joined by " OR ". A double quote inside a value is written doubled.
std::string LayerFilterExpression(const TLayerFilterRows& rows);
// The rows of an expression text; false on a syntax error or when no row
// results (the rows read up to an error stay in `rows`).
bool ParseLayerFilterExpression(const std::string& text, TLayerFilterRows& rows);
// The text of one property of a layer as filters compare it.
std::string LayerFieldText(const TLayer* layer, TLayerFilterField field, bool used);
bool RowIsEmpty(const TLayerFilterRow& row);

} // namespace ordax
