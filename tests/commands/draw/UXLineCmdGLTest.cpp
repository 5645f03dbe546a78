// Draw commands answered with real clicks on a shown canvas: XLINE picking
// the line under the click, SPLINE and DONUT taking clicked points, and a
// right click ending each.

#include "commands/draw/UDonutCmd.h"
#include "commands/draw/USplineCmd.h"
#include "commands/draw/UXLineCmd.h"

#include "DrawCommandClicksTesting.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADSpline.h"
#include "entities/basic/UCADXLine.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

using test::ExpectPointNear;

class DrawClicksGL : public test::DrawCommandClicksTest {
protected:
    void SetUp() override
    {
        DrawCommandClicksTest::SetUp();
        XLineOffsetDistance = -1.0;
        SplineMethodCV = false;
        DonutInsideDiameter = 0.5;
        DonutOutsideDiameter = 1.0;
    }
};

TEST_F(DrawClicksGL, XLineOffsetsTheLineUnderTheClick)
{
    Canvas->AddObject(std::make_unique<TCADLine>(Canvas.get(), TPoint3D{0, 0, 0}, TPoint3D{20, 20, 0}));
    Registry->ProcessInputLine("XLINE O T");
    ClickAt({10, 10, 0});
    ClickAt({10, 0, 0});
    ASSERT_EQ(Canvas->Objects->Count(), 2);
    const auto* parallel = dynamic_cast<const TCADXLine*>(Canvas->Objects->Get(1));
    ASSERT_NE(parallel, nullptr);
    EXPECT_NEAR(parallel->GetAngle(), 45.0, 1e-9);
    ExpectPointNear(parallel->GetBasePoint(), {10, 0, 0}, 1e-6);
    ClickAt({5, 15, 0}); // nothing there: the question stays
    EXPECT_TRUE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas->Objects->Count(), 2);
    RightClickAt({5, 15, 0});
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas->CurrentTool(), dtNone);
}

TEST_F(DrawClicksGL, SplineAndDonutTakeClickedPoints)
{
    Registry->ProcessInputLine("SPLINE");
    ClickAt({0, 0, 0});
    ClickAt({10, 5, 0});
    ClickAt({20, 0, 0});
    RightClickAt({20, 0, 0});
    EXPECT_FALSE(Registry->IsCommandRunning());
    ASSERT_EQ(Canvas->Objects->Count(), 1);
    const auto* spline = dynamic_cast<const TCADSpline*>(Canvas->Objects->Get(0));
    ASSERT_NE(spline, nullptr);
    EXPECT_EQ(spline->PointCount(), 3);

    Registry->ProcessInputLine("DONUT 0 2");
    ClickAt({5, 5, 0});
    ClickAt({10, 10, 0});
    RightClickAt({10, 10, 0});
    EXPECT_FALSE(Registry->IsCommandRunning());
    ASSERT_EQ(Canvas->Objects->Count(), 3);
    const auto* ring = dynamic_cast<const TCADPolyline*>(Canvas->Objects->Get(2));
    ASSERT_NE(ring, nullptr);
    ExpectPointNear(ring->GetPoint(0), {9.5, 10, 0}, 1e-6);
    EXPECT_EQ(NewUndoSteps(), 3);
}

} // namespace
} // namespace ordax
