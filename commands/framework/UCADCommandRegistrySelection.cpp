// Object selection prompts: the keywords, window and polygon sub-modes,
// handles and groups that the registry handles while a command asks for
// objects, with a running count after each change.

#include "commands/framework/UCADCommandRegistry.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"
#include "commands/framework/UCommandLineInterface.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UCADGroups.h"
#include "core/model/ULayers.h"
#include "core/model/UUnitFormat.h"
#include "core/render/UCADDocumentIndex.h"
#include "core/render/USelectionManager.h"

#include <fmt/format.h>

namespace ordax {

namespace {

// Pick radius, in pixels, of a point typed at a selection prompt.
constexpr int32_t TypedPickRadius = 10;

bool StartsWithText(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && SameTextAscii(text.substr(0, prefix.size()), prefix);
}

// Window, crossing and implied box take two corners.
bool IsRectangleMode(int32_t mode) { return mode == ssmWindow || mode == ssmCrossing || mode == ssmImpliedBox; }

// Layers that hide an object or keep it from being edited.
bool OnUnusableLayer(const TDrawObject& obj)
{
    const TLayer* layer = obj.GetLayer();
    return layer != nullptr && (layer->locked || !layer->IsDrawable());
}

// Where a click on the object lands when a script names it by handle alone.
TPoint3D PointOnObject(const TDrawObject& obj)
{
    if (obj.PointCount() >= 2) {
        const TPoint3D a = obj.GetPoint(0), b = obj.GetPoint(1);
        return TPoint3D{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0};
    }
    if (obj.PointCount() == 1)
        return obj.GetPoint(0);
    return TPoint3D{(obj.Bounds.Min.x + obj.Bounds.Max.x) / 2.0, (obj.Bounds.Min.y + obj.Bounds.Max.y) / 2.0, 0.0};
}

// Clears a reference for a scope, also when an exception passes.
class TForcedPickScope {
public:
    TForcedPickScope(TCADCanvas& canvas, TDrawObject* obj) : FCanvas(canvas) { FCanvas.ForcedPick = obj; }
    ~TForcedPickScope() { FCanvas.ForcedPick = nullptr; }
    TForcedPickScope(const TForcedPickScope&) = delete;
    TForcedPickScope& operator=(const TForcedPickScope&) = delete;

private:
    TCADCanvas& FCanvas;
};

} // namespace

const std::string& TCADCommandRegistry::ObjectPrompt() const
{
    return FObjectPrompt.empty() ? FRunning->Prompt : FObjectPrompt;
}

bool TCADCommandRegistry::AtSelectionPrompt() const
{
    return FRunning != nullptr &&
           (StartsWithText(ObjectPrompt(), "Select objects") || StartsWithText(ObjectPrompt(), "Remove objects"));
}

void TCADCommandRegistry::SetSelectionStepPrompt(const std::string& text)
{
    if (FObjectPrompt.empty())
        FObjectPrompt = FRunning->Prompt;
    FRunning->SetPrompt(text);
}

bool TCADCommandRegistry::HandleSelectionInput(const std::string& text)
{
    TCADCanvas* canvas = FContext->Canvas;
    if (canvas == nullptr || FRunning == nullptr)
        return false;
    const std::string trimmed(TrimBlanks(text));
    const std::string upper = UpperCaseAscii(trimmed);
    if (FAwaitingGroupName) {
        FAwaitingGroupName = false;
        if (trimmed.empty())
            ShowSelectionPrompt();
        else
            SelectGroup(trimmed);
        return true;
    }
    if (FSelectionMode != ssmNone)
        return SubModeInput(upper, text);
    if (upper.empty()) {
        canvas->SelectRemoveMode = false;
        if (canvas->Selection->Count() > 0) {
            FPreviousSelection.clear();
            for (const TDrawObject* obj : canvas->SelectedObjects())
                FPreviousSelection.push_back(obj->handle);
        }
        return false;
    }
    if (upper.starts_with("HANDLE:")) {
        SelectByHandle(std::string(TrimBlanks(std::string_view(trimmed).substr(7))));
        return true;
    }
    TPoint3D p;
    if (ParsePointInput(text, p)) {
        if (AtSelectionPrompt())
            PickAtSelectionPoint(p);
        else
            ClickAtObjectPrompt(p);
        return true;
    }
    if (!AtSelectionPrompt() &&
        (FRunning->ClaimsKeyword(upper) || !TCADCommand::MatchKeyword(upper, PromptOptions(ObjectPrompt())).empty()))
        return false;
    return SelectionKeyword(upper);
}

bool TCADCommandRegistry::SubModeInput(const std::string& upper, const std::string& text)
{
    const size_t count = FSelectionPoints.size();
    if (upper.empty()) {
        const bool polygon = FSelectionMode == ssmWindowPolygon || FSelectionMode == ssmCrossingPolygon;
        if ((polygon && count >= 3) || (FSelectionMode == ssmFence && count >= 2)) {
            FinishPolygonSelection();
        } else {
            EndSubMode();
            ShowSelectionPrompt();
        }
        return true;
    }
    if (upper == "U" || upper == "UNDO") {
        if (count > 0)
            FSelectionPoints.pop_back();
        ShowSelectionPrompt();
        return true;
    }
    TPoint3D p;
    if (ParsePointInput(text, p)) {
        AddSubModePoint(p);
        return true;
    }
    FRunning->PrintMessage("Invalid point.", ColorError);
    ShowSelectionPrompt();
    return true;
}

bool TCADCommandRegistry::SelectionKeyword(const std::string& upper)
{
    TCADCanvas* canvas = FContext->Canvas;
    const int32_t before = canvas->Selection->Count();
    const bool selectionPrompt = AtSelectionPrompt();
    if (upper == "ALL") {
        if (canvas->SelectRemoveMode)
            canvas->ClearSelection();
        else
            canvas->SelectAll();
        ReportSelection(before);
    } else if (upper == "L" || upper == "LAST") {
        SelectLast();
        ReportSelection(before);
    } else if (upper == "P" || upper == "PREVIOUS") {
        if (FPreviousSelection.empty()) {
            FRunning->PrintMessage("No previous selection set.", ColorError);
            return true;
        }
        SelectPrevious();
        ReportSelection(before);
    } else if (upper == "R" || upper == "REMOVE") {
        canvas->SelectRemoveMode = true;
        ShowSelectionPrompt();
    } else if (upper == "A" || upper == "ADD") {
        canvas->SelectRemoveMode = false;
        ShowSelectionPrompt();
    } else if ((upper == "G" || upper == "GROUP") && selectionPrompt) {
        FAwaitingGroupName = true;
        SetSelectionStepPrompt("Enter group name:");
    } else if (upper == "?" && selectionPrompt) {
        FRunning->PrintMessage("*Invalid selection*", ColorError);
        FRunning->PrintMessage(
            "Expects a point or Window/Last/Crossing/ALL/Fence/WPolygon/CPolygon/Group/Add/Remove/Previous", ColorError);
        ShowSelectionPrompt();
    } else if (upper == "W" || upper == "WINDOW") {
        StartSubMode(ssmWindow);
    } else if (upper == "C" || upper == "CROSSING") {
        StartSubMode(ssmCrossing);
    } else if (upper == "WP" || upper == "WPOLYGON") {
        StartSubMode(ssmWindowPolygon);
    } else if (upper == "CP" || upper == "CPOLYGON") {
        StartSubMode(ssmCrossingPolygon);
    } else if (upper == "F" || upper == "FENCE") {
        StartSubMode(ssmFence);
    } else {
        return false;
    }
    return true;
}

void TCADCommandRegistry::StartSubMode(int32_t mode)
{
    FSelectionMode = mode;
    FSelectionPoints.clear();
    ShowSelectionPrompt();
    UpdateInputState();
}

void TCADCommandRegistry::AddSubModePoint(const TPoint3D& p)
{
    FSelectionPoints.push_back(p);
    if (!IsRectangleMode(FSelectionMode) || FSelectionPoints.size() < 2) {
        ShowSelectionPrompt();
        return;
    }
    TCADCanvas* canvas = FContext->Canvas;
    if (FSelectionMode == ssmImpliedBox)
        FSelectionMode = p.x >= FSelectionPoints[0].x ? ssmWindow : ssmCrossing;
    const TPoint a = canvas->WorldToScreen(FSelectionPoints[0]), b = canvas->WorldToScreen(p);
    const int32_t before = canvas->Selection->Count();
    canvas->SelectInRect(TRect{std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)},
                         FSelectionMode == ssmCrossing, canvas->SelectRemoveMode);
    EndSubMode();
    ReportSelection(before);
}

