#pragma once

// Joins one drawing canvas to a command-line window: the canvas creates the
// helper when a command line is attached to it and frees it when the command
// line goes. The helper owns the drawing's command context and registry,
// with the draw commands registered, and passes the canvas's messages to the
// command line and its repeat and cancel requests to the registry; the
// lines the user submits, Escape and the suggestions of the command line go
// to the registry as well.

#include "commands/framework/UCADCommand.h"

#include "canvas/UCanvasCommandLine.h"

#include <QPointer>

#include <memory>

namespace ordax {

class TCADCanvas;
class TCADCommandRegistry;
class TCADCommandLine;

// Made by the canvas, through the maker installed here, whenever a command
// line is attached to it.
class TCADCommandLineHelper : public TCommandLineLink {
public:
    TCADCommandLineHelper(TCADCommandLine* commandLine, TCADCanvas* canvas);
    // Lets go of the canvas's message handler when it is still the one set
    // here, and of the command line's requests while it still exists.
    ~TCADCommandLineHelper() override;
    TCADCommandLineHelper(const TCADCommandLineHelper&) = delete;
    TCADCommandLineHelper& operator=(const TCADCommandLineHelper&) = delete;

    TCADCommandLine* CommandLine() const;
    TCADCanvas* Canvas() const { return FCanvas; }
    TCADCommandRegistry* Registry() const { return FRegistry.get(); }

private:
    QPointer<TCADCommandLine> FCommandLine; // not owned; null once it is gone
    TCADCanvas* FCanvas = nullptr;          // not owned
    TCommandContext FContext;
    std::unique_ptr<TCADCommandRegistry> FRegistry; // null without a canvas
};

} // namespace ordax
