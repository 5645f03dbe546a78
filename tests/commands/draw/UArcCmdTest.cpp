// ARC and the ARC_ method commands typed through the real registry: every
// construction, continuing from the newest line or polyline, the refusals,
// Ctrl for the other part of the circle, Escape, and undo and redo of each
// arc.

#include "commands/draw/UArcCmd.h"

#include "DrawCommandTesting.h"
#include "canvas/UMessageColors.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADPolyline.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ordax {
namespace {

using test::ExpectPointNear;
using test::TDrawRefusal;

const double R45 = 10.0 * std::sqrt(0.5); // 10 cos 45°

class ArcCommandTest : public test::DrawCommandTest {
protected:
    // The newest arc: its start, the middle of its curve and its end. A
    // radius passes through single precision on its way to the bulge.
    void ExpectArc(const TPoint3D& start, const TPoint3D& middle, const TPoint3D& end) const
    {
        ASSERT_GT(Canvas.Objects->Count(), 0);
        const auto* arc = dynamic_cast<const TCADArc*>(Canvas.Objects->Get(Canvas.Objects->Count() - 1));
        ASSERT_NE(arc, nullptr);
        ASSERT_EQ(arc->PointCount(), 3);
        ExpectPointNear(arc->GetPoint(0), start, 1e-6);
        ExpectPointNear(arc->GetPoint(1), middle, 1e-6);
        ExpectPointNear(arc->GetPoint(2), end, 1e-6);
    }
    void AddPolyline(const TPoint3DArray& points, bool closed)
    {
        auto polyline = std::make_unique<TCADPolyline>(&Canvas);
        for (const TPoint3D& p : points)
            polyline->AddVertex(p);
        polyline->Closed = closed;
        AddWithCurrentProperties(Canvas, std::move(polyline));
    }
};

struct TArcCase {
    const char* Name;
    const char* Script;
    TPoint3D Start, Middle, End;
};

class ArcConstructions : public ArcCommandTest, public testing::WithParamInterface<TArcCase> {};

TEST_P(ArcConstructions, MakeOneArcThatUndoAndRedoRestoreExactly)
{
    ExpectUndoRedoExact(GetParam().Script);
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.CurrentTool(), dtNone);
    ASSERT_EQ(Canvas.Objects->Count(), 1);
    ExpectArc(GetParam().Start, GetParam().Middle, GetParam().End);
}

// The quarter circle about the origin from (10,0) to (0,10), and its kin.
const TPoint3D East{10, 0, 0}, North{0, 10, 0}, West{-10, 0, 0}, South{0, -10, 0};
const TPoint3D NorthEast{R45, R45, 0};

