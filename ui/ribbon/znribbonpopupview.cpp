#include "ui/ribbon/znribbonpopupview.h"

#include "ui/ribbon/znribbondraw.h"
#include "ui/zntheme.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace ordax {

namespace {

Qt::WindowFlags HostFlags(bool slideout)
{
    if (slideout)
        return Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    return Qt::Popup | Qt::FramelessWindowHint;
}

} // namespace

// ---- host

TZNRibbonPopupHost::TZNRibbonPopupHost(TZNRibbon* ribbon, bool slideout)
    : QWidget(ribbon, HostFlags(slideout)), FRibbon(ribbon), FView(new TZNRibbonPopupView(ribbon, slideout, this))
{
    // A slide-out leaves the input where it was: the user works on while it
    // is pinned, and Escape reaches the ribbon's input handling.
    if (slideout)
        setAttribute(Qt::WA_ShowWithoutActivating);
}

void TZNRibbonPopupHost::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && FRibbon) {
        FRibbon->ClosePopup();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TZNRibbonPopupHost::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!FRibbon || FRibbon->PopupPinned())
        return;
    FRibbon->SuppressMouse();
    FRibbon->ClosePopup();
}

// ---- the ribbon's group popups

void TZNRibbon::ShowGroupPopup(int32_t groupIndex)
{
    if (FPopupForm && FPopupGroupIndex == groupIndex) {
        ClosePopup();
        return;
    }
    ClosePopup();
    const TZNRibbonGroupLayout* layout = nullptr;
    for (const TZNRibbonGroupLayout& candidate : FGroupLayouts)
        if (candidate.GroupIndex == groupIndex) {
            layout = &candidate;
            break;
        }
    if (!layout || !Theme() || !ActiveTab())
        return;
    ShowGroupHost(groupIndex, layout->Bounds, false);
}

void TZNRibbon::ShowSlideout(int32_t groupIndex)
{
    if (FPopupForm && FPopupIsSlideout && FPopupGroupIndex == groupIndex) {
        ClosePopup();
        return;
    }
    ClosePopup();
    const TZNRibbonTab* tab = ActiveTab();
    if (!Theme() || !tab || !tab->Groups().At(groupIndex) || !HasSlideoutItems(tab->Groups()[groupIndex]))
        return;
    for (const TZNRibbonGroupLayout& layout : FGroupLayouts)
        if (layout.GroupIndex == groupIndex) {
            ShowGroupHost(groupIndex, layout.Bounds, true);
            return;
        }
}

void TZNRibbon::ShowGroupHost(int32_t groupIndex, const TRect& groupBounds, bool slideout)
{
    auto* host = new TZNRibbonPopupHost(this, slideout);
    TZNRibbonPopupView* view = host->View();
    view->SetGroupIndex(groupIndex);
    view->SetGroupWidth(groupBounds.Width());
    view->setFont(TextFont());
    view->LayoutCells();
    const std::vector<TZNRibbonHitRect>& cells = view->Cells();
    int32_t width = 0;
    int32_t height = 0;
    if (slideout) {
        if (cells.empty()) {
            host->Detach();
            host->deleteLater();
            return;
        }
        width = std::max(view->ContentWidth(), Scale(48));
        height = std::max(view->ContentHeight(), Scale(48));
    } else if (cells.empty()) {
        width = Scale(160);
        height = Scale(8);
    } else {
        width = cells.front().Rect.Right + Scale(4);
        height = cells.back().Rect.Bottom + Scale(4);
    }
    const QPoint corner = mapToGlobal(QPoint(groupBounds.Left, groupBounds.Bottom));
    const TRect area = WorkAreaAt(corner);
    const int32_t x = FitLeftInWorkArea(area, corner.x(), width);
    int32_t y = corner.y();
    if (y + height > area.Bottom)
        y = mapToGlobal(QPoint(0, groupBounds.Top)).y() - height;
    host->setGeometry(x, y, width, height);
    view->setGeometry(0, 0, width, height);
    FPopupForm = host;
    FPopupGroupIndex = groupIndex;
    FPopupIsSlideout = slideout;
    FPopupPinned = false;
    host->show();
}

