// ARC answered with real clicks on a shown canvas: three points, and a
// Ctrl-click about a centre that takes the other part of the circle.

#include "commands/draw/UArcCmd.h"

#include "DrawCommandClicksTesting.h"
#include "entities/basic/UCADArc.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <numbers>

namespace ordax {
namespace {

using test::ExpectPointNear;

class ArcCommandClicksGL : public test::DrawCommandClicksTest {
protected:
    const TCADArc* NewestArc() const
    {
        return dynamic_cast<const TCADArc*>(Canvas->Objects->Get(Canvas->Objects->Count() - 1));
    }
};

TEST_F(ArcCommandClicksGL, ThreeClickedPointsMakeTheArcThroughThem)
{
    Registry->ProcessInputLine("ARC");
    ClickAt({0, 0, 0});
    ClickAt({10, 10, 0});
    ClickAt({20, 0, 0});
    EXPECT_FALSE(Registry->IsCommandRunning());
    ASSERT_EQ(Canvas->Objects->Count(), 1);
    ExpectPointNear(NewestArc()->GetCenter(), {10, 0, 0});
    EXPECT_NEAR(NewestArc()->GetSweep(), std::numbers::pi, 1e-9);
    EXPECT_EQ(NewUndoSteps(), 1);
    ExpectToolEnded();
}

TEST_F(ArcCommandClicksGL, CtrlClickTakesTheOtherPartOfTheCircle)
{
    Registry->ProcessInputLine("ARC_CSE");
    ClickAt({0, 0, 0});
    ClickAt({10, 0, 0});
    HoverTo({0, 10, 0});
    Click(TPoint3D{0, 10, 0}, Qt::ControlModifier);
    ASSERT_EQ(Canvas->Objects->Count(), 1);
    EXPECT_NEAR(NewestArc()->GetSweep(), 1.5 * std::numbers::pi, 1e-9);
    ExpectPointNear(NewestArc()->GetPoint(2), {0, 10, 0});
    Canvas->Undo();
    EXPECT_EQ(Canvas->Objects->Count(), 0);
    Canvas->Redo();
    EXPECT_EQ(Canvas->Objects->Count(), 1);
}

} // namespace
} // namespace ordax
