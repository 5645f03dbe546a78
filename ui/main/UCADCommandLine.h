#pragma once

// The command line of the main window: the input the user types commands
// into and the history of messages. It belongs to one drawing canvas at a
// time, which binds its input-changed and key-press events.
// TODO: the input field, history window, completion and command execution
// arrive with the main window's subsystem; so far the command line keeps its
// input text, its current prompt and its history lines.

#include "canvas/UCanvasCommandLine.h"
#include "commands/framework/UCommandLineInterface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ordax {

struct TCommandHistoryLine {
    std::string Text;
    int32_t Color = 0; // 0x00BBGGRR
};

class TCADCommandLine : public TCanvasCommandLine, public ICommandLine {
    Q_OBJECT

public:
    explicit TCADCommandLine(QWidget* parent = nullptr);

    const std::string& InputText() const override { return FInputText; }
    void SetInputText(const std::string& text) override;
    void AddHistoryLine(const std::string& text, int32_t color) override;
    const std::string& PromptText() const override { return FPromptText; }
    bool AtCommandPrompt() const override { return FAtCommandPrompt; }
    void SetPromptText(const std::string& text);
    // Shows a new prompt: every prompt of a command, "Command:" when it ends.
    void ShowPrompt(const std::string& text);
    void SetPrompt(const std::string& text) override { ShowPrompt(text); }
    void SetCommandActive(bool active) override { FCommandActive = active; }
    bool CommandActive() const { return FCommandActive; }
    // A message of the drawing: a prompt becomes the current prompt, any
    // other text a history line in its colour.
    void ShowMessage(const std::string& text, int32_t color, bool isPrompt);
    const std::vector<TCommandHistoryLine>& History() const { return FHistory; }

private:
    std::string FInputText;
    std::string FPromptText = "Command:";
    bool FAtCommandPrompt = true;
    bool FCommandActive = false;
    std::vector<TCommandHistoryLine> FHistory;
};

} // namespace ordax