// ---- view

TZNRibbonPopupView::TZNRibbonPopupView(TZNRibbon* ribbon, bool slideout, QWidget* parent)
    : QWidget(parent), FRibbon(ribbon), FSlideout(slideout)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

TZNRibbonGroup* TZNRibbonPopupView::Group() const
{
    return FRibbon ? FRibbon->GroupAt(FRibbon->ActiveTabIndex(), FGroupIndex) : nullptr;
}

void TZNRibbonPopupView::LayoutCells()
{
    FCells.clear();
    if (FSlideout) {
        LayoutSlideout();
        return;
    }
    const TZNRibbonGroup* group = Group();
    const TZNTheme* theme = FRibbon ? FRibbon->Theme() : nullptr;
    if (!group || !theme)
        return;
    const int32_t rowHeight = S(theme->Metrics.SmallItemHeight + 6);
    int32_t width = S(140);
    int32_t y = S(4);
    const int32_t tab = FRibbon->ActiveTabIndex();
    for (int32_t i = 0; i < group->Items().Count(); ++i) {
        const TZNRibbonItem* item = group->Items()[i];
        if (!item->Visible() || item->Kind() == ikSeparator)
            continue;
        width = std::max(width, FRibbon->TextWidth(WithoutAccelerators(ItemTitle(item))) + S(48));
        FCells.push_back(TZNRibbonHitRect{hkItem, tab, FGroupIndex, i, TRect{S(4), y, 0, y + rowHeight}});
        y += rowHeight;
    }
    if (group->ShowDialogButton())
        FCells.push_back(TZNRibbonHitRect{hkDialogButton, tab, FGroupIndex, -1, TRect{S(4), y, 0, y + rowHeight}});
    for (TZNRibbonHitRect& cell : FCells)
        cell.Rect.Right = width - S(4);
}

void TZNRibbonPopupView::LayoutSlideout()
{
    FPinRect = {};
    FCaptionBarRect = {};
    FContentWidth = 0;
    FContentHeight = 0;
    const TZNRibbonGroup* group = Group();
    const TZNTheme* theme = FRibbon ? FRibbon->Theme() : nullptr;
    if (!group || !theme)
        return;
    const int32_t b = S(28);
    const int32_t g = S(2);
    const int32_t p = S(6);
    const int32_t h = S(theme->Metrics.SmallItemHeight);
    int32_t perRow = 7;
    if (b + 2 * p < FGroupWidth) {
        const int32_t fits = (FGroupWidth - 2 * p + g) / (b + g);
        if (fits >= 4 && fits < 7)
            perRow = fits;
    }
    int32_t x = p;
    int32_t y = p;
    int32_t rowBottom = p;
    int32_t widest = p;
    int32_t inRow = 0;
    const int32_t tab = FRibbon->ActiveTabIndex();
    for (int32_t i = 0; i < group->Items().Count(); ++i) {
        const TZNRibbonItem* item = group->Items()[i];
        if (!item->Visible() || !item->InSlideout() || item->Kind() == ikSeparator)
            continue;
        TRect cell;
        if (TZNRibbon::IsFieldItem(item)) {
            if (inRow > 0) {
                y = rowBottom + g;
                x = p;
                inRow = 0;
            }
            cell = TRect{p, y, std::max(FGroupWidth - p, 4 * b), y + h};
            y = cell.Bottom + g;
            rowBottom = cell.Bottom;
        } else {
            cell = TRect{x, y, x + b, y + b};
            ++inRow;
            x += b + g;
            rowBottom = std::max(rowBottom, cell.Bottom);
            if (inRow == perRow) {
                inRow = 0;
                x = p;
                y = rowBottom + g;
            }
        }
        widest = std::max(widest, cell.Right);
        FCells.push_back(TZNRibbonHitRect{hkItem, tab, FGroupIndex, i, cell});
    }
    if (FCells.empty())
        return;
    y = rowBottom + g;
    FContentWidth = std::max(widest + p, S(120));
    FCaptionBarRect = TRect{p, y, FContentWidth - p, y + S(22)};
    const int32_t pinTop = FCaptionBarRect.Top + (FCaptionBarRect.Height() - S(16)) / 2;
    FPinRect = TRect{FCaptionBarRect.Left, pinTop, FCaptionBarRect.Left + S(16), pinTop + S(16)};
    FContentHeight = FCaptionBarRect.Bottom + p;
}