void TCADCommandRegistry::FinishPolygonSelection()
{
    TCADCanvas* canvas = FContext->Canvas;
    const int32_t before = canvas->Selection->Count();
    // The canvas counts its area modes from the window polygon: 0 window, 1 crossing, 2 fence.
    canvas->SelectByPolygon(FSelectionPoints, FSelectionMode - ssmWindowPolygon, canvas->SelectRemoveMode);
    EndSubMode();
    ReportSelection(before);
}

void TCADCommandRegistry::EndSubMode()
{
    FSelectionMode = ssmNone;
    FSelectionPoints.clear();
    if (FContext->Canvas != nullptr)
        FContext->Canvas->ClearSelectionArea();
}

void TCADCommandRegistry::ClearSelectionState()
{
    FSelectionMode = ssmNone;
    FSelectionPoints.clear();
    FAwaitingGroupName = false;
    FObjectPrompt.clear();
    if (FContext->Canvas != nullptr)
        FContext->Canvas->SelectRemoveMode = false;
}

void TCADCommandRegistry::ApplyToSelection(const std::vector<TDrawObject*>& objects)
{
    TCADCanvas* canvas = FContext->Canvas;
    for (TDrawObject* obj : objects) {
        if (canvas->SelectRemoveMode)
            canvas->Selection->Remove(obj);
        else
            canvas->Selection->Add(obj);
    }
    canvas->DoSelectionChanged();
    canvas->InvalidateView();
}

