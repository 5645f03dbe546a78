#pragma once

// The ribbon's model: tabs hold groups, groups hold items. Every object lives
// in a collection owned by the level above, and every effective change of a
// property is reported up the chain of owners to the ribbon, which lays itself
// out again. The main window builds its whole ribbon in code through these
// classes; the model works on its own (no ribbon) as a plain object tree.

#include "core/render/UGraphics.h"
#include "ui/ribbon/znribbonnumber.h"

#include <QPointer>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLineEdit;
class QMenu;
class QWidget;

namespace ordax {

enum TZNRibbonItemKind : int32_t {
    ikButton, ikToggle, ikDropDown, ikSplit, ikSeparator, ikCheckBox, ikCombo, ikEdit, ikSwatch, ikNumber
};
enum TZNRibbonItemSize : int32_t { isLarge, isSmall };
enum TZNRibbonTableBehaviour : int32_t { tbBeginsRow, tbBeginsColumn, tbContinuesRow };
enum TZNRibbonToggleCell : int32_t { tcOn, tcFreeze, tcLock };
enum TZNRibbonGlyph : int32_t {
    rgNone, rgFile, rgSave, rgOpen, rgPrint, rgCut, rgCopy, rgPaste, rgUndo, rgBold, rgTheme
};

// The colour a failed lookup answers.
inline constexpr TColor clNone = 0x1FFFFFFF;

// What the model needs of the control that shows it; the ribbon derives from it.
class TZNRibbonHost {
public:
    virtual ~TZNRibbonHost() = default;
    // A tab, group or item changed: lay out again and repaint.
    virtual void UpdateLayout() = 0;
    virtual int32_t ActiveTabIndex() const = 0;
    virtual void SelectFirstVisibleTab() = 0;
    // The window in-place editors live in.
    virtual QWidget* EditorParent() = 0;
};

// Writes the value when it differs; true when it did.
template <typename T>
bool StoreIfDifferent(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

class TZNRibbonItem;
class TZNRibbonGroup;
class TZNRibbonTab;

// Whoever owns a collection: the ribbon itself, a tab or a group.
class TZNRibbonCollectionOwner {
public:
    virtual ~TZNRibbonCollectionOwner() = default;
    virtual TZNRibbonHost* OwningRibbon() const = 0;
};

// An owned, ordered collection. Changes of its members go to the ribbon unless
// the collection is inside its own BeginUpdate/EndUpdate.
template <typename T>
class TZNRibbonCollection {
public:
    explicit TZNRibbonCollection(TZNRibbonCollectionOwner* owner) : FOwner(owner) {}
    TZNRibbonCollection(const TZNRibbonCollection&) = delete;
    TZNRibbonCollection& operator=(const TZNRibbonCollection&) = delete;
    ~TZNRibbonCollection() { FMembers.clear(); }

    T* Add()
    {
        FMembers.push_back(std::unique_ptr<T>(new T(this)));
        Update(FMembers.back().get());
        return FMembers.back().get();
    }
    int32_t Count() const { return static_cast<int32_t>(FMembers.size()); }
    T* operator[](int32_t index) const { return FMembers[static_cast<size_t>(index)].get(); }
    // Null for an index out of range.
    T* At(int32_t index) const { return index >= 0 && index < Count() ? (*this)[index] : nullptr; }
    int32_t IndexOf(const T* member) const
    {
        for (size_t i = 0; i < FMembers.size(); ++i)
            if (FMembers[i].get() == member)
                return static_cast<int32_t>(i);
        return -1;
    }
    void Delete(int32_t index)
    {
        if (index < 0 || index >= Count())
            return;
        FMembers.erase(FMembers.begin() + index);
        Update(nullptr);
    }
    void Clear()
    {
        FMembers.clear();
        Update(nullptr);
    }
    // A deep copy of another collection's members.
    void Assign(const TZNRibbonCollection& source)
    {
        if (&source == this)
            return;
        BeginUpdate();
        FMembers.clear();
        for (const auto& member : source.FMembers)
            Add()->Assign(*member);
        EndUpdate();
    }
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate()
    {
        if (FUpdateCount > 0 && --FUpdateCount == 0)
            Update(nullptr);
    }
    int32_t UpdateCount() const { return FUpdateCount; }
    TZNRibbonCollectionOwner* Owner() const { return FOwner; }
    TZNRibbonHost* Ribbon() const { return FOwner ? FOwner->OwningRibbon() : nullptr; }

    // A member changed (null: the collection itself changed).
    void Update(T*)
    {
        if (FUpdateCount > 0)
            return;
        if (TZNRibbonHost* ribbon = Ribbon())
            ribbon->UpdateLayout();
    }

private:
    TZNRibbonCollectionOwner* FOwner;
    std::vector<std::unique_ptr<T>> FMembers;
    int32_t FUpdateCount = 0;
};

using TZNRibbonItems = TZNRibbonCollection<TZNRibbonItem>;
using TZNRibbonGroups = TZNRibbonCollection<TZNRibbonGroup>;
using TZNRibbonTabs = TZNRibbonCollection<TZNRibbonTab>;

// A string list that reports its changes.
class TZNRibbonStrings {
public:
    int32_t Count() const { return static_cast<int32_t>(FStrings.size()); }
    const std::string& operator[](int32_t index) const { return FStrings[static_cast<size_t>(index)]; }
    const std::vector<std::string>& Strings() const { return FStrings; }
    void Add(const std::string& text);
    void Clear();
    void Assign(const std::vector<std::string>& strings);
    std::function<void()> OnChange;

private:
    void Changed();
    std::vector<std::string> FStrings;
};

struct TZNRibbonSwatch {
    std::string Caption;
    TColor Color = clBlack;
    void* Data = nullptr; // the caller's object, not owned
    bool IsOn = true;
    bool IsFrozen = false;
    bool IsLocked = false;
};

using TZNRibbonNotifyEvent = std::function<void(void* sender)>;
using TZNRibbonItemToggleEvent =
    std::function<void(void* sender, int32_t index, TZNRibbonToggleCell cell, bool& newState)>;
using TZNRibbonItemColorEvent = std::function<void(void* sender, int32_t index, TColor color)>;

// Answers the colour the user picked starting from the given one, or nothing
// when the user cancelled. Tests install their own answer.
using TZNRibbonColorPicker = std::function<std::optional<TColor>(TColor initial, const std::string& title)>;
void SetRibbonColorPicker(TZNRibbonColorPicker picker);

// A model object whose effective property changes are reported.
class TZNRibbonNotifier {
public:
    virtual ~TZNRibbonNotifier() = default;
    // The collection-item notification.
    virtual void Changed() = 0;

protected:
    template <typename T>
    void SetReported(T& field, const T& value)
    {
        if (StoreIfDifferent(field, value))
            Changed();
    }
};

class TZNRibbonItem : public TZNRibbonNotifier {
public:
    explicit TZNRibbonItem(TZNRibbonItems* collection);
    ~TZNRibbonItem();
    TZNRibbonItem(const TZNRibbonItem&) = delete;
    TZNRibbonItem& operator=(const TZNRibbonItem&) = delete;

    // Copies the data, no events; then reports one change.
    void Assign(const TZNRibbonItem& source);
    std::string GetDisplayName() const;
    TZNRibbonHost* GetRibbon() const;
    TZNRibbonItems* Collection() const { return FCollection; }
    int32_t Index() const { return FCollection ? FCollection->IndexOf(this) : -1; }

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value) { SetReported(FCaption, value); }
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& value) { FHint = value; }
    const std::string& Description() const { return FDescription; }
    void SetDescription(const std::string& value) { FDescription = value; }
    const std::string& Text() const { return FText; }
    void SetText(const std::string& value);
    int32_t ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int32_t value) { SetReported(FImageIndex, value); }
    int32_t LargeImageIndex() const { return FLargeImageIndex; }
    void SetLargeImageIndex(int32_t value) { SetReported(FLargeImageIndex, value); }
    TZNRibbonItemKind Kind() const { return FKind; }
    void SetKind(TZNRibbonItemKind value);
    TZNRibbonItemSize Size() const { return FSize; }
    void SetSize(TZNRibbonItemSize value) { SetReported(FSize, value); }
    TZNRibbonGlyph Glyph() const { return FGlyph; }
    void SetGlyph(TZNRibbonGlyph value) { SetReported(FGlyph, value); }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { SetReported(FEnabled, value); }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { SetReported(FVisible, value); }
    bool Checked() const { return FChecked; }
    void SetChecked(bool value) { SetReported(FChecked, value); }
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool value) { FAllowAllUp = value; }
    TZNRibbonTableBehaviour TableBehaviour() const { return FTableBehaviour; }
    void SetTableBehaviour(TZNRibbonTableBehaviour value) { SetReported(FTableBehaviour, value); }
    // Not owned; forgotten when the menu is destroyed.
    QMenu* DropDownMenu() const;
    void SetDropDownMenu(QMenu* menu);
    int32_t DropDownWidth() const { return FDropDownWidth; }
    void SetDropDownWidth(int32_t value) { SetReported(FDropDownWidth, std::max(value, 40)); }
    int32_t EditWidth() const { return FEditWidth; }
    void SetEditWidth(int32_t value) { SetReported(FEditWidth, std::max(value, 24)); }
    int32_t ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int32_t value);
    bool ShowToggleCells() const { return FShowToggleCells; }
    void SetShowToggleCells(bool value) { SetReported(FShowToggleCells, value); }
    bool InSlideout() const { return FInSlideout; }
    void SetInSlideout(bool value) { SetReported(FInSlideout, value); }
    int64_t Tag() const { return FTag; }
    void SetTag(int64_t value) { FTag = value; }
    TZNRibbonStrings& Items() { return FItems; }
    const TZNRibbonStrings& Items() const { return FItems; }
    void SetItems(const std::vector<std::string>& strings) { FItems.Assign(strings); }

    TZNRibbonNumberKind NumberKind() const { return FNumberKind; }
    void SetNumberKind(TZNRibbonNumberKind value);
    double MinValue() const { return FMinValue; }
    void SetMinValue(double value);
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double value);
    int32_t Decimals() const { return FDecimals; }
    void SetDecimals(int32_t value);
    double Increment() const { return FIncrement; }
    void SetIncrement(double value);
    double Value() const { return FValue; }
    void SetValue(double value) { ApplyValue(value, false, true); }

    // Swatch list.
    void ClearSwatches();
    void AddSwatch(const std::string& caption, TColor color, void* data);
    void SetSwatchToggles(int32_t index, bool on, bool frozen, bool locked);
    void SetSwatchColor(int32_t index, TColor color);
    bool PickSwatchColor(int32_t index);
    int32_t SwatchCount() const { return static_cast<int32_t>(FSwatches.size()); }
    std::string SwatchCaption(int32_t index) const;
    TColor SwatchColor(int32_t index) const;
    void* SwatchData(int32_t index) const;
    bool SwatchOn(int32_t index) const;
    bool SwatchFrozen(int32_t index) const;
    bool SwatchLocked(int32_t index) const;

    // In-place editor of edit and number items.
    void EnsureEditor();
    QLineEdit* Editor() const;
    void StepValue(int32_t direction);

    TZNRibbonNotifyEvent OnClick;
    TZNRibbonNotifyEvent OnChange;
    TZNRibbonNotifyEvent OnBeforeDropDown;
    TZNRibbonItemToggleEvent OnItemToggle;
    TZNRibbonItemColorEvent OnColorChange;

    void Changed() override;

