// PLINE typed through the real registry: straight and arc segments by every
// arc construction, widths and half-widths, Close, Undo, continuing from the
// newest line, the refusals, Escape keeping what was drawn, and undo and redo
// of the one polyline each run adds.

#include "commands/draw/UPlineCmd.h"

#include "DrawCommandTesting.h"
#include "canvas/UMessageColors.h"
#include "core/model/UCADDrawingVars.h"
#include "entities/basic/UCADPolyline.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;
using test::TDrawRefusal;

const double QuarterBulge = std::tan(std::numbers::pi / 8.0); // a 90-degree arc

struct TExpectedVertex {
    TPoint3D Point;
    double Bulge;
};

class PlineCommandTest : public test::DrawCommandTest {
protected:
    void SetUp() override
    {
        DrawCommandTest::SetUp();
        LastTangent = 0.0;
    }

    const TCADPolyline* NewestPolyline() const
    {
        if (Canvas.Objects->Count() == 0)
            return nullptr;
        return dynamic_cast<const TCADPolyline*>(Canvas.Objects->Get(Canvas.Objects->Count() - 1));
    }
    void ExpectVertices(const std::vector<TExpectedVertex>& expected) const
    {
        const TCADPolyline* polyline = NewestPolyline();
        ASSERT_NE(polyline, nullptr);
        ASSERT_EQ(polyline->PointCount(), static_cast<int32_t>(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectPointNear(polyline->GetPoint(static_cast<int32_t>(i)), expected[i].Point, 1e-6);
            EXPECT_NEAR(polyline->GetBulge(static_cast<int32_t>(i)), expected[i].Bulge, 1e-6);
        }
    }
};

TEST_F(PlineCommandTest, LineArcLineAndCloseMakeAPolygonThatUndoAndRedoRestore)
{
    ExpectUndoRedoExact("PLINE 0,0 10,0 A 20,10 L 20,20 C");
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.CurrentTool(), dtNone);
    EXPECT_EQ(Canvas.ToolObject(), nullptr);
    ASSERT_EQ(Canvas.Objects->Count(), 1);
    ExpectVertices({{{0, 0, 0}, 0}, {{10, 0, 0}, QuarterBulge}, {{20, 10, 0}, 0}, {{20, 20, 0}, 0}});
    EXPECT_TRUE(NewestPolyline()->Closed);
    EXPECT_TRUE(HistoryHas("PLINE", ColorDone));
    EXPECT_TRUE(HistoryHas("Current line-width is 0.0000", ColorPlain));
    EXPECT_EQ(LastHistory(), "POLYGON completed (4 points)");
    EXPECT_EQ(CommandLine.History().back().Color, ColorDone);
}

struct TPlineCase {
    const char* Name;
    const char* Script; // Enter follows
    std::vector<TExpectedVertex> Vertices;
};

class PlineSegments : public PlineCommandTest, public testing::WithParamInterface<TPlineCase> {};

TEST_P(PlineSegments, MakeOneOpenPolylineThatUndoAndRedoRestoreExactly)
{
    ExpectUndoRedoExact(std::vector<std::string>{GetParam().Script, ""});
    EXPECT_FALSE(Registry->IsCommandRunning());
    ASSERT_EQ(Canvas.Objects->Count(), 1);
    ExpectVertices(GetParam().Vertices);
    EXPECT_FALSE(NewestPolyline()->Closed);
    EXPECT_EQ(LastHistory(), "POLYLINE completed (" + std::to_string(GetParam().Vertices.size()) + " points)");
}

const TPoint3D Origin{0, 0, 0}, Ten{10, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Typed, PlineSegments,
    testing::Values(
        TPlineCase{"Lines", "PL 0,0 10,0 10,10", {{Origin, 0}, {Ten, 0}, {{10, 10, 0}, 0}}},
        TPlineCase{"NumberAlongTheXAxis", "PLINE 0,0 5", {{Origin, 0}, {{5, 0, 0}, 0}}},
        TPlineCase{"LengthAlongTheLastSegment", "POLYLINE 0,0 10,0 L 5", {{Origin, 0}, {Ten, 0}, {{15, 0, 0}, 0}}},
        TPlineCase{"IncludedAngleAndEnd", "PLINE 0,0 A A 90 10,0", {{Origin, QuarterBulge}, {Ten, 0}}},
        TPlineCase{"IncludedAngleAndCentre", "PLINE 0,0 A A 90 CE 5,5", {{Origin, QuarterBulge}, {Ten, 0}}},
        TPlineCase{"IncludedAngleRadiusAndChordDirection",
                   "PLINE 0,0 A A 90 R 5 0",
                   {{Origin, QuarterBulge}, {{5 * std::sqrt(2.0), 0, 0}, 0}}},
        TPlineCase{"CentreAndAngle", "PLINE 0,0 A CE 5,0 A 180", {{Origin, 1}, {Ten, 0}}},
        TPlineCase{"CentreAndChord", "PLINE 0,0 A CE 5,0 L 10", {{Origin, 1}, {Ten, 0}}},
        TPlineCase{"CentreAndEnd", "PLINE 0,0 A CE 5,0 10,0", {{Origin, 1}, {Ten, 0}}},
        TPlineCase{"RadiusAndEnd", "PLINE 0,0 A R 5 10,0", {{Origin, 1}, {Ten, 0}}},
        TPlineCase{"RadiusAngleAndChordDirection", "PLINE 0,0 A R 5 A 180 0", {{Origin, 1}, {Ten, 0}}},
        TPlineCase{"StartDirection", "PLINE 0,0 A D 90 10,0", {{Origin, -1}, {Ten, 0}}},
        TPlineCase{"SecondPoint", "PLINE 0,0 A S 5,5 10,0", {{Origin, -1}, {Ten, 0}}},
        TPlineCase{"UndoTakesTheLastSegmentBack", "PLINE 0,0 10,0 20,0 U", {{Origin, 0}, {Ten, 0}}}),
    [](const testing::TestParamInfo<TPlineCase>& info) { return std::string(info.param.Name); });

