// LINE typed and clicked through the real registry on a real canvas: the
// segments it adds, its keywords, Enter continuing the last line, and undo
// and redo giving back exactly the drawing each step had.

#include "commands/draw/ULineCmd.h"

#include "DrawCommandTesting.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/ULayers.h"
#include "core/model/UUndo.h"
#include "entities/basic/UCADLine.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

struct TSegment {
    TPoint3D Start, End;
};

class LineCommandTest : public test::DrawCommandTest {
protected:
    void SetUp() override
    {
        DrawCommandTest::SetUp();
        HasLastLineEnd = false;
    }

    std::vector<TSegment> Segments() const
    {
        std::vector<TSegment> result;
        for (int32_t i = 0; i < Canvas.Objects->Count(); ++i) {
            const auto* line = dynamic_cast<const TCADLine*>(Canvas.Objects->Get(i));
            EXPECT_NE(line, nullptr);
            if (line != nullptr)
                result.push_back(TSegment{line->GetStartPoint(), line->GetEndPoint()});
        }
        return result;
    }
    void ExpectSegments(const std::vector<TSegment>& expected) const
    {
        const std::vector<TSegment> actual = Segments();
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectPointNear(actual[i].Start, expected[i].Start, 1e-12);
            ExpectPointNear(actual[i].End, expected[i].End, 1e-12);
        }
    }
};

const std::vector<TSegment> Triangle = {
    {{0, 0, 0}, {10, 0, 0}}, {{10, 0, 0}, {10, 10, 0}}, {{10, 10, 0}, {0, 0, 0}}};

TEST_F(LineCommandTest, ATypedLineWithCloseMakesATriangleThatUndoAndRedoRestore)
{
    Type("LINE 0,0 10,0 10,10 C");
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.CurrentTool(), dtNone);
    ExpectSegments(Triangle);
    ASSERT_EQ(Canvas.UndoManager->UndoCount(), 3);
    for (size_t left = 3; left > 0; --left) {
        Canvas.Undo();
        ExpectSegments(std::vector<TSegment>(Triangle.begin(), Triangle.begin() + left - 1));
    }
    for (size_t made = 1; made <= 3; ++made) {
        Canvas.Redo();
        ExpectSegments(std::vector<TSegment>(Triangle.begin(), Triangle.begin() + made));
    }
}

TEST_F(LineCommandTest, WordsOfALineLeaveItRunningAtTheNextPrompt)
{
    Type("L 0,0 10,0 10,10");
    ExpectSegments({Triangle[0], Triangle[1]});
    ASSERT_TRUE(Registry->IsCommandRunning());
    EXPECT_EQ(CommandLine.PromptText(), "Specify next point or [Close/Undo]:");
    Type("");
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(CommandLine.PromptText(), "Command:");
}

TEST_F(LineCommandTest, CloseNeedsThreePointsAndUndoWithOnePointUndoesNothing)
{
    Type("LINE 0,0 10,0");
    Type("C");
    EXPECT_EQ(LastHistory(), "Point or option keyword required.");
    EXPECT_EQ(CommandLine.History().back().Color, 0xFF);
    EXPECT_EQ(CommandLine.PromptText(), "Specify next point or [Undo]:");
    Type("U");
    ExpectSegments({});
    EXPECT_EQ(CommandLine.PromptText(), "Specify next point or [Undo]:");
    Type("U");
    EXPECT_EQ(CommandLine.PromptText(), "Specify first point:");
    Type("nonsense");
    EXPECT_EQ(LastHistory(), "Invalid point.");
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 0);
}

TEST_F(LineCommandTest, UndoTakesBackOnlyTheSegmentsOwnRecord)
{
    Type("LINE 0,0 10,0 10,10");
    Canvas.Undo(); // the user took the second segment back meanwhile
    Type("U");
    ExpectSegments({Triangle[0]}); // the first segment stays
    Type("U");
    ExpectSegments({}); // now the newest record is the first segment's
}

TEST_F(LineCommandTest, EnterAtTheFirstPromptContinuesFromTheLastLine)
{
    Type("");
    Type("LINE");
    Type(""); // nothing drawn in this run yet: LINE just ends
    EXPECT_FALSE(Registry->IsCommandRunning());
    Type("LINE 0,0 10,0");
    Type("");
    Type("LINE");
    Type("");
    Type("10,10");
    ExpectSegments({Triangle[0], Triangle[1]});
}

