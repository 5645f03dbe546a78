// ROTATE and SCALE typed through the real registry on a real canvas: each
// prompt and keyword, the Reference paths, Copy, locked objects, refusals and
// the undo step each run leaves.

#include "commands/modify/URotateScaleCmd.h"

#include "EditCommandTesting.h"
#include "civil/UAECC_POINT.h"
#include "core/model/UUndo.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

constexpr double Pi = std::numbers::pi;

TPoint3D Polar(double radius, double degrees)
{
    return TPoint3D{radius * std::cos(degrees * Pi / 180.0), radius * std::sin(degrees * Pi / 180.0), 0.0};
}

class RotateScaleCommandTest : public test::EditCommandTest {
protected:
    TCADLine* Line = nullptr;

    void SetUp() override
    {
        EditCommandTest::SetUp();
        LastRotation = LastReferenceAngle = LastNewAngle = 0.0;
        LastScaleFactor = LastReferenceLength = LastNewLength = 1.0;
        Line = AddLine({1, 0, 0}, {2, 0, 0});
    }

    // A script of one answer per line, run with the line selected first.
    void RunOnLine(const std::vector<const char*>& script)
    {
        Canvas.SelectObject(Line);
        for (const char* text : script)
            Type(text);
    }
};

// Every script turns the line from (1,0)-(2,0) about the origin.
struct TRotateCase {
    const char* Name;
    std::vector<const char*> Script;
    double Degrees; // the turn, counter-clockwise
};

TEST_F(RotateScaleCommandTest, RotateTurnsByTheAngleEachPathGives)
{
    const TRotateCase cases[] = {
        {"TypedAngle", {"ROTATE", "0,0", "90"}, 90},
        {"TypedPairIsAPoint", {"ROTATE", "0,0", "-2,2"}, 135},
        {"PickedPoint", {"ROTATE", "0,0", "-3,-3"}, -135},
        {"EnterTakesTheLastRotation", {"ROTATE", "0,0", "30", "ROTATE", "0,0", ""}, 60},
        {"ReferenceAndNewAngleTyped", {"ROTATE", "0,0", "R", "30", "90"}, 60},
        {"ReferenceByTwoPointsNewByAPoint", {"ROTATE", "0,0", "R", "0,0", "1,1", "0,5"}, 45},
        {"NewAngleByTwoPoints", {"ROTATE", "0,0", "R", "10", "P", "5,5", "5,4"}, -100},
        {"EnterAtReferenceAndNewAngleTakesTheLastOnes",
         {"ROTATE", "0,0", "R", "20", "50", "ROTATE", "0,0", "R", "", ""},
         60},
    };
    for (const TRotateCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Line->SetPoint(0, {1, 0, 0});
        Line->SetPoint(1, {2, 0, 0});
        RunOnLine(c.Script);
        EXPECT_FALSE(Registry->IsCommandRunning());
        ExpectPointNear(Line->GetStartPoint(), Polar(1, c.Degrees), 1e-12);
        ExpectPointNear(Line->GetEndPoint(), Polar(2, c.Degrees), 1e-12);
        EXPECT_EQ(Canvas.UndoManager->UndoDescription(), "Rotate 1 object(s)");
        EXPECT_EQ(Canvas.GhostDragMode, TCADCanvas::gdmNone);
    }
}

