#include "commands/modify/URotateScaleCmd.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"
#include "commands/framework/UCommandLineInterface.h"
#include "commands/framework/UTypedInput.h"
#include "core/model/UUnitFormat.h"
#include "core/model/UUndo.h"
#include "core/model/UUndoRecords.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace ordax {

namespace {

// Points closer than this give no direction and no length.
constexpr double PointTolerance = 1e-12;

// Right click answers as Enter does.
constexpr int32_t EnterButton = cmbRight;

double Direction(const TPoint3D& from, const TPoint3D& to) { return std::atan2(to.y - from.y, to.x - from.x); }

double DistanceXY(const TPoint3D& a, const TPoint3D& b) { return std::hypot(b.x - a.x, b.y - a.y); }

bool ParseFiniteNumber(std::string_view text, double& value)
{
    return TryParseNumber(text, value) && std::isfinite(value);
}

} // namespace

// ---------------------------------------------------------------------------
// What ROTATE and SCALE share
// ---------------------------------------------------------------------------

TSelectionTransformCmd::TSelectionTransformCmd(TCommandContext& context, TCopyTransform kind)
    : TCADCommand(context), FKind(kind)
{
}

void TSelectionTransformCmd::Execute(const std::string&)
{
    Announce();
    Ask(Context->Canvas->SelectedObjects().empty() ? 0 : 1);
}

void TSelectionTransformCmd::Ask(int32_t step)
{
    Step = step;
    switch (step) {
    case 0:
        InputMode = cimObjects;
        SetPrompt("Select objects:");
        return;
    case 1:
        PromptPoint("Specify base point:", false);
        return;
    case 4:
    case 7:
        PromptPoint("Specify second point:", false);
        return;
    case 6:
        PromptPoint("Specify first point:", false);
        return;
    default:
        AskValue(step);
        return;
    }
}

void TSelectionTransformCmd::OnInput(const std::string& text)
{
    switch (Step) {
    case 0:
        if (Context->Canvas->SelectedObjects().empty())
            Finish();
        else
            Ask(1);
        return;
    case 2:
    case 3:
    case 5:
        ValueInput(text);
        return;
    default:
        // Only a point answers here; Enter asks again without a word.
        if (!TrimBlanks(text).empty())
            PrintMessage("Invalid point.", ColorError);
        Ask(Step);
        return;
    }
}

void TSelectionTransformCmd::OnMouseDown(const TPoint3D& p, int32_t button, TShiftState, int32_t, int32_t)
{
    if (button == EnterButton) {
        OnInput(std::string());
        return;
    }
    if (Step == 0)
        return;
    if (Step == 1) {
        BasePoint = p;
        if (FKind == ctRotate)
            Context->Canvas->BeginSelectionDrag(TCADCanvas::gdmRotate, p, 0.0);
        else
            Context->Canvas->BeginSelectionDrag(TCADCanvas::gdmScale, p, 1.0);
        Ask(2);
        return;
    }
    switch (Step) {
    case 2:
        ValuePoints(BasePoint, p);
        return;
    case 3:
    case 6:
        RefPoint = p;
        Ask(Step + 1);
        return;
    case 4:
        ReferencePoints(RefPoint, p);
        return;
    case 5:
        NewValuePoints(BasePoint, p);
        return;
    default:
        NewValuePoints(RefPoint, p);
        return;
    }
}

void TSelectionTransformCmd::OnMouseMove(const TPoint3D& p, TShiftState)
{
    if (Step == 2)
        Context->Canvas->UpdateDragPoint(p);
}

void TSelectionTransformCmd::Cancel()
{
    Context->Canvas->EndSelectionDrag();
    PrintMessage("*Cancel*", ColorError);
    Finish();
}