TEST_F(LineCommandTest, TheCanvasKnowsTheDirectionOfTheLastSegment)
{
    constexpr double Pi = std::numbers::pi;
    ExpectSegmentAnglePerPrompt({{"LINE 0,0", false, 0.0},
                                 {"LINE 0,0 10,0", true, 0.0},
                                 {"LINE 0,0 10,10", true, Pi / 4},
                                 {"LINE 0,0 -5,0", true, Pi},
                                 {"LINE 0,0 10,10 10,10", false, 0.0},
                                 {"LINE 0,0 10,10 0,10 U", true, Pi / 4}});
}

TEST_F(LineCommandTest, TwoEqualPointsMakeAZeroLengthLine)
{
    Type("LINE 3,3 3,3");
    ExpectSegments({{{3, 3, 0}, {3, 3, 0}}});
}

TEST_F(LineCommandTest, AnotherCommandCancelsLineAndAnAliasIsAnAnswer)
{
    Registry->Register("OTHER", "", "Test", "", MakeCommand<TLineCmd>);
    Type("LINE 0,0 10,0");
    Type("L");
    EXPECT_EQ(LastHistory(), "Point or option keyword required.");
    Type("OTHER");
    bool cancelled = false;
    for (const TCommandHistoryLine& line : CommandLine.History())
        cancelled = cancelled || line.Text == "*Cancel*";
    EXPECT_TRUE(cancelled);
    ExpectSegments({Triangle[0]}); // what was drawn stays
}

TEST_F(LineCommandTest, NewSegmentsTakeTheCurrentProperties)
{
    TLayer* layer = Canvas.EnsureLayer("Kerbs");
    Canvas.DrawingVars->SetCurrentLayer(layer);
    Canvas.DrawingVars->SetCurrentColor(3);
    Canvas.SetLineWidth(50);
    Type("LINE 0,0 1,1");
    ASSERT_EQ(Canvas.Objects->Count(), 1);
    const TDrawObject* line = Canvas.Objects->Get(0);
    EXPECT_EQ(line->GetLayer(), layer);
    EXPECT_EQ(line->color, 3);
    EXPECT_EQ(line->lineWidth, 50);
}

TEST_F(LineCommandTest, ClicksArePointsAndARightClickIsEnter)
{
    Type("LINE");
    Canvas.SetToolPoint(TPoint3D{0, 0, 0});
    Canvas.SetToolPoint(TPoint3D{10, 0, 0});
    ExpectSegments({Triangle[0]});
    Canvas.OnMouseDown(Canvas, mbRight, 0, 5, 5);
    EXPECT_TRUE(Canvas.ClickHandled);
    EXPECT_FALSE(Registry->IsCommandRunning());
}

TEST_F(LineCommandTest, SwitchingTheCanvasToolEndsLineSilently)
{
    Type("LINE 0,0");
    Canvas.SetCurrentTool(dtCircle);
    Type("10,0");
    EXPECT_FALSE(Registry->IsCommandRunning());
    ExpectSegments({});
}

TEST_F(LineCommandTest, ThePreviewRunsFromTheLastPointToTheCursor)
{
    Type("LINE 2,3");
    ASSERT_TRUE(Canvas.PreviewCallback);
    const auto* preview = dynamic_cast<const TCADLine*>(Canvas.PreviewCallback(TPoint3D{7, 8, 0}));
    ASSERT_NE(preview, nullptr);
    ExpectPointNear(preview->GetStartPoint(), TPoint3D{2, 3, 0}, 1e-12);
    ExpectPointNear(preview->GetEndPoint(), TPoint3D{7, 8, 0}, 1e-12);
}

TEST(DrawCommandHelpers, PlanGeometry)
{
    ExpectPointNear(PolarPoint(TPoint3D{1, 1, 5}, std::numbers::pi / 2, 2), TPoint3D{1, 3, 5}, 1e-12);
    EXPECT_NEAR(AngleOf(TPoint3D{0, 0, 0}, TPoint3D{-1, 0, 9}), std::numbers::pi, 1e-12);
    EXPECT_DOUBLE_EQ(PlanDistance(TPoint3D{0, 0, 0}, TPoint3D{3, 4, 100}), 5.0);
    EXPECT_DOUBLE_EQ(DistanceToSegment(TPoint3D{3, 4, 0}, TPoint3D{0, 0, 0}, TPoint3D{0, 0, 0}), 5.0);
    EXPECT_DOUBLE_EQ(DistanceToSegment(TPoint3D{5, 2, 0}, TPoint3D{0, 0, 0}, TPoint3D{10, 0, 0}), 2.0);
    EXPECT_DOUBLE_EQ(DistanceToSegment(TPoint3D{13, 4, 0}, TPoint3D{0, 0, 0}, TPoint3D{10, 0, 0}), 5.0);
}

} // namespace
} // namespace ordax