TEST_F(RotateScaleCommandTest, RotatePromptsAndTheirDefaults)
{
    Canvas.SetAngBase(90);
    Canvas.ClearSelection();
    Type("ROTATE");
    EXPECT_TRUE(HistoryHas("Current positive angle in UCS:  ANGDIR=counterclockwise  ANGBASE=90",
                           CommandLineDefaultColor));
    EXPECT_EQ(CommandLine.PromptText(), "Select objects:");
    Canvas.SelectObject(Line);
    Type("");
    EXPECT_EQ(CommandLine.PromptText(), "Specify base point:");
    Type("0,0");
    EXPECT_EQ(Canvas.GhostDragMode, TCADCanvas::gdmRotate);
    EXPECT_EQ(CommandLine.PromptText(), "Specify rotation angle or [Copy/Reference] <0>:");
    Type("R");
    EXPECT_EQ(Canvas.GhostDragMode, TCADCanvas::gdmNone);
    EXPECT_EQ(CommandLine.PromptText(), "Specify the reference angle <0>:");
    // ANGBASE 90: a typed 0 points up the world Y axis.
    Type("0");
    EXPECT_EQ(CommandLine.PromptText(), "Specify the new angle or [Points] <0>:");
    Type("P");
    EXPECT_EQ(CommandLine.PromptText(), "Specify first point:");
    Type("0,0");
    EXPECT_EQ(CommandLine.PromptText(), "Specify second point:");
    Type("-1,0");
    // From world 90 to world 180.
    ExpectPointNear(Line->GetStartPoint(), Polar(1, 90), 1e-12);
    Type("ROTATE");
    Type("0,0");
    EXPECT_EQ(CommandLine.PromptText(), "Specify rotation angle or [Copy/Reference] <90>:");
    Type("R");
    // Both angles are offered as the user reads them.
    EXPECT_EQ(CommandLine.PromptText(), "Specify the reference angle <0>:");
    Type("");
    EXPECT_EQ(CommandLine.PromptText(), "Specify the new angle or [Points] <90>:");
    Type("");
    ExpectPointNear(Line->GetStartPoint(), Polar(1, 180), 1e-12);
}

TEST_F(RotateScaleCommandTest, ClockwiseAnglesTurnClockwiseAndAreOfferedAsTyped)
{
    Canvas.SetAngDir(1);
    RunOnLine({"ROTATE"});
    EXPECT_TRUE(HistoryHas("Current positive angle in UCS:  ANGDIR=clockwise  ANGBASE=0", CommandLineDefaultColor));
    Answer({"0,0", "90"});
    ExpectPointNear(Line->GetStartPoint(), {0, -1, 0}, 1e-12);
    RunOnLine({"ROTATE", "0,0"});
    EXPECT_EQ(CommandLine.PromptText(), "Specify rotation angle or [Copy/Reference] <90>:");
    Type("");
    ExpectPointNear(Line->GetStartPoint(), {-1, 0, 0}, 1e-12);
}

TEST_F(RotateScaleCommandTest, ScaleMultipliesByTheFactorEachPathGives)
{
    struct TCase {
        const char* Name;
        std::vector<const char*> Script;
        double Factor;
    };
    const TCase cases[] = {
        {"TypedFactor", {"SCALE", "0,0", "3"}, 3},
        {"TypedPairIsAPoint", {"SCALE", "0,0", "0,5"}, 5},
        {"PickedPoint", {"SCALE", "0,0", "1.5,2"}, 2.5},
        {"EnterTakesTheLastFactor", {"SCALE", "0,0", "2", "SCALE", "0,0", ""}, 4},
        {"ReferenceAndNewLengthTyped", {"SCALE", "0,0", "R", "2", "6"}, 3},
        {"ReferenceByTwoPointsNewByAPoint", {"SCALE", "0,0", "R", "1,1", "1,5", "0,2"}, 0.5},
        {"NewLengthByTwoPoints", {"SCALE", "0,0", "R", "2", "P", "5,5", "5,10"}, 2.5},
        {"EnterAtBothLengthsTakesTheLastOnes", {"SCALE", "0,0", "R", "4", "2", "SCALE", "0,0", "R", "", ""}, 0.25},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Line->SetPoint(0, {1, 0, 0});
        Line->SetPoint(1, {2, 0, 0});
        RunOnLine(c.Script);
        EXPECT_FALSE(Registry->IsCommandRunning());
        ExpectPointNear(Line->GetStartPoint(), {c.Factor, 0, 0}, 1e-12);
        ExpectPointNear(Line->GetEndPoint(), {2 * c.Factor, 0, 0}, 1e-12);
        EXPECT_EQ(Canvas.UndoManager->UndoDescription(), "Scale 1 object(s)");
    }
}

TEST_F(RotateScaleCommandTest, ScalePromptsAndEnterAtTheFirstUseScalesByOne)
{
    RunOnLine({"SCALE", "0,0"});
    EXPECT_EQ(Canvas.GhostDragMode, TCADCanvas::gdmScale);
    EXPECT_EQ(CommandLine.PromptText(), "Specify scale factor or [Copy/Reference] <1.0000>:");
    Type("R");
    EXPECT_EQ(CommandLine.PromptText(), "Specify reference length <1.0000>:");
    Type("2");
    EXPECT_EQ(CommandLine.PromptText(), "Specify new length or [Points] <1.0000>:");
    Registry->CancelCommand();
    EXPECT_EQ(LastReferenceLength, 2.0);
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 0);

    RunOnLine({"SCALE", "0,0", ""});
    ExpectPointNear(Line->GetStartPoint(), {1, 0, 0}, 0.0);
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 1);
}

