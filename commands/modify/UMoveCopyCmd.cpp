#include "commands/modify/UMoveCopyCmd.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"
#include "commands/framework/UCommandLineInterface.h"
#include "commands/modify/UCmdEdit.h"
#include "core/model/UUndo.h"
#include "core/model/UUndoRecords.h"
#include "core/model/UUnitFormat.h"

#include <charconv>

namespace ordax {

namespace {

bool IsZero(const TPoint3D& p) { return p.x == 0.0 && p.y == 0.0 && p.z == 0.0; }

TPoint3D Minus(const TPoint3D& a, const TPoint3D& b) { return TPoint3D{a.x - b.x, a.y - b.y, a.z - b.z}; }

TPoint3D Times(const TPoint3D& p, double factor) { return TPoint3D{p.x * factor, p.y * factor, p.z * factor}; }

// A whole number above 0, as typed.
bool ParseItemCount(std::string_view text, int32_t& count)
{
    text = TrimBlanks(text);
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, count);
    return !text.empty() && error == std::errc() && stop == end && count > 0;
}

// Right click answers as Enter does at the editing commands' prompts.
constexpr int32_t EnterButton = cmbRight;

} // namespace

// ---------------------------------------------------------------------------
// MOVE
// ---------------------------------------------------------------------------

void TMoveCmd::Execute(const std::string&)
{
    if (!Context->Canvas->SelectedObjects().empty()) {
        AskBasePoint();
        return;
    }
    Step = 0;
    InputMode = cimObjects;
    SetPrompt("Select objects:");
}

void TMoveCmd::AskBasePoint()
{
    Step = 1;
    PromptPoint("Specify base point or [Displacement] <Displacement>:", false);
}

void TMoveCmd::AskDisplacement()
{
    Step = 3;
    InputMode = cimText;
    SetPrompt("Specify displacement <" + FormatPromptPoint(*Context->Canvas, LastMoveDisplacement) + ">:");
}

void TMoveCmd::OnInput(const std::string& text)
{
    switch (Step) {
    case 0:
        if (Context->Canvas->SelectedObjects().empty())
            Finish();
        else
            AskBasePoint();
        return;
    case 1:
        if (TrimBlanks(text).empty() || !MatchKeyword(text, "Displacement").empty()) {
            AskDisplacement();
            return;
        }
        PrintMessage("Point or option keyword required.", ColorError);
        AskBasePoint();
        return;
    case 2:
        if (TrimBlanks(text).empty()) {
            Apply(BasePoint);
            return;
        }
        PrintMessage("Invalid point.", ColorError);
        SetPrompt(Prompt);
        return;
    case 3: {
        TPoint3D displacement = LastMoveDisplacement;
        if (!TrimBlanks(text).empty() && !ParseDisplacementText(text, displacement)) {
            PrintMessage("Invalid point.", ColorError);
            AskDisplacement();
            return;
        }
        Apply(displacement);
        return;
    }
    default:
        return;
    }
}

void TMoveCmd::OnMouseDown(const TPoint3D& p, int32_t button, TShiftState, int32_t, int32_t)
{
    if (button == EnterButton) {
        OnInput(std::string());
        return;
    }
    if (Step == 1) {
        BasePoint = p;
        Context->Canvas->BeginSelectionDrag(TCADCanvas::gdmMove, p, 0.0);
        Step = 2;
        PromptPoint("Specify second point or <use first point as displacement>:", true);
    } else if (Step == 2) {
        Apply(Minus(p, BasePoint));
    }
}

void TMoveCmd::OnMouseMove(const TPoint3D& p, TShiftState)
{
    if (Step == 2)
        Context->Canvas->UpdateDragPoint(p);
}

void TMoveCmd::Cancel()
{
    Context->Canvas->EndSelectionDrag();
    PrintMessage("*Cancel*", ColorError);
    Finish();
}

void TMoveCmd::Apply(const TPoint3D& displacement)
{
    TCADCanvas& canvas = *Context->Canvas;
    canvas.EndSelectionDrag();
    SkipLockedObjects();
    LastMoveDisplacement = displacement;
    if (!canvas.SelectedObjects().empty() && !IsZero(displacement)) {
        auto record = std::make_unique<TMoveCommand>(canvas.SelectedObjects(), displacement);
        canvas.MoveSelectionBy(displacement);
        canvas.UndoManager->AddExecuted(std::move(record));
    }
    Finish();
}

