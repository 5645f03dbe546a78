// The command line's current prompt and how a drawing's messages reach it.

#include "ui/main/UCADCommandLine.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace ordax
