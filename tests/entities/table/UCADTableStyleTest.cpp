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

TEST(TableStyle, OwnCellStylesAndLookupByName)
{
    TTableStyle style("S");
    EXPECT_EQ(style.TitleStyle.textHeight, 3.5);
    EXPECT_TRUE(style.TitleStyle.mergeOnCreate);
    EXPECT_EQ(style.HeaderStyle.fillColor, 0xF0F0F0);
    EXPECT_EQ(style.DataStyle.alignment, tcaMiddleLeft);
    auto custom = std::make_unique<TTableCellStyle>();
    custom->name = "Data";
    style.AddCellStyle(std::move(custom));
    auto notes = std::make_unique<TTableCellStyle>();
    notes->name = "Notes";
    style.AddCellStyle(std::move(notes));
    ASSERT_EQ(style.CellStyleCount(), 5);
    EXPECT_EQ(style.FindCellStyle("data"), &style.DataStyle) << "the own data style hides a custom one of that name";
    EXPECT_EQ(style.FindCellStyle("NOTES"), style.GetCellStyle(4));
    EXPECT_EQ(style.FindCellStyle("Missing"), nullptr);
    EXPECT_EQ(style.GetCellStyle(5), nullptr);
}

TEST(TableStyleLibrary, BuiltInFillsAndAlignment)
{
    TTableStyleLibrary library;
    library.AddBuiltInStyles();
    const TTableStyle* standard = library.FindByName("Standard");
    EXPECT_EQ(standard->TitleStyle.fillColor, TableNoFill);
    EXPECT_EQ(standard->HeaderStyle.fillColor, TableNoFill);
    const TTableStyle* legend = library.FindByName("Legend");
    EXPECT_EQ(legend->DataStyle.alignment, tcaMiddleCenter);
    EXPECT_EQ(legend->DataStyle.fillColor, 0xF0F0F0);
    EXPECT_EQ(legend->TitleStyle.fillColor, 0xE0E0E0);
}

} // namespace
} // namespace ordax