void TCADCommandRegistry::SelectLast()
{
    const TDrawObjectList& objects = *FContext->Canvas->Objects;
    for (int32_t i = objects.Count() - 1; i >= 0; --i) {
        TDrawObject* obj = objects.Get(i);
        if (!OnUnusableLayer(*obj)) {
            ApplyToSelection({obj});
            return;
        }
    }
}

void TCADCommandRegistry::SelectPrevious()
{
    std::vector<TDrawObject*> objects;
    for (const std::string& handle : FPreviousSelection)
        if (TDrawObject* obj = FContext->Canvas->DocumentIndex->FindByHandle(handle))
            objects.push_back(obj);
    ApplyToSelection(objects);
}

void TCADCommandRegistry::SelectGroup(const std::string& name)
{
    TCADCanvas* canvas = FContext->Canvas;
    const TCADGroup* group = canvas->DrawingVars->Groups().FindByName(name);
    if (group == nullptr) {
        FRunning->PrintMessage(fmt::format("Group \"{}\" not found.", name), ColorError);
        ShowSelectionPrompt();
        return;
    }
    std::vector<TDrawObject*> objects;
    for (const std::string& handle : group->members) {
        TDrawObject* obj = canvas->DocumentIndex->FindByHandle(handle);
        if (obj != nullptr && canvas->IsObjectEditable(obj))
            objects.push_back(obj);
    }
    const int32_t before = canvas->Selection->Count();
    ApplyToSelection(objects);
    ReportSelection(before);
}

void TCADCommandRegistry::SelectByHandle(const std::string& text)
{
    TCADCanvas* canvas = FContext->Canvas;
    const size_t at = text.find('@');
    const std::string handle(TrimBlanks(std::string_view(text).substr(0, at)));
    const std::string pointText(at == std::string::npos ? std::string_view()
                                                        : TrimBlanks(std::string_view(text).substr(at + 1)));
    TDrawObject* obj = canvas->DocumentIndex->FindByHandle(handle);
    if (obj == nullptr || OnUnusableLayer(*obj)) {
        FRunning->PrintMessage(obj == nullptr ? fmt::format("No object with handle {}.", handle)
                                              : fmt::format("Object {} is on a locked, off or frozen layer.", handle),
                               ColorError);
        ShowSelectionPrompt();
        return;
    }
    if (AtSelectionPrompt()) {
        const int32_t before = canvas->Selection->Count();
        ApplyToSelection({obj});
        ReportSelection(before);
        return;
    }
    TPoint3D p = PointOnObject(*obj);
    if (!pointText.empty() && !ParsePointInput(pointText, p)) {
        FRunning->PrintMessage("Invalid point.", ColorError);
        ShowSelectionPrompt();
        return;
    }
    TForcedPickScope forced(*canvas, obj);
    ClickAtObjectPrompt(p);
}

