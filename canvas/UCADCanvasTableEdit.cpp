// Table cells on the drawing: a small edit box laid over a cell to change its
// text (one undo step per changed cell), and the rectangular block of cells
// selected by clicking into the one selected table.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "core/model/UUndoRecords.h"
#include "entities/table/UCADTable.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>

#include <algorithm>
#include <functional>

namespace ordax {

namespace {

constexpr TColor CellPanelColor = 0x00FFFF; // yellow frame around the edit box
constexpr int32_t PanelSpacing = 2;
constexpr int32_t MinEditWidth = 20;
constexpr int32_t WidenedEditWidth = 80;
constexpr int32_t MinEditHeight = 10;
constexpr int32_t RaisedEditHeight = 24;

// The cell edit box: Tab, Enter and Escape go to the canvas before the line
// edit (or focus handling) can take them.
class TTableCellEdit : public QLineEdit {
public:
    TTableCellEdit(QWidget* parent, std::function<bool(int)> keyHandler)
        : QLineEdit(parent), FKeyHandler(std::move(keyHandler))
    {
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && FKeyHandler) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if ((key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) &&
                FKeyHandler(key)) {
                e->accept();
                return true;
            }
        }
        return QLineEdit::event(e);
    }

private:
    std::function<bool(int)> FKeyHandler;
};

} // namespace

// ---- Cell editor ----------------------------------------------------------------------------

void TCADCanvas::StartTableCellEdit(TCADTable* table, int32_t row, int32_t col)
{
    if (table == nullptr || !table->Grid->IsInside(row, col))
        return;
    if (TableCellEditor != nullptr)
        CommitTableCellEdit();
    EditedTable = table;
    EditedRow = row;
    EditedColumn = col;

    TPoint3D topLeft;
    TPoint3D bottomRight;
    table->GetCellCorners(row, col, topLeft, bottomRight);
    const TPoint a = WorldToScreen(topLeft);
    const TPoint b = WorldToScreen(bottomRight);
    const int32_t left = std::max(std::min(a.X, b.X) + 1, 0);
    const int32_t top = std::max(std::min(a.Y, b.Y) + 1, 0);
    int32_t right = std::min(std::max(a.X, b.X) - 1, width());
    int32_t bottom = std::min(std::max(a.Y, b.Y) - 1, height());
    if (right - left < MinEditWidth)
        right = left + WidenedEditWidth;
    if (bottom - top < MinEditHeight)
        bottom = top + RaisedEditHeight;

    // The box lives beside the canvas in its parent; a canvas without a
    // parent carries it itself.
    QWidget* host = parentWidget() != nullptr ? parentWidget() : this;
    const QPoint origin = host == this ? QPoint(0, 0) : pos();
    TableCellPanel = new QFrame(host);
    TableCellPanel->setFrameShape(QFrame::NoFrame);
    QPalette panelPalette = TableCellPanel->palette();
    panelPalette.setColor(QPalette::Window, ToQColor(CellPanelColor));
    TableCellPanel->setPalette(panelPalette);
    TableCellPanel->setAutoFillBackground(true);
    TableCellPanel->setGeometry(origin.x() + left - PanelSpacing, origin.y() + top - PanelSpacing,
                                right - left + 2 * PanelSpacing, bottom - top + 2 * PanelSpacing);
    // A panel in the parent would outlive the canvas and call into it.
    QFrame* panel = TableCellPanel;
    connect(this, &QObject::destroyed, panel, [panel] { delete panel; });

    TableCellEditor = new TTableCellEdit(TableCellPanel, [this](int key) { return TableCellKey(key); });
    TableCellEditor->setGeometry(PanelSpacing, PanelSpacing, right - left, bottom - top);
    TableCellEditor->setFrame(false);
    QPalette editPalette = TableCellEditor->palette();
    editPalette.setColor(QPalette::Base, editPalette.color(QPalette::ToolTipBase));
    editPalette.setColor(QPalette::Text, Qt::black);
    TableCellEditor->setPalette(editPalette);
    TableCellEditor->setText(QString::fromStdString(table->Grid->GetCell(row, col).content));
    TableCellPanel->show();
    TableCellPanel->raise();
    TableCellEditor->setFocus(Qt::OtherFocusReason);
    TableCellEditor->selectAll();
}

TCADTable* TCADCanvas::LiveEditedTable() const
{
    return EditedTable != nullptr && Objects->Contains(EditedTable) ? EditedTable : nullptr;
}

void TCADCanvas::FreeTableCellEditor()
{
    if (TableCellPanel != nullptr) {
        const bool hadFocus = TableCellEditor != nullptr && TableCellEditor->hasFocus();
        disconnect(this, nullptr, TableCellPanel, nullptr);
        TableCellPanel->hide();
        // The box may be in the middle of its own key event.
        TableCellPanel->deleteLater();
        if (hadFocus && focusPolicy() != Qt::NoFocus)
            setFocus(Qt::OtherFocusReason);
    }
    TableCellPanel = nullptr;
    TableCellEditor = nullptr;
    EditedTable = nullptr;
}

