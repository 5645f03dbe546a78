// The drawing tables of the drawing variables: layers through their name
// index, the table resets, linetypes from the registry and from files, and
// the Parent chain of a layout's variables.

#include "core/model/UCADDrawingVars.h"

#include "core/model/UCADGroups.h"
#include "core/model/UCADLayerStates.h"
#include "core/model/UCADNamedViews.h"
#include "core/model/UCADPageSetup.h"
#include "core/model/ULayerFilters.h"
#include "core/model/ULinetypes.h"
#include "core/text/UResourceManager.h"
#include "support/TestEntity.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

using namespace ordax;
using ordax::test::TTestEntity;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> LayerNames(const TCADDrawingVars& vars)
{
    std::vector<std::string> names;
    for (const auto& layer : vars.Layers())
        names.push_back(layer->Name());
    return names;
}

std::vector<std::string> LinetypeNames(const TLinetypeList& list)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < list.Count(); ++i)
        names.push_back(list.Items(i)->name);
    return names;
}

// Variables whose tables must never notify.
class DrawingTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Vars.OnChange = [this](TCADDrawingVars&) { ++Changes; };
    }
    void TearDown() override { EXPECT_EQ(Changes, 0); }

    // A drawing with a current layer besides "0", a linetype besides
    // "Continuous" and a changed variable; notifications are no longer counted.
    void FillDrawing()
    {
        Vars.OnChange = nullptr;
        Vars.EnsureLayer0();
        Vars.SetCurrentLayer(Vars.GetOrAddLayer("Walls"));
        Vars.Linetypes().AddEntry(TLinetypeEntry::CreateFromDashes("Border", "", {1.0}, false));
        Vars.SetTextHeight(9.0);
    }

    TCADDrawingVars Vars;
    int Changes = 0;
};

TEST_F(DrawingTablesTest, FindLayerIgnoresAsciiCase)
{
    Vars.EnsureLayer0();
    TLayer* walls = Vars.GetOrAddLayer("Walls");
    EXPECT_EQ(Vars.FindLayer("WALLS"), walls);
    EXPECT_EQ(Vars.FindLayer("walls"), walls);
    EXPECT_EQ(Vars.FindLayer(""), nullptr);
    EXPECT_EQ(Vars.FindLayer("Wall"), nullptr);
    EXPECT_EQ(Vars.GetOrAddLayer("wALLS"), walls);
    EXPECT_EQ(Vars.Layers().size(), 2u);
}

TEST_F(DrawingTablesTest, OfTwoLayersDifferingInCaseTheLaterIsFound)
{
    TLayer* upper = Vars.GetOrAddLayer("A");
    Vars.Layers().push_back(std::make_unique<TLayer>("a"));
    TLayer* lower = Vars.Layers().back().get();
    EXPECT_EQ(Vars.FindLayer("a"), lower);
    EXPECT_EQ(Vars.FindLayer("A"), lower);
    Vars.DeleteLayer("a");
    EXPECT_EQ(Vars.FindLayer("a"), upper);
}

TEST_F(DrawingTablesTest, RenamedLayersAreFoundUnderTheirNewName)
{
    TLayer* layer = Vars.GetOrAddLayer("Old");
    ASSERT_EQ(Vars.FindLayer("Old"), layer);
    layer->SetName("New");
    EXPECT_EQ(Vars.FindLayer("new"), layer);
    EXPECT_EQ(Vars.FindLayer("Old"), nullptr);
}

TEST_F(DrawingTablesTest, NewLayersTakeTheLayerDefaults)
{
    TLayer* layer = Vars.GetOrAddLayer("Pipes");
    EXPECT_EQ(layer->Name(), "Pipes");
    EXPECT_EQ(layer->color, 0xFFFFFF);
    EXPECT_EQ(layer->lineType, ltSolid);
    EXPECT_EQ(layer->lineWidth, -3);
    EXPECT_TRUE(layer->visible);
    EXPECT_EQ(layer->plotStyle, "Normal");
    EXPECT_EQ(Vars.Layers().back().get(), layer);
}