TEST_F(PlineCommandTest, WidthsCarryOnAndBecomeTheNextPolylinesDefault)
{
    Type("PLINE 0,0 W 1 2 10,0 20,0");
    Type("");
    const TCADPolyline* polyline = NewestPolyline();
    ASSERT_NE(polyline, nullptr);
    EXPECT_DOUBLE_EQ(polyline->GetStartWidth(0), 1.0);
    EXPECT_DOUBLE_EQ(polyline->GetEndWidth(0), 2.0);
    EXPECT_DOUBLE_EQ(polyline->GetStartWidth(1), 2.0);
    EXPECT_DOUBLE_EQ(polyline->GetEndWidth(1), 2.0);
    EXPECT_DOUBLE_EQ(Canvas.DrawingVars->PlineWid, 2.0);
    Type("PLINE 0,5");
    EXPECT_EQ(LastHistory(), "Current line-width is 2.0000");
}

TEST_F(PlineCommandTest, HalfWidthsAreDoubledAndEnterTakesTheDefault)
{
    Type("PLINE 0,0 H");
    EXPECT_EQ(CommandLine.PromptText(), "Specify starting half-width <0.0000>:");
    Type("0.5");
    EXPECT_EQ(CommandLine.PromptText(), "Specify ending half-width <0.5000>:");
    Type("");
    Type("10,0");
    Type("");
    const TCADPolyline* polyline = NewestPolyline();
    ASSERT_NE(polyline, nullptr);
    EXPECT_DOUBLE_EQ(polyline->GetStartWidth(0), 1.0);
    EXPECT_DOUBLE_EQ(polyline->GetEndWidth(0), 1.0);
}

TEST_F(PlineCommandTest, CInArcModeIsAmbiguousWhileCEAndCLAreNot)
{
    Type("PLINE 0,0 10,0 A C");
    EXPECT_EQ(LastHistory(), "Ambiguous response, please clarify: CEnter or CLose?");
    Type("CE");
    EXPECT_EQ(CommandLine.PromptText(), "Specify center point of arc:");
    Type(""); // no default here
    EXPECT_EQ(LastHistory(), "Point or value required.");
    EXPECT_EQ(CommandLine.PromptText(), "Specify center point of arc:");
    Registry->CancelCommand();
    Type("PLINE 0,0 10,0 A 10,10 CL");
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_TRUE(NewestPolyline()->Closed);
    EXPECT_EQ(LastHistory(), "POLYGON completed (3 points)");
}

class PlineRefusals : public PlineCommandTest, public testing::WithParamInterface<TDrawRefusal> {};

