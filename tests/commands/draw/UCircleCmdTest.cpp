// CIRCLE and its variants typed through the real registry: every
// construction, the remembered radius, the refusals, Ttr against lines,
// circles and polylines, Escape, and undo and redo of each circle.

#include "commands/draw/UCircleCmd.h"

#include "DrawCommandTesting.h"
#include "canvas/UMessageColors.h"
#include "core/model/ULayers.h"
#include "core/render/UCADUcs.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADPolyline.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ordax {
namespace {

using test::ExpectPointNear;
using test::TDrawRefusal;

class CircleCommandTest : public test::DrawCommandTest {
protected:
    void SetUp() override
    {
        DrawCommandTest::SetUp();
        LastCircleRadius = 0.0;
        // Tangent objects are picked on the screen: the view shows them all.
        Canvas.SetViewWindow(-30.0, 30.0, -22.5, 22.5);
    }

    const TCADCircle* LastCircle() const
    {
        if (Canvas.Objects->Count() == 0)
            return nullptr;
        return dynamic_cast<const TCADCircle*>(Canvas.Objects->Get(Canvas.Objects->Count() - 1));
    }
    void ExpectCircle(const TPoint3D& centre, double radius) const
    {
        const TCADCircle* circle = LastCircle();
        ASSERT_NE(circle, nullptr);
        ExpectPointNear(circle->GetCenter(), centre, 1e-9);
        EXPECT_NEAR(circle->Radius, radius, 1e-9);
    }
};

struct TCircleCase {
    const char* Name;
    const char* Script;
    TPoint3D Centre;
    double Radius;
};

class CircleConstructions : public CircleCommandTest, public testing::WithParamInterface<TCircleCase> {};

TEST_P(CircleConstructions, MakeOneCircleThatUndoAndRedoRestoreExactly)
{
    ExpectUndoRedoExact(GetParam().Script);
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.CurrentTool(), dtNone);
    ASSERT_EQ(Canvas.Objects->Count(), 1);
    ExpectCircle(GetParam().Centre, GetParam().Radius);
    EXPECT_NEAR(LastCircleRadius, GetParam().Radius, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, CircleConstructions,
    testing::Values(TCircleCase{"CentreRadius", "CIRCLE 5,5 3", {5, 5, 0}, 3},
                    TCircleCase{"AliasAndBareDigitIsARadius", "C 0,0 2", {0, 0, 0}, 2},
                    TCircleCase{"UnderscorePrefix", "_CIRCLE 1,1 1", {1, 1, 0}, 1},
                    TCircleCase{"DotPrefixOnTheAlias", "._C 1,1 1", {1, 1, 0}, 1},
                    TCircleCase{"CentreAndPointOnCircle", "CIRCLE 5,5 @3,4", {5, 5, 0}, 5},
                    TCircleCase{"CentreDiameter", "CIRCLE 5,5 D 8", {5, 5, 0}, 4},
                    TCircleCase{"DiameterByPoint", "CIRCLE 0,0 D @0,6", {0, 0, 0}, 3},
                    TCircleCase{"TwoPoint", "CIRCLE 2P 0,0 10,0", {5, 0, 0}, 5},
                    TCircleCase{"TwoPointLowerCase", "CIRCLE 2p 0,0 0,4", {0, 2, 0}, 2},
                    TCircleCase{"ThreePoint", "CIRCLE 3P 0,0 10,0 0,10", {5, 5, 0}, std::sqrt(50.0)},
                    TCircleCase{"CenterDiameterCommand", "CIRCLE_CD 1,1 6", {1, 1, 0}, 3},
                    TCircleCase{"TwoPointCommand", "CIRCLE_2P 0,0 0,4", {0, 2, 0}, 2},
                    TCircleCase{"ThreePointCommand", "CIRCLE_3P 1,0 0,1 -1,0", {0, 0, 0}, 1}),
    [](const testing::TestParamInfo<TCircleCase>& info) { return std::string(info.param.Name); });

TEST_F(CircleCommandTest, TheRadiusPromptOffersTheLastRadiusOnlyOnceThereIsOne)
{
    Type("CIRCLE 0,0");
    EXPECT_EQ(CommandLine.PromptText(), "Specify radius of circle or [Diameter]:");
    Type("");
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.Objects->Count(), 0);

