// Table cells on a shown canvas: the cell edit box opened by a double click,
// its Enter, Escape and Tab keys with their undo steps, and the block of
// cells selected by clicks into the selected table.

#include "support/CanvasToolTesting.h"

#include "entities/table/UCADTable.h"

#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

namespace ordax {
namespace {

class CanvasTableEditGL : public test::CanvasToolTest {
protected:
    TCADTable* Table = nullptr;

    void SetUp() override
    {
        CanvasToolTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Columns x 2..12..22..32; rows y 28..23 (title), 23..19.5, 19.5..16.
        auto table = std::make_unique<TCADTable>(Canvas.get());
        for (int32_t c = 0; c < 3; ++c)
            table->Grid->SetColumnWidth(c, 10.0);
        table->SetInsertionPoint(TPoint3D{2.0, 28.0, 0.0});
        Table = static_cast<TCADTable*>(Canvas->AddObject(std::move(table)));
        UndoBefore = Canvas->UndoManager->UndoCount(); // the table itself is no step of the tests
    }
    static TPoint3D CellCentre(int32_t row, int32_t col)
    {
        const double ys[] = {25.5, 21.25, 17.75};
        return TPoint3D{7.0 + 10.0 * col, ys[row], 0.0};
    }
    // Types into the open edit box and presses a key there.
    void TypeAndPress(const QString& text, Qt::Key key)
    {
        QLineEdit* editor = Canvas->TableCellEditor;
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, key);
        QCoreApplication::processEvents();
    }
    std::string CellText(int32_t row, int32_t col) const { return Table->Grid->GetCell(row, col).content; }
};

TEST_F(CanvasTableEditGL, DoubleClickOpensTheCellAndEnterStoresOneUndoStep)
{
    Table->Grid->SetCellText(1, 1, "old");
    QTest::mouseDClick(Canvas.get(), Qt::LeftButton, Qt::NoModifier, Pixel(CellCentre(1, 1)));
    ASSERT_TRUE(Canvas->IsEditingTableCell());
    EXPECT_EQ(Canvas->EditedRow, 1);
    EXPECT_EQ(Canvas->EditedColumn, 1);
    EXPECT_EQ(Canvas->TableCellEditor->text(), "old");
    EXPECT_TRUE(Canvas->TableCellEditor->hasSelectedText()) << "the old text is selected, so typing replaces it";

    TypeAndPress("new", Qt::Key_Return);
    EXPECT_FALSE(Canvas->IsEditingTableCell());
    EXPECT_EQ(CellText(1, 1), "new");
    EXPECT_EQ(NewUndoSteps(), 1);
    Canvas->Undo();
    EXPECT_EQ(CellText(1, 1), "old");
}

TEST_F(CanvasTableEditGL, EscapeAndAnUnchangedCommitRecordNothing)
{
    Table->Grid->SetCellText(2, 0, "keep");
    Canvas->StartTableCellEdit(Table, 2, 0);
    TypeAndPress("lost", Qt::Key_Escape);
    EXPECT_FALSE(Canvas->IsEditingTableCell());
    EXPECT_EQ(CellText(2, 0), "keep");

    Canvas->StartTableCellEdit(Table, 2, 0);
    QTest::keyClick(Canvas->TableCellEditor, Qt::Key_Return);
    EXPECT_EQ(NewUndoSteps(), 0);

    Canvas->StartTableCellEdit(Table, 3, 0);
    EXPECT_FALSE(Canvas->IsEditingTableCell()) << "a row outside the grid opens nothing";
}

TEST_F(CanvasTableEditGL, TabWalksRowByRowAndTheLastCellCloses)
{
    Canvas->StartTableCellEdit(Table, 1, 2);
    TypeAndPress("a", Qt::Key_Tab);
    ASSERT_TRUE(Canvas->IsEditingTableCell());
    EXPECT_EQ(Canvas->EditedRow, 2);
    EXPECT_EQ(Canvas->EditedColumn, 0);
    TypeAndPress("b", Qt::Key_Tab);
    EXPECT_EQ(Canvas->EditedColumn, 1);
    TypeAndPress("c", Qt::Key_Tab);
    TypeAndPress("d", Qt::Key_Tab);
    EXPECT_FALSE(Canvas->IsEditingTableCell());
    EXPECT_EQ(CellText(1, 2), "a");
    EXPECT_EQ(CellText(2, 0), "b");
    EXPECT_EQ(CellText(2, 2), "d");
    EXPECT_EQ(NewUndoSteps(), 4) << "every changed cell can be undone";
    Canvas->Undo();
    EXPECT_TRUE(CellText(2, 2).empty());
    EXPECT_EQ(CellText(2, 1), "c");
}

TEST_F(CanvasTableEditGL, SmallCellGetsAReadableEditBoxAndTheCanvasIgnoresKeys)
{
    Table->Grid->SetColumnWidth(0, 1.0);
    Table->Grid->SetRowHeight(2, 0.5);
    Table->UpdateCornerPoints();
    Canvas->Selection->Add(Table);
    Canvas->StartTableCellEdit(Table, 2, 0);
    ASSERT_TRUE(Canvas->IsEditingTableCell());
    EXPECT_EQ(Canvas->TableCellEditor->width(), 80);
    EXPECT_EQ(Canvas->TableCellEditor->height(), 24);
    EXPECT_EQ(Canvas->TableCellPanel->width(), 84);

    QTest::keyClick(Canvas.get(), Qt::Key_Delete);
    EXPECT_EQ(Canvas->Objects->Count(), 1) << "the erase key belongs to the open cell editor";
    // A press on the drawing stores the edit.
    Canvas->TableCellEditor->setText("x");
    Click(TPoint3D{38.0, 2.0, 0.0});
    EXPECT_FALSE(Canvas->IsEditingTableCell());
    EXPECT_EQ(CellText(2, 0), "x");
}

TEST_F(CanvasTableEditGL, EditBoxSitsBesideTheCanvasInItsParentAndGoesWithIt)
{
    QWidget host;
    host.resize(500, 400);
    auto* canvas = new TCADCanvas(&host);
    canvas->setGeometry(30, 20, 400, 300);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    auto* table = static_cast<TCADTable*>(canvas->AddObject(std::make_unique<TCADTable>(canvas)));
    canvas->StartTableCellEdit(table, 0, 0);
    QPointer<QFrame> panel = canvas->TableCellPanel;
    ASSERT_FALSE(panel.isNull());
    EXPECT_EQ(panel->parentWidget(), &host);
    TPoint3D topLeft;
    TPoint3D bottomRight;
    table->GetCellCorners(0, 0, topLeft, bottomRight);
    const TPoint corner = canvas->WorldToScreen(topLeft);
    EXPECT_EQ(panel->x(), 30 + corner.X - 1) << "one pixel inside the cell, less the two of the frame";
    delete canvas;
    EXPECT_TRUE(panel.isNull()) << "no edit box outlives its canvas";
}

TEST_F(CanvasTableEditGL, ClicksIntoTheSelectedTableSelectCellBlocks)
{
    int changes = 0;
    Canvas->OnCellSelectionChanged = [&changes](TCADCanvas&) { ++changes; };
    Canvas->Selection->Add(Table);
    Click(CellCentre(1, 1));
    Click(CellCentre(2, 2), Qt::ShiftModifier);
    TCADTable* table = nullptr;
    int32_t r1, c1, r2, c2;
    ASSERT_TRUE(Canvas->GetCellSelection(table, r1, c1, r2, c2));
    EXPECT_EQ(table, Table);
    EXPECT_EQ(r1, 1);
    EXPECT_EQ(c1, 1);
    EXPECT_EQ(r2, 2);
    EXPECT_EQ(c2, 2);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(Table->GetSelected()) << "cell clicks keep the table selected";

    QTest::keyClick(Canvas.get(), Qt::Key_Escape);
    EXPECT_FALSE(Canvas->GetCellSelection(table, r1, c1, r2, c2));
    EXPECT_EQ(Canvas->CellSelectionTable, nullptr);

    Click(CellCentre(0, 0));
    ASSERT_TRUE(Canvas->GetCellSelection(table, r1, c1, r2, c2));
    Canvas->ClearSelection();
    EXPECT_FALSE(Canvas->GetCellSelection(table, r1, c1, r2, c2)) << "the corners stay, the table is no longer selected";
}

} // namespace
} // namespace ordax
