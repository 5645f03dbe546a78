// The ribbon's painting: backgrounds, band lines, group separators and
// captions, then every hit rectangle in paint order. Field items have a
// painter of their own that the popup view shares.

#include "ui/ribbon/znribbon.h"

#include "ui/ribbon/znribbondraw.h"
#include "ui/zntheme.h"

#include <QAction>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace ordax {

namespace {

// A field item's value text: the chosen string of a combo, the chosen
// swatch's caption, else the item's text.
std::string FieldValueText(const TZNRibbonItem* item)
{
    const int32_t index = item->ItemIndex();
    if (item->Kind() == ikCombo && index >= 0 && index < item->Items().Count())
        return item->Items()[index];
    if (item->Kind() == ikSwatch && index >= 0 && index < item->SwatchCount())
        return item->SwatchCaption(index);
    return item->Text();
}

void FillTriangle(QPainter& canvas, QPoint a, QPoint b, QPoint c)
{
    canvas.drawPolygon(QPolygon({a, b, c}));
}

} // namespace

void PaintFieldItem(QPainter& canvas, const TZNTheme& theme, const TZNRibbon* control, const TRect& r,
                    const TZNRibbonItem* item, int32_t flags)
{
    const TZNThemeColors& c = theme.Colors;
    const int32_t g = control ? control->Scale(8) : 8;
    const int32_t s = control ? control->Scale(16) : 16;
    const TColor text = flags & bfDisabled ? c.DisabledText : c.Text;
    if (item->Kind() == ikCheckBox) {
        const int32_t b = std::min(std::max(r.Height() - g, 12), s);
        const int32_t top = (r.Top + r.Bottom - b) / 2;
        const TRect box{r.Left + 4, top, r.Left + 4 + b, top + b};
        SetRibbonBrush(canvas, c.Background);
        SetRibbonPen(canvas, flags & bfChecked ? c.Accent : c.Border);
        RibbonRectangle(canvas, box);
        if (flags & bfChecked) {
            SetRibbonPen(canvas, c.Accent, 2);
            canvas.drawPolyline(QPolygon({QPoint(box.Left + 3, box.Top + b / 2), QPoint(box.Left + b / 2, box.Bottom - 3),
                                          QPoint(box.Right - 3, box.Top + 3)}));
            SetRibbonPen(canvas, c.Accent, 1);
        }
        DrawItemText(canvas, {box.Right + 6, r.Top, r.Right - 2, r.Bottom}, item->Caption(), taLeftJustify, text, false);
        return;
    }
    const int32_t label =
        item->Caption().empty() ? 0 : QFontMetrics(canvas.font()).horizontalAdvance(QString::fromStdString(item->Caption())) + g;
    const TRect field = control ? control->FieldRect(item, r, g)
                                : TRect{r.Left + label, r.Top + 1, std::max(r.Right - 1, r.Left + label), r.Bottom - 1};
    DrawItemText(canvas, {r.Left, r.Top, field.Left, r.Bottom}, item->Caption(), taLeftJustify, text, false);
    SetRibbonBrush(canvas, flags & bfDisabled  ? c.PanelBackground
                           : flags & bfPressed ? c.PressedBackground
                                               : c.Background);
    SetRibbonPen(canvas, flags & bfHot ? c.Accent : c.Border);
    RibbonRectangle(canvas, field);

    const int32_t index = item->ItemIndex();
    const bool swatch = item->Kind() == ikSwatch && index >= 0 && index < item->SwatchCount();
    int32_t x = field.Left + 4;
    if (swatch && item->ShowToggleCells()) {
        const bool states[] = {item->SwatchOn(index), item->SwatchFrozen(index), item->SwatchLocked(index)};
        for (const TZNRibbonToggleCell cell : {tcOn, tcFreeze, tcLock}) {
            DrawToggleCell(canvas, cell, {x, field.Top + 3, x + s - 2, field.Bottom - 3}, states[0], states[1], states[2]);
            x += s;
        }
    }
    if (swatch) {
        const TRect square = CellSquare(field, x, s - 2);
        DrawSwatch(canvas, square, item->SwatchColor(index), c.Border);
        x = square.Right + 6;
    }
    const TRect buttons{field.Right - s, field.Top, field.Right, field.Bottom};
    switch (item->Kind()) {
    case ikNumber:
        if (item->Increment() > 0) {
            const int32_t q = std::max(buttons.Width() / 4, 2);
            const int32_t cx = (buttons.Left + buttons.Right) / 2;
            const int32_t cy = (buttons.Top + buttons.Bottom) / 2;
            SetRibbonPen(canvas, text);
            SetRibbonBrush(canvas, text);
            FillTriangle(canvas, {cx - q, cy - 2}, {cx + q, cy - 2}, {cx, cy - 2 - q});
            FillTriangle(canvas, {cx - q, cy + 2}, {cx + q, cy + 2}, {cx, cy + 2 + q});
        }
        break;
    case ikEdit:
        if (item->Items().Count() > 0)
            DrawDropArrow(canvas, buttons, text);
        break;
    case ikCombo:
    case ikSwatch:
        DrawItemText(canvas, {x, field.Top, buttons.Left, field.Bottom}, FieldValueText(item), taLeftJustify, text, false);
        DrawDropArrow(canvas, buttons, text);
        break;
    default:
        break;
    }
}

