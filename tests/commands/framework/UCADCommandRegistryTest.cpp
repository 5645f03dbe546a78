// The dispatcher driven as a user drives it: typed lines through the real
// registry on a real canvas, with probe commands noting what reaches them.

#include "commands/framework/UCADCommandRegistry.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UCADCanvasOwned.h"
#include "commands/framework/UCADSystemVars.h"
#include "core/model/UCADDrawingVars.h"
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
using Events = std::vector<std::string>;

constexpr int32_t Red = 0xFF;

class CommandRegistryTest : public testing::Test {
protected:
    TCADCanvas Canvas;
    TCADCommandLine CommandLine;
    TCADSystemVars Vars;
    TCommandContext Context;
    std::unique_ptr<TCADCommandRegistry> Registry;

    void SetUp() override
    {
        test::PrepareProbeCanvas(Canvas);
        Context.Canvas = &Canvas;
        Context.CommandLine = &CommandLine;
        Context.SystemVars = &Vars;
        Registry = std::make_unique<TCADCommandRegistry>(Context);
        Registry->Register("LINE", "L", "Draw", "Lines", MakeCommand<test::TStepProbe>);
        Registry->Register("ARGS", "AR", "Test", "Notes its arguments", MakeCommand<test::TArgsProbe>);
        Registry->Register("UNDO", "U", "Edit", "Takes back", MakeCommand<test::TArgsProbe>);
        Registry->Register("WIDTH", "", "Test", "Asks for a value", MakeCommand<test::TValueProbe>);
        Registry->Register("FAIL", "", "Test", "Fails", MakeCommand<test::TFailingProbe>);
        Registry->Register("SCRIPT", "", "Test", "Runs a line", MakeCommand<test::TScriptProbe>);
        Registry->Register("PENDING", "", "Test", "Hands a line on", MakeCommand<test::TPendingProbe>);
        Registry->Register("SETVAR", "", "Tools", "Sets a variable", MakeCommand<test::TArgsProbe>);
    }
    void TearDown() override
    {
        Registry.reset();
        EXPECT_EQ(TProbeLog::Alive, 0) << "a command was never freed";
    }

    void Type(const std::string& line) { Registry->ProcessInputLine(line); }
    const Events& Seen() const { return TProbeLog::Events; }
    std::string LastHistory() const { return CommandLine.History().empty() ? "" : CommandLine.History().back().Text; }
};

TEST_F(CommandRegistryTest, LineWordsAreFedOneByOneAndTheCommandKeepsRunning)
{
    Type("LINE 0,0 10,0 10,10");
    EXPECT_EQ(Seen(), (Events{"execute 0,0 10,0 10,10", "point 0,0 typed", "point 10,0 typed", "point 10,10 typed"}));
    ASSERT_TRUE(Registry->IsCommandRunning());
    EXPECT_EQ(CommandLine.PromptText(), "Specify next point or [Close/Undo]:");
    EXPECT_TRUE(CommandLine.CommandActive());
    EXPECT_TRUE(Canvas.LastPointValid);
    EXPECT_DOUBLE_EQ(Canvas.LastPoint.y, 10.0);
}

TEST_F(CommandRegistryTest, AKeywordOfTheRunningCommandIsAnAnswer)
{
    Type("LINE 0,0 10,0 10,10 C");
    EXPECT_EQ(Seen().back(), "input C");
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(CommandLine.PromptText(), "Command:");
    EXPECT_FALSE(CommandLine.CommandActive());
}

TEST_F(CommandRegistryTest, AFullCommandNameInterruptsAndAnAliasDoesNot)
{
    Type("LINE 0,0");
    Type("AR x"); // an alias is an answer
    EXPECT_EQ(Seen().back(), "input x");
    Type("ARGS y");
    EXPECT_EQ(Seen(), (Events{"execute 0,0", "point 0,0 typed", "input AR", "input x", "cancel", "args y"}));
    EXPECT_FALSE(Registry->IsCommandRunning());
    bool cancelShown = false;
    for (const TCommandHistoryLine& line : CommandLine.History())
        cancelShown = cancelShown || (line.Text == "*Cancel*" && line.Color == Red);
    EXPECT_TRUE(cancelShown);
}

