#include "commands/modify/UTrimExtendCmd.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"
#include "commands/modify/UCmdEdit.h"
#include "commands/modify/UCutEntity.h"
#include "commands/modify/UTrimExtendPaths.h"
#include "core/model/UUndo.h"
#include "core/model/UUndoRecords.h"
#include "core/model/UUnitFormat.h"
#include "entities/basic/UCADXLine.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <unordered_set>

namespace ordax {

namespace {

const char* const CannotTrimText = "Cannot TRIM this object.";
const char* const CannotExtendText = "Cannot EXTEND this object.";
const char* const InvalidSelectionText = "*Invalid selection*";
const char* const InvalidPointText = "Invalid point.";
const char* const InvalidKeywordText = "Invalid option keyword.";
// Beyond this a box is no box of a drawing: every object counts.
constexpr double UnboundedZ = 1e30;

std::string Snapshot(TDrawObject& object)
{
    std::ostringstream stream;
    object.SaveState(stream);
    return stream.str();
}

void Forget(std::vector<TDrawObject*>& list, const TDrawObject* object)
{
    list.erase(std::remove(list.begin(), list.end(), object), list.end());
}

bool Contains(const std::vector<TDrawObject*>& list, const TDrawObject* object)
{
    return std::find(list.begin(), list.end(), object) != list.end();
}

// A box that spans every elevation.
TBoundingBox PlanBox(double minX, double minY, double maxX, double maxY)
{
    return TBoundingBox{TPoint3D{minX, minY, -UnboundedZ}, TPoint3D{maxX, maxY, UnboundedZ}};
}

std::vector<TDrawObject*> DrawingObjects(const TCADCanvas& canvas)
{
    std::vector<TDrawObject*> objects;
    for (int32_t i = 0; i < canvas.Objects->Count(); ++i)
        objects.push_back(canvas.Objects->Get(i));
    return objects;
}

std::string OperationName(bool extend) { return extend ? "Extend" : "Trim"; }

} // namespace

// ---------------------------------------------------------------------------
// Prompts
// ---------------------------------------------------------------------------

void ShowTESettings(TTrimExtendCmd& command)
{
    static const char* const Projections[] = {"None", "UCS", "View"};
    const TTEProjection projection = TEProjectionMode(*command.Context);
    const bool extendEdges = GetSysVarBool(*command.Context, "EDGEMODE", false);
    command.PrintMessage(std::string("Current settings: Projection=") + Projections[projection] +
                             ", Edge=" + (extendEdges ? "Extend" : "None") +
                             ", Mode=" + (command.Quick ? "Quick" : "Standard"),
                         ColorPrompt);
}

std::string TEOptionList(const TTrimExtendCmd& command)
{
    std::string options;
    if (command.IsExtend())
        options = command.Quick ? "Boundary edges/Crossing/mOde/Project" : "Boundary edges/Fence/Crossing/mOde/Project/Edge";
    else
        options = command.Quick ? "cuTting edges/Crossing/mOde/Project/eRase"
                                : "cuTting edges/Fence/Crossing/mOde/Project/Edge/eRase";
    if (command.UndoCount() > 0 || !command.Quick)
        options += "/Undo";
    return options;
}

void PromptTrimExtendPick(TTrimExtendCmd& command)
{
    command.Step = 2;
    const std::string options = TEOptionList(command);
    const char* lead = command.IsExtend() ? "Select object to extend or shift-select to trim or ["
                                          : "Select object to trim or shift-select to extend or [";
    // Picks come to the command itself (not to the selection), which
    // checks the kind of the object under the cursor.
    command.PromptKeyword(lead + options + "]:", options);
}

void PromptEdges(TTrimExtendCmd& command)
{
    TCADCanvas& canvas = *command.Context->Canvas;
    command.Quick = false;
    command.Step = 1;
    command.PrintMessage(command.IsExtend() ? "Select boundary edges ..." : "Select cutting edges ...", ColorPrompt);
    canvas.ClearSelection();
    command.PromptSelectWithKeywords("Select objects or <select all>:", "");
    canvas.SetPickFilter({}, -1, [](TDrawObject* object) { return IsTrimExtendEdge(object); }, "Invalid object selected.");
}

void PromptFencePoint(TTrimExtendCmd& command)
{
    if (command.FencePoints.empty())
        command.PromptPointOrKeyword("Specify first fence point:", "");
    else
        command.PromptPointOrKeyword("Specify next fence point or [Undo]:", "Undo");
}

// ---------------------------------------------------------------------------
// One object
// ---------------------------------------------------------------------------

std::vector<TDrawObject*> CollectCandidateEdges(const TTrimExtendCmd& command, const TDrawObject* target, bool local)
{
    TCADCanvas& canvas = *command.Context->Canvas;
    if (!command.AllEdges) {
        // Edges that an undo or an erase took out of the drawing are no
        // edges any more.
        std::unordered_set<const TDrawObject*> present;
        for (int32_t i = 0; i < canvas.Objects->Count(); ++i)
            present.insert(canvas.Objects->Get(i));
        std::vector<TDrawObject*> edges;
        for (TDrawObject* edge : command.EdgeObjects)
            if (present.count(edge) > 0)
                edges.push_back(edge);
        return edges;
    }
    if (local && target != nullptr) {
        const TBoundingBox& bounds = target->Bounds;
        const double extent = std::max({bounds.Max.x - bounds.Min.x, bounds.Max.y - bounds.Min.y, 1.0});
        if (std::isfinite(extent) && std::isfinite(bounds.Min.x) && std::isfinite(bounds.Min.y)) {
            const double margin = 2.0 * extent + 1.0;
            std::vector<TDrawObject*> near;
            canvas.QueryBox(PlanBox(bounds.Min.x - margin, bounds.Min.y - margin, bounds.Max.x + margin,
                                    bounds.Max.y + margin),
                            &near);
            if (!near.empty())
                return near;
        }
    }
    std::vector<TDrawObject*> edges;
    for (TDrawObject* object : DrawingObjects(canvas))
        if (IsTrimExtendEdge(object))
            edges.push_back(object);
    return edges;
}

bool TrimExtendObject(TTrimExtendCmd& command, TDrawObject* target, const TPoint3D& pick, bool extend, bool testOnly)
{
    TCADCanvas& canvas = *command.Context->Canvas;
    TTEJob job;
    job.Canvas = &canvas;
    GetTEFrame(*command.Context, canvas, target, job.Frame, job.SameElevation, job.ViewFrame);
    const bool extendEdges = GetSysVarBool(*command.Context, "EDGEMODE", false);
    // Near edges suffice for a trim in a level plane: an edge far away
    // cannot cut the object, while one far away may bound an extension.
    const bool local = !extend && !extendEdges && dynamic_cast<const TCADXLine*>(target) == nullptr &&
                       std::abs(job.Frame.ZAxis.z) > TEParallelDot;
    CollectEdgePrims(CollectCandidateEdges(command, target, local), target, job.Frame, extendEdges, job.Edges);
    const bool done = extend ? ExtendEntity(job, target, pick) : TrimEntity(job, target, pick, testOnly);
    command.LastMessage = job.Message;
    command.TargetRemoved = job.Removed;
    // Pieces of an edge stay edges; an erased edge is none.
    if (Contains(command.EdgeObjects, target))
        command.EdgeObjects.insert(command.EdgeObjects.end(), job.Created.begin(), job.Created.end());
    if (job.Removed)
        Forget(command.EdgeObjects, target);
    return done;
}

int64_t TrimExtendWithUndo(TTrimExtendCmd& command, TDrawObject* target, const TPoint3D& pick, bool extend)
{
    TCADCanvas& canvas = *command.Context->Canvas;
    // Whether anything was recorded is told by the push serial: the record
    // count stands still once the undo list is at its limit.
    const int64_t before = canvas.UndoManager->LastPushSerial();
    auto state = std::make_unique<TEntityStateCommand>(target);
    state->CaptureBefore();
    const std::string snapshot = Snapshot(*target);
    if (TrimExtendObject(command, target, pick, extend, false) && !command.TargetRemoved &&
        Snapshot(*target) != snapshot) {
        state->CaptureAfter();
        canvas.UndoManager->AddExecuted(std::move(state));
    }
    canvas.UndoManager->FoldSince(before, OperationName(extend));
    const int64_t after = canvas.UndoManager->LastPushSerial();
    if (after == before)
        return 0;
    canvas.NotifyModified();
    canvas.InvalidateView();
    return after;
}

int64_t PickTrimExtend(TTrimExtendCmd& command, TDrawObject* object, const TPoint3D& pick, bool shift)
{
    TCADCanvas& canvas = *command.Context->Canvas;
    const bool trim = shift == command.IsExtend();
    command.LastMessage.clear();
    if (!IsTrimExtendTarget(object)) {
        command.PrintMessage(trim ? CannotTrimText : CannotExtendText, ColorError);
        return 0;
    }
    if (command.Quick && trim && !TrimExtendObject(command, object, pick, false, true)) {
        if (!command.LastMessage.empty()) {
            command.PrintMessage(command.LastMessage, ColorError);
            return 0;
        }
        // Nothing cuts the object: in Quick mode it goes as a whole.
        const int64_t before = canvas.UndoManager->LastPushSerial();
        if (!EraseOneObject(canvas, object))
            return 0;
        Forget(command.EdgeObjects, object);
        const int64_t after = canvas.UndoManager->LastPushSerial();
        return after != before ? after : 0;
    }
    const int64_t serial = TrimExtendWithUndo(command, object, pick, !trim);
    if (serial != 0)
        return serial;
    if (!command.LastMessage.empty())
        command.PrintMessage(command.LastMessage, ColorError);
    else
        command.PrintMessage(trim ? "Object does not intersect an edge." : "No edge in that direction.", ColorError);
    return 0;
}

void FenceTrimExtend(TTrimExtendCmd& command, const std::vector<TPoint3D>& points, bool shift)
{
    if (points.size() < 2)
        return;
    TCADCanvas& canvas = *command.Context->Canvas;
    TUcsFrame frame;
    bool sameElevation = false, viewFrame = false;
    GetTEFrame(*command.Context, canvas, nullptr, frame, sameElevation, viewFrame);
    TBoundingBox box;
    ResetBox(box);
    for (const TPoint3D& p : points)
        ExpandBox(box, p);
    std::vector<TDrawObject*> objects;
    canvas.QueryBox(PlanBox(box.Min.x, box.Min.y, box.Max.x, box.Max.y), &objects);
    if (objects.empty())
        objects = DrawingObjects(canvas);
    const int64_t before = canvas.UndoManager->LastPushSerial();
    int32_t done = 0;
    for (TDrawObject* object : objects) {
        if (!IsTrimExtendTarget(object) || !canvas.IsObjectEditable(object))
            continue;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const double f = FenceCrossParam(frame, points[i], points[i + 1], object);
            if (!(f <= 1.0))
                continue;
            const TPoint3D pick = AddPoints(points[i], ScaleVector(SubPoints(points[i + 1], points[i]), f));
            if (PickTrimExtend(command, object, pick, shift) != 0)
                ++done;
            break;
        }
    }
    if (done == 0)
        return;
    canvas.UndoManager->FoldSince(before, OperationName(command.IsExtend()));
    command.RecordStep(canvas.UndoManager->LastPushSerial());
}

