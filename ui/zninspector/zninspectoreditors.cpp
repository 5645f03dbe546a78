// In-place editing of the property grid: check boxes toggled in place, the
// colour dialog, the drop-down list window of list rows and of the object
// selector, and the borderless single-line editor laid over a text value.
// Every change the user makes ends in DoRowChange.

#include "ui/zninspector/zninspector.h"

#include "platform/TickCount.h"
#include "platform/UAsyncCalls.h"
#include "ui/zntheme.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace ordax {

namespace {

constexpr uint64_t CloseSwallowMs = 250;
constexpr uint64_t DeactivateGraceMs = 200;
constexpr int32_t MaxVisibleEntries = 12;

// Hands the painting of each list entry to the grid.
class TListItemPainter : public QStyledItemDelegate {
public:
    TListItemPainter(TZNInspector* grid, QObject* parent) : QStyledItemDelegate(parent), FGrid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        FGrid->DrawListItem(*painter, index.row(), option.rect, (option.state & QStyle::State_Selected) != 0);
    }

    QSize sizeHint(const QStyleOptionViewItem& /*option*/, const QModelIndex& /*index*/) const override
    {
        return QSize(1, FGrid->Scale(22));
    }

private:
    TZNInspector* FGrid;
};

bool IsTextKind(TZNPropKind kind) { return kind == pkText || kind == pkButton; }

} // namespace

// ---- Value clicks and activation ------------------------------------------------------------

void TZNInspector::ValueClick(TZNInspectorRow* row, int32_t x, int32_t top)
{
    const int32_t right = ListRight();
    const int32_t index = row->Index();
    switch (row->Kind()) {
    case pkText:
        QueueAsyncCall(this, [this, index] { StartEditLater(index); });
        break;
    case pkCheck:
    case pkColor:
        ActivateRow(index); // as the keyboard does
        break;
    case pkList:
        DropDownRow(row, FNameColumnWidth, right, top + FRowHeight, FRowHeight);
        break;
    case pkButton:
        if (!row->TextReadOnly && x < right - Scale(24)) {
            QueueAsyncCall(this, [this, index] { StartEditLater(index); });
        } else {
            update();
            if (OnRowButton)
                OnRowButton(*this, row);
        }
        break;
    case pkNav:
        if (x < FNameColumnWidth + Scale(22) && OnRowNav)
            OnRowNav(*this, row, -1);
        else if (x >= right - Scale(22) && OnRowNav)
            OnRowNav(*this, row, 1);
        break;
    case pkReadOnly:
        break;
    }
}

void TZNInspector::ToggleCheck(TZNInspectorRow* row)
{
    row->SetChecked(!row->Checked());
    DoRowChange(row);
}

void TZNInspector::ActivateRow(int32_t rowIndex)
{
    TZNInspectorRow* row = FRows[rowIndex];
    if (row == nullptr)
        return;
    switch (row->Kind()) {
    case pkText:
        BeginEdit(rowIndex);
        break;
    case pkCheck:
        ToggleCheck(row);
        break;
    case pkColor:
        EditColor(row);
        break;
    case pkList:
        DropDownRowAtLine(row);
        break;
    case pkButton:
        if (!row->TextReadOnly)
            BeginEdit(rowIndex);
        else if (OnRowButton)
            OnRowButton(*this, row);
        break;
    case pkReadOnly:
    case pkNav:
        break;
    }
}

void TZNInspector::DropDownRowAtLine(TZNInspectorRow* row)
{
    BuildLayout();
    const int32_t line = FindLine(row->Index());
    if (line < 0)
        return;
    EnsureLineVisible(line);
    DropDownRow(row, FNameColumnWidth, ListRight(), LineTop(line) + FRowHeight, FRowHeight);
}

// ---- Text editor -------------------------------------------------------------------------------

void TZNInspector::StartEditLater(int32_t rowIndex)
{
    if (!FDestroying)
        BeginEdit(rowIndex);
}

void TZNInspector::EnsureEditor()
{
    if (FEdit != nullptr)
        return;
    FEdit = new QLineEdit(this);
    FEdit->hide();
    FEdit->setFrame(false);
    FEdit->setFont(font());
    if (const TZNTheme* theme = TZNThemeService::CurrentTheme()) {
        QPalette colours = FEdit->palette();
        colours.setColor(QPalette::Base, ToQColor(theme->Colors.Background));
        colours.setColor(QPalette::Text, ToQColor(theme->Colors.Text));
        FEdit->setPalette(colours);
    }
    FEdit->installEventFilter(this);
}

void TZNInspector::BeginEdit(int32_t rowIndex)
{
    TZNInspectorRow* row = FRows[rowIndex];
    if (row == nullptr || !IsTextKind(row->Kind()) || row->TextReadOnly)
        return;
    BuildLayout();
    const int32_t line = FindLine(rowIndex);
    if (line < 0)
        return;
    EnsureLineVisible(line);
    const int32_t top = LineTop(line);
    int32_t editRight = width() - FScrollBarWidth - Scale(2);
    if (row->Kind() == pkButton)
        editRight -= Scale(22);
    EnsureEditor();
    FSelectedRow = rowIndex;
    FEditRow = row;
    FEditOriginal = row->Text();
    FEdit->setText(QString::fromStdString(row->Text()));
    const int32_t left = FNameColumnWidth + Scale(6);
    FEdit->setGeometry(left, top + Scale(4), editRight - left, FRowHeight - Scale(7));
    FEdit->show();
    update();
    if (FEdit->isVisible() && FEdit->isEnabled())
        FEdit->setFocus(Qt::OtherFocusReason);
    FEdit->selectAll();
}

