#pragma once

// The command line as a canvas sees it: the input the canvas's dynamic input
// and keys read and write, the prompt it checks, and the two events it binds.
// The main window's command line derives from it; the command framework's
// helper that joins the two while they are attached installs its maker here,
// so that the canvas needs no header of the user interface.

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace ordax {

class TCADCanvas;

class TCanvasCommandLine : public QWidget {
public:
    using QWidget::QWidget;

    TCADCanvas* Canvas = nullptr; // not owned
    // Fired after the input text changed.
    std::function<void()> OnInputChanged;
    // Fired for a typed character before it reaches the input; setting the
    // key to 0 swallows it.
    std::function<void(char32_t& key)> OnKeyPress;
    // Which canvas bound the two events (null: none).
    const void* EventOwner = nullptr;

    virtual const std::string& InputText() const = 0;
    virtual void SetInputText(const std::string& text) = 0;
    // The prompt shown left of the input ("Command:" while idle).
    virtual const std::string& PromptText() const = 0;
    // Whether the prompt, trimmed, is "Command:" (letter case ignored).
    virtual bool AtCommandPrompt() const = 0;
    // Finishes the current input as Enter in the command line does; keys
    // typed on the drawing end the input this way.
    virtual void SubmitInput() = 0;
    // Whether Space ends the input at the current prompt.
    virtual bool SpaceSubmits() const = 0;
    virtual void AppendInputChar(char32_t ch) = 0;
    // Opens the window of all display lines (F2).
    virtual void ShowHistoryWindow() = 0;
};

// What joins a command line to a canvas while it is attached; the canvas
// owns it and frees it when the command line goes.
class TCommandLineLink {
public:
    virtual ~TCommandLineLink() = default;
    // The same command line was attached once more.
    virtual void Rehook() {}
    // Another command line replaces this one: the link may have to outlive
    // the call of a command that is running on it, so it decides when to go.
    // The default goes at once.
    virtual void ReleaseWhenIdle(std::unique_ptr<TCommandLineLink> self) { self.reset(); }
};

// Installed at start-up; until then, and for a null command line or canvas,
// MakeCommandLineLink answers null.
using TCommandLineLinkMaker = std::unique_ptr<TCommandLineLink> (*)(TCanvasCommandLine* commandLine,
                                                                    TCADCanvas* canvas);
void SetCommandLineLinkMaker(TCommandLineLinkMaker maker);
std::unique_ptr<TCommandLineLink> MakeCommandLineLink(TCanvasCommandLine* commandLine, TCADCanvas* canvas);

} // namespace ordax
