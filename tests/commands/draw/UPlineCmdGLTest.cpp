// PLINE answered with real clicks on a shown canvas: the polyline grows as
// the canvas's construction object, a right click ends it as one object with
// one undo record, and a right click at the start cancels.

#include "commands/draw/UPlineCmd.h"

#include "DrawCommandClicksTesting.h"
#include "entities/basic/UCADPolyline.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace ordax {
namespace {

using test::ExpectPointNear;

class PlineCommandClicksGL : public test::DrawCommandClicksTest {
protected:
    void SetUp() override
    {
        DrawCommandClicksTest::SetUp();
        LastTangent = 0.0;
    }
};

TEST_F(PlineCommandClicksGL, ClicksWithAnArcAndARightClickMakeOnePolyline)
{
    Registry->ProcessInputLine("PLINE");
    ClickAt({0, 0, 0});
    ClickAt({10, 0, 0});
    EXPECT_NE(Canvas->ToolObject(), nullptr); // the polyline so far
    EXPECT_EQ(Canvas->Objects->Count(), 0);
    Registry->ProcessInputLine("A");
    ClickAt({20, 10, 0});
    RightClickAt({20, 10, 0});
    EXPECT_FALSE(Registry->IsCommandRunning());
    ASSERT_EQ(Canvas->Objects->Count(), 1);
    const auto* polyline = dynamic_cast<const TCADPolyline*>(Canvas->Objects->Get(0));
    ASSERT_NE(polyline, nullptr);
    ASSERT_EQ(polyline->PointCount(), 3);
    ExpectPointNear(polyline->GetPoint(2), {20, 10, 0});
    EXPECT_NEAR(polyline->GetBulge(1), std::tan(std::numbers::pi / 8.0), 1e-9);
    EXPECT_EQ(NewUndoSteps(), 1);
    ExpectToolEnded();
    Canvas->Undo();
    EXPECT_EQ(Canvas->Objects->Count(), 0);
    Canvas->Redo();
    EXPECT_EQ(Canvas->Objects->Count(), 1);
}

TEST_F(PlineCommandClicksGL, ARightClickAtTheStartCancels)
{
    Registry->ProcessInputLine("PLINE");
    RightClickAt({5, 5, 0});
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas->Objects->Count(), 0);
    ExpectToolEnded();
}

} // namespace
} // namespace ordax