TEST_F(CommandRegistryTest, AKeywordThatNamesACommandInterruptsOnlyWithMoreWords)
{
    Type("LINE 0,0");
    Type("UNDO");
    EXPECT_EQ(Seen().back(), "input UNDO");
    ASSERT_TRUE(Registry->IsCommandRunning());
    Type("UNDO 1");
    EXPECT_EQ(Seen().back(), "args 1");
    EXPECT_FALSE(Registry->IsCommandRunning());
}

TEST_F(CommandRegistryTest, DotAndUnderscorePrefixesAndUndefinedCommands)
{
    struct TCase {
        const char* Line;
        bool Runs;
    };
    const TCase defined[] = {
        {"._ARGS a", true}, {"_.ARGS a", true}, {"_ARGS a", true}, {".ARGS a", true}, {"_", false}};
    for (const TCase& c : defined) {
        SCOPED_TRACE(c.Line);
        TProbeLog::Events.clear();
        Type(c.Line);
        EXPECT_EQ(!Seen().empty() && Seen().back() == "args a", c.Runs);
    }
    ASSERT_TRUE(Registry->Undefine("args"));
    const TCase undefined[] = {
        {"ARGS a", false}, {"_ARGS a", false}, {"AR a", false}, {".ARGS a", true}, {"_.ARGS a", true}};
    for (const TCase& c : undefined) {
        SCOPED_TRACE(c.Line);
        TProbeLog::Events.clear();
        Type(c.Line);
        EXPECT_EQ(!Seen().empty() && Seen().back() == "args a", c.Runs);
        if (!c.Runs) {
            EXPECT_EQ(LastHistory().rfind("Unknown command: ", 0), 0u);
        }
    }
    EXPECT_EQ(Registry->LastName(), ".ARGS");
    EXPECT_TRUE(Registry->Redefine("_ARGS"));
    EXPECT_FALSE(Registry->Undefine("AR")); // aliases are no command names
    Type("AR b");
    EXPECT_EQ(Seen().back(), "args b");
}

TEST_F(CommandRegistryTest, ALaterAliasRegistrationWins)
{
    Registry->Register("FIRST", "ZZ", "Test", "", MakeCommand<test::TArgsProbe>);
    Registry->Register("SECOND", "zz, ,", "Test", "", MakeCommand<test::TArgsProbe>);
    ASSERT_NE(Registry->FindCommand("ZZ"), nullptr);
    EXPECT_EQ(Registry->FindCommand("zz")->Name, "SECOND");
    Registry->Register("first", "", "Other", "", MakeCommand<test::TValueProbe>);
    EXPECT_EQ(Registry->FindCommand("FIRST")->Group, "Test"); // the first registration stays
}

TEST_F(CommandRegistryTest, AnEmptyLineRepeatsTheLastCommandWithoutItsArguments)
{
    Type("ARGS hello");
    Type("");
    EXPECT_EQ(Seen(), (Events{"args hello", "args "}));
}

TEST_F(CommandRegistryTest, AnEmptyLineIsEnterForTheRunningCommand)
{
    Type("LINE 1,1");
    Type("");
    EXPECT_EQ(Seen().back(), "input ");
    EXPECT_FALSE(Registry->IsCommandRunning());
}

TEST_F(CommandRegistryTest, AnUnknownWordIsReportedInRed)
{
    Type("FROB 1");
    ASSERT_FALSE(CommandLine.History().empty());
    EXPECT_EQ(CommandLine.History().back().Text, "Unknown command: FROB");
    EXPECT_EQ(CommandLine.History().back().Color, Red);
    EXPECT_FALSE(Registry->Accepted);
    EXPECT_EQ(CommandLine.PromptText(), "Command:");
}

TEST_F(CommandRegistryTest, ASystemVariableNameRunsSetvar)
{
    Type("fillmode 0");
    EXPECT_EQ(Seen(), (Events{"args fillmode 0"}));
    EXPECT_TRUE(Registry->Accepted);
}

