// SPLINE typed through the real registry: fit and control-vertex splines
// with their hand-computed knots, the remembered method and degree, the
// refusals, Escape, the preview and undo and redo of each spline.

#include "commands/draw/USplineCmd.h"

#include "DrawCommandTesting.h"
#include "canvas/UMessageColors.h"
#include "entities/basic/UCADSpline.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;
using test::TDrawRefusal;

class SplineCommandTest : public test::DrawCommandTest {
protected:
    void SetUp() override
    {
        DrawCommandTest::SetUp();
        SplineMethodCV = false;
        SplineDegree = 3;
    }
    void TearDown() override
    {
        SplineMethodCV = false;
        SplineDegree = 3;
    }

    const TCADSpline* OnlySpline() const
    {
        EXPECT_EQ(Canvas.Objects->Count(), 1);
        return Canvas.Objects->Count() == 1 ? dynamic_cast<const TCADSpline*>(Canvas.Objects->Get(0)) : nullptr;
    }
};

const TPoint3D P0{0, 0, 0}, P1{10, 5, 0}, P2{20, 0, 0}, P3{30, 5, 0};

struct TSplineCase {
    const char* Name;
    std::vector<std::string> Lines;
    std::vector<TPoint3D> Vertices;
    int32_t Degree; // 0: a fit-point spline
    std::vector<double> Knots;
    bool Closed;
    const char* Completion;
};

class SplineConstructions : public SplineCommandTest, public testing::WithParamInterface<TSplineCase> {};

TEST_P(SplineConstructions, MakeOneSplineThatUndoAndRedoRestoreExactly)
{
    const TSplineCase& c = GetParam();
    ExpectUndoRedoExact(c.Lines);
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.CurrentTool(), dtNone);
    EXPECT_TRUE(HistoryHas(c.Completion, 0x8000));
    const TCADSpline* spline = OnlySpline();
    ASSERT_NE(spline, nullptr);
    ASSERT_EQ(spline->PointCount(), static_cast<int32_t>(c.Vertices.size()));
    for (int32_t i = 0; i < spline->PointCount(); ++i)
        ExpectPointNear(spline->GetPoint(i), c.Vertices[static_cast<size_t>(i)], 0.0);
    EXPECT_EQ(spline->Closed, c.Closed);
    EXPECT_EQ(spline->HasControlData, c.Degree > 0);
    if (c.Degree > 0) {
        EXPECT_EQ(spline->Degree, c.Degree);
        EXPECT_EQ(spline->Knots, c.Knots);
        EXPECT_EQ(spline->Weights, std::vector<double>(c.Vertices.size(), 1.0));
        EXPECT_TRUE(spline->HasValidKnots());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Typed, SplineConstructions,
    testing::Values(
        TSplineCase{"FitOpen", {"SPLINE 0,0 10,5 20,0", ""}, {P0, P1, P2}, 0, {}, false, "Spline completed (3 points)"},
        TSplineCase{"FitTwoPointsByAlias", {"SPL 0,0 10,5", ""}, {P0, P1}, 0, {}, false,
                    "Spline completed (2 points)"},
        TSplineCase{"FitClosed", {"SPLINE 0,0 10,5 20,0 C"}, {P0, P1, P2}, 0, {}, true,
                    "Closed Spline completed (3 points)"},
        TSplineCase{"CvCubicClamped",
                    {"SPLINE M CV 0,0 10,5 20,0 30,5", ""},
                    {P0, P1, P2, P3},
                    3,
                    {0, 0, 0, 0, 1, 1, 1, 1},
                    false,
                    "Spline completed (4 points)"},
        TSplineCase{"CvDegreeFiveOnThreePointsIsQuadratic",
                    {"SPLINE M CV D 5 0,0 10,5 20,0", ""},
                    {P0, P1, P2},
                    2,
                    {0, 0, 0, 1, 1, 1},
                    false,
                    "Spline completed (3 points)"},
        TSplineCase{"CvLinearClamped",
                    {"SPLINE M CV D 1 0,0 10,5 20,0", ""},
                    {P0, P1, P2},
                    1,
                    {0, 0, 1, 2, 2},
                    false,
                    "Spline completed (3 points)"},
        TSplineCase{"CvClosedIsPeriodicWithRepeatedVertices",
                    {"SPLINE M CV 0,0 10,5 20,0 30,5 C"},
                    {P0, P1, P2, P3, P0, P1, P2},
                    3,
                    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                    false,
                    "Spline completed (4 points)"},
        TSplineCase{"CvClosedThreePointsRepeatsTwo",
                    {"SPLINE M CV 0,0 10,5 20,0 CL"},
                    {P0, P1, P2, P0, P1},
                    2,
                    {0, 1, 2, 3, 4, 5, 6, 7},
                    false,
                    "Spline completed (3 points)"},
        TSplineCase{"UndoDropsTheLastPoint", {"SPLINE 0,0 10,5 99,99 U 20,0", ""}, {P0, P1, P2}, 0, {}, false,
                    "Spline completed (3 points)"}),
    [](const testing::TestParamInfo<TSplineCase>& info) { return std::string(info.param.Name); });

