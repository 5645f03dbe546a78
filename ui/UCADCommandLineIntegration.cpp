#include "ui/UCADCommandLineIntegration.h"

#include "canvas/UCADCanvas.h"
#include "commands/draw/UDrawCommands.h"
#include "commands/modify/UCmdEdit.h"
#include "commands/modify/UCmdStretch.h"
#include "commands/framework/UCADCommandRegistry.h"
#include "core/model/UDebugLog.h"
#include "ui/main/UCADCommandLine.h"

namespace ordax {

namespace {

// The canvas's message handler while a command line is attached: prompts
// and lines go to the command line. The repeat and cancel requests belong to
// the command registry, which the command line does not show.
struct TCommandLineMessageRoute {
    TCADCommandLine* CommandLine;
    TCADCommandRegistry* Registry;
    void operator()(TCADCanvas&, const std::string& text, TGraphicsColor color, bool isPrompt) const
    {
        if (text == "#REPEAT")
            Registry->ProcessInputLine(std::string());
        else if (text == "#CANCEL")
            Registry->CancelCommand();
        else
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
    if (FCanvas == nullptr)
        return;
    FContext.Canvas = FCanvas;
    FContext.CommandLine = FCommandLine;
    FRegistry = std::make_unique<TCADCommandRegistry>(FContext);
    RegisterDrawCommands(*FRegistry);
    const int32_t beforeEdit = FRegistry->CommandCount();
    RegisterEditCommands(*FRegistry);
    DebugLogFmt("Commands", "Edit: %d commands", FRegistry->CommandCount() - beforeEdit);
    const int32_t beforeSuperTools = FRegistry->CommandCount();
    RegisterStretchCommands(*FRegistry);
    DebugLogFmt("Commands", "SuperTools: %d commands", FRegistry->CommandCount() - beforeSuperTools);
    if (FCommandLine == nullptr)
        return;
    TCADCommandRegistry* registry = FRegistry.get();
    FCanvas->OnMessage = TCommandLineMessageRoute{FCommandLine, registry};
    FCommandLine->OnCommand = [registry](const std::string& line) { registry->ProcessInputLine(line); };
    FCommandLine->OnCancel = [registry] { registry->CancelCommand(); };
    FCommandLine->OnGetSuggestions = [registry](const std::string& partial, std::vector<std::string>& results) {
        registry->GetSuggestions(partial, results);
    };
    FCommandLine->OnQueryLiteralSpace = [registry] {
        const TCADCommand* running = registry->Running();
        return running != nullptr && running->FreeTextPrompt;
    };
}

TCADCommandLine* TCADCommandLineHelper::CommandLine() const { return FCommandLine.data(); }

TCADCommandLineHelper::~TCADCommandLineHelper()
{
    if (FCanvas != nullptr && FCanvas->OnMessage.target<TCommandLineMessageRoute>() != nullptr)
        FCanvas->OnMessage = nullptr;
    if (FCommandLine != nullptr) {
        FCommandLine->OnCommand = nullptr;
        FCommandLine->OnCancel = nullptr;
        FCommandLine->OnGetSuggestions = nullptr;
        FCommandLine->OnQueryLiteralSpace = nullptr;
    }
    // The command line may be going away itself: the running command ends
    // without telling it.
    FContext.CommandLine = nullptr;
    FRegistry.reset();
}

} // namespace ordax
