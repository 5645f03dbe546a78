#include "core/render/USelectionManager.h"

#include "support/TestEntity.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

using namespace ordax;
using test::TTestEntity;

namespace {

// Records every change of its selection flag, in the order of all such
// entities.
class TFlagEntity final : public TTestEntity {
public:
    explicit TFlagEntity(std::vector<std::pair<TDrawObject*, bool>>* log) : FLog(log) {}
    void SetSelected(bool value) override
    {
        TTestEntity::SetSelected(value);
        FLog->emplace_back(this, value);
    }

private:
    std::vector<std::pair<TDrawObject*, bool>>* FLog;
};

class TSelectionManagerTest : public ::testing::Test {
protected:
    std::vector<std::pair<TDrawObject*, bool>> Log;
    std::vector<std::unique_ptr<TFlagEntity>> Entities;
    TSelectionManager Selection;

    TFlagEntity* Make()
    {
        Entities.push_back(std::make_unique<TFlagEntity>(&Log));
        return Entities.back().get();
    }
};

TEST_F(TSelectionManagerTest, AddSelectsAndKeepsSelectionOrder)
{
    TFlagEntity* a = Make();
    TFlagEntity* b = Make();
    Selection.Add(b);
    Selection.Add(a);
    EXPECT_TRUE(a->Selected);
    EXPECT_TRUE(b->Selected);
    ASSERT_EQ(Selection.Count(), 2);
    EXPECT_EQ(Selection.GetItem(0), b);
    EXPECT_EQ(Selection.GetItem(1), a);
    EXPECT_EQ(Selection.GetItem(2), nullptr);
    EXPECT_EQ(Selection.GetItem(-1), nullptr);
    Selection.Add(nullptr);
    EXPECT_EQ(Selection.Count(), 2);
}

TEST_F(TSelectionManagerTest, AnObjectFlaggedElsewhereIsNotAdded)
{
    TFlagEntity* a = Make();
    a->Selected = true;
    Selection.Add(a);
    EXPECT_EQ(Selection.Count(), 0);
    EXPECT_TRUE(Log.empty());
    EXPECT_TRUE(TSelectionManager::IsSelected(a));
}

TEST_F(TSelectionManagerTest, AListedObjectUnflaggedElsewhereIsNotListedTwice)
{
    TFlagEntity* a = Make();
    Selection.Add(a);
    a->Selected = false;
    EXPECT_FALSE(TSelectionManager::IsSelected(a)); // the flag, not the list
    Selection.Add(a);
    EXPECT_TRUE(a->Selected);
    EXPECT_EQ(Selection.Count(), 1);
}

TEST_F(TSelectionManagerTest, RemoveClearsTheFlagListedOrNot)
{
    TFlagEntity* a = Make();
    TFlagEntity* b = Make();
    TFlagEntity* stray = Make();
    Selection.Add(a);
    Selection.Add(b);
    stray->Selected = true;

    Selection.Remove(stray);
    EXPECT_FALSE(stray->Selected);
    EXPECT_EQ(Selection.Count(), 2);

    Selection.Remove(a);
    EXPECT_FALSE(a->Selected);
    ASSERT_EQ(Selection.Count(), 1);
    EXPECT_EQ(Selection.GetItem(0), b);
    Selection.Remove(nullptr);
    EXPECT_FALSE(TSelectionManager::IsSelected(nullptr));

    // Removed and added again: it goes to the end.
    Selection.Add(a);
    EXPECT_EQ(Selection.GetItem(1), a);
}

TEST_F(TSelectionManagerTest, ClearUnflagsInSelectionOrder)
{
    TFlagEntity* a = Make();
    TFlagEntity* b = Make();
    TFlagEntity* c = Make();
    Selection.Add(c);
    Selection.Add(a);
    Selection.Add(b);
    Selection.Remove(a);
    Log.clear();
    Selection.Clear();
    const std::vector<std::pair<TDrawObject*, bool>> expected{{c, false}, {b, false}};
    EXPECT_EQ(Log, expected);
    EXPECT_EQ(Selection.Count(), 0);
    EXPECT_FALSE(b->Selected);
}

TEST_F(TSelectionManagerTest, ManyEditsKeepTheOrderOfAPlainList)
{
    std::mt19937 rng(7);
    for (int i = 0; i < 2000; ++i)
        Make();
    std::vector<TDrawObject*> expected;
    for (int step = 0; step < 20000; ++step) {
        TFlagEntity* obj = Entities[std::uniform_int_distribution<size_t>(0, Entities.size() - 1)(rng)].get();
        if (rng() % 3 != 0) {
            if (!obj->Selected)
                expected.push_back(obj);
            Selection.Add(obj);
        } else {
            std::erase(expected, obj);
            Selection.Remove(obj);
        }
        if (step % 997 == 0) {
            ASSERT_EQ(Selection.Items(), expected) << "step " << step;
        }
    }
    ASSERT_EQ(Selection.Count(), static_cast<int32_t>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(Selection.GetItem(static_cast<int32_t>(i)), expected[i]);
}

} // namespace
