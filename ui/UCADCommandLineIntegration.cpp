#include "ui/UCADCommandLineIntegration.h"

#include "canvas/UCADCanvas.h"
#include "commands/draw/UDrawCommands.h"
#include "commands/framework/UCADCommandRegistry.h"
#include "commands/modify/UCmdEdit.h"
#include "commands/modify/UCmdModify2.h"
#include "commands/modify/UCmdStretch.h"
#include "core/model/UDebugLog.h"
#include "ui/main/UCADCommandLine.h"

#include <fmt/printf.h>

#include <QTimer>

#include <algorithm>

namespace ordax {

namespace {

constexpr int32_t StartupNoteColor = 8421504; // grey

// A released helper whose registry is still inside a command's call is
// looked at again after these waits, each twice the last, so the wait
// never spins the event loop.
constexpr int FirstReleaseWaitMs = 10;
constexpr int LongestReleaseWaitMs = 1000;

// The canvas's message handler while a command line is attached: prompts
// and lines go to the command line; "#REPEAT" and "#CANCEL" are requests to
// the registry.
struct TCommandLineMessageRoute {
    QPointer<TCADCommandLine> CommandLine;
    TCADCommandRegistry* Registry;
    TCADCanvas* Canvas;
    void operator()(TCADCanvas&, const std::string& text, TGraphicsColor color, bool isPrompt) const
    {
        if (text == "#REPEAT") {
            Registry->RepeatLastCommand();
        } else if (text == "#CANCEL") {
            if (Registry->IsCommandRunning())
                Registry->CancelCommand();
            else
                Canvas->ClearSelection();
        } else if (CommandLine != nullptr) {
            CommandLine->ShowMessage(text, static_cast<int32_t>(color), isPrompt);
        }
    }
};

std::unique_ptr<TCommandLineLink> MakeHelper(TCanvasCommandLine* commandLine, TCADCanvas* canvas)
{
    return std::make_unique<TCADCommandLineHelper>(dynamic_cast<TCADCommandLine*>(commandLine), canvas);
}

const bool HelperInstalled = (SetCommandLineLinkMaker(MakeHelper), true);

// One command group: its registration routine and the debug-log line that
// reports how many commands the groups since the previous line added (none:
// counted only in the total).
struct TCommandGroup {
    void (*Register)(TCADCommandRegistry& registry);
    const char* LogLine;
};

// The groups in their fixed order.
// TODO: the query, view, settings, modify, dimension, block, layout,
// plot, civil, map, point-cloud, file, clipboard, script and utility groups
// join this table as their commands are built.
constexpr TCommandGroup CommandGroups[] = {
    {RegisterDrawCommands, "Draw: %d commands"},
    {RegisterEditCommands, "Edit: %d commands"},
    {RegisterModifyCommands, "Modify2: %d commands"},
    {RegisterStretchCommands, "SuperTools: %d commands"},
};

// Frees a released helper once its registry has left the command's call.
void FreeWhenOutOfCall(std::shared_ptr<std::unique_ptr<TCommandLineLink>> held, TCADCommandRegistry* registry,
                       int waitMs)
{
    QTimer::singleShot(waitMs, [held, registry, waitMs] {
        if (registry->IsInCall()) {
            FreeWhenOutOfCall(held, registry, std::min(waitMs * 2, LongestReleaseWaitMs));
            return;
        }
        held->reset();
    });
}

} // namespace

TCADCommandLineHelper::TCADCommandLineHelper(TCADCommandLine* commandLine, TCADCanvas* canvas)
    : FCommandLine(commandLine), FCanvas(canvas)
{
    if (FCanvas == nullptr)
        return;
    FContext.Canvas = FCanvas;
    FContext.CommandLine = FCommandLine;
    FRegistry = std::make_unique<TCADCommandRegistry>(FContext);
    FillRegistry();
    FReady = true;
    if (FCommandLine != nullptr)
        Hook();
}

void TCADCommandLineHelper::FillRegistry()
{
    int32_t spanStart = FRegistry->CommandCount();
    for (const TCommandGroup& group : CommandGroups) {
        group.Register(*FRegistry);
        if (group.LogLine != nullptr) {
            DebugLogFmt("Commands", group.LogLine, FRegistry->CommandCount() - spanStart);
            spanStart = FRegistry->CommandCount();
        }
    }
    DebugLogFmt("Commands", "Total: %d commands registered", FRegistry->CommandCount());
    FStartupLines.push_back(fmt::sprintf("Ordax ready \xE2\x80\x94 %d commands and %d aliases. Type ? for help.",
                                         FRegistry->CommandCount(), FRegistry->AliasCount()));
    FStartupLineColors.push_back(StartupNoteColor);
}

void TCADCommandLineHelper::Hook()
{
    if (FCanvas == nullptr || FRegistry == nullptr || FCommandLine == nullptr)
        return;
    TCADCommandRegistry* registry = FRegistry.get();
    FCanvas->OnMessage = TCommandLineMessageRoute{FCommandLine, registry, FCanvas};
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

void TCADCommandLineHelper::Rehook() { Hook(); }

TCADCommandLine* TCADCommandLineHelper::CommandLine() const { return FCommandLine.data(); }

void TCADCommandLineHelper::Unhook()
{
    if (FCanvas != nullptr && FCanvas->OnMessage.target<TCommandLineMessageRoute>() != nullptr)
        FCanvas->OnMessage = nullptr;
    if (FCommandLine != nullptr) {
        FCommandLine->OnCommand = nullptr;
        FCommandLine->OnCancel = nullptr;
        FCommandLine->OnGetSuggestions = nullptr;
        FCommandLine->OnQueryLiteralSpace = nullptr;
    }
    FCanvas = nullptr;
    FCommandLine = nullptr;
    // The command line may be going away itself: a running command ends
    // without telling it.
    FContext.CommandLine = nullptr;
}

void TCADCommandLineHelper::ReleaseWhenIdle(std::unique_ptr<TCommandLineLink> self)
{
    if (FRegistry == nullptr || !FRegistry->IsInCall()) {
        self.reset();
        return;
    }
    Unhook();
    FreeWhenOutOfCall(std::make_shared<std::unique_ptr<TCommandLineLink>>(std::move(self)), FRegistry.get(),
                      FirstReleaseWaitMs);
}

TCADCommandLineHelper::~TCADCommandLineHelper()
{
    Unhook();
    FRegistry.reset();
}

} // namespace ordax