TEST_F(CommandRegistryTest, TheRecentListHoldsTenNamesNewestFirstEachOnce)
{
    for (int i = 0; i < 12; ++i)
        Registry->Register("CMD" + std::to_string(i), "", "Test", "", MakeCommand<test::TArgsProbe>);
    for (int i = 0; i < 12; ++i)
        Type("CMD" + std::to_string(i));
    Type("cmd5");
    const std::vector<std::string>& recent = Registry->Recent();
    ASSERT_EQ(recent.size(), 10u);
    EXPECT_EQ(recent[0], "CMD5");
    EXPECT_EQ(recent[1], "CMD11");
    EXPECT_EQ(std::count(recent.begin(), recent.end(), "CMD5"), 1);
    EXPECT_EQ(std::count(recent.begin(), recent.end(), "CMD1"), 0);
}

TEST_F(CommandRegistryTest, EscapeCancelsTheRunningCommand)
{
    Type("LINE 0,0");
    Registry->CancelCommand();
    EXPECT_EQ(Seen().back(), "cancel");
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(CommandLine.PromptText(), "Command:");
    EXPECT_FALSE(Canvas.OnMouseDown); // the canvas's own handlers are back
}

TEST_F(CommandRegistryTest, AFilterRefusesACommandWithoutAMessage)
{
    Context.CommandFilter = [](const std::string& name, const std::string&) { return name != "ARGS"; };
    const size_t lines = CommandLine.History().size();
    Type("ARGS x");
    EXPECT_TRUE(Seen().empty());
    EXPECT_TRUE(Registry->Refused);
    EXPECT_FALSE(Registry->Accepted);
    EXPECT_EQ(CommandLine.History().size(), lines);
}

TEST_F(CommandRegistryTest, PickFirstDecidesWhetherTheSelectionSurvivesACommandStart)
{
    TDrawObject* line = Canvas.AddObject(std::make_unique<TCADLine>(&Canvas, TPoint3D{1, 1, 0}, TPoint3D{5, 1, 0}));
    Canvas.Selection->Add(line);
    Canvas.PickFirst = 1;
    Type("ARGS");
    EXPECT_EQ(Canvas.Selection->Count(), 1);
    Canvas.PickFirst = 0;
    Type("ARGS");
    EXPECT_EQ(Canvas.Selection->Count(), 0);
}

TEST_F(CommandRegistryTest, ANumberAtABasePointPromptIsADistanceTowardTheCursor)
{
    Type("LINE 2,3");
    Canvas.CursorWorld = TPoint3D{2, 13, 0};
    Type("5");
    EXPECT_EQ(Seen().back(), "point 2,8 typed");
    Canvas.CursorWorld = Canvas.LastPoint; // no direction: no point
    Type("5");
    EXPECT_EQ(Seen().back(), "input 5");
}

TEST_F(CommandRegistryTest, ACommandFollowingTheMouseSeesTheCursorPointOfThisMove)
{
    Registry->Register("HOVER", "", "Test", "Follows the cursor", MakeCommand<test::THoverProbe>);
    Type("HOVER");
    for (const TPoint& at : {TPoint{50, 60}, TPoint{120, 80}}) {
        SCOPED_TRACE(fmt::format("mouse at {},{}", at.X, at.Y));
        Canvas.MouseMove(0, at.X, at.Y);
        const TPoint3D expected = Canvas.ScreenToWorld(at);
        EXPECT_EQ(Seen().back(), fmt::format("move {},{}", Canvas.CursorWorld.x, Canvas.CursorWorld.y));
        EXPECT_NEAR(Canvas.CursorWorld.x, expected.x, 1e-9);
        EXPECT_NEAR(Canvas.CursorWorld.y, expected.y, 1e-9);
    }
}

TEST_F(CommandRegistryTest, ThePromptsBaseIsTheLastPointOnlyAtABasePointPrompt)
{
    TPoint3D base;
    bool hasBase = true;
    Type("LINE");
    EXPECT_TRUE(Canvas.PromptBase(base, hasBase));
    EXPECT_FALSE(hasBase);
    Type("2,3");
    ASSERT_TRUE(Canvas.PromptBase(base, hasBase));
    EXPECT_TRUE(hasBase);
    EXPECT_EQ(base.x, 2.0);
    EXPECT_EQ(base.y, 3.0);
    Type("");
    Canvas.PointPickActive = true; // with another taker of points, the ended prompt leaves nothing
    EXPECT_FALSE(Canvas.PromptBase(base, hasBase));
}

