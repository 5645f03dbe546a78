// The command line's current prompt and how a drawing's messages reach it;
// typing into its input field as a user does: echo, aliases, recall, Tab
// completion, Escape and the limits of its histories.

#include "ui/main/UCADCommandLine.h"
#include "ui/main/UCADCommandLineHistoryForm.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace ordax {
namespace {

TEST(CADCommandLine, StartsAtTheIdlePrompt)
{
    TCADCommandLine commandLine;
    EXPECT_EQ(commandLine.PromptText(), "Command:");
    EXPECT_TRUE(commandLine.AtCommandPrompt());
}

TEST(CADCommandLine, IdlePromptIsRecognisedTrimmedAndInAnyCase)
{
    struct TCase {
        const char* Prompt;
        bool Idle;
    };
    const TCase cases[] = {
        {"Specify start point:", false}, {"  command:  ", true}, {"COMMAND:", true}, {"Command", false}, {"", false},
    };
    TCADCommandLine commandLine;
    for (const TCase& c : cases) {
        commandLine.ShowPrompt(c.Prompt);
        EXPECT_EQ(commandLine.PromptText(), c.Prompt);
        EXPECT_EQ(commandLine.AtCommandPrompt(), c.Idle) << '"' << c.Prompt << '"';
    }
}

TEST(CADCommandLine, PromptsReplaceThePromptAndOtherMessagesGoToTheHistory)
{
    TCADCommandLine commandLine;
    commandLine.ShowMessage("Specify radius point:", 0x800000, true);
    commandLine.ShowMessage("CIRCLE completed", 0x8000, false);
    EXPECT_EQ(commandLine.PromptText(), "Specify radius point:");
    ASSERT_EQ(commandLine.History().size(), 2u); // after "CAD Command Line Ready"
    EXPECT_EQ(commandLine.History()[1].Text, "CIRCLE completed");
    EXPECT_EQ(commandLine.History()[1].Color, 0x8000);
}

// A command line that records the lines it hands on.
struct CADCommandLineTyping : ::testing::Test {
    TCADCommandLine CommandLine;
    std::vector<std::string> Submitted;
    CADCommandLineTyping()
    {
        CommandLine.OnCommand = [this](const std::string& line) { Submitted.push_back(line); };
    }
    void Type(const char* text) { QTest::keyClicks(CommandLine.InputField(), text); }
    void Press(Qt::Key key) { QTest::keyClick(CommandLine.InputField(), key); }
    std::string LastLine() const { return CommandLine.History().back().Text; }
};

TEST_F(CADCommandLineTyping, TypedTextShowsInUpperCaseAndEnterSubmitsItWithAnEcho)
{
    Type("line");
    EXPECT_EQ(CommandLine.InputText(), "LINE");
    Press(Qt::Key_Return);
    EXPECT_EQ(Submitted, std::vector<std::string>{"LINE"});
    EXPECT_EQ(LastLine(), "> LINE");
    EXPECT_EQ(CommandLine.History().back().Color, CommandLineDefaultColor);
    EXPECT_EQ(CommandLine.InputText(), "");
}

TEST_F(CADCommandLineTyping, AnAliasIsResolvedOnlyAtTheIdlePrompt)
{
    Type("u");
    Press(Qt::Key_Return);
    EXPECT_EQ(Submitted.back(), "UNDO");
    EXPECT_EQ(LastLine(), "> U (UNDO)");
    CommandLine.SetCommandActive(true);
    Type("u");
    Press(Qt::Key_Return);
    EXPECT_EQ(Submitted.back(), "U");
    EXPECT_EQ(LastLine(), "> U");
}

TEST_F(CADCommandLineTyping, EnterOnABlankInputHandsOnAnEmptyLineAndRecallsNothing)
{
    CommandLine.OnQueryLiteralSpace = [] { return true; };
    Type("   ");
    Press(Qt::Key_Return);
    EXPECT_EQ(Submitted, std::vector<std::string>{""});
    EXPECT_TRUE(CommandLine.CommandHistory().empty());
}

TEST_F(CADCommandLineTyping, SpaceSubmitsUnlessThePromptTakesFreeText)
{
    Type("circle 5");
    EXPECT_EQ(Submitted, std::vector<std::string>{"CIRCLE"});
    EXPECT_EQ(CommandLine.InputText(), "5");
    CommandLine.OnQueryLiteralSpace = [] { return true; };
    Type(" x");
    EXPECT_EQ(CommandLine.InputText(), "5 X");
    EXPECT_EQ(Submitted.size(), 1u);
}

TEST_F(CADCommandLineTyping, UpAndDownWalkTheRecallHistory)
{
    for (const char* line : {"one", "two"}) {
        Type(line);
        Press(Qt::Key_Return);
    }
    const auto expectInput = [&](Qt::Key key, const char* expected) {
        Press(key);
        EXPECT_EQ(CommandLine.InputText(), expected) << "after " << (key == Qt::Key_Up ? "Up" : "Down");
    };
    expectInput(Qt::Key_Up, "TWO");
    expectInput(Qt::Key_Up, "ONE");
    expectInput(Qt::Key_Up, "ONE"); // the oldest stays
    expectInput(Qt::Key_Down, "TWO");
    expectInput(Qt::Key_Down, ""); // past the newest the input clears
    expectInput(Qt::Key_Down, "");
}

TEST_F(CADCommandLineTyping, TabCompletesFromTheAliases)
{
    Type("cl");
    const size_t lines = CommandLine.History().size();
    Press(Qt::Key_Tab);
    EXPECT_EQ(CommandLine.InputText(), "CLEAR");
    EXPECT_EQ(CommandLine.History().size(), lines) << "one candidate prints nothing";

    CommandLine.SetInputText("Z");
    Press(Qt::Key_Tab);
    EXPECT_EQ(CommandLine.InputText(), "Z");
    EXPECT_EQ(LastLine(), "Suggestions: Z,ZOOM");
    EXPECT_EQ(CommandLine.History().back().Color, 0x808080);
}

TEST_F(CADCommandLineTyping, EscapeClearsTheInputPrintsCancelledInRedAndCallsOnCancel)
{
    int cancels = 0;
    CommandLine.OnCancel = [&] { ++cancels; };
    CommandLine.ShowPrompt("Specify next point:");
    Type("12,3");
    Press(Qt::Key_Escape);
    EXPECT_EQ(CommandLine.InputText(), "");
    EXPECT_EQ(LastLine(), "*Cancelled*");
    EXPECT_EQ(CommandLine.History().back().Color, 0x0000FF);
    EXPECT_EQ(CommandLine.PromptText(), "Command:");
    EXPECT_EQ(cancels, 1);
}

TEST_F(CADCommandLineTyping, TheInputKeyHooksSeeKeysFirstAndCanConsumeThem)
{
    CommandLine.OnInputKeyDown = [](uint16_t& key, TShiftState) {
        if (key == 0x0D)
            key = 0; // the drawing view took Enter for its coordinate entry
    };
    CommandLine.OnKeyPress = [](char32_t& key) {
        if (key == U'#')
            key = 0;
    };
    Type("a#b");
    EXPECT_EQ(CommandLine.InputText(), "AB");
    Press(Qt::Key_Return);
    EXPECT_TRUE(Submitted.empty());
}

TEST_F(CADCommandLineTyping, TheHistoriesDropTheirOldestEntriesAtTheirLimits)
{
    CommandLine.MaxHistoryCommands = 3;
    CommandLine.MaxHistoryLines = 4;
    for (const char* line : {"a", "b", "c", "d"}) {
        Type(line);
        Press(Qt::Key_Return);
    }
    EXPECT_EQ(CommandLine.CommandHistory(), (std::vector<std::string>{"B", "C", "D"}));
    CommandLine.AddHistoryLine("error", 0x0000FF);
    ASSERT_EQ(CommandLine.History().size(), 4u);
    EXPECT_EQ(CommandLine.History().front().Text, "> B");
    QListWidget* list = CommandLine.HistoryList();
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(0)->text().toStdString(), "> B");
    EXPECT_EQ(list->item(3)->foreground().color(), QColor(255, 0, 0)) << "each line keeps its own colour";
}

