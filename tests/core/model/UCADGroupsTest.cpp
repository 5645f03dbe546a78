#include "core/model/UCADGroups.h"

#include <gtest/gtest.h>

using namespace ordax;

namespace {

std::vector<std::string> Names(const std::vector<TCADGroup*>& groups)
{
    std::vector<std::string> names;
    for (const TCADGroup* group : groups)
        names.push_back(group->name);
    return names;
}

TEST(CADGroup, NewGroupIsSelectableAndEmpty)
{
    TCADGroupList list;
    TCADGroup* group = list.Add("Doors");
    EXPECT_EQ(group->owner, &list);
    EXPECT_EQ(group->name, "Doors");
    EXPECT_TRUE(group->selectable);
    EXPECT_FALSE(group->unnamed);
    EXPECT_EQ(group->Count(), 0);
}

TEST(CADGroup, MembersAreUniqueIgnoringAsciiCase)
{
    TCADGroup group("G");
    group.AddMember("1A");
    group.AddMember("");
    group.AddMember("1a");
    group.AddMember("2B");
    ASSERT_EQ(group.Count(), 2);
    EXPECT_EQ(group.MemberHandle(0), "1A");
    EXPECT_TRUE(group.Contains("2b"));
    EXPECT_FALSE(group.Contains("3C"));
    EXPECT_FALSE(group.Contains(""));

    group.DeleteMember(7);
    group.DeleteMember(-1);
    EXPECT_EQ(group.Count(), 2);
    group.DeleteMember(0);
    ASSERT_EQ(group.Count(), 1);
    EXPECT_EQ(group.MemberHandle(0), "2B");
    group.ClearMembers();
    EXPECT_EQ(group.Count(), 0);
}

TEST(CADGroupList, LookupsByNameTakeTheFirstIgnoringAsciiCase)
{
    TCADGroupList list;
    TCADGroup* first = list.Add("Doors");
    list.Add("DOORS");
    list.Add("Fenster");
    EXPECT_EQ(list.IndexOfName("doors"), 0);
    EXPECT_EQ(list.FindByName("dOoRs"), first);
    EXPECT_EQ(list.IndexOfName("FENSTER"), 2);
    EXPECT_EQ(list.IndexOfName("Door"), -1);
    EXPECT_EQ(list.FindByName("Windows"), nullptr);
}

TEST(CADGroupList, GroupsContainingFollowsMemberChanges)
{
    TCADGroupList list;
    TCADGroup* a = list.Add("A");
    TCADGroup* b = list.Add("B");
    TCADGroup* c = list.Add("C");
    std::vector<TCADGroup*> found{c};
    list.GroupsContaining("2F", found);
    EXPECT_TRUE(found.empty());

    // Filled in reverse order so that the index order differs from list order.
    c->AddMember("10");
    b->AddMember("2f");
    b->AddMember("30");
    a->AddMember("2F");
    a->AddMember("1");
    list.GroupsContaining("2F", found);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"A", "B"}));

    c->AddMember("2F");
    list.GroupsContaining("2f", found);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"A", "B", "C"}));

    b->DeleteMember(0);
    list.GroupsContaining("2F", found);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"A", "C"}));

    list.Delete(0);
    list.GroupsContaining("2F", found);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"C"}));

    list.GroupsContaining("", found);
    EXPECT_TRUE(found.empty());
    list.GroupsContaining("2", found);
    EXPECT_TRUE(found.empty());
}

TEST(CADGroupList, AssignCopiesGroupsIntoIndependentOwnedOnes)
{
    TCADGroupList source;
    TCADGroup* doors = source.Add("Doors");
    doors->description = "All doors";
    doors->selectable = false;
    doors->AddMember("1A");
    TCADGroup* unnamed = source.Add("*A1");
    unnamed->unnamed = true;
    unnamed->AddMember("1A");

    TCADGroupList copy;
    copy.Add("Old");
    copy.Assign(source);
    ASSERT_EQ(copy.Count(), 2);
    TCADGroup* copied = copy.GetGroup(0);
    EXPECT_EQ(copied->owner, &copy);
    EXPECT_EQ(copied->description, "All doors");
    EXPECT_FALSE(copied->selectable);
    EXPECT_TRUE(copy.GetGroup(1)->unnamed);
    EXPECT_EQ(copy.FindByName("Old"), nullptr);

    std::vector<TCADGroup*> found;
    copy.GroupsContaining("1a", found);
    EXPECT_EQ(found, (std::vector<TCADGroup*>{copy.GetGroup(0), copy.GetGroup(1)}));

    doors->ClearMembers();
    EXPECT_TRUE(copied->Contains("1A"));
    copy.Clear();
    EXPECT_EQ(copy.Count(), 0);
    copy.GroupsContaining("1A", found);
    EXPECT_TRUE(found.empty());
}

struct TUnnamedCase {
    const char* Name;
    std::vector<std::string> Groups;
    const char* Next;
};

class GroupNextUnnamedName : public ::testing::TestWithParam<TUnnamedCase> {};

TEST_P(GroupNextUnnamedName, OneAboveTheHighestNumber)
{
    TCADGroupList list;
    for (const std::string& name : GetParam().Groups)
        list.Add(name);
    std::string next;
    list.NextUnnamedName(next);
    EXPECT_EQ(next, GetParam().Next);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GroupNextUnnamedName,
    ::testing::Values(TUnnamedCase{"NoGroups", {}, "*A1"},
                      TUnnamedCase{"MixedCaseAndOtherLetters", {"*A3", "*a7", "*B9"}, "*A8"},
                      TUnnamedCase{"BareStarA", {"*A"}, "*A1"},
                      TUnnamedCase{"NotANumber", {"*Ax2", "*A3.5", "Doors"}, "*A1"},
                      TUnnamedCase{"NegativeIgnored", {"*A-5"}, "*A1"},
                      TUnnamedCase{"LargestNumberDoesNotWrap", {"*A2147483647"}, "*A2147483648"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