TEST_F(DrawingTablesTest, EnsureLayer0CreatesLayer0OnceAndMakesALayerCurrent)
{
    Vars.EnsureLayer0();
    ASSERT_EQ(LayerNames(Vars), std::vector<std::string>{"0"});
    TLayer* layer0 = Vars.FindLayer("0");
    EXPECT_EQ(Vars.CurrentLayer(), layer0);
    EXPECT_EQ(layer0->color, 0xFFFFFF);
    EXPECT_EQ(layer0->lineType, ltSolid);
    EXPECT_EQ(layer0->lineWidth, -3);
    EXPECT_TRUE(layer0->visible);
    EXPECT_FALSE(layer0->locked);
    EXPECT_TRUE(layer0->printable);

    TLayer* walls = Vars.GetOrAddLayer("Walls");
    Vars.SetCurrentLayer(walls);
    Changes = 0;
    layer0->color = 0x0000FF;
    Vars.EnsureLayer0();
    EXPECT_EQ(Vars.Layers().size(), 2u);
    EXPECT_EQ(Vars.CurrentLayer(), walls);
    EXPECT_EQ(layer0->color, 0x0000FF); // an existing layer "0" is left as it is
}

TEST_F(DrawingTablesTest, Layer0AndUnknownLayersAreNotDeleted)
{
    Vars.EnsureLayer0();
    Vars.GetOrAddLayer("Walls");
    Vars.DeleteLayer("0");
    Vars.DeleteLayer("Doors");
    Vars.DeleteLayer("");
    EXPECT_EQ(LayerNames(Vars), (std::vector<std::string>{"0", "Walls"}));
}

TEST_F(DrawingTablesTest, DeletingTheCurrentLayerMovesItsObjectsToLayer0)
{
    Vars.EnsureLayer0();
    TLayer* layer0 = Vars.FindLayer("0");
    TLayer* walls = Vars.GetOrAddLayer("Walls");
    Vars.SetCurrentLayer(walls);
    Changes = 0;
    TTestEntity first, second;
    first.SetLayer(walls);
    second.SetLayer(walls);

    Vars.DeleteLayer("WALLS");
    EXPECT_EQ(LayerNames(Vars), std::vector<std::string>{"0"});
    EXPECT_EQ(Vars.CurrentLayer(), layer0);
    EXPECT_EQ(first.GetLayer(), layer0);
    EXPECT_EQ(second.GetLayer(), layer0);
    EXPECT_EQ(layer0->Objects().size(), 2u);
    EXPECT_EQ(Vars.FindLayer("Walls"), nullptr);
}

TEST_F(DrawingTablesTest, OfTwoLayersDifferingInCaseOnlyTheLaterIsDeleted)
{
    Vars.GetOrAddLayer("Dup");
    Vars.Layers().push_back(std::make_unique<TLayer>("DUP"));
    Vars.DeleteLayer("dup");
    EXPECT_EQ(LayerNames(Vars), std::vector<std::string>{"Dup"});
}

TEST_F(DrawingTablesTest, DeletingALayerWithObjectsButNoLayer0GivesThemALayer0)
{
    TLayer* walls = Vars.GetOrAddLayer("Walls");
    TTestEntity object;
    object.SetLayer(walls);
    Vars.DeleteLayer("Walls");
    TLayer* layer0 = Vars.FindLayer("0");
    ASSERT_NE(layer0, nullptr);
    EXPECT_EQ(LayerNames(Vars), std::vector<std::string>{"0"});
    EXPECT_EQ(object.GetLayer(), layer0);
    EXPECT_EQ(layer0->color, 0xFFFFFF);
}

TEST_F(DrawingTablesTest, ObjectsOutlivingTheVariablesAreTakenOffTheirLayers)
{
    TTestEntity object;
    {
        TCADDrawingVars vars;
        vars.EnsureLayer0();
        object.SetLayer(vars.FindLayer("0"));
    }
    EXPECT_EQ(object.GetLayer(), nullptr);
}