// ---------------------------------------------------------------------------
// COPY
// ---------------------------------------------------------------------------

TCopyCmd::TCopyCmd(TCommandContext& context) : TCADCommand(context), UndoGroup(*context.Canvas, "Copy") {}

bool TCopyCmd::SingleCopyMode() const { return GetSysVarReal(*Context, "COPYMODE", 0.0) != 0.0; }

void TCopyCmd::Execute(const std::string&)
{
    if (!Context->Canvas->SelectedObjects().empty()) {
        TakeSources();
        AskBasePoint();
        return;
    }
    Step = 0;
    InputMode = cimObjects;
    SetPrompt("Select objects:");
}

void TCopyCmd::TakeSources()
{
    Sources = Context->Canvas->SelectedObjects();
    Multiple = !SingleCopyMode();
    PrintMessage(SingleCopyMode() ? "Current settings:  Copy mode = Single" : "Current settings:  Copy mode = Multiple",
                 CommandLineDefaultColor);
}

void TCopyCmd::AskBasePoint()
{
    Step = 1;
    PromptPoint(SingleCopyMode() && !Multiple ? "Specify base point or [Displacement/mOde/Multiple] <Displacement>:"
                                              : "Specify base point or [Displacement/mOde] <Displacement>:",
                false);
}

void TCopyCmd::AskSecondPoint()
{
    Step = 2;
    PromptPoint(Placements == 0 ? "Specify second point or [Array] <use first point as displacement>:"
                                : "Specify second point or [Array/Exit/Undo] <Exit>:",
                true);
}

void TCopyCmd::AskDisplacement()
{
    Step = 3;
    InputMode = cimText;
    SetPrompt("Specify displacement <" + FormatPromptPoint(*Context->Canvas, LastCopyDisplacement) + ">:");
}

void TCopyCmd::AskCopyMode()
{
    Step = 4;
    InputMode = cimText;
    SetPrompt(SingleCopyMode() ? "Enter a copy mode option [Single/Multiple] <Single>:"
                               : "Enter a copy mode option [Single/Multiple] <Multiple>:");
}

void TCopyCmd::AskArrayCount()
{
    Step = 5;
    InputMode = cimText;
    SetPrompt("Enter number of items to array:");
}

void TCopyCmd::AskArraySecondPoint()
{
    Step = 6;
    PromptPoint(Fit ? "Specify second point or [Array]:" : "Specify second point or [Fit]:", true);
}

void TCopyCmd::OnInput(const std::string& text)
{
    switch (Step) {
    case 0:
        if (Context->Canvas->SelectedObjects().empty()) {
            Finish();
            return;
        }
        TakeSources();
        AskBasePoint();
        return;
    case 1:
        BasePointInput(text);
        return;
    case 2:
        SecondPointInput(text);
        return;
    case 3:
        DisplacementInput(text);
        return;
    case 4:
        CopyModeInput(text);
        return;
    case 5:
        ArrayCountInput(text);
        return;
    case 6:
        ArraySecondPointInput(text);
        return;
    default:
        return;
    }
}

void TCopyCmd::BasePointInput(const std::string& text)
{
    if (IsModeKeyword(text)) {
        AskCopyMode();
        return;
    }
    if (TrimBlanks(text).empty() || !MatchKeyword(text, "Displacement").empty()) {
        AskDisplacement();
        return;
    }
    if (SingleCopyMode() && !MatchKeyword(text, "Multiple").empty()) {
        Multiple = true;
        AskBasePoint();
        return;
    }
    PrintMessage("Point or option keyword required.", ColorError);
    AskBasePoint();
}

