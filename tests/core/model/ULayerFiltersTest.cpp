#include "core/model/ULayerFilters.h"

#include "platform/Exception.h"

#include <gtest/gtest.h>

using namespace ordax;

namespace {

TEST(LayerFilterList, ClearFreesFiltersAndCurrentNameButKeepsToolbarSwitch)
{
    TLayerFilterList list;
    TLayerFilter* property = list.Add("Walls*", 0);
    TLayerFilter* group = list.Add("Set", 1);
    group->Parent = "Walls*";
    list.CurrentFilter = "Set";
    list.ApplyToToolbar = true;
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetFilter(0), property);
    EXPECT_EQ(list.GetFilter(1)->Kind, 1);
    EXPECT_EQ(list.GetFilter(1)->Parent, "Walls*");

    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.CurrentFilter.empty());
    EXPECT_TRUE(list.ApplyToToolbar);
}

TEST(LayerFilterList, GetFilterOutsideTheListThrows)
{
    TLayerFilterList list;
    list.Add("Only", 0);
    EXPECT_THROW(list.GetFilter(1), Exception);
    EXPECT_THROW(list.GetFilter(-1), Exception);
}

} // namespace
