#pragma once

// The per-drawing command table and the dispatcher that runs commands. Every
// typed line, every command picked in a menu, every script line goes through
// ProcessInputLine or ExecuteCommand. The registry holds the one running
// command, feeds it input, hooks the canvas's mouse while it runs, and frees
// it when it has finished.

#include "commands/framework/UCADCommand.h"
#include "core/model/UTextCompare.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

class TDrawObject;

struct TCADCommandInfo {
    std::string Name;    // upper case
    std::string Aliases; // comma-separated
    std::string Group;
    std::string Description;
    TCADCommandClass CommandClass = nullptr;
};

// Object-selection sub-modes of an object prompt.
enum TSelectionSubMode : int32_t {
    ssmNone,
    ssmWindow,
    ssmCrossing,
    ssmWindowPolygon,
    ssmCrossingPolygon,
    ssmFence,
    ssmImpliedBox // a first corner on empty space: the second decides window or crossing
};

class TCADCommandRegistry {
public:
    using TPendingDone = std::function<void(TCADCommandRegistry* registry)>;

    explicit TCADCommandRegistry(TCommandContext& context);
    ~TCADCommandRegistry();
    TCADCommandRegistry(const TCADCommandRegistry&) = delete;
    TCADCommandRegistry& operator=(const TCADCommandRegistry&) = delete;

    void Register(const std::string& name, const std::string& aliases, const std::string& group,
                  const std::string& description, TCADCommandClass commandClass);
    void Unregister(const std::string& name);
    // By name (leading "." and "_" dropped while two characters remain),
    // then by alias; null for none.
    const TCADCommandInfo* FindCommand(std::string_view name) const;

    void ExecuteCommand(const std::string& line);
    void ProcessInputLine(const std::string& text);
    void CancelCommand();
    void ShowCommandPrompt();
    bool IsCommandRunning() const { return FRunning != nullptr; }
    bool IsInCall() const { return FCallDepth > 0; }
    void RepeatLastCommand();
    void SetPendingCommand(const std::string& line, TPendingDone done);
    // A script running inside a command passes a line on.
    void RunLineInCommand(const std::string& text);
    void SetPreviousSelection(const std::vector<std::string>& handles);
    std::vector<std::string> GetGroups() const;
    std::vector<std::string> GetCommandsInGroup(std::string_view group) const;
    int32_t CommandCount() const { return int32_t(FCommands.size()); }
    int32_t AliasCount() const { return int32_t(FAliasMap.size()); }
    bool Undefine(std::string_view name);
    bool Redefine(std::string_view name);
    // Lines "NAME|ALIASES|Description" for the command line's completion.
    void GetSuggestions(std::string_view prefix, std::vector<std::string>& lines) const;

    // The typed point at the running command's prompt; false for none.
    bool ParsePointInput(std::string_view text, TPoint3D& p);
    // An object-snap or point-modifier word at a point prompt; true when taken.
    bool HandleSnapWord(std::string_view text);
    // Text at an object prompt; true when the selection took it.
    bool HandleSelectionInput(const std::string& text);
    void ShowSelectionPrompt();
    void ReportSelection(int32_t countBefore);

    TCommandContext& Context() const { return *FContext; }
    TCADCommand* Running() const { return FRunning.get(); }
    const std::string& LastLine() const { return FLastLine; }
    const std::string& LastName() const { return FLastName; }
    const std::vector<std::string>& Recent() const { return FRecent; }
    std::string RepeatName;
    bool RepeatRunning = false;
    // Whether the last line passed named a command that was not refused.
    bool Accepted = false;
    bool Refused = false;
    bool NestedRun = false;
    int32_t SelectionMode() const { return FSelectionMode; }
    const std::vector<std::string>& PreviousSelection() const { return FPreviousSelection; }

private:
    class TCallScope;
    friend class TCallScope;