void TCopyCmd::SecondPointInput(const std::string& text)
{
    if (TrimBlanks(text).empty()) {
        if (Placements == 0)
            Place(BasePoint, 2, false);
        End();
        return;
    }
    const std::string option = MatchKeyword(text, Placements == 0 ? "Array" : "Array/Exit/Undo");
    if (option == "Array") {
        AskArrayCount();
    } else if (option == "Exit") {
        End();
    } else if (option == "Undo") {
        if (UndoGroup.UndoLast()) {
            --Placements;
            // The undo cleared the selection.
            for (TDrawObject* source : Sources)
                Context->Canvas->SelectObject(source);
        }
        AskSecondPoint();
    } else {
        PrintMessage("Point or option keyword required.", ColorError);
        AskSecondPoint();
    }
}

void TCopyCmd::DisplacementInput(const std::string& text)
{
    TPoint3D vector = LastCopyDisplacement;
    if (!TrimBlanks(text).empty() && !ParseDisplacementText(text, vector)) {
        PrintMessage("Invalid point.", ColorError);
        AskDisplacement();
        return;
    }
    LastCopyDisplacement = vector;
    Place(vector, 2, false);
    End();
}

void TCopyCmd::CopyModeInput(const std::string& text)
{
    if (!TrimBlanks(text).empty()) {
        const std::string option = MatchKeyword(text, "Single/Multiple");
        if (option.empty()) {
            PrintMessage("Invalid option keyword.", ColorError);
            AskCopyMode();
            return;
        }
        Multiple = option == "Multiple";
        SetSysVarValue(*Context, "COPYMODE", Multiple ? 0.0 : 1.0);
    }
    AskBasePoint();
}

void TCopyCmd::ArrayCountInput(const std::string& text)
{
    int32_t count = 0;
    if (!ParseItemCount(text, count)) {
        PrintMessage("Value must be positive and nonzero.", ColorError);
        AskArrayCount();
        return;
    }
    ArrayCount = count;
    Fit = false;
    AskArraySecondPoint();
}

void TCopyCmd::ArraySecondPointInput(const std::string& text)
{
    if (TrimBlanks(text).empty()) {
        AskSecondPoint();
        return;
    }
    const std::string option = MatchKeyword(text, "Fit/Array");
    if (option == "Fit" && !Fit) {
        Fit = true;
        AskArraySecondPoint();
    } else if (option == "Array" && Fit) {
        AskArrayCount();
    } else {
        PrintMessage("Point or option keyword required.", ColorError);
        AskArraySecondPoint();
    }
}

void TCopyCmd::OnMouseDown(const TPoint3D& p, int32_t button, TShiftState, int32_t, int32_t)
{
    if (button == EnterButton) {
        OnInput(std::string());
        return;
    }
    switch (Step) {
    case 1:
        BasePoint = p;
        Context->Canvas->BeginSelectionDrag(TCADCanvas::gdmCopy, p, 0.0);
        AskSecondPoint();
        return;
    case 2:
        Place(Minus(p, BasePoint), 2, false);
        AfterPlacement();
        return;
    case 6:
        Place(Minus(p, BasePoint), ArrayCount, Fit);
        AfterPlacement();
        return;
    default:
        return;
    }
}

void TCopyCmd::OnMouseMove(const TPoint3D& p, TShiftState)
{
    if (Step == 2 || Step == 6)
        Context->Canvas->UpdateDragPoint(p);
}

void TCopyCmd::Cancel()
{
    End();
    PrintMessage("*Cancel*", ColorError);
}

void TCopyCmd::Place(const TPoint3D& vector, int32_t count, bool fit)
{
    TCADCanvas& canvas = *Context->Canvas;
    const TPoint3D step = fit && count > 1 ? Times(vector, 1.0 / double(count - 1)) : vector;
    auto composite = std::make_unique<TCompositeCommand>("Copy");
    int32_t made = 0;
    for (int32_t i = 1; i < count; ++i)
        made += AddTransformedCopies(canvas, *composite, Sources, ctMove, Times(step, double(i)), 0.0);
    const int64_t serial = RecordOrDiscard(canvas, std::move(composite), made);
    if (serial != 0) {
        UndoGroup.Add(serial);
        ++Placements;
    }
}

void TCopyCmd::AfterPlacement()
{
    if (Multiple)
        AskSecondPoint();
    else
        End();
}

void TCopyCmd::End()
{
    Context->Canvas->EndSelectionDrag();
    UndoGroup.Commit();
    Context->Canvas->ClearSelection();
    Finish();
}

} // namespace ordax
