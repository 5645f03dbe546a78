#pragma once

// The command line of the main window: a scrolling list of coloured history
// lines and, under it, the prompt and the field the user types into. It
// echoes what the user submits and hands each finished line to its owner,
// keeps a recall history for Up and Down, resolves a few built-in aliases,
// completes on Tab and offers the commands that match while the user types
// at the idle prompt, and writes every line to the command-line log while
// logging is on. It belongs to one drawing canvas at a time, which binds its
// input-changed and key-press events.

#include "canvas/UCanvasCommandLine.h"
#include "commands/framework/UCommandLineInterface.h"
#include "core/render/UInputTypes.h"
#include "ui/main/UCADCommandLineText.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QFrame;

namespace ordax {

struct TCommandHistoryLine {
    std::string Text;
    int32_t Color = 0; // 0x00BBGGRR
};

class TCADSuggestionPopup;

// "Courier New" 9 pt, or the system's fixed-width font in its place.
QFont CommandLineFont();

class TCADCommandLine : public TCanvasCommandLine, public ICommandLine {
    Q_OBJECT

public:
    using TCommandEvent = std::function<void(const std::string& command)>;
    using TGetSuggestionsEvent = std::function<void(const std::string& partial, std::vector<std::string>& results)>;
    // Sees a key of the input field before the field does; setting it to 0
    // consumes it.
    using TInputKeyDownEvent = std::function<void(uint16_t& key, TShiftState shift)>;

    explicit TCADCommandLine(QWidget* parent = nullptr);
    ~TCADCommandLine() override;

    const std::string& InputText() const override { return FInputText; }
    // Replaces the input without refreshing the suggestions; the caret goes to the end.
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
    const std::vector<std::string>& CommandHistory() const { return FCommandHistory; }

    // Runs a command text as if typed, for buttons, menus and ribbon items.
    void RunCommand(const std::string& text);
    // Finishes the current input as Enter does.
    void SubmitInput() override;
    // Appends a character typed elsewhere (the drawing view, the main window).
    void AppendInputChar(char32_t ch) override;
    // Whether Space ends the input at the current prompt.
    bool SpaceSubmits() const override;
    void ClearHistory();
    // Each target may be null and is then skipped; the drawing tabs keep
    // every drawing's own history this way.
    void SaveHistory(std::vector<std::string>* lines, std::vector<int32_t>* colors,
                     std::vector<std::string>* commands) const;
    void RestoreHistory(const std::vector<std::string>* lines, const std::vector<int32_t>* colors,
                        const std::vector<std::string>* commands);
    void FocusInput();
    // Opens the window of all display lines (F2); it closes on F2 or Close.
    void ShowHistoryWindow() override;

    bool SuggestionsVisible() const;
    const std::vector<std::string>& Suggestions() const { return FSuggestions; }
    int32_t HighlightedSuggestion() const { return FHighlighted; }
    QLineEdit* InputField() const { return FInput; }
    QListWidget* HistoryList() const { return FHistoryList; }
    QLabel* PromptLabel() const { return FPromptLabel; }

    int32_t BackgroundColor() const { return FBackgroundColor; }
    int32_t TextColor() const { return FTextColor; }
    void SetBackgroundColor(int32_t color);
    void SetTextColor(int32_t color);
    void SetPromptColor(int32_t color);
    void SetInputBackColor(int32_t color);
    void SetInputTextColor(int32_t color);

    int32_t MaxHistoryCommands = 50;
    int32_t MaxHistoryLines = 1000;
    TCommandEvent OnCommand;
    std::function<void()> OnCancel;
    std::function<bool()> OnQueryLiteralSpace;
    TGetSuggestionsEvent OnGetSuggestions;
    TInputKeyDownEvent OnInputKeyDown;
    // When set, every history line is also appended here (not owned).
    std::vector<std::string>* CaptureLines = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TCADSuggestionPopup;

    // Runs an action from a Qt event: a failure it reports becomes a red
    // history line instead of unwinding through Qt's event dispatch.
    void RunGuarded(const std::function<void()>& action);
    void CreateControls();
    void ApplyColors();
    void ChangeColor(int32_t& field, int32_t color);
    bool InputKeyDown(uint16_t key, TShiftState shift);
    // A typed character; false when it was consumed.
    bool InputKeyPress(char32_t& key, bool shiftHeld);
    void PerformEnter();
    void CancelInput();
    void RecallOlder();
    void RecallNewer();
    void CompleteFromAliases();
    void InputTextEdited();
    void UpdateSuggestions();
    void HideSuggestions();
    void MoveHighlight(int32_t step);
    void AcceptSuggestion(bool submit);
    void WriteInput(const std::string& text);
    void AppendDisplayLine(const std::string& text, int32_t color);
    void Echo(const std::string& typed, const std::string& command);

    std::string FInputText;
    std::string FPromptText = "Command:";
    bool FAtCommandPrompt = true;
    bool FCommandActive = false;
    bool FUpdating = false;
    std::vector<TCommandHistoryLine> FHistory;
    std::vector<std::string> FCommandHistory; // oldest first
    int32_t FHistoryIndex = -1;               // 0 = newest entry
    TCommandAliases FAliases = BuiltInCommandAliases();
    std::vector<std::string> FSuggestions;
    int32_t FHighlighted = -1;

    int32_t FPromptColor = 0;
    int32_t FBackgroundColor = 0xFFFFFF;
    int32_t FTextColor = 0;
    int32_t FInputBackColor = 0xFFFFFF;
    int32_t FInputTextColor = 0;

    QListWidget* FHistoryList = nullptr;
    QFrame* FSeparator = nullptr;
    QWidget* FInputRow = nullptr;
    QLabel* FPromptLabel = nullptr;
    QLineEdit* FInput = nullptr;
    QPointer<TCADSuggestionPopup> FPopup; // created on first use, a child of the window
};

} // namespace ordax
