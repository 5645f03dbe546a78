#pragma once

// The command line of the main window: the input the user types commands
// into and the history of messages. It belongs to one drawing canvas at a
// time, which binds its input-changed and key-press events.
// TODO: the input field, history window, completion and command execution
// arrive with the main window's subsystem; so far the command line keeps its
// input text and its history lines.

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

class TCADCommandLine : public QWidget {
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
    void AddHistoryLine(const std::string& text, int32_t color);
    const std::vector<TCommandHistoryLine>& History() const { return FHistory; }

private:
    std::string FInputText;
    std::vector<TCommandHistoryLine> FHistory;
};

} // namespace ordax