INSTANTIATE_TEST_SUITE_P(
    Typed, ArcConstructions,
    testing::Values(
        TArcCase{"ThreePoints", "ARC 0,0 5,5 10,0", {0, 0, 0}, {5, 5, 0}, {10, 0, 0}},
        TArcCase{"StartCenterEnd", "ARC 10,0 C 0,0 0,10", East, NorthEast, North},
        TArcCase{"StartCenterAngle", "A 10,0 C 0,0 A 90", East, NorthEast, North},
        TArcCase{"StartCenterNegativeAngle", "ARC 10,0 C 0,0 A -90", East, {R45, -R45, 0}, South},
        TArcCase{"StartCenterAngleByPoint", "ARC 10,0 C 0,0 A @0,10", East, NorthEast, North},
        TArcCase{"ChordOfTheDiameterIsAHalfCircle", "ARC 10,0 C 0,0 L 20", East, North, West},
        TArcCase{"NegativeChordIsTheMajorArc", "ARC 10,0 C 0,0 L -14.142135623730951", East, {-R45, R45, 0},
                 South},
        TArcCase{"StartEndAngle", "ARC 10,0 E 0,10 A 90", East, NorthEast, North},
        TArcCase{"StartEndDirection", "ARC 10,0 E 0,10 D 90", East, NorthEast, North},
        TArcCase{"StartEndRadius", "ARC 10,0 E 0,10 R 10", East, NorthEast, North},
        TArcCase{"NegativeRadiusIsTheMajorArc", "ARC 10,0 E 0,10 R -10", East, {10 + R45, 10 + R45, 0}, North},
        TArcCase{"StartEndCenter", "ARC 10,0 E 0,10 0,0", East, NorthEast, North},
        TArcCase{"CenterStartEnd", "ARC C 0,0 10,0 0,10", East, NorthEast, North},
        TArcCase{"CenterStartAngle", "ARC C 0,0 10,0 A 180", East, North, West},
        TArcCase{"CenterStartLength", "ARC C 0,0 10,0 L 20", East, North, West},
        TArcCase{"MethodSCE", "ARC_SCE 10,0 0,0 0,10", East, NorthEast, North},
        TArcCase{"MethodSCA", "ARC_SCA 10,0 0,0 90", East, NorthEast, North},
        TArcCase{"MethodSCL", "ARC_SCL 10,0 0,0 20", East, North, West},
        TArcCase{"MethodSEA", "ARC_SEA 10,0 0,10 90", East, NorthEast, North},
        TArcCase{"MethodSED", "ARC_SED 10,0 0,10 90", East, NorthEast, North},
        TArcCase{"MethodSER", "ARC_SER 10,0 0,10 10", East, NorthEast, North},
        TArcCase{"MethodCSE", "ARC_CSE 0,0 10,0 0,10", East, NorthEast, North},
        TArcCase{"MethodCSA", "ARC_CSA 0,0 10,0 90", East, NorthEast, North},
        TArcCase{"MethodCSL", "ARC_CSL 0,0 10,0 20", East, North, West}),
    [](const testing::TestParamInfo<TArcCase>& info) { return std::string(info.param.Name); });

TEST_F(ArcCommandTest, ContinuesFromTheEndOfTheNewestLineInItsDirection)
{
    Type("LINE 0,0 10,0");
    Type("");
    Type("ARC");
    Type("");
    EXPECT_EQ(CommandLine.PromptText(), "Specify end point of arc (hold Ctrl to switch direction):");
    ExpectUndoRedoExact("10,10");
    ExpectArc({10, 0, 0}, {15, 5, 0}, {10, 10, 0});
    // ARC_CONT continues from that arc, which it leaves heading west.
    Type("ARC_CONT 0,0");
    ExpectArc({10, 10, 0}, {10 - R45, R45, 0}, {0, 0, 0});
}

TEST_F(ArcCommandTest, ContinuesAClosedPolylineFromItsFirstVertex)
{
    AddPolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
    Type("ARC_CONT -10,0");
    ExpectArc({0, 0, 0}, {-5, -5, 0}, {-10, 0, 0});
}

TEST_F(ArcCommandTest, NothingToContinueEndsInRed)
{
    Type("ARC");
    Type("");
    EXPECT_TRUE(HistoryHas("No line or arc to continue.", ColorError));
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.Objects->Count(), 0);
}

class ArcRefusals : public ArcCommandTest, public testing::WithParamInterface<TDrawRefusal> {};

TEST_P(ArcRefusals, PrintInRedAndAskAgain)
{
    ExpectRefusal(GetParam());
}

const char* const EndAboutCenterPrompt =
    "Specify end point of arc (hold Ctrl to switch direction) or [Angle/chord Length]:";

