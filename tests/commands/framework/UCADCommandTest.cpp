// The command base class: keyword matching, free-text prompts, the prompt
// setters and their flags, and the point texts commands print.

#include "commands/framework/UCADCommand.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UCADCanvasOwned.h"
#include "civil/UAECC_POINT.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/ULayers.h"
#include "core/render/USelectionManager.h"
#include "entities/basic/UCADLine.h"
#include "ui/main/UCADCommandLine.h"

#include <gtest/gtest.h>

#include <string>

namespace ordax {
namespace {

class TIdleCommand : public TCADCommand {
public:
    using TCADCommand::TCADCommand;
    void Execute(const std::string&) override {}
};

struct TKeywordCase {
    const char* Name;
    const char* Input;
    const char* Options;
    const char* Expected;
};

class MatchKeywordTest : public testing::TestWithParam<TKeywordCase> {};

TEST_P(MatchKeywordTest, SelectsTheOptionWithItsOwnLetters)
{
    const TKeywordCase& c = GetParam();
    EXPECT_EQ(TCADCommand::MatchKeyword(c.Input, c.Options), c.Expected);
}

constexpr const char* ArcOptions = "Angle/CEnter/CLose/Direction";

INSTANTIATE_TEST_SUITE_P(
    Cases, MatchKeywordTest,
    testing::Values(TKeywordCase{"CapitalsWithBlanksAround", " ce ", ArcOptions, "CEnter"},
                    TKeywordCase{"LongerPrefixReachingLastCapital", "CEN", ArcOptions, "CEnter"},
                    TKeywordCase{"WholeOptionAnyCase", "close", ArcOptions, "CLose"},
                    TKeywordCase{"PrefixBelowLastCapital", "c", ArcOptions, ""},
                    TKeywordCase{"PrefixPastLastCapital", "clo", ArcOptions, "CLose"},
                    TKeywordCase{"LongerThanOption", "CENTERX", ArcOptions, ""},
                    TKeywordCase{"EmptyOptionList", "A", "", ""},
                    TKeywordCase{"TrailingSlashIgnored", "D", "Angle/CEnter/CLose/Direction/", "Direction"},
                    TKeywordCase{"EmptyItemSkipped", "S", "Close//Second pt", "Second pt"},
                    TKeywordCase{"OptionWithBlank", "s", "Close/Second pt", "Second pt"},
                    TKeywordCase{"FirstMatchWins", "U", "Undo/Up", "Undo"},
                    TKeywordCase{"EmptyInput", "  ", ArcOptions, ""},
                    TKeywordCase{"OptionWithoutCapitalsByAnyPrefix", "ab", "abc/Xy", "abc"}),
    [](const testing::TestParamInfo<TKeywordCase>& info) { return std::string(info.param.Name); });

struct TPromptCase {
    const char* Name;
    const char* Prompt;
    bool FreeText;
};

class FreeTextPromptTest : public testing::TestWithParam<TPromptCase> {};

TEST_P(FreeTextPromptTest, RecognisesPromptsThatTakeSpaces)
{
    EXPECT_EQ(IsFreeTextPrompt(GetParam().Prompt), GetParam().FreeText);
}

INSTANTIATE_TEST_SUITE_P(Cases, FreeTextPromptTest,
                         testing::Values(TPromptCase{"TextString", "Enter text string:", true},
                                         TPromptCase{"TextHeight", "Specify text height <2.5>:", false},
                                         TPromptCase{"UpperCaseFileName", "Enter FILE NAME:", true},
                                         TPromptCase{"FilenameWord", "Script filename <a.scr>:", true},
                                         TPromptCase{"TextContent", "Specify text content:", true},
                                         TPromptCase{"NewDescription", "New description:", true},
                                         TPromptCase{"EnterDescription", "Enter description:", true},
                                         TPromptCase{"PointPrompt", "Specify first point:", false}),
                         [](const testing::TestParamInfo<TPromptCase>& info) { return std::string(info.param.Name); });

class CommandPromptTest : public testing::Test {
protected:
    TCADCanvas Canvas;
    TCADCommandLine CommandLine;
    TCommandContext Context;
    void SetUp() override
    {
        Context.Canvas = &Canvas;
        Context.CommandLine = &CommandLine;
    }
};

TEST_F(CommandPromptTest, SetPromptClearsReferenceAndPromptFlagsAndShowsTheText)
{
    TIdleCommand command(Context);
    command.PromptText("Specify width <1>:");
    command.SetReference(TPoint3D{1, 2, 3}, 4.0);
    EXPECT_TRUE(command.ValuePrompt);
    EXPECT_TRUE(command.HasReference);
    command.SetPrompt("Enter text string:");
    EXPECT_FALSE(command.HasReference);
    EXPECT_FALSE(command.ValuePrompt);
    EXPECT_TRUE(command.FreeTextPrompt);
    EXPECT_EQ(command.InputMode, cimPoint); // SetPrompt keeps the mode
    EXPECT_EQ(CommandLine.PromptText(), "Enter text string:");
}

TEST_F(CommandPromptTest, PromptPointSetsTheBasePointFlagUntilTheNextPrompt)
{
    TIdleCommand command(Context);
    command.PromptPoint("Specify next point:", true);
    EXPECT_EQ(command.InputMode, cimPoint);
    EXPECT_TRUE(command.BasePointPrompt);
    command.SetPrompt("Other:");
    EXPECT_FALSE(command.BasePointPrompt);
}

TEST_F(CommandPromptTest, FormatPointUsesLinearPrecisionForZ)
{
    Canvas.SetLUprec(2);
    TIdleCommand command(Context);
    const std::string text = command.FormatPoint(TPoint3D{1, 2, 3.14159});
    EXPECT_TRUE(text.ends_with(", 3.14)")) << text;
    EXPECT_EQ(command.FormatPoint2D(TPoint3D{1, 2, 3}), "(1.00, 2.00)");
}

TEST_F(CommandPromptTest, PrintMessageWithoutCommandLineDoesNothing)
{
    Context.CommandLine = nullptr;
    const size_t linesBefore = CommandLine.History().size();
    TIdleCommand command(Context);
    command.PrintMessage("lost", 0);
    EXPECT_EQ(CommandLine.History().size(), linesBefore);
}

TEST_F(CommandPromptTest, SkipLockedObjectsLeavesTheRestAndCountsInRed)
{
    TDrawObject* free = Canvas.AddObject(std::make_unique<TCADLine>(&Canvas, TPoint3D{0, 0, 0}, TPoint3D{1, 0, 0}));
    TAECC_POINT* lockedPoint = Canvas.AddCogoPointAt({0, 1, 0}, 7);
    ASSERT_NE(lockedPoint, nullptr);
    lockedPoint->LockPoint = true;
    Canvas.Selection->Add(free);
    Canvas.Selection->Add(lockedPoint);
    TIdleCommand command(Context);
    command.SkipLockedObjects();
    ASSERT_EQ(Canvas.Selection->Count(), 1);
    EXPECT_EQ(Canvas.Selection->GetItem(0), free);
    ASSERT_FALSE(CommandLine.History().empty());
    EXPECT_EQ(CommandLine.History().back().Text,
              "1 locked object(s) left unchanged - unlock in Properties to edit.");
    EXPECT_EQ(CommandLine.History().back().Color, 0xFF);
}

} // namespace
} // namespace ordax