bool TZNInspector::IsEditing() const
{
    return FEdit != nullptr && FEdit->isVisible() && FEditRow != nullptr;
}

void TZNInspector::CommitEdit()
{
    if (FCommitting || !IsEditing())
        return;
    struct TCommitGuard {
        bool& Flag;
        ~TCommitGuard() { Flag = false; }
    } guard{FCommitting};
    FCommitting = true;
    TZNInspectorRow* row = FEditRow;
    const std::string text = FEdit->text().toStdString();
    FEditRow = nullptr; // the focus loss that hiding causes finds nothing to commit
    FEdit->hide();
    if (text != FEditOriginal) {
        row->SetText(text);
        DoRowChange(row);
    }
}

void TZNInspector::CancelEdit()
{
    FEditRow = nullptr;
    if (FEdit != nullptr && FEdit->isVisible()) {
        FEdit->hide();
        if (isVisible() && isEnabled())
            setFocus(Qt::OtherFocusReason);
    }
}

bool TZNInspector::EditKeyDown(QKeyEvent* event)
{
    const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
    switch (event->key()) {
    case Qt::Key_Tab:
        MoveSelection(shift ? -1 : 1, true);
        return true;
    case Qt::Key_Backtab:
    case Qt::Key_Up:
        MoveSelection(-1, true);
        return true;
    case Qt::Key_Down:
        MoveSelection(1, true);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        CommitEdit();
        if (isVisible() && isEnabled())
            setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Escape:
        CancelEdit();
        return true;
    default:
        return false;
    }
}

// ---- Drop-down lists -------------------------------------------------------------------------

void TZNInspector::DropDownRow(TZNInspectorRow* row, int32_t left, int32_t right, int32_t top, int32_t anchorHeight)
{
    if (row == nullptr)
        return;
    if (OnRowDropDown)
        OnRowDropDown(*this, row);
    if (row->Items().Empty())
        return;
    FDropIsObject = false;
    FDropRow = row;
    std::vector<std::string> texts;
    std::vector<TColor> colors;
    for (const TZNItemList::TEntry& entry : row->Items().Entries()) {
        texts.push_back(entry.Text);
        colors.push_back(entry.Color);
    }
    ShowDropDown(texts, colors, row->ItemIndex(), left, right, top, anchorHeight);
}

void TZNInspector::DropDownObjects()
{
    if (FObjectItems.empty())
        return;
    FDropRow = nullptr;
    FDropIsObject = true;
    ShowDropDown(FObjectItems, {}, FObjectIndex, Scale(12), width() - Scale(12), Scale(50), Scale(22));
}