INSTANTIATE_TEST_SUITE_P(
    Typed, ArcRefusals,
    testing::Values(
        TDrawRefusal{"CollinearPoints", "ARC 0,0 5,0 10,0", "No such arc: give another point.",
                    "Specify end point of arc:"},
        TDrawRefusal{"EndTowardsTheStartIsAFullTurn", "ARC 10,0 C 0,0 20,0", "No such arc: give another point.",
                    EndAboutCenterPrompt},
        TDrawRefusal{"ChordLongerThanTheDiameter", "ARC 10,0 C 0,0 L 30", "Invalid chord length.",
                    "Specify length of chord (hold Ctrl to switch direction):"},
        TDrawRefusal{"ChordNotANumber", "ARC 10,0 C 0,0 L abc", "Requires numeric distance or second point.",
                    "Specify length of chord (hold Ctrl to switch direction):"},
        TDrawRefusal{"AngleNotAnAngle", "ARC 10,0 C 0,0 A xyz", "Requires valid numeric angle or second point.",
                    "Specify included angle (hold Ctrl to switch direction):"},
        TDrawRefusal{"ZeroAngle", "ARC 10,0 E 0,10 A 0", "Invalid angle.",
                    "Specify included angle (hold Ctrl to switch direction):"},
        TDrawRefusal{"RadiusShorterThanHalfTheChord", "ARC 10,0 E 0,10 R 2", "Invalid radius.",
                    "Specify radius of arc (hold Ctrl to switch direction):"},
        TDrawRefusal{"DirectionAlongTheChord", "ARC 10,0 E 0,10 D 135", "Invalid direction.",
                    "Specify tangent direction for the start point of arc (hold Ctrl to switch direction):"},
        TDrawRefusal{"SecondPointOnTheStart", "ARC 10,0 10,0", "Invalid point.",
                    "Specify second point of arc or [Center/End]:"},
        TDrawRefusal{"CenterOnTheStart", "ARC 10,0 C 10,0", "Invalid point.", "Specify center point of arc:"},
        TDrawRefusal{"WordForTheStart", "ARC foo", "Point or option keyword required.",
                    "Specify start point of arc or [Center]:"},
        TDrawRefusal{"WordForTheThirdPoint", "ARC 0,0 5,5 foo", "Invalid point.", "Specify end point of arc:"}),
    test::RefusalName);

TEST_F(ArcCommandTest, CtrlOnAClickGivesTheOtherPartOfTheCircleButNotOnATypedPoint)
{
    Type("ARC 10,0 C 0,0");
    Canvas.CursorWorld = TPoint3D{0, 10, 0};
    Canvas.OnMouseDown(Canvas, mbLeft, ShiftStateBit(ssCtrl), 5, 5);
    ExpectArc(East, {-R45, -R45, 0}, North); // three quarters, the long way round
    Type("ARC 10,0 C 0,0 0,10");
    ExpectArc(East, NorthEast, North);
}

TEST_F(ArcCommandTest, EnterAfterTheStartEndsWithoutAnArc)
{
    Type("ARC 0,0 C");
    Type("");
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.Objects->Count(), 0);
}

TEST_F(ArcCommandTest, TheCursorShowsTypedValueFieldsOnlyForPointsMeasuredFromThePreviousOne)
{
    ExpectCursorFieldsPerPrompt({{"ARC", false},
                                 {"ARC 0,0", true},
                                 {"ARC 0,0 5,5", true},
                                 {"ARC 0,0 C", false},
                                 {"ARC 0,0 C 5,0", false},
                                 {"ARC 0,0 E", true},
                                 {"ARC 0,0 E 5,0", false},
                                 {"ARC C", false},
                                 {"ARC C 0,0", false}});
}

TEST_F(ArcCommandTest, EscapeAndARightClickAtTheFirstPromptCancelInRed)
{
    Type("ARC 0,0 5,5");
    Registry->CancelCommand();
    EXPECT_TRUE(HistoryHas("*Cancel*", ColorError));
    EXPECT_FALSE(Registry->IsCommandRunning());
    Type("ARC");
    Canvas.OnMouseDown(Canvas, mbRight, 0, 5, 5);
    EXPECT_TRUE(Canvas.ClickHandled);
    int32_t cancels = 0;
    for (const TCommandHistoryLine& line : CommandLine.History())
        cancels += line.Text == "*Cancel*" && line.Color == ColorError;
    EXPECT_EQ(cancels, 2);
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.Objects->Count(), 0);
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 0);
}

TEST_F(ArcCommandTest, ThePreviewIsTheArcThroughTheCursor)
{
    Type("ARC 0,0 5,5");
    ASSERT_TRUE(Canvas.PreviewCallback);
    const auto* preview = dynamic_cast<const TCADArc*>(Canvas.PreviewCallback(TPoint3D{10, 0, 0}));
    ASSERT_NE(preview, nullptr);
    ExpectPointNear(preview->GetPoint(1), {5, 5, 0});
    EXPECT_EQ(Canvas.PreviewCallback(TPoint3D{10, 10, 0}), nullptr); // collinear: no arc
}

} // namespace
} // namespace ordax
