#include "entities/annotation/UCADScaleList.h"

#include "platform/Exception.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

TEST(CADScaleList, StartsWithTheThirteenDefaultScales)
{
    TCADScaleList list;
    ASSERT_EQ(list.Count(), 13);
    EXPECT_EQ(list.Capacity(), 16);
    EXPECT_EQ(list.GetItem(0).Name, "1:1");
    EXPECT_EQ(list.GetItem(12).Name, "1:5000");
    EXPECT_DOUBLE_EQ(list.GetItem(12).DrawingUnits, 5000.0);
    EXPECT_DOUBLE_EQ(list.GetItem(12).PaperUnits, 1.0);
}

TEST(CADScaleList, GetItemOutsideTheListRaisesTheRangeError)
{
    TCADScaleList list;
    for (const auto& [index, text] : {std::pair{13, "Scale list index 13 out of bounds (count=13)"},
                                      std::pair{-1, "Scale list index -1 out of bounds (count=13)"}}) {
        try {
            list.GetItem(index);
            ADD_FAILURE() << index;
        } catch (const Exception& error) {
            EXPECT_STREQ(error.what(), text);
        }
    }
}

TEST(CADScaleList, LooksUpByNameAndRatio)
{
    TCADScaleList list;
    EXPECT_EQ(list.IndexOfName("1:50"), 5);
    list.Add("Detail A", 1, 3);
    EXPECT_EQ(list.IndexOfName("DETAIL a"), 13);
    EXPECT_EQ(list.IndexOfRatio(0.02, 1e-9), 5);
    EXPECT_EQ(list.IndexOfRatio(0.3, 1e-9), -1);
    EXPECT_DOUBLE_EQ(list.GetFactor(list.IndexOfName("1:100")), 100.0);
    list.Add("Broken", 0, 10);
    EXPECT_DOUBLE_EQ(list.GetFactor(15), 1.0);
    EXPECT_DOUBLE_EQ(list.GetFactor(99), 1.0);
    list.Clear();
    EXPECT_EQ(list.IndexOfName("1:1"), -1);
}

TEST(CADScaleList, GrowsBySixteenAndDeletesInPlace)
{
    TCADScaleList list;
    for (int i = 0; i < 3; ++i)
        list.Add("x", 1, 1);
    EXPECT_EQ(list.Capacity(), 16);
    list.Add("17th", 1, 1);
    EXPECT_EQ(list.Count(), 17);
    EXPECT_EQ(list.Capacity(), 32);

    TCADScaleList fresh;
    fresh.Delete(0);
    EXPECT_EQ(fresh.Count(), 12);
    EXPECT_EQ(fresh.GetItem(0).Name, "1:2");
    fresh.Delete(40);
    EXPECT_EQ(fresh.Count(), 12);
}

TEST(CADScaleList, InUseAsksTheDrawing)
{
    TCADScaleList list;
    EXPECT_FALSE(list.IsInUse(0)) << "no callback";
    list.OnIsScaleInUse = [](const std::string& name) { return name == "1:50"; };
    EXPECT_TRUE(list.IsInUse(5));
    EXPECT_FALSE(list.IsInUse(0));
    EXPECT_FALSE(list.IsInUse(-1));
}

} // namespace
} // namespace ordax
