// Placing multileaders with the MLEADER tool on a shown canvas: the clicks,
// the style's vertex limit and angle steps, the moving last vertex and the
// right button.

#include "support/CanvasToolTesting.h"

#include "core/model/UCADAnnoScale.h"
#include "entities/annotation/UCADMLeaderStyle.h"
#include "entities/basic/UCADMLeader.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace ordax {
namespace {

using test::ExpectPointNear;

class CanvasMLeaderClicksGL : public test::CanvasToolTest {
protected:
    void SetUp() override
    {
        CanvasToolTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Canvas->ToolText = "Note";
    }

    TMLeaderStyle& Standard() { return *Canvas->MLeaderStyleLibrary->FindByName("Standard"); }
    TCADMultileader* Placed() const
    {
        return Canvas->Objects->Count() == 1 ? dynamic_cast<TCADMultileader*>(Canvas->Objects->Get(0)) : nullptr;
    }
};

TEST_F(CanvasMLeaderClicksGL, StyleWithTwoPointsPlacesOnTheSecondClickAtItsAngleStep)
{
    Standard().maxPoints = 2;
    Standard().firstAngle = std::numbers::pi / 4;
    Standard().arrowSize = 1.5;
    Canvas->SetCurrentTool(dtMultileader);
    ClickAt({5, 5, 0});
    auto* building = dynamic_cast<TCADMultileader*>(Canvas->ToolObject());
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->StyleName, "Standard");
    EXPECT_DOUBLE_EQ(building->GetArrowSize(), 1.5);
    EXPECT_TRUE(Reported("Specify leader landing location:"));

    // The moving vertex follows the cursor in the style's 45-degree steps:
    // 31 degrees turns to 45.
    const double r = std::hypot(10.0, 6.0);
    const double c = r * std::cos(std::numbers::pi / 4);
    HoverTo(TPoint3D{15, 11, 0});
    ASSERT_EQ(building->PointCount(), 2);
    ExpectPointNear(building->GetPoint(1), {5 + c, 5 + c, 0}, 0.15);
    EXPECT_EQ(Canvas->Objects->Count(), 0);

    ClickAt({15, 11, 0});
    TCADMultileader* leader = Placed();
    ASSERT_NE(leader, nullptr);
    ASSERT_EQ(leader->PointCount(), 2);
    ExpectPointNear(leader->GetPoint(0), {5, 5, 0}, 0.15);
    ExpectPointNear(leader->GetPoint(1), {5 + c, 5 + c, 0}, 0.15);
    EXPECT_EQ(leader->Text, "Note");
    EXPECT_TRUE(Reported("MLEADER completed"));
    EXPECT_EQ(Messages.back(), "Command:");
    EXPECT_FALSE(Canvas->IsEditingMText());
    EXPECT_EQ(NewUndoSteps(), 1);
    ExpectToolEnded();
}

TEST_F(CanvasMLeaderClicksGL, RightButtonWithTheArrowOnlyCancels)
{
    Standard().maxPoints = 0;
    Canvas->SetCurrentTool(dtMultileader);
    ClickAt({5, 5, 0});
    HoverTo(TPoint3D{12, 9, 0});
    RightClickAt({12, 9, 0});
    EXPECT_EQ(Canvas->Objects->Count(), 0);
    EXPECT_TRUE(Reported("MLEADER cancelled."));
    EXPECT_EQ(NewUndoSteps(), 0);
    ExpectToolEnded();
}

TEST_F(CanvasMLeaderClicksGL, RightButtonPlacesTheLandingAtTheLastClick)
{
    Standard().maxPoints = 0;
    Canvas->SetCurrentTool(dtMultileader);
    ClickAt({5, 5, 0});
    ClickAt({10, 10, 0});
    EXPECT_TRUE(Reported("Specify next point or right-click to place the landing here:"));
    ClickAt({20, 10, 0});
    HoverTo(TPoint3D{30, 20, 0});
    RightClickAt({30, 20, 0});
    TCADMultileader* leader = Placed();
    ASSERT_NE(leader, nullptr);
    ASSERT_EQ(leader->PointCount(), 3);
    ExpectPointNear(leader->GetPoint(1), {10, 10, 0}, 0.15);
    ExpectPointNear(leader->GetPoint(2), {20, 10, 0}, 0.15);
    EXPECT_TRUE(Reported("MLEADER completed"));
    EXPECT_EQ(NewUndoSteps(), 1);
    ExpectToolEnded();
}

TEST_F(CanvasMLeaderClicksGL, AnnotativeStyleGivesTheLeaderTheCurrentScale)
{
    std::string error;
    ASSERT_TRUE(Canvas->SetAnnotationScale("1:50", error)) << error;
    Standard().annotative = true;
    Canvas->SetCurrentTool(dtMultileader);
    ClickAt({5, 5, 0});
    ClickAt({15, 10, 0});
    TCADMultileader* leader = Placed();
    ASSERT_NE(leader, nullptr);
    ASSERT_TRUE(leader->IsAnnotative());
    const TAnnoRep rep = leader->GetAnnoReps()->GetRep(0);
    EXPECT_EQ(rep.Name, "1:50");
    EXPECT_DOUBLE_EQ(rep.Scale, 50);
    (void)Canvas->grabFramebuffer(); // a redraw refreshes the style but keeps the scale
    EXPECT_DOUBLE_EQ(leader->Style->scale, 50);
}

} // namespace
} // namespace ordax
