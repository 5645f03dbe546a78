#include "ui/zninspector/zninspectorrows.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

// Counts what the collection tells its grid.
struct RecordingOwner : TZNInspectorRowsOwner {
    int32_t Changes = 0;
    std::vector<TZNInspectorRow*> Removed;
    void RowsChanged() override { ++Changes; }
    void RowRemoved(TZNInspectorRow* row) override { Removed.push_back(row); }
};

class InspectorRows : public ::testing::Test {
protected:
    RecordingOwner Owner;
    TZNInspectorRows Rows{&Owner};

    TZNInspectorRow* ListRow(std::vector<std::string> entries)
    {
        TZNInspectorRow* row = Rows.Add();
        row->SetKind(pkList);
        row->Items().Assign(entries);
        Owner.Changes = 0;
        return row;
    }
};

TEST_F(InspectorRows, NewRowDefaults)
{
    const TZNInspectorRow* row = Rows.Add();
    EXPECT_EQ(row->Category(), "General");
    EXPECT_EQ(row->Kind(), pkText);
    EXPECT_EQ(row->ItemIndex(), -1);
    EXPECT_TRUE(row->Expanded());
    EXPECT_EQ(row->ColorValue(), 0);
    EXPECT_TRUE(row->Items().Empty());
    EXPECT_EQ(row->Index(), 0);
    EXPECT_EQ(Owner.Changes, 1) << "adding a row repaints";
}

TEST_F(InspectorRows, EmptyCategoryAndNegativeLevelAreCorrected)
{
    TZNInspectorRow* row = Rows.Add();
    row->SetCategory("Geometry");
    row->SetCategory("");
    EXPECT_EQ(row->Category(), "General");
    row->SetLevel(-3);
    EXPECT_EQ(row->Level(), 0);
}

TEST_F(InspectorRows, SettersNotifyOnlyOnChange)
{
    TZNInspectorRow* row = Rows.Add();
    Owner.Changes = 0;
    row->SetCaption("Layer");
    row->SetCaption("Layer");
    row->SetChecked(true);
    row->SetChecked(true);
    EXPECT_EQ(Owner.Changes, 2);
    row->Hint = "free";
    row->Tag = 7;
    row->TextReadOnly = true;
    row->Data = &Owner;
    EXPECT_EQ(Owner.Changes, 2) << "plain stores do not repaint";
}

TEST_F(InspectorRows, ItemIndexTakesTheEntryTextWithOneNotification)
{
    TZNInspectorRow* row = ListRow({"A", "B"});
    row->SetItemIndex(1);
    EXPECT_EQ(row->Text(), "B");
    EXPECT_EQ(Owner.Changes, 1);
    row->SetItemIndex(1);
    EXPECT_EQ(Owner.Changes, 1) << "index and text already agree";
    row->SetItemIndex(0);
    EXPECT_EQ(row->Text(), "A");
    EXPECT_EQ(Owner.Changes, 2);
}

TEST_F(InspectorRows, ItemIndexPastTheEndKeepsTheText)
{
    TZNInspectorRow* row = ListRow({"A", "B"});
    row->SetText("old");
    row->SetItemIndex(5);
    EXPECT_EQ(row->ItemIndex(), 5);
    EXPECT_EQ(row->Text(), "old");
}

TEST_F(InspectorRows, ReplacingItemsFollowsTheIndex)
{
    TZNInspectorRow* row = ListRow({"A", "B"});
    row->SetItemIndex(1);
    Owner.Changes = 0;
    row->Items().Assign(std::vector<std::string>{"X", "Y", "Z"});
    EXPECT_EQ(row->Text(), "Y");
    EXPECT_EQ(Owner.Changes, 1);
    row->Items().Assign(std::vector<std::string>{"only"});
    EXPECT_EQ(row->Text(), "Y") << "a list too short for the index keeps the text";
    EXPECT_EQ(Owner.Changes, 2) << "but still notifies";
}

TEST_F(InspectorRows, ItemColorOfAnEmptySlotIsBlackAndOfAMissingEntryNone)
{
    TZNInspectorRow* row = ListRow({});
    row->Items().Add("plain");
    row->Items().Add("red", 0x0000FF);
    EXPECT_EQ(row->ItemColor(0), 0);
    EXPECT_EQ(row->ItemColor(1), 0x0000FF);
    EXPECT_EQ(row->ItemColor(2), ZNNoColor);
    EXPECT_EQ(row->ItemColor(-1), ZNNoColor);
}

TEST_F(InspectorRows, AssignCopiesEveryField)
{
    TZNInspectorRow* source = ListRow({"A", "B"});
    source->SetCategory("Misc");
    source->SetCaption("Pick");
    source->SetItemIndex(1);
    source->SetLevel(1);
    source->SetExpanded(false);
    source->SetShowSwatches(true);
    source->Hint = "h";
    source->TextReadOnly = true;
    source->Tag = 42;
    source->Data = &Owner;
    TZNInspectorRows copy;
    copy.Assign(Rows);
    ASSERT_EQ(copy.Count(), 1);
    const TZNInspectorRow* row = copy[0];
    EXPECT_EQ(row->Category(), "Misc");
    EXPECT_EQ(row->Caption(), "Pick");
    EXPECT_EQ(row->Kind(), pkList);
    EXPECT_EQ(row->Text(), "B");
    EXPECT_EQ(row->ItemIndex(), 1);
    EXPECT_EQ(row->Items().Count(), 2);
    EXPECT_EQ(row->Level(), 1);
    EXPECT_FALSE(row->Expanded());
    EXPECT_TRUE(row->ShowSwatches());
    EXPECT_EQ(row->Hint, "h");
    EXPECT_TRUE(row->TextReadOnly);
    EXPECT_EQ(row->Tag, 42);
    EXPECT_EQ(row->Data, &Owner);
    EXPECT_EQ(row->DisplayName(), "Pick");
}

TEST_F(InspectorRows, RemovalTellsTheOwnerAndRenumbers)
{
    TZNInspectorRow* a = Rows.Add();
    TZNInspectorRow* b = Rows.Add();
    TZNInspectorRow* c = Rows.Add();
    Rows.Delete(1);
    ASSERT_EQ(Owner.Removed.size(), 1u);
    EXPECT_EQ(Owner.Removed[0], b);
    EXPECT_EQ(a->Index(), 0);
    EXPECT_EQ(c->Index(), 1);
    Rows.Delete(5); // ignored
    Owner.Changes = 0;
    Rows.Clear();
    EXPECT_EQ(Owner.Removed.size(), 3u);
    EXPECT_EQ(Owner.Changes, 1) << "a clear repaints once";
}

TEST_F(InspectorRows, UpdateBracketSuppressesNotification)
{
    Rows.BeginUpdate();
    for (int32_t i = 0; i < 5; ++i)
        Rows.Add()->SetCaption("row");
    EXPECT_EQ(Owner.Changes, 0);
    Rows.EndUpdate();
    EXPECT_EQ(Owner.Changes, 1);
}

} // namespace
} // namespace ordax