TEST_F(CADCommandLineTyping, F2OpensTheHistoryWindowWhichClearsTheHistoryAndClosesOnF2)
{
    CommandLine.AddHistoryLine("Line 1 of 1 created", 0x008000);
    Press(Qt::Key_F2);
    TCADHistoryForm* form = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* candidate = dynamic_cast<TCADHistoryForm*>(widget); candidate != nullptr && candidate->isVisible())
            form = candidate;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Command History  [F2]");
    EXPECT_EQ(form->Lines()->toPlainText(), "CAD Command Line Ready\nLine 1 of 1 created");

    form->findChild<QPushButton*>("ClearHistory")->click();
    EXPECT_EQ(form->Lines()->toPlainText(), "");
    EXPECT_EQ(LastLine(), "History cleared");

    QTest::keyClick(form, Qt::Key_F2);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(CADCommandLineTyping, CharactersFromElsewhereAreAppendedInUpperCase)
{
    Type("li");
    CommandLine.AppendInputChar(U'n');
    CommandLine.AppendInputChar(U'E');
    EXPECT_EQ(CommandLine.InputText(), "LINE");
}

TEST_F(CADCommandLineTyping, CtrlCCopiesTheSelectedHistoryLinesInOrder)
{
    CommandLine.AddHistoryLine("second", 0);
    CommandLine.AddHistoryLine("third", 0);
    QListWidget* list = CommandLine.HistoryList();
    list->item(2)->setSelected(true);
    list->item(0)->setSelected(true);
    QApplication::clipboard()->setText("before");
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "CAD Command Line Ready\r\nthird");
    list->clearSelection();
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(list->selectedItems().size(), 3);
}