bool TSelectionTransformCmd::AnswerOption(std::string_view typed)
{
    const bool rotate = FKind == ctRotate;
    if (typed.empty()) {
        Apply(rotate ? LastRotation : LastScaleFactor);
        return true;
    }
    const std::string option = MatchKeyword(typed, "Copy/Reference");
    if (option == "Copy") {
        Copy = !Copy;
        if (rotate)
            PrintMessage(Copy ? "Rotating a copy of the selected objects." : "Rotating the selected objects.",
                         CommandLineDefaultColor);
        else
            PrintMessage(Copy ? "Scaling a copy of the selected objects." : "Scaling the selected objects.",
                         CommandLineDefaultColor);
        Ask(2);
        return true;
    }
    if (option == "Reference") {
        Context->Canvas->EndSelectionDrag();
        Ask(3);
        return true;
    }
    return false;
}

void TSelectionTransformCmd::Apply(double value)
{
    TCADCanvas& canvas = *Context->Canvas;
    canvas.EndSelectionDrag();
    if (!Copy)
        SkipLockedObjects();
    (FKind == ctRotate ? LastRotation : LastScaleFactor) = value;
    const TCanvasRefList selection = canvas.SelectedObjects();
    if (Copy) {
        auto composite = std::make_unique<TCompositeCommand>(FKind == ctRotate ? "Rotate copy" : "Scale copy");
        const int32_t made = AddTransformedCopies(canvas, *composite, selection, FKind, BasePoint, value);
        RecordOrDiscard(canvas, std::move(composite), made);
    } else if (!selection.empty()) {
        std::unique_ptr<TCommand> record;
        if (FKind == ctRotate)
            record = std::make_unique<TRotateCommand>(selection, BasePoint, value);
        else
            record = std::make_unique<TScaleCommand>(selection, BasePoint, value);
        canvas.UndoManager->Execute(std::move(record));
        canvas.InvalidateSpatialIndex();
        canvas.NotifyModified();
        canvas.InvalidateView();
    }
    Finish();
}

// ---------------------------------------------------------------------------
// ROTATE
// ---------------------------------------------------------------------------

void TRotateCmd::Announce()
{
    const TCADCanvas& canvas = *Context->Canvas;
    PrintMessage(fmt::format("Current positive angle in UCS:  ANGDIR={}  ANGBASE={}",
                             canvas.AngDir() == 1 ? "clockwise" : "counterclockwise",
                             FormatPromptAngle(canvas, canvas.AngBase() * std::numbers::pi / 180.0, false, false)),
                 CommandLineDefaultColor);
}

void TRotateCmd::AskValue(int32_t step)
{
    const TCADCanvas& canvas = *Context->Canvas;
    switch (step) {
    case 2: {
        const std::string last = FormatPromptAngle(canvas, LastRotation, true, false);
        PromptPoint("Specify rotation angle or [Copy/Reference] <" + last + ">:", false);
        return;
    }
    case 3:
        PromptPoint("Specify the reference angle <" + FormatPromptAngle(canvas, LastReferenceAngle, true, true) + ">:",
                    false);
        return;
    default:
        PromptPoint("Specify the new angle or [Points] <" + FormatPromptAngle(canvas, LastNewAngle, true, true) + ">:",
                    false);
        return;
    }
}

void TRotateCmd::ValueInput(const std::string& text)
{
    const TCADCanvas& canvas = *Context->Canvas;
    const std::string_view typed = TrimBlanks(text);
    double angle = 0.0;
    if (Step == 2) {
        if (AnswerOption(typed))
            return;
        if (ParseTurnInput(canvas, typed, angle) && std::isfinite(angle)) {
            Apply(angle);
            return;
        }
    } else if (Step == 3) {
        if (typed.empty() || (ParseAngleInput(canvas, typed, angle) && std::isfinite(angle))) {
            TakeReference(typed.empty() ? UserAngleToWorld(canvas, LastReferenceAngle) : angle);
            return;
        }
    } else {
        if (!typed.empty() && !MatchKeyword(typed, "Points").empty()) {
            Ask(6);
            return;
        }
        if (typed.empty() || (ParseAngleInput(canvas, typed, angle) && std::isfinite(angle))) {
            TakeNewAngle(typed.empty() ? UserAngleToWorld(canvas, LastNewAngle) : angle);
            return;
        }
    }
    PrintMessage("Requires valid numeric angle or second point.", ColorError);
    Ask(Step);
}

