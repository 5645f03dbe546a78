#pragma once

// The command line of the main window: the input the user types commands
// into and the history of messages. It belongs to one drawing canvas at a
// time, which binds its input-changed and key-press events.
// TODO: the input field, history window, completion and command execution
// arrive with the main window's subsystem; so far the command line keeps its
// input text, its current prompt and its history lines.

#include "commands/framework/UCommandLineInterface.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ordax {

class TCADCanvas;

struct TCommandHistoryLine {
    std::string Text;
    int32_t Color = 0; // 0x00BBGGRR
};

class TCADCommandLine : public QWidget, public ICommandLine {
    Q_OBJECT

public:
    explicit TCADCommandLine(QWidget* parent = nullptr);

    TCADCanvas* Canvas = nullptr; // not owned
    // Fired after the input text changed.
    std::function<void()> OnInputChanged;
    // Fired for a typed character before it reaches the input; setting the
    // key to 0 swallows it.
    std::function<void(char32_t& key)> OnKeyPress;
    // Which canvas bound the two events (null: none).
    const void* EventOwner = nullptr;

    const std::string& InputText() const { return FInputText; }
    void SetInputText(const std::string& text);
    void AddHistoryLine(const std::string& text, int32_t color) override;
    // The prompt shown left of the input ("Command:" while idle).
    const std::string& PromptText() const { return FPromptText; }
    // Whether the prompt, trimmed, is "Command:" (letter case ignored).
    bool AtCommandPrompt() const { return FAtCommandPrompt; }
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