    Type("CIRCLE 0,0 2.5");
    Type("CIRCLE 10,0");
    EXPECT_EQ(CommandLine.PromptText(), "Specify radius of circle or [Diameter] <2.5000>:");
    Type("D");
    EXPECT_EQ(CommandLine.PromptText(), "Specify diameter of circle <5.0000>:");
    Type("");
    ExpectCircle({10, 0, 0}, 2.5); // the remembered radius, not halved

    Type("CIRCLE_CD 20,0");
    EXPECT_EQ(CommandLine.PromptText(), "Specify diameter of circle <5.0000>:");
    Type("");
    ExpectCircle({20, 0, 0}, 2.5);
}

class CircleRefusals : public CircleCommandTest, public testing::WithParamInterface<TDrawRefusal> {};

TEST_P(CircleRefusals, PrintInRedAndAskAgain)
{
    ExpectRefusal(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Typed, CircleRefusals,
    testing::Values(
        TDrawRefusal{"CollinearPoints", "CIRCLE 3P 0,0 1,1 2,2", "Circle does not exist.",
                     "Specify third point on circle:"},
        TDrawRefusal{"ZeroRadius", "CIRCLE 0,0 0", "Value must be positive and nonzero.",
                     "Specify radius of circle or [Diameter]:"},
        TDrawRefusal{"NegativeDiameter", "CIRCLE 0,0 D -4", "Value must be positive and nonzero.",
                     "Specify diameter of circle:"},
        TDrawRefusal{"PointOnTheCentre", "CIRCLE 1,1 @0,0", "Value must be positive and nonzero.",
                     "Specify radius of circle or [Diameter]:"},
        TDrawRefusal{"WordForARadius", "CIRCLE 0,0 abc", "Requires numeric distance or second point.",
                     "Specify radius of circle or [Diameter]:"},
        TDrawRefusal{"WordForTheCentre", "CIRCLE xyz", "Point or option keyword required.",
                     "Specify center point for circle or [3P/2P/Ttr (tan tan radius)]:"},
        TDrawRefusal{"SecondPointOnTheFirst", "CIRCLE 3P 2,2 2,2", "Invalid point.",
                     "Specify second point on circle:"},
        TDrawRefusal{"WordForADiameterEnd", "CIRCLE 2P abc", "Invalid point.",
                     "Specify first end point of circle's diameter:"},
        TDrawRefusal{"NothingToTouch", "CIRCLE T 50,50", "No line, circle or arc found.",
                     "Specify point on object for first tangent of circle:"}),
    test::RefusalName);

TEST_F(CircleCommandTest, TtrWithParallelLinesHasNoCircleAndEnds)
{
    Type("LINE -20,0 20,0");
    Type("");
    Type("LINE -20,10 20,10");
    Type("");
    Type("CIRCLE T 0,0 0,10 5");
    EXPECT_TRUE(HistoryHas("Circle does not exist.", ColorError));
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.Objects->Count(), 2);
}

TEST_F(CircleCommandTest, TtrPicksTheCandidateNearestBothPicks)
{
    Type("LINE -20,0 20,0");
    Type("");
    Type("CIRCLE 0,10 3");
    const std::string tangents = "CIRCLE T 3.6,0 3,10 ";
    ExpectUndoRedoExact(tangents + "4");
    ExpectCircle({std::sqrt(13.0), 4, 0}, 4);
    // The same from the other side of both objects.
    Type("CIRCLE T -3.6,0 -3,10 4");
    ExpectCircle({-std::sqrt(13.0), 4, 0}, 4);
    // The radius as two points, the line picked away from the circles that
    // now touch it (the topmost object under the pick is the one taken).
    Type("CIRCLE T 10,0 3,10 0,0 4,0");
    ExpectCircle({std::sqrt(13.0), 4, 0}, 4);
}

TEST_F(CircleCommandTest, TheCursorShowsTypedValueFieldsOnlyForARadiusOrADiameter)
{
    ExpectCursorFieldsPerPrompt({{"CIRCLE", false},
                                 {"CIRCLE 0,0", true},
                                 {"CIRCLE 0,0 D", true},
                                 {"CIRCLE 2P", false},
                                 {"CIRCLE 2P 0,0", true},
                                 {"CIRCLE 3P", false},
                                 {"CIRCLE 3P 0,0", false},
                                 {"CIRCLE T", false}});
}