TEST_F(CADCommandLineTyping, AFailingCommandIsReportedInRedAndTheFieldGoesOn)
{
    CommandLine.OnCommand = [](const std::string&) { throw std::runtime_error("The drawing is read-only."); };
    Type("erase");
    Press(Qt::Key_Return);
    EXPECT_EQ(LastLine(), "The drawing is read-only.");
    EXPECT_EQ(CommandLine.History().back().Color, 0x0000FF);
    Type("x");
    EXPECT_EQ(CommandLine.InputText(), "X");
}

TEST(CADCommandLine, HistoryLinesAreDrawnReadablyOnADarkBackground)
{
    TCADCommandLine commandLine;
    commandLine.SetTextColor(0xE0E0E0);
    commandLine.SetBackgroundColor(0x202020);
    commandLine.AddHistoryLine("plain", 0);
    commandLine.AddHistoryLine("progress", 0x800000); // navy
    commandLine.AddHistoryLine("notice", 0x00FFFF);   // yellow
    const QListWidget* list = commandLine.HistoryList();
    const int last = list->count() - 1;
    EXPECT_EQ(list->item(last - 2)->foreground().color(), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(list->item(last - 1)->foreground().color(), QColor(0x7F, 0x7F, 0xBF));
    EXPECT_EQ(list->item(last)->foreground().color(), QColor(0xFF, 0xFF, 0x00)) << "a light colour stays";
}

TEST(CADCommandLine, ThePromptLabelShowsEachPrompt)
{
    TCADCommandLine commandLine;
    EXPECT_EQ(commandLine.PromptLabel()->text(), "Command: ");
    commandLine.ShowPrompt("Specify first point:");
    EXPECT_EQ(commandLine.PromptLabel()->text(), "Specify first point: ");
}

TEST(CADCommandLine, RunCommandEchoesAndHandsOnWithoutRecall)
{
    TCADCommandLine commandLine;
    std::string ran;
    commandLine.OnCommand = [&](const std::string& line) { ran = line; };
    commandLine.SetCommandActive(true);
    commandLine.RunCommand(" z ");
    EXPECT_EQ(ran, "ZOOM");
    EXPECT_EQ(commandLine.History().back().Text, "> Z (ZOOM)");
    EXPECT_TRUE(commandLine.CommandHistory().empty());
    commandLine.RunCommand("  ");
    EXPECT_EQ(ran, "ZOOM") << "a blank text does nothing";
}

TEST(CADCommandLine, HistoriesAreSavedRestoredAndCleared)
{
    TCADCommandLine commandLine;
    const std::vector<std::string> lines{"first", "second"};
    const std::vector<int32_t> colors{0x0000FF, 0x008000};
    const std::vector<std::string> commands{"LINE"};
    commandLine.RestoreHistory(&lines, &colors, &commands);
    std::vector<std::string> savedLines, savedCommands;
    std::vector<int32_t> savedColors;
    commandLine.SaveHistory(&savedLines, &savedColors, &savedCommands);
    EXPECT_EQ(savedLines, lines);
    EXPECT_EQ(savedColors, colors);
    EXPECT_EQ(savedCommands, commands);

    const std::vector<int32_t> tooFew{0x0000FF};
    commandLine.RestoreHistory(&lines, &tooFew, nullptr);
    commandLine.SaveHistory(nullptr, &savedColors, &savedCommands);
    EXPECT_EQ(savedColors, (std::vector<int32_t>{0, 0})) << "colours that do not fit give the text colour";
    EXPECT_EQ(savedCommands, commands) << "a null list is skipped";

    commandLine.ClearHistory();
    ASSERT_EQ(commandLine.History().size(), 1u);
    EXPECT_EQ(commandLine.History()[0].Text, "History cleared");
    EXPECT_TRUE(commandLine.CommandHistory().empty());
}

TEST(CADCommandLine, CapturedLinesCollectEveryHistoryLine)
{
    TCADCommandLine commandLine;
    std::vector<std::string> captured;
    commandLine.CaptureLines = &captured;
    commandLine.AddHistoryLine("one", 0);
    commandLine.RunCommand("two");
    EXPECT_EQ(captured, (std::vector<std::string>{"one", "> TWO"}));
}

} // namespace
} // namespace ordax
