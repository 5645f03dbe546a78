#pragma once

// Joins one drawing canvas to a command-line window: the canvas creates the
// helper when a command line is attached to it and frees it when the command
// line goes. The helper owns the drawing's command context and registry,
// filled with every command group this program has, and passes the canvas's
// messages to the command line and its repeat and cancel requests to the
// registry; the lines the user submits, Escape and the suggestions of the
// command line go to the registry as well. Every drawing therefore has a
// command registry of its own.

#include "commands/framework/UCADCommand.h"

#include "canvas/UCanvasCommandLine.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

class TCADCanvas;
class TCADCommandRegistry;
class TCADCommandLine;

// Made by the canvas, through the maker installed here, whenever a command
// line is attached to it.
class TCADCommandLineHelper : public TCommandLineLink {
public:
    TCADCommandLineHelper(TCADCommandLine* commandLine, TCADCanvas* canvas);
    ~TCADCommandLineHelper() override;
    TCADCommandLineHelper(const TCADCommandLineHelper&) = delete;
    TCADCommandLineHelper& operator=(const TCADCommandLineHelper&) = delete;

    TCADCommandLine* CommandLine() const;
    TCADCanvas* Canvas() const { return FCanvas; }
    TCADCommandRegistry* Registry() const { return FRegistry.get(); }
    // What commands see; the main window wires the system variables and
    // its host actions here once the helper exists.
    TCommandContext& Context() { return FContext; }
    // Lines produced while the registry was filled, with their colours
    // (0x00BBGGRR); the main window shows them.
    const std::vector<std::string>& StartupLines() const { return FStartupLines; }
    const std::vector<int32_t>& StartupLineColors() const { return FStartupLineColors; }
    bool Ready() const { return FReady; }

    // Lets go of the canvas's message handler and the command line's
    // requests, and forgets both.
    void Unhook();
    void Rehook() override;
    // Frees the helper at once, or, while a command of its registry is inside
    // its call, unhooks at once and frees it when the call has returned.
    void ReleaseWhenIdle(std::unique_ptr<TCommandLineLink> self) override;

private:
    void FillRegistry();
    void Hook();

    QPointer<TCADCommandLine> FCommandLine; // not owned; null once it is gone
    TCADCanvas* FCanvas = nullptr;          // not owned
    TCommandContext FContext;
    std::unique_ptr<TCADCommandRegistry> FRegistry; // null without a canvas
    std::vector<std::string> FStartupLines;
    std::vector<int32_t> FStartupLineColors;
    bool FReady = false;
};

} // namespace ordax