void TCADCommandRegistry::PickAtSelectionPoint(const TPoint3D& p)
{
    TCADCanvas* canvas = FContext->Canvas;
    TDrawObject* obj = canvas->FirstObjectAtScreen(canvas->WorldToScreen(p), TypedPickRadius);
    if (obj == nullptr) {
        FSelectionMode = ssmImpliedBox;
        FSelectionPoints = {p};
        ShowSelectionPrompt();
        UpdateInputState();
        return;
    }
    if (canvas->RejectByPickFilter(obj)) {
        ShowSelectionPrompt();
        return;
    }
    const int32_t before = canvas->Selection->Count();
    canvas->SelectPicked(obj, 0);
    ReportSelection(before);
}

void TCADCommandRegistry::ClickAtObjectPrompt(const TPoint3D& p)
{
    TCADCommand* command = FRunning.get();
    const TPoint screen = FContext->Canvas->WorldToScreen(p);
    CallCommand(command, [&] { command->OnMouseDown(p, cmbLeft, 0, screen.X, screen.Y); });
    UpdateInputState();
    EndIfFinished();
}

void TCADCommandRegistry::ReportSelection(int32_t countBefore)
{
    const int32_t count = FContext->Canvas->Selection->Count();
    const std::string line = FContext->Canvas->SelectRemoveMode
                                 ? fmt::format("{} removed, {} total", countBefore - count, count)
                                 : fmt::format("{} found, {} total", count - countBefore, count);
    FRunning->PrintMessage(line, CommandLineDefaultColor);
    ShowSelectionPrompt();
}

void TCADCommandRegistry::ShowSelectionPrompt()
{
    if (FRunning == nullptr)
        return;
    const bool none = FSelectionPoints.empty();
    switch (FSelectionMode) {
    case ssmWindow:
    case ssmCrossing:
    case ssmImpliedBox:
        SetSelectionStepPrompt(none ? "Specify first corner:" : "Specify opposite corner:");
        return;
    case ssmWindowPolygon:
    case ssmCrossingPolygon:
        SetSelectionStepPrompt(none ? "First polygon point:" : "Specify endpoint of line or [Undo]:");
        return;
    case ssmFence:
        SetSelectionStepPrompt(none ? "Specify first fence point:" : "Specify next fence point or [Undo]:");
        return;
    default:
        break;
    }
    const std::string objectPrompt = ObjectPrompt();
    const bool selectionPrompt = AtSelectionPrompt();
    FObjectPrompt.clear();
    if (FContext->Canvas != nullptr && FContext->Canvas->SelectRemoveMode)
        FRunning->SetPrompt("Remove objects:");
    else if (selectionPrompt)
        FRunning->SetPrompt("Select objects:");
    else
        FRunning->SetPrompt(objectPrompt); // a command's own object prompt
}

void TCADCommandRegistry::UpdateSelectionBand(int32_t cursorX, int32_t cursorY)
{
    TCADCanvas* canvas = FContext->Canvas;
    std::vector<TPoint> points;
    for (const TPoint3D& p : FSelectionPoints)
        points.push_back(canvas->WorldToScreen(p));
    const TPoint cursor{cursorX, cursorY};
    // The canvas's area styles: 0 window, 1 crossing, 2 fence.
    int32_t style = 0;
    if (FSelectionMode == ssmFence)
        style = 2;
    else if (FSelectionMode == ssmCrossing || FSelectionMode == ssmCrossingPolygon ||
             (FSelectionMode == ssmImpliedBox && cursor.X < points[0].X))
        style = 1;
    if (IsRectangleMode(FSelectionMode)) {
        canvas->SetSelectionArea({points[0], cursor}, style, true);
    } else {
        points.push_back(cursor);
        canvas->SetSelectionArea(points, style, false);
    }
}

void TCADCommandRegistry::SetPreviousSelection(const std::vector<std::string>& handles)
{
    FPreviousSelection = handles;
}

} // namespace ordax
