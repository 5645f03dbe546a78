#include "ui/ribbon/znribbondrop.h"

#include "core/model/UTextCompare.h"
#include "core/model/UUnitFormat.h"
#include "ui/ribbon/znribbon.h"
#include "ui/ribbon/znribbondraw.h"
#include "ui/zntheme.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace ordax {

namespace {

// Paints the list's rows through the window, so rows look like the ribbon.
class TItemDropDelegate : public QStyledItemDelegate {
public:
    explicit TItemDropDelegate(TZNItemDrop* drop) : QStyledItemDelegate(drop), FDrop(drop) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect r = option.rect;
        FDrop->DrawRow(*painter, index.row(), TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()},
                       (option.state & QStyle::State_Selected) != 0);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return QSize(option.rect.width(), FDrop->RowHeight());
    }

private:
    TZNItemDrop* FDrop;
};

} // namespace

TZNItemDrop::TZNItemDrop() : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint) {}

int32_t TZNItemDrop::S(int32_t n) const
{
    return FRibbon ? FRibbon->Scale(n) : n;
}

int32_t TZNItemDrop::RowHeight() const
{
    return std::max(S(30), 22);
}

bool TZNItemDrop::IsSwatchItem() const
{
    return FItem && FItem->Kind() == ikSwatch;
}

int32_t TZNItemDrop::EntryCount() const
{
    if (!FItem)
        return 0;
    return IsSwatchItem() ? FItem->SwatchCount() : FItem->Items().Count();
}

std::string TZNItemDrop::EntryText(int32_t entry) const
{
    if (IsSwatchItem())
        return FItem->SwatchCaption(entry);
    return entry >= 0 && entry < FItem->Items().Count() ? FItem->Items()[entry] : std::string();
}

void TZNItemDrop::Popup(TZNRibbon* ribbon, TZNRibbonItem* item, QPoint screenPoint, int32_t width)
{
    FRibbon = ribbon;
    FItem = item;
    const TZNTheme* theme = ribbon ? ribbon->Theme() : nullptr;
    if (!theme || !item)
        return;
    const TZNThemeColors& c = theme->Colors;
    FBorderColor = c.Border;
    setFont(ribbon->TextFont());
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ToQColor(c.Background));
    colours.setColor(QPalette::Base, ToQColor(c.Background));
    colours.setColor(QPalette::Text, ToQColor(c.Text));
    setPalette(colours);

    const bool filtered = EntryCount() >= ItemDropFilterThreshold;
    FFilterEdit = new QLineEdit(this);
    FFilterEdit->setFrame(false);
    FFilterEdit->setPlaceholderText(QStringLiteral("Filter"));
    FFilterEdit->setVisible(filtered);
    FFilterEdit->installEventFilter(this);
    connect(FFilterEdit, &QLineEdit::textChanged, this, [this] { Refill(); });

    FList = new QListWidget(this);
    FList->setFrameShape(QFrame::NoFrame);
    FList->setUniformItemSizes(true);
    FList->setItemDelegate(new TItemDropDelegate(this));
    FList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FList->setMouseTracking(true);
    FList->viewport()->setMouseTracking(true);
    FList->installEventFilter(this);
    FList->viewport()->installEventFilter(this);

    Refill();
    for (size_t row = 0; row < FRowMap.size(); ++row)
        if (FRowMap[row] == item->ItemIndex()) {
            FList->setCurrentRow(static_cast<int>(row));
            break;
        }

    const int32_t rows = std::clamp(FList->count(), 1, ItemDropMaxVisibleRows);
    const int32_t filterHeight = filtered ? S(28) : 0;
    const int32_t height = rows * RowHeight() + filterHeight + 2;
    const TRect area = WorkAreaAt(screenPoint);
    const int32_t x = FitLeftInWorkArea(area, screenPoint.x(), width);
    int32_t y = screenPoint.y();
    if (y + height > area.Bottom) {
        // Above the item, but never above the top of the screen's work area.
        y = std::max(screenPoint.y() - height - S(28), area.Top);
    }
    setGeometry(x, y, width, height);
    if (filtered)
        FFilterEdit->setGeometry(1, 1, width - 2, filterHeight);
    FList->setGeometry(1, filterHeight + 1, width - 2, rows * RowHeight());
    show();
    if (filtered)
        FFilterEdit->setFocus();
    else
        FList->setFocus();
}

