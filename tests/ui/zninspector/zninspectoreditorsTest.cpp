#include "InspectorGridTesting.h"

#include "platform/TickCount.h"
#include "platform/UAsyncCalls.h"

#include <QLineEdit>
#include <QListWidget>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace ordax {
namespace {

// A grid on screen (the editor needs a window to take the focus) that counts
// its events.
class InspectorGridEditors : public InspectorGridFixture {
protected:
    InspectorGridEditors()
    {
        Grid->OnRowChange = [this](TZNInspector&, TZNInspectorRow* row) { Changes.push_back(row); };
        Grid->OnRowButton = [this](TZNInspector&, TZNInspectorRow* row) { Buttons.push_back(row); };
        Grid->OnObjectChange = [this](TZNInspector&) { ++ObjectChanges; };
        Grid->show();
        QApplication::processEvents(); // windows other tests left behind settle first
        QApplication::setActiveWindow(Grid.get());
    }

    // Clicks the value of the row and lets the queued start of editing run.
    void ClickValue(TZNInspectorRow* row, int32_t x = -1)
    {
        QTest::qWait(1);
        Click(x < 0 ? ValueX() : x, RowY(row));
        RunQueued();
    }

    std::vector<TZNInspectorRow*> Changes;
    std::vector<TZNInspectorRow*> Buttons;
    int32_t ObjectChanges = 0;
};

TEST_F(InspectorGridEditors, ClickOpensTheEditorAndEnterStoresTheText)
{
    TZNInspectorRow* row = AddRow("Name");
    row->SetText("old");
    ClickValue(row);
    ASSERT_TRUE(Grid->IsEditing());
    EXPECT_EQ(Grid->Editor()->selectedText(), "old");
    EXPECT_GE(Grid->Editor()->x(), Grid->NameColumnWidth());
    QTest::keyClicks(Grid->Editor(), "new");
    Key(Grid->Editor(), Qt::Key_Return);
    EXPECT_FALSE(Grid->IsEditing());
    EXPECT_EQ(row->Text(), "new");
    ASSERT_EQ(Changes.size(), 1u);
    EXPECT_EQ(Changes[0], row);
    ClickValue(row);
    Key(Grid->Editor(), Qt::Key_Return);
    EXPECT_EQ(Changes.size(), 1u) << "an unchanged text raises nothing";
}

TEST_F(InspectorGridEditors, EscapeKeepsTheOldText)
{
    TZNInspectorRow* row = AddRow("Name");
    row->SetText("old");
    ClickValue(row);
    QTest::keyClicks(Grid->Editor(), "typed");
    Key(Grid->Editor(), Qt::Key_Escape);
    EXPECT_FALSE(Grid->IsEditing());
    EXPECT_EQ(row->Text(), "old");
    EXPECT_TRUE(Changes.empty());
}

TEST_F(InspectorGridEditors, TabMovesToTheNextEditableRowAndStopsAtTheLast)
{
    TZNInspectorRow* first = AddRow("First");
    AddRow("Flag", pkCheck);
    TZNInspectorRow* last = AddRow("Last", pkButton);
    ClickValue(first);
    QTest::keyClicks(Grid->Editor(), "1");
    Key(Grid->Editor(), Qt::Key_Tab);
    EXPECT_EQ(first->Text(), "1");
    ASSERT_TRUE(Grid->IsEditing());
    EXPECT_EQ(Grid->EditRow(), last) << "the check row is passed over";
    QTest::keyClicks(Grid->Editor(), "2");
    Key(Grid->Editor(), Qt::Key_Tab);
    EXPECT_EQ(last->Text(), "2");
    EXPECT_FALSE(Grid->IsEditing());
    EXPECT_EQ(Grid->SelectedRow(), last->Index());
    Key(Grid.get(), Qt::Key_F2);
    ASSERT_TRUE(Grid->IsEditing());
    Key(Grid->Editor(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Grid->EditRow(), first);
    EXPECT_EQ(Changes.size(), 2u);
}

TEST_F(InspectorGridEditors, ClickingAnotherRowOrScrollingCommitsFirst)
{
    TZNInspectorRow* a = AddRow("A");
    TZNInspectorRow* b = AddRow("B");
    ClickValue(a);
    QTest::keyClicks(Grid->Editor(), "x");
    Click(10, RowY(b));
    EXPECT_EQ(a->Text(), "x");
    EXPECT_EQ(Grid->SelectedRow(), b->Index());
    ClickValue(b);
    QTest::keyClicks(Grid->Editor(), "y");
    QWheelEvent wheel(QPointF(50, 100), Grid->mapToGlobal(QPointF(50, 100)), {}, QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Grid.get(), &wheel);
    EXPECT_EQ(b->Text(), "y");
    EXPECT_FALSE(Grid->IsEditing());
}

TEST_F(InspectorGridEditors, DestroyingTheGridDropsItsQueuedStartOfEditing)
{
    TZNInspectorRow* row = AddRow("A");
    QTest::qWait(1);
    Click(ValueX(), RowY(row));
    const TZNInspector* gone = Grid.get();
    ASSERT_EQ(PendingAsyncCalls(gone), 1);
    Grid.reset();
    EXPECT_EQ(PendingAsyncCalls(gone), 0);
    RunQueued(); // nothing left to reach the freed grid
}

TEST_F(InspectorGridEditors, ResizingCommitsTheEditor)
{
    TZNInspectorRow* row = AddRow("A");
    ClickValue(row);
    QTest::keyClicks(Grid->Editor(), "z");
    Grid->resize(320, 400);
    EXPECT_EQ(row->Text(), "z");
    EXPECT_FALSE(Grid->IsEditing());
}

TEST_F(InspectorGridEditors, RemovingTheEditedRowClosesTheEditorWithoutStoring)
{
    AddRow("A");
    TZNInspectorRow* b = AddRow("B");
    ClickValue(b);
    QTest::keyClicks(Grid->Editor(), "lost");
    Grid->Rows().Delete(b->Index());
    EXPECT_FALSE(Grid->IsEditing());
    EXPECT_FALSE(Grid->Editor()->isVisible());
    EXPECT_TRUE(Changes.empty());
}

TEST_F(InspectorGridEditors, ButtonRowEditsLeftOfTheButtonAndRaisesItsEventOnIt)
{
    TZNInspectorRow* row = AddRow("Path", pkButton);
    const int32_t right = Grid->ListRight();
    ClickValue(row, right - 30);
    EXPECT_TRUE(Grid->IsEditing());
    Key(Grid->Editor(), Qt::Key_Escape);
    ClickValue(row, right - 10);
    EXPECT_FALSE(Grid->IsEditing());
    EXPECT_EQ(Buttons.size(), 1u);
    row->TextReadOnly = true;
    ClickValue(row, ValueX());
    EXPECT_FALSE(Grid->IsEditing());
    EXPECT_EQ(Buttons.size(), 2u);
    Key(Grid.get(), Qt::Key_Return);
    EXPECT_EQ(Buttons.size(), 3u);
}

TEST_F(InspectorGridEditors, CheckRowTogglesOnClickAndSpace)
{
    TZNInspectorRow* row = AddRow("Visible", pkCheck);
    ClickValue(row);
    EXPECT_TRUE(row->Checked());
    Key(Grid.get(), Qt::Key_Space);
    EXPECT_FALSE(row->Checked());
    EXPECT_EQ(Changes.size(), 2u);
}

TEST_F(InspectorGridEditors, NavRowArrowsReportTheirDirection)
{
    TZNInspectorRow* row = AddRow("Vertex", pkNav);
    std::vector<int32_t> deltas;
    Grid->OnRowNav = [&](TZNInspector&, TZNInspectorRow* nav, int32_t delta) {
        EXPECT_EQ(nav, row);
        deltas.push_back(delta);
    };
    Grid->BuildLayout();
    ClickValue(row, Grid->NameColumnWidth() + 10);
    ClickValue(row, Grid->ListRight() - 10);
    ClickValue(row, Grid->NameColumnWidth() + 60);
    EXPECT_EQ(deltas, (std::vector<int32_t>{-1, 1}));
}

TEST_F(InspectorGridEditors, LongListOpensTwelveEntriesHighAndPickingRaisesTheChange)
{
    TZNInspectorRow* row = AddRow("Style", pkList);
    int32_t dropDowns = 0;
    Grid->OnRowDropDown = [&](TZNInspector&, TZNInspectorRow* list) {
        ++dropDowns;
        list->Items().BeginUpdate();
        list->Items().Clear();
        for (int32_t i = 0; i < 30; ++i)
            list->Items().Add("entry " + std::to_string(i));
        list->Items().EndUpdate();
    };
    ClickValue(row);
    ASSERT_TRUE(Grid->ListShowing());
    EXPECT_EQ(dropDowns, 1);
    EXPECT_EQ(Grid->ListWindow()->height(), 12 * 22 + 2);
    Grid->ListBox()->setCurrentRow(4);
    Key(Grid->ListBox(), Qt::Key_Return);
    EXPECT_FALSE(Grid->ListShowing());
    EXPECT_EQ(row->ItemIndex(), 4);
    EXPECT_EQ(row->Text(), "entry 4");
    ASSERT_EQ(Changes.size(), 1u);
    Key(Grid.get(), Qt::Key_Return); // opens again, at the chosen entry
    ASSERT_TRUE(Grid->ListShowing());
    EXPECT_EQ(Grid->ListBox()->currentRow(), 4);
    Key(Grid->ListBox(), Qt::Key_Return);
    EXPECT_EQ(Changes.size(), 2u) << "the same entry picked again still changes";
}

TEST_F(InspectorGridEditors, EscapeInTheListClosesSilentlyAndSwallowsTheNextClick)
{
    TZNInspectorRow* row = AddRow("Style", pkList);
    row->Items().Assign(std::vector<std::string>{"a", "b"});
    TZNInspectorRow* other = AddRow("Other");
    ClickValue(row);
    ASSERT_TRUE(Grid->ListShowing());
    Key(Grid->ListBox(), Qt::Key_Escape);
    EXPECT_FALSE(Grid->ListShowing());
    Click(10, RowY(other));
    EXPECT_EQ(Grid->SelectedRow(), row->Index()) << "the click within 250 ms is swallowed";
    Click(10, RowY(other));
    EXPECT_EQ(Grid->SelectedRow(), other->Index());
    EXPECT_TRUE(Changes.empty());
}

TEST_F(InspectorGridEditors, AListNearTheScreensBottomOpensAboveItsRow)
{
    TZNInspectorRow* row = AddRow("Style", pkList);
    row->Items().Assign(std::vector<std::string>{"a", "b", "c"});
    const QRect work = Grid->screen()->availableGeometry();
    Grid->BuildLayout();
    const int32_t rowBottom = Grid->LineTop(Grid->FindLine(row->Index())) + Grid->RowHeight();
    Grid->move(work.x(), work.y() + work.height() - rowBottom - 30); // 30 pixels left below the row
    const int32_t rowTop = Grid->mapToGlobal(QPoint(0, Grid->LineTop(Grid->FindLine(row->Index())))).y();
    Key(Grid.get(), Qt::Key_Down);
    Key(Grid.get(), Qt::Key_Return);
    ASSERT_TRUE(Grid->ListShowing());
    EXPECT_EQ(Grid->ListWindow()->height(), 3 * 22 + 2);
    EXPECT_EQ(Grid->ListWindow()->geometry().bottom() + 1, rowTop) << "just above the row";
}

TEST_F(InspectorGridEditors, AThemeChangeClosesTheList)
{
    TZNInspectorRow* row = AddRow("Style", pkList);
    row->Items().Assign(std::vector<std::string>{"a", "b"});
    ClickValue(row);
    ASSERT_TRUE(Grid->ListShowing());
    TZNThemeService::SetCurrentTheme("Corporate Dark");
    EXPECT_FALSE(Grid->ListShowing());
    EXPECT_TRUE(Changes.empty());
}

TEST_F(InspectorGridEditors, AnEarlyDeactivationLeavesTheListOpen)
{
    TZNInspectorRow* row = AddRow("Style", pkList);
    row->Items().Assign(std::vector<std::string>{"a", "b"});
    ClickValue(row);
    Grid->ListDeactivate();
    EXPECT_TRUE(Grid->ListShowing());
    QTest::qWait(210);
    Grid->ListDeactivate();
    EXPECT_FALSE(Grid->ListShowing());
    EXPECT_TRUE(Changes.empty());
}

TEST_F(InspectorGridEditors, ObjectSelectorPicksAnEntry)
{
    Grid->SetObjectItems({"All (5)", "Circle (3)", "Line (2)"});
    Grid->SetObjectIndex(0);
    Click(100, 40);
    ASSERT_TRUE(Grid->ListShowing());
    EXPECT_TRUE(Grid->DropIsObject());
    Grid->ListBox()->setCurrentRow(2);
    Key(Grid->ListBox(), Qt::Key_Return);
    EXPECT_EQ(Grid->ObjectIndex(), 2);
    EXPECT_EQ(Grid->ObjectCaption(), "Line (2)");
    EXPECT_EQ(ObjectChanges, 1);
}

TEST_F(InspectorGridEditors, ColourDialogCancelChangesNothingAndConfirmAlwaysRaises)
{
    TZNInspectorRow* row = AddRow("Color", pkColor);
    row->SetColorValue(0x00FF00);
    bool confirm = false;
    std::string title;
    Grid->ColorChooser = [&](QWidget*, const std::string& caption, TColor& color) {
        title = caption;
        EXPECT_EQ(color, 0x00FF00);
        return confirm;
    };
    ClickValue(row);
    EXPECT_EQ(title, "Select color");
    EXPECT_TRUE(Changes.empty());
    confirm = true;
    Key(Grid.get(), Qt::Key_Return);
    EXPECT_EQ(row->ColorValue(), 0x00FF00);
    EXPECT_EQ(Changes.size(), 1u);
}

TEST_F(InspectorGridEditors, UpdateBracketHoldsBackRowChanges)
{
    TZNInspectorRow* row = AddRow("Visible", pkCheck);
    Grid->BeginUpdate();
    Grid->ActivateRow(row->Index());
    Grid->EndUpdate();
    EXPECT_TRUE(row->Checked());
    EXPECT_TRUE(Changes.empty());
}

} // namespace
} // namespace ordax
