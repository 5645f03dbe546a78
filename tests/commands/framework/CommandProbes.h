#pragma once

// Commands made for the dispatcher tests: each notes what reaches it, so a
// test reads the order in which the registry fed it.

#include "canvas/UCADCanvas.h"
#include "commands/framework/UCADCommand.h"
#include "commands/framework/UCADCommandRegistry.h"
#include "platform/Exception.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace ordax::test {

struct TProbeLog {
    static inline std::vector<std::string> Events;
    static inline int Alive = 0; // probe commands not yet freed
};

// A fresh log and a 400 x 300 pixel view of the world from (0, 0) to
// (40, 30): ten pixels per drawing unit.
inline void PrepareProbeCanvas(TCADCanvas& canvas)
{
    TProbeLog::Events.clear();
    TProbeLog::Alive = 0;
    canvas.resize(400, 300);
    canvas.View.Left = 0.0;
    canvas.View.Right = 40.0;
    canvas.View.Bottom = 0.0;
    canvas.View.Top = 30.0;
    canvas.FitViewToClient();
}

class TProbeCommand : public TCADCommand {
public:
    explicit TProbeCommand(TCommandContext& context) : TCADCommand(context) { ++TProbeLog::Alive; }
    ~TProbeCommand() override { --TProbeLog::Alive; }

protected:
    static void Note(const std::string& event) { TProbeLog::Events.push_back(event); }
};

// Takes points word by word like a line command: keywords Close and Undo at
// its next-point prompt, Enter or Close ends it.
class TStepProbe : public TProbeCommand {
public:
    using TProbeCommand::TProbeCommand;
    void Execute(const std::string& args) override
    {
        Note("execute " + args);
        PromptPoint("Specify first point:", false);
    }
    void OnPoint(const TPoint3D& p, bool typed, TShiftState, int32_t, int32_t) override
    {
        Note(fmt::format("point {},{} {}", p.x, p.y, typed ? "typed" : "picked"));
        PromptPoint("Specify next point or [Close/Undo]:", true);
    }
    void OnInput(const std::string& text) override
    {
        Note("input " + text);
        if (text.empty() || MatchKeyword(text, "Close/Undo") == "Close")
            Finish();
    }
    void Cancel() override
    {
        Note("cancel");
        PrintMessage("*Cancel*", 0xFF);
        Finish();
    }
    bool SplitsInputAtSpaces() override { return true; }
    bool ClaimsKeyword(const std::string& word) override
    {
        return PointsGiven > 0 && !MatchKeyword(word, "Close/Undo").empty();
    }
};

// Notes its arguments and ends at once.
class TArgsProbe : public TProbeCommand {
public:
    using TProbeCommand::TProbeCommand;
    void Execute(const std::string& args) override
    {
        Note("args " + args);
        Finish();
    }
};

// Asks for a value: a plain number is its answer.
class TValueProbe : public TProbeCommand {
public:
    using TProbeCommand::TProbeCommand;
    void Execute(const std::string&) override { PromptText("Specify width <1>:"); }
    void OnPoint(const TPoint3D& p, bool, TShiftState, int32_t, int32_t) override
    {
        Note(fmt::format("point {},{}", p.x, p.y));
    }
    void OnInput(const std::string& text) override
    {
        Note("value " + text + (Context->Canvas->PickTyped ? " typed" : ""));
        Finish();
    }
};

// Fails as it starts.
class TFailingProbe : public TProbeCommand {
public:
    using TProbeCommand::TProbeCommand;
    void Execute(const std::string&) override { throw Exception("The probe command failed."); }
};

// Runs its argument as a command line from inside its own call, then fails
// when the line was "ARGS fail" and otherwise waits for text.
class TScriptProbe : public TProbeCommand {
public:
    using TProbeCommand::TProbeCommand;
    void Execute(const std::string& args) override
    {
        SetPrompt("Script line:");
        InputMode = cimText;
        Context->Registry->RunLineInCommand(args);
        if (args == "ARGS fail")
            throw Exception("The script failed.");
    }
    void OnInput(const std::string& text) override
    {
        Note("script input " + text);
        Finish();
    }
};

// Starts another command from inside its own call, which ends this one.
class TNestingProbe : public TProbeCommand {
public:
    using TProbeCommand::TProbeCommand;
    ~TNestingProbe() override { Note("nesting freed"); }
    void Execute(const std::string& args) override
    {
        Context->Registry->ExecuteCommand(args);
        Note("nesting returned");
    }
};

// Ends by handing a line on to run once it has gone.
class TPendingProbe : public TProbeCommand {
public:
    using TProbeCommand::TProbeCommand;
    void Execute(const std::string& args) override
    {
        Context->Registry->SetPendingCommand(args, [](TCADCommandRegistry* registry) {
            Note(registry != nullptr ? "pending done" : "pending done without registry");
        });
        Finish();
    }
};

// Asks for a point and notes where the cursor is as the mouse moves.
class THoverProbe : public TProbeCommand {
public:
    using TProbeCommand::TProbeCommand;
    void Execute(const std::string&) override { PromptPoint("Specify a point:", false); }
    void OnMouseMove(const TPoint3D& p, TShiftState) override { Note(fmt::format("move {},{}", p.x, p.y)); }
};

// Asks for a corner, then for the opposite corner of a box turned by half a
// radian about the first.
class TCornerProbe : public TProbeCommand {
public:
    using TProbeCommand::TProbeCommand;
    void Execute(const std::string&) override { PromptPoint("Specify first corner:", false); }
    void OnPoint(const TPoint3D& p, bool, TShiftState, int32_t, int32_t) override
    {
        PromptPoint("Specify other corner:", false);
        SetReference(p, 0.5);
    }
};

// Asks for objects with the given prompt and notes the selection count on
// Enter; clicks and words reaching it are noted too.
class TSelectProbe : public TProbeCommand {
public:
    using TProbeCommand::TProbeCommand;
    void Execute(const std::string& args) override
    {
        InputMode = cimObjects;
        SetPrompt(args.empty() ? "Select objects:" : args);
    }
    void OnInput(const std::string& text) override
    {
        Note("input " + text);
        if (text.empty())
            Finish();
    }
    void OnMouseDown(const TPoint3D& p, int32_t button, TShiftState, int32_t, int32_t) override
    {
        const TDrawObject* forced = Context->Canvas->ForcedPick;
        Note(fmt::format("click {},{} button {} forced {}", p.x, p.y, button,
                         forced != nullptr ? forced->handle : "none"));
    }
};

} // namespace ordax::test
