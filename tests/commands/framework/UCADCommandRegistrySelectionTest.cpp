// Object selection prompts driven through the registry: windows, implied
// boxes, fences and polygons, remove mode, Last, Previous, groups, handles,
// and the words a command's own object prompt keeps for itself.

#include "commands/framework/UCADCommandRegistry.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UCADCanvasOwned.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UCADGroups.h"
#include "core/model/ULayers.h"
#include "core/render/USelectionManager.h"
#include "entities/basic/UCADLine.h"
#include "tests/commands/framework/CommandProbes.h"
#include "ui/main/UCADCommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ordax {
namespace {

using test::TProbeLog;

constexpr int32_t Red = 0xFF;

class SelectionPromptTest : public testing::Test {
protected:
    TCADCanvas Canvas;
    TCADCommandLine CommandLine;
    TCommandContext Context;
    std::unique_ptr<TCADCommandRegistry> Registry;
    TDrawObject* Low = nullptr;  // (1,1)-(5,1)
    TDrawObject* High = nullptr; // (3,3)-(20,3)

    void SetUp() override
    {
        test::PrepareProbeCanvas(Canvas);
        Canvas.PickFirst = 0;
        Low = AddLine(TPoint3D{1, 1, 0}, TPoint3D{5, 1, 0});
        High = AddLine(TPoint3D{3, 3, 0}, TPoint3D{20, 3, 0});
        Context.Canvas = &Canvas;
        Context.CommandLine = &CommandLine;
        Registry = std::make_unique<TCADCommandRegistry>(Context);
        Registry->Register("SELECT", "", "Test", "Asks for objects", MakeCommand<test::TSelectProbe>);
    }
    void TearDown() override
    {
        Registry.reset();
        EXPECT_EQ(TProbeLog::Alive, 0);
    }

    TDrawObject* AddLine(const TPoint3D& a, const TPoint3D& b)
    {
        return Canvas.AddObject(std::make_unique<TCADLine>(&Canvas, a, b));
    }
    void Type(const std::string& line) { Registry->ProcessInputLine(line); }
    std::string LastHistory() const { return CommandLine.History().empty() ? "" : CommandLine.History().back().Text; }
    std::string Prompt() const { return CommandLine.PromptText(); }
};

TEST_F(SelectionPromptTest, TheWindowKeywordForcesAWindowWhateverTheDirection)
{
    Type("SELECT");
    EXPECT_EQ(Prompt(), "Select objects:");
    Type("W");
    EXPECT_EQ(Prompt(), "Specify first corner:");
    Type("6,6");
    EXPECT_EQ(Prompt(), "Specify opposite corner:");
    Type("0,0");
    EXPECT_EQ(LastHistory(), "1 found, 1 total");
    EXPECT_TRUE(Low->GetSelected());
    EXPECT_FALSE(High->GetSelected());
    EXPECT_EQ(Prompt(), "Select objects:");
    EXPECT_EQ(Registry->SelectionMode(), ssmNone);
}

TEST_F(SelectionPromptTest, AnObjectThePromptsFilterRefusesIsNotPickedAndTheFilterEndsWithTheCommand)
{
    Type("SELECT");
    Canvas.SetPickFilter({}, -1, [this](TDrawObject* object) { return object == High; }, "Only the upper line.");
    Type("2,1");
    EXPECT_FALSE(Low->GetSelected());
    EXPECT_EQ(Registry->SelectionMode(), ssmNone);
    EXPECT_EQ(Prompt(), "Select objects:");
    Type("10,3");
    EXPECT_TRUE(High->GetSelected());
    EXPECT_TRUE(Canvas.PickFilterActive);
    Type("");
    EXPECT_FALSE(Canvas.PickFilterActive);
}

TEST_F(SelectionPromptTest, AnImpliedBoxToTheLeftIsACrossing)
{
    Type("SELECT");
    Type("8,5"); // empty space: the first corner
    EXPECT_EQ(Registry->SelectionMode(), ssmImpliedBox);
    EXPECT_EQ(Prompt(), "Specify opposite corner:");
    Type("4,0");
    EXPECT_EQ(LastHistory(), "2 found, 2 total");
}

TEST_F(SelectionPromptTest, AnImpliedBoxToTheRightIsAWindow)
{
    Type("SELECT");
    Type("4,-1");
    Type("8,5");
    EXPECT_EQ(LastHistory(), "0 found, 0 total");
}

TEST_F(SelectionPromptTest, EnterEndsAFenceAndSelectsOnlyWithTwoPoints)
{
    Type("SELECT");
    Type("F");
    EXPECT_EQ(Prompt(), "Specify first fence point:");
    Type("4,0");
    EXPECT_EQ(Prompt(), "Specify next fence point or [Undo]:");
    Type("");
    EXPECT_EQ(Registry->SelectionMode(), ssmNone);
    EXPECT_EQ(Canvas.Selection->Count(), 0);
    EXPECT_TRUE(Registry->IsCommandRunning()); // Enter ended the fence, not the command
    Type("F");
    Type("4,0");
    Type("4,5");
    Type("");
    EXPECT_EQ(LastHistory(), "2 found, 2 total");
}

TEST_F(SelectionPromptTest, UndoInAPolygonWithoutPointsShowsThePromptAgain)
{
    Type("SELECT");
    Type("WP");
    Type("U");
    EXPECT_EQ(Prompt(), "First polygon point:");
    Type("0,0");
    Type("10,0");
    Type("U");
    EXPECT_EQ(Prompt(), "Specify endpoint of line or [Undo]:");
    Type("nonsense");
    EXPECT_EQ(LastHistory(), "Invalid point.");
    EXPECT_EQ(CommandLine.History().back().Color, Red);
}

TEST_F(SelectionPromptTest, RemoveModeTakesPickedObjectsOut)
{
    Type("SELECT");
    Type("3,1");
    EXPECT_EQ(LastHistory(), "1 found, 1 total");
    Type("R");
    EXPECT_EQ(Prompt(), "Remove objects:");
    Type("3,1");
    EXPECT_EQ(LastHistory(), "1 removed, 0 total");
    Type("A");
    EXPECT_EQ(Prompt(), "Select objects:");
    Type("ALL");
    EXPECT_EQ(LastHistory(), "2 found, 2 total");
}

TEST_F(SelectionPromptTest, LastSkipsObjectsOnLockedOrFrozenLayers)
{
    TLayer* locked = Canvas.EnsureLayer("Locked");
    locked->SetLocked(true);
    auto line = std::make_unique<TCADLine>(&Canvas, TPoint3D{0, 10, 0}, TPoint3D{5, 10, 0});
    line->SetLayer(locked);
    Canvas.AddObject(std::move(line));
    Type("SELECT");
    Type("LAST");
    EXPECT_EQ(LastHistory(), "1 found, 1 total");
    EXPECT_TRUE(High->GetSelected());
}

TEST_F(SelectionPromptTest, PreviousSelectsTheLastClosedSelection)
{
    Type("SELECT");
    Type("P");
    EXPECT_EQ(LastHistory(), "No previous selection set.");
    Type("3,1");
    Type("");
    EXPECT_EQ(TProbeLog::Events.back(), "input ");
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Registry->PreviousSelection(), (std::vector<std::string>{Low->handle}));
    Type("SELECT"); // PICKFIRST 0 cleared the selection
    EXPECT_EQ(Canvas.Selection->Count(), 0);
    Type("PREVIOUS");
    EXPECT_EQ(LastHistory(), "1 found, 1 total");
}

