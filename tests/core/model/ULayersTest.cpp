#include "core/model/ULayers.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ordax;

namespace {

// Stand-ins for entities: the layer only keeps their addresses.
TDrawObject* FakeObject(int n)
{
    static char storage[8];
    return reinterpret_cast<TDrawObject*>(&storage[n]);
}

} // namespace

TEST(Layers, NewLayerHasTheDefaults)
{
    TLayer layer("Walls");
    EXPECT_EQ(layer.Name(), "Walls");
    EXPECT_EQ(layer.color, 0xFFFFFF);
    EXPECT_EQ(layer.lineType, ltSolid);
    EXPECT_EQ(layer.lineWidth, -3);
    EXPECT_TRUE(layer.visible);
    EXPECT_FALSE(layer.frozen);
    EXPECT_FALSE(layer.locked);
    EXPECT_TRUE(layer.printable);
    EXPECT_FALSE(layer.newVpFrozen);
    EXPECT_EQ(layer.transparency, 0);
    EXPECT_EQ(layer.plotStyle, "Normal");
    EXPECT_TRUE(layer.description.empty());
    EXPECT_TRUE(layer.customLt.empty());
    EXPECT_TRUE(layer.Objects().empty());
    EXPECT_TRUE(layer.IsDrawable());
    layer.SetFrozen(true);
    EXPECT_FALSE(layer.IsDrawable());
}

TEST(Layers, TransparencyIsClampedToNinetyPercent)
{
    TLayer layer("L");
    const std::pair<int32_t, int32_t> cases[] = {{-5, 0}, {0, 0}, {45, 45}, {90, 90}, {95, 90}};
    for (const auto& [given, stored] : cases) {
        layer.SetTransparency(given);
        EXPECT_EQ(layer.transparency, stored) << given;
    }
}

TEST(Layers, GenerationCountsCreationRenamingAndDestruction)
{
    const int32_t start = LayerGeneration();
    auto layer = std::make_unique<TLayer>("Road");
    EXPECT_EQ(LayerGeneration(), start + 1);
    layer->SetName("Road");
    EXPECT_EQ(LayerGeneration(), start + 1);
    layer->SetName("ROAD");
    EXPECT_EQ(layer->Name(), "ROAD");
    EXPECT_EQ(LayerGeneration(), start + 2);
    layer.reset();
    EXPECT_EQ(LayerGeneration(), start + 3);
}

TEST(Layers, CloneCopiesPropertiesButNotLinetypeOrObjects)
{
    TLayer layer("Kerb");
    layer.color = 0x0000FF;
    layer.lineType = ltDashed;
    layer.lineWidth = 35;
    layer.SetLocked(true);
    layer.printable = false;
    layer.newVpFrozen = true;
    layer.SetTransparency(40);
    layer.plotStyle = "Style1";
    layer.description = "kerb lines";
    layer.material = "Concrete";
    layer.customLt = "DASHED";
    layer.unreconciled = true;
    layer.AttachObject(FakeObject(0));

    const auto copy = layer.Clone();
    EXPECT_EQ(copy->Name(), "Kerb Copy");
    EXPECT_EQ(copy->color, 0x0000FF);
    EXPECT_EQ(copy->lineType, ltDashed);
    EXPECT_EQ(copy->lineWidth, 35);
    EXPECT_TRUE(copy->locked);
    EXPECT_FALSE(copy->printable);
    EXPECT_TRUE(copy->newVpFrozen);
    EXPECT_EQ(copy->transparency, 40);
    EXPECT_EQ(copy->plotStyle, "Style1");
    EXPECT_EQ(copy->description, "kerb lines");
    EXPECT_EQ(copy->material, "Concrete");
    EXPECT_TRUE(copy->customLt.empty());
    EXPECT_FALSE(copy->unreconciled);
    EXPECT_TRUE(copy->Objects().empty());
}

TEST(Layers, ObjectsAreListedOnceAndDetachedSafely)
{
    TLayer layer("L");
    layer.AttachObject(FakeObject(0));
    layer.AttachObject(FakeObject(1));
    layer.AttachObject(FakeObject(0));
    layer.AttachObject(nullptr);
    layer.AttachObject(FakeObject(2));
    ASSERT_EQ(layer.Objects().size(), 3u);

    layer.DetachObject(FakeObject(0));
    layer.DetachObject(FakeObject(0));
    layer.DetachObject(nullptr);
    layer.DetachObject(FakeObject(5));
    ASSERT_EQ(layer.Objects().size(), 2u);
    EXPECT_NE(std::find(layer.Objects().begin(), layer.Objects().end(), FakeObject(1)), layer.Objects().end());
    EXPECT_NE(std::find(layer.Objects().begin(), layer.Objects().end(), FakeObject(2)), layer.Objects().end());

    // A detached object can come back, and the last one can go.
    layer.AttachObject(FakeObject(0));
    layer.DetachObject(FakeObject(0));
    layer.DetachObject(FakeObject(2));
    layer.DetachObject(FakeObject(1));
    EXPECT_TRUE(layer.Objects().empty());
}

TEST(Layers, TransparencyConvertsToAlphaAndBack)
{
    // alpha = trunc((100 - p) * 255 / 100); p = round((255 - alpha) * 100 / 255).
    const std::pair<int32_t, int32_t> toAlpha[] = {{0, 255}, {20, 204}, {50, 127}, {90, 25}, {95, 25}, {-10, 255}};
    for (const auto& [percent, alpha] : toAlpha)
        EXPECT_EQ(TransparencyToAlpha(percent), alpha) << percent;
    const std::pair<int32_t, int32_t> toPercent[] = {{255, 0}, {127, 50}, {128, 50}, {204, 20}, {25, 90}, {0, 90}};
    for (const auto& [alpha, percent] : toPercent)
        EXPECT_EQ(AlphaToTransparency(alpha), percent) << alpha;
}
