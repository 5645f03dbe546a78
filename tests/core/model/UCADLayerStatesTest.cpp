#include "core/model/UCADLayerStates.h"

#include <gtest/gtest.h>

using namespace ordax;

namespace {

TCADLayerStateLayer Layer(const std::string& name, bool visible)
{
    TCADLayerStateLayer layer;
    layer.name = name;
    layer.visible = visible;
    layer.lineType = ltDashed;
    layer.color = 0xFF;
    return layer;
}

TEST(CADLayerState, NewStateRestoresEveryProperty)
{
    const TCADLayerState state("Plot");
    EXPECT_EQ(state.name, "Plot");
    EXPECT_EQ(state.mask, 0xFFFF);
    EXPECT_TRUE(state.description.empty());
    EXPECT_TRUE(state.currentLayer.empty());
    EXPECT_TRUE(state.layers.empty());
}

TEST(CADLayerState, LayerLookupIgnoresAsciiCaseAndTakesTheFirst)
{
    TCADLayerState state("S");
    state.layers = {Layer("Walls", true), Layer("WALLS", false), Layer("Doors", true)};
    EXPECT_EQ(state.IndexOfLayer("walls"), 0);
    EXPECT_EQ(state.IndexOfLayer("DOORS"), 2);
    EXPECT_EQ(state.IndexOfLayer("Wall"), -1);
}

TEST(CADLayerStateList, AddFindDeleteAndAssign)
{
    TCADLayerStateList list;
    TCADLayerState* plot = list.Add("Plot");
    plot->description = "For plotting";
    plot->currentLayer = "0";
    plot->mask = 0x0F;
    plot->layers = {Layer("Walls", true)};
    list.Add("PLOT");
    list.Add("Draft");
    EXPECT_EQ(list.IndexOfName("plot"), 0);
    EXPECT_EQ(list.FindByName("DRAFT"), list.GetState(2));
    EXPECT_EQ(list.FindByName("None"), nullptr);

    TCADLayerStateList copy;
    copy.Add("Old");
    copy.Assign(list);
    ASSERT_EQ(copy.Count(), 3);
    const TCADLayerState* copied = copy.GetState(0);
    EXPECT_NE(copied, plot);
    EXPECT_EQ(copied->description, "For plotting");
    EXPECT_EQ(copied->currentLayer, "0");
    EXPECT_EQ(copied->mask, 0x0F);
    ASSERT_EQ(copied->layers.size(), 1u);
    EXPECT_EQ(copied->layers[0].lineType, ltDashed);
    plot->layers.clear();
    EXPECT_EQ(copied->layers.size(), 1u);

    list.Delete(3);
    list.Delete(-1);
    EXPECT_EQ(list.Count(), 3);
    list.Delete(0);
    EXPECT_EQ(list.IndexOfName("Plot"), 0);
    EXPECT_EQ(list.GetState(0)->name, "PLOT");
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

} // namespace
