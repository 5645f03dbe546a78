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

#include "core/model/ULayers.h"
#include "entities/basic/UCADLine.h"

namespace {

TLayerFilterRow Row(std::initializer_list<std::pair<TLayerFilterField, std::string>> cells)
{
    TLayerFilterRow row{};
    for (const auto& [field, value] : cells)
        row[static_cast<size_t>(field)] = value;
    return row;
}

// A property filter of one row, tested against a layer.
bool RowSelects(const TLayerFilterRow& row, const TLayer& layer)
{
    TLayerFilter filter("F", 0);
    filter.Rows.push_back(row);
    return filter.Matches(&layer);
}

TEST(LayerFilterExpression, WritesTermsAndRowsAndSkipsEmptyRows)
{
    const TLayerFilterRows rows = {Row({{lffName, " C-* "}, {lffFreeze, "False"}}), TLayerFilterRow{},
                                   Row({{lffColor, "1"}})};
    EXPECT_EQ(LayerFilterExpression(rows), "NAME==\"C-*\" AND FROZEN==\"False\" OR COLOR==\"1\"");
    EXPECT_EQ(LayerFilterExpression({}), "");
}

TEST(LayerFilterExpression, ReadsBackWhatWasWrittenQuotesIncluded)
{
    const TLayerFilterRows rows = {Row({{lffName, "Say \"hi\""}, {lffDescription, "a (b) c"}}),
                                   Row({{lffStatus, "Used"}, {lffLineweight, "0.25 mm"}, {lffDescription, "\"\""}})};
    const std::string text = LayerFilterExpression(rows);
    EXPECT_EQ(text.substr(0, text.find(" AND")), "NAME==\"Say \"\"hi\"\"\"") << "a quote is written doubled";
    TLayerFilterRows read;
    ASSERT_TRUE(ParseLayerFilterExpression(text, read));
    EXPECT_EQ(read, rows);
}

struct ParseCase {
    const char* name;
    const char* text;
    bool ok;
    TLayerFilterRows rows;
};

class LayerFilterParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(LayerFilterParse, GivesTheRowsAndResult)
{
    TLayerFilterRows rows = {Row({{lffName, "left over"}})};
    EXPECT_EQ(ParseLayerFilterExpression(GetParam().text, rows), GetParam().ok);
    if (GetParam().ok) {
        EXPECT_EQ(rows, GetParam().rows);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayerFilterParse,
    ::testing::Values(
        ParseCase{"Empty", "", false, {}}, ParseCase{"OnlySeparators", " ( ) \t", false, {}},
        ParseCase{"TrailingAnd", "NAME==\"A\" AND", true, {Row({{lffName, "A"}})}},
        ParseCase{"TrailingOr", "NAME==\"A\" OR ", true, {Row({{lffName, "A"}})}},
        ParseCase{"Xor", "NAME==\"A\" XOR NAME==\"B\"", false, {}},
        ParseCase{"UnknownAlone", "LAYER==\"A\"", false, {}},
        ParseCase{"UnknownDropped", "LAYER==\"A\" AND name==\"B\"", true, {Row({{lffName, "B"}})}},
        ParseCase{"OffFlips", "OFF==\"True\"", true, {Row({{lffOn, "False"}})}},
        ParseCase{"NegatedYesKept", "ON!=\"yes\"", true, {Row({{lffOn, "yes"}})}},
        ParseCase{"NegatedNameIsEqual", "NAME!=\"A*\"", true, {Row({{lffName, "A*"}})}},
        ParseCase{"Android", "ANDROID==\"x\" AND NAME==\"A\"", true, {Row({{lffName, "A"}})}},
        ParseCase{"AndWithoutSeparator", "NAME==\"A\" ANDX NAME==\"B\"", false, {}},
        ParseCase{"SpacesKept", "(NAME == \"a (b) \")", true, {Row({{lffName, "a (b) "}})}},
        ParseCase{"Unclosed", "NAME==\"A", false, {}},
        ParseCase{"Digits", "NAME2==\"A\"", false, {}},
        ParseCase{"LaterTermWins", "NAME==\"A\" AND NAME==\"B\" OR COLOR==\"red\"", true,
                  {Row({{lffName, "B"}}), Row({{lffColor, "red"}})}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(LayerFilterMatch, CellsOfEachKind)
{
    TCADLine line(nullptr);
    TLayer used("C-Walls");
    used.AttachObject(&line);
    used.color = 0x0000FF; // red
    used.frozen = true;
    used.lineType = ltDashed;
    used.lineWidth = 25;
    used.transparency = 40;
    used.description = "Kerb";
    TLayer white("Plain");
    white.color = 0xFEFEFE;
    struct Case {
        const char* name;
        TLayerFilterRow row;
        const TLayer* layer;
        bool selects;
    };
    const Case cases[] = {
        {"name wildcard", Row({{lffName, "c-*"}}), &used, true},
        {"name question mark", Row({{lffName, "C?WALLS"}}), &used, true},
        {"name other", Row({{lffName, "D*"}}), &used, false},
        {"double star", Row({{lffName, "C**S"}}), &used, true},
        {"colour name", Row({{lffColor, "red"}}), &used, true},
        {"colour number", Row({{lffColor, "1"}}), &used, true},
        {"colour wildcard", Row({{lffColor, "?"}}), &used, true},
        {"white is 7", Row({{lffColor, "WHITE"}}), &white, false},
        {"true colour text", Row({{lffColor, "254,*"}}), &white, true},
        {"frozen yes", Row({{lffFreeze, "yes"}}), &used, true},
        {"frozen off", Row({{lffFreeze, "OFF"}}), &used, false},
        {"odd boolean places no condition", Row({{lffFreeze, "maybe"}}), &white, true},
        {"used with a blank", Row({{lffStatus, "used "}}), &used, true},
        {"not used", Row({{lffStatus, "Not used"}}), &white, true},
        {"not used of a used layer", Row({{lffStatus, "unused"}}), &used, false},
        {"linetype", Row({{lffLinetype, "dashed"}}), &used, true},
        {"continuous", Row({{lffLinetype, "Continuous"}}), &white, true},
        {"default lineweight", Row({{lffLineweight, "default"}}), &white, true},
        {"lineweight value", Row({{lffLineweight, "0.25"}}), &used, true},
        {"lineweight other value", Row({{lffLineweight, "0.35"}}), &used, false},
        {"transparency", Row({{lffTransparency, "4*"}}), &used, true},
        {"all cells must hold", Row({{lffName, "C*"}, {lffLock, "True"}}), &used, false},
        {"description", Row({{lffDescription, "k*"}}), &used, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RowSelects(c.row, *c.layer), c.selects);
    }
    EXPECT_EQ(LayerFieldText(&white, lffColor, false), "254,254,254");
    EXPECT_EQ(LayerFieldText(&used, lffColor, true), "1");
    used.DetachObject(&line);
}

TEST(LayerFilterMatch, RowsAreAlternativesAndEmptyRowsPlaceNoCondition)
{
    TLayer layer("A");
    TLayerFilter filter("F", 0);
    EXPECT_TRUE(filter.Matches(&layer)) << "no rows";
    filter.Rows = {TLayerFilterRow{}, TLayerFilterRow{}};
    EXPECT_TRUE(filter.Matches(&layer)) << "only empty rows";
    filter.Rows.push_back(Row({{lffName, "B"}}));
    EXPECT_FALSE(filter.Matches(&layer));
    filter.Rows.push_back(Row({{lffName, "A"}}));
    EXPECT_TRUE(filter.Matches(&layer));
    EXPECT_FALSE(filter.Matches(nullptr));
    TLayerFilter group("G", 1);
    EXPECT_FALSE(group.Matches(&layer)) << "a group without names";
    group.LayerNames.Add("a");
    EXPECT_TRUE(group.Matches(&layer));
}

TEST(LayerFilterList, NamesChildrenRenamesAndDeletion)
{
    TLayerFilterList list;
    list.Add("Group Filter1", 1);
    list.Add("group filter2", 1);
    EXPECT_EQ(list.MakeUniqueName(1), "Group Filter3");
    EXPECT_EQ(list.MakeUniqueName(0), "Properties Filter1");
    TLayerFilter* top = list.Add("Top", 0);
    list.Add("Child", 0)->Parent = "top";
    list.Add("Grandchild", 0)->Parent = "CHILD";
    list.Add("Other", 0);
    list.CurrentFilter = "grandchild";
    std::vector<TLayerFilter*> children;
    list.GetChildren("TOP", children);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0]->Name, "Child");
    list.RenameFilter(children[0], "Kid");
    EXPECT_EQ(list.FindByName("grandchild")->Parent, "Kid");
    list.Delete(top);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.IndexOf("Kid"), -1);
    EXPECT_EQ(list.IndexOf("Grandchild"), -1);
    EXPECT_TRUE(list.CurrentFilter.empty());
    EXPECT_NE(list.FindByName("OTHER"), nullptr);
}

TEST(LayerFilterList, AssignCopiesDeeplyAndRenamedLayersStaySorted)
{
    TLayerFilterList source;
    TLayerFilter* group = source.Add("Set", 1);
    group->LayerNames.Add("Walls");
    group->LayerNames.Add("doors");
    group->LayerNames.Add("WALLS");
    EXPECT_EQ(group->LayerNames.Strings(), (std::vector<std::string>{"doors", "Walls"}));
    source.Add("Props", 0)->Rows.push_back(Row({{lffName, "A*"}}));
    source.CurrentFilter = "Set";
    source.ApplyToToolbar = true;
    source.RenameLayer("WALLS", "Aisles");
    EXPECT_EQ(group->LayerNames.Strings(), (std::vector<std::string>{"Aisles", "doors"}));
    TLayerFilterList copy;
    copy.Assign(&source);
    group->LayerNames.Clear();
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.GetFilter(0)->LayerNames.Count(), 2);
    EXPECT_EQ(copy.GetFilter(1)->Rows, source.GetFilter(1)->Rows);
    EXPECT_EQ(copy.CurrentFilter, "Set");
    EXPECT_TRUE(copy.ApplyToToolbar);
    copy.Assign(&copy);
    EXPECT_EQ(copy.Count(), 2);
}

TEST(LayerFilterList, ParentsAreAskedAndACycleEnds)
{
    TLayerFilterList list;
    TLayer layer("A");
    TLayerFilter* parent = list.Add("P", 0);
    TLayerFilter* child = list.Add("C", 0);
    child->Parent = "P";
    parent->Rows.push_back(Row({{lffName, "B"}}));
    EXPECT_FALSE(list.MatchesWithParents(child, &layer));
    parent->Rows.clear();
    parent->Parent = "C"; // each names the other
    EXPECT_TRUE(list.MatchesWithParents(child, &layer));
    EXPECT_FALSE(list.MatchesWithParents(nullptr, &layer));
    child->Parent = "Missing";
    EXPECT_TRUE(list.MatchesWithParents(child, &layer));
}

} // namespace