void TZNItemDrop::Refill()
{
    if (!FItem || !FList)
        return;
    const std::string filter = FFilterEdit && !FFilterEdit->isHidden()
                                   ? LowerCaseAscii(TrimBlanks(FFilterEdit->text().toStdString()))
                                   : "";
    FList->setUpdatesEnabled(false);
    FList->clear();
    FRowMap.clear();
    const int32_t count = EntryCount();
    for (int32_t i = 0; i < count; ++i) {
        const std::string text = EntryText(i);
        if (!filter.empty() && LowerCaseAscii(text).find(filter) == std::string::npos)
            continue;
        FRowMap.push_back(i);
        FList->addItem(QString::fromStdString(text));
    }
    FList->setUpdatesEnabled(true);
}

void TZNItemDrop::Release()
{
    FReleased = true;
    if (isVisible())
        hide();
    if (QCoreApplication::instance())
        deleteLater();
    else
        delete this;
}

TRect TZNItemDrop::RowSwatchRect(const TRect& rowRect) const
{
    const int32_t cells = FItem->ShowToggleCells() ? 3 * S(22) : 0;
    return CellSquare(rowRect, rowRect.Left + S(6) + cells, S(14));
}

void TZNItemDrop::DrawRow(QPainter& canvas, int32_t row, const TRect& rect, bool selected) const
{
    const TZNTheme* theme = FRibbon ? FRibbon->Theme() : nullptr;
    if (!theme || !FItem)
        return;
    const TZNThemeColors c = theme->Colors;
    const int32_t entry = row >= 0 && row < static_cast<int32_t>(FRowMap.size()) ? FRowMap[static_cast<size_t>(row)] : -1;
    canvas.setFont(font());
    RibbonFillRect(canvas, rect, selected ? c.HotBackground : c.Background);
    TRect textRect{rect.Left + S(6), rect.Top, rect.Right - S(6), rect.Bottom};
    if (IsSwatchItem() && entry >= 0 && entry < FItem->SwatchCount()) {
        if (FItem->ShowToggleCells())
            for (int32_t k = 0; k < 3; ++k) {
                const int32_t left = rect.Left + S(6) + k * S(22);
                DrawToggleCell(canvas, static_cast<TZNRibbonToggleCell>(k),
                               TRect{left, rect.Top + S(5), left + S(22) - S(4), rect.Bottom - S(5)},
                               FItem->SwatchOn(entry), FItem->SwatchFrozen(entry), FItem->SwatchLocked(entry));
            }
        const TRect swatch = RowSwatchRect(rect);
        DrawSwatch(canvas, swatch, FItem->SwatchColor(entry), c.Border);
        textRect.Left = swatch.Right + S(8);
    }
    DrawItemText(canvas, textRect, row >= 0 && row < FList->count() ? FList->item(row)->text().toStdString() : "",
                 taLeftJustify, c.Text, false);
}

int32_t TZNItemDrop::RowAtPoint(int32_t, int32_t y) const
{
    if (!FList)
        return -1;
    // Rows span the list's width: a press right of the cells still hits one.
    const QModelIndex index = FList->indexAt(QPoint(0, y));
    return index.isValid() ? index.row() : -1;
}

void TZNItemDrop::ListMouseMove(int32_t x, int32_t y)
{
    const int32_t row = RowAtPoint(x, y);
    if (row >= 0 && row != FList->currentRow())
        FList->setCurrentRow(row);
}

