#pragma once

// The owner-drawn command ribbon at the top of the main window. One control
// draws an optional classic menu row, an optional quick-access row, the
// application button, the tab row and the groups of the active tab; the only
// child windows are the in-place editors of edit and number items. A single
// layout pass turns the model into a list of hit rectangles in paint order,
// which painting walks forwards and hit testing scans backwards.

#include "core/render/UGraphics.h"
#include "ui/ribbon/znribbonmodel.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class QMenu;
class QPainter;

namespace ordax {

class TZNImageList;
class TZNItemDrop;
class TZNMenuForm;
class TZNRibbonPopupHost;
class TZNTheme;

enum TZNRibbonHitKind : int32_t {
    hkApplicationButton, hkTab, hkQuickAccessItem, hkItem, hkItemArrow, hkDialogButton, hkCollapsedGroup,
    hkSeparator, hkMenuBarItem, hkSlideoutButton
};

struct TZNRibbonHitRect {
    TZNRibbonHitKind Kind = hkItem;
    int32_t TabIndex = -1;
    int32_t GroupIndex = -1;
    int32_t ItemIndex = -1;
    TRect Rect;
};

struct TZNRibbonGroupLayout {
    int32_t GroupIndex = -1;
    TRect Bounds;
    TRect BodyRect;
    TRect CaptionRect;
    TRect DialogButtonRect; // empty unless the group shows a dialog button
    bool Collapsed = false;
};

// The width of a text in a font, in pixels. The ribbon measures through one so
// that layouts can be checked independently of the fonts installed.
using TZNTextMeasurer = std::function<int32_t(const QFont& font, const std::string& text)>;

class TZNRibbon : public QWidget, public TZNRibbonHost, public TZNRibbonCollectionOwner {
    Q_OBJECT

public:
    explicit TZNRibbon(QWidget* parent = nullptr);
    ~TZNRibbon() override;

