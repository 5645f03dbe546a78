// The helper that joins a canvas to a command line passes the canvas's
// messages on while it is attached.

#include "ui/UCADCommandLineIntegration.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UCADCanvasOwned.h"
#include "canvas/UCADInputTypes.h"
#include "commands/framework/UCADCommandRegistry.h"
#include "ui/main/UCADCommandLine.h"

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

} // namespace
} // namespace ordax