TEST_F(CommandRegistryTest, ABasePointPromptDrawsTheRubberBandFromTheLastPointUntilTheCommandEnds)
{
    Type("LINE");
    EXPECT_FALSE(Canvas.RubberBandOn) << "the first point counts from nothing";
    Type("2,3");
    ASSERT_TRUE(Canvas.RubberBandOn);
    EXPECT_EQ(Canvas.RubberBandFrom.x, 2.0);
    EXPECT_EQ(Canvas.RubberBandFrom.y, 3.0);
    Type("5,3");
    EXPECT_EQ(Canvas.RubberBandFrom.x, 5.0);
    Type("");
    EXPECT_FALSE(Canvas.RubberBandOn);
}

TEST_F(CommandRegistryTest, APromptsReferenceGivesTheCursorWidthAndHeightFromIt)
{
    Registry->Register("CORNER", "", "Test", "Asks for a turned box", MakeCommand<test::TCornerProbe>);
    Type("CORNER");
    EXPECT_NE(Canvas.DynLayoutNow(), 2);
    Type("4,1");
    TPoint3D base;
    bool hasBase = false;
    ASSERT_TRUE(Canvas.PromptBase(base, hasBase));
    EXPECT_EQ(base.x, 4.0);
    EXPECT_EQ(base.y, 1.0);
    EXPECT_EQ(Canvas.DynLayoutNow(), 2);
    EXPECT_DOUBLE_EQ(Canvas.DynRectangleAngle, 0.5);
}

TEST_F(CommandRegistryTest, ANumberAtAValuePromptIsTheValue)
{
    Type("WIDTH");
    Type("10");
    EXPECT_EQ(Seen(), (Events{"value 10 typed"}));
    EXPECT_FALSE(Canvas.PickTyped); // set only while the answer is dispatched
    Type("WIDTH");
    Type("1,5");
    EXPECT_EQ(Seen().back(), "value 1,5 typed"); // "1,5" reads as 1.5 here
}

TEST_F(CommandRegistryTest, DragAtAPointPromptAsksForGhostsOnlyWithDragMode1)
{
    const int32_t saved = DragMode;
    DragMode = 1;
    Type("WIDTH");
    Type(" drag ");
    EXPECT_TRUE(Canvas.DragDisplayRequested);
    EXPECT_TRUE(Seen().empty());
    DragMode = 2;
    Type("DRAG");
    EXPECT_EQ(Seen().back(), "value DRAG typed");
    DragMode = saved;
}

TEST_F(CommandRegistryTest, SnapWordsSetAOneShotOverrideThatTheNextPointEnds)
{
    std::vector<std::string> messages;
    Canvas.OnMessage = [&](TCADCanvas&, const std::string& text, TGraphicsColor, bool) { messages.push_back(text); };
    Canvas.OsnapEnabled = false;
    Canvas.OsnapTypes = 0;
    Type("LINE");
    Type("int");
    EXPECT_TRUE(Canvas.OsnapEnabled);
    EXPECT_EQ(Canvas.OsnapTypes, OsnapBit(ostIntersection));
    EXPECT_EQ(messages, (std::vector<std::string>{"_int of"}));
    Type("1,1");
    EXPECT_FALSE(Canvas.OsnapEnabled);
    EXPECT_EQ(Canvas.OsnapTypes, 0u);
    Type("C"); // Close, never an object-snap word
    EXPECT_EQ(Seen().back(), "input C");
}

TEST_F(CommandRegistryTest, AClickAtAPointPromptDeliversTheCursorPoint)
{
    Type("LINE");
    ASSERT_TRUE(Canvas.OnMouseDown);
    Canvas.SetToolPoint(TPoint3D{4, 5, 0});
    EXPECT_EQ(Seen().back(), "point 4,5 picked");
    EXPECT_TRUE(Canvas.PointPickActive);
    Canvas.OnMouseDown(Canvas, mbRight, 0, 10, 10);
    EXPECT_TRUE(Registry->IsCommandRunning()); // a right click is the command's own business
}

