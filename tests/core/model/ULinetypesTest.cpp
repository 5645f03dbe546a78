#include "core/model/ULinetypes.h"

#include "platform/Exception.h"

#include <gtest/gtest.h>

using namespace ordax;

namespace {

std::vector<double> DashesOf(const TLinetypeEntry& entry)
{
    const TDashView view = entry.GetPatternInfo();
    return view.Count == 0 ? std::vector<double>() : std::vector<double>(view.Data, view.Data + view.Count);
}

std::unique_ptr<TLinetypeEntry> Named(const std::string& name)
{
    return TLinetypeEntry::CreateFromDashes(name, "", {0.5, -0.25}, false);
}

} // namespace

TEST(Linetypes, EntryFromDashesDerivesItsPattern)
{
    const auto entry = TLinetypeEntry::CreateFromDashes("DASHDOT", "Dash dot", {0.5, -0.25, 0, -0.25}, false);
    ASSERT_EQ(entry->Elements().size(), 4u);
    for (const TPatternElement& element : entry->Elements())
        EXPECT_EQ(element.kind, pekDash);
    EXPECT_EQ(DashesOf(*entry), (std::vector<double>{0.5, -0.25, 0, -0.25}));
    EXPECT_DOUBLE_EQ(entry->PatternLength(), 1.0);
    EXPECT_FALSE(entry->IsComplex());
}

TEST(Linetypes, ShapesCountInTheLengthButNotInTheDashes)
{
    TPatternElement dash, shape, gap;
    dash.len = 0.5;
    shape.kind = pekShape;
    shape.shapeName = "BOX";
    gap.len = -0.2;
    TLinetypeEntry entry("FENCE", "", {dash, shape, gap}, false);
    EXPECT_EQ(DashesOf(entry), (std::vector<double>{0.5, -0.2}));
    EXPECT_DOUBLE_EQ(entry.PatternLength(), 0.7);
    EXPECT_TRUE(entry.IsComplex());

    // Setting the elements rebuilds the derived values; the copies handed out
    // are independent of the entry.
    TPatternElementArray copy = entry.GetElements();
    copy[0].len = 9.0;
    EXPECT_DOUBLE_EQ(entry.Elements()[0].len, 0.5);
    entry.SetElements({gap});
    EXPECT_EQ(DashesOf(entry), (std::vector<double>{-0.2}));
    EXPECT_DOUBLE_EQ(entry.PatternLength(), 0.2);
    EXPECT_FALSE(entry.IsComplex());
    entry.SetElements({});
    EXPECT_EQ(entry.GetPatternInfo().Data, nullptr);
    EXPECT_EQ(entry.GetPatternInfo().Count, 0);
}

TEST(Linetypes, ContinuousHasOneZeroDash)
{
    const auto continuous = TLinetypeEntry::CreateFromDashes("Continuous", "Solid line", {0.0}, true);
    EXPECT_TRUE(continuous->IsBuiltIn);
    EXPECT_EQ(DashesOf(*continuous), (std::vector<double>{0.0}));
    EXPECT_DOUBLE_EQ(continuous->PatternLength(), 0.0);
}

TEST(Linetypes, FindByNameIgnoresAsciiCaseOnly)
{
    TLinetypeList list;
    list.AddEntry(Named("Dashed"));
    list.AddEntry(Named("\xC3\x89TAT")); // "ÉTAT"
    EXPECT_EQ(list.FindByName("DASHED"), list.Items(0));
    EXPECT_EQ(list.FindByName("dashed"), list.Items(0));
    EXPECT_EQ(list.FindByName("\xC3\x89tat"), list.Items(1));
    EXPECT_EQ(list.FindByName("\xC3\xA9tat"), nullptr); // "étaT": not an ASCII case difference
    EXPECT_EQ(list.FindByName("Dash"), nullptr);
    EXPECT_EQ(list.FindByName(""), nullptr);
    EXPECT_EQ(list.AddEntry(nullptr), -1);
    EXPECT_EQ(list.Count(), 2);
}

TEST(Linetypes, TheEntryAddedLastOwnsASharedName)
{
    TLinetypeList list;
    EXPECT_EQ(list.AddEntry(Named("DASHED")), 0);
    EXPECT_EQ(list.AddEntry(Named("dashed")), 1);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.FindByName("DASHED"), list.Items(1));
    EXPECT_EQ(list.FindByName("dashed"), list.Items(1));

    list.Delete(1);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.FindByName("DASHED"), nullptr);
    EXPECT_EQ(list.Items(0)->name, "DASHED");
    EXPECT_THROW(list.Delete(1), Exception);
    EXPECT_THROW(list.Delete(-1), Exception);
}

TEST(Linetypes, RenameKeepsNamesUnique)
{
    TLinetypeList list;
    list.AddEntry(Named("DASHED"));
    list.AddEntry(Named("HIDDEN"));
    TLinetypeEntry* hidden = list.Items(1);

    EXPECT_FALSE(list.Rename(hidden, "dashed"));
    EXPECT_EQ(hidden->name, "HIDDEN");
    EXPECT_EQ(list.FindByName("HIDDEN"), hidden);

    EXPECT_TRUE(list.Rename(hidden, "Hidden"));
    EXPECT_EQ(hidden->name, "Hidden");
    EXPECT_EQ(list.FindByName("HIDDEN"), hidden);

    EXPECT_TRUE(list.Rename(hidden, "HIDDEN2"));
    EXPECT_EQ(list.FindByName("HIDDEN2"), hidden);
    EXPECT_EQ(list.FindByName("Hidden"), nullptr);

    const auto stranger = Named("STRANGER");
    EXPECT_FALSE(list.Rename(stranger.get(), "X"));
    EXPECT_FALSE(list.Rename(nullptr, "X"));
}

TEST(Linetypes, DeletingARenamedEntryLeavesNoStaleKey)
{
    TLinetypeList list;
    list.AddEntry(Named("OLD"));
    list.Items(0)->name = "NEW"; // changed behind the list's back
    list.Delete(0);
    EXPECT_EQ(list.FindByName("OLD"), nullptr);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}
