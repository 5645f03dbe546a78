// The paper-space viewport: setters and their clamps, the rectangle from two
// corners, grips, per-viewport layer settings, the frame it draws, clone and
// snapshot.

#include "entities/paper/UCADViewport.h"

#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "support/EntityTesting.h"
#include "support/GeometryExpect.h"
#include "support/RasterSurface.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace ordax {
namespace {

using test::ExpectPointNear;

struct TSetterCase {
    const char* Name;
    std::function<void(TCADViewport&)> Write;
    std::function<double(const TCADViewport&)> Read;
    double Expected;
};

class CADViewportSetters : public testing::TestWithParam<TSetterCase> {};

TEST_P(CADViewportSetters, StoreTheAcceptedValue)
{
    TCADViewport viewport(nullptr);
    GetParam().Write(viewport);
    EXPECT_DOUBLE_EQ(GetParam().Read(viewport), GetParam().Expected);
}

double ReadWidth(const TCADViewport& v) { return v.Width; }
double ReadHeight(const TCADViewport& v) { return v.Height; }
double ReadScale(const TCADViewport& v) { return v.ViewScale; }

INSTANTIATE_TEST_SUITE_P(
    CADViewport, CADViewportSetters,
    testing::Values(
        TSetterCase{"WidthBelowOneStoresOne", [](TCADViewport& v) { v.SetWidth(0.2); }, ReadWidth, 1.0},
        TSetterCase{"WidthOneStored", [](TCADViewport& v) { v.SetWidth(1.0); }, ReadWidth, 1.0},
        TSetterCase{"WidthStored", [](TCADViewport& v) { v.SetWidth(120.5); }, ReadWidth, 120.5},
        TSetterCase{"HeightNegativeStoresOne", [](TCADViewport& v) { v.SetHeight(-4); }, ReadHeight, 1.0},
        TSetterCase{"HeightStored", [](TCADViewport& v) { v.SetHeight(80); }, ReadHeight, 80.0},
        TSetterCase{"ScaleNegativeStoresOne", [](TCADViewport& v) { v.SetViewScale(-5); }, ReadScale, 1.0},
        TSetterCase{"ScaleZeroStoresOne", [](TCADViewport& v) { v.SetViewScale(0); }, ReadScale, 1.0},
        TSetterCase{"ScaleStored", [](TCADViewport& v) { v.SetViewScale(0.25); }, ReadScale, 0.25}),
    [](const testing::TestParamInfo<TSetterCase>& info) { return info.param.Name; });

TEST(CADViewport, StartsAtTwentyTwentyWithItsDefaultSize)
{
    TCADViewport viewport(nullptr);
    ASSERT_EQ(viewport.PointCount(), 1);
    ExpectPointNear(viewport.GetPoint(0), {20, 20, 0});
    ExpectPointNear(viewport.Bounds.Min, {20, 20, 0});
    ExpectPointNear(viewport.Bounds.Max, {370, 250, 0});
    EXPECT_DOUBLE_EQ(viewport.ViewScale, 100.0);
    EXPECT_DOUBLE_EQ(viewport.CustomScale(), 100.0);
    EXPECT_EQ(viewport.GetTypeName(), "Viewport");
    auto made = CreateEntityByTypeName("viewport", nullptr);
    EXPECT_NE(dynamic_cast<TCADViewport*>(made.get()), nullptr);
}

TEST(CADViewport, SizeSettersRecomputeTheBounds)
{
    TCADViewport viewport(nullptr);
    viewport.SetWidth(30);
    viewport.SetHeight(0.5);
    ExpectPointNear(viewport.Bounds.Max, {50, 21, 0});
    viewport.SetViewCenterX(7);
    viewport.SetViewCenterY(-3);
    viewport.SetViewRotation(15);
    EXPECT_DOUBLE_EQ(viewport.ViewCenterX, 7.0);
    EXPECT_DOUBLE_EQ(viewport.ViewCenterY, -3.0);
    EXPECT_DOUBLE_EQ(viewport.ViewRotation, 15.0);
}

TEST(CADViewport, CornersGiveTheLowerLeftAndAtLeastOneMillimetre)
{
    TCADViewport viewport(nullptr);
    SetViewportCorners(viewport, {10, 10, 3}, {10.5, 40, 0});
    EXPECT_DOUBLE_EQ(viewport.Width, 1.0);
    EXPECT_DOUBLE_EQ(viewport.Height, 30.0);
    ExpectPointNear(viewport.GetPoint(0), {10, 10, 0});

    // Opposite corners in any order give the same rectangle.
    SetViewportCorners(viewport, {60, 5, 0}, {20, 45, 0});
    EXPECT_DOUBLE_EQ(viewport.Width, 40.0);
    EXPECT_DOUBLE_EQ(viewport.Height, 40.0);
    ExpectPointNear(viewport.GetPoint(0), {20, 5, 0});
    ExpectPointNear(viewport.Bounds.Max, {60, 45, 0});
}

TEST(CADViewport, OutlineAndGripsFollowTheRectangle)
{
    TCADViewport viewport(nullptr);
    SetViewportCorners(viewport, {0, 0, 0}, {40, 20, 0});
    TPoint3DArray outline;
    viewport.GetOutlinePoints(outline);
    ASSERT_EQ(outline.size(), 5u);
    ExpectPointNear(outline[2], {40, 20, 0});
    ExpectPointNear(outline[4], {0, 0, 0});
    TPoint3DArray grips;
    viewport.GetGripPoints(grips);
    ASSERT_EQ(grips.size(), 9u);
    const TPoint3D expected[] = {{0, 0, 0},   {40, 0, 0},  {40, 20, 0}, {0, 20, 0}, {20, 0, 0},
                                 {40, 10, 0}, {20, 20, 0}, {0, 10, 0},  {20, 10, 0}};
    for (size_t i = 0; i < grips.size(); ++i)
        ExpectPointNear(grips[i], expected[i]);
}

TEST(CADViewport, GripDragsResizeEachAxisOnItsOwn)
{
    TCADViewport viewport(nullptr);
    SetViewportCorners(viewport, {0, 0, 0}, {40, 20, 0});
    // Lower-left corner past the right edge: the width would be below 1 and
    // stays, the height is still taken.
    viewport.MoveGripPoint(0, {39.5, 5, 0});
    EXPECT_DOUBLE_EQ(viewport.Width, 40.0);
    EXPECT_DOUBLE_EQ(viewport.Height, 15.0);
    ExpectPointNear(viewport.GetPoint(0), {0, 5, 0});

    viewport.MoveGripPoint(2, {50, 35, 0}); // upper right
    EXPECT_DOUBLE_EQ(viewport.Width, 50.0);
    EXPECT_DOUBLE_EQ(viewport.Height, 30.0);
    ExpectPointNear(viewport.Bounds.Max, {50, 35, 0});

    viewport.MoveGripPoint(8, {30, 25, 0}); // centre moves the whole frame
    ExpectPointNear(viewport.GetPoint(0), {5, 10, 0});
    EXPECT_DOUBLE_EQ(viewport.Width, 50.0);
}

TEST(CADViewport, LayersFrozenForNewViewportsAndPerViewportFreezing)
{
    TLayerList layers;
    layers.push_back(std::make_unique<TLayer>("Walls"));
    layers.push_back(std::make_unique<TLayer>("Notes"));
    layers[1]->newVpFrozen = true;
    TCADViewport viewport(nullptr);
    viewport.FreezeNewViewportLayers(layers);
    EXPECT_TRUE(viewport.IsLayerFrozen("NOTES"));
    EXPECT_FALSE(viewport.IsLayerFrozen("Walls"));
    viewport.SetLayerFrozen("walls", true);
    viewport.SetLayerFrozen("WALLS", true);
    EXPECT_EQ(viewport.FrozenLayers.size(), 2u) << "one entry per name whatever its case";
    viewport.SetLayerFrozen("Notes", false);
    EXPECT_FALSE(viewport.IsLayerFrozen("notes"));
}

TEST(CADViewport, LayerOverridesAreFoundSetAndRemoved)
{
    TCADViewport viewport(nullptr);
    TVPLayerOverride entry;
    EXPECT_FALSE(viewport.FindLayerOverride("Walls", entry));
    EXPECT_EQ(entry.Name, "Walls");
    EXPECT_EQ(entry.Transparency, -1);
    EXPECT_EQ(entry.LineWidth, -3);

    entry.HasColor = true;
    entry.Color = 0x0000FF;
    viewport.SetLayerOverride(entry);
    TVPLayerOverride found;
    ASSERT_TRUE(viewport.FindLayerOverride("WALLS", found));
    EXPECT_EQ(found.Color, 0x0000FF);

    TVPLayerOverride empty;
    empty.Name = "walls";
    viewport.SetLayerOverride(empty);
    EXPECT_TRUE(viewport.LayerOverrides.empty()) << "an empty record removes the override";
    viewport.SetLayerOverride(empty);
    EXPECT_TRUE(viewport.LayerOverrides.empty()) << "and is not appended";
}

TEST(CADViewport, OverridesApplyToTheLayersAndAreUndoneInReverse)
{
    TLayerList layers;
    layers.push_back(std::make_unique<TLayer>("Walls"));
    TLayer& walls = *layers[0];
    walls.lineType = ltDashed;
    walls.customLt = "HIDDEN";
    walls.transparency = 20;
    TCADViewport viewport(nullptr);
    TVPLayerOverride entry;
    entry.Name = "walls";
    entry.Linetype = "continuous";
    entry.HasColor = true;
    entry.Color = 0x00FF00;
    entry.Transparency = 60;
    viewport.SetLayerOverride(entry);

    TVPLayerSwaps swaps;
    viewport.ApplyLayerOverrides(&layers, swaps);
    ASSERT_EQ(swaps.size(), 1u);
    EXPECT_EQ(walls.lineType, ltSolid);
    EXPECT_TRUE(walls.customLt.empty());
    EXPECT_EQ(walls.color, 0x00FF00);
    EXPECT_EQ(walls.transparency, 60);

    TCADViewport::RestoreLayerOverrides(swaps);
    EXPECT_EQ(walls.lineType, ltDashed);
    EXPECT_EQ(walls.customLt, "HIDDEN");
    EXPECT_EQ(walls.color, 0xFFFFFF);
    EXPECT_EQ(walls.transparency, 20);
}

TEST(CADViewport, DrawsItsFrameInTheBoundaryColourOrCyanWhileActive)
{
    for (const bool active : {false, true}) {
        test::TRasterSurface surface(100, 100);
        TCADViewport viewport(nullptr);
        SetViewportCorners(viewport, {2, 2, 0}, {8, 6, 0});
        viewport.SetBoundaryColor(0x0000FF);
        viewport.SetActiveHighlight(active);
        viewport.Draw(*surface.Context, test::TenPixelView());
        const TColor frame = active ? TColor(0xFFFF00) : TColor(0x0000FF);
        EXPECT_EQ(surface.PixelColor(50, 80), frame) << "bottom edge, active " << active;
        EXPECT_EQ(surface.PixelColor(80, 60), frame) << "right edge";
        EXPECT_EQ(surface.PixelColor(50, 60), clWhite) << "inside stays empty";
    }
}

TEST(CADViewport, CloneCopiesTheFieldsButNotTheActiveHighlight)
{
    TCADViewport viewport(nullptr);
    SetViewportCorners(viewport, {5, 5, 0}, {25, 15, 0});
    viewport.SetViewScale(50);
    viewport.AnnoScale = "1:50";
    viewport.SetActiveHighlight(true);
    viewport.SetLayerFrozen("Notes", true);
    auto copy = viewport.Clone();
    auto* clone = dynamic_cast<TCADViewport*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_DOUBLE_EQ(clone->Width, 20.0);
    EXPECT_DOUBLE_EQ(clone->ViewScale, 50.0);
    EXPECT_EQ(clone->AnnoScale, "1:50");
    EXPECT_FALSE(clone->ActiveHighlight);
    ExpectPointNear(clone->Bounds.Max, {25, 15, 0});
    clone->SetLayerFrozen("Walls", true);
    clone->Move({1, 0, 0});
    EXPECT_FALSE(viewport.IsLayerFrozen("Walls"));
    ExpectPointNear(viewport.GetPoint(0), {5, 5, 0});
}

TEST(CADViewport, SnapshotRestoresTheViewAndLayerSettings)
{
    TCADViewport viewport(nullptr);
    SetViewportCorners(viewport, {5, 5, 0}, {25, 15, 0});
    viewport.SetViewCenterX(100);
    viewport.SetViewScale(20);
    viewport.SetLayerFrozen("Notes", true);
    TVPLayerOverride entry;
    entry.Name = "Walls";
    entry.PlotStyle = "Bold";
    viewport.SetLayerOverride(entry);
    std::stringstream saved;
    viewport.SaveState(saved);

    viewport.SetWidth(99);
    viewport.SetViewCenterX(0);
    viewport.SetLayerFrozen("Notes", false);
    viewport.LayerOverrides.clear();
    viewport.LoadState(saved);
    EXPECT_DOUBLE_EQ(viewport.Width, 20.0);
    EXPECT_DOUBLE_EQ(viewport.ViewCenterX, 100.0);
    EXPECT_DOUBLE_EQ(viewport.ViewScale, 20.0);
    EXPECT_TRUE(viewport.IsLayerFrozen("Notes"));
    ASSERT_EQ(viewport.LayerOverrides.size(), 1u);
    EXPECT_EQ(viewport.LayerOverrides[0].PlotStyle, "Bold");
    ExpectPointNear(viewport.Bounds.Max, {25, 15, 0});
}

TEST(CADViewport, ClippingSurvivesCloneAndSnapshot)
{
    TCADViewport boundary(nullptr);
    TCADViewport viewport(nullptr);
    viewport.ClipKind = ViewportClipByEntity;
    viewport.ClipBoundaryHandle = "B1";
    viewport.ClipBoundary = &boundary;
    auto copy = viewport.Clone();
    const auto& clone = dynamic_cast<const TCADViewport&>(*copy);
    EXPECT_EQ(clone.ClipKind, ViewportClipByEntity);
    EXPECT_EQ(clone.ClipBoundaryHandle, "B1");
    EXPECT_EQ(clone.ClipBoundary, &boundary);

    std::stringstream saved;
    viewport.SaveState(saved);
    viewport.ClipKind = ViewportClipNone;
    viewport.LoadState(saved);
    EXPECT_EQ(viewport.ClipKind, ViewportClipByEntity);
    EXPECT_EQ(viewport.ClipBoundary, &boundary) << "the same handle keeps its object";

    TCADViewport other(nullptr);
    std::stringstream plain;
    other.SaveState(plain);
    viewport.LoadState(plain);
    EXPECT_EQ(viewport.ClipKind, ViewportClipNone);
    EXPECT_EQ(viewport.ClipBoundary, nullptr);
}

TEST(CADViewport, TruncatedSnapshotRaisesAndLeavesTheViewport)
{
    TCADViewport viewport(nullptr);
    SetViewportCorners(viewport, {5, 5, 0}, {25, 15, 0});
    std::stringstream saved;
    viewport.SaveState(saved);
    const std::string whole = saved.str();
    std::stringstream cut(whole.substr(0, whole.size() - 6));

    viewport.SetWidth(70);
    viewport.SetViewScale(3);
    EXPECT_THROW(viewport.LoadState(cut), EReadError);
    EXPECT_DOUBLE_EQ(viewport.Width, 70.0);
    EXPECT_DOUBLE_EQ(viewport.ViewScale, 3.0);
    ExpectPointNear(viewport.GetPoint(0), {5, 5, 0});
}

} // namespace
} // namespace ordax