TEST_F(CommandRegistryTest, AnExceptionLeavesThroughTheCallerAndTheRegistryStaysConsistent)
{
    EXPECT_THROW(Type("FAIL"), Exception);
    EXPECT_FALSE(Registry->IsInCall());
    EXPECT_TRUE(Registry->IsCommandRunning()); // the failed command still runs
    Registry->CancelCommand();
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(TProbeLog::Alive, 0);
    Type("ARGS after");
    EXPECT_EQ(Seen().back(), "args after");
}

TEST_F(CommandRegistryTest, ACommandPassingALineOnRunsAgainAfterItsCall)
{
    Type("SCRIPT ARGS inner");
    EXPECT_EQ(Seen(), (Events{"args inner"}));
    ASSERT_TRUE(Registry->IsCommandRunning());
    EXPECT_EQ(CommandLine.PromptText(), "Script line:");
    Type("go on");
    EXPECT_EQ(Seen().back(), "script input go on");
    EXPECT_EQ(TProbeLog::Alive, 0);
}

TEST_F(CommandRegistryTest, ACommandPassingALineOnIsFreedWhenItFails)
{
    EXPECT_THROW(Type("SCRIPT ARGS fail"), Exception);
    EXPECT_EQ(Seen(), (Events{"args fail"}));
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_FALSE(Registry->IsInCall());
    EXPECT_EQ(TProbeLog::Alive, 0);
}

TEST_F(CommandRegistryTest, ACommandPassingALineOnIsFreedWhenAnotherCommandNowRuns)
{
    Type("SCRIPT LINE 1,1");
    EXPECT_EQ(Seen(), (Events{"execute 1,1", "point 1,1 typed"}));
    EXPECT_EQ(TProbeLog::Alive, 1); // only the line command
    EXPECT_EQ(CommandLine.PromptText(), "Specify next point or [Close/Undo]:");
}

TEST_F(CommandRegistryTest, ACommandEndedFromInsideItsOwnCallIsFreedAfterTheCall)
{
    Registry->Register("NEST", "", "Test", "", MakeCommand<test::TNestingProbe>);
    Type("NEST LINE");
    EXPECT_EQ(Seen(), (Events{"execute ", "nesting returned", "nesting freed"}));
    ASSERT_TRUE(Registry->IsCommandRunning());
    EXPECT_EQ(CommandLine.PromptText(), "Specify first point:");
}

TEST_F(CommandRegistryTest, APendingLineRunsWhenTheCommandEnds)
{
    Type("PENDING ARGS later");
    EXPECT_EQ(Seen(), (Events{"args later", "pending done"}));
    TProbeLog::Events.clear();
    Type("PENDING LINE");
    EXPECT_EQ(Seen(), (Events{"execute "}));
    Type("");
    EXPECT_EQ(Seen(), (Events{"execute ", "input ", "pending done"}));
}

TEST_F(CommandRegistryTest, ARegistryGoingAwayTellsThePendingReceiver)
{
    Type("PENDING LINE");
    Registry.reset();
    EXPECT_EQ(Seen().back(), "pending done without registry");
}

TEST_F(CommandRegistryTest, GroupsSuggestionsAndCounts)
{
    EXPECT_EQ(Registry->GetGroups(), (std::vector<std::string>{"Draw", "Edit", "Test", "Tools"}));
    EXPECT_EQ(Registry->GetCommandsInGroup("test"),
              (std::vector<std::string>{"ARGS", "FAIL", "PENDING", "SCRIPT", "WIDTH"}));
    std::vector<std::string> lines;
    Registry->GetSuggestions(" l ", lines);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "LINE|L|Lines"); // exact by alias first
    Registry->GetSuggestions("", lines);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(Registry->CommandCount(), 8);
    EXPECT_EQ(Registry->AliasCount(), 3);
    Registry->Unregister("line");
    EXPECT_EQ(Registry->FindCommand("L"), nullptr);
    EXPECT_EQ(Registry->AliasCount(), 2);
}

} // namespace
} // namespace ordax