int32_t TZNRibbonPopupView::CellState(int32_t index, const TZNRibbonItem* item) const
{
    int32_t state = index == FHotIndex ? bfHot : 0;
    const TZNRibbonGroup* group = Group();
    if (!item->Enabled() || (group && !group->Enabled()))
        state |= bfDisabled;
    if (item->Checked() && (item->Kind() == ikToggle || item->Kind() == ikCheckBox))
        state |= bfChecked;
    return state;
}

void TZNRibbonPopupView::paintEvent(QPaintEvent*)
{
    const TZNTheme* theme = FRibbon ? FRibbon->Theme() : nullptr;
    if (!theme)
        return;
    const TZNThemeColors c = theme->Colors;
    QPainter canvas(this);
    canvas.setFont(font());
    const TRect client{0, 0, width(), height()};
    RibbonFillRect(canvas, client, c.PanelBackground);
    SetRibbonPen(canvas, c.Border);
    ClearRibbonBrush(canvas);
    RibbonRectangle(canvas, client);
    if (FCells.empty())
        LayoutCells();
    if (FSlideout) {
        PaintSlideout(canvas, *theme);
        return;
    }
    const TZNRibbonGroup* group = Group();
    if (!group)
        return;
    for (size_t i = 0; i < FCells.size(); ++i) {
        const TZNRibbonHitRect& cell = FCells[i];
        if (cell.Kind == hkDialogButton) {
            DrawItemText(canvas, cell.Rect, "Options", taLeftJustify, c.Text, false);
            continue;
        }
        const TZNRibbonItem* item = group->Items().At(cell.ItemIndex);
        if (!item)
            continue;
        const int32_t state = CellState(static_cast<int32_t>(i), item);
        if (TZNRibbon::IsFieldItem(item))
            PaintFieldItem(canvas, *theme, FRibbon, cell.Rect, item, state);
        else
            DrawItemButton(canvas, *theme, cell.Rect, ItemTitle(item), true, item->Glyph(), item->Kind(), state,
                           FRibbon->CurrentImages(), item->ImageIndex(), S(theme->Metrics.SmallIconSize),
                           S(theme->Metrics.CornerRadius));
    }
}

void TZNRibbonPopupView::PaintSlideout(QPainter& canvas, const TZNTheme& theme)
{
    const TZNThemeColors& c = theme.Colors;
    const TZNRibbonGroup* group = Group();
    if (!group)
        return;
    const int32_t iconSize = S(theme.Metrics.SmallIconSize);
    const int32_t radius = S(theme.Metrics.CornerRadius);
    for (size_t i = 0; i < FCells.size(); ++i) {
        const TZNRibbonHitRect& cell = FCells[i];
        const TZNRibbonItem* item = group->Items().At(cell.ItemIndex);
        if (!item)
            continue;
        const int32_t state = CellState(static_cast<int32_t>(i), item);
        if (TZNRibbon::IsFieldItem(item)) {
            PaintFieldItem(canvas, theme, FRibbon, cell.Rect, item, state);
            continue;
        }
        DrawItemButton(canvas, theme, cell.Rect, "", true, rgNone, ikButton, state, nullptr, -1, iconSize, radius);
        const TRect& r = cell.Rect;
        const int32_t left = r.Left + (r.Width() - iconSize) / 2;
        const int32_t top = r.Top + (r.Height() - iconSize) / 2;
        const TRect box{left, top, left + iconSize, top + iconSize};
        const TZNImageList* images = FRibbon->CurrentImages();
        if (images && item->ImageIndex() >= 0)
            DrawImageListImage(canvas, images, item->ImageIndex(), box, !(state & bfDisabled));
        else if (item->Glyph() != rgNone)
            DrawRibbonGlyph(canvas, box, item->Glyph(), c.Text);
    }
    SetRibbonPen(canvas, c.Separator);
    RibbonLine(canvas, 0, FCaptionBarRect.Top, width(), FCaptionBarRect.Top);
    DrawItemText(canvas, TRect{FPinRect.Right + S(2), FCaptionBarRect.Top, FCaptionBarRect.Right, FCaptionBarRect.Bottom},
                 group->Caption(), taCenter, c.GroupCaptionText, false);
    if (FPinHot) {
        SetRibbonPen(canvas, c.HotBackground);
        SetRibbonBrush(canvas, c.HotBackground);
        RibbonRoundRect(canvas, TRect{FPinRect.Left - S(2), FPinRect.Top - S(2), FPinRect.Right + S(2), FPinRect.Bottom + S(2)},
                        2 * radius, 2 * radius);
    }
    const bool pinned = FRibbon->PopupPinned();
    DrawPinGlyph(canvas, FPinRect, pinned ? c.Accent : c.GroupCaptionText, pinned);
}

