#include "ui/zninspector/zninspectorrows.h"

namespace ordax {

namespace {

const std::string EmptyText;
constexpr const char* DefaultCategory = "General";

} // namespace

// ---- Item list ------------------------------------------------------------------

const std::string& TZNItemList::operator[](int32_t index) const
{
    return index >= 0 && index < Count() ? FEntries[size_t(index)].Text : EmptyText;
}

TColor TZNItemList::ColorAt(int32_t index) const
{
    return index >= 0 && index < Count() ? FEntries[size_t(index)].Color : ZNNoColor;
}

int32_t TZNItemList::IndexOf(const std::string& text) const
{
    for (int32_t i = 0; i < Count(); ++i)
        if (FEntries[size_t(i)].Text == text)
            return i;
    return -1;
}

void TZNItemList::Add(const std::string& text, TColor color)
{
    FEntries.push_back({text, color});
    Changed();
}

void TZNItemList::Insert(int32_t index, const std::string& text, TColor color)
{
    const int32_t at = index < 0 || index > Count() ? Count() : index;
    FEntries.insert(FEntries.begin() + at, {text, color});
    Changed();
}

void TZNItemList::Delete(int32_t index)
{
    if (index < 0 || index >= Count())
        return;
    FEntries.erase(FEntries.begin() + index);
    Changed();
}

void TZNItemList::Clear()
{
    if (FEntries.empty())
        return;
    FEntries.clear();
    Changed();
}

void TZNItemList::Assign(const TZNItemList& source)
{
    if (&source != this)
        FEntries = source.FEntries;
    Changed();
}

void TZNItemList::Assign(const std::vector<std::string>& texts)
{
    FEntries.clear();
    for (const std::string& text : texts)
        FEntries.push_back({text, 0});
    Changed();
}

void TZNItemList::EndUpdate()
{
    if (FUpdateCount > 0)
        --FUpdateCount;
    if (FUpdateCount == 0 && FChangedInUpdate) {
        FChangedInUpdate = false;
        Changed();
    }
}

void TZNItemList::Changed()
{
    if (FUpdateCount > 0) {
        FChangedInUpdate = true;
        return;
    }
    if (OnChange)
        OnChange();
}

// ---- Row --------------------------------------------------------------------------

TZNInspectorRow::TZNInspectorRow(TZNInspectorRows* collection) : FCollection(collection)
{
    FItems.OnChange = [this] { ItemsChanged(); };
}

TZNInspectorRow::~TZNInspectorRow()
{
    FItems.OnChange = nullptr;
}

std::string TZNInspectorRow::DisplayName() const
{
    return FCaption.empty() ? std::string("TZNInspectorRow") : FCaption;
}

template <typename T>
void TZNInspectorRow::Store(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    Changed();
}

void TZNInspectorRow::SetCategory(const std::string& value)
{
    Store(FCategory, value.empty() ? std::string(DefaultCategory) : value);
}

void TZNInspectorRow::SetCaption(const std::string& value) { Store(FCaption, value); }
void TZNInspectorRow::SetKind(TZNPropKind value) { Store(FKind, value); }
void TZNInspectorRow::SetText(const std::string& value) { Store(FText, value); }
void TZNInspectorRow::SetChecked(bool value) { Store(FChecked, value); }
void TZNInspectorRow::SetColorValue(TColor value) { Store(FColorValue, value); }
void TZNInspectorRow::SetLevel(int32_t value) { Store(FLevel, value < 0 ? 0 : value); }
void TZNInspectorRow::SetExpanded(bool value) { Store(FExpanded, value); }
void TZNInspectorRow::SetShowSwatches(bool value) { Store(FShowSwatches, value); }

// A valid index also takes its entry's text, with one notification for both.
void TZNInspectorRow::SetItemIndex(int32_t value)
{
    if (value >= 0 && value < FItems.Count()) {
        if (FItemIndex == value && FText == FItems[value])
            return;
        FText = FItems[value];
        FItemIndex = value;
        Changed();
        return;
    }
    Store(FItemIndex, value);
}

void TZNInspectorRow::ItemsChanged()
{
    if (FItemIndex >= 0 && FItemIndex < FItems.Count())
        FText = FItems[FItemIndex];
    Changed();
}

void TZNInspectorRow::Changed()
{
    if (FCollection != nullptr)
        FCollection->Update(this);
}

void TZNInspectorRow::Assign(const TZNInspectorRow& source)
{
    if (&source == this)
        return;
    FCategory = source.FCategory;
    FCaption = source.FCaption;
    FKind = source.FKind;
    FText = source.FText;
    FChecked = source.FChecked;
    FColorValue = source.FColorValue;
    FItemIndex = source.FItemIndex;
    FItems.Assign(source.FItems);
    FLevel = source.FLevel;
    FExpanded = source.FExpanded;
    FShowSwatches = source.FShowSwatches;
    Hint = source.Hint;
    TextReadOnly = source.TextReadOnly;
    Tag = source.Tag;
    Data = source.Data;
    Changed();
}

// ---- Collection ----------------------------------------------------------------------

TZNInspectorRows::~TZNInspectorRows()
{
    FOwner = nullptr; // the owner is going: nobody to tell
    FRows.clear();
}

TZNInspectorRow* TZNInspectorRows::Items(int32_t index) const
{
    return index >= 0 && index < Count() ? FRows[size_t(index)].get() : nullptr;
}

TZNInspectorRow* TZNInspectorRows::Add()
{
    FRows.push_back(std::make_unique<TZNInspectorRow>(this));
    TZNInspectorRow* row = FRows.back().get();
    row->FIndex = Count() - 1;
    Update(nullptr);
    return row;
}

void TZNInspectorRows::Delete(int32_t index)
{
    TZNInspectorRow* row = Items(index);
    if (row == nullptr)
        return;
    if (FOwner != nullptr)
        FOwner->RowRemoved(row);
    FRows.erase(FRows.begin() + index);
    Renumber(index);
    Update(nullptr);
}

void TZNInspectorRows::Clear()
{
    if (FRows.empty())
        return;
    BeginUpdate();
    while (!FRows.empty()) {
        if (FOwner != nullptr)
            FOwner->RowRemoved(FRows.back().get());
        FRows.pop_back();
    }
    EndUpdate();
}

void TZNInspectorRows::Assign(const TZNInspectorRows& source)
{
    if (&source == this)
        return;
    BeginUpdate();
    Clear();
    for (const auto& row : source.FRows)
        Add()->Assign(*row);
    EndUpdate();
}

void TZNInspectorRows::EndUpdate()
{
    if (FUpdateCount > 0)
        --FUpdateCount;
    if (FUpdateCount == 0)
        Update(nullptr);
}

void TZNInspectorRows::Update(TZNInspectorRow* /*row*/)
{
    if (FUpdateCount == 0 && FOwner != nullptr)
        FOwner->RowsChanged();
}

void TZNInspectorRows::Renumber(int32_t from)
{
    for (int32_t i = from; i < Count(); ++i)
        FRows[size_t(i)]->FIndex = i;
}

} // namespace ordax
