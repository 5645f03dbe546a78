// Lines, arcs and circles turned into polylines, and touching line work
// appended to a polyline's ends.

#include "PolylineCommandTesting.h"

#include "commands/modify/UPolylineJoin.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADSpline.h"
#include "entities/basic/UCADText.h"

#include <cmath>
#include <numbers>

namespace ordax::test {
namespace {

using PolylineJoinTest = PolylineCommandTest;

TEST_F(PolylineJoinTest, LineBecomesStraightPolylineWithItsProperties)
{
    TCADLine* line = AddLine({0, 0, 0}, {10, 0, 0});
    TLayer* layer = Canvas.EnsureLayer("Kerbs");
    line->SetLayer(layer);
    line->name = "Kerb";
    line->color = 3;
    line->ltScale = 2.5;
    TCADPolyline* polyline = ConvertToPolyline(Canvas, line);
    ASSERT_NE(polyline, nullptr);
    ExpectPoints(Vertices(*polyline), {{0, 0, 0}, {10, 0, 0}});
    EXPECT_EQ(polyline->GetBulge(0), 0.0);
    EXPECT_EQ(polyline->GetLayer(), layer);
    EXPECT_EQ(polyline->name, "Kerb");
    EXPECT_EQ(polyline->color, 3);
    EXPECT_EQ(polyline->ltScale, 2.5);
    EXPECT_FALSE(InDrawing(line));
    EXPECT_TRUE(InDrawing(polyline));
}

TEST_F(PolylineJoinTest, ArcsKeepTheirTurningDirectionInTheBulge)
{
    const double half = std::sqrt(0.5) * 10.0;
    TCADPolyline* ccw = ConvertToPolyline(Canvas, AddArc({10, 0, 0}, {half, half, 0}, {0, 10, 0}));
    TCADPolyline* cw = ConvertToPolyline(Canvas, AddArc({0, 10, 0}, {half, half, 0}, {10, 0, 0}));
    ASSERT_NE(ccw, nullptr);
    ASSERT_NE(cw, nullptr);
    ExpectPoints(Vertices(*ccw), {{10, 0, 0}, {0, 10, 0}});
    EXPECT_NEAR(ccw->GetBulge(0), std::tan(std::numbers::pi / 8.0), 1e-12);
    EXPECT_NEAR(cw->GetBulge(0), -std::tan(std::numbers::pi / 8.0), 1e-12);
}

TEST_F(PolylineJoinTest, CircleBecomesTwoClosedHalfCircles)
{
    auto* circle = static_cast<TCADCircle*>(
        Canvas.AddObject(std::make_unique<TCADCircle>(&Canvas, TPoint3D{0, 0, 0}, 5.0)));
    TCADPolyline* polyline = ConvertToPolyline(Canvas, circle);
    ASSERT_NE(polyline, nullptr);
    ExpectPoints(Vertices(*polyline), {{0, -5, 0}, {0, 5, 0}, {0, -5, 0}});
    EXPECT_EQ(polyline->Bulges, (std::vector<double>{1.0, 1.0, 0.0}));
    EXPECT_TRUE(polyline->Closed);
}

TEST_F(PolylineJoinTest, SurveyCircleKeepsItsCoordinates)
{
    const TPoint3D centre{2'500'000.25, 6'800'000.75, 120.0};
    auto* circle = static_cast<TCADCircle*>(Canvas.AddObject(std::make_unique<TCADCircle>(&Canvas, centre, 2.0)));
    TCADPolyline* polyline = ConvertToPolyline(Canvas, circle);
    ASSERT_NE(polyline, nullptr);
    ExpectPoints(Vertices(*polyline), {{centre.x, centre.y - 2, 120}, {centre.x, centre.y + 2, 120},
                                       {centre.x, centre.y - 2, 120}});
}

TEST_F(PolylineJoinTest, OtherKindsAreLeftInTheDrawing)
{
    auto* text = Canvas.AddObject(std::make_unique<TCADText>(&Canvas));
    auto* spline = Canvas.AddObject(std::make_unique<TCADSpline>(&Canvas));
    const int32_t count = Canvas.Objects->Count();
    EXPECT_EQ(ConvertToPolyline(Canvas, text), nullptr);
    EXPECT_EQ(ConvertToPolyline(Canvas, spline), nullptr);
    EXPECT_EQ(Canvas.Objects->Count(), count);
    EXPECT_TRUE(InDrawing(text));
    EXPECT_TRUE(InDrawing(spline));
}

TEST_F(PolylineJoinTest, ChainInOrderJoinsInOnePass)
{
    TCADPolyline* target = AddPolyline({{0, 0, 0}, {10, 0, 0}});
    TCADLine* reversed = AddLine({20, 0, 0}, {10.005, 0, 0});
    TCADLine* forward = AddLine({20, 0, 0}, {30, 0, 0});
    TDrawObjectRefList candidates{reversed, forward};
    EXPECT_EQ(JoinToPolylinePass(Canvas, target, candidates), 2);
    EXPECT_TRUE(candidates.empty());
    ExpectPoints(Vertices(*target), {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}});
    EXPECT_FALSE(InDrawing(reversed));
    EXPECT_FALSE(InDrawing(forward));
}

TEST_F(PolylineJoinTest, ChainOutOfOrderNeedsMorePasses)
{
    TCADPolyline* target = AddPolyline({{0, 0, 0}, {10, 0, 0}});
    TDrawObjectRefList candidates{AddLine({20, 0, 0}, {30, 0, 0}), AddLine({20, 0, 0}, {10.005, 0, 0})};
    TDrawObjectRefList again = candidates;
    EXPECT_EQ(JoinToPolylinePass(Canvas, target, again), 1);
    EXPECT_EQ(again.size(), 1u);
    EXPECT_EQ(JoinObjectsToPolyline(Canvas, target, again), 1);
    ExpectPoints(Vertices(*target), {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}});
}