void TCADCanvas::CommitTableCellEdit()
{
    if (TableCellEditor == nullptr)
        return;
    TCADTable* table = LiveEditedTable();
    if (table == nullptr || !table->Grid->IsInside(EditedRow, EditedColumn)) {
        FreeTableCellEditor();
        InvalidateView();
        return;
    }
    const std::string text = TableCellEditor->text().toStdString();
    std::unique_ptr<TEntityStateCommand> snapshot;
    if (text != table->Grid->GetCell(EditedRow, EditedColumn).content)
        snapshot = BeginEntityEdit(table);
    table->Grid->SetCellText(EditedRow, EditedColumn, text);
    table->Grid->EvaluateFormulas();
    table->UpdateCornerPoints();
    table->NotifyChanged();
    if (snapshot)
        CommitEntityEdit(UndoManager.get(), std::move(snapshot));
    FreeTableCellEditor();
    NotifyModified();
    InvalidateView();
}

void TCADCanvas::CancelTableCellEdit()
{
    FreeTableCellEditor();
    InvalidateView();
}

bool TCADCanvas::TableCellKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Tab: {
        TCADTable* table = LiveEditedTable();
        int32_t row = EditedRow;
        int32_t col = EditedColumn + 1;
        if (table != nullptr && col >= table->Grid->ColCount()) {
            col = 0;
            ++row;
        }
        // Each changed cell is its own undo step, also when Tab leaves it.
        CommitTableCellEdit();
        if (table != nullptr && table->Grid->IsInside(row, col))
            StartTableCellEdit(table, row, col);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter: CommitTableCellEdit(); return true;
    case Qt::Key_Escape: CancelTableCellEdit(); return true;
    default: return false;
    }
}

// ---- Cell selection ---------------------------------------------------------------------------

bool TCADCanvas::GetCellSelection(TCADTable*& table, int32_t& firstRow, int32_t& firstCol, int32_t& lastRow,
                                  int32_t& lastCol) const
{
    table = nullptr;
    const TDrawObjectRefList& selected = SelectedObjects();
    // The selection check comes first: only a selected table is known to be alive.
    if (CellSelectionTable == nullptr || selected.size() != 1 || selected.front() != CellSelectionTable)
        return false;
    const TTableGrid& grid = *CellSelectionTable->Grid;
    if (!grid.IsInside(CellSelAnchorRow, CellSelAnchorColumn) || !grid.IsInside(CellSelRow, CellSelColumn))
        return false;
    table = CellSelectionTable;
    firstRow = std::min(CellSelAnchorRow, CellSelRow);
    lastRow = std::max(CellSelAnchorRow, CellSelRow);
    firstCol = std::min(CellSelAnchorColumn, CellSelColumn);
    lastCol = std::max(CellSelAnchorColumn, CellSelColumn);
    return true;
}

void TCADCanvas::SetCellSelection(TCADTable* table, int32_t anchorRow, int32_t anchorCol, int32_t row, int32_t col)
{
    CellSelectionTable = table;
    CellSelAnchorRow = anchorRow;
    CellSelAnchorColumn = anchorCol;
    CellSelRow = row;
    CellSelColumn = col;
    InvalidateView();
    if (OnCellSelectionChanged)
        OnCellSelectionChanged(*this);
}

void TCADCanvas::ClearCellSelection()
{
    if (CellSelectionTable == nullptr)
        return;
    CellSelectionTable = nullptr;
    InvalidateView();
    if (OnCellSelectionChanged)
        OnCellSelectionChanged(*this);
}

// ---- Presses ------------------------------------------------------------------------------------

bool TCADCanvas::TableCellPress(TShiftState shift, int32_t x, int32_t y)
{
    const TDrawObjectRefList& selected = SelectedObjects();
    if (selected.size() != 1)
        return false;
    auto* table = dynamic_cast<TCADTable*>(selected.front());
    int32_t row;
    int32_t col;
    if (table == nullptr || !table->CellAtPoint(ScreenToWorld(TPoint{x, y}), row, col))
        return false;
    ClearGripFields();
    if (HasShiftState(shift, ssShift) && CellSelectionTable == table)
        SetCellSelection(table, CellSelAnchorRow, CellSelAnchorColumn, row, col);
    else
        SetCellSelection(table, row, col, row, col);
    PressSelected = true;
    CanvasState = cstNone;
    return true;
}

bool TCADCanvas::TableCellDoubleClick(int32_t x, int32_t y)
{
    CommitTableCellEdit();
    const TPoint at{x, y};
    auto* table = dynamic_cast<TCADTable*>(FirstObjectAtScreen(at, PickTolerance()));
    int32_t row;
    int32_t col;
    if (table == nullptr || !table->CellAtPoint(ScreenToWorld(at), row, col))
        return false;
    StartTableCellEdit(table, row, col);
    return true;
}

} // namespace ordax
