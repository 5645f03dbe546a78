// MOVE and COPY typed through the real registry on a real canvas: their
// prompts and keywords, locked objects, the copy modes and arrays, and the
// undo steps each run leaves.

#include "commands/modify/UMoveCopyCmd.h"

#include "EditCommandTesting.h"
#include "civil/UAECC_POINT.h"
#include "core/model/UUndo.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

class MoveCopyCommandTest : public test::EditCommandTest {
protected:
    void SetUp() override
    {
        EditCommandTest::SetUp();
        LastMoveDisplacement = LastCopyDisplacement = TPoint3D{};
        Vars.SetValue("COPYMODE", 0);
    }

    std::vector<double> StartXs() const
    {
        std::vector<double> xs;
        for (int32_t i = 0; i < Canvas.Objects->Count(); ++i)
            xs.push_back(StartOf(i).x);
        return xs;
    }
};

TEST_F(MoveCopyCommandTest, MoveByTwoPointsWithAPreselectionIsOneUndoStep)
{
    TDrawObject* line = AddLine({0, 0, 0}, {10, 0, 0});
    Canvas.SelectObject(line);
    Type("MOVE");
    EXPECT_EQ(CommandLine.PromptText(), "Specify base point or [Displacement] <Displacement>:");
    Type("1,1");
    EXPECT_EQ(CommandLine.PromptText(), "Specify second point or <use first point as displacement>:");
    Type("4,5");
    EXPECT_FALSE(Registry->IsCommandRunning());
    ExpectPointNear(StartOf(0), {3, 4, 0}, 1e-12);
    ASSERT_EQ(Canvas.UndoManager->UndoCount(), 1);
    EXPECT_EQ(Canvas.UndoManager->UndoDescription(), "Move 1 object(s)");
    Canvas.Undo();
    ExpectPointNear(StartOf(0), {0, 0, 0}, 1e-12);
    EXPECT_EQ(Canvas.GhostDragMode, TCADCanvas::gdmNone);
}

TEST_F(MoveCopyCommandTest, MoveDisplacementPathsAndTheirDefaults)
{
    TDrawObject* line = AddLine({0, 0, 0}, {10, 0, 0});
    struct TCase {
        const char* Name;
        std::vector<const char*> Lines;
        TPoint3D Start;
    };
    const TCase cases[] = {
        {"EnterAtSecondPointUsesTheBasePoint", {"MOVE", "5,5,0", ""}, {5, 5, 0}},
        {"TypedDisplacement", {"MOVE", "D", "@2,3"}, {7, 8, 0}},
        {"EnterOffersTheLastDisplacement", {"MOVE", "", ""}, {9, 11, 0}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Canvas.SelectObject(line);
        for (const char* text : c.Lines)
            Type(text);
        EXPECT_FALSE(Registry->IsCommandRunning());
        ExpectPointNear(StartOf(0), c.Start, 1e-12);
    }
}

TEST_F(MoveCopyCommandTest, AZeroDisplacementRecordsNothingAndNothingSelectedEndsSilently)
{
    TDrawObject* line = AddLine({0, 0, 0}, {10, 0, 0});
    Canvas.SelectObject(line);
    Answer({"MOVE", "D", "0,0,0"});
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 0);
    Canvas.ClearSelection();
    Type("MOVE");
    EXPECT_EQ(CommandLine.PromptText(), "Select objects:");
    Type("");
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 0);
}

