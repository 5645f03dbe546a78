#include "entities/legend/UCADLegendStyle.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

TEST(LegendStyleLibrary, StartsWithStandardAsCurrent)
{
    TLegendStyleLibrary library;
    ASSERT_EQ(library.Count(), 1);
    EXPECT_EQ(library.GetStyle(0)->name, "Standard");
    EXPECT_EQ(library.GetCurrentName(), "Standard");
    EXPECT_EQ(library.IndexOf("STANDARD"), 0);
    EXPECT_EQ(library.FindOrStandard("Missing"), library.GetStyle(0));
}

TEST(LegendStyleLibrary, CurrentNameTakesTheStylesSpellingAndIsRepaired)
{
    TLegendStyleLibrary library;
    library.SetCurrent("nothing");
    EXPECT_EQ(library.CurrentName, "Standard");
    library.SetCurrent("standard");
    EXPECT_EQ(library.CurrentName, "Standard");
    library.CurrentName = "Gone";
    EXPECT_EQ(library.GetCurrentName(), "Standard");
}

} // namespace
} // namespace ordax