TEST_P(PlineRefusals, PrintInRedAndAskAgain) { ExpectRefusal(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Typed, PlineRefusals,
    testing::Values(
        TDrawRefusal{"WidthAtTheStart", "PLINE W", "Invalid point.", "Specify start point:"},
        TDrawRefusal{"RadiusTooShortForTheEnd", "PLINE 0,0 A R 5 20,0", "No such arc: give another point or option.",
                     "Specify endpoint of arc (hold Ctrl to switch direction) or [Angle]:"},
        TDrawRefusal{"NegativeWidth", "PLINE 0,0 W -1", "Value must be positive or zero.",
                     "Specify starting width <0.0000>:"},
        TDrawRefusal{"WordForAWidth", "PLINE 0,0 W abc", "Requires numeric distance or point.",
                     "Specify starting width <0.0000>:"},
        TDrawRefusal{"ZeroLength", "PLINE 0,0 L 0", "Value must be nonzero.", "Specify length of line:"},
        TDrawRefusal{"ZeroRadius", "PLINE 0,0 A R 0", "Value must be positive and nonzero.",
                     "Specify radius of arc:"},
        TDrawRefusal{"FullTurn", "PLINE 0,0 A A 360", "Invalid angle.", "Specify included angle:"},
        TDrawRefusal{"WordForAnAngle", "PLINE 0,0 A A abc", "Requires valid numeric angle or point.",
                     "Specify included angle:"},
        TDrawRefusal{"CentreOnTheLastVertex", "PLINE 0,0 A CE 0,0", "Invalid center point.",
                     "Specify center point of arc:"},
        TDrawRefusal{"ChordLongerThanTheDiameter", "PLINE 0,0 A CE 5,0 L 11", "Invalid chord length.",
                     "Specify length of chord (hold Ctrl to switch direction):"},
        TDrawRefusal{"WordAtTheNextPoint", "PLINE 0,0 xyz", "Point or option keyword required.",
                     "Specify next point or [Arc/Halfwidth/Length/Undo/Width]:"}),
    test::RefusalName);

TEST_F(PlineCommandTest, TheCanvasKnowsTheEndDirectionOfTheLastSegment)
{
    constexpr double Pi = std::numbers::pi;
    ExpectSegmentAnglePerPrompt({{"PLINE 0,0", false, 0.0},
                                 {"PLINE 0,0 10,0", true, 0.0},
                                 {"PLINE 0,0 0,10", true, Pi / 2},
                                 {"PLINE 0,0 10,0 A 20,10", true, Pi / 2}});
}

TEST_F(PlineCommandTest, TrackingFollowsTheLastVertexWhereTheNextPointEndsASegment)
{
    for (const auto& [script, guided] : std::vector<std::pair<const char*, bool>>{{"PLINE", false},
                                                                                 {"PLINE 0,0", true},
                                                                                 {"PLINE 0,0 A", true},
                                                                                 {"PLINE 0,0 W", false},
                                                                                 {"PLINE 0,0 A CE", false},
                                                                                 {"PLINE 0,0 A CE 5,0", false},
                                                                                 {"PLINE 0,0 A R", false},
                                                                                 {"PLINE 0,0 A R 5", true},
                                                                                 {"PLINE 0,0 A S", false},
                                                                                 {"PLINE 0,0 A S 5,5", true}})
        AtPromptOf(script, [&] { EXPECT_EQ(Canvas.PreviewToolPoints, guided); });
    EXPECT_FALSE(Canvas.PreviewToolPoints);
}

TEST_F(PlineCommandTest, ItsAliasesReachIt)
{
    for (const char* alias : {"PL", "POLYLINE", "pline"}) {
        SCOPED_TRACE(alias);
        const TCADCommandInfo* info = Registry->FindCommand(alias);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->Name, "PLINE");
    }
}

TEST_F(PlineCommandTest, UndoWithOneVertexKeepsTheStartPoint)
{
    Type("PLINE 0,0 U");
    EXPECT_EQ(LastHistory(), "All segments already undone.");
    EXPECT_EQ(CommandLine.History().back().Color, ColorPlain);
    EXPECT_EQ(CommandLine.PromptText(), "Specify next point or [Arc/Halfwidth/Length/Undo/Width]:");
    Type("10,0");
    Type("");
    ExpectVertices({{Origin, 0}, {Ten, 0}});
}

TEST_F(PlineCommandTest, EscapeKeepsWhatWasDrawnOnlyFromTwoVertices)
{
    Type("PLINE 0,0 10,0 10,10");
    Registry->CancelCommand();
    EXPECT_TRUE(HistoryHas("*Cancel*", ColorError));
    EXPECT_FALSE(Registry->IsCommandRunning());
    ExpectVertices({{Origin, 0}, {Ten, 0}, {{10, 10, 0}, 0}});
    Type("PLINE 50,50");
    Registry->CancelCommand();
    EXPECT_EQ(Canvas.Objects->Count(), 1);
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 1);
}

TEST_F(PlineCommandTest, EnterAtTheStartContinuesFromTheNewestLineInItsDirection)
{
    Type("LINE 0,0 10,0");
    Type("");
    Type("PLINE");
    Type("");
    Type("L");
    Type("5");
    Type("");
    ExpectVertices({{Ten, 0}, {{15, 0, 0}, 0}});
}

TEST_F(PlineCommandTest, EnterAtTheStartWithNothingToContinueEndsInRed)
{
    Type("PLINE");
    Type("");
    EXPECT_TRUE(HistoryHas("No line or arc to continue.", ColorError));
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.Objects->Count(), 0);
}

TEST_F(PlineCommandTest, TheConstructionObjectGrowsAndThePreviewShowsTheArc)
{
    Type("PLINE 0,0 10,0 A");
    const auto* body = dynamic_cast<const TCADPolyline*>(Canvas.ToolObject());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->PointCount(), 2);
    ASSERT_TRUE(Canvas.PreviewCallback);
    const auto* preview = dynamic_cast<const TCADPolyline*>(Canvas.PreviewCallback(TPoint3D{20, 10, 0}));
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->PointCount(), 2);
    EXPECT_NEAR(preview->GetBulge(0), QuarterBulge, 1e-12);
}

TEST_F(PlineCommandTest, ARightClickAtTheStartCancels)
{
    Type("PLINE");
    Canvas.OnMouseDown(Canvas, mbRight, 0, 5, 5);
    EXPECT_TRUE(HistoryHas("*Cancel*", ColorError));
    EXPECT_FALSE(Registry->IsCommandRunning());
}

} // namespace
} // namespace ordax
