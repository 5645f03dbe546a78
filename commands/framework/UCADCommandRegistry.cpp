#include "commands/framework/UCADCommandRegistry.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"
#include "commands/framework/UCADSystemVars.h"
#include "commands/framework/UCommandLineInterface.h"
#include "commands/framework/UTypedInput.h"
#include "core/model/UUnitFormat.h"

#include <algorithm>
#include <exception>

namespace ordax {

namespace {

constexpr const char* IdlePrompt = "Command:";
constexpr size_t RecentCapacity = 10;
constexpr size_t SuggestionLimit = 50;

// A name typed with "." after any leading "_" reaches an undefined command.
bool TypedWithDot(std::string_view name)
{
    const size_t first = name.find_first_not_of('_');
    return first != std::string_view::npos && name[first] == '.';
}

std::vector<std::string> SplitAliases(std::string_view aliases)
{
    std::vector<std::string> result;
    size_t start = 0;
    while (start <= aliases.size()) {
        const size_t comma = std::min(aliases.find(',', start), aliases.size());
        const std::string_view alias = TrimBlanks(aliases.substr(start, comma - start));
        if (!alias.empty())
            result.push_back(UpperCaseAscii(alias));
        start = comma + 1;
    }
    return result;
}

// Sets a flag for a scope and clears it again, also when an exception passes.
class TFlagScope {
public:
    explicit TFlagScope(bool& flag) : FFlag(flag) { FFlag = true; }
    ~TFlagScope() { FFlag = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
};

} // namespace

// The bookkeeping around one call into a command: the call depth and the
// command in call are restored, and a command that passed a line on from
// inside the call is taken back or freed, also when the call fails.
class TCADCommandRegistry::TCallScope {
public:
    TCallScope(TCADCommandRegistry& registry, TCADCommand* command)
        : FRegistry(registry), FCommand(command), FSavedInCall(registry.FInCall),
          FExceptions(std::uncaught_exceptions())
    {
        FRegistry.FInCall = command;
        ++FRegistry.FCallDepth;
        FRegistry.FCallStack.push_back(command);
    }
    ~TCallScope()
    {
        --FRegistry.FCallDepth;
        FRegistry.FInCall = FSavedInCall;
        FRegistry.FCallStack.pop_back();
        FRegistry.AfterCall(FCommand, std::uncaught_exceptions() > FExceptions);
    }
    TCallScope(const TCallScope&) = delete;
    TCallScope& operator=(const TCallScope&) = delete;

private:
    TCADCommandRegistry& FRegistry;
    TCADCommand* FCommand;
    TCADCommand* FSavedInCall;
    int FExceptions;
};

TCADCommandRegistry::TCADCommandRegistry(TCommandContext& context) : FContext(&context) { context.Registry = this; }

TCADCommandRegistry::~TCADCommandRegistry()
{
    RepeatName.clear();
    FPendingLine.clear();
    TPendingDone done = std::move(FPendingDone);
    FPendingDone = nullptr;
    FPendingCommand = nullptr;
    EndCommand();
    if (done)
        done(nullptr);
    if (FContext->Registry == this)
        FContext->Registry = nullptr;
}

// ---- Registration and lookup ------------------------------------------------------

void TCADCommandRegistry::Register(const std::string& name, const std::string& aliases, const std::string& group,
                                   const std::string& description, TCADCommandClass commandClass)
{
    const std::string upper = UpperCaseAscii(name);
    FCommands.try_emplace(upper, TCADCommandInfo{upper, aliases, group, description, commandClass});
    for (const std::string& alias : SplitAliases(aliases)) {
        auto it = std::find_if(FAliasMap.begin(), FAliasMap.end(),
                               [&](const auto& entry) { return SameTextAscii(entry.first, alias); });
        if (it != FAliasMap.end())
            it->second = upper;
        else
            FAliasMap.emplace_back(alias, upper);
    }
}

void TCADCommandRegistry::Unregister(const std::string& name)
{
    const std::string upper = UpperCaseAscii(TrimBlanks(name));
    FCommands.erase(upper);
    std::erase_if(FAliasMap, [&](const auto& entry) { return SameTextAscii(entry.second, upper); });
}

std::string TCADCommandRegistry::LookupName(std::string_view name)
{
    while (name.size() >= 2 && (name.front() == '.' || name.front() == '_'))
        name.remove_prefix(1);
    return UpperCaseAscii(name);
}

const TCADCommandInfo* TCADCommandRegistry::FindCommand(std::string_view name) const
{
    const std::string key = LookupName(name);
    if (auto it = FCommands.find(key); it != FCommands.end())
        return &it->second;
    for (const auto& [alias, command] : FAliasMap)
        if (SameTextAscii(alias, key)) {
            auto target = FCommands.find(command);
            return target != FCommands.end() ? &target->second : nullptr;
        }
    return nullptr;
}

bool TCADCommandRegistry::Undefine(std::string_view name) { return SetUndefined(name, true); }

bool TCADCommandRegistry::Redefine(std::string_view name) { return SetUndefined(name, false); }

bool TCADCommandRegistry::SetUndefined(std::string_view name, bool undefined)
{
    const std::string key = LookupName(TrimBlanks(name));
    if (FCommands.count(key) == 0)
        return false;
    if (undefined)
        FUndefined.insert(key);
    else
        FUndefined.erase(key);
    return true;
}

std::vector<std::string> TCADCommandRegistry::GetGroups() const
{
    std::set<std::string, TAsciiCaseLess> groups;
    for (const auto& [name, info] : FCommands)
        if (!info.Group.empty())
            groups.insert(info.Group);
    return std::vector<std::string>(groups.begin(), groups.end());
}

std::vector<std::string> TCADCommandRegistry::GetCommandsInGroup(std::string_view group) const
{
    std::vector<std::string> names;
    for (const auto& [name, info] : FCommands)
        if (SameTextAscii(info.Group, group))
            names.push_back(name);
    return names;
}

void TCADCommandRegistry::GetSuggestions(std::string_view prefix, std::vector<std::string>& lines) const
{
    lines.clear();
    const std::string wanted = UpperCaseAscii(TrimBlanks(prefix));
    if (wanted.empty())
        return;
    std::vector<std::string> exact, starts, contains;
    for (const auto& [name, info] : FCommands) {
        const std::vector<std::string> aliases = SplitAliases(info.Aliases);
        const std::string line = name + "|" + info.Aliases + "|" + info.Description;
        if (name == wanted || std::count(aliases.begin(), aliases.end(), wanted) > 0)
            exact.push_back(line);
        else if (name.starts_with(wanted) ||
                 std::any_of(aliases.begin(), aliases.end(),
                             [&](const std::string& alias) { return alias.starts_with(wanted); }))
            starts.push_back(line);
        else if (name.find(wanted) != std::string::npos)
            contains.push_back(line);
    }
    for (const auto* group : {&exact, &starts, &contains})
        for (const std::string& line : *group) {
            if (lines.size() >= SuggestionLimit)
                return;
            lines.push_back(line);
        }
}

// ---- Typed lines ---------------------------------------------------------------------

void TCADCommandRegistry::ProcessInputLine(const std::string& text)
{
    TCADCanvas* canvas = FContext->Canvas;
    if (text.empty()) {
        if (FRunning != nullptr)
            FeedInput(std::string());
        else if (canvas != nullptr && canvas->CurrentTool() != dtNone)
            canvas->SendToolEnter();
        else
            RepeatLastCommand();
        return;
    }
    const std::vector<std::string> words = SplitQuotedArgs(text);
    if (FRunning != nullptr && !TryInterrupt(words)) {
        if (FRunning->SplitsInputAtSpaces() && !IsFreeTextPrompt(FRunning->Prompt))
            FeedWords(words, 0);
        else
            FeedInput(text);
        return;
    }
    if (words.empty())
        return;
    if (canvas != nullptr && canvas->CurrentTool() != dtNone && FindCommand(words[0]) != nullptr)
        canvas->SendToolEnter();
    NestedRun = false;
    const uint64_t runsBefore = FRunSerial;
    ExecuteCommand(text);
    if (NestedRun)
        return;
    if (FRunning != nullptr) {
        // The further words belong only to the command this line started,
        // not to one that it started in turn.
        if (FRunSerial == runsBefore + 1 && FRunning->SplitsInputAtSpaces())
            FeedWords(words, 1);
    } else if (canvas != nullptr && canvas->CurrentTool() != dtNone) {
        for (size_t i = 1; i < words.size(); ++i) {
            if (words[i].empty())
                canvas->SendToolEnter();
            else
                canvas->OfferTypedInput(words[i]);
        }
    }
}

bool TCADCommandRegistry::TryInterrupt(const std::vector<std::string>& words)
{
    if (!FRunning->SplitsInputAtSpaces() || words.empty())
        return false;
    const TCADCommandInfo* info = FindCommand(words[0]);
    if (info == nullptr || !SameTextAscii(info->Name, words[0]))
        return false;
    if (FRunning->ClaimsKeyword(words[0]) && words.size() < 2)
        return false;
    RepeatName.clear();
    FRunning->Cancel();
    EndIfFinished();
    return true;
}

void TCADCommandRegistry::FeedWords(const std::vector<std::string>& words, size_t first)
{
    const uint64_t run = FRunSerial;
    for (size_t i = first; i < words.size(); ++i) {
        if (FRunning == nullptr || FRunSerial != run)
            return;
        if (IsFreeTextPrompt(FRunning->Prompt)) {
            std::string rest = words[i];
            for (size_t j = i + 1; j < words.size(); ++j)
                rest += " " + words[j];
            FeedInput(rest);
            return;
        }
        FeedInput(words[i]);
    }
}

void TCADCommandRegistry::FeedInput(const std::string& text)
{
    if (FRunning == nullptr) {
        ExecuteCommand(text);
        return;
    }
    TCADCanvas* canvas = FContext->Canvas;
    if (canvas == nullptr) {
        DispatchInput(text);
        return;
    }
    TFlagScope typed(canvas->PickTyped);
    DispatchInput(text);
}

void TCADCommandRegistry::DispatchInput(const std::string& text)
{
    TCADCommand* command = FRunning.get();
    if (command->InputMode == cimObjects && HandleSelectionInput(text))
        return;
    if (command->InputMode == cimPoint) {
        TPoint3D p;
        TCADCanvas* canvas = FContext->Canvas;
        if (command->WantsCoordinateInput() && ParsePointInput(text, p)) {
            const TPoint screen = canvas != nullptr ? canvas->WorldToScreen(p) : TPoint{0, 0};
            DeliverPoint(p, true, 0, screen.X, screen.Y);
            return;
        }
        if (canvas != nullptr && SameTextAscii(TrimBlanks(text), "DRAG") && canvas->RequestGhostPreview())
            return;
        if (HandleSnapWord(text))
            return;
    }
    CallCommand(command, [&] { command->OnInput(text); });
    UpdateInputState();
    EndIfFinished();
}

void TCADCommandRegistry::DeliverPoint(const TPoint3D& p, bool typed, TShiftState shift, int32_t screenX,
                                       int32_t screenY)
{
    TCADCanvas* canvas = FContext->Canvas;
    if (canvas != nullptr) {
        canvas->SetLastPoint(p);
        if (typed) {
            canvas->RestoreOsnapOverride();
            canvas->ClearPointFilter();
        }
    }
    TCADCommand* command = FRunning.get();
    ++command->PointsGiven;
    CallCommand(command, [&] { command->OnPoint(p, typed, shift, screenX, screenY); });
    UpdateInputState();
    EndIfFinished();
}

// ---- Starting and ending commands -------------------------------------------------------

void TCADCommandRegistry::ExecuteCommand(const std::string& line)
{
    Accepted = true;
    Refused = false;
    const std::string_view trimmed = TrimBlanks(line);
    if (trimmed.empty()) {
        ShowCommandPrompt();
        return;
    }
    const size_t blank = trimmed.find(' ');
    const std::string name(trimmed.substr(0, blank));
    const std::string args(blank == std::string_view::npos ? std::string_view() : TrimBlanks(trimmed.substr(blank)));
    const TCADCommandInfo* found = FindCommand(name);
    if (found != nullptr && IsUndefined(found->Name) && !TypedWithDot(name))
        found = nullptr;
    TCADCanvas* canvas = FContext->Canvas;
    if (found == nullptr) {
        if (canvas != nullptr && canvas->OfferTypedInput(line))
            return;
        if (FContext->SystemVars != nullptr && FContext->SystemVars->FindVar(name) != nullptr &&
            FCommands.count("SETVAR") > 0) {
            ExecuteCommand("SETVAR " + std::string(trimmed));
            return;
        }
        if (FContext->CommandLine != nullptr)
            FContext->CommandLine->AddHistoryLine("Unknown command: " + name, ColorError);
        Accepted = false;
        ShowCommandPrompt();
        return;
    }
    const TCADCommandInfo info = *found;
    if (FContext->CommandFilter && !FContext->CommandFilter(info.Name, info.Group)) {
        Accepted = false;
        Refused = true;
        ShowCommandPrompt();
        return;
    }
    if (!RepeatRunning)
        RepeatName.clear();
    EndCommand();
    FLastLine = UpperCaseAscii(trimmed);
    FLastName = IsUndefined(info.Name) ? "." + info.Name : info.Name;
    std::erase(FRecent, info.Name);
    FRecent.insert(FRecent.begin(), info.Name);
    if (FRecent.size() > RecentCapacity)
        FRecent.resize(RecentCapacity);
    if (canvas != nullptr && canvas->PickFirst == 0)
        canvas->ClearSelection();
    FRunning = info.CommandClass(*FContext);
    ++FRunSerial;
    InstallHooks();
    SetCommandLineActive(true);
    TCADCommand* command = FRunning.get();
    CallCommand(command, [&] { command->Execute(args); });
    UpdateInputState();
    EndIfFinished();
}

void TCADCommandRegistry::CallCommand(TCADCommand* command, const std::function<void()>& call)
{
    TCallScope scope(*this, command);
    call();
}

void TCADCommandRegistry::AfterCall(TCADCommand* command, bool failed)
{
    auto it = std::find_if(FDetached.begin(), FDetached.end(), [&](const auto& c) { return c.get() == command; });
    if (it != FDetached.end()) {
        std::unique_ptr<TCADCommand> detached = std::move(*it);
        FDetached.erase(it);
        Accepted = true;
        Refused = false;
        if (!failed && FRunning == nullptr) {
            FRunning = std::move(detached);
            ++FRunSerial;
            InstallHooks();
            SetCommandLineActive(true);
            // The line it ran may have shown the idle prompt meanwhile.
            if (FContext->CommandLine != nullptr && !FRunning->Finished)
                FContext->CommandLine->SetPrompt(FRunning->Prompt);
        } else {
            Release(std::move(detached));
        }
    }
    if (FCallDepth == 0)
        FEndedInCall.clear();
}

void TCADCommandRegistry::Release(std::unique_ptr<TCADCommand> command)
{
    // A command whose own call is still on the stack is freed once that
    // call has returned.
    if (std::find(FCallStack.begin(), FCallStack.end(), command.get()) != FCallStack.end())
        FEndedInCall.push_back(std::move(command));
}

void TCADCommandRegistry::EndIfFinished()
{
    if (FRunning != nullptr && FRunning->Finished)
        EndCommand();
}

void TCADCommandRegistry::EndCommand()
{
    if (FRunning == nullptr)
        return;
    const bool keepPrompt = FRunning->KeepPromptOnEnd;
    ClearSelectionState();
    RemoveHooks();
    const bool wasPending = FRunning.get() == FPendingCommand;
    Release(std::move(FRunning));
    SetCommandLineActive(false);
    if (!FPendingLine.empty()) {
        RunPendingLine();
        return;
    }
    if (wasPending) {
        FPendingCommand = nullptr;
        TPendingDone done = std::move(FPendingDone);
        FPendingDone = nullptr;
        if (done)
            done(this);
    }
    if (!RepeatName.empty() && !RepeatRunning) {
        StartRepeat();
        return;
    }
    if (!keepPrompt)
        ShowCommandPrompt();
}

void TCADCommandRegistry::RunPendingLine()
{
    const std::string line = std::move(FPendingLine);
    FPendingLine.clear();
    FPendingCommand = nullptr;
    ExecuteCommand(line);
    NestedRun = true;
    FPendingCommand = FRunning.get();
    if (FRunning == nullptr) {
        TPendingDone done = std::move(FPendingDone);
        FPendingDone = nullptr;
        if (done)
            done(this);
    }
}

void TCADCommandRegistry::StartRepeat()
{
    {
        TFlagScope repeating(RepeatRunning);
        ExecuteCommand(RepeatName);
    }
    NestedRun = true;
    if (FRunning == nullptr)
        RepeatName.clear();
}

void TCADCommandRegistry::CancelCommand()
{
    TCADCanvas* canvas = FContext->Canvas;
    if (canvas != nullptr) {
        canvas->RestoreOsnapOverride();
        canvas->ClearPointFilter();
    }
    RepeatName.clear();
    if (FRunning != nullptr) {
        TCADCommand* command = FRunning.get();
        CallCommand(command, [&] { command->Cancel(); });
        EndIfFinished();
        return;
    }
    if (canvas != nullptr) {
        if (canvas->CurrentTool() != dtNone) {
            canvas->SetCurrentTool(dtNone);
            canvas->InvalidateView();
        } else {
            canvas->ClearSelection();
        }
    }
    ShowCommandPrompt();
}

void TCADCommandRegistry::ShowCommandPrompt()
{
    if (FContext->CommandLine != nullptr)
        FContext->CommandLine->SetPrompt(IdlePrompt);
}

void TCADCommandRegistry::RepeatLastCommand()
{
    if (FLastName.empty())
        ShowCommandPrompt();
    else
        ExecuteCommand(FLastName);
}

void TCADCommandRegistry::SetPendingCommand(const std::string& line, TPendingDone done)
{
    FPendingLine = std::string(TrimBlanks(line));
    FPendingDone = std::move(done);
}

void TCADCommandRegistry::RunLineInCommand(const std::string& text)
{
    if (FRunning != nullptr && FRunning.get() == FInCall) {
        RemoveHooks();
        FDetached.push_back(std::move(FRunning));
    }
    ProcessInputLine(text);
    NestedRun = true;
}

void TCADCommandRegistry::SetCommandLineActive(bool active) const
{
    if (FContext->CommandLine != nullptr)
        FContext->CommandLine->SetCommandActive(active);
}

// ---- Canvas hooks ------------------------------------------------------------------------

void TCADCommandRegistry::InstallHooks()
{
    TCADCanvas* canvas = FContext->Canvas;
    if (canvas == nullptr || FHooksInstalled)
        return;
    FSavedMouseDown = canvas->OnMouseDown;
    FSavedMouseMove = canvas->OnMouseMove;
    canvas->OnMouseDown = [this](TCADCanvas&, TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
        CanvasMouseDown(button, shift, x, y);
    };
    canvas->OnMouseMove = [this](TCADCanvas&, TShiftState shift, int32_t x, int32_t y) {
        CanvasMouseMove(shift, x, y);
    };
    canvas->CommandRunning = true;
    FHooksInstalled = true;
}

void TCADCommandRegistry::RemoveHooks()
{
    TCADCanvas* canvas = FContext->Canvas;
    if (canvas == nullptr || !FHooksInstalled)
        return;
    canvas->OnMouseDown = std::move(FSavedMouseDown);
    canvas->OnMouseMove = std::move(FSavedMouseMove);
    FSavedMouseDown = nullptr;
    FSavedMouseMove = nullptr;
    FHooksInstalled = false;
    canvas->CommandRunning = false;
    canvas->PointPickActive = false;
    canvas->SetCommandBasePoint(false, TPoint3D{});
    canvas->RestoreOsnapOverride();
    canvas->ClearPointFilter();
    canvas->ObjectPickPrompt = false;
    canvas->ClearPickFilter();
    canvas->SetDynamicInputHints(false, false, TPoint3D{}, false, 0.0);
    canvas->SetRubberBand(false, TPoint3D{});
    canvas->ClearUcsPreview();
    canvas->ClearSelectionArea();
}

void TCADCommandRegistry::CanvasMouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y)
{
    if (FRunning == nullptr || (button != mbLeft && button != mbRight))
        return;
    TCADCanvas* canvas = FContext->Canvas;
    TCADCommand* command = FRunning.get();
    const TPoint3D p = canvas->CursorWorld;
    if (command->InputMode == cimObjects && FSelectionMode != ssmNone) {
        if (button == mbLeft) {
            canvas->MarkClickHandled();
            AddSubModePoint(p);
        } else {
            SubModeInput(std::string(), std::string());
        }
        UpdateInputState();
        return;
    }
    if (command->InputMode == cimPoint && button == mbLeft) {
        canvas->MarkClickHandled();
        DeliverPoint(p, false, shift, x, y);
        return;
    }
    if (command->InputMode == cimObjects) {
        if (button == mbRight && !HandleSelectionInput(std::string()))
            CallCommand(command, [&] { command->OnInput(std::string()); });
    } else {
        const int32_t commandButton = button == mbLeft ? cmbLeft : cmbRight;
        CallCommand(command, [&] { command->OnMouseDown(p, commandButton, shift, x, y); });
    }
    UpdateInputState();
    EndIfFinished();
}

void TCADCommandRegistry::CanvasMouseMove(TShiftState shift, int32_t x, int32_t y)
{
    if (FRunning != nullptr) {
        TCADCommand* command = FRunning.get();
        if (FSelectionMode != ssmNone && !FSelectionPoints.empty())
            UpdateSelectionBand(x, y);
        const TPoint3D p = FContext->Canvas->CursorWorld;
        CallCommand(command, [&] { command->OnMouseMove(p, shift); });
    }
    if (FSavedMouseMove)
        FSavedMouseMove(*FContext->Canvas, shift, x, y);
}

void TCADCommandRegistry::UpdateInputState()
{
    TCADCanvas* canvas = FContext->Canvas;
    if (canvas == nullptr || FRunning == nullptr)
        return;
    const TCADCommand& command = *FRunning;
    const bool subMode = FSelectionMode != ssmNone;
    canvas->PointPickActive = command.InputMode == cimPoint || subMode;
    const bool tracksLastPoint = command.InputMode == cimPoint && canvas->LastPointValid &&
                                 (command.BasePointPrompt || command.PointsGiven > 0);
    canvas->SetCommandBasePoint(tracksLastPoint, canvas->LastPoint);
    ShowPromptBase(command);
    canvas->ObjectPickPrompt = command.InputMode == cimObjects && !subMode;
    if (command.InputMode != cimObjects)
        canvas->ClearPickFilter();
    if (!subMode)
        canvas->ClearSelectionArea();
}

void TCADCommandRegistry::ShowPromptBase(const TCADCommand& command)
{
    // The cursor's fields measure from the reference when the prompt has one,
    // else from the last point when the prompt counts from it.
    TCADCanvas* canvas = FContext->Canvas;
    const bool pointPrompt = command.InputMode == cimPoint;
    const bool fromLastPoint = pointPrompt && command.BasePointPrompt && canvas->LastPointValid;
    canvas->SetRubberBand(fromLastPoint, canvas->LastPoint);
    if (pointPrompt && command.HasReference)
        canvas->SetDynamicInputHints(command.DynamicInputFields, true, command.ReferencePoint, true,
                                     command.ReferenceValue);
    else
        canvas->SetDynamicInputHints(pointPrompt && command.DynamicInputFields, fromLastPoint, canvas->LastPoint, false,
                                     0.0);
}

} // namespace ordax