TEST_F(RotateScaleCommandTest, BadAnswersAreRefusedAndAskedAgain)
{
    const std::vector<test::TEditRefusal> refusals = {
        {{"ROTATE", "x"}, "Invalid point.", "Specify base point:"},
        {{"ROTATE", "0,0", "abc"}, "Requires valid numeric angle or second point.",
         "Specify rotation angle or [Copy/Reference] <0>:"},
        {{"ROTATE", "0,0", "R", "up"}, "Requires valid numeric angle or second point.",
         "Specify the reference angle <0>:"},
        {{"ROTATE", "0,0", "R", "0,0", "15"}, "Invalid point.", "Specify second point:"},
        {{"ROTATE", "0,0", "R", "10", "inf"}, "Requires valid numeric angle or second point.",
         "Specify the new angle or [Points] <0>:"},
        {{"ROTATE", "0,0", "R", "10", "P", "Q"}, "Invalid point.", "Specify first point:"},
        {{"SCALE", "0,0", "-2"}, "Value must be positive and nonzero.",
         "Specify scale factor or [Copy/Reference] <1.0000>:"},
        {{"SCALE", "0,0", "0"}, "Value must be positive and nonzero.",
         "Specify scale factor or [Copy/Reference] <1.0000>:"},
        {{"SCALE", "0,0", "abc"}, "Requires numeric distance, second point, or option keyword.",
         "Specify scale factor or [Copy/Reference] <1.0000>:"},
        {{"SCALE", "0,0", "R", "0"}, "Value must be positive and nonzero.", "Specify reference length <1.0000>:"},
        {{"SCALE", "0,0", "R", "abc"}, "Value must be positive and nonzero.", "Specify reference length <1.0000>:"},
        {{"SCALE", "0,0", "R", "3,3", "3,3"}, "Value must be positive and nonzero.", "Specify second point:"},
        {{"SCALE", "0,0", "R", "2", "0"}, "Value must be positive and nonzero.",
         "Specify new length or [Points] <1.0000>:"},
        {{"SCALE", "0,0", "R", "2", "abc"}, "Requires numeric distance, second point, or option keyword.",
         "Specify new length or [Points] <1.0000>:"},
        {{"SCALE", "0,0", "R", "2", "P", "1,1", "1,1"}, "Value must be positive and nonzero.",
         "Specify new length or [Points] <1.0000>:"},
    };
    ExpectRefusals(refusals, {Line});
    ExpectPointNear(Line->GetStartPoint(), {1, 0, 0}, 0.0);
}

TEST_F(RotateScaleCommandTest, EnterAtAPointOnlyQuestionAsksAgainSilently)
{
    RunOnLine({"ROTATE", "", "0,0", "R", "1,1"});
    const size_t said = CommandLine.History().size();
    Type("");
    EXPECT_EQ(CommandLine.History().size(), said);
    EXPECT_EQ(CommandLine.PromptText(), "Specify second point:");
    Registry->CancelCommand();
}