void CrossingTrimExtend(TTrimExtendCmd& command, const TPoint3D& corner1, const TPoint3D& corner2, bool shift)
{
    // Walked clockwise from the first corner, whichever corner that is.
    const TPoint3D alongX{corner2.x, corner1.y, 0.0};
    const TPoint3D alongY{corner1.x, corner2.y, 0.0};
    const bool xFirst = (corner2.x - corner1.x) * (corner2.y - corner1.y) <= 0.0;
    FenceTrimExtend(command, {corner1, xFirst ? alongX : alongY, corner2, xFirst ? alongY : alongX, corner1}, shift);
}

// ---------------------------------------------------------------------------
// The command
// ---------------------------------------------------------------------------

void TTrimExtendCmd::Execute(const std::string&)
{
    EdgeObjects.clear();
    Quick = GetSysVarReal(*Context, "TRIMEXTENDMODE", 1.0) != 0.0;
    ShowTESettings(*this);
    if (Quick) {
        AllEdges = true;
        PromptTrimExtendPick(*this);
    } else {
        PromptEdges(*this);
    }
}

void TTrimExtendCmd::AskCorner(int32_t step)
{
    Step = step;
    PromptPointOrKeyword(step == 4 ? "Specify first corner:" : "Specify opposite corner:", "");
}

