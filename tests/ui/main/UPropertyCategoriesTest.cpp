#include "ui/main/UPropertyCategories.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

TEST(PropertyCaptions, SplitCamelCaption)
{
    struct Case {
        const char* Name;
        const char* Caption;
    };
    for (const Case& c : {Case{"LinetypeScale", "Linetype Scale"}, Case{"PILineWeight", "PI Line Weight"},
                          Case{"ZoomFactorVar", "Zoom Factor Var"}, Case{"X", "X"}, Case{"", ""},
                          Case{"Layer2Name", "Layer 2 Name"}, Case{"UCS", "UCS"}, Case{"Point3D", "Point 3 D"}}) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(SplitCamelCaption(c.Name), c.Caption);
    }
}

TEST(PropertyCaptions, StripEnumPrefix)
{
    EXPECT_EQ(StripEnumPrefix("iluDecimal"), "Decimal");
    EXPECT_EQ(StripEnumPrefix("ost3DVertex"), "DVertex");
    EXPECT_EQ(StripEnumPrefix("lower"), "lower");
}

TEST(PropertyCategoryList, RemoveIgnoresCaseAndKeepsTheOrder)
{
    TCADCategoryList list;
    list.Add("General", {"Handle", "Layer"}).Add("Provider", {"Provider"}).Add("Misc", {"Annotative"});
    list.Add("Provider", {"Again"}); // not merged
    list.Remove("provider");
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Items(0).Name, "General");
    EXPECT_EQ(list.Items(1).Name, "Misc");
    EXPECT_EQ(list.Items(2).Props, std::vector<std::string>{"Again"});
    list.Remove("absent");
    EXPECT_EQ(list.Count(), 3);
}

TEST(PropertyCategoryList, CaptionSetElseSplitName)
{
    TCADCategoryList list;
    list.SetCaption("LineWidth", "Line Width");
    list.SetCaption("linewidth", "Lineweight");
    EXPECT_EQ(list.GetCaption("LINEWIDTH"), "Lineweight");
    EXPECT_EQ(list.GetCaption("LinetypeScale"), "Linetype Scale");
}

} // namespace
} // namespace ordax