TEST_F(MoveCopyCommandTest, MoveLeavesALockedObjectWhereItIsAndSaysSoWhileCopyPlacesItsCopy)
{
    TDrawObject* line = AddLine({0, 0, 0}, {10, 0, 0});
    auto point = TAECC_POINT::CreateAt(&Canvas, {1, 1, 0});
    point->LockPoint = true;
    TDrawObject* locked = Canvas.AddObject(std::move(point));
    Canvas.SelectObject(line);
    Canvas.SelectObject(locked);
    Answer({"MOVE", "D", "5,0"});
    EXPECT_TRUE(HistoryHas("1 locked object(s) left unchanged - unlock in Properties to edit.", 0xFF));
    ExpectPointNear(StartOf(0), {5, 0, 0}, 1e-12);
    ExpectPointNear(locked->GetPoint(0), {1, 1, 0}, 1e-12);
    EXPECT_FALSE(locked->Selected);
    // COPY places a copy of it: a new object, locked once in place.
    Canvas.ClearSelection();
    Canvas.SelectObject(locked);
    Answer({"COPY", "D", "0,5"});
    ASSERT_EQ(Canvas.Objects->Count(), 3);
    ExpectPointNear(Canvas.Objects->Get(2)->GetPoint(0), {1, 6, 0}, 1e-12);
    EXPECT_TRUE(Canvas.Objects->Get(2)->IsLocked());
    ExpectPointNear(locked->GetPoint(0), {1, 1, 0}, 1e-12);
}

TEST_F(MoveCopyCommandTest, BadAnswersAreRefusedAndAskedAgain)
{
    TDrawObject* line = AddLine({0, 0, 0}, {10, 0, 0});
    const std::vector<test::TEditRefusal> refusals = {
        {{"MOVE", "X"}, "Point or option keyword required.", "Specify base point or [Displacement] <Displacement>:"},
        {{"MOVE", "D", "1,2,3,4"}, "Invalid point.", "Specify displacement <0.0000, 0.0000, 0.0000>:"},
        {{"COPY", "M"}, "Point or option keyword required.", "Specify base point or [Displacement/mOde] <Displacement>:"},
        {{"COPY", "0,0", "A", "0"}, "Value must be positive and nonzero.", "Enter number of items to array:"},
        {{"COPY", "0,0", "A", "x"}, "Value must be positive and nonzero.", "Enter number of items to array:"},
        {{"COPY", "O", "Q"}, "Invalid option keyword.", "Enter a copy mode option [Single/Multiple] <Multiple>:"},
    };
    ExpectRefusals(refusals, {line});
}

TEST_F(MoveCopyCommandTest, MultipleCopiesThenUndoLeaveTwoCopiesAsOneUndoStep)
{
    Canvas.SelectObject(AddLine({0, 0, 0}, {1, 0, 0}));
    Type("COPY");
    EXPECT_TRUE(HistoryHas("Current settings:  Copy mode = Multiple", CommandLineDefaultColor));
    Type("0,0");
    Type("10,0");
    EXPECT_EQ(CommandLine.PromptText(), "Specify second point or [Array/Exit/Undo] <Exit>:");
    Type("20,0");
    Type("30,0");
    Type("U");
    EXPECT_TRUE(Canvas.Objects->Get(0)->Selected);
    Type("");
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(StartXs(), (std::vector<double>{0, 10, 20}));
    ASSERT_EQ(Canvas.UndoManager->UndoCount(), 1);
    EXPECT_EQ(Canvas.UndoManager->UndoDescription(), "Copy");
    EXPECT_TRUE(Canvas.SelectedObjects().empty());
    Canvas.Undo();
    EXPECT_EQ(Canvas.Objects->Count(), 1);
}

TEST_F(MoveCopyCommandTest, UndoInCopyNeverTakesBackARecordThatIsNotItsOwn)
{
    TDrawObject* line = AddLine({0, 0, 0}, {1, 0, 0});
    Canvas.SelectObject(line);
    Answer({"COPY", "0,0", "10,0"});
    // Something else is recorded over the placement.
    auto other = std::make_unique<TCADLine>(&Canvas, TPoint3D{5, 5, 0}, TPoint3D{6, 6, 0});
    Canvas.AddObject(std::move(other));
    Type("U");
    EXPECT_EQ(Canvas.Objects->Count(), 3);
    Type("");
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 2);
}