TEST_F(RotateScaleCommandTest, CopyTurnsOrScalesCopiesAndTogglingTwiceWorksOnTheOriginals)
{
    struct TCase {
        const char* Name;
        std::vector<const char*> Script;
        const char* Said;
        const char* Step;
        TPoint3D CopyStart;
    };
    const TCase cases[] = {
        {"RotateCopy", {"ROTATE", "0,0", "C", "90"}, "Rotating a copy of the selected objects.", "Rotate copy",
         {0, 1, 0}},
        {"ScaleCopy", {"SCALE", "0,0", "C", "3"}, "Scaling a copy of the selected objects.", "Scale copy", {3, 0, 0}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        RunOnLine(c.Script);
        EXPECT_TRUE(HistoryHas(c.Said, CommandLineDefaultColor));
        ASSERT_EQ(Canvas.Objects->Count(), 2);
        ExpectPointNear(StartOf(0), {1, 0, 0}, 0.0);
        ExpectPointNear(StartOf(1), c.CopyStart, 1e-12);
        EXPECT_TRUE(Line->Selected);
        ASSERT_EQ(Canvas.UndoManager->UndoCount(), 1);
        EXPECT_EQ(Canvas.UndoManager->UndoDescription(), c.Step);
        Canvas.Undo();
        EXPECT_EQ(Canvas.Objects->Count(), 1);
        Canvas.UndoManager->Clear();
    }
    RunOnLine({"ROTATE", "0,0", "C", "C", "90"});
    EXPECT_TRUE(HistoryHas("Rotating the selected objects.", CommandLineDefaultColor));
    EXPECT_EQ(Canvas.Objects->Count(), 1);
    ExpectPointNear(Line->GetStartPoint(), {0, 1, 0}, 1e-12);
}

TEST_F(RotateScaleCommandTest, LockedObjectsStayUnlessCopied)
{
    auto point = TAECC_POINT::CreateAt(&Canvas, {5, 0, 0});
    point->LockPoint = true;
    TDrawObject* locked = Canvas.AddObject(std::move(point));
    Canvas.UndoManager->Clear();
    for (const char* command : {"ROTATE", "SCALE"}) {
        SCOPED_TRACE(command);
        Canvas.SelectObject(locked);
        RunOnLine({command, "0,0", "2"});
        EXPECT_TRUE(HistoryHas("1 locked object(s) left unchanged - unlock in Properties to edit.", 0xFF));
        ExpectPointNear(locked->GetPoint(0), {5, 0, 0}, 0.0);
        EXPECT_FALSE(locked->Selected);
    }
    ExpectPointNear(Line->GetStartPoint(), Polar(2, 2), 1e-12);
    // A copy of a locked object is a new object.
    Canvas.ClearSelection();
    Canvas.SelectObject(locked);
    Answer({"SCALE", "0,0", "C", "2"});
    ASSERT_EQ(Canvas.Objects->Count(), 3);
    TDrawObject* copy = Canvas.Objects->Get(2);
    ExpectPointNear(copy->GetPoint(0), {10, 0, 0}, 1e-12);
    EXPECT_TRUE(copy->IsLocked());
    int32_t lockedNotices = 0;
    for (const TCommandHistoryLine& line : CommandLine.History())
        lockedNotices += line.Text.find("locked object(s)") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lockedNotices, 2);
    ExpectPointNear(locked->GetPoint(0), {5, 0, 0}, 0.0);
}

TEST_F(RotateScaleCommandTest, EscapeChangesNothing)
{
    for (const char* command : {"ROTATE", "SCALE"}) {
        SCOPED_TRACE(command);
        RunOnLine({command, "0,0"});
        Registry->CancelCommand();
        EXPECT_EQ(LastHistory(), "*Cancel*");
        EXPECT_EQ(CommandLine.History().back().Color, 0xFF);
        EXPECT_EQ(Canvas.GhostDragMode, TCADCanvas::gdmNone);
        EXPECT_EQ(Canvas.UndoManager->UndoCount(), 0);
        ExpectPointNear(Line->GetStartPoint(), {1, 0, 0}, 0.0);
    }
}

TEST_F(RotateScaleCommandTest, UndoAndRedoGiveBackEachRunExactly)
{
    const std::vector<std::vector<std::string>> runs = {{"ROTATE", "3,4", "37"},
                                                        {"SCALE", "1e6,2e6", "R", "3", "7"},
                                                        {"ROTATE", "0,0", "C", "R", "10", "80"},
                                                        {"SCALE", "2,2", "C", "0.3"}};
    for (const std::vector<std::string>& run : runs) {
        SCOPED_TRACE(run.front() + " " + run.back());
        Canvas.SelectObject(Line);
        ExpectUndoRedoExact(run);
    }
}

TEST_F(RotateScaleCommandTest, CopiesMadeInsideAnOpenUndoGroupAreTheGroupsAlone)
{
    Canvas.BeginUndoGroup("Outer");
    RunOnLine({"ROTATE", "0,0", "C", "90"});
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 0);
    Canvas.EndUndoGroup();
    ASSERT_EQ(Canvas.UndoManager->UndoCount(), 1);
    EXPECT_EQ(Canvas.UndoManager->UndoDescription(), "Outer");
    Canvas.Undo();
    EXPECT_EQ(Canvas.Objects->Count(), 1);
}

} // namespace
} // namespace ordax