void TZNInspector::EnsureListWindow()
{
    if (FListForm != nullptr)
        return;
    FListForm = new QWidget(this, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    FListForm->setAttribute(Qt::WA_ShowWithoutActivating, false);
    FListForm->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(FListForm);
    layout->setContentsMargins(1, 1, 1, 1);
    FListBox = new QListWidget(FListForm);
    FListBox->setFrameShape(QFrame::NoFrame);
    FListBox->setUniformItemSizes(true);
    FListBox->setMinimumSize(1, 1); // the window's size is the grid's to choose
    FListBox->setFocusPolicy(Qt::StrongFocus);
    FListBox->setItemDelegate(new TListItemPainter(this, FListBox));
    layout->addWidget(FListBox);
    FListForm->installEventFilter(this);
    FListBox->installEventFilter(this);
    connect(FListBox, &QListWidget::itemClicked, this, [this] { CommitListChoice(); });
}

void TZNInspector::ShowDropDown(const std::vector<std::string>& entries, const std::vector<TColor>& /*colors*/,
                                int32_t index, int32_t left, int32_t right, int32_t top, int32_t anchorHeight)
{
    if (entries.empty())
        return;
    EnsureListWindow();
    const TZNTheme* theme = TZNThemeService::CurrentTheme();
    if (theme == nullptr)
        return;
    FListBox->clear();
    for (const std::string& entry : entries)
        FListBox->addItem(QString::fromStdString(entry));
    FListBox->setCurrentRow(index);
    QFont listFont(QString::fromStdString(TZNThemeService::UIFontName()));
    listFont.setPointSize(theme->FontSize);
    FListBox->setFont(listFont);
    QPalette listColours = FListBox->palette();
    listColours.setColor(QPalette::Base, ToQColor(theme->Colors.Background));
    listColours.setColor(QPalette::Text, ToQColor(theme->Colors.Text));
    FListBox->setPalette(listColours);
    QPalette frame = FListForm->palette();
    frame.setColor(QPalette::Window, ToQColor(theme->Colors.Border));
    FListForm->setPalette(frame);
    const int32_t itemHeight = Scale(22);
    const int32_t visible = std::clamp(static_cast<int32_t>(entries.size()), 1, MaxVisibleEntries);
    const int32_t w = std::max(right - left, Scale(120));
    const int32_t h = visible * itemHeight + 2;
    QPoint p = mapToGlobal(QPoint(left, top));
    const QScreen* monitor = QGuiApplication::screenAt(p);
    if (monitor == nullptr)
        monitor = QGuiApplication::primaryScreen();
    if (monitor != nullptr) {
        const QRect work = monitor->availableGeometry();
        const int32_t workRight = work.x() + work.width();
        const int32_t workBottom = work.y() + work.height();
        if (p.y() + h > workBottom)
            p.setY(p.y() - h - anchorHeight);
        if (p.x() + w > workRight)
            p.setX(workRight - w);
        p.setX(std::max(p.x(), work.x()));
        p.setY(std::max(p.y(), work.y()));
    }
    FDropTime = TickCount64();
    FListForm->setGeometry(p.x(), p.y(), w, h);
    FListForm->show();
    FListForm->raise();
    FListForm->activateWindow();
    FListBox->setFocus(Qt::PopupFocusReason);
}

bool TZNInspector::ListShowing() const
{
    return FListForm != nullptr && FListForm->isVisible();
}

// Closes the list without applying anything; the click that caused it is
// swallowed if it lands on the grid.
void TZNInspector::CloseList()
{
    FListForm->hide();
    FDropRow = nullptr;
    FDropIsObject = false;
    FCloseTime = TickCount64() + CloseSwallowMs;
}

void TZNInspector::CommitListChoice()
{
    if (FListBox == nullptr || (FDropRow == nullptr && !FDropIsObject))
        return;
    TZNInspectorRow* row = FDropRow;
    const bool objectList = FDropIsObject;
    CloseList();
    const int32_t chosen = FListBox->currentRow();
    if (objectList) {
        SetObjectIndex(chosen);
        if (OnObjectChange)
            OnObjectChange(*this);
        return;
    }
    row->SetItemIndex(chosen);
    DoRowChange(row);
}

bool TZNInspector::ListKeyDown(int32_t key)
{
    if (key == Qt::Key_Escape) {
        if (FListForm != nullptr)
            CloseList();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        CommitListChoice();
        return true;
    }
    return false;
}

void TZNInspector::ListDeactivate()
{
    if (FInColorDialog || TickCount64() - FDropTime < DeactivateGraceMs)
        return;
    if (ListShowing())
        CloseList();
}

void TZNInspector::DrawListItem(QPainter& painter, int32_t index, const QRect& rect, bool selected)
{
    const TZNTheme* theme = TZNThemeService::CurrentTheme();
    if (theme == nullptr || FListBox == nullptr)
        return;
    const TZNThemeColors& colors = theme->Colors;
    const int32_t l = rect.x();
    const int32_t t = rect.y();
    const int32_t b = t + rect.height();
    painter.fillRect(rect, ToQColor(selected ? colors.SelectedBackground : colors.Background));
    int32_t x = l + 6;
    if (FDropRow != nullptr && FDropRow->ShowSwatches() && index >= 0 &&
        FDropRow->ItemColor(index) != ZNNoColor) {
        const QRect swatch(l + 6, t + 4, b - t - 8, b - t - 8);
        painter.fillRect(swatch, ToQColor(FDropRow->ItemColor(index)));
        painter.setPen(ToQColor(colors.Border));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
        x = swatch.x() + swatch.width() + 6;
    }
    if (index >= 0 && index < FListBox->count()) {
        painter.setPen(ToQColor(colors.Text));
        painter.drawText(QRect(x, t + 2, rect.width(), rect.height()), Qt::AlignLeft | Qt::AlignTop,
                         FListBox->item(index)->text());
    }
}

// ---- Colour -------------------------------------------------------------------------------------

void TZNInspector::EditColor(TZNInspectorRow* row)
{
    if (row == nullptr || !ColorChooser)
        return;
    TColor color = row->ColorValue();
    FInColorDialog = true;
    bool confirmed = false;
    try {
        confirmed = ColorChooser(this, "Select color", color);
    } catch (...) {
        FInColorDialog = false;
        throw;
    }
    FInColorDialog = false;
    if (!confirmed)
        return;
    row->SetColorValue(color);
    DoRowChange(row);
}

// ---- Key and focus routing of the editor and the list window ---------------------------------

bool TZNInspector::eventFilter(QObject* watched, QEvent* event)
{
    if (FEdit != nullptr && watched == FEdit) {
        if (event->type() == QEvent::KeyPress)
            return EditKeyDown(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::FocusOut)
            CommitEdit();
        return false;
    }
    if (watched == FListForm || watched == FListBox) {
        if (event->type() == QEvent::KeyPress)
            return ListKeyDown(static_cast<QKeyEvent*>(event)->key());
        if (watched == FListForm && event->type() == QEvent::WindowDeactivate)
            ListDeactivate();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ordax