class SplineRefusals : public SplineCommandTest, public testing::WithParamInterface<TDrawRefusal> {};

TEST_P(SplineRefusals, PrintInRedAndAskAgain) { ExpectRefusal(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Typed, SplineRefusals,
    testing::Values(
        TDrawRefusal{"SameSpotTwice", "SPLINE 1,1 1,1", "Invalid point.", "Enter next point:"},
        TDrawRefusal{"CloseWithTwoPoints", "SPLINE 0,0 1,1 C", "Point or option keyword required.",
                     "Enter next point or [Undo]:"},
        TDrawRefusal{"TextAfterOnePoint", "SPLINE 0,0 abc", "Invalid point.", "Enter next point:"},
        TDrawRefusal{"TextAtTheFirstPoint", "SPLINE abc", "Point or option keyword required.",
                     "Specify first point or [Method]:"},
        TDrawRefusal{"DegreeOnlyForCv", "SPLINE D", "Point or option keyword required.",
                     "Specify first point or [Method]:"},
        TDrawRefusal{"DegreeNotAtTheNextPoint", "SPLINE M CV 0,0 D", "Invalid point.", "Enter next point:"},
        TDrawRefusal{"UnknownMethod", "SPLINE M Bezier", "Invalid option keyword.",
                     "Enter spline creation method [Fit/CV] <Fit>:"},
        TDrawRefusal{"DegreeAboveTen", "SPLINE M CV D 11", "Requires an integer between 1 and 10.",
                     "Enter degree of spline <3>:"},
        TDrawRefusal{"DegreeZero", "SPLINE M CV D 0", "Requires an integer between 1 and 10.",
                     "Enter degree of spline <3>:"},
        TDrawRefusal{"DegreeNotWhole", "SPLINE M CV D 2.5", "Requires an integer between 1 and 10.",
                     "Enter degree of spline <3>:"}),
    test::RefusalName);

TEST_F(SplineCommandTest, PromptsOfferTheOptionsOfTheMethodAndThePointsGiven)
{
    Type("SPLINE");
    EXPECT_TRUE(HistoryHas("SPLINE", 0x8000));
    EXPECT_TRUE(HistoryHas("Current settings: Method=Fit", 0));
    EXPECT_EQ(CommandLine.PromptText(), "Specify first point or [Method]:");
    Type("0,0");
    EXPECT_EQ(CommandLine.PromptText(), "Enter next point:");
    Type("10,5");
    EXPECT_EQ(CommandLine.PromptText(), "Enter next point or [Undo]:");
    Type("20,0");
    EXPECT_EQ(CommandLine.PromptText(), "Enter next point or [Undo/Close]:");
    Registry->CancelCommand();

    Type("SPLINE M CV");
    EXPECT_TRUE(HistoryHas("Current settings: Method=CV   Degree=3", 0));
    EXPECT_EQ(CommandLine.PromptText(), "Specify first point or [Method/Degree]:");
    Type("0,0 10,5 20,0");
    EXPECT_EQ(CommandLine.PromptText(), "Enter next point or [Close/Undo]:");
}

TEST_F(SplineCommandTest, MethodAndDegreeStayForTheNextSplineAndEnterKeepsThem)
{
    Type("SPLINE M CV D 4");
    Registry->CancelCommand();
    Type("SPLINE M");
    EXPECT_EQ(CommandLine.PromptText(), "Enter spline creation method [Fit/CV] <CV>:");
    Type("");
    Type("D");
    EXPECT_EQ(CommandLine.PromptText(), "Enter degree of spline <4>:");
    Type("");
    EXPECT_TRUE(SplineMethodCV);
    EXPECT_EQ(SplineDegree, 4);
    EXPECT_EQ(LastHistory(), "Current settings: Method=CV   Degree=4");
    EXPECT_EQ(CommandLine.PromptText(), "Specify first point or [Method/Degree]:");
}

TEST_F(SplineCommandTest, EnterAfterOnePointEndsWithoutASplineOrAMessage)
{
    Type("SPLINE 5,5");
    const size_t lines = CommandLine.History().size();
    Type("");
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.Objects->Count(), 0);
    for (size_t i = lines; i < CommandLine.History().size(); ++i)
        EXPECT_EQ(CommandLine.History()[i].Text.find("completed"), std::string::npos);
}

