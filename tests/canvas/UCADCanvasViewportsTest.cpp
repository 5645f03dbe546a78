// Model-space work in a layout viewport: Ctrl+right and the double click
// switch it, Escape leaves it, and while it is active the wheel and a pan
// drag change its model view instead of the paper.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "canvas/UCADInputTypes.h"
#include "entities/paper/UCADViewport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ordax {
namespace {

class CanvasLayoutViewports : public testing::Test {
protected:
    TCADCanvas Model;
    TCADCanvas Layout;
    TCADViewport* Viewport = nullptr;
    std::vector<std::string> Messages;

    void SetUp() override
    {
        Layout.SetMasterCanvas(&Model);
        Layout.resize(400, 300);
        Layout.OnMessage = [this](TCADCanvas&, const std::string& text, TGraphicsColor, bool) {
            Messages.push_back(text);
        };
        auto viewport = std::make_unique<TCADViewport>(&Layout);
        SetViewportCorners(*viewport, TPoint3D{50, 50, 0}, TPoint3D{250, 200, 0});
        Viewport = static_cast<TCADViewport*>(Layout.AddObject(std::move(viewport)));
        Layout.ZoomExtents();
    }
    TPoint Inside() const { return Layout.WorldToScreen(TPoint3D{100, 100, 0}); }
    TPoint Outside() const { return Layout.WorldToScreen(TPoint3D{255, 195, 0}); }
    void CtrlRightAt(const TPoint& at) { Layout.MouseDown(mbRight, ShiftStateBit(ssCtrl), at.X, at.Y); }
    void DoubleClickAt(const TPoint& at) { Layout.MouseDown(mbLeft, ShiftStateBit(ssDouble), at.X, at.Y); }
    bool Said(const std::string& text) const
    {
        return std::find(Messages.begin(), Messages.end(), text) != Messages.end();
    }
};

TEST_F(CanvasLayoutViewports, CtrlRightTogglesTheViewportUnderTheCursor)
{
    CtrlRightAt(Outside());
    EXPECT_EQ(Layout.ActiveViewport, nullptr) << "no viewport holds the point";
    CtrlRightAt(Inside());
    EXPECT_EQ(Layout.ActiveViewport, Viewport);
    EXPECT_TRUE(Viewport->Active);
    EXPECT_TRUE(Said("Viewport activated. Scroll to zoom, Ctrl+drag to pan."));
    CtrlRightAt(Outside()); // anywhere: the active one is left
    EXPECT_EQ(Layout.ActiveViewport, nullptr);
    EXPECT_FALSE(Viewport->Active);
    EXPECT_TRUE(Said("Viewport deactivated."));
}

TEST_F(CanvasLayoutViewports, DoubleClickEntersAndLeavesEscapeLeaves)
{
    DoubleClickAt(Inside());
    EXPECT_EQ(Layout.ActiveViewport, Viewport);
    DoubleClickAt(Outside());
    EXPECT_EQ(Layout.ActiveViewport, nullptr);
    DoubleClickAt(Inside());
    uint16_t key = VK_ESCAPE;
    Layout.KeyDown(key, 0);
    EXPECT_EQ(Layout.ActiveViewport, nullptr);
    EXPECT_FALSE(Viewport->Active) << "Escape marks it inactive too";
}

TEST_F(CanvasLayoutViewports, WheelScalesTheActiveViewportNotThePaper)
{
    CtrlRightAt(Inside());
    const double paperScale = Layout.View.ScaleX;
    const double before = Viewport->ViewScale;
    Layout.DoMouseWheel(0, 120, Inside());
    const double zoomedIn = Viewport->ViewScale;
    EXPECT_LT(zoomedIn, before) << "zooming in shows fewer model units per paper unit";
    EXPECT_DOUBLE_EQ(Layout.View.ScaleX, paperScale);
    Layout.DoMouseWheel(0, -120, Inside());
    EXPECT_NEAR(Viewport->ViewScale, before, before * 1e-12);

    Viewport->SetLocked(true);
    Layout.DoMouseWheel(0, 120, Inside());
    EXPECT_NEAR(Viewport->ViewScale, before, before * 1e-12) << "a locked display keeps its view";
    EXPECT_DOUBLE_EQ(Layout.View.ScaleX, paperScale);
}

TEST_F(CanvasLayoutViewports, PanDragMovesTheModelViewByPaperPixels)
{
    CtrlRightAt(Inside());
    const TPoint at = Inside();
    Layout.CanvasState = cstPanning;
    Layout.MouseIsDown = true;
    Layout.LastMousePoint = at;
    const double centreX = Viewport->ViewCenterX, centreY = Viewport->ViewCenterY;
    const double paperLeft = Layout.View.Left;
    Layout.MouseMove(ShiftStateBit(ssLeft), at.X + 10, at.Y + 4);
    EXPECT_NEAR(Viewport->ViewCenterX, centreX - 10 * Viewport->ViewScale / Layout.View.ScaleX, 1e-9);
    EXPECT_NEAR(Viewport->ViewCenterY, centreY + 4 * Viewport->ViewScale / Layout.View.ScaleY, 1e-9);
    EXPECT_DOUBLE_EQ(Layout.View.Left, paperLeft) << "the paper stays";

    Viewport->SetLocked(true);
    Layout.MouseMove(ShiftStateBit(ssLeft), at.X + 30, at.Y + 4);
    EXPECT_NEAR(Viewport->ViewCenterX, centreX - 10 * Viewport->ViewScale / Layout.View.ScaleX, 1e-9);
    EXPECT_DOUBLE_EQ(Layout.View.Left, paperLeft);
}

TEST(CanvasModelViewports, CtrlRightOnTheModelCanvasActivatesNothing)
{
    TCADCanvas model;
    model.resize(400, 300);
    auto viewport = std::make_unique<TCADViewport>(&model);
    SetViewportCorners(*viewport, TPoint3D{-1e6, -1e6, 0}, TPoint3D{1e6, 1e6, 0});
    model.AddObject(std::move(viewport));
    model.MouseDown(mbRight, ShiftStateBit(ssCtrl), 200, 150);
    EXPECT_EQ(model.ActiveViewport, nullptr);
}

} // namespace
} // namespace ordax
