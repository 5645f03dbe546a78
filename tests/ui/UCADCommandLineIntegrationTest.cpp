// The helper that joins a canvas to a command line passes the canvas's
// messages on while it is attached, and the lines typed into the command
// line reach the drawing's command registry.

#include "ui/UCADCommandLineIntegration.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UCADCanvasOwned.h"
#include "canvas/UCADInputTypes.h"
#include "commands/framework/UCADCommandRegistry.h"
#include "entities/basic/UCADText.h"
#include "ui/main/UCADCommandLine.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace ordax {
namespace {

// The registry of the helper the canvas made for its command line.
TCADCommandRegistry* RegistryOf(const TCADCanvas& canvas)
{
    const auto* helper = dynamic_cast<const TCADCommandLineHelper*>(canvas.CommandLineHelper.get());
    return helper != nullptr ? helper->Registry() : nullptr;
}

TEST(CADCommandLineHelper, CanvasPromptsAndLinesReachTheCommandLine)
{
    TCADCanvas canvas;
    TCADCommandLine commandLine;
    canvas.SetCommandLine(&commandLine);
    canvas.ReportMessage("#CANCEL", 0, false); // Escape goes to the registry, which shows "Command:"
    canvas.ReportMessage("Specify opposite corner:", 0x800000, true);
    canvas.ReportMessage("MVIEW completed", 0x8000, false);
    EXPECT_EQ(commandLine.PromptText(), "Specify opposite corner:");
    ASSERT_EQ(commandLine.History().size(), 2u) << "requests to the registry are not lines";
    EXPECT_EQ(commandLine.History()[1].Text, "MVIEW completed"); // after "CAD Command Line Ready"

    canvas.SetCommandLine(nullptr);
    EXPECT_FALSE(canvas.OnMessage) << "the helper's handler goes with it";
}

TEST(CADCommandLineHelper, LeavesAHandlerTheHostSetAfterIt)
{
    TCADCanvas canvas;
    TCADCommandLine commandLine;
    canvas.SetCommandLine(&commandLine);
    int seen = 0;
    canvas.OnMessage = [&](TCADCanvas&, const std::string&, TGraphicsColor, bool) { ++seen; };
    canvas.SetCommandLine(nullptr);
    ASSERT_TRUE(canvas.OnMessage);
    canvas.ReportMessage("Command:", 0xFF0000, true);
    EXPECT_EQ(seen, 1);
}

TEST(CADCommandLineHelper, TheDrawingsRegistryRunsTypedLinesAndTheCanvasRequests)
{
    TCADCanvas canvas;
    TCADCommandLine commandLine;
    canvas.SetCommandLine(&commandLine);
    ASSERT_NE(canvas.CommandLineHelper, nullptr);
    TCADCommandRegistry* registry = RegistryOf(canvas);
    ASSERT_NE(registry, nullptr);
    registry->ProcessInputLine("LINE 0,0 10,0 10,10 C");
    EXPECT_EQ(canvas.Objects->Count(), 3);
    EXPECT_EQ(commandLine.PromptText(), "Command:");

    canvas.ReportMessage("#REPEAT", 0, false); // a right click with nothing to finish
    EXPECT_TRUE(registry->IsCommandRunning());
    EXPECT_EQ(commandLine.PromptText(), "Specify first point:");
    canvas.ReportMessage("#CANCEL", 0, false); // Escape
    EXPECT_FALSE(registry->IsCommandRunning());
    EXPECT_EQ(commandLine.History().back().Text, "*Cancel*");
}

TEST(CADCommandLineHelper, EscapeOnTheCanvasCancelsTheRunningCommand)
{
    TCADCanvas canvas;
    TCADCommandLine commandLine;
    canvas.SetCommandLine(&commandLine);
    TCADCommandRegistry* registry = RegistryOf(canvas);
    registry->ProcessInputLine("LINE 0,0");
    ASSERT_EQ(canvas.CurrentTool(), dtLine); // the command's preview
    uint16_t key = VK_ESCAPE;
    canvas.KeyDown(key, 0);
    EXPECT_FALSE(registry->IsCommandRunning());
    EXPECT_EQ(commandLine.History().back().Text, "*Cancel*");
    EXPECT_EQ(canvas.CurrentTool(), dtNone);
    EXPECT_FALSE(canvas.CommandRunning);
}

TEST(CADCommandLineHelper, ACommandRunningWhenTheCommandLineGoesEndsQuietly)
{
    TCADCanvas canvas;
    auto commandLine = std::make_unique<TCADCommandLine>();
    canvas.SetCommandLine(commandLine.get());
    RegistryOf(canvas)->ProcessInputLine("LINE 0,0");
    commandLine.reset();
    EXPECT_EQ(canvas.CommandLineHelper, nullptr);
    EXPECT_EQ(canvas.CurrentTool(), dtNone); // the command's preview ended with it
}

// A canvas with the command line attached, both in one window, as the
// program has them; the user types into the command line's field.
struct CADCommandLineTypingIntoADrawing : ::testing::Test {
    QWidget Window;
    TCADCanvas* Canvas = new TCADCanvas(&Window);
    TCADCommandLine* CommandLine = new TCADCommandLine(&Window);
    CADCommandLineTypingIntoADrawing() { Canvas->SetCommandLine(CommandLine); }
    void Type(const char* text) { QTest::keyClicks(CommandLine->InputField(), text); }
    void Press(Qt::Key key) { QTest::keyClick(CommandLine->InputField(), key); }
    TCADCommandRegistry& Registry() const { return *RegistryOf(*Canvas); }
    std::string Prompt() const { return CommandLine->PromptLabel()->text().toStdString(); }
    bool HistoryHas(const std::string& text, int32_t color) const
    {
        for (const TCommandHistoryLine& line : CommandLine->History())
            if (line.Text == text && line.Color == color)
                return true;
        return false;
    }
};

TEST_F(CADCommandLineTypingIntoADrawing, ATypedLineRunsThroughTheDrawingsRegistry)
{
    Type("LINE 0,0 10,0 10,10 C");
    EXPECT_EQ(Canvas->Objects->Count(), 2) << "C is still in the field";
    EXPECT_EQ(Prompt(), "Specify next point or [Close/Undo]: ");
    Press(Qt::Key_Return);
    EXPECT_EQ(Canvas->Objects->Count(), 3);
    EXPECT_FALSE(Registry().IsCommandRunning());
    EXPECT_EQ(Prompt(), "Command: ");
    EXPECT_TRUE(HistoryHas("> LINE", CommandLineDefaultColor));
    EXPECT_TRUE(HistoryHas("> 10,10", CommandLineDefaultColor));
}

TEST_F(CADCommandLineTypingIntoADrawing, EnterOnTheDrawingEndsTheCommandLinesInput)
{
    // Characters typed while the drawing has the focus reach the command
    // line's input; Enter there ends it as it does in the field.
    const auto typeOnDrawing = [&](const std::string& text) {
        for (char c : text) {
            char32_t ch = char32_t(c);
            Canvas->KeyPress(ch);
        }
        uint16_t enter = VK_RETURN;
        Canvas->KeyDown(enter, 0);
    };
    typeOnDrawing("LINE");
    ASSERT_TRUE(Registry().IsCommandRunning());
    typeOnDrawing("0,0");
    typeOnDrawing("10,0");
    EXPECT_EQ(Canvas->Objects->Count(), 1);
    EXPECT_EQ(CommandLine->InputText(), "");
}

TEST_F(CADCommandLineTypingIntoADrawing, SpaceOnTheDrawingEndsTheInputExceptWhereThePromptTakesText)
{
    const auto typeOnDrawing = [&](const std::string& text) {
        for (char c : text) {
            char32_t ch = char32_t(c);
            Canvas->KeyPress(ch);
        }
    };
    typeOnDrawing("LINE 0,0 10,0 ");
    EXPECT_EQ(Canvas->Objects->Count(), 1);
    EXPECT_EQ(CommandLine->InputText(), "");
    Registry().CancelCommand();

    typeOnDrawing("TEXT 2,3 2.5 0 two words");
    EXPECT_EQ(CommandLine->InputText(), "TWO WORDS") << "the text prompt keeps its spaces";
}

TEST_F(CADCommandLineTypingIntoADrawing, EnterOnAnEmptyLineRepeatsTheLastCommand)
{
    Type("circle 5,5 2");
    Press(Qt::Key_Return);
    ASSERT_EQ(Canvas->Objects->Count(), 1);
    ASSERT_FALSE(Registry().IsCommandRunning());
    Press(Qt::Key_Return);
    EXPECT_TRUE(Registry().IsCommandRunning());
    Type("20,20 3");
    Press(Qt::Key_Return);
    EXPECT_EQ(Canvas->Objects->Count(), 2);
}

TEST_F(CADCommandLineTypingIntoADrawing, EscapeCancelsTheRunningCommand)
{
    Type("line 0,0 ");
    ASSERT_TRUE(Registry().IsCommandRunning());
    EXPECT_NE(Prompt(), "Command: ");
    Type("5,");
    Press(Qt::Key_Escape);
    EXPECT_FALSE(Registry().IsCommandRunning());
    EXPECT_EQ(CommandLine->InputText(), "");
    EXPECT_TRUE(HistoryHas("*Cancelled*", 0x0000FF));
    EXPECT_EQ(Prompt(), "Command: ");
    EXPECT_EQ(Canvas->Objects->Count(), 0);
}

TEST_F(CADCommandLineTypingIntoADrawing, SpaceIsACharacterWhereThePromptAsksForText)
{
    Type("text 2,3 2.5 0 two words");
    EXPECT_EQ(CommandLine->InputText(), "TWO WORDS");
    Press(Qt::Key_Return);
    Press(Qt::Key_Return); // an empty line ends the text
    ASSERT_EQ(Canvas->Objects->Count(), 1);
    const auto* text = dynamic_cast<const TCADText*>(Canvas->Objects->Get(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "TWO WORDS");
    EXPECT_FALSE(Registry().IsCommandRunning());
}

TEST_F(CADCommandLineTypingIntoADrawing, TheRegistrySuggestsCommandsWhileTypingAtTheIdlePrompt)
{
    Type("circ");
    ASSERT_TRUE(CommandLine->SuggestionsVisible());
    ASSERT_FALSE(CommandLine->Suggestions().empty());
    EXPECT_TRUE(CommandLine->Suggestions().front().starts_with("CIRCLE|"));
    Press(Qt::Key_Down);
    EXPECT_EQ(CommandLine->HighlightedSuggestion(), 0);
    Press(Qt::Key_Return); // takes the highlighted command
    EXPECT_FALSE(CommandLine->SuggestionsVisible());
    EXPECT_TRUE(Registry().IsCommandRunning());
    Type("5");
    EXPECT_FALSE(CommandLine->SuggestionsVisible()) << "no suggestions while a command runs";
    Press(Qt::Key_Escape);
}

TEST_F(CADCommandLineTypingIntoADrawing, EscapeWithTheSuggestionsOpenOnlyClosesThem)
{
    Type("li");
    ASSERT_TRUE(CommandLine->SuggestionsVisible());
    const size_t lines = CommandLine->History().size();
    Press(Qt::Key_Escape);
    EXPECT_FALSE(CommandLine->SuggestionsVisible());
    EXPECT_EQ(CommandLine->InputText(), "LI");
    EXPECT_EQ(CommandLine->History().size(), lines);
}

TEST(CADCommandLineHelper, DetachingLetsGoOfTheCommandLinesRequests)
{
    TCADCanvas canvas;
    TCADCommandLine commandLine;
    canvas.SetCommandLine(&commandLine);
    ASSERT_TRUE(commandLine.OnCommand);
    canvas.SetCommandLine(nullptr);
    EXPECT_FALSE(commandLine.OnCommand);
    EXPECT_FALSE(commandLine.OnCancel);
    EXPECT_FALSE(commandLine.OnGetSuggestions);
    EXPECT_FALSE(commandLine.OnQueryLiteralSpace);
    commandLine.RunCommand("LINE"); // reaches no freed registry
    EXPECT_EQ(commandLine.History().back().Text, "> LINE");
}

TEST(CADCommandLineHelper, CancelClearsTheSelectionOnlyWithoutACommand)
{
    TCADCanvas canvas;
    TCADCommandLine commandLine;
    canvas.SetCommandLine(&commandLine);
    TDrawObject* line = canvas.AddLine(0, 0, 10, 0, TCADCanvas::NoColorPassed);
    commandLine.RunCommand("LINE"); // starting a command clears the selection
    ASSERT_TRUE(RegistryOf(canvas)->IsCommandRunning());
    canvas.SelectObject(line);
    ASSERT_EQ(canvas.Selection->Count(), 1);
    canvas.ReportMessage("#CANCEL", 0, false);
    EXPECT_FALSE(RegistryOf(canvas)->IsCommandRunning());
    EXPECT_EQ(canvas.Selection->Count(), 1) << "a running command is only cancelled";
    canvas.ReportMessage("#CANCEL", 0, false);
    EXPECT_EQ(canvas.Selection->Count(), 0);
}

TEST(CADCommandLineHelper, RepeatBeforeAnyCommandShowsTheIdlePrompt)
{
    TCADCanvas canvas;
    TCADCommandLine commandLine;
    canvas.SetCommandLine(&commandLine);
    commandLine.ShowPrompt("Something:");
    canvas.ReportMessage("#REPEAT", 0, false);
    EXPECT_EQ(commandLine.PromptText(), "Command:");
    EXPECT_FALSE(RegistryOf(canvas)->IsCommandRunning());
}

TEST(CADCommandLineHelper, TheEditingGroupsBringThePolylineCommands)
{
    TCADCanvas canvas;
    TCADCommandLine commandLine;
    canvas.SetCommandLine(&commandLine);
    for (const char* name : {"PEDIT", "JOIN"})
        EXPECT_NE(RegistryOf(canvas)->FindCommand(name), nullptr) << name;
}

TEST(CADCommandLineHelper, EachDrawingHasItsOwnFilledRegistry)
{
    TCADCanvas first, second;
    TCADCommandLine firstLine, secondLine;
    first.SetCommandLine(&firstLine);
    second.SetCommandLine(&secondLine);
    ASSERT_NE(RegistryOf(first), nullptr);
    ASSERT_NE(RegistryOf(second), nullptr);
    EXPECT_NE(RegistryOf(first), RegistryOf(second));
    EXPECT_GT(RegistryOf(first)->CommandCount(), 0);
    EXPECT_EQ(RegistryOf(first)->CommandCount(), RegistryOf(second)->CommandCount());
    const auto* helper = dynamic_cast<const TCADCommandLineHelper*>(first.CommandLineHelper.get());
    ASSERT_EQ(helper->StartupLines().size(), 1u);
    EXPECT_EQ(helper->StartupLines()[0].rfind("Ordax ready", 0), 0u);
    EXPECT_EQ(helper->StartupLineColors()[0], 8421504);
}

// A command that hands its drawing another command line while it runs, as a
// command that opens a drawing does; it notes when its registry frees it.
bool SwapCommandFreed = false;
TCADCommandLine* SwapReplacement = nullptr;

class TSwapLineCmd : public TCADCommand {
public:
    using TCADCommand::TCADCommand;
    ~TSwapLineCmd() override { SwapCommandFreed = true; }
    void Execute(const std::string&) override { Context->Canvas->SetCommandLine(SwapReplacement); }
};

TEST(CADCommandLineHelper, ReplacedWhileACommandRunsTheHelperGoesAfterTheCall)
{
    TCADCanvas canvas;
    TCADCommandLine oldLine, newLine;
    canvas.SetCommandLine(&oldLine);
    RegistryOf(canvas)->Register("SWAPLINE", "", "Test", "Swaps the command line",
                                 [](TCommandContext& context) -> std::unique_ptr<TCADCommand> {
                                     return std::make_unique<TSwapLineCmd>(context);
                                 });
    SwapCommandFreed = false;
    SwapReplacement = &newLine;
    oldLine.RunCommand("SWAPLINE");
    EXPECT_FALSE(SwapCommandFreed) << "the old registry outlives the call it was in";
    EXPECT_FALSE(oldLine.OnCommand) << "unhooked at once";
    EXPECT_TRUE(newLine.OnCommand);
    EXPECT_TRUE(QTest::qWaitFor([] { return SwapCommandFreed; }));
}

} // namespace
} // namespace ordax
