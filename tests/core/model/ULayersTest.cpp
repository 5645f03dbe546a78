#include "core/model/ULayers.h"

#include "entities/basic/UCADLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

using namespace ordax;

namespace {

// Entities outside any drawing, which the tests attach to layers directly.
TDrawObject* LooseObject(int n)
{
    static const std::array<std::unique_ptr<TCADLine>, 8> objects = [] {
        std::array<std::unique_ptr<TCADLine>, 8> made;
        for (auto& object : made)
            object = std::make_unique<TCADLine>(nullptr);
        return made;
    }();
    return objects[n].get();
}

bool Listed(const TLayer& layer, const TDrawObject* object)
{
    return std::find(layer.Objects().begin(), layer.Objects().end(), object) != layer.Objects().end();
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
    layer.AttachObject(LooseObject(0));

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
    layer.AttachObject(LooseObject(0));
    layer.AttachObject(LooseObject(1));
    layer.AttachObject(LooseObject(0));
    layer.AttachObject(nullptr);
    layer.AttachObject(LooseObject(2));
    ASSERT_EQ(layer.Objects().size(), 3u);

    layer.DetachObject(LooseObject(0));
    layer.DetachObject(LooseObject(0));
    layer.DetachObject(nullptr);
    layer.DetachObject(LooseObject(5));
    ASSERT_EQ(layer.Objects().size(), 2u);
    EXPECT_TRUE(Listed(layer, LooseObject(1)));
    EXPECT_TRUE(Listed(layer, LooseObject(2)));

    // A detached object can come back, and the last one can go.
    layer.AttachObject(LooseObject(0));
    layer.DetachObject(LooseObject(0));
    layer.DetachObject(LooseObject(2));
    layer.DetachObject(LooseObject(1));
    EXPECT_TRUE(layer.Objects().empty());
}

TEST(Layers, ObjectsMovingBetweenLayersStayListedOnTheirOwnOnly)
{
    TLayer first("A");
    TLayer second("B");
    std::vector<std::unique_ptr<TCADLine>> objects;
    for (int i = 0; i < 12; ++i) {
        objects.push_back(std::make_unique<TCADLine>(nullptr));
        objects.back()->SetLayer(&first);
    }
    // Every third object moves, from the front, the middle and the end of the list.
    for (size_t i = 0; i < objects.size(); i += 3)
        objects[i]->SetLayer(&second);
    objects[4].reset();
    objects[5]->SetLayer(&second);
    objects[5]->SetLayer(&first);

    size_t onFirst = 0;
    size_t onSecond = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        if (!objects[i])
            continue;
        SCOPED_TRACE(i);
        TLayer* own = objects[i]->GetLayer();
        TLayer* other = own == &first ? &second : &first;
        EXPECT_EQ(own, i % 3 == 0 ? &second : &first);
        EXPECT_TRUE(Listed(*own, objects[i].get()));
        EXPECT_FALSE(Listed(*other, objects[i].get()));
        ++(own == &first ? onFirst : onSecond);
    }
    EXPECT_EQ(first.Objects().size(), onFirst);
    EXPECT_EQ(second.Objects().size(), onSecond);
    objects.clear();
    EXPECT_TRUE(first.Objects().empty());
    EXPECT_TRUE(second.Objects().empty());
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