private:
    bool SwatchInRange(int32_t index) const { return index >= 0 && index < SwatchCount(); }
    void ApplyValue(double value, bool fireEvent, bool updateEditor);
    void WriteEditor(const std::string& text);
    // Writes Text into the editor when it shows something else.
    void ShowTextInEditor();
    void FreeEditor();
    void EditorChange();
    void EditorEditingDone();
    bool EditorKeyDown(int key, bool altOrCtrl);

    TZNRibbonItems* FCollection;
    std::string FCaption;
    std::string FHint;
    std::string FDescription;
    std::string FText;
    int32_t FImageIndex = -1;
    int32_t FLargeImageIndex = -1;
    TZNRibbonItemKind FKind = ikButton;
    TZNRibbonItemSize FSize = isLarge;
    TZNRibbonGlyph FGlyph = rgNone;
    bool FEnabled = true;
    bool FVisible = true;
    bool FChecked = false;
    bool FAllowAllUp = true;
    TZNRibbonTableBehaviour FTableBehaviour = tbContinuesRow;
    QPointer<QMenu> FDropDownMenu;
    int32_t FDropDownWidth = 140;
    int32_t FEditWidth = 90;
    int32_t FItemIndex = -1;
    bool FShowToggleCells = false;
    bool FInSlideout = false;
    int64_t FTag = 0;
    TZNRibbonStrings FItems;
    std::vector<TZNRibbonSwatch> FSwatches;
    QPointer<QLineEdit> FEditor;
    bool FEditorUpdating = false;
    TZNRibbonNumberKind FNumberKind = nkInteger;
    double FMinValue = 0;
    double FMaxValue = 0;
    int32_t FDecimals = 2;
    double FIncrement = 1.0;
    double FValue = 0;
};