    bool TryInterrupt(const std::vector<std::string>& words);
    void FeedWords(const std::vector<std::string>& words, size_t first);
    void FeedInput(const std::string& text);
    void DispatchInput(const std::string& text);
    void DeliverPoint(const TPoint3D& p, bool typed, TShiftState shift, int32_t screenX, int32_t screenY);
    // Runs one call into the command with the in-call bookkeeping.
    void CallCommand(TCADCommand* command, const std::function<void()>& call);
    void AfterCall(TCADCommand* command, bool failed);
    // Frees an ended command, or keeps it until its own call has returned.
    void Release(std::unique_ptr<TCADCommand> command);
    void EndIfFinished();
    void EndCommand();
    void RunPendingLine();
    void StartRepeat();
    void InstallHooks();
    void RemoveHooks();
    void UpdateInputState();
    void ShowPromptBase(const TCADCommand& command);
    void SetCommandLineActive(bool active) const;
    void CanvasMouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y);
    void CanvasMouseMove(TShiftState shift, int32_t x, int32_t y);
    // Only registered names (no aliases) can be undefined.
    bool SetUndefined(std::string_view name, bool undefined);
    bool IsUndefined(const std::string& name) const { return FUndefined.count(name) > 0; }
    static std::string LookupName(std::string_view name);

    // Object selection prompts.
    // The object prompt in force; a window, polygon or group step shows its
    // own prompt meanwhile.
    const std::string& ObjectPrompt() const;
    bool AtSelectionPrompt() const;
    void SetSelectionStepPrompt(const std::string& text);
    bool SubModeInput(const std::string& upper, const std::string& text);
    bool SelectionKeyword(const std::string& upper);
    void StartSubMode(int32_t mode);
    void AddSubModePoint(const TPoint3D& p);
    void FinishPolygonSelection();
    void EndSubMode();
    // Adds the objects, or removes them in remove mode.
    void ApplyToSelection(const std::vector<TDrawObject*>& objects);
    void SelectLast();
    void SelectPrevious();
    void SelectGroup(const std::string& name);
    void SelectByHandle(const std::string& text);
    void PickAtSelectionPoint(const TPoint3D& p);
    void ClickAtObjectPrompt(const TPoint3D& p);
    void UpdateSelectionBand(int32_t cursorX, int32_t cursorY);
    void ClearSelectionState();

    TCommandContext* FContext;
    std::unique_ptr<TCADCommand> FRunning;
    uint64_t FRunSerial = 0; // counts the commands that became Running
    std::map<std::string, TCADCommandInfo, TAsciiCaseLess> FCommands;
    // ALIAS=COMMAND in insertion order, both upper case.
    std::vector<std::pair<std::string, std::string>> FAliasMap;
    std::set<std::string, TAsciiCaseLess> FUndefined;
    std::string FLastLine;
    std::string FLastName;
    std::vector<std::string> FRecent;
    int32_t FCallDepth = 0;
    TCADCommand* FInCall = nullptr;
    // Commands that passed a line on from inside their own call; each is
    // freed when its call returns unless it can run again.
    std::vector<std::unique_ptr<TCADCommand>> FDetached;
    // Commands ended while one of their own calls is still on the stack;
    // freed once the outermost call has returned.
    std::vector<std::unique_ptr<TCADCommand>> FEndedInCall;
    std::vector<TCADCommand*> FCallStack;
    bool FHooksInstalled = false;
    std::function<void(TCADCanvas&, TMouseButton, TShiftState, int32_t, int32_t)> FSavedMouseDown;
    std::function<void(TCADCanvas&, TShiftState, int32_t, int32_t)> FSavedMouseMove;
    std::string FPendingLine;
    TPendingDone FPendingDone;
    TCADCommand* FPendingCommand = nullptr; // refers only

    // Object selection state of the running command.
    int32_t FSelectionMode = ssmNone;
    std::vector<TPoint3D> FSelectionPoints;
    bool FAwaitingGroupName = false;
    std::string FObjectPrompt; // empty while no step prompt replaces it
    std::vector<std::string> FPreviousSelection;
};

} // namespace ordax