TEST_F(SelectionPromptTest, AGroupNameSelectsItsMembers)
{
    TCADGroup* group = Canvas.DrawingVars->Groups().Add("Pair");
    group->AddMember(Low->handle);
    group->AddMember(High->handle);
    Type("SELECT");
    Type("G");
    EXPECT_EQ(Prompt(), "Enter group name:");
    Type("pair");
    EXPECT_EQ(LastHistory(), "2 found, 2 total");
    Type("GROUP");
    Type("Missing");
    EXPECT_EQ(LastHistory(), "Group \"Missing\" not found.");
}

TEST_F(SelectionPromptTest, HandlesAddObjectsOrAnswerACommandsOwnPrompt)
{
    Type("SELECT");
    Type("handle:" + High->handle);
    EXPECT_EQ(LastHistory(), "1 found, 1 total");
    Type("HANDLE:FFFFF");
    EXPECT_EQ(LastHistory(), "No object with handle FFFFF.");
    Type("");
    Type("SELECT Select polyline:");
    Type("HANDLE:" + Low->handle + "@10,5");
    EXPECT_EQ(TProbeLog::Events.back(), "click 10,5 button 0 forced " + Low->handle);
    EXPECT_EQ(Canvas.ForcedPick, nullptr);
    Type("HANDLE:" + Low->handle);
    EXPECT_EQ(TProbeLog::Events.back(), "click 3,1 button 0 forced " + Low->handle);
    EXPECT_EQ(Prompt(), "Select polyline:");
}

TEST_F(SelectionPromptTest, AQuestionMarkIsHelpOnlyAtASelectionPrompt)
{
    Type("SELECT");
    Type("?");
    ASSERT_GE(CommandLine.History().size(), 2u);
    EXPECT_EQ(CommandLine.History()[CommandLine.History().size() - 2].Text, "*Invalid selection*");
    EXPECT_EQ(Prompt(), "Select objects:");
    Type("");
    Type("SELECT Select polyline or [Close]:");
    Type("?");
    EXPECT_EQ(TProbeLog::Events.back(), "input ?");
    Type("c"); // the prompt's own option, not Crossing
    EXPECT_EQ(TProbeLog::Events.back(), "input c");
    EXPECT_EQ(Registry->SelectionMode(), ssmNone);
}

TEST_F(SelectionPromptTest, ARightClickIsEnterAndEndsTheSelection)
{
    Type("SELECT");
    Type("3,1");
    Canvas.SelectRemoveMode = true;
    Canvas.OnMouseDown(Canvas, mbRight, 0, 5, 5);
    EXPECT_EQ(TProbeLog::Events.back(), "input ");
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_FALSE(Canvas.SelectRemoveMode);
}

TEST_F(SelectionPromptTest, ClicksInAWindowSubModeAddCorners)
{
    Type("SELECT");
    Type("C");
    Canvas.CursorWorld = TPoint3D{0, 0, 0};
    Canvas.OnMouseDown(Canvas, mbLeft, 0, 0, 300);
    EXPECT_TRUE(Canvas.ClickHandled);
    Canvas.OnMouseMove(Canvas, 0, 40, 260);
    EXPECT_EQ(Canvas.PromptAreaMode, 1); // crossing style
    Canvas.CursorWorld = TPoint3D{4, 4, 0};
    Canvas.OnMouseDown(Canvas, mbLeft, 0, 40, 260);
    EXPECT_EQ(LastHistory(), "2 found, 2 total");
}

} // namespace
} // namespace ordax
