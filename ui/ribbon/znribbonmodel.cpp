#include "ui/ribbon/znribbonmodel.h"

#include "platform/UDialogService.h"

#include <QLineEdit>
#include <QMenu>

namespace ordax {

namespace {

std::optional<TColor> AskColorWithDialog(TColor initial, const std::string& title)
{
    return AskStandardColor(initial, title);
}

TZNRibbonColorPicker& ColorPicker()
{
    static TZNRibbonColorPicker picker = AskColorWithDialog;
    return picker;
}

} // namespace

void SetRibbonColorPicker(TZNRibbonColorPicker picker)
{
    ColorPicker() = picker ? std::move(picker) : TZNRibbonColorPicker(AskColorWithDialog);
}

// ---- TZNRibbonStrings

void TZNRibbonStrings::Add(const std::string& text)
{
    FStrings.push_back(text);
    Changed();
}

void TZNRibbonStrings::Clear()
{
    FStrings.clear();
    Changed();
}

void TZNRibbonStrings::Assign(const std::vector<std::string>& strings)
{
    FStrings = strings;
    Changed();
}

void TZNRibbonStrings::Changed()
{
    if (OnChange)
        OnChange();
}

// ---- TZNRibbonItem

TZNRibbonItem::TZNRibbonItem(TZNRibbonItems* collection) : FCollection(collection)
{
    FItems.OnChange = [this] {
        if (!FEditorUpdating)
            Changed();
    };
}

TZNRibbonItem::~TZNRibbonItem()
{
    FItems.OnChange = nullptr;
    FreeEditor();
}

void TZNRibbonItem::Changed()
{
    if (FCollection)
        FCollection->Update(this);
}

TZNRibbonHost* TZNRibbonItem::GetRibbon() const
{
    return FCollection ? FCollection->Ribbon() : nullptr;
}

std::string TZNRibbonItem::GetDisplayName() const
{
    return FCaption.empty() ? "TZNRibbonItem" : FCaption;
}

void TZNRibbonItem::Assign(const TZNRibbonItem& source)
{
    if (&source == this)
        return;
    FCaption = source.FCaption;
    FHint = source.FHint;
    FDescription = source.FDescription;
    FText = source.FText;
    FImageIndex = source.FImageIndex;
    FLargeImageIndex = source.FLargeImageIndex;
    FKind = source.FKind;
    FSize = source.FSize;
    FGlyph = source.FGlyph;
    FEnabled = source.FEnabled;
    FVisible = source.FVisible;
    FInSlideout = source.FInSlideout;
    FChecked = source.FChecked;
    FAllowAllUp = source.FAllowAllUp;
    FTableBehaviour = source.FTableBehaviour;
    FDropDownMenu = source.FDropDownMenu;
    FDropDownWidth = source.FDropDownWidth;
    FEditWidth = source.FEditWidth;
    FItemIndex = source.FItemIndex;
    FShowToggleCells = source.FShowToggleCells;
    FTag = source.FTag;
    FNumberKind = source.FNumberKind;
    FMinValue = source.FMinValue;
    FMaxValue = source.FMaxValue;
    FDecimals = source.FDecimals;
    FIncrement = source.FIncrement;
    FValue = source.FValue;
    FItems.Assign(source.FItems.Strings());
    FSwatches = source.FSwatches;
    Changed();
}

void TZNRibbonItem::SetText(const std::string& value)
{
    if (FKind == ikNumber) {
        if (const auto number = ParseRibbonNumber(value))
            ApplyValue(*number, false, true);
        return;
    }
    if (FText == value)
        return;
    FText = value;
    WriteEditor(FText);
    Changed();
}

void TZNRibbonItem::SetKind(TZNRibbonItemKind value)
{
    if (FKind == value)
        return;
    FKind = value;
    if (FKind == ikNumber)
        ApplyValue(FValue, false, false);
    if (FKind == ikEdit || FKind == ikNumber)
        EnsureEditor();
    else
        FreeEditor();
    Changed();
}

QMenu* TZNRibbonItem::DropDownMenu() const
{
    return FDropDownMenu.data();
}

void TZNRibbonItem::SetDropDownMenu(QMenu* menu)
{
    FDropDownMenu = menu;
}

void TZNRibbonItem::SetItemIndex(int32_t value)
{
    const int32_t bound = FKind == ikSwatch ? SwatchCount() : FItems.Count();
    value = std::max(value, -1);
    if (value >= bound)
        value = bound - 1;
    SetReported(FItemIndex, value);
}

// ---- numbers

void TZNRibbonItem::ApplyValue(double value, bool fireEvent, bool updateEditor)
{
    // A value that is no number would hide the field's text and poison every
    // later step; it changes nothing.
    if (!std::isfinite(value))
        return;
    if (FMaxValue > FMinValue)
        value = std::clamp(value, FMinValue, FMaxValue);
    value = RoundRibbonNumber(value, FNumberKind, FDecimals);
    const bool changed = value != FValue;
    FValue = value;
    FText = FormatRibbonNumber(FValue, FNumberKind, FDecimals);
    if (updateEditor)
        ShowTextInEditor();
    if (!changed)
        return;
    Changed();
    if (fireEvent && OnChange)
        OnChange(this);
}

void TZNRibbonItem::SetNumberKind(TZNRibbonNumberKind value)
{
    if (FNumberKind == value)
        return;
    FNumberKind = value;
    ApplyValue(FValue, false, true);
    Changed();
}

void TZNRibbonItem::SetDecimals(int32_t value)
{
    value = std::clamp(value, 0, 12);
    if (FDecimals == value)
        return;
    FDecimals = value;
    ApplyValue(FValue, false, true);
    Changed();
}

void TZNRibbonItem::SetMinValue(double value)
{
    if (FMinValue == value || !std::isfinite(value))
        return;
    FMinValue = value;
    ApplyValue(FValue, false, true);
}

void TZNRibbonItem::SetMaxValue(double value)
{
    if (FMaxValue == value || !std::isfinite(value))
        return;
    FMaxValue = value;
    ApplyValue(FValue, false, true);
}

void TZNRibbonItem::SetIncrement(double value)
{
    if (!std::isfinite(value))
        return;
    SetReported(FIncrement, std::max(value, 0.0));
}

void TZNRibbonItem::StepValue(int32_t direction)
{
    if (FKind != ikNumber)
        return;
    if (FEditor)
        EditorEditingDone();
    ApplyValue(direction * FIncrement + FValue, true, true);
}

// ---- swatches

void TZNRibbonItem::ClearSwatches()
{
    FSwatches.clear();
    FItemIndex = -1;
    Changed();
}

void TZNRibbonItem::AddSwatch(const std::string& caption, TColor color, void* data)
{
    FSwatches.push_back(TZNRibbonSwatch{caption, color, data, true, false, false});
    if (FItemIndex < 0)
        FItemIndex = 0;
    Changed();
}

void TZNRibbonItem::SetSwatchToggles(int32_t index, bool on, bool frozen, bool locked)
{
    if (!SwatchInRange(index))
        return;
    TZNRibbonSwatch& swatch = FSwatches[static_cast<size_t>(index)];
    swatch.IsOn = on;
    swatch.IsFrozen = frozen;
    swatch.IsLocked = locked;
    Changed();
}

void TZNRibbonItem::SetSwatchColor(int32_t index, TColor color)
{
    if (SwatchInRange(index))
        SetReported(FSwatches[static_cast<size_t>(index)].Color, color);
}

bool TZNRibbonItem::PickSwatchColor(int32_t index)
{
    if (!SwatchInRange(index))
        return false;
    const auto picked = ColorPicker()(SwatchColor(index), "Select color");
    if (!picked)
        return false;
    SetSwatchColor(index, *picked);
    if (OnColorChange)
        OnColorChange(this, index, *picked);
    return true;
}

std::string TZNRibbonItem::SwatchCaption(int32_t index) const
{
    return SwatchInRange(index) ? FSwatches[static_cast<size_t>(index)].Caption : std::string();
}

TColor TZNRibbonItem::SwatchColor(int32_t index) const
{
    return SwatchInRange(index) ? FSwatches[static_cast<size_t>(index)].Color : clNone;
}

void* TZNRibbonItem::SwatchData(int32_t index) const
{
    return SwatchInRange(index) ? FSwatches[static_cast<size_t>(index)].Data : nullptr;
}

bool TZNRibbonItem::SwatchOn(int32_t index) const
{
    return SwatchInRange(index) && FSwatches[static_cast<size_t>(index)].IsOn;
}

bool TZNRibbonItem::SwatchFrozen(int32_t index) const
{
    return SwatchInRange(index) && FSwatches[static_cast<size_t>(index)].IsFrozen;
}

bool TZNRibbonItem::SwatchLocked(int32_t index) const
{
    return SwatchInRange(index) && FSwatches[static_cast<size_t>(index)].IsLocked;
}

// ---- TZNRibbonGroup

TZNRibbonGroup::TZNRibbonGroup(TZNRibbonGroups* collection) : FCollection(collection) {}

void TZNRibbonGroup::Changed()
{
    if (FCollection)
        FCollection->Update(this);
}

TZNRibbonHost* TZNRibbonGroup::OwningRibbon() const
{
    return FCollection ? FCollection->Ribbon() : nullptr;
}

std::string TZNRibbonGroup::GetDisplayName() const
{
    return FCaption.empty() ? "TZNRibbonGroup" : FCaption;
}

void TZNRibbonGroup::Assign(const TZNRibbonGroup& source)
{
    if (&source == this)
        return;
    FCaption = source.FCaption;
    FEnabled = source.FEnabled;
    FVisible = source.FVisible;
    FShowDialogButton = source.FShowDialogButton;
    FItems.Assign(source.FItems);
    Changed();
}

// ---- TZNRibbonTab

TZNRibbonTab::TZNRibbonTab(TZNRibbonTabs* collection) : FCollection(collection) {}

void TZNRibbonTab::Changed()
{
    if (FCollection)
        FCollection->Update(this);
}

TZNRibbonHost* TZNRibbonTab::OwningRibbon() const
{
    return FCollection ? FCollection->Ribbon() : nullptr;
}

std::string TZNRibbonTab::GetDisplayName() const
{
    return FCaption.empty() ? "TZNRibbonTab" : FCaption;
}

void TZNRibbonTab::Assign(const TZNRibbonTab& source)
{
    if (&source == this)
        return;
    FCaption = source.FCaption;
    FVisible = source.FVisible;
    FGroups.Assign(source.FGroups);
    Changed();
}

void TZNRibbonTab::SetVisible(bool value)
{
    if (FVisible == value)
        return;
    TZNRibbonHost* ribbon = GetRibbon();
    const bool wasActive = ribbon && Index() == ribbon->ActiveTabIndex();
    FVisible = value;
    Changed();
    if (wasActive && !FVisible)
        ribbon->SelectFirstVisibleTab();
}

} // namespace ordax