void TZNRibbon::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    Paint(canvas);
}

void TZNRibbon::Paint(QPainter& canvas)
{
    const TZNTheme* theme = Theme();
    if (!theme) {
        canvas.fillRect(rect(), palette().button());
        return;
    }
    const TZNThemeColors c = theme->Colors; // one copy per paint
    canvas.setFont(TextFont());
    EnsureLayout();
    const TRect client{0, 0, width(), height()};
    RibbonFillRect(canvas, client, c.PanelBackground);
    RibbonFillRect(canvas, FTabRowRect, c.HeaderBackground);
    if (FShowMenuBar)
        RibbonFillRect(canvas, FMenuBarRect, c.HeaderBackground);
    if (FShowQuickAccess)
        RibbonFillRect(canvas, FQuickAccessRect, c.QuickAccessBackground);

    SetRibbonPen(canvas, c.Separator);
    if (FShowMenuBar && FMenuBarRect.Height() > 0)
        canvas.drawLine(0, FMenuBarRect.Bottom - 1, client.Right - 1, FMenuBarRect.Bottom - 1);
    if (FShowQuickAccess && FQuickAccessRect.Height() > 0)
        canvas.drawLine(0, FQuickAccessRect.Bottom - 1, client.Right - 1, FQuickAccessRect.Bottom - 1);
    if (client.Bottom > 0) {
        SetRibbonPen(canvas, c.Border);
        canvas.drawLine(0, client.Bottom - 1, client.Right - 1, client.Bottom - 1);
    }

    const int32_t radius = Scale(theme->Metrics.CornerRadius);
    PaintGroups(canvas, *theme, radius);
    for (int32_t i = 0; i < static_cast<int32_t>(FHitRects.size()); ++i)
        PaintHitRect(canvas, *theme, i, radius);
}