void TRotateCmd::ValuePoints(const TPoint3D& from, const TPoint3D& to)
{
    // The base point itself gives no direction.
    if (std::abs(to.x - from.x) < PointTolerance && std::abs(to.y - from.y) < PointTolerance)
        Ask(2);
    else
        Apply(Direction(from, to));
}

void TRotateCmd::ReferencePoints(const TPoint3D& from, const TPoint3D& to) { TakeReference(Direction(from, to)); }

void TRotateCmd::NewValuePoints(const TPoint3D& from, const TPoint3D& to) { TakeNewAngle(Direction(from, to)); }

void TRotateCmd::TakeReference(double angle)
{
    RefValue = angle;
    LastReferenceAngle = WorldAngleToUser(*Context->Canvas, angle);
    Ask(5);
}

void TRotateCmd::TakeNewAngle(double angle)
{
    LastNewAngle = WorldAngleToUser(*Context->Canvas, angle);
    Apply(angle - RefValue);
}

// ---------------------------------------------------------------------------
// SCALE
// ---------------------------------------------------------------------------

void TScaleCmd::AskValue(int32_t step)
{
    switch (step) {
    case 2: {
        const std::string last = FormatPromptLinear(*Context->Canvas, LastScaleFactor);
        PromptPoint("Specify scale factor or [Copy/Reference] <" + last + ">:", false);
        return;
    }
    case 3:
        PromptPoint("Specify reference length <" + FormatDistance(LastReferenceLength) + ">:", false);
        return;
    default:
        PromptPoint("Specify new length or [Points] <" + FormatDistance(LastNewLength) + ">:", false);
        return;
    }
}

void TScaleCmd::ValueInput(const std::string& text)
{
    const std::string_view typed = TrimBlanks(text);
    double value = 0.0;
    const bool number = ParseFiniteNumber(typed, value);
    const char* refusal = "Requires numeric distance, second point, or option keyword.";
    if (Step == 2) {
        if (AnswerOption(typed))
            return;
        if (number && value > 0.0) {
            Apply(value);
            return;
        }
        if (number)
            refusal = "Value must be positive and nonzero.";
    } else if (Step == 3) {
        if (typed.empty() || (number && value > 0.0)) {
            TakeReference(typed.empty() ? LastReferenceLength : value);
            return;
        }
        refusal = "Value must be positive and nonzero.";
    } else {
        if (!typed.empty() && !MatchKeyword(typed, "Points").empty()) {
            Ask(6);
            return;
        }
        if (typed.empty() || number) {
            TakeNewLength(typed.empty() ? LastNewLength : value);
            return;
        }
    }
    PrintMessage(refusal, ColorError);
    Ask(Step);
}

void TScaleCmd::ValuePoints(const TPoint3D& from, const TPoint3D& to)
{
    const double factor = DistanceXY(from, to);
    if (factor <= PointTolerance)
        Ask(2);
    else
        Apply(factor);
}

void TScaleCmd::ReferencePoints(const TPoint3D& from, const TPoint3D& to)
{
    const double length = DistanceXY(from, to);
    if (length <= PointTolerance) {
        PrintMessage("Value must be positive and nonzero.", ColorError);
        Ask(4);
    } else {
        TakeReference(length);
    }
}

void TScaleCmd::NewValuePoints(const TPoint3D& from, const TPoint3D& to) { TakeNewLength(DistanceXY(from, to)); }

void TScaleCmd::TakeReference(double length)
{
    RefValue = LastReferenceLength = length;
    Ask(5);
}

void TScaleCmd::TakeNewLength(double length)
{
    if (length <= PointTolerance) {
        PrintMessage("Value must be positive and nonzero.", ColorError);
        Ask(5);
        return;
    }
    LastNewLength = length;
    Apply(length / RefValue);
}

} // namespace ordax