TEST_F(SplineCommandTest, EscapeDropsEveryPoint)
{
    Type("SPLINE 0,0 10,5 20,0");
    Registry->CancelCommand();
    EXPECT_TRUE(HistoryHas("*Cancel*", 0xFF));
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.Objects->Count(), 0);
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 0);
    EXPECT_EQ(Canvas.CurrentTool(), dtNone);
}

TEST_F(SplineCommandTest, ARightClickIsEnterAndALeftClickAtTheMethodQuestionIsNoAnswer)
{
    Type("SPLINE M");
    Canvas.OnMouseDown(Canvas, mbLeft, 0, 5, 5);
    EXPECT_TRUE(Canvas.ClickHandled);
    EXPECT_EQ(CommandLine.PromptText(), "Enter spline creation method [Fit/CV] <Fit>:");
    Type("F 0,0 10,5");
    Canvas.OnMouseDown(Canvas, mbRight, 0, 5, 5);
    EXPECT_TRUE(Canvas.ClickHandled);
    EXPECT_FALSE(Registry->IsCommandRunning());
    ASSERT_NE(OnlySpline(), nullptr);
}

TEST_F(SplineCommandTest, SwitchingTheCanvasToolFinishesAsEnter)
{
    Type("SPLINE 0,0 10,5");
    Canvas.SetCurrentTool(dtCircle);
    Type("20,0");
    EXPECT_FALSE(Registry->IsCommandRunning());
    const TCADSpline* spline = OnlySpline();
    ASSERT_NE(spline, nullptr);
    EXPECT_EQ(spline->PointCount(), 2);
}

TEST_F(SplineCommandTest, TheCanvasHoldsThePointsAndThePreviewRunsToTheCursor)
{
    Type("SPLINE");
    ASSERT_TRUE(Canvas.PreviewCallback);
    EXPECT_EQ(Canvas.PreviewCallback(TPoint3D{1, 1, 0}), nullptr);
    Type("0,0 10,5");
    ASSERT_NE(Canvas.ToolObject(), nullptr);
    EXPECT_EQ(Canvas.ToolObject()->PointCount(), 2);
    const TDrawObject* preview = Canvas.PreviewCallback(TPoint3D{20, 0, 0});
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->PointCount(), 3);
    ExpectPointNear(preview->GetPoint(2), P2, 0.0);
    Type("U");
    EXPECT_EQ(Canvas.ToolObject()->PointCount(), 1);
    EXPECT_TRUE(Canvas.LastPointValid);
    ExpectPointNear(Canvas.LastPoint, P0, 0.0);
}

} // namespace
} // namespace ordax
