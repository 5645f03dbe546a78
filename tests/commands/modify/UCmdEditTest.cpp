// The editing commands' shared toolkit: typed displacements, keyword
// matching with and without blanks, prompt defaults, unique civil names and
// the undo group that folds a run's own records only.

#include "commands/modify/UCmdEdit.h"

#include "canvas/UCADCanvas.h"
#include "civil/alignments/UAECC_ALIGNMENT.h"
#include "commands/modify/UCommandUndoGroup.h"
#include "commands/modify/UOptionPromptCmd.h"
#include "core/model/UUndo.h"
#include "entities/basic/UCADLine.h"
#include "support/ConcreteEntity.h"

#include <gtest/gtest.h>

#include <numbers>

namespace ordax {
namespace {

// A keyword-prompt command with nothing of its own.
struct TOptionPromptProbe : TOptionPromptCmd {
    using TOptionPromptCmd::TOptionPromptCmd;
    void Execute(const std::string&) override {}
};

TEST(ParseDisplacementTextTest, TwoOrThreeNumbersWithAnOptionalAtSign)
{
    struct TCase {
        const char* Text;
        bool Read;
        TPoint3D P;
    };
    const TCase cases[] = {
        {"10,5", true, {10, 5, 0}},     {"10,5,0", true, {10, 5, 0}}, {"@10,5", true, {10, 5, 0}},
        {" @-1.5, 2e3 ,7", true, {-1.5, 2000, 7}}, {"10", false, {}}, {"1,2,3,4", false, {}},
        {"1,,2", false, {}},            {"1,x", false, {}},            {"", false, {}},
        {"@@1,2", false, {}},           {"1,nan", false, {}},          {"1;2", false, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        TPoint3D p{9, 9, 9};
        EXPECT_EQ(ParseDisplacementText(c.Text, p), c.Read);
        EXPECT_EQ(p.x, c.P.x);
        EXPECT_EQ(p.y, c.P.y);
        EXPECT_EQ(p.z, c.P.z);
    }
}

TEST(ModifyKeywordTest, ModeWordsAndOptionMatchingIgnoringBlanks)
{
    for (const char* word : {"O", "mo", " MOD ", "mode"})
        EXPECT_TRUE(IsModeKeyword(word)) << word;
    for (const char* word : {"M", "MODES", "OM", ""})
        EXPECT_FALSE(IsModeKeyword(word)) << word;

    TCADCanvas canvas;
    TCommandContext context;
    context.Canvas = &canvas;
    TOptionPromptProbe command(context);
    command.PromptKeyword("Select:", "Undo/Polyline/Distance/Angle/Trim/mEthod/Multiple");
    EXPECT_EQ(command.MatchOption(" m "), "Multiple");
    EXPECT_EQ(command.MatchOption("me"), "mEthod");
    EXPECT_EQ(command.MatchOption("METH"), "mEthod");
    EXPECT_EQ(command.MatchOption("x"), "");
    EXPECT_TRUE(command.ClaimsKeyword("u"));
    command.PromptKeyword("Select:", "Boundary edges/Crossing");
    for (const char* word : {"B", "bound", "BOUNDARYEDGES", "boundary edges", "Boundary Ed"})
        EXPECT_EQ(command.MatchOption(word), "Boundary edges") << word;
    EXPECT_EQ(command.MatchOption("boundary edgesx"), "");
}

TEST(ModifyPromptTextTest, AnglesPointsAndLengthsInTheDrawingsUnits)
{
    TCADCanvas canvas;
    canvas.SetAUprec(2);
    EXPECT_EQ(FormatPromptAngle(canvas, std::numbers::pi / 2, false, false), "90.00");
    EXPECT_EQ(FormatPromptAngle(canvas, -std::numbers::pi / 2, true, false), "270.00");
    EXPECT_EQ(FormatPromptAngle(canvas, 2 * std::numbers::pi - 1e-9, true, false), "0.00");
    canvas.SetAngDir(1);
    EXPECT_EQ(FormatPromptAngle(canvas, std::numbers::pi / 2, true, false), "270.00");
    EXPECT_EQ(FormatPromptAngle(canvas, std::numbers::pi / 2, false, true), "90.00");
    EXPECT_EQ(FormatPromptPoint(canvas, {1, 2.5, -3}), "1.0000, 2.5000, -3.0000");
    EXPECT_EQ(FormatPromptLinear(canvas, 2.0 / 3.0), "0.6667");
    EXPECT_EQ(FormatPlainNumber(1.5), "1.5");
    EXPECT_EQ(YesNoText(false), "No");
}

TEST(MakeCivilNameUniqueTest, CopiedAlignmentsCountUpAndOtherObjectsKeepTheirNames)
{
    TCADCanvas canvas;
    auto original = std::make_unique<test::TConcrete<TAECC_ALIGNMENT>>(&canvas);
    original->SetName("Road");
    canvas.AddObject(std::move(original));
    // Names are compared without regard to letter case.
    for (const char* expected : {"road (1)", "road (2)"}) {
        auto copy = std::make_unique<test::TConcrete<TAECC_ALIGNMENT>>(&canvas);
        copy->SetName("road");
        MakeCivilNameUnique(canvas, *copy);
        EXPECT_EQ(copy->GetName(), expected);
        canvas.AddObject(std::move(copy));
    }
    TCADLine line(&canvas, {0, 0, 0}, {1, 0, 0});
    const std::string before = line.GetName();
    MakeCivilNameUnique(canvas, line);
    EXPECT_EQ(line.GetName(), before);
}

TEST(CommandUndoGroupTest, FoldsOnlyItsOwnNewestRecords)
{
    TCADCanvas canvas;
    auto add = [&](double x) {
        const int64_t before = canvas.UndoManager->LastPushSerial();
        canvas.AddObject(std::make_unique<TCADLine>(&canvas, TPoint3D{x, 0, 0}, TPoint3D{x + 1, 0, 0}));
        return canvas.UndoManager->LastPushSerial() != before ? canvas.UndoManager->LastPushSerial() : 0;
    };
    // Its own records only: one step.
    TCommandUndoGroup group(canvas, "Copy");
    group.Add(add(0));
    group.Add(add(1));
    group.Add(0);
    group.Commit();
    EXPECT_EQ(canvas.UndoManager->UndoCount(), 1);
    EXPECT_EQ(canvas.UndoManager->UndoDescription(), "Copy");
    // Another record in between: all stay separate, none is lost.
    group.Add(add(2));
    add(3);
    group.Add(add(4));
    group.Commit();
    EXPECT_EQ(canvas.UndoManager->UndoCount(), 4);
    // UndoLast takes back only the group's own newest record.
    group.Add(add(5));
    add(6);
    EXPECT_FALSE(group.UndoLast());
    EXPECT_EQ(canvas.Objects->Count(), 7);
    group.Add(add(7));
    EXPECT_TRUE(group.UndoLast());
    EXPECT_EQ(canvas.Objects->Count(), 7);
    EXPECT_FALSE(group.UndoLast());
}

TEST(OptionPromptUndoStepTest, TakesBackTheRunsOwnStepsAndThenSaysSo)
{
    TCADCanvas canvas;
    TCommandContext context;
    context.Canvas = &canvas;
    TOptionPromptProbe command(context);
    auto add = [&](double x) {
        canvas.AddObject(std::make_unique<TCADLine>(&canvas, TPoint3D{x, 0, 0}, TPoint3D{x + 1, 0, 0}));
        return canvas.UndoManager->NewestUndoSerial();
    };
    command.RecordStep(add(0));
    command.RecordStep(add(1));
    EXPECT_EQ(command.UndoCount(), 2);
    command.UndoStep();
    EXPECT_EQ(canvas.Objects->Count(), 1);
    add(2); // not the command's
    command.UndoStep();
    EXPECT_EQ(canvas.Objects->Count(), 2);
    EXPECT_EQ(command.UndoCount(), 0);
}

} // namespace
} // namespace ordax
