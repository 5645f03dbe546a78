// The placement tools on a shown canvas: user clicks place a single-line
// text, a block reference and a paper-space viewport.

#include "support/CanvasToolTesting.h"

#include "core/model/UUndo.h"
#include "entities/basic/UCADInsert.h"
#include "entities/basic/UCADText.h"
#include "entities/paper/UCADViewport.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

class CanvasPlacementClicksGL : public test::CanvasToolTest {
protected:
    std::string At(const TPoint3D& p) const { return "(" + Canvas->FormatPoint(p.x, p.y) + ")"; }
};

TEST_F(CanvasPlacementClicksGL, TextClickPlacesThePreparedTextInTheCurrentStyle)
{
    Canvas->DrawingVars->SetTextHeight(1.75);
    Canvas->DrawingVars->CurrentTextStyleName = "Notes";
    Canvas->ToolText = "North wall";
    Canvas->SetCurrentTool(dtText);
    ClickAt({12, 8, 0});
    ASSERT_EQ(Canvas->Objects->Count(), 1);
    auto* text = dynamic_cast<TCADText*>(Canvas->Objects->Get(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "North wall");
    ExpectPointNear(text->GetPoint(0), {12, 8, 0});
    EXPECT_DOUBLE_EQ(text->height, 1.75);
    EXPECT_EQ(text->styleName, "Notes");
    EXPECT_EQ(Canvas->UndoManager->UndoCount() - UndoBefore, 1);
    EXPECT_TRUE(Reported("TEXT placed: " + At({12, 8, 0}), 0));
    EXPECT_EQ(Messages.back(), "Command:");
    ExpectToolEnded();
    EXPECT_EQ(Canvas->ToolText, "North wall") << "kept for the next use";
}

TEST_F(CanvasPlacementClicksGL, TextClickWithoutTextOnlyEndsTheTool)
{
    Canvas->SetCurrentTool(dtText);
    ClearMessages();
    ClickAt({12, 8, 0});
    EXPECT_EQ(Canvas->Objects->Count(), 0);
    EXPECT_TRUE(Messages.empty());
    ExpectToolEnded();
}

TEST_F(CanvasPlacementClicksGL, InsertClickPlacesTheBlockReferenceWhenANameIsSet)
{
    Canvas->PendingBlockName = "Door";
    Canvas->SetCurrentTool(dtInsert);
    ClickAt({4, 6, 0});
    ASSERT_EQ(Canvas->Objects->Count(), 1);
    auto* insert = dynamic_cast<TCADInsert*>(Canvas->Objects->Get(0));
    ASSERT_NE(insert, nullptr);
    EXPECT_EQ(insert->blockName, "Door");
    ExpectPointNear(insert->GetPoint(0), {4, 6, 0});
    EXPECT_TRUE(Reported("INSERT Door at " + At({4, 6, 0}), 0));
    EXPECT_TRUE(Reported("INSERT placed", 0x8000));
    ExpectToolEnded();
}

TEST_F(CanvasPlacementClicksGL, InsertClickWithoutABlockNameReportsAndCreatesNothing)
{
    Canvas->SetCurrentTool(dtInsert);
    ClickAt({4, 6, 0});
    EXPECT_EQ(Canvas->Objects->Count(), 0);
    EXPECT_EQ(Canvas->UndoManager->UndoCount(), UndoBefore);
    EXPECT_TRUE(Reported("No block name set \u2014 use StartInsert first.", 0xFF));
    ExpectToolEnded();
}

TEST_F(CanvasPlacementClicksGL, ViewportFollowsTheCursorAndTakesTheSecondCorner)
{
    Canvas->SetCurrentTool(dtViewport);
    ClickAt({30, 25, 0});
    auto* band = dynamic_cast<TCADViewport*>(Canvas->ToolObject());
    ASSERT_NE(band, nullptr);
    ExpectPointNear(Canvas->ViewportFirstCorner, {30, 25, 0});
    EXPECT_TRUE(Reported("Corner 1: " + At({30, 25, 0}), 0));
    EXPECT_TRUE(Reported("Specify opposite corner:", 0x800000));

    HoverTo(TPoint3D{10, 5, 0});
    EXPECT_DOUBLE_EQ(band->Width, 20.0);
    EXPECT_DOUBLE_EQ(band->Height, 20.0);
    ExpectPointNear(band->GetPoint(0), {10, 5, 0});

    ClickAt({12, 10, 0});
    ASSERT_EQ(Canvas->Objects->Count(), 1);
    auto* viewport = dynamic_cast<TCADViewport*>(Canvas->Objects->Get(0));
    ASSERT_NE(viewport, nullptr);
    EXPECT_DOUBLE_EQ(viewport->Width, 18.0);
    EXPECT_DOUBLE_EQ(viewport->Height, 15.0);
    ExpectPointNear(viewport->GetPoint(0), {12, 10, 0});
    EXPECT_DOUBLE_EQ(viewport->ViewScale, 100.0) << "a model canvas has no master view to take";
    EXPECT_TRUE(Reported("Corner 2: " + At({12, 10, 0}), 0));
    EXPECT_TRUE(Reported("MVIEW completed", 0x8000));
    EXPECT_EQ(Canvas->UndoManager->UndoCount() - UndoBefore, 1);
    ExpectToolEnded();
}

TEST_F(CanvasPlacementClicksGL, TypedViewportCornersCloserThanAMillimetreGiveOne)
{
    Canvas->SetCurrentTool(dtViewport);
    Canvas->SetToolPoint({10, 10, 0});
    Canvas->SetToolPoint({10.5, 40, 0});
    ASSERT_EQ(Canvas->Objects->Count(), 1);
    auto* viewport = dynamic_cast<TCADViewport*>(Canvas->Objects->Get(0));
    ASSERT_NE(viewport, nullptr);
    EXPECT_DOUBLE_EQ(viewport->Width, 1.0);
    EXPECT_DOUBLE_EQ(viewport->Height, 30.0);
    ExpectPointNear(viewport->GetPoint(0), {10, 10, 0});
}

TEST_F(CanvasPlacementClicksGL, RightButtonLeavesTheViewportToolRunning)
{
    Canvas->SetCurrentTool(dtViewport);
    ClickAt({30, 25, 0});
    Click(Pixel({30, 25, 0}), Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(Canvas->CurrentTool(), dtViewport);
    EXPECT_NE(Canvas->ToolObject(), nullptr);
}

} // namespace
} // namespace ordax