void TTrimExtendCmd::AskErase()
{
    Step = 9;
    Context->Canvas->ClearSelection();
    Context->Canvas->ClearPickFilter();
    PromptSelectWithKeywords("Select objects to erase or <exit>:", "");
}

void TTrimExtendCmd::OnInput(const std::string& text)
{
    switch (Step) {
    case 1: {
        if (!TrimBlanks(text).empty()) {
            PrintMessage(InvalidSelectionText, ColorError);
            SetPrompt(Prompt);
            return;
        }
        TCADCanvas& canvas = *Context->Canvas;
        EdgeObjects.clear();
        for (TDrawObject* object : canvas.SelectedObjects())
            if (IsTrimExtendEdge(object))
                EdgeObjects.push_back(object);
        AllEdges = EdgeObjects.empty();
        canvas.ClearSelection();
        PromptTrimExtendPick(*this);
        return;
    }
    case 2:
        PickInput(text);
        return;
    case 3:
        FenceInput(text);
        return;
    case 4:
    case 5:
        if (TrimBlanks(text).empty()) {
            PromptTrimExtendPick(*this);
            return;
        }
        PrintMessage(InvalidPointText, ColorError);
        AskCorner(Step);
        return;
    case 6:
        ModeInput(text);
        return;
    case 7:
        VariableInput(text, "PROJMODE", {"None", "Ucs", "View"});
        return;
    case 8:
        VariableInput(text, "EDGEMODE", {"No extend", "Extend"});
        return;
    case 9:
        EraseInput(text);
        return;
    default:
        return;
    }
}

