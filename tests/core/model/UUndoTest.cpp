#include "core/model/UUndo.h"

#include "platform/Exception.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ordax {
namespace {

// Records each run into a shared journal.
class TJournalCommand : public TCommand {
public:
    TJournalCommand(std::string name, std::vector<std::string>* journal, int* freed = nullptr)
        : FName(std::move(name)), FJournal(journal), FFreed(freed)
    {
    }
    ~TJournalCommand() override
    {
        if (FFreed != nullptr)
            ++*FFreed;
    }
    void Execute() override { FJournal->push_back("do " + FName); }
    void Undo() override { FJournal->push_back("undo " + FName); }
    std::string GetDescription() const override { return FName; }

private:
    std::string FName;
    std::vector<std::string>* FJournal;
    int* FFreed;
};

class TFailingCommand : public TCommand {
public:
    void Execute() override { throw Exception("The edit failed."); }
    void Undo() override {}
    std::string GetDescription() const override { return "fails"; }
};

class UndoManagerTest : public ::testing::Test {
protected:
    std::unique_ptr<TCommand> Record(const std::string& name)
    {
        return std::make_unique<TJournalCommand>(name, &journal, &freed);
    }

    TUndoManager manager;
    std::vector<std::string> journal;
    int freed = 0;
};

TEST_F(UndoManagerTest, ExecuteRunsAndRecordsAddExecutedOnlyRecords)
{
    manager.Execute(Record("a"));
    manager.AddExecuted(Record("b"));
    EXPECT_EQ(journal, (std::vector<std::string>{"do a"}));
    EXPECT_EQ(manager.UndoCount(), 2);
    EXPECT_EQ(manager.UndoDescription(), "b");
    EXPECT_EQ(manager.Execute(nullptr), 0);
    EXPECT_EQ(manager.AddExecuted(nullptr), 0);
    EXPECT_EQ(manager.UndoCount(), 2);
}

TEST_F(UndoManagerTest, UndoAndRedoMoveTheNewestRecord)
{
    EXPECT_FALSE(manager.CanUndo());
    manager.Undo();
    manager.Redo();
    manager.Execute(Record("a"));
    manager.Execute(Record("b"));
    manager.Undo();
    EXPECT_EQ(manager.RedoDescription(), "b");
    EXPECT_TRUE(manager.CanRedo());
    manager.Undo();
    manager.Redo();
    EXPECT_EQ(journal, (std::vector<std::string>{"do a", "do b", "undo b", "undo a", "do a"}));
    EXPECT_EQ(manager.UndoCount(), 1);
    EXPECT_EQ(manager.RedoCount(), 1);
    EXPECT_EQ(manager.RedoDescription(), "b");
}

TEST_F(UndoManagerTest, APushDiscardsTheRedoList)
{
    manager.Execute(Record("a"));
    manager.Undo();
    manager.AddExecuted(Record("b"));
    EXPECT_EQ(freed, 1);
    EXPECT_FALSE(manager.CanRedo());
    journal.clear();
    manager.Redo();
    EXPECT_TRUE(journal.empty());
}

TEST_F(UndoManagerTest, TheLimitKeepsTheNewestRecords)
{
    for (int i = 0; i < 101; ++i)
        manager.AddExecuted(Record(std::to_string(i)));
    EXPECT_EQ(manager.UndoCount(), 100);
    EXPECT_EQ(freed, 1);

    manager.UndoLimit = 1000;
    for (int i = 101; i < 300; ++i)
        manager.AddExecuted(Record(std::to_string(i)));
    EXPECT_EQ(manager.UndoCount(), 299);

    manager.UndoLimit = 5;
    manager.TrimToLimit();
    EXPECT_EQ(manager.UndoCount(), 5);
    manager.Undo();
    EXPECT_EQ(journal.back(), "undo 299");

    manager.UndoLimit = 0;
    manager.TrimToLimit();
    EXPECT_EQ(manager.UndoCount(), 0);
    EXPECT_EQ(manager.RedoCount(), 1);
    manager.Clear();
    EXPECT_EQ(freed, 300);
}

TEST_F(UndoManagerTest, StepCounterCountsTwoPerRunStepAndOnePerAppliedRecord)
{
    const int64_t start = UndoStepCounter();
    manager.Execute(Record("a"));
    EXPECT_EQ(UndoStepCounter(), start + 2);
    manager.AddExecuted(Record("b"));
    EXPECT_EQ(UndoStepCounter(), start + 3);
    manager.Undo();
    manager.Redo();
    EXPECT_EQ(UndoStepCounter(), start + 7);
    manager.PopUndo();
    manager.Redo();
    EXPECT_EQ(UndoStepCounter(), start + 7);
}

TEST_F(UndoManagerTest, AFailedExecuteIsNotRecorded)
{
    EXPECT_THROW(manager.Execute(std::make_unique<TFailingCommand>()), Exception);
    EXPECT_EQ(manager.UndoCount(), 0);
}

TEST_F(UndoManagerTest, CompositeRunsForwardAndRevertsBackward)
{
    auto composite = std::make_unique<TCompositeCommand>("Group");
    composite->Add(Record("1"));
    composite->Add(nullptr);
    composite->Add(Record("3"));
    composite->Insert(1, Record("2"));
    composite->Insert(1, nullptr);
    EXPECT_EQ(composite->Count(), 3);
    manager.Execute(std::move(composite));
    manager.Undo();
    EXPECT_EQ(journal, (std::vector<std::string>{"do 1", "do 2", "do 3", "undo 3", "undo 2", "undo 1"}));
    EXPECT_EQ(manager.RedoDescription(), "Group");
}

TEST_F(UndoManagerTest, PopUndoHandsTheRecordOver)
{
    EXPECT_EQ(manager.PopUndo(), nullptr);
    manager.AddExecuted(Record("a"));
    std::unique_ptr<TCommand> popped = manager.PopUndo();
    ASSERT_NE(popped, nullptr);
    EXPECT_EQ(popped->GetDescription(), "a");
    EXPECT_EQ(manager.UndoCount(), 0);
    EXPECT_TRUE(journal.empty());
}

TEST_F(UndoManagerTest, RecordsAreTakenBackByTheirPushSerial)
{
    manager.AddExecuted(Record("before"));
    const int64_t mark = manager.LastPushSerial();
    const int64_t first = manager.AddExecuted(Record("mine 1"));
    EXPECT_EQ(first, mark + 1);
    manager.AddExecuted(Record("mine 2"));

    TCommandList mine = manager.TakeSince(mark);
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[0]->GetDescription(), "mine 1");
    EXPECT_EQ(manager.UndoCount(), 1);
    EXPECT_EQ(manager.UndoDescription(), "before");
}

TEST_F(UndoManagerTest, FoldingWorksAtTheLimitWhereCountsWouldMislead)
{
    manager.UndoLimit = 3;
    for (int i = 0; i < 3; ++i)
        manager.AddExecuted(Record("old " + std::to_string(i)));
    const int64_t mark = manager.LastPushSerial();
    manager.AddExecuted(Record("tool 1"));
    manager.AddExecuted(Record("tool 2"));
    // The list stayed at three records, yet exactly the two new ones fold.
    EXPECT_EQ(manager.UndoCount(), 3);
    ASSERT_TRUE(manager.FoldSince(mark, "MCP: draw"));
    EXPECT_EQ(manager.UndoCount(), 2);
    EXPECT_EQ(manager.UndoDescription(), "MCP: draw");
    manager.Undo();
    EXPECT_EQ(journal, (std::vector<std::string>{"undo tool 2", "undo tool 1"}));

    const int64_t single = manager.LastPushSerial();
    manager.AddExecuted(Record("alone"));
    EXPECT_FALSE(manager.FoldSince(single, "MCP: one"));
    EXPECT_EQ(manager.UndoDescription(), "alone");
}

} // namespace
} // namespace ordax