    // ---- model and published properties
    TZNRibbonTabs& Tabs() { return FTabs; }
    TZNRibbonItems& QuickAccess() { return FQuickAccess; }
    const TZNImageList* Images() const { return FImages; }
    // Pictures take no room of their own in the layout: a new list only repaints.
    void SetImages(const TZNImageList* images) { SetAndRepaint(FImages, images); }
    void SetLargeImages(const TZNImageList* images) { SetAndRepaint(FLargeImages, images); }
    void SetDarkImages(const TZNImageList* images) { SetAndRepaint(FDarkImages, images); }
    void SetDarkLargeImages(const TZNImageList* images) { SetAndRepaint(FDarkLargeImages, images); }
    const std::string& ThemeName() const { return FThemeName; }
    void SetThemeName(const std::string& name);
    const std::string& ApplicationCaption() const { return FApplicationCaption; }
    void SetApplicationCaption(const std::string& caption) { SetAndRelayout(FApplicationCaption, caption); }
    bool ShowQuickAccess() const { return FShowQuickAccess; }
    void SetShowQuickAccess(bool value) { SetAndRelayout(FShowQuickAccess, value); }
    bool ShowApplicationButton() const { return FShowApplicationButton; }
    void SetShowApplicationButton(bool value) { SetAndRelayout(FShowApplicationButton, value); }
    bool ShowMenuBar() const { return FShowMenuBar; }
    void SetShowMenuBar(bool value) { SetAndRelayout(FShowMenuBar, value); }
    // The classic menu row's source: its actions are the top-level entries.
    QMenu* Menu() const;
    void SetMenu(QMenu* menu);
    bool UseThemeFont() const { return FUseThemeFont; }
    void SetUseThemeFont(bool value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    // The menu the application button opens; referenced, not owned.
    QMenu* ApplicationMenu() const;
    void SetApplicationMenu(QMenu* menu);
    int32_t ActiveTabIndex() const override { return FActiveTabIndex; }
    void SetActiveTabIndex(int32_t index);
    TZNRibbonNotifyEvent OnTabChanged;
    // The application button was clicked while there is no application menu.
    TZNRibbonNotifyEvent OnApplicationClick;

    // ---- popups: at most one menu chain, one item drop-down and one group popup
    // Opens the entries of `menu` as a ribbon menu at a screen point.
    void ShowMenuPopup(QMenu* menu, const TZNImageList* images, QPoint screenPoint);
    // The main window's context menus, drawn as ribbon menus.
    void PopupMenuAt(QMenu* menu, QPoint screenPoint);
    // Opens a menu under an item rectangle in client coordinates.
    void ShowDropDownMenu(QMenu* menu, const TRect& itemRect);
    // The image list a menu's windows draw from.
    const TZNImageList* MenuImages(const QMenu* menu) const;
    void CloseMenu();
    void CloseItemDrop();
    void ClosePopup();
    // Closes every popup but a pinned slide-out, and ignores presses for a moment.
    void DismissPopups();
    bool IsMouseInPopup(QPoint screenPoint) const;
    // A popup closed itself: a press arriving in the next 250 ms is ignored.
    void SuppressMouse();
    bool MouseSuppressed() const;
    TZNMenuForm* MenuForm() const { return FMenuForm; }
    TZNItemDrop* ItemDrop() const { return FItemDrop; }
    QWidget* PopupForm() const;
    int32_t PopupGroupIndex() const { return FPopupGroupIndex; }
    bool PopupIsSlideout() const { return FPopupIsSlideout; }
    bool PopupPinned() const { return FPopupPinned; }
    void SetPopupPinned(bool value) { FPopupPinned = value; }
    // Opens, or closes when it is open, the list of a combo, swatch or edit
    // item; `itemRect` is the item's rectangle in client coordinates.
    void DropDownItem(TZNRibbonItem* item, const TRect& itemRect);
    // Opens, or closes when open, a collapsed group's list or a group's slide-out.
    void ShowGroupPopup(int32_t groupIndex);
    void ShowSlideout(int32_t groupIndex);

    // ---- clicks
    // What a click on a ribbon or quick-access item does; `arrowPart` is the
    // drop-down strip of a drop-down or split item.
    void ClickItem(TZNRibbonItem* item, const TRect& itemRect, bool arrowPart);
    void DoDialogClick(TZNRibbonGroup* group);
    void OpenMenuBarItem(int32_t index);

    // ---- screen tips
    bool ShowScreenTips() const { return FShowScreenTips; }
    void SetShowScreenTips(bool value);
    // The pointer moved onto an element whose tip is `item`'s screen tip, or
    // else the plain `hint` (both empty: none); a tip of another element goes.
    void OfferScreenTip(const TZNRibbonItem* item, const std::string& hint);
    // The toolkit's hint request over `source`: shows the screen tip of `item`
    // (or the plain hint offered) at the point until the pointer leaves `rect`
    // (source coordinates) or 12 seconds pass.
    void ShowScreenTip(QWidget* source, TZNRibbonItem* item, const TRect& rect, QPoint screenPoint);
    void HideScreenTip();
    // The tip window on show, or null.
    QWidget* ScreenTipWindow() const;
    TZNRibbonItem* TipItem() const { return FTipItem; }

    // ---- structure
    void BeginUpdate();
    void EndUpdate();
    void UpdateLayout() override;
    void SelectFirstVisibleTab() override;
    QWidget* EditorParent() override { return this; }
    TZNRibbonHost* OwningRibbon() const override { return const_cast<TZNRibbon*>(this); }

    // Null when no theme is registered.
    TZNTheme* Theme() const;
    int32_t EffectivePPI() const;
    int32_t Scale(int32_t n) const;
    TZNRibbonTab* ActiveTab() const;
    // The group at the indices, or null when either is out of range.
    TZNRibbonGroup* GroupAt(int32_t tabIndex, int32_t groupIndex) const;
    bool IsDarkBackground() const;
    const TZNImageList* CurrentImages() const;
    const TZNImageList* CurrentLargeImages() const;
    static bool IsFieldItem(const TZNRibbonItem* item);
    int32_t RibbonHeight() const;
    void EnsureLayout();
    // The index of the topmost hit rectangle under the point, or -1.
    int32_t HitTest(int32_t x, int32_t y);
    void ThemeChanged();
    void ApplyThemeFont();

    // ---- hit list
    void ClearHitRects();
    void AddHitRect(TZNRibbonHitKind kind, int32_t tabIndex, int32_t groupIndex, int32_t itemIndex, const TRect& rect);
    bool IsPressedHit(const TZNRibbonHitRect& hit) const;
    const std::vector<TZNRibbonHitRect>& HitRects() const { return FHitRects; }
    const std::vector<TZNRibbonGroupLayout>& GroupLayouts() const { return FGroupLayouts; }
    const TRect& MenuBarRect() const { return FMenuBarRect; }
    const TRect& QuickAccessRect() const { return FQuickAccessRect; }
    const TRect& TabRowRect() const { return FTabRowRect; }
    const TRect& BodyRect() const { return FBodyRect; }

    // ---- measuring (also used by the popups)
    int32_t TextWidth(const std::string& text) const;
    int32_t MeasureItem(const TZNRibbonItem* item) const;
    int32_t MeasureSmallItem(const TZNRibbonItem* item) const;
    int32_t MeasureLargeItem(const std::string& caption) const;
    int32_t MeasureGroup(int32_t tabIndex, int32_t groupIndex);
    int32_t MeasureCollapsedGroup(const TZNRibbonGroup* group) const;
    static bool HasSlideoutItems(const TZNRibbonGroup* group);
    // The field box of a field item within its rectangle: after the caption
    // and `gap`, one pixel in from the other edges.
    TRect FieldRect(const TZNRibbonItem* item, const TRect& rect, int32_t gap) const;
    // The button strip at the field's right end of a number item with steps or
    // an edit item with a list; empty for any other item.
    TRect FieldButtonRect(const TZNRibbonItem* item, const TRect& rect, int32_t gap, int32_t width) const;
    // The colour square of a swatch item's current entry; empty without one.
    TRect SwatchRect(const TZNRibbonItem* item, const TRect& rect) const;

    // ---- test and platform seams
    // Widths are measured through this; null restores the font's own widths.
    void SetTextMeasurer(TZNTextMeasurer measurer);
    // The form's pixels per inch in place of the screen's; 0 follows the screen.
    void SetFormPPI(int32_t ppi);
    // The font text is measured and drawn with, its size in pixels for the
    // form's resolution.
    QFont TextFont() const;

    // The widget's preferred size.
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // Sees every input event of the program: a press outside the popups or
    // Escape closes them.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplicationUserInput(QEvent* event);
    void ShowGroupHost(int32_t groupIndex, const TRect& groupBounds, bool slideout);
    // The item a hit rectangle designates, or null.
    TZNRibbonItem* HitItem(const TZNRibbonHitRect& hit) const;
    void ItemReleased(const TZNRibbonHitRect& hit, const TRect& rect, QPoint point);
    template <typename T>
    void SetAndRelayout(T& field, const T& value)
    {
        if (StoreIfDifferent(field, value))
            UpdateLayout();
    }
    template <typename T>
    void SetAndRepaint(T& field, const T& value)
    {
        if (StoreIfDifferent(field, value))
            update();
    }
    int32_t FormPPI() const;
    void Relayout();
    int32_t LayoutGroupItems(int32_t tabIndex, int32_t groupIndex, const TRect& rect, bool place);
    void PlaceEditors();
    void Paint(QPainter& canvas);
    void PaintGroups(QPainter& canvas, const TZNTheme& theme, int32_t radius);
    void PaintHitRect(QPainter& canvas, const TZNTheme& theme, int32_t index, int32_t radius);

    TZNRibbonTabs FTabs{this};
    TZNRibbonItems FQuickAccess{this};
    const TZNImageList* FImages = nullptr;
    const TZNImageList* FLargeImages = nullptr;
    const TZNImageList* FDarkImages = nullptr;
    const TZNImageList* FDarkLargeImages = nullptr;
    std::string FThemeName;
    std::string FApplicationCaption = "File";
    bool FShowQuickAccess = true;
    bool FShowApplicationButton = true;
    bool FShowMenuBar = false;
    bool FUseThemeFont = true;
    bool FAutoSize = true;
    int32_t FActiveTabIndex = 0;
    int32_t FUpdateCount = 0;
    QPointer<QMenu> FMenu;
    QPointer<QMenu> FApplicationMenu;
    TZNMenuForm* FMenuForm = nullptr;
    TZNItemDrop* FItemDrop = nullptr;
    TZNRibbonPopupHost* FPopupForm = nullptr;
    int32_t FPopupGroupIndex = -1;
    bool FPopupIsSlideout = false;
    bool FPopupPinned = false;
    uint64_t FSuppressMouseUntil = 0;
    bool FShowScreenTips = true;
    TZNRibbonItem* FTipItem = nullptr;
    TRect FTipRect;
    std::string FHintText;
    QPointer<QWidget> FTipWindow;
    std::vector<TZNRibbonHitRect> FHitRects;
    std::vector<TZNRibbonGroupLayout> FGroupLayouts;
    TRect FMenuBarRect;
    TRect FQuickAccessRect;
    TRect FTabRowRect;
    TRect FBodyRect;
    int32_t FHoverIndex = -1;
    bool FPressed = false;
    TZNRibbonHitRect FPressedHit;
    bool FLayoutValid = false;
    QSize FLayoutSize; // the client size the layout was made for
    bool FDestroying = false;
    TZNTextMeasurer FMeasurer;
    int32_t FFormPPI = 0;
    // The resolution and text font, worked out once per layout: every measure
    // of a pass scales and measures with them.
    mutable int32_t FCachedPPI = 0;
    mutable std::optional<QFont> FCachedTextFont;
    mutable std::unordered_map<std::string, int32_t> FCachedWidths;
    void ForgetCachedMetrics() const;
};

// The painter of field items (check boxes, combos, edits, swatches, numbers),
// shared with the popup view; without a control sizes are not scaled.
void PaintFieldItem(QPainter& canvas, const TZNTheme& theme, const TZNRibbon* control, const TRect& rect,
                    const TZNRibbonItem* item, int32_t flags);

} // namespace ordax