void TTrimExtendCmd::PickInput(const std::string& text)
{
    if (TrimBlanks(text).empty()) {
        Finish();
        return;
    }
    const std::string option = MatchOption(text);
    if (option == "cuTting edges" || option == "Boundary edges") {
        PromptEdges(*this);
    } else if (option == "Fence") {
        FencePoints.clear();
        FenceShift = false;
        Step = 3;
        PromptFencePoint(*this);
    } else if (option == "Crossing") {
        AskCorner(4);
    } else if (option == "mOde") {
        Step = 6;
        PromptKeyword(std::string(IsExtend() ? "Enter an extend mode option" : "Enter a trim mode option") +
                          " [Quick/Standard] <" + (Quick ? "Quick" : "Standard") + ">:",
                      "Quick/Standard");
    } else if (option == "Project") {
        static const char* const Projections[] = {"None", "Ucs", "View"};
        const TTEProjection projection = TEProjectionMode(*Context);
        Step = 7;
        PromptKeyword(std::string("Enter a projection option [None/Ucs/View] <") + Projections[projection] + ">:",
                      "None/Ucs/View");
    } else if (option == "Edge") {
        Step = 8;
        PromptKeyword(std::string("Enter an implied extension mode [Extend/No extend] <") +
                          (GetSysVarBool(*Context, "EDGEMODE", false) ? "Extend" : "No extend") + ">:",
                      "Extend/No extend");
    } else if (option == "eRase") {
        AskErase();
    } else if (option == "Undo") {
        UndoStep();
        PromptTrimExtendPick(*this);
    } else {
        PrintMessage("Point or option keyword required.", ColorError);
        PromptTrimExtendPick(*this);
    }
}

void TTrimExtendCmd::FenceInput(const std::string& text)
{
    if (TrimBlanks(text).empty()) {
        if (FencePoints.size() >= 2)
            FenceTrimExtend(*this, FencePoints, FenceShift);
        PromptTrimExtendPick(*this);
        return;
    }
    if (!FencePoints.empty() && MatchOption(text) == "Undo")
        FencePoints.pop_back();
    else
        PrintMessage(InvalidPointText, ColorError);
    PromptFencePoint(*this);
}

