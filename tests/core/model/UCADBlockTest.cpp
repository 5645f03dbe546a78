#include "core/model/UCADBlock.h"

#include "support/TestEntity.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

using test::TTestEntity;

TEST(TCADBlockTest, FlagsTellAnonymousAndExternalBlocks)
{
    TCADBlock block("*U1", {1, 2, 3});
    EXPECT_EQ(block.name, "*U1");
    EXPECT_EQ(block.origin.z, 3);
    EXPECT_FALSE(block.IsAnonymous());
    block.flags = 5;
    EXPECT_TRUE(block.IsAnonymous());
    EXPECT_TRUE(block.IsXref());
    block.flags = 4 | 64;
    EXPECT_FALSE(block.IsAnonymous());
    EXPECT_TRUE(block.IsXref());
}

TEST(TCADBlockTest, TheDefinitionOwnsItsEntities)
{
    const int alive = TTestEntity::Alive;
    {
        TCADBlock block("B", {});
        auto first = std::make_unique<TTestEntity>();
        auto second = std::make_unique<TTestEntity>();
        TTestEntity* kept = second.get();
        EXPECT_EQ(block.AddObject(std::move(first)), 0);
        EXPECT_EQ(block.AddObject(std::move(second)), 1);
        block.DeleteObject(0);
        EXPECT_EQ(block.GetObjectCount(), 1);
        EXPECT_EQ(block.Entities.Get(0), kept);
        EXPECT_EQ(TTestEntity::Alive, alive + 1);
        block.AddObject(std::make_unique<TTestEntity>());
        block.ClearObjects();
        EXPECT_EQ(TTestEntity::Alive, alive);
        block.AddObject(std::make_unique<TTestEntity>());
    }
    EXPECT_EQ(TTestEntity::Alive, alive);
}

TEST(TCADBlockListTest, FindsBlocksByNameIgnoringCase)
{
    const int alive = TTestEntity::Alive;
    TCADBlockList blocks;
    blocks.Add(std::make_unique<TCADBlock>("Door", TPoint3D{}));
    blocks.Add(std::make_unique<TCADBlock>("Window", TPoint3D{}));
    blocks.Add(std::make_unique<TCADBlock>("DOOR", TPoint3D{}));
    EXPECT_EQ(blocks.IndexOfName("door"), 0);
    EXPECT_EQ(blocks.FindByName("WINDOW"), blocks.Get(1));
    EXPECT_EQ(blocks.FindByName("Wall"), nullptr);
    EXPECT_EQ(blocks.IndexOf(blocks.Get(2)), 2);

    blocks.Get(1)->AddObject(std::make_unique<TTestEntity>());
    std::unique_ptr<TCADBlock> taken = blocks.Extract(1);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(blocks.FindByName("Window"), nullptr);
    taken.reset();
    EXPECT_EQ(TTestEntity::Alive, alive);

    blocks.Delete(0);
    EXPECT_EQ(blocks.Count(), 1);
    EXPECT_EQ(blocks.Get(0)->name, "DOOR");
    blocks.Delete(7);
    blocks.Clear();
    EXPECT_EQ(blocks.Count(), 0);
}

} // namespace
} // namespace ordax