void TZNItemDrop::ListMouseDown(Qt::MouseButton button, int32_t x, int32_t y)
{
    if (button != Qt::LeftButton || !FItem || !FRibbon)
        return;
    const int32_t row = RowAtPoint(x, y);
    if (row < 0 || row >= static_cast<int32_t>(FRowMap.size()))
        return;
    const int32_t entry = FRowMap[static_cast<size_t>(row)];
    if (IsSwatchItem()) {
        const QRect r = FList->visualItemRect(FList->item(row));
        const TRect rowRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        const TRect swatch = RowSwatchRect(rowRect);
        if (PtInRect(swatch, QPoint(x, y))) {
            FChoosing = true;
            FItem->PickSwatchColor(entry);
            FChoosing = false;
            FRibbon->CloseItemDrop();
            return;
        }
        if (FItem->ShowToggleCells() && x >= S(6) && x < S(6) + 3 * S(22)) {
            const int32_t cell = std::min((x - S(6)) / S(22), 2);
            bool states[3] = {FItem->SwatchOn(entry), FItem->SwatchFrozen(entry), FItem->SwatchLocked(entry)};
            bool value = !states[cell];
            if (FItem->OnItemToggle)
                FItem->OnItemToggle(FItem, entry, static_cast<TZNRibbonToggleCell>(cell), value);
            states[cell] = value;
            FItem->SetSwatchToggles(entry, states[0], states[1], states[2]);
            FList->viewport()->update();
            return;
        }
    }
    FItem->SetItemIndex(entry);
    if (FItem->Kind() == ikEdit && entry >= 0 && entry < FItem->Items().Count())
        FItem->SetText(FItem->Items()[entry]);
    if (FItem->OnChange)
        FItem->OnChange(FItem);
    close();
}

bool TZNItemDrop::ChooseSelectedRow()
{
    const int32_t row = FList ? FList->currentRow() : -1;
    if (row < 0)
        return false;
    const QRect r = FList->visualItemRect(FList->item(row));
    ListMouseDown(Qt::LeftButton, 1000, r.top() + 2);
    return true;
}

bool TZNItemDrop::FormKeyDown(int key)
{
    switch (key) {
    case Qt::Key_Escape:
        close();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return ChooseSelectedRow();
    default:
        return false;
    }
}

bool TZNItemDrop::FilterKeyDown(int key)
{
    if (key != Qt::Key_Down)
        return false;
    FList->setFocus();
    if (FList->currentRow() < 0 && FList->count() > 0)
        FList->setCurrentRow(0);
    return true;
}

bool TZNItemDrop::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == FFilterEdit || watched == FList)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (FormKeyDown(key))
            return true;
        return watched == FFilterEdit && FilterKeyDown(key);
    }
    if (FList && watched == FList->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            ListMouseDown(mouse->button(), mouse->position().toPoint().x(), mouse->position().toPoint().y());
            return true;
        }
        if (event->type() == QEvent::MouseMove) {
            const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
            ListMouseMove(p.x(), p.y());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TZNItemDrop::paintEvent(QPaintEvent*)
{
    const TZNTheme* theme = FRibbon ? FRibbon->Theme() : nullptr;
    if (!theme)
        return;
    QPainter canvas(this);
    const TRect client{0, 0, width(), height()};
    RibbonFillRect(canvas, client, theme->Colors.Background);
    SetRibbonPen(canvas, FBorderColor);
    ClearRibbonBrush(canvas);
    RibbonRectangle(canvas, client);
}

// A hidden popup has lost the input: unless a colour dialog took it, the
// ribbon forgets the list and ignores the press that closed it.
void TZNItemDrop::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (FChoosing || FReleased || !FRibbon)
        return;
    FRibbon->SuppressMouse();
    FRibbon->CloseItemDrop();
}

} // namespace ordax

namespace ordax {

void TZNRibbon::DropDownItem(TZNRibbonItem* item, const TRect& itemRect)
{
    if (!item || !item->Enabled())
        return;
    if (item->OnBeforeDropDown)
        item->OnBeforeDropDown(item);
    if (FItemDrop) {
        CloseItemDrop();
        return;
    }
    ClosePopup();
    const TRect box = FieldRect(item, itemRect, Scale(8));
    int32_t width = std::max(box.Width(), Scale(item->DropDownWidth()));
    if (item->Kind() == ikSwatch && item->ShowToggleCells())
        width = std::max(width, Scale(220));
    auto* drop = new TZNItemDrop();
    FItemDrop = drop;
    drop->Popup(this, item, mapToGlobal(QPoint(box.Left, box.Bottom)), width);
}

} // namespace ordax
