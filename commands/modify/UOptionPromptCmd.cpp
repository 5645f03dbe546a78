#include "commands/modify/UOptionPromptCmd.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"
#include "core/model/UUndo.h"

namespace ordax {

void TOptionPromptCmd::PromptKeyword(const std::string& prompt, const std::string& options)
{
    Options = options;
    InputMode = cimText;
    SetPrompt(prompt);
}

void TOptionPromptCmd::PromptPointOrKeyword(const std::string& prompt, const std::string& options)
{
    Options = options;
    PromptPoint(prompt, false);
}

void TOptionPromptCmd::PromptSelectWithKeywords(const std::string& prompt, const std::string& options)
{
    Options = options;
    InputMode = cimObjects;
    SetPrompt(prompt);
}

std::string TOptionPromptCmd::MatchOption(const std::string& text) const
{
    return MatchKeyword(text, Options, true);
}

void TOptionPromptCmd::RecordStep(int64_t serial)
{
    if (serial != 0)
        FStepSerials.push_back(serial);
}

void TOptionPromptCmd::UndoStep()
{
    TCADCanvas* canvas = Context->Canvas;
    // A step that is no longer the newest record has something recorded
    // over it: taking back the newest record would undo that instead.
    if (!FStepSerials.empty() && (canvas == nullptr || canvas->UndoManager->NewestUndoSerial() != FStepSerials.back()))
        FStepSerials.clear();
    if (FStepSerials.empty()) {
        PrintMessage("Command has been completely undone.", ColorPrompt);
        return;
    }
    FStepSerials.pop_back();
    canvas->Undo();
}

} // namespace ordax
