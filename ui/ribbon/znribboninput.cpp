// The ribbon's mouse handling: hover and screen tips, the press-and-release
// protocol (an element acts when the left button is released over the element
// that was pressed; a tab switches on press), and what a click does on each
// element and item kind.

#include "ui/ribbon/znribbon.h"

#include "ui/ribbon/znribbondraw.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

namespace ordax {

TZNRibbonItem* TZNRibbon::HitItem(const TZNRibbonHitRect& hit) const
{
    switch (hit.Kind) {
    case hkItem:
    case hkItemArrow: {
        const TZNRibbonGroup* group = GroupAt(hit.TabIndex, hit.GroupIndex);
        return group ? group->Items().At(hit.ItemIndex) : nullptr;
    }
    case hkQuickAccessItem:
        return FQuickAccess.At(hit.ItemIndex);
    default:
        return nullptr;
    }
}

void TZNRibbon::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    EnsureLayout();
    const QPoint p = event->position().toPoint();
    const int32_t i = HitTest(p.x(), p.y());
    if (i != FHoverIndex) {
        FHoverIndex = i;
        update();
    }
    TZNRibbonItem* tipItem = nullptr;
    TRect tipRect;
    std::string plainHint;
    if (i >= 0) {
        const TZNRibbonHitRect& hit = FHitRects[static_cast<size_t>(i)];
        if (hit.Kind == hkMenuBarItem) {
            if (FMenu && hit.ItemIndex >= 0 && hit.ItemIndex < FMenu->actions().size())
                plainHint = FMenu->actions()[hit.ItemIndex]->statusTip().toStdString();
        } else if ((tipItem = HitItem(hit))) {
            tipRect = hit.Rect;
        }
    }
    FTipItem = tipItem;
    FTipRect = tipRect;
    OfferScreenTip(tipItem, plainHint);
}

void TZNRibbon::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    FTipItem = nullptr;
    if (!FHintText.empty()) {
        FHintText.clear();
        HideScreenTip();
    }
    if (FHoverIndex != -1) {
        FHoverIndex = -1;
        update();
    }
}

void TZNRibbon::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || MouseSuppressed())
        return;
    EnsureLayout();
    FPressed = false;
    const QPoint p = event->position().toPoint();
    const int32_t i = HitTest(p.x(), p.y());
    if (i >= 0) {
        FPressed = true;
        FPressedHit = FHitRects[static_cast<size_t>(i)];
        if (FPressedHit.Kind == hkTab)
            SetActiveTabIndex(FPressedHit.TabIndex);
    }
    update();
}

void TZNRibbon::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    EnsureLayout();
    const QPoint p = event->position().toPoint();
    const int32_t i = HitTest(p.x(), p.y());
    if (i >= 0 && IsPressedHit(FHitRects[static_cast<size_t>(i)])) {
        const TZNRibbonHitRect hit = FHitRects[static_cast<size_t>(i)];
        ItemReleased(hit, hit.Rect, p);
    }
    FPressed = false;
    update();
}

void TZNRibbon::ItemReleased(const TZNRibbonHitRect& hit, const TRect& rect, QPoint point)
{
    switch (hit.Kind) {
    case hkApplicationButton:
        if (FApplicationMenu)
            ShowDropDownMenu(FApplicationMenu, rect);
        else if (OnApplicationClick)
            OnApplicationClick(this);
        return;
    case hkQuickAccessItem:
        ClickItem(FQuickAccess.At(hit.ItemIndex), rect, false);
        return;
    case hkItem:
    case hkItemArrow: {
        const TZNRibbonGroup* group = GroupAt(hit.TabIndex, hit.GroupIndex);
        TZNRibbonItem* item = HitItem(hit);
        if (!group || !group->Enabled() || !item)
            return;
        TRect whole = rect;
        if (hit.Kind == hkItemArrow)
            for (const TZNRibbonHitRect& other : FHitRects)
                if (other.Kind == hkItem && other.TabIndex == hit.TabIndex && other.GroupIndex == hit.GroupIndex &&
                    other.ItemIndex == hit.ItemIndex) {
                    whole = other.Rect;
                    break;
                }
        if (item->Kind() == ikSwatch && PtInRect(SwatchRect(item, whole), point)) {
            item->PickSwatchColor(item->ItemIndex());
            return;
        }
        if (item->Kind() == ikNumber && item->Enabled()) {
            const TRect strip = FieldButtonRect(item, whole, Scale(8), Scale(16));
            if (PtInRect(strip, point)) {
                item->StepValue(point.y() < (strip.Top + strip.Bottom) / 2 ? +1 : -1);
                return;
            }
        }
        ClickItem(item, whole, hit.Kind == hkItemArrow);
        return;
    }
    case hkDialogButton:
        DoDialogClick(GroupAt(hit.TabIndex, hit.GroupIndex));
        return;
    case hkCollapsedGroup:
        ShowGroupPopup(hit.GroupIndex);
        return;
    case hkMenuBarItem:
        OpenMenuBarItem(hit.ItemIndex);
        return;
    case hkSlideoutButton:
        ShowSlideout(hit.GroupIndex);
        return;
    case hkTab:
    case hkSeparator:
        return;
    }
}

void TZNRibbon::ClickItem(TZNRibbonItem* item, const TRect& itemRect, bool arrowPart)
{
    if (!item || !item->Enabled() || !isEnabled())
        return;
    bool withMenu = false;
    switch (item->Kind()) {
    case ikButton:
    case ikSeparator:
        break;
    case ikToggle:
        if (item->AllowAllUp() || !item->Checked())
            item->SetChecked(!item->Checked());
        break;
    case ikDropDown:
        withMenu = true;
        break;
    case ikSplit:
        withMenu = arrowPart;
        break;
    case ikCheckBox:
        item->SetChecked(!item->Checked());
        break;
    case ikCombo:
    case ikSwatch:
        DropDownItem(item, itemRect);
        return;
    case ikEdit:
    case ikNumber:
        if (item->Kind() == ikEdit && item->Items().Count() > 0) {
            DropDownItem(item, itemRect);
            return;
        }
        item->EnsureEditor();
        if (QLineEdit* editor = item->Editor())
            editor->setFocus();
        return;
    }
    if (!arrowPart && item->OnClick)
        item->OnClick(item);
    if (withMenu)
        ShowDropDownMenu(item->DropDownMenu(), itemRect);
}

void TZNRibbon::DoDialogClick(TZNRibbonGroup* group)
{
    if (group && group->OnDialogClick)
        group->OnDialogClick(group);
}

void TZNRibbon::OpenMenuBarItem(int32_t index)
{
    if (!FMenu || index < 0 || index >= FMenu->actions().size())
        return;
    QAction* entry = FMenu->actions()[index];
    if (!entry->isEnabled())
        return;
    TRect rect;
    for (const TZNRibbonHitRect& hit : FHitRects)
        if (hit.Kind == hkMenuBarItem && hit.ItemIndex == index) {
            rect = hit.Rect;
            break;
        }
    if (entry->menu() && !entry->menu()->actions().isEmpty())
        ShowMenuPopup(entry->menu(), MenuImages(FMenu), mapToGlobal(QPoint(rect.Left, rect.Bottom)));
    else
        entry->trigger();
}

} // namespace ordax
