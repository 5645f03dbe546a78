// Annotation and pick tools on a shown canvas: the MTEXT placement, a point
// request cancelled by the right button, a boundary point list handed over
// and a wipeout made once they have three points.

#include "support/CanvasToolTesting.h"

#include "entities/basic/UCADMText.h"
#include "entities/solids/UCADWipeout.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ordax {
namespace {

class CanvasPickToolClicksGL : public test::CanvasToolTest {
protected:
    void RightClick() { RightClickAt({20, 15, 0}); }
};

TEST_F(CanvasPickToolClicksGL, RightButtonCancelsThePointRequestOnce)
{
    int calls = 0;
    bool cancelled = false;
    Canvas->PickPointCallback = [&](TCADCanvas&, const TPoint3D&, bool c) {
        ++calls;
        cancelled = c;
    };
    Canvas->SetCurrentTool(dtPickPoint);
    RightClick();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(Canvas->CurrentTool(), dtNone);
    EXPECT_EQ(Canvas->CanvasState, cstNone);
    EXPECT_NE(std::find(Messages.begin(), Messages.end(), "Point pick cancelled."), Messages.end());
    EXPECT_EQ(Messages.back(), "Command:");
    EXPECT_FALSE(Canvas->PickPointCallback);
}

TEST_F(CanvasPickToolClicksGL, BoundaryNeedsThreePointsThenHandsThemOver)
{
    std::vector<TPoint3D> received;
    int calls = 0;
    Canvas->BoundaryCallback = [&](TCADCanvas&, const TPoint3DArray& points) {
        ++calls;
        received.assign(points.begin(), points.end());
    };
    Canvas->SetCurrentTool(dtBoundaryPick);
    ClickAt({5, 5, 0});
    ClickAt({15, 5, 0});
    RightClick();
    EXPECT_EQ(Messages.back(), "Need at least 3 points — pick more or press Esc to cancel.");
    EXPECT_EQ(Colors.back(), 0xFF);
    EXPECT_EQ(Canvas->CurrentTool(), dtBoundaryPick);
    EXPECT_EQ(calls, 0);
    ClickAt({15, 20, 0});
    RightClick();
    ASSERT_EQ(calls, 1);
    ASSERT_EQ(received.size(), 3u);
    test::ExpectPointNear(received[2], {15, 20, 0});
    EXPECT_NE(std::find(Messages.begin(), Messages.end(), "Boundary completed (3 points)"), Messages.end());
    EXPECT_EQ(Canvas->CurrentTool(), dtNone);
    EXPECT_TRUE(Canvas->PickPoints.empty());
    EXPECT_FALSE(Canvas->BoundaryCallback);
}

TEST_F(CanvasPickToolClicksGL, MTextToolPlacesPresetContentsOrOpensAFrame)
{
    Canvas->PendingMTextContents = "Station 1+00";
    Canvas->SetCurrentTool(dtMText);
    ClickAt({10, 10, 0});
    ASSERT_EQ(Canvas->Objects->Count(), 1);
    auto* text = dynamic_cast<TCADMText*>(Canvas->Objects->Get(0));
    ASSERT_NE(text, nullptr);
    test::ExpectPointNear(text->GetPoint(0), {10, 10, 0});
    EXPECT_EQ(Canvas->CurrentTool(), dtNone);
    // Without preset contents two corners give the frame of a new text.
    Canvas->PendingMTextContents.clear();
    Canvas->SetCurrentTool(dtMText);
    ClickAt({5, 20, 0});
    EXPECT_EQ(Messages.back(), "Specify opposite corner:");
    ClickAt({25, 10, 0});
    EXPECT_EQ(Canvas->CurrentTool(), dtNone);
    EXPECT_NE(Canvas->MTextEditor, nullptr);
}

TEST_F(CanvasPickToolClicksGL, WipeoutNeedsThreePointsThenJoinsTheDrawing)
{
    Canvas->SetCurrentTool(dtWipeout);
    ClickAt({5, 5, 0});
    ClickAt({15, 5, 0});
    RightClick();
    EXPECT_EQ(Messages.back(), "A wipeout needs at least 3 points — pick more, or press Esc to cancel.");
    EXPECT_EQ(Colors.back(), 0xFF);
    EXPECT_EQ(Canvas->CurrentTool(), dtWipeout);
    EXPECT_EQ(Canvas->PickPoints.size(), 2u);
    EXPECT_EQ(Canvas->Objects->Count(), 0);
    ClickAt({15, 20, 0});
    RightClick();
    ASSERT_EQ(Canvas->Objects->Count(), 1);
    auto* wipeout = dynamic_cast<TCADWipeout*>(Canvas->Objects->Get(0));
    ASSERT_NE(wipeout, nullptr);
    ASSERT_EQ(wipeout->PointCount(), 3);
    test::ExpectPointNear(wipeout->GetPoint(2), {15, 20, 0});
    EXPECT_EQ(wipeout->GetLayer(), Canvas->GetCurrentLayer());
    EXPECT_NE(std::find(Messages.begin(), Messages.end(), "WIPEOUT created (3 points)."), Messages.end());
    EXPECT_EQ(Messages.back(), "Command:");
    EXPECT_EQ(Canvas->CurrentTool(), dtNone);
    EXPECT_EQ(Canvas->CanvasState, cstNone);
    EXPECT_TRUE(Canvas->PickPoints.empty());
}

} // namespace
} // namespace ordax
