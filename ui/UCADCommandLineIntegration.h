#pragma once

// Joins one drawing canvas to a command-line window: the canvas creates the
// helper when a command line is attached to it and frees it when the command
// line goes.
// TODO: the drawing's command context and registry, and the binding of the
// command line's input, cancel and completion requests to it, arrive with the
// command framework; so far the helper holds the pair it joins and passes the
// canvas's messages to the command line.

#include "canvas/UCanvasCommandLine.h"

namespace ordax {

class TCADCanvas;
class TCADCommandLine;

// Made by the canvas, through the maker installed here, whenever a command
// line is attached to it.
class TCADCommandLineHelper : public TCommandLineLink {
public:
    TCADCommandLineHelper(TCADCommandLine* commandLine, TCADCanvas* canvas);
    // Lets go of the canvas's message handler when it is still the one set here.
    ~TCADCommandLineHelper() override;
    TCADCommandLineHelper(const TCADCommandLineHelper&) = delete;
    TCADCommandLineHelper& operator=(const TCADCommandLineHelper&) = delete;

    TCADCommandLine* CommandLine() const { return FCommandLine; }
    TCADCanvas* Canvas() const { return FCanvas; }

private:
    TCADCommandLine* FCommandLine = nullptr; // not owned
    TCADCanvas* FCanvas = nullptr;           // not owned
};

} // namespace ordax