void TZNRibbon::PaintGroups(QPainter& canvas, const TZNTheme& theme, int32_t radius)
{
    const TZNRibbonTab* tab = ActiveTab();
    if (!tab)
        return;
    const TZNThemeColors& c = theme.Colors;
    // Group captions are one point smaller than items from 9 points on.
    const QFont itemFont = canvas.font();
    QFont captionFont = font();
    if (captionFont.pointSize() >= 9)
        captionFont.setPointSize(captionFont.pointSize() - 1);
    if (captionFont.pointSize() > 0)
        captionFont.setPixelSize((captionFont.pointSize() * FormPPI() + 36) / 72);
    canvas.setFont(captionFont);
    for (size_t k = 0; k < FGroupLayouts.size(); ++k) {
        const TZNRibbonGroupLayout& layout = FGroupLayouts[k];
        if (k + 1 < FGroupLayouts.size()) {
            SetRibbonPen(canvas, c.Separator);
            RibbonLine(canvas, layout.Bounds.Right, layout.BodyRect.Top + Scale(12), layout.Bounds.Right,
                       layout.CaptionRect.Top - Scale(2));
        }
        if (layout.Collapsed)
            continue;
        const TZNRibbonGroup* group = tab->Groups().At(layout.GroupIndex);
        if (!group)
            continue;
        TRect strip = layout.CaptionRect;
        if (group->ShowDialogButton())
            strip.Right = layout.DialogButtonRect.Left;
        if (HasSlideoutItems(group)) {
            const auto isStrip = [&](const TZNRibbonHitRect& hit) {
                return hit.Kind == hkSlideoutButton && hit.GroupIndex == layout.GroupIndex;
            };
            const bool hot = FHoverIndex >= 0 && FHoverIndex < static_cast<int32_t>(FHitRects.size()) &&
                             isStrip(FHitRects[static_cast<size_t>(FHoverIndex)]);
            const bool pressed = FPressed && isStrip(FPressedHit);
            if (hot || pressed) {
                const TColor fill = pressed ? c.PressedBackground : c.HotBackground;
                SetRibbonBrush(canvas, fill);
                SetRibbonPen(canvas, fill);
                RibbonRoundRect(canvas, {strip.Left + Scale(2), strip.Top, strip.Right - Scale(2), strip.Bottom},
                                2 * radius, 2 * radius);
            }
            const int32_t t = FMeasurer(captionFont, group->Caption());
            const int32_t a = Scale(12);
            const int32_t x = std::max(strip.Left + (strip.Width() - t - a) / 2, strip.Left);
            DrawItemText(canvas, {x, strip.Top, x + t, strip.Bottom}, group->Caption(), taLeftJustify,
                         c.GroupCaptionText, false);
            DrawDropArrow(canvas, {x + t, strip.Top, x + t + a, strip.Bottom}, c.GroupCaptionText);
        } else {
            DrawItemText(canvas, strip, group->Caption(), taCenter, c.GroupCaptionText, false);
        }
        if (group->ShowDialogButton())
            DrawLauncherGlyph(canvas, layout.DialogButtonRect, c.GroupCaptionText);
    }
    canvas.setFont(itemFont);
}

