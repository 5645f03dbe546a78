#include "ui/UCADCommandLineIntegration.h"

#include "canvas/UCADCanvas.h"
#include "ui/main/UCADCommandLine.h"

namespace ordax {

namespace {

// The canvas's message handler while a command line is attached: prompts
// and lines go to the command line. The repeat and cancel requests belong to
// the command registry, which the command line does not show.
struct TCommandLineMessageRoute {
    TCADCommandLine* CommandLine;
    void operator()(TCADCanvas&, const std::string& text, TGraphicsColor color, bool isPrompt) const
    {
        if (text == "#REPEAT" || text == "#CANCEL")
            return;
        CommandLine->ShowMessage(text, static_cast<int32_t>(color), isPrompt);
    }
};

std::unique_ptr<TCommandLineLink> MakeHelper(TCanvasCommandLine* commandLine, TCADCanvas* canvas)
{
    return std::make_unique<TCADCommandLineHelper>(dynamic_cast<TCADCommandLine*>(commandLine), canvas);
}

const bool HelperInstalled = (SetCommandLineLinkMaker(MakeHelper), true);

} // namespace

TCADCommandLineHelper::TCADCommandLineHelper(TCADCommandLine* commandLine, TCADCanvas* canvas)
    : FCommandLine(commandLine), FCanvas(canvas)
{
    if (FCanvas != nullptr && FCommandLine != nullptr)
        FCanvas->OnMessage = TCommandLineMessageRoute{FCommandLine};
}

TCADCommandLineHelper::~TCADCommandLineHelper()
{
    if (FCanvas != nullptr && FCanvas->OnMessage.target<TCommandLineMessageRoute>() != nullptr)
        FCanvas->OnMessage = nullptr;
}

} // namespace ordax