TEST_F(CircleCommandTest, TtrPassesOverObjectsThatCannotBePicked)
{
    Type("LINE -20,0 20,0");
    Type("");
    Type("CIRCLE 0,10 3");
    TLayer* off = Canvas.EnsureLayer("OFF");
    off->visible = false;
    Type("LINE -20,0.05 20,0.05"); // hidden, nearer the first pick than the line below it
    Type("");
    Canvas.Objects->Get(Canvas.Objects->Count() - 1)->SetLayer(off);
    Type("CIRCLE T 3.6,0.05 3,10 4");
    ExpectCircle({std::sqrt(13.0), 4, 0}, 4);
    // Nothing but the hidden line under the pick.
    Canvas.Objects->Get(0)->SetLayer(off);
    Type("CIRCLE T 10,0.05");
    EXPECT_TRUE(HistoryHas("No line, circle or arc found.", ColorError));
    EXPECT_EQ(CommandLine.PromptText(), "Specify point on object for first tangent of circle:");
}

TEST_F(CircleCommandTest, TtrTouchesTheNearestSegmentOfAPolyline)
{
    // An L of two straight segments: the pick near the upright one decides.
    auto polyline = std::make_unique<TCADPolyline>(&Canvas);
    polyline->AddVertex({0, 0, 0});
    polyline->AddVertex({20, 0, 0});
    polyline->AddVertex({20, 20, 0});
    AddWithCurrentProperties(Canvas, std::move(polyline));
    Type("CIRCLE T 10,0 20,10 2");
    ExpectCircle({18, 2, 0}, 2);
}

TEST_F(CircleCommandTest, TtrTouchesTheArcOfABulgedPolylineSegment)
{
    auto polyline = std::make_unique<TCADPolyline>(&Canvas);
    polyline->AddVertex({0, 0, 0});
    polyline->AddVertex({20, 0, 0});
    polyline->SetBulge(0, 1.0); // the half circle below the chord, about (10,0)
    AddWithCurrentProperties(Canvas, std::move(polyline));
    Type("LINE -50,-20 50,-20");
    Type("");
    Type("CIRCLE T 10,-10 10,-20 5");
    ExpectCircle({10, -15, 0}, 5);
}

TEST_F(CircleCommandTest, InATiltedUcsTheCircleLiesInItsPlane)
{
    TUcsFrame front;
    front.YAxis = TPoint3D{0, 0, 1};
    front.ZAxis = TPoint3D{0, -1, 0};
    Canvas.UcsState->SetCurrent(front, false);
    Type("CIRCLE 2P 0,0 10,0");
    const TCADCircle* circle = LastCircle();
    ASSERT_NE(circle, nullptr);
    ExpectPointNear(circle->GetCenter(), {5, 0, 0});
    EXPECT_NEAR(circle->Radius, 5.0, 1e-9);
    ExpectPointNear(circle->Normal, {0, -1, 0});
}

TEST_F(CircleCommandTest, EscapeCancelsInRedWithoutACircle)
{
    Type("CIRCLE 3P 0,0 10,0");
    const int64_t serial = Canvas.UndoManager->LastPushSerial();
    Registry->CancelCommand();
    EXPECT_TRUE(HistoryHas("*Cancel*", ColorError));
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.Objects->Count(), 0);
    EXPECT_EQ(Canvas.UndoManager->LastPushSerial(), serial);
    EXPECT_EQ(Canvas.CurrentTool(), dtNone);
}

TEST_F(CircleCommandTest, ThePreviewFollowsTheCursorAtTheRadiusStep)
{
    Type("CIRCLE 1,1");
    ASSERT_TRUE(Canvas.PreviewCallback);
    const auto* preview = dynamic_cast<const TCADCircle*>(Canvas.PreviewCallback(TPoint3D{4, 5, 0}));
    ASSERT_NE(preview, nullptr);
    ExpectPointNear(preview->GetCenter(), {1, 1, 0});
    EXPECT_NEAR(preview->Radius, 5.0, 1e-12);
    EXPECT_EQ(Canvas.PreviewCallback(TPoint3D{1, 1, 0}), nullptr); // no circle of radius 0
}

TEST_F(CircleCommandTest, SwitchingTheCanvasToolEndsCircleSilently)
{
    Type("CIRCLE 0,0");
    Canvas.SetCurrentTool(dtLine);
    Type("3");
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.Objects->Count(), 0);
}

} // namespace
} // namespace ordax