TEST_F(PolylineJoinTest, WholeChainCountsEveryJoin)
{
    TCADPolyline* target = AddPolyline({{0, 0, 0}, {10, 0, 0}});
    TDrawObjectRefList candidates{AddLine({20, 0, 0}, {30, 0, 0}), AddLine({20, 0, 0}, {10.005, 0, 0})};
    EXPECT_EQ(JoinObjectsToPolyline(Canvas, target, candidates), 2);
}

TEST_F(PolylineJoinTest, EndsExactlyTheToleranceApartDoNotTouch)
{
    TCADPolyline* target = AddPolyline({{-10, 0, 0}, {0, 0, 0}});
    TDrawObjectRefList candidates{AddLine({0.01, 0, 0}, {20, 0, 0})};
    EXPECT_EQ(JoinObjectsToPolyline(Canvas, target, candidates), 0);
    EXPECT_EQ(target->PointCount(), 2);
}

TEST_F(PolylineJoinTest, CandidateAtTheStartReversesTheTarget)
{
    TCADPolyline* target = AddPolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, {0.0, 0.5});
    TDrawObjectRefList candidates{AddLine({-5, 0, 0}, {0, 0, 0})};
    EXPECT_EQ(JoinObjectsToPolyline(Canvas, target, candidates), 1);
    ExpectPoints(Vertices(*target), {{10, 10, 0}, {10, 0, 0}, {0, 0, 0}, {-5, 0, 0}});
    EXPECT_NEAR(target->GetBulge(0), -0.5, 1e-15);
    EXPECT_EQ(target->GetBulge(1), 0.0);
    EXPECT_EQ(target->GetBulge(2), 0.0);
}

TEST_F(PolylineJoinTest, ReversedArcAndPolylineKeepTheirCurves)
{
    const double half = std::sqrt(0.5) * 10.0;
    TCADPolyline* target = AddPolyline({{-10, 0, 0}, {0, 10, 0}});
    // Counter-clockwise quarter from (10,0) to (0,10); its end meets the
    // target's end, so it is drawn the other way round, clockwise.
    TCADArc* arc = AddArc({10, 0, 0}, {half, half, 0}, {0, 10, 0});
    TCADPolyline* tail = AddPolyline({{20, 0, 0}, {15, 5, 0}, {10, 0, 0}}, {0.25, -0.75});
    TDrawObjectRefList candidates{arc, tail};
    EXPECT_EQ(JoinObjectsToPolyline(Canvas, target, candidates), 2);
    ExpectPoints(Vertices(*target), {{-10, 0, 0}, {0, 10, 0}, {10, 0, 0}, {15, 5, 0}, {20, 0, 0}});
    const double arcBulge = std::tan(std::numbers::pi / 8.0);
    EXPECT_NEAR(target->GetBulge(1), -arcBulge, 1e-12);
    EXPECT_NEAR(target->GetBulge(2), 0.75, 1e-15);
    EXPECT_NEAR(target->GetBulge(3), -0.25, 1e-15);
    EXPECT_EQ(target->GetBulge(4), 0.0);
}

TEST_F(PolylineJoinTest, KindsThatDoNotSuitTheTargetAreSkipped)
{
    TCADPolyline* target = AddPolyline({{0, 0, 0}, {10, 0, 0}});
    auto spline = std::make_unique<TCADSpline>(&Canvas);
    spline->AddPoint({-5, 5, 0});
    spline->AddPoint({0, 0, 0});
    TDrawObject* splineAdded = Canvas.AddObject(std::move(spline));
    TDrawObjectRefList candidates{splineAdded};
    EXPECT_EQ(JoinObjectsToPolyline(Canvas, target, candidates), 0);
    ExpectPoints(Vertices(*target), {{0, 0, 0}, {10, 0, 0}});

    TDrawObject* target3D = Add3DPolyline({{0, 0, 0}, {10, 0, 5}});
    const double half = std::sqrt(0.5) * 10.0;
    TDrawObjectRefList others{AddArc({10, 0, 5}, {10 + half, half, 5}, {20, 0, 5}),
                              AddPolyline({{10, 0, 5}, {10, 20, 5}})};
    EXPECT_EQ(JoinObjectsToPolyline(Canvas, target3D, others), 0);
    TDrawObjectRefList lines{AddLine({10, 0, 5}, {10, 10, 8})};
    EXPECT_EQ(JoinObjectsToPolyline(Canvas, target3D, lines), 1);
    ExpectPoints(Vertices(*target3D), {{0, 0, 0}, {10, 0, 5}, {10, 10, 8}});
}

} // namespace
} // namespace ordax::test
