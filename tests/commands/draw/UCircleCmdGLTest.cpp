// CIRCLE answered with real clicks on a shown canvas: a centre and a point
// on the circle, three points, and a right click as Enter with the
// remembered radius.

#include "commands/draw/UCircleCmd.h"

#include "DrawCommandClicksTesting.h"
#include "entities/basic/UCADCircle.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ordax {
namespace {

using test::ExpectPointNear;

class CircleCommandClicksGL : public test::DrawCommandClicksTest {
protected:
    void SetUp() override
    {
        DrawCommandClicksTest::SetUp();
        LastCircleRadius = 0.0;
    }
    const TCADCircle* CircleAt(int32_t index) const
    {
        return dynamic_cast<const TCADCircle*>(Canvas->Objects->Get(index));
    }
};

TEST_F(CircleCommandClicksGL, CentreAndRadiusClicksThenARightClickRepeatsTheRadius)
{
    Registry->ProcessInputLine("CIRCLE");
    ClickAt({10, 10, 0});
    ClickAt({13, 14, 0});
    EXPECT_FALSE(Registry->IsCommandRunning());
    ASSERT_EQ(Canvas->Objects->Count(), 1);
    ExpectPointNear(CircleAt(0)->GetCenter(), {10, 10, 0});
    EXPECT_NEAR(CircleAt(0)->Radius, 5.0, 1e-9);
    EXPECT_EQ(NewUndoSteps(), 1);
    ExpectToolEnded();
    EXPECT_FALSE(Canvas->OnMouseDown); // the registry's hooks are gone

    Registry->ProcessInputLine("CIRCLE");
    ClickAt({30, 10, 0});
    RightClickAt({35, 10, 0});
    EXPECT_FALSE(Registry->IsCommandRunning());
    ASSERT_EQ(Canvas->Objects->Count(), 2);
    EXPECT_NEAR(CircleAt(1)->Radius, 5.0, 1e-9);
    Canvas->Undo();
    EXPECT_EQ(Canvas->Objects->Count(), 1);
    Canvas->Redo();
    EXPECT_EQ(Canvas->Objects->Count(), 2);
}

TEST_F(CircleCommandClicksGL, ThreeClickedPoints)
{
    Registry->ProcessInputLine("CIRCLE_3P");
    ClickAt({10, 0, 0});
    ClickAt({0, 10, 0});
    ClickAt({-10, 0, 0});
    ASSERT_EQ(Canvas->Objects->Count(), 1);
    ExpectPointNear(CircleAt(0)->GetCenter(), {0, 0, 0});
    EXPECT_NEAR(CircleAt(0)->Radius, 10.0, 1e-9);
}

} // namespace
} // namespace ordax
