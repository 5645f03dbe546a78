// The viewport tool on a layout canvas: the new viewport shows the model
// canvas's current view and leaves out the layers frozen for new viewports.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "entities/paper/UCADViewport.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <numbers>

namespace ordax {
namespace {

using test::ExpectPointNear;

class CanvasLayoutViewportTool : public testing::Test {
protected:
    TCADCanvas Model;
    TCADCanvas Layout;

    void SetUp() override
    {
        Layout.SetMasterCanvas(&Model);
        Model.View.Left = 100;
        Model.View.Right = 900;
        Model.View.Bottom = -50;
        Model.View.Top = 250;
    }
    TCADViewport* PlaceViewport(const TPoint3D& a, const TPoint3D& b)
    {
        Layout.SetCurrentTool(dtViewport);
        Layout.DrawingToolClick(a);
        Layout.DrawingToolClick(b);
        const int32_t n = Layout.Objects->Count();
        return n > 0 ? dynamic_cast<TCADViewport*>(Layout.Objects->Get(n - 1)) : nullptr;
    }
};

TEST_F(CanvasLayoutViewportTool, TakesTheMastersViewCentreFittingScaleAndTwist)
{
    Model.SetViewTwist(std::numbers::pi / 6);
    TCADViewport* viewport = PlaceViewport({50, 40, 0}, {10, 10, 0});
    ASSERT_NE(viewport, nullptr);
    ExpectPointNear(viewport->GetPoint(0), {10, 10, 0});
    EXPECT_DOUBLE_EQ(viewport->Width, 40.0);
    EXPECT_DOUBLE_EQ(viewport->Height, 30.0);
    EXPECT_DOUBLE_EQ(viewport->ViewCenterX, 500.0);
    EXPECT_DOUBLE_EQ(viewport->ViewCenterY, 100.0);
    // 800 / 40 across, 300 / 30 up: the larger fits the whole window.
    EXPECT_DOUBLE_EQ(viewport->ViewScale, 20.0);
    EXPECT_NEAR(viewport->ViewRotation, 30.0, 1e-12);
    EXPECT_EQ(Layout.CurrentTool(), dtNone);
}

TEST_F(CanvasLayoutViewportTool, AVanishingViewWindowGivesTheDefaultScale)
{
    Model.View.Right = Model.View.Left + 0.01;
    Model.View.Top = Model.View.Bottom + 0.01;
    TCADViewport* viewport = PlaceViewport({0, 0, 0}, {40, 30, 0});
    ASSERT_NE(viewport, nullptr);
    EXPECT_DOUBLE_EQ(viewport->ViewScale, 100.0);
}

TEST_F(CanvasLayoutViewportTool, LayersFrozenForNewViewportsAreFrozenInIt)
{
    Layout.EnsureLayer("Notes")->newVpFrozen = true;
    Layout.EnsureLayer("Walls");
    TCADViewport* viewport = PlaceViewport({0, 0, 0}, {40, 30, 0});
    ASSERT_NE(viewport, nullptr);
    EXPECT_TRUE(viewport->IsLayerFrozen("Notes"));
    EXPECT_FALSE(viewport->IsLayerFrozen("Walls"));
}

} // namespace
} // namespace ordax