void TTrimExtendCmd::ModeInput(const std::string& text)
{
    if (TrimBlanks(text).empty()) {
        PromptTrimExtendPick(*this);
        return;
    }
    const std::string option = MatchOption(text);
    if (option == "Quick") {
        SetSysVarValue(*Context, "TRIMEXTENDMODE", 1);
        Quick = AllEdges = true;
        PromptTrimExtendPick(*this);
    } else if (option == "Standard") {
        SetSysVarValue(*Context, "TRIMEXTENDMODE", 0);
        PromptEdges(*this);
    } else {
        PrintMessage(InvalidKeywordText, ColorError);
        SetPrompt(Prompt);
    }
}

void TTrimExtendCmd::VariableInput(const std::string& text, std::string_view name,
                                   const std::vector<std::string>& optionsByValue)
{
    if (!TrimBlanks(text).empty()) {
        const std::string option = MatchOption(text);
        const auto found = std::find(optionsByValue.begin(), optionsByValue.end(), option);
        if (option.empty() || found == optionsByValue.end()) {
            PrintMessage(InvalidKeywordText, ColorError);
            SetPrompt(Prompt);
            return;
        }
        SetSysVarValue(*Context, name, static_cast<double>(found - optionsByValue.begin()));
    }
    PromptTrimExtendPick(*this);
}

void TTrimExtendCmd::EraseInput(const std::string& text)
{
    if (!TrimBlanks(text).empty()) {
        PrintMessage(InvalidSelectionText, ColorError);
        SetPrompt(Prompt);
        return;
    }
    TCADCanvas& canvas = *Context->Canvas;
    if (!canvas.SelectedObjects().empty()) {
        for (TDrawObject* object : canvas.SelectedObjects())
            Forget(EdgeObjects, object);
        const int64_t before = canvas.UndoManager->LastPushSerial();
        canvas.EraseSelected();
        const int64_t after = canvas.UndoManager->LastPushSerial();
        if (after != before)
            RecordStep(after);
    }
    PromptTrimExtendPick(*this);
}

void TTrimExtendCmd::PickObjectAt(const TPoint3D& p, bool shift, int32_t screenX, int32_t screenY)
{
    TCADCanvas& canvas = *Context->Canvas;
    const TPoint screen{screenX, screenY};
    TDrawObject* object = canvas.FindObjectAtScreen(screen, canvas.PickTolerance(), {}, -1,
                                                    [](TDrawObject* candidate) { return IsTrimExtendTarget(candidate); });
    if (object != nullptr) {
        RecordStep(PickTrimExtend(*this, object, p, shift));
    } else if (canvas.FindObjectAtScreen(screen, canvas.PickTolerance()) != nullptr) {
        PrintMessage(IsExtend() ? CannotExtendText : CannotTrimText, ColorError);
    } else if (Quick) {
        FencePoints.assign(1, p);
        FenceShift = shift;
        Step = 3;
        PromptFencePoint(*this);
        return;
    } else {
        FirstCorner = p;
        AskCorner(5);
        return;
    }
    PromptTrimExtendPick(*this);
}

void TTrimExtendCmd::OnMouseDown(const TPoint3D& p, int32_t button, TShiftState shift, int32_t screenX,
                                 int32_t screenY)
{
    if (button == cmbRight) {
        OnInput(std::string());
        return;
    }
    if (button != cmbLeft)
        return;
    const bool shiftHeld = HasShiftState(shift, ssShift);
    switch (Step) {
    case 2:
        PickObjectAt(p, shiftHeld, screenX, screenY);
        return;
    case 3:
        FencePoints.push_back(p);
        PromptFencePoint(*this);
        return;
    case 4:
        FirstCorner = p;
        AskCorner(5);
        return;
    case 5:
        CrossingTrimExtend(*this, FirstCorner, p, shiftHeld);
        PromptTrimExtendPick(*this);
        return;
    default:
        return;
    }
}

void TTrimExtendCmd::Cancel()
{
    PrintMessage("Cancelled.", ColorError);
    Finish();
}

} // namespace ordax
