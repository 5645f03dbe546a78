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

namespace {

TEST(LayerFilterExpression, RowsBecomeTermsAndComeBack)
{
    const TLayerFilterRows rows = {{"NAME", "Wall*"}, {"COLOR", "1"}, {"LINETYPE", ""}};
    const std::string text = LayerFilterExpression(rows);
    EXPECT_EQ(text, "NAME==\"Wall*\" AND COLOR==\"1\" AND LINETYPE==\"\"");
    TLayerFilterRows read;
    ASSERT_TRUE(ParseLayerFilterExpression(text, read));
    ASSERT_EQ(read.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(read[i].Field, rows[i].Field);
        EXPECT_EQ(read[i].Value, rows[i].Value);
    }
    ASSERT_TRUE(ParseLayerFilterExpression("  NAME==\"A B\"  and ON==\"1\"", read));
    EXPECT_EQ(read[0].Field, "NAME");
    EXPECT_EQ(read[0].Value, "A B");
    EXPECT_EQ(read[1].Field, "ON");
}

TEST(LayerFilterExpression, AnythingElseIsRefused)
{
    for (const char* text : {"", "NAME", "NAME==\"open", "==\"x\"", "NAME==\"A\" OR COLOR==\"1\"",
                             "NAME==\"A\" AND", "NAME==\"A\" junk"}) {
        SCOPED_TRACE(text);
        TLayerFilterRows rows = {{"stale", "row"}};
        EXPECT_FALSE(ParseLayerFilterExpression(text, rows));
        EXPECT_TRUE(rows.empty());
    }
}

TEST(LayerFilterList, FindByNameIgnoresLetterCase)
{
    TLayerFilterList list;
    TLayerFilter* walls = list.Add("Walls", 0);
    EXPECT_EQ(list.FindByName("WALLS"), walls);
    EXPECT_EQ(list.FindByName("Doors"), nullptr);
}

} // namespace