TEST_F(DrawingTablesTest, ResetTablesKeepsOnlyLayer0)
{
    Vars.GetOrAddLayer("o0");
    TLayer* layer0 = Vars.GetOrAddLayer("0");
    Vars.GetOrAddLayer(" 0");
    TLayer* walls = Vars.GetOrAddLayer("Walls");
    layer0->SetFrozen(true);
    layer0->SetLocked(true);
    layer0->color = 0x0000FF;
    layer0->lineType = ltDashed;
    layer0->lineWidth = 50;
    layer0->printable = false;
    layer0->SetVisible(false);
    layer0->description = "old";
    layer0->SetTransparency(40);
    layer0->customLt = "Border";
    Vars.SetCurrentLayer(walls);
    TTestEntity object;
    object.SetLayer(walls);
    Changes = 0;

    Vars.ResetTables();
    ASSERT_EQ(LayerNames(Vars), std::vector<std::string>{"0"});
    EXPECT_EQ(Vars.Layers().front().get(), layer0);
    EXPECT_EQ(Vars.CurrentLayer(), layer0);
    EXPECT_EQ(layer0->color, 0xFFFFFF);
    EXPECT_EQ(layer0->lineType, ltSolid);
    EXPECT_EQ(layer0->lineWidth, -3);
    EXPECT_TRUE(layer0->visible);
    EXPECT_FALSE(layer0->locked);
    EXPECT_TRUE(layer0->printable);
    EXPECT_TRUE(layer0->description.empty());
    EXPECT_TRUE(layer0->frozen);
    EXPECT_EQ(layer0->transparency, 40);
    EXPECT_EQ(layer0->customLt, "Border");
    EXPECT_EQ(object.GetLayer(), layer0);
}

TEST_F(DrawingTablesTest, ResetTablesCreatesLayer0WhenNoneIsLeft)
{
    Vars.GetOrAddLayer("Walls");
    Vars.ResetTables();
    ASSERT_EQ(LayerNames(Vars), std::vector<std::string>{"0"});
    EXPECT_EQ(Vars.CurrentLayer(), Vars.Layers().front().get());
}

TEST_F(DrawingTablesTest, ResetTablesEmptiesTheOtherTablesButNotLinetypesNorVariables)
{
    Vars.NamedViews().SetViewBasic("Plan", 0, 0, 10, 10, 0, false);
    TCADVPortConfig config;
    config.name = "Two";
    Vars.VPortConfigs().SetAll({config});
    Vars.Groups().Add("G1");
    Vars.LayerStates().Add("S1");
    Vars.LayerFilters().Add("F1", 0);
    Vars.LayerFilters().CurrentFilter = "F1";
    Vars.ModelPageSetup().CustomW = 100.0;
    TPageSetup* oldSetup = &Vars.ModelPageSetup();
    Vars.ModelPageSetups().push_back(std::make_unique<TPageSetup>());
    Vars.Linetypes().AddEntry(TLinetypeEntry::CreateFromDashes("Border", "", {1.0}, false));
    Vars.OnChange = nullptr;
    Vars.SetLtScale(3.0);

    Vars.ResetTables();
    EXPECT_EQ(Vars.NamedViews().Count(), 0);
    EXPECT_EQ(Vars.VPortConfigs().Count(), 0);
    EXPECT_EQ(Vars.Groups().Count(), 0);
    EXPECT_EQ(Vars.LayerStates().Count(), 0);
    EXPECT_EQ(Vars.LayerFilters().Count(), 0);
    EXPECT_TRUE(Vars.LayerFilters().CurrentFilter.empty());
    EXPECT_TRUE(Vars.ModelPageSetups().empty());
    EXPECT_NE(&Vars.ModelPageSetup(), oldSetup);
    EXPECT_EQ(Vars.ModelPageSetup().CustomW, 210.0);
    EXPECT_EQ(LinetypeNames(Vars.Linetypes()), (std::vector<std::string>{"Continuous", "Border"}));
    EXPECT_EQ(Vars.LtScale(), 3.0);
}

TEST_F(DrawingTablesTest, LoadingAnotherDrawingResetsTablesVariablesAndLinetypes)
{
    FillDrawing();

    // The document's order before another drawing is loaded.
    Vars.ResetTables();
    Vars.Reset();
    Vars.ResetLinetypes();
    EXPECT_EQ(LayerNames(Vars), std::vector<std::string>{"0"});
    EXPECT_EQ(Vars.CurrentLayer(), Vars.FindLayer("0"));
    EXPECT_EQ(LinetypeNames(Vars.Linetypes()), std::vector<std::string>{"Continuous"});
    EXPECT_TRUE(Vars.Linetypes().Items(0)->IsBuiltIn);
    EXPECT_EQ(Vars.TextHeight(), 2.5);
}

