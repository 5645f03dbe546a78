// POINT typed through the real registry: one point per run in the
// drawing's point modes, the refusal of text, and undo and redo.

#include "commands/draw/UPointCmd.h"

#include "DrawCommandTesting.h"
#include "entities/basic/UCADPoint.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

using test::ExpectPointNear;

class PointCommandTest : public test::DrawCommandTest {};

TEST_F(PointCommandTest, PlacesOnePointInTheDrawingsPointModes)
{
    Canvas.SetPointStyle(psXCircle);
    Canvas.SetPointSize(0.25);
    ExpectUndoRedoExact("PT 3,4,5");
    EXPECT_TRUE(HistoryHas("POINT", 0x8000));
    EXPECT_TRUE(HistoryHas("Current point modes:  PDMODE=35  PDSIZE=0.2500", 0));
    EXPECT_FALSE(Registry->IsCommandRunning());
    ASSERT_EQ(Canvas.Objects->Count(), 1);
    const auto* point = dynamic_cast<const TCADPoint*>(Canvas.Objects->Get(0));
    ASSERT_NE(point, nullptr);
    ExpectPointNear(point->GetPoint(0), {3, 4, 5}, 0.0);
    EXPECT_EQ(point->PointStyle, psXCircle);
    EXPECT_DOUBLE_EQ(point->PointSize, 0.25);
}

TEST_F(PointCommandTest, TextIsRefusedAndEnterEndsWithoutAPoint)
{
    ExpectRefusal({"Text", "POINT nonsense", "Invalid point.", "Specify a point:"});
    Type("");
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.Objects->Count(), 0);
}

TEST_F(PointCommandTest, ARightClickEndsWithoutAPoint)
{
    Type("POINT");
    Canvas.OnMouseDown(Canvas, mbRight, 0, 5, 5);
    EXPECT_TRUE(Canvas.ClickHandled);
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.Objects->Count(), 0);
}

} // namespace
} // namespace ordax
