// The helper that joins a canvas to a command line passes the canvas's
// messages on while it is attached.

#include "ui/UCADCommandLineIntegration.h"

#include "canvas/UCADCanvas.h"
#include "ui/main/UCADCommandLine.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

TEST(CADCommandLineHelper, CanvasPromptsAndLinesReachTheCommandLine)
{
    TCADCanvas canvas;
    TCADCommandLine commandLine;
    canvas.SetCommandLine(&commandLine);
    canvas.ReportMessage("Specify opposite corner:", 0x800000, true);
    canvas.ReportMessage("MVIEW completed", 0x8000, false);
    canvas.ReportMessage("#CANCEL", 0, false);
    EXPECT_EQ(commandLine.PromptText(), "Specify opposite corner:");
    ASSERT_EQ(commandLine.History().size(), 1u) << "requests to the registry are not lines";
    EXPECT_EQ(commandLine.History()[0].Text, "MVIEW completed");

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

} // namespace
} // namespace ordax