TEST_F(DrawingTablesTest, NewDrawingResetKeepsTheLinetypes)
{
    FillDrawing();

    // The document's order for a new drawing: Reset keeps the current layer,
    // which ResetTables then moves to layer "0".
    Vars.Reset();
    EXPECT_EQ(Vars.CurrentLayer()->Name(), "Walls");
    Vars.ResetTables();
    EXPECT_EQ(Vars.CurrentLayer(), Vars.FindLayer("0"));
    EXPECT_EQ(Vars.TextHeight(), 2.5);
    EXPECT_EQ(LinetypeNames(Vars.Linetypes()), (std::vector<std::string>{"Continuous", "Border"}));
}

TEST_F(DrawingTablesTest, GetOrAddLinetypeFindsOrCreatesFromDashes)
{
    TLinetypeEntry* added = Vars.GetOrAddLinetype("Fence", "Fence line", {1.0, -0.5}, false);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Dashes(), (std::vector<double>{1.0, -0.5}));
    EXPECT_EQ(added->desc, "Fence line");
    EXPECT_EQ(Vars.GetOrAddLinetype("FENCE", "other", {2.0}, false), added);
    EXPECT_EQ(Vars.FindLinetype("fence"), added);
    EXPECT_EQ(Vars.Linetypes().Count(), 2);
}

TEST_F(DrawingTablesTest, ContinuousSurvivesLinetypeResets)
{
    TLinetypeEntry* continuous = Vars.FindLinetype("CONTINUOUS");
    ASSERT_NE(continuous, nullptr);
    EXPECT_TRUE(continuous->IsBuiltIn);
    EXPECT_EQ(Vars.EnsureLinetype("continuous"), continuous);
    Vars.Linetypes().Clear();
    Vars.ResetLinetypes();
    EXPECT_EQ(LinetypeNames(Vars.Linetypes()), std::vector<std::string>{"Continuous"});
    EXPECT_EQ(Vars.Linetypes().Items(0)->desc, "Solid line");
}

TEST_F(DrawingTablesTest, EnsureLinetypeNeverMakesByLayerOrByBlock)
{
    for (const char* name : {"", "  ", "BYLAYER", "byblock", "Foo"})
        EXPECT_EQ(Vars.EnsureLinetype(name), nullptr) << name;
    EXPECT_EQ(Vars.Linetypes().Count(), 1);
}

// The parent chain: a layout's variables share the model's linetypes, named
// views and viewport configurations, but keep their own layers.
TEST_F(DrawingTablesTest, LayoutVariablesShareTheModelsLinetypesAndViews)
{
    TCADDrawingVars layout;
    layout.Parent = &Vars;
    EXPECT_EQ(&layout.RootLinetypes(), &Vars.Linetypes());
    EXPECT_EQ(&layout.RootNamedViews(), &Vars.NamedViews());
    EXPECT_EQ(&layout.RootVPortConfigs(), &Vars.VPortConfigs());

    TLinetypeEntry* fence = layout.GetOrAddLinetype("Fence", "", {1.0}, false);
    EXPECT_EQ(Vars.FindLinetype("Fence"), fence);
    EXPECT_EQ(layout.Linetypes().Count(), 1);
    Vars.GetOrAddLinetype("Border", "", {2.0}, false);
    layout.SetCurrentLinetypeName("BORDER");
    EXPECT_EQ(layout.CurrentLinetypeName(), "Border");

    Vars.EnsureLayer0();
    EXPECT_EQ(layout.FindLayer("0"), nullptr);

    layout.ResetLinetypes();
    EXPECT_EQ(LinetypeNames(Vars.Linetypes()), (std::vector<std::string>{"Continuous", "Fence", "Border"}));

    TCADDrawingVars nested;
    nested.Parent = &layout;
    EXPECT_EQ(nested.FindLinetype("fence"), fence);
}

TEST_F(DrawingTablesTest, AParentLoopDoesNotHangTheRootLookup)
{
    TCADDrawingVars other;
    other.Parent = &Vars;
    Vars.Parent = &other;
    const TLinetypeList& root = Vars.RootLinetypes();
    EXPECT_TRUE(&root == &Vars.Linetypes() || &root == &other.Linetypes());
    Vars.Parent = nullptr;
}