class TZNRibbonGroup : public TZNRibbonNotifier, public TZNRibbonCollectionOwner {
public:
    explicit TZNRibbonGroup(TZNRibbonGroups* collection);
    void Assign(const TZNRibbonGroup& source);
    std::string GetDisplayName() const;
    TZNRibbonHost* OwningRibbon() const override;
    int32_t Index() const { return FCollection ? FCollection->IndexOf(this) : -1; }

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value) { SetReported(FCaption, value); }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { SetReported(FEnabled, value); }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { SetReported(FVisible, value); }
    bool ShowDialogButton() const { return FShowDialogButton; }
    void SetShowDialogButton(bool value) { SetReported(FShowDialogButton, value); }
    TZNRibbonItems& Items() { return FItems; }
    const TZNRibbonItems& Items() const { return FItems; }
    TZNRibbonNotifyEvent OnDialogClick;

    void Changed() override;

private:
    TZNRibbonGroups* FCollection;
    std::string FCaption;
    bool FEnabled = true;
    bool FVisible = true;
    bool FShowDialogButton = false;
    TZNRibbonItems FItems{this};
};

class TZNRibbonTab : public TZNRibbonNotifier, public TZNRibbonCollectionOwner {
public:
    explicit TZNRibbonTab(TZNRibbonTabs* collection);
    void Assign(const TZNRibbonTab& source);
    std::string GetDisplayName() const;
    TZNRibbonHost* OwningRibbon() const override;
    TZNRibbonHost* GetRibbon() const { return OwningRibbon(); }
    int32_t Index() const { return FCollection ? FCollection->IndexOf(this) : -1; }

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value) { SetReported(FCaption, value); }
    bool Visible() const { return FVisible; }
    // Hiding the active tab makes the ribbon show its first visible tab.
    void SetVisible(bool value);
    TZNRibbonGroups& Groups() { return FGroups; }
    const TZNRibbonGroups& Groups() const { return FGroups; }

    void Changed() override;

private:
    TZNRibbonTabs* FCollection;
    std::string FCaption;
    bool FVisible = true;
    TZNRibbonGroups FGroups{this};
};

} // namespace ordax
