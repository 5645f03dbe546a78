#pragma once

// The rows of the owner-drawn property grid: one property line each, with a
// caption, a value shown and edited according to the row's kind, a category
// band it is listed under and a nesting level under the row above it. A row
// only stores values; every change of a shown value tells the collection,
// which tells its owner (the grid) to repaint.

#include "core/render/UGraphics.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

enum TZNPropKind : int32_t { pkText, pkCheck, pkColor, pkList, pkReadOnly, pkButton, pkNav };

// The colour that stands for "no colour": a list entry without a swatch.
inline constexpr TColor ZNNoColor = 0x1FFFFFFF;

class TZNInspectorRow;
class TZNInspectorRows;

// The entries of a list row, each with a colour in its object slot (0 when
// none was given). Every change runs OnChange once, a bulk change between
// BeginUpdate and EndUpdate once at its end.
class TZNItemList {
public:
    struct TEntry {
        std::string Text;
        TColor Color = 0;
    };

    int32_t Count() const { return static_cast<int32_t>(FEntries.size()); }
    bool Empty() const { return FEntries.empty(); }
    // Empty text outside the list.
    const std::string& operator[](int32_t index) const;
    // 0 for an entry without a colour; ZNNoColor outside the list.
    TColor ColorAt(int32_t index) const;
    const std::vector<TEntry>& Entries() const { return FEntries; }
    // -1 when absent; compared exactly.
    int32_t IndexOf(const std::string& text) const;

    void Add(const std::string& text, TColor color = 0);
    void Insert(int32_t index, const std::string& text, TColor color = 0);
    void Delete(int32_t index);
    void Clear();
    void Assign(const TZNItemList& source);
    void Assign(const std::vector<std::string>& texts);
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();

    std::function<void()> OnChange;

private:
    std::vector<TEntry> FEntries;
    int32_t FUpdateCount = 0;
    bool FChangedInUpdate = false;

    void Changed();
};

// What the collection tells the grid that owns it.
class TZNInspectorRowsOwner {
public:
    virtual void RowsChanged() = 0;
    // The row is about to leave the collection.
    virtual void RowRemoved(TZNInspectorRow* row) = 0;

protected:
    ~TZNInspectorRowsOwner() = default;
};

class TZNInspectorRow {
public:
    explicit TZNInspectorRow(TZNInspectorRows* collection);
    TZNInspectorRow(const TZNInspectorRow&) = delete;
    TZNInspectorRow& operator=(const TZNInspectorRow&) = delete;
    ~TZNInspectorRow();

    TZNInspectorRows* Collection() const { return FCollection; }
    int32_t Index() const { return FIndex; }
    // Caption, else "TZNInspectorRow".
    std::string DisplayName() const;

    const std::string& Category() const { return FCategory; }
    void SetCategory(const std::string& value);
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value);
    TZNPropKind Kind() const { return FKind; }
    void SetKind(TZNPropKind value);
    const std::string& Text() const { return FText; }
    void SetText(const std::string& value);
    bool Checked() const { return FChecked; }
    void SetChecked(bool value);
    TColor ColorValue() const { return FColorValue; }
    void SetColorValue(TColor value);
    int32_t ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int32_t value);
    TZNItemList& Items() { return FItems; }
    const TZNItemList& Items() const { return FItems; }
    void SetItems(const TZNItemList& value) { FItems.Assign(value); }
    int32_t Level() const { return FLevel; }
    void SetLevel(int32_t value);
    bool Expanded() const { return FExpanded; }
    void SetExpanded(bool value);
    bool ShowSwatches() const { return FShowSwatches; }
    void SetShowSwatches(bool value);
    TColor ItemColor(int32_t index) const { return FItems.ColorAt(index); }

    // Stored for the user; changing them repaints nothing.
    std::string Hint;
    bool TextReadOnly = false;
    int64_t Tag = 0;
    void* Data = nullptr; // neither owned nor freed

    void Assign(const TZNInspectorRow& source);

private:
    friend class TZNInspectorRows;

    TZNInspectorRows* FCollection;
    int32_t FIndex = -1;
    std::string FCategory = "General";
    std::string FCaption;
    TZNPropKind FKind = pkText;
    std::string FText;
    bool FChecked = false;
    TColor FColorValue = 0;
    int32_t FItemIndex = -1;
    TZNItemList FItems;
    int32_t FLevel = 0;
    bool FExpanded = true;
    bool FShowSwatches = false;

    template <typename T>
    void Store(T& field, const T& value);
    void ItemsChanged();
    void Changed();
};

// The grid's rows, in display order within their categories.
class TZNInspectorRows {
public:
    explicit TZNInspectorRows(TZNInspectorRowsOwner* owner = nullptr) : FOwner(owner) {}
    TZNInspectorRows(const TZNInspectorRows&) = delete;
    TZNInspectorRows& operator=(const TZNInspectorRows&) = delete;
    ~TZNInspectorRows();

    int32_t Count() const { return static_cast<int32_t>(FRows.size()); }
    // Null outside the collection.
    TZNInspectorRow* Items(int32_t index) const;
    TZNInspectorRow* operator[](int32_t index) const { return Items(index); }
    TZNInspectorRow* Add();
    // Ignored outside the collection.
    void Delete(int32_t index);
    void Clear();
    // Rows made like the source's, each by its Assign.
    void Assign(const TZNInspectorRows& source);

    // While open, row changes tell the owner nothing; closing tells it once.
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();

    // A row or the whole collection changed (row may be null).
    void Update(TZNInspectorRow* row);

private:
    TZNInspectorRowsOwner* FOwner;
    std::vector<std::unique_ptr<TZNInspectorRow>> FRows;
    int32_t FUpdateCount = 0;

    void Renumber(int32_t from);
};

} // namespace ordax