// Linetype files and the process-wide linetype registry.
class DrawingLinetypeFilesTest : public DrawingTablesTest {
protected:
    void SetUp() override
    {
        DrawingTablesTest::SetUp();
        ASSERT_TRUE(FTemp.isValid());
        Folder = fs::path(FTemp.path().toStdString());
    }
    void TearDown() override
    {
        FreeResourceManager();
        DrawingTablesTest::TearDown();
    }

    std::string Write(const std::string& fileName, const std::string& content)
    {
        const fs::path path = Folder / fileName;
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    // A registry with a metric default file, an imperial one and another.
    void CreateRegistry()
    {
        CreateResourceManager();
        ResourceManager()->Linetypes.EnsureContinuous();
        ResourceManager()->Linetypes.LoadFiles({
            Write("acad.lin", "*DASHED,Imperial dashes\nA,.5,-.25\n"),
            Write("ordax.lin", "*DASHED,Metric dashes\nA,12.7,-6.35\n*CONTINUOUS,File solid\nA,1\n"),
            Write("extra.lin", "*BORDER,Border __ . __\nA,.5,-.25,0,-.25\n"),
        });
    }

    QTemporaryDir FTemp;
    fs::path Folder;
};

TEST_F(DrawingLinetypeFilesTest, EnsureLinetypeCopiesTheRegistryEntryIntoTheDrawing)
{
    CreateRegistry();
    TLinetypeEntry* border = Vars.EnsureLinetype(" border ");
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->name, "BORDER");
    EXPECT_EQ(border->desc, "Border __ . __");
    EXPECT_FALSE(border->IsBuiltIn);
    EXPECT_EQ(border->Dashes(), (std::vector<double>{0.5, -0.25, 0.0, -0.25}));
    EXPECT_NE(border, ResourceManager()->Linetypes.FindLinetype("BORDER", -1));
    EXPECT_EQ(Vars.EnsureLinetype("BORDER"), border);
    EXPECT_EQ(Vars.Linetypes().Count(), 2);
    EXPECT_EQ(Vars.EnsureLinetype("Unknown"), nullptr);
}

TEST_F(DrawingLinetypeFilesTest, EnsureLinetypePrefersTheDefaultFileOfTheMeasurement)
{
    CreateRegistry();
    EXPECT_EQ(Vars.EnsureLinetype("Dashed")->Dashes(), (std::vector<double>{12.7, -6.35}));
    TCADDrawingVars imperial;
    imperial.Measurement = 0;
    EXPECT_EQ(imperial.EnsureLinetype("Dashed")->Dashes(), (std::vector<double>{0.5, -0.25}));
}

TEST_F(DrawingLinetypeFilesTest, EnsureLinetypeOnALayoutFillsTheModelsTable)
{
    CreateRegistry();
    TCADDrawingVars layout;
    layout.Parent = &Vars;
    layout.Measurement = 0; // the model's measurement decides
    TLinetypeEntry* dashed = layout.EnsureLinetype("DASHED");
    ASSERT_NE(dashed, nullptr);
    EXPECT_EQ(dashed->Dashes(), (std::vector<double>{12.7, -6.35}));
    EXPECT_EQ(Vars.FindLinetype("dashed"), dashed);
    EXPECT_EQ(layout.FindLinetype("dashed"), dashed);
    EXPECT_EQ(layout.Linetypes().Count(), 1);
}

TEST_F(DrawingLinetypeFilesTest, WithoutRegistryThereIsNoLinetypeFile)
{
    EXPECT_EQ(Vars.EnsureLinetype("DASHED"), nullptr);
    EXPECT_TRUE(Vars.LinetypeFilePath().empty());
    EXPECT_EQ(Vars.LoadLinetypesFromFile(nullptr), 0);
}

TEST_F(DrawingLinetypeFilesTest, LinetypeFilePathFollowsTheOutermostMeasurement)
{
    CreateRegistry();
    EXPECT_EQ(fs::path(Vars.LinetypeFilePath()).filename(), "ordax.lin");
    TCADDrawingVars layout;
    layout.Parent = &Vars;
    Vars.Measurement = 0;
    layout.Measurement = 1;
    EXPECT_EQ(fs::path(layout.LinetypeFilePath()).filename(), "acad.lin");
}