TEST_F(MoveCopyCommandTest, ArraysPlaceEvenlyAlongTheSecondPointOrFitIntoIt)
{
    struct TCase {
        const char* Name;
        std::vector<const char*> Script;
        std::vector<double> Xs;
    };
    const TCase cases[] = {
        {"Spacing", {"COPY", "0,0", "A", "4", "30,0"}, {0, 30, 60, 90}},
        {"Fit", {"COPY", "0,0", "A", "4", "F", "30,0"}, {0, 10, 20, 30}},
        {"OneItemPlacesNothing", {"COPY", "0,0", "A", "1", "30,0"}, {0}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Canvas.SelectObject(AddLine({0, 0, 0}, {1, 0, 0}));
        Vars.SetValue("COPYMODE", 1);
        for (const char* text : c.Script)
            Type(text);
        EXPECT_FALSE(Registry->IsCommandRunning());
        EXPECT_EQ(StartXs(), c.Xs);
        EXPECT_EQ(Canvas.UndoManager->UndoCount(), c.Xs.size() > 1 ? 1 : 0);
        while (Canvas.Objects->Count() > 0)
            Canvas.RemoveObjectForgettingUndo(Canvas.Objects->Get(0));
        Canvas.UndoManager->Clear();
    }
}

TEST_F(MoveCopyCommandTest, CopyModesSingleAndMultiple)
{
    TDrawObject* line = AddLine({0, 0, 0}, {1, 0, 0});
    Vars.SetValue("COPYMODE", 1);
    Canvas.SelectObject(line);
    Type("COPY");
    EXPECT_TRUE(HistoryHas("Current settings:  Copy mode = Single", CommandLineDefaultColor));
    EXPECT_EQ(CommandLine.PromptText(), "Specify base point or [Displacement/mOde/Multiple] <Displacement>:");
    // Multiple for this run only.
    Answer({"M", "0,0", "10,0", "20,0"});
    EXPECT_TRUE(Registry->IsCommandRunning());
    Type("");
    EXPECT_EQ(Vars.GetValue("COPYMODE"), 1);
    EXPECT_EQ(StartXs(), (std::vector<double>{0, 10, 20}));
    // mOde Multiple sets the variable for good.
    Canvas.SelectObject(line);
    Answer({"COPY", "O", "M"});
    EXPECT_EQ(Vars.GetValue("COPYMODE"), 0);
    Registry->CancelCommand();
    // A single placement ends the run in single mode.
    Vars.SetValue("COPYMODE", 1);
    Canvas.SelectObject(line);
    Answer({"COPY", "0,0", "0,5"});
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.Objects->Count(), 4);
}

TEST_F(MoveCopyCommandTest, CopyDisplacementIsRememberedAndEscapeKeepsWhatWasPlaced)
{
    TDrawObject* line = AddLine({0, 0, 0}, {1, 0, 0});
    Canvas.SelectObject(line);
    Answer({"COPY", "D", "0,7"});
    ExpectPointNear(StartOf(1), {0, 7, 0}, 1e-12);
    Canvas.SelectObject(line);
    Answer({"COPY", "D"});
    EXPECT_EQ(CommandLine.PromptText(), "Specify displacement <0.0000, 7.0000, 0.0000>:");
    Registry->CancelCommand();
    Canvas.SelectObject(line);
    Answer({"COPY", "0,0", "0,1"});
    Registry->CancelCommand();
    EXPECT_TRUE(HistoryHas("*Cancel*", 0xFF));
    EXPECT_EQ(Canvas.Objects->Count(), 3);
    EXPECT_EQ(Canvas.GhostDragMode, TCADCanvas::gdmNone);
}

TEST_F(MoveCopyCommandTest, UndoAndRedoGiveBackEachRunExactly)
{
    // Out to survey coordinates: moving back by the negative displacement
    // would not land on the same doubles.
    TDrawObject* line = AddLine({0.1, 0.3, 0}, {1.7, 0.9, 0});
    const std::vector<std::vector<std::string>> runs = {{"MOVE", "0,0", "3,4"},
                                                        {"MOVE", "D", "2345678.123,6789012.987"},
                                                        {"COPY", "0,0", "1,1", "2,2", ""}};
    for (const std::vector<std::string>& run : runs) {
        SCOPED_TRACE(run.front());
        Canvas.SelectObject(line);
        ExpectUndoRedoExact(run);
    }
}

} // namespace
} // namespace ordax
