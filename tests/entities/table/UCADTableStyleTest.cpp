#include "entities/table/UCADTableStyle.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

TEST(TableStyleLibrary, BuiltInStylesAndTheirRows)
{
    TTableStyleLibrary library;
    library.Add(std::make_unique<TTableStyle>("Old"));
    library.AddBuiltInStyles();
    ASSERT_EQ(library.Count(), 3);
    EXPECT_EQ(library.GetStyle(0)->name, "Standard");
    EXPECT_TRUE(library.GetStyle(0)->hasTitle);
    EXPECT_FALSE(library.FindByName("schedule")->hasTitle);
    EXPECT_FALSE(library.FindByName("LEGEND")->hasHeader);
    EXPECT_EQ(library.FindByName("Old"), nullptr);
}

TEST(TableStyleLibrary, StandardCannotBeDeleted)
{
    TTableStyleLibrary library;
    library.AddBuiltInStyles();
    library.Delete(0);
    EXPECT_EQ(library.Count(), 3);
    library.Delete(1);
    EXPECT_EQ(library.Count(), 2);
    EXPECT_EQ(library.FindByName("Schedule"), nullptr);
}

} // namespace
} // namespace ordax