void TZNRibbon::PaintHitRect(QPainter& canvas, const TZNTheme& theme, int32_t index, int32_t radius)
{
    const TZNThemeColors& c = theme.Colors;
    const TZNRibbonHitRect& hit = FHitRects[static_cast<size_t>(index)];
    const bool hot = index == FHoverIndex;
    const bool pressed = IsPressedHit(hit);
    const TZNThemeMetrics& m = theme.Metrics;
    switch (hit.Kind) {
    case hkApplicationButton: {
        const TColor fill = hot || pressed ? c.AppButtonHotBackground : c.AppButtonBackground;
        SetRibbonBrush(canvas, fill);
        SetRibbonPen(canvas, fill);
        RibbonRoundRect(canvas, hit.Rect, Scale(2), Scale(2));
        DrawItemText(canvas, hit.Rect, FApplicationCaption, taCenter, c.AppButtonText, false);
        break;
    }
    case hkTab: {
        const TZNRibbonTab* tab = FTabs.At(hit.TabIndex);
        if (!tab)
            break;
        const bool active = hit.TabIndex == FActiveTabIndex;
        RibbonFillRect(canvas, hit.Rect,
                       active ? c.ActiveTabBackground : hot ? c.HotTabBackground : c.HeaderBackground);
        DrawItemText(canvas, hit.Rect, tab->Caption(), taCenter, active ? c.ActiveTabText : c.HeaderText, false);
        if (active)
            RibbonFillRect(canvas,
                           {hit.Rect.Left + Scale(10), hit.Rect.Bottom - Scale(3), hit.Rect.Right - Scale(10),
                            hit.Rect.Bottom},
                           c.ActiveTabMarker);
        break;
    }
    case hkQuickAccessItem:
    case hkItem: {
        const bool quick = hit.Kind == hkQuickAccessItem;
        const TZNRibbonGroup* group = quick ? nullptr : GroupAt(hit.TabIndex, hit.GroupIndex);
        const TZNRibbonItem* item = quick ? FQuickAccess.At(hit.ItemIndex) : group ? group->Items().At(hit.ItemIndex) : nullptr;
        if (!item)
            break;
        int32_t flags = quick ? bfQuickAccess : 0;
        if (item->Checked() && (item->Kind() == ikToggle || item->Kind() == ikCheckBox))
            flags |= bfChecked;
        if (!isEnabled() || !item->Enabled() || (group && !group->Enabled()))
            flags |= bfDisabled;
        else
            flags |= (hot ? bfHot : 0) | (pressed ? bfPressed : 0);
        if (IsFieldItem(item)) {
            PaintFieldItem(canvas, theme, this, hit.Rect, item, flags);
        } else if (!quick && item->Size() == isLarge && CurrentLargeImages() && item->LargeImageIndex() >= 0) {
            DrawItemButton(canvas, theme, hit.Rect, item->Caption(), false, item->Glyph(), item->Kind(), flags,
                           CurrentLargeImages(), item->LargeImageIndex(), Scale(m.LargeIconSize), radius);
        } else if (item->Size() == isLarge) {
            const TZNImageList* images = CurrentLargeImages() ? CurrentLargeImages() : CurrentImages();
            DrawItemButton(canvas, theme, hit.Rect, item->Caption(), false, item->Glyph(), item->Kind(), flags, images,
                           item->ImageIndex(), Scale(m.LargeIconSize), radius);
        } else {
            DrawItemButton(canvas, theme, hit.Rect, item->Caption(), true, item->Glyph(), item->Kind(), flags,
                           CurrentImages(), item->ImageIndex(), Scale(m.SmallIconSize), radius);
        }
        break;
    }
    case hkCollapsedGroup: {
        const TZNRibbonGroup* group = GroupAt(hit.TabIndex, hit.GroupIndex);
        if (!group)
            break;
        int32_t flags = !isEnabled() || !group->Enabled() ? bfDisabled : 0;
        flags |= (hot ? bfHot : 0) | (pressed ? bfPressed : 0);
        DrawItemButton(canvas, theme, hit.Rect, group->Caption(), false, rgNone, ikDropDown, flags, nullptr, -1,
                       Scale(m.SmallIconSize), radius);
        break;
    }
    case hkSeparator: {
        const int32_t x = (hit.Rect.Left + hit.Rect.Right) / 2;
        SetRibbonPen(canvas, c.Separator);
        RibbonLine(canvas, x, hit.Rect.Top, x, hit.Rect.Bottom);
        break;
    }
    case hkMenuBarItem: {
        if (!FMenu || hit.ItemIndex < 0 || hit.ItemIndex >= FMenu->actions().size())
            break;
        const QAction* entry = FMenu->actions()[hit.ItemIndex];
        if (hot || pressed) {
            SetRibbonBrush(canvas, c.HotTabBackground);
            SetRibbonPen(canvas, c.HotTabBackground);
            RibbonRoundRect(canvas, hit.Rect, 2 * radius, 2 * radius);
        }
        DrawItemText(canvas, hit.Rect, entry->text().toStdString(), taCenter,
                     entry->isEnabled() ? c.HeaderText : c.DisabledText, false);
        break;
    }
    default: // arrows, dialog buttons and slide-out strips belong to their owners
        break;
    }
}

} // namespace ordax