void TZNRibbonPopupView::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    const QPoint p = event->position().toPoint();
    const bool pinHot = FSlideout && PtInRect(FPinRect, p);
    int32_t hot = -1;
    if (!pinHot)
        for (int32_t i = static_cast<int32_t>(FCells.size()) - 1; i >= 0; --i)
            if (PtInRect(FCells[static_cast<size_t>(i)].Rect, p)) {
                hot = i;
                break;
            }
    if (pinHot != FPinHot || hot != FHotIndex) {
        FPinHot = pinHot;
        FHotIndex = hot;
        update();
    }
    FTipItem = nullptr;
    const TZNRibbonGroup* group = Group();
    if (hot >= 0 && group) {
        const TZNRibbonHitRect& cell = FCells[static_cast<size_t>(hot)];
        if (cell.Kind == hkItem && cell.ItemIndex >= 0) {
            FTipItem = group->Items().At(cell.ItemIndex);
            FTipRect = cell.Rect;
        }
    }
    FRibbon->OfferScreenTip(FTipItem, {});
}

bool TZNRibbonPopupView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        if (FRibbon)
            FRibbon->ShowScreenTip(this, FTipItem, FTipRect, static_cast<QHelpEvent*>(event)->globalPos());
        return true;
    }
    return QWidget::event(event);
}

void TZNRibbonPopupView::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !FRibbon || !FRibbon->ActiveTab())
        return;
    const QPoint p = event->position().toPoint();
    if (FSlideout && PtInRect(FPinRect, p)) {
        FRibbon->SetPopupPinned(!FRibbon->PopupPinned());
        update();
        return;
    }
    for (const TZNRibbonHitRect& cell : FCells) {
        if (!PtInRect(cell.Rect, p))
            continue;
        TZNRibbonGroup* group = Group();
        QWidget* host = parentWidget();
        if (cell.Kind == hkDialogButton) {
            FRibbon->DoDialogClick(group);
        } else if (group && group->Enabled()) {
            // The item's drop-downs open under its cell, so the ribbon gets
            // the cell in its own coordinates.
            const QPoint topLeft = FRibbon->mapFromGlobal(mapToGlobal(QPoint(cell.Rect.Left, cell.Rect.Top)));
            const TRect inRibbon{topLeft.x(), topLeft.y(), topLeft.x() + cell.Rect.Width(),
                                 topLeft.y() + cell.Rect.Height()};
            FRibbon->ClickItem(group->Items().At(cell.ItemIndex), inRibbon, false);
            if (FSlideout && FRibbon->PopupPinned())
                return;
        }
        // The click may have opened a menu or a list, which closed this popup
        // already; only this popup is closed here.
        if (FRibbon->PopupForm() == host)
            FRibbon->ClosePopup();
        return;
    }
}

} // namespace ordax