TEST_F(DrawingLinetypeFilesTest, LoadLinetypesFromFileMergesTheDefaultFile)
{
    CreateRegistry();
    Vars.GetOrAddLinetype("DASHED", "old", {1.0}, false);
    int asked = 0;
    const int32_t count = Vars.LoadLinetypesFromFile([&asked](const std::string&) {
        ++asked;
        return 1;
    });
    EXPECT_EQ(count, 1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Vars.FindLinetype("DASHED")->desc, "Metric dashes");
    EXPECT_EQ(Vars.FindLinetype("Continuous")->desc, "Solid line");
}

struct TMergeCase {
    const char* Name;
    int32_t Answer; // -1: no answer callback
    int32_t Count;
    int32_t Asked;
    bool Replaced;
};

void PrintTo(const TMergeCase& c, std::ostream* os)
{
    *os << c.Name;
}

class DrawingLinetypeMergeTest : public DrawingLinetypeFilesTest,
                                 public ::testing::WithParamInterface<TMergeCase> {};

TEST_P(DrawingLinetypeMergeTest, ConflictsFollowTheAnswer)
{
    const TMergeCase& c = GetParam();
    for (const char* name : {"a", "B", "C"})
        Vars.GetOrAddLinetype(name, "old", {1.0}, false);
    const std::string path = Write("merge.lin", "*A,new\nA,.5,-.5\n*CONTINUOUS,File solid\nA,2\n*B,new\nA,.5,-.5\n"
                                                "*D,new\nA,.25,-.25\n*C,new\nA,.5,-.5\n");
    std::vector<std::string> askedFor;
    LinetypeConflictAnswer answer;
    if (c.Answer >= 0)
        answer = [&askedFor, &c](const std::string& name) {
            askedFor.push_back(name);
            return c.Answer;
        };

    EXPECT_EQ(Vars.MergeLinetypeFile(path, answer), c.Count);
    EXPECT_EQ(static_cast<int32_t>(askedFor.size()), c.Asked);
    if (!askedFor.empty()) {
        EXPECT_EQ(askedFor.front(), "a"); // the drawing's spelling
    }
    const std::vector<double> dashes = c.Replaced ? std::vector<double>{0.5, -0.5} : std::vector<double>{1.0};
    for (const char* name : {"A", "B", "C"}) {
        const TLinetypeEntry* entry = Vars.FindLinetype(name);
        EXPECT_EQ(entry->desc, c.Replaced ? "new" : "old") << name;
        EXPECT_EQ(entry->Dashes(), dashes) << name;
    }
    ASSERT_NE(Vars.FindLinetype("D"), nullptr);
    EXPECT_FALSE(Vars.FindLinetype("D")->IsBuiltIn);
    const TLinetypeEntry* continuous = Vars.FindLinetype("Continuous");
    EXPECT_TRUE(continuous->IsBuiltIn);
    EXPECT_EQ(continuous->desc, "Solid line");
    EXPECT_EQ(Vars.Linetypes().Count(), 5);
}

INSTANTIATE_TEST_SUITE_P(Answers, DrawingLinetypeMergeTest,
                         ::testing::Values(TMergeCase{"ReplaceAll", 3, 4, 1, true},
                                           TMergeCase{"KeepAll", 2, 1, 1, false},
                                           TMergeCase{"NoCallback", -1, 1, 0, false},
                                           TMergeCase{"ReplaceEach", 1, 4, 3, true},
                                           TMergeCase{"KeepEach", 0, 1, 3, false}),
                         [](const ::testing::TestParamInfo<TMergeCase>& info) { return info.param.Name; });

TEST_F(DrawingLinetypeFilesTest, MergingAMissingFileAddsNothing)
{
    EXPECT_EQ(Vars.MergeLinetypeFile((Folder / "missing.lin").string(), nullptr), 0);
    EXPECT_EQ(Vars.Linetypes().Count(), 1);
}

TEST_F(DrawingLinetypeFilesTest, MergingOnALayoutAddsToTheModel)
{
    TCADDrawingVars layout;
    layout.Parent = &Vars;
    const std::string path = Write("one.lin", "*FENCE,Fence\nA,1,-1\n");
    EXPECT_EQ(layout.MergeLinetypeFile(path, nullptr), 1);
    EXPECT_NE(Vars.FindLinetype("Fence"), nullptr);
    EXPECT_EQ(layout.Linetypes().Count(), 1);
}

} // namespace
