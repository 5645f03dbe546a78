#pragma once

// The base class of every interactive command and the per-drawing context it
// works in. A command never reads the command line or the mouse itself: it
// sets a prompt and an input mode, and the drawing's registry feeds it typed
// answers, points and mouse events until it marks itself finished.

#include "core/model/UGeometry.h"
#include "core/render/UInputTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ordax {

class ICommandLine;
class TCADCanvas;
class TCADCommand;
class TCADCommandRegistry;
class TCADSystemVars;

// What the running command expects (TCADCommand::InputMode).
enum TCommandInputMode : int32_t {
    cimNone = 0,    // no input, for example while a dialog of the command is shown
    cimText = 2,    // every answer as typed; clicks go to OnMouseDown
    cimPoint = 3,   // a point, a keyword or a value
    cimObjects = 4  // object selection
};

// Mouse buttons as commands receive them.
enum TCommandMouseButton : int32_t { cmbLeft, cmbRight, cmbMiddle };

// One per drawing, made and owned by the drawing's command-line integration.
class TCommandContext {
public:
    using THostAction = std::function<void()>;

    TCADCanvas* Canvas = nullptr;        // not owned
    ICommandLine* CommandLine = nullptr; // not owned; null without a command line
    TCADSystemVars* SystemVars = nullptr; // not owned; may be null
    TCADCommandRegistry* Registry = nullptr; // set by the registry's constructor
    // Asked before a command starts; unset lets every command start.
    std::function<bool(const std::string& name, const std::string& group)> CommandFilter;

    // Actions that need the application rather than the drawing; the main
    // window fills in those it offers, and a command finding one unset says
    // that the action is not available here.
    THostAction DimStyleDialog;
    THostAction Plot;
    THostAction PlotToPdf;
    THostAction NewDrawing;
    THostAction QuickNewDrawing;
    THostAction CloseDrawing;
    THostAction SaveDrawing;
    THostAction SaveDrawingAs;
    THostAction Quit;
    std::function<bool(const std::string& name)> RunHostAction;
    THostAction PlotAllLayouts;
    THostAction PageSetup;
    THostAction MapSettings;
    THostAction PointCloudImport;
    THostAction TextStyleDialog;
    THostAction PointStyleDialog;
    THostAction TableStyleDialog;
    THostAction PlotStyleDialog;
    THostAction AlignmentStyleDialog;
    THostAction SurfaceStyleDialog;
    THostAction SurveyPointStyleDialog;
    THostAction ElevationTracking;
    THostAction PointCloudElevationTracking;
    THostAction AddSampleEntities;
    THostAction AddTunnelSection;
    THostAction AddRealTunnelSection;
};

class TCADCommand {
public:
    // The registry makes every command through this constructor.
    explicit TCADCommand(TCommandContext& context);
    virtual ~TCADCommand() = default;
    TCADCommand(const TCADCommand&) = delete;
    TCADCommand& operator=(const TCADCommand&) = delete;

    bool Finished = false;
    bool KeepPromptOnEnd = false; // no "Command:" when the command ends
    // A bare number typed at the current point prompt is a distance from the
    // drawing's last point toward the cursor.
    bool BasePointPrompt = false;
    std::string Prompt;
    bool FreeTextPrompt = false; // spaces belong to the answer
    bool ValuePrompt = false;    // a plain number is a value, never a coordinate
    int32_t PointsGiven = 0;
    bool HasReference = false;
    TPoint3D ReferencePoint;
    double ReferenceValue = 0.0;
    // False: the cursor shows no typed-value fields at this prompt.
    bool DynamicInputFields = true;
    TCommandContext* Context = nullptr; // not owned
    int32_t InputMode = cimNone;

    // False: typed text at a point prompt stays text.
    virtual bool WantsCoordinateInput() { return true; }
    // A picked (snapped) or typed point at a point prompt; the base passes it
    // on as a left press.
    virtual void OnPoint(const TPoint3D& p, bool typed, TShiftState shift, int32_t screenX, int32_t screenY);
    // Starts the command with the text after its name on the typed line.
    virtual void Execute(const std::string& args) = 0;
    // A typed answer no earlier stage took; empty text is Enter.
    virtual void OnInput(const std::string& text);
    virtual void OnMouseDown(const TPoint3D& p, int32_t button, TShiftState shift, int32_t screenX, int32_t screenY);
    virtual void OnMouseMove(const TPoint3D& p, TShiftState shift);
    // Escape, or another command typed meanwhile; a command may refuse by
    // not finishing.
    virtual void Cancel();
    // True: a typed line arrives word by word and a command name interrupts.
    virtual bool SplitsInputAtSpaces() { return false; }
    // True: the word is one of the command's keywords at its current prompt.
    virtual bool ClaimsKeyword(const std::string& word);

    void SetPrompt(const std::string& text);
    void PromptPoint(const std::string& text, bool basePoint);
    void PromptText(const std::string& text);
    // After the prompt: setting a prompt clears the reference.
    void SetReference(const TPoint3D& p, double value);
    void PrintMessage(const std::string& text, int32_t color) const;
    void Finish();
    void FinishWithoutPrompt();
    // Takes locked objects out of the selection and says how many in red.
    void SkipLockedObjects();

    std::string FormatDistance(double value) const;
    std::string FormatPoint(const TPoint3D& p) const;
    std::string FormatPoint2D(const TPoint3D& p) const;
    std::string FormatUcsPoint(const TPoint3D& p) const;
    std::string FormatUcsPoint2D(const TPoint3D& p) const;

    // The option of the "/"-separated list that the input selects, with the
    // letters it has in the list; empty for none. An option is chosen by its
    // capitals or by any longer prefix that reaches its last capital. With
    // `ignoreBlanks` blanks count neither in the input nor in the options.
    static std::string MatchKeyword(std::string_view input, std::string_view options, bool ignoreBlanks = false);
};

// Prompts that take free text (spaces included).
bool IsFreeTextPrompt(std::string_view prompt);
// The options between a prompt's square brackets; empty without them.
std::string_view PromptOptions(std::string_view prompt);

// How the registry makes a command of a class.
using TCADCommandClass = std::unique_ptr<TCADCommand> (*)(TCommandContext& context);

template <typename TCommand>
std::unique_ptr<TCADCommand> MakeCommand(TCommandContext& context)
{
    return std::make_unique<TCommand>(context);
}

} // namespace ordax
