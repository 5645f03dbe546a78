// The ribbon's layout pass: bands, menu row, quick-access row, application
// button, tabs, and the groups of the active tab with their items in columns
// of up to three rows; groups that do not fit collapse from the right.

#include "ui/ribbon/znribbon.h"

#include "ui/ribbon/znribbondraw.h"
#include "ui/zntheme.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>

namespace ordax {

namespace {

bool IsLargeButton(const TZNRibbonItem* item)
{
    return item->Size() == isLarge && !TZNRibbon::IsFieldItem(item);
}

// One row of a column holds item indices, left to right.
using TRow = std::vector<int32_t>;
using TColumn = std::vector<TRow>;

// The group's shown items in columns: a large button or a separator takes a
// column of its own, and a column holds at most three rows.
std::vector<TColumn> ArrangeColumns(const TZNRibbonItems& items)
{
    std::vector<TColumn> columns(1, TColumn(1));
    bool started = false;
    bool wholeColumn = false;
    for (int32_t i = 0; i < items.Count(); ++i) {
        const TZNRibbonItem* item = items[i];
        if (!item->Visible() || item->InSlideout())
            continue;
        TColumn& column = columns.back();
        const bool rowFull = column.size() >= 3 && !column.back().empty();
        const bool newColumn =
            started && (wholeColumn || IsLargeButton(item) || item->Kind() == ikSeparator ||
                        item->TableBehaviour() == tbBeginsColumn ||
                        (item->TableBehaviour() == tbBeginsRow && rowFull));
        if (newColumn)
            columns.emplace_back(1);
        else if (started && item->TableBehaviour() == tbBeginsRow && !column.back().empty())
            column.emplace_back();
        columns.back().back().push_back(i);
        wholeColumn = item->Kind() == ikSeparator || IsLargeButton(item);
        started = true;
    }
    return columns;
}

} // namespace

void TZNRibbon::EnsureLayout()
{
    // A hidden window gets its resize event only when shown: compare sizes too.
    if (!FLayoutValid || size() != FLayoutSize)
        Relayout();
}

// ---- measures

int32_t TZNRibbon::MeasureItem(const TZNRibbonItem* item) const
{
    if (item->Kind() == ikSeparator)
        return Scale(8);
    const int32_t t = TextWidth(item->Caption());
    switch (item->Kind()) {
    case ikCheckBox:
        return t + Scale(22) + Scale(8);
    case ikCombo:
    case ikSwatch:
        return t + Scale(8) + Scale(item->DropDownWidth());
    case ikEdit:
    case ikNumber:
        return t + Scale(8) + Scale(item->EditWidth());
    default:
        return item->Size() == isSmall ? MeasureSmallItem(item) : MeasureLargeItem(item->Caption());
    }
}

int32_t TZNRibbon::MeasureLargeItem(const std::string& caption) const
{
    const TZNThemeMetrics metrics = Theme() ? Theme()->Metrics : DefaultMetrics();
    const int32_t width = std::max(TextWidth(caption) + Scale(8), Scale(metrics.LargeButtonMinWidth));
    return std::min(width, Scale(metrics.LargeButtonMaxWidth));
}

int32_t TZNRibbon::MeasureSmallItem(const TZNRibbonItem* item) const
{
    const TZNThemeMetrics metrics = Theme() ? Theme()->Metrics : DefaultMetrics();
    const int32_t t = TextWidth(item->Caption());
    int32_t width = item->Glyph() == rgNone && item->ImageIndex() < 0
                        ? t + Scale(16)
                        : Scale(metrics.SmallIconSize + 16) + t + Scale(8);
    if (item->Kind() == ikDropDown || item->Kind() == ikSplit)
        width += Scale(14);
    return std::max(width, Scale(48));
}

int32_t TZNRibbon::MeasureGroup(int32_t tabIndex, int32_t groupIndex)
{
    const TZNThemeMetrics metrics = Theme() ? Theme()->Metrics : DefaultMetrics();
    const TZNRibbonGroup* group = FTabs[tabIndex]->Groups()[groupIndex];
    const int32_t content =
        LayoutGroupItems(tabIndex, groupIndex, TRect{0, 0, 10000, Scale(metrics.PanelHeight)}, false);
    int32_t strip = TextWidth(group->Caption()) + Scale(16);
    if (HasSlideoutItems(group))
        strip += Scale(14);
    if (group->ShowDialogButton())
        strip += Scale(18);
    return std::max(content, strip);
}

int32_t TZNRibbon::MeasureCollapsedGroup(const TZNRibbonGroup* group) const
{
    return std::max(TextWidth(group->Caption()) + Scale(28), Scale(72));
}

bool TZNRibbon::HasSlideoutItems(const TZNRibbonGroup* group)
{
    for (int32_t i = 0; i < group->Items().Count(); ++i) {
        const TZNRibbonItem* item = group->Items()[i];
        if (item->Visible() && item->InSlideout() && item->Kind() != ikSeparator)
            return true;
    }
    return false;
}

TRect TZNRibbon::FieldRect(const TZNRibbonItem* item, const TRect& rect, int32_t gap) const
{
    const int32_t label = item->Caption().empty() ? 0 : TextWidth(item->Caption()) + gap;
    TRect field{rect.Left + label, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
    field.Right = std::max(field.Right, field.Left);
    return field;
}

TRect TZNRibbon::FieldButtonRect(const TZNRibbonItem* item, const TRect& rect, int32_t gap, int32_t width) const
{
    if (!item)
        return {};
    const bool spin = item->Kind() == ikNumber && item->Increment() > 0;
    const bool list = item->Kind() == ikEdit && item->Items().Count() > 0;
    if (!spin && !list)
        return {};
    const TRect field = FieldRect(item, rect, gap);
    return TRect{field.Right - width, field.Top, field.Right, field.Bottom};
}

TRect TZNRibbon::SwatchRect(const TZNRibbonItem* item, const TRect& rect) const
{
    if (!item || item->Kind() != ikSwatch || item->ItemIndex() < 0 || item->ItemIndex() >= item->SwatchCount())
        return {};
    const TRect field = FieldRect(item, rect, Scale(8));
    const int32_t s = Scale(16);
    const int32_t x = field.Left + 4 + (item->ShowToggleCells() ? 3 * s : 0);
    return CellSquare(field, x, s - 2);
}

// ---- the layout pass

int32_t TZNRibbon::LayoutGroupItems(int32_t tabIndex, int32_t groupIndex, const TRect& rect, bool place)
{
    const TZNThemeMetrics metrics = Theme() ? Theme()->Metrics : DefaultMetrics();
    const TZNRibbonItems& items = FTabs[tabIndex]->Groups()[groupIndex]->Items();
    const int32_t gap = Scale(2);
    const int32_t pad = Scale(metrics.Spacing);
    const int32_t rowHeight = Scale(metrics.SmallItemHeight);
    int32_t x = rect.Left + pad;
    bool placedAny = false;
    for (const TColumn& column : ArrangeColumns(items)) {
        if (column.size() == 1 && column[0].empty())
            continue;
        int32_t columnWidth = 0;
        for (const TRow& row : column) {
            int32_t rowWidth = 0;
            for (const int32_t i : row)
                rowWidth += MeasureItem(items[i]);
            rowWidth += gap * std::max(static_cast<int32_t>(row.size()) - 1, 0);
            columnWidth = std::max(columnWidth, rowWidth);
        }
        for (size_t r = 0; r < column.size(); ++r) {
            const int32_t y = rect.Top + gap + static_cast<int32_t>(r) * rowHeight;
            int32_t x2 = x;
            for (const int32_t i : column[r]) {
                const TZNRibbonItem* item = items[i];
                const bool separator = item->Kind() == ikSeparator;
                const bool small = !separator && !IsLargeButton(item);
                int32_t w = MeasureItem(item);
                if (column[r].size() == 1 && small)
                    w = std::max(w, columnWidth);
                TRect box;
                if (separator)
                    box = {x, rect.Top + gap, x + w, rect.Bottom - gap};
                else if (small)
                    box = {x2, y, x2 + w, y + rowHeight};
                else
                    box = {x2, rect.Top + gap, x2 + w, rect.Bottom - gap};
                if (place) {
                    AddHitRect(separator ? hkSeparator : hkItem, tabIndex, groupIndex, i, box);
                    if (item->Kind() == ikDropDown || item->Kind() == ikSplit) {
                        const TRect arrow = small ? TRect{box.Right - Scale(16), box.Top, box.Right, box.Bottom}
                                                  : TRect{box.Left, box.Bottom - Scale(14), box.Right, box.Bottom};
                        AddHitRect(hkItemArrow, tabIndex, groupIndex, i, arrow);
                    }
                }
                placedAny = true;
                x2 += w + gap;
            }
        }
        x += columnWidth + gap;
    }
    return placedAny ? x - gap - rect.Left + pad : pad;
}

void TZNRibbon::Relayout()
{
    ForgetCachedMetrics();
    ClearHitRects();
    FLayoutSize = size();
    const TZNTheme* theme = Theme();
    if (!theme) {
        FLayoutValid = true;
        PlaceEditors(); // hides them: nothing is laid out
        return;
    }
    const TZNThemeMetrics& m = theme->Metrics;
    const int32_t W = width();
    const int32_t H = height();

    const int32_t mh = FShowMenuBar ? Scale(m.MenuBarHeight) : 0;
    const int32_t qh = FShowQuickAccess ? Scale(m.QuickAccessHeight) : 0;
    FMenuBarRect = {0, 0, W, mh};
    FQuickAccessRect = {0, mh, W, mh + qh};
    FTabRowRect = {0, mh + qh, W, mh + qh + Scale(m.TabRowHeight)};
    FBodyRect = {0, FTabRowRect.Bottom, W, H};

    if (FShowMenuBar && FMenu) {
        int32_t x = Scale(m.Spacing);
        const QList<QAction*> entries = FMenu->actions();
        for (int32_t i = 0; i < entries.size(); ++i) {
            if (!entries[i]->isVisible())
                continue;
            const TRect box{x, FMenuBarRect.Top + Scale(2), x + TextWidth(entries[i]->text().toStdString()) + Scale(16),
                            FMenuBarRect.Bottom - Scale(2)};
            AddHitRect(hkMenuBarItem, -1, -1, i, box);
            x = box.Right;
        }
    }

    if (FShowQuickAccess) {
        int32_t x = Scale(m.Spacing);
        for (int32_t i = 0; i < FQuickAccess.Count(); ++i) {
            const TZNRibbonItem* item = FQuickAccess[i];
            if (!item->Visible())
                continue;
            const TRect box = item->Caption().empty()
                                  ? TRect{x, FQuickAccessRect.Top + Scale(2), x + Scale(m.SmallIconSize + 12),
                                          FQuickAccessRect.Bottom - Scale(2)}
                                  : TRect{x, FQuickAccessRect.Top + Scale(3), x + MeasureSmallItem(item),
                                          FQuickAccessRect.Bottom - Scale(3)};
            AddHitRect(hkQuickAccessItem, -1, -1, i, box);
            x = box.Right + Scale(2);
        }
    }

    int32_t x = Scale(m.Spacing);
    if (FShowApplicationButton) {
        const int32_t w = std::max(TextWidth(FApplicationCaption) + Scale(22), Scale(52));
        AddHitRect(hkApplicationButton, -1, -1, -1,
                   {x, FTabRowRect.Top + Scale(3), x + w, FTabRowRect.Bottom - Scale(3)});
        x += w + Scale(6);
    }
    for (int32_t i = 0; i < FTabs.Count(); ++i) {
        if (!FTabs[i]->Visible())
            continue;
        const int32_t w = std::max(TextWidth(FTabs[i]->Caption()) + Scale(24), Scale(48));
        AddHitRect(hkTab, i, -1, -1, {x, FTabRowRect.Top + Scale(2), x + w, FTabRowRect.Bottom});
        x += w;
    }

    const TZNRibbonTab* tab = ActiveTab();
    if (tab && tab->Visible()) {
        const TZNRibbonGroups& groups = tab->Groups();
        const size_t count = static_cast<size_t>(groups.Count());
        std::vector<int32_t> full(count, 0), small(count, 0);
        std::vector<bool> collapsed(count, false);
        int64_t total = 0;
        for (int32_t g = 0; g < groups.Count(); ++g) {
            if (!groups[g]->Visible())
                continue;
            full[static_cast<size_t>(g)] = MeasureGroup(FActiveTabIndex, g);
            small[static_cast<size_t>(g)] = MeasureCollapsedGroup(groups[g]);
            total += full[static_cast<size_t>(g)];
        }
        const int64_t available = W - 2 * Scale(m.Spacing);
        for (int32_t g = groups.Count() - 1; total > available && g >= 0; --g) {
            const size_t k = static_cast<size_t>(g);
            if (!groups[g]->Visible() || collapsed[k])
                continue;
            total += small[k] - full[k];
            collapsed[k] = true;
        }

        const int32_t top = FBodyRect.Top;
        const int32_t caption = Scale(m.GroupCaptionHeight);
        int32_t body = Scale(m.PanelHeight);
        if (top + body + caption > H)
            body = std::max(H - top - caption, Scale(24));
        int32_t gx = Scale(m.Spacing);
        for (int32_t g = 0; g < groups.Count(); ++g) {
            if (!groups[g]->Visible())
                continue;
            const size_t k = static_cast<size_t>(g);
            const int32_t w = collapsed[k] ? small[k] : full[k];
            TZNRibbonGroupLayout layout;
            layout.GroupIndex = g;
            layout.Bounds = {gx, top, gx + w, top + body + caption};
            layout.BodyRect = {gx, top, gx + w, top + body};
            layout.CaptionRect = {gx, top + body, gx + w, layout.Bounds.Bottom};
            layout.Collapsed = collapsed[k];
            if (layout.Collapsed) {
                AddHitRect(hkCollapsedGroup, FActiveTabIndex, g, -1, layout.Bounds);
            } else {
                LayoutGroupItems(FActiveTabIndex, g, layout.BodyRect, true);
                if (HasSlideoutItems(groups[g]))
                    AddHitRect(hkSlideoutButton, FActiveTabIndex, g, -1, layout.CaptionRect);
                if (groups[g]->ShowDialogButton()) {
                    const int32_t s = Scale(12);
                    const int32_t top2 = layout.CaptionRect.Top + (caption - s) / 2;
                    layout.DialogButtonRect = {layout.Bounds.Right - s - Scale(4), top2,
                                               layout.Bounds.Right - Scale(4), top2 + s};
                    AddHitRect(hkDialogButton, FActiveTabIndex, g, -1, layout.DialogButtonRect);
                }
            }
            FGroupLayouts.push_back(layout);
            gx = layout.Bounds.Right;
        }
    }
    FLayoutValid = true;
    PlaceEditors();
}

void TZNRibbon::PlaceEditors()
{
    const TZNTheme* theme = Theme();
    for (int32_t t = 0; t < FTabs.Count(); ++t) {
        const TZNRibbonGroups& groups = FTabs[t]->Groups();
        for (int32_t g = 0; g < groups.Count(); ++g) {
            const TZNRibbonGroup* group = groups[g];
            for (int32_t i = 0; i < group->Items().Count(); ++i) {
                TZNRibbonItem* item = group->Items()[i];
                if (item->Kind() != ikEdit && item->Kind() != ikNumber)
                    continue;
                item->EnsureEditor();
                QLineEdit* editor = item->Editor();
                if (!editor)
                    continue;
                const auto entry = std::find_if(FHitRects.begin(), FHitRects.end(), [&](const TZNRibbonHitRect& h) {
                    return h.Kind == hkItem && h.TabIndex == t && h.GroupIndex == g && h.ItemIndex == i;
                });
                if (entry == FHitRects.end() || !theme) {
                    editor->hide();
                    continue;
                }
                TRect box = FieldRect(item, entry->Rect, Scale(8));
                box = {box.Left + 2, box.Top + 3, box.Right - 2, box.Bottom - 3};
                const TRect buttons = FieldButtonRect(item, entry->Rect, Scale(8), Scale(16));
                if (buttons.Right > buttons.Left)
                    box.Right = buttons.Left - 1;
                if (editor->parentWidget() != this)
                    editor->setParent(this);
                editor->setFont(TextFont());
                QPalette palette = editor->palette();
                palette.setColor(QPalette::Text, ToQColor(theme->Colors.Text));
                palette.setColor(QPalette::Base, ToQColor(theme->Colors.Background));
                editor->setPalette(palette);
                editor->setGeometry(box.Left, box.Top, std::max(box.Width(), 0), std::max(box.Height(), 0));
                editor->setEnabled(isEnabled() && item->Enabled() && group->Enabled());
                editor->show();
            }
        }
    }
}

} // namespace ordax
