#include "commands/modify/UChamferFilletCmd.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"
#include "commands/framework/UTypedInput.h"
#include "commands/modify/UCmdEdit.h"
#include "commands/modify/UCornerGeometry.h"
#include "core/model/UUnitFormat.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"

#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double Tiny = 1e-12;
constexpr double ReachMargin = 1e-9;
const char* const PointOrKeywordText = "Point or option keyword required.";
const char* const InvalidKeywordText = "Invalid option keyword.";
const char* const ParallelText = "Lines are parallel.";

bool IsCornerPickKind(const TDrawObject* object)
{
    return dynamic_cast<const TCADLine*>(object) != nullptr || dynamic_cast<const TCADArc*>(object) != nullptr ||
           dynamic_cast<const TCADPolyline*>(object) != nullptr;
}

TChamferSettings ReadChamferSettings(const TCommandContext& context)
{
    TChamferSettings settings;
    settings.LengthAndAngle = GetSysVarReal(context, "CHAMMODE", 0.0) == 1.0;
    settings.Distance1 = GetSysVarReal(context, "CHAMFERA", 0.0);
    settings.Distance2 = GetSysVarReal(context, "CHAMFERB", 0.0);
    settings.Length = GetSysVarReal(context, "CHAMFERC", 0.0);
    settings.AngleDegrees = GetSysVarReal(context, "CHAMFERD", 0.0);
    return settings;
}

bool LinesReach(const TCADLine& line1, const TCADLine& line2, const TCornerDirections& corner, double d1, double d2)
{
    return CornerReach(line1, corner.Corner, corner.Along1) >= d1 - ReachMargin &&
           CornerReach(line2, corner.Corner, corner.Along2) >= d2 - ReachMargin;
}

} // namespace

// ---------------------------------------------------------------------------
// Shared by both commands
// ---------------------------------------------------------------------------

void TCornerCmd::StartRun(const std::string& settings)
{
    FirstLine = nullptr;
    Multiple = false;
    PrintMessage(settings, ColorPrompt);
    ShowStep(0);
}

void TCornerCmd::ShowStep(int32_t step)
{
    Step = step;
    if (step == 0)
        FirstLine = nullptr;
    AskStep(step);
}

int64_t TCornerCmd::ReportPolylineCorners(int32_t made, int32_t tooShort, int64_t serial)
{
    PrintMessage(std::to_string(made) + " lines were " + DoneWord(), ColorPrompt);
    if (tooShort > 0)
        PrintMessage(std::to_string(tooShort) + " were too short", ColorPrompt);
    return serial;
}

bool TCornerCmd::TrimMode() const { return GetSysVarReal(*Context, "TRIMMODE", 1.0) != 0.0; }

void TCornerCmd::AskTrimMode()
{
    Step = TrimModeStep();
    PromptKeyword(std::string("Enter Trim mode option [Trim/No trim] <") + (TrimMode() ? "Trim" : "No trim") + ">:",
                  "Trim/No trim");
}

void TCornerCmd::TrimModeInput(const std::string& text)
{
    if (!TrimBlanks(text).empty()) {
        const std::string option = MatchOption(text);
        if (option != "Trim" && option != "No trim") {
            PrintMessage(InvalidKeywordText, ColorError);
            AskTrimMode();
            return;
        }
        SetSysVarValue(*Context, "TRIMMODE", option == "Trim" ? 1.0 : 0.0);
    }
    ShowStep(0);
}

bool TCornerCmd::SharedFirstPromptInput(const std::string& option)
{
    if (option == "Undo") {
        UndoStep();
        ShowStep(0);
    } else if (option == "Polyline") {
        ShowStep(PolylineStep());
    } else if (option == "Trim") {
        AskTrimMode();
    } else if (option == "Multiple") {
        Multiple = true;
        ShowStep(0);
    } else {
        return false;
    }
    return true;
}

bool TCornerCmd::ReadDistance(const std::string& text, double& value)
{
    if (!TryParseNumber(TrimBlanks(text), value) || !std::isfinite(value)) {
        PrintMessage("Requires a numeric distance.", ColorError);
        return false;
    }
    if (value < 0.0) {
        PrintMessage("Value must be positive or zero.", ColorError);
        return false;
    }
    return true;
}

void TCornerCmd::EnterAtPick()
{
    if (Step == 0)
        Finish();
    else
        ShowStep(0);
}

void TCornerCmd::AfterAttempt(int64_t serial)
{
    if (serial != 0) {
        RecordStep(serial);
        if (!Multiple) {
            Finish();
            return;
        }
    }
    ShowStep(0);
}

void TCornerCmd::OnMouseDown(const TPoint3D& p, int32_t button, TShiftState shift, int32_t screenX, int32_t screenY)
{
    if (button == cmbRight) {
        OnInput(std::string());
        return;
    }
    if (button != cmbLeft)
        return;
    if (Step == 0 || Step == 1)
        PickLine(screenX, screenY, p, HasShiftState(shift, ssShift));
    else if (Step == PolylineStep())
        PickPolyline(screenX, screenY);
}

void TCornerCmd::PickLine(int32_t screenX, int32_t screenY, const TPoint3D& p, bool shift)
{
    TCADCanvas& canvas = *Context->Canvas;
    TDrawObject* object = canvas.FindObjectAtScreen(TPoint{screenX, screenY}, canvas.PickTolerance(), {}, -1,
                                                    [](TDrawObject* candidate) { return IsCornerPickKind(candidate); });
    auto* line = dynamic_cast<TCADLine*>(object);
    if (object == nullptr || line == nullptr) {
        PrintMessage(object == nullptr ? "No object found at that point."
                                       : std::string("Only lines can be ") + DoneWord() +
                                             " here; use Polyline for a 2D polyline.",
                     ColorError);
        ShowStep(Step);
        return;
    }
    if (Step == 0) {
        FirstLine = line;
        FirstPick = p;
        ShowStep(1);
        return;
    }
    if (line == FirstLine) {
        PrintMessage("Select a different line.", ColorError);
        ShowStep(1);
        return;
    }
    AfterAttempt(CornerOfLines(*FirstLine, FirstPick, *line, p, shift));
}

void TCornerCmd::PickPolyline(int32_t screenX, int32_t screenY)
{
    TCADCanvas& canvas = *Context->Canvas;
    auto* polyline = dynamic_cast<TCADPolyline*>(canvas.FindObjectAtScreen(
        TPoint{screenX, screenY}, canvas.PickTolerance(), {}, -1,
        [](TDrawObject* candidate) { return dynamic_cast<TCADPolyline*>(candidate) != nullptr; }));
    if (polyline == nullptr) {
        PrintMessage("No 2D polyline at that point.", ColorError);
        ShowStep(Step);
        return;
    }
    AfterAttempt(CornersOfPolyline(*polyline));
}

void TCornerCmd::Cancel()
{
    PrintMessage("Cancelled.", ColorError);
    Finish();
}

// ---------------------------------------------------------------------------
// CHAMFER
// ---------------------------------------------------------------------------

void TChamferCmd::Execute(const std::string&)
{
    const std::string mode = std::string("(") + (TrimMode() ? "TRIM" : "NOTRIM") + " mode) Current chamfer ";
    if (ReadChamferSettings(*Context).LengthAndAngle)
        StartRun(mode + "Length = " + FormatDistance(GetSysVarReal(*Context, "CHAMFERC", 0.0)) +
                 ", Angle = " + FormatPlainNumber(GetSysVarReal(*Context, "CHAMFERD", 0.0)));
    else
        StartRun(mode + "Dist1 = " + FormatDistance(GetSysVarReal(*Context, "CHAMFERA", 0.0)) +
                 ", Dist2 = " + FormatDistance(GetSysVarReal(*Context, "CHAMFERB", 0.0)));
}

const char* TChamferCmd::DoneWord() const { return "chamfered"; }

void TChamferCmd::AskStep(int32_t step)
{
    const auto value = [this](const char* name) { return FormatDistance(GetSysVarReal(*Context, name, 0.0)); };
    switch (step) {
    case 0:
        PromptKeyword("Select first line or [Undo/Polyline/Distance/Angle/Trim/mEthod/Multiple]:",
                      "Undo/Polyline/Distance/Angle/Trim/mEthod/Multiple");
        return;
    case 1:
        PromptKeyword("Select second line or shift-select to apply corner or [Distance/Angle/Method]:",
                      "Distance/Angle/Method");
        return;
    case 2:
        PromptKeyword("Specify first chamfer distance <" + value("CHAMFERA") + ">:", "");
        return;
    case 3:
        PromptKeyword("Specify second chamfer distance <" + value("CHAMFERB") + ">:", "");
        return;
    case 4:
        PromptKeyword("Specify chamfer length on the first line <" + value("CHAMFERC") + ">:", "");
        return;
    case 5:
        PromptKeyword("Specify chamfer angle from the first line <" +
                          FormatPlainNumber(GetSysVarReal(*Context, "CHAMFERD", 0.0)) + ">:",
                      "");
        return;
    case 6:
        AskTrimMode();
        return;
    case 7:
        PromptKeyword(std::string("Enter trim method [Distance/Angle] <") +
                          (ReadChamferSettings(*Context).LengthAndAngle ? "Angle" : "Distance") + ">:",
                      "Distance/Angle");
        return;
    case 8:
        PromptKeyword("Select 2D polyline or [Distance/Angle/Method]:", "Distance/Angle/Method");
        return;
    default:
        return;
    }
}

void TChamferCmd::OnInput(const std::string& text)
{
    switch (Step) {
    case 0:
    case 1:
    case 8:
        SelectionInput(text);
        return;
    case 2:
    case 3:
    case 4:
    case 5:
        ValueInput(text);
        return;
    case 6:
        TrimModeInput(text);
        return;
    case 7:
        MethodInput(text);
        return;
    default:
        return;
    }
}

void TChamferCmd::SelectionInput(const std::string& text)
{
    if (TrimBlanks(text).empty()) {
        EnterAtPick();
        return;
    }
    const std::string option = MatchOption(text);
    const int32_t settingStep = option == "Distance" ? 2 : option == "Angle" ? 4
                                : option == "mEthod" || option == "Method" ? 7
                                                                          : -1;
    if (settingStep >= 0) {
        ReturnStep = Step;
        ShowStep(settingStep);
    } else if (!SharedFirstPromptInput(option)) {
        PrintMessage(PointOrKeywordText, ColorError);
        ShowStep(Step);
    }
}

void TChamferCmd::ValueInput(const std::string& text)
{
    if (!TrimBlanks(text).empty()) {
        double value = 0.0;
        if (Step == 5) {
            if (!TryParseNumber(TrimBlanks(text), value) || !std::isfinite(value)) {
                PrintMessage("Requires a numeric angle.", ColorError);
                ShowStep(Step);
                return;
            }
        } else if (!ReadDistance(text, value)) {
            ShowStep(Step);
            return;
        }
        static const char* const Names[] = {"CHAMFERA", "CHAMFERB", "CHAMFERC", "CHAMFERD"};
        SetSysVarValue(*Context, Names[Step - 2], value);
        // The second distance offers the first as its default.
        if (Step == 2)
            SetSysVarValue(*Context, "CHAMFERB", value);
    }
    switch (Step) {
    case 2:
        ShowStep(3);
        return;
    case 3:
        SetSysVarValue(*Context, "CHAMMODE", 0.0);
        ShowStep(ReturnStep);
        return;
    case 4:
        ShowStep(5);
        return;
    default:
        SetSysVarValue(*Context, "CHAMMODE", 1.0);
        ShowStep(ReturnStep);
        return;
    }
}

void TChamferCmd::MethodInput(const std::string& text)
{
    if (!TrimBlanks(text).empty()) {
        const std::string option = MatchOption(text);
        if (option != "Distance" && option != "Angle") {
            PrintMessage(InvalidKeywordText, ColorError);
            ShowStep(7);
            return;
        }
        SetSysVarValue(*Context, "CHAMMODE", option == "Angle" ? 1.0 : 0.0);
    }
    ShowStep(ReturnStep);
}

int64_t TChamferCmd::CornerOfLines(TCADLine& line1, const TPoint3D& pick1, TCADLine& line2, const TPoint3D& pick2,
                                   bool sharp)
{
    TCornerDirections corner;
    if (!CornerDirections(line1, pick1, line2, pick2, corner)) {
        PrintMessage(ParallelText, ColorError);
        return 0;
    }
    double d1 = 0.0, d2 = 0.0;
    if (!sharp && !ChamferDistances(ReadChamferSettings(*Context), corner.Angle, d1, d2)) {
        PrintMessage("The chamfer angle is too large for these lines.", ColorError);
        return 0;
    }
    if (!LinesReach(line1, line2, corner, d1, d2)) {
        PrintMessage("Distance is too large.", ColorError);
        return 0;
    }
    TCADCanvas& canvas = *Context->Canvas;
    const bool cornerOnly = d1 <= Tiny && d2 <= Tiny;
    const auto bevel = [&canvas](const TPoint3D& a, const TPoint3D& b) -> std::unique_ptr<TDrawObject> {
        return std::make_unique<TCADLine>(&canvas, a, b);
    };
    return ApplyLineCorner(canvas, line1, line2, corner, d1, d2, TrimMode() || cornerOnly,
                           cornerOnly ? TBridgeMaker() : TBridgeMaker(bevel), "Chamfer");
}

int64_t TChamferCmd::CornersOfPolyline(TCADPolyline& polyline)
{
    const TChamferSettings settings = ReadChamferSettings(*Context);
    const TPolylineCornerCount count =
        ApplyPolylineCorners(*Context->Canvas, polyline, [&settings](double angle, double& d1, double& d2, double& bulge) {
            bulge = 0.0;
            return ChamferDistances(settings, angle, d1, d2) && (d1 > Tiny || d2 > Tiny);
        });
    return ReportPolylineCorners(count.Made, count.TooShort, count.Serial);
}

// ---------------------------------------------------------------------------
// FILLET
// ---------------------------------------------------------------------------

void TFilletCmd::Execute(const std::string&)
{
    StartRun(std::string("Current settings: Mode = ") + (TrimMode() ? "TRIM" : "NOTRIM") +
             ", Radius = " + FormatDistance(GetSysVarReal(*Context, "FILLETRAD", 0.0)));
}

const char* TFilletCmd::DoneWord() const { return "filleted"; }

void TFilletCmd::AskStep(int32_t step)
{
    switch (step) {
    case 0:
        PromptKeyword("Select first object or [Undo/Polyline/Radius/Trim/Multiple]:",
                      "Undo/Polyline/Radius/Trim/Multiple");
        return;
    case 1:
        PromptKeyword("Select second object or shift-select to apply corner or [Radius]:", "Radius");
        return;
    case 2:
        PromptKeyword("Specify fillet radius <" + FormatDistance(GetSysVarReal(*Context, "FILLETRAD", 0.0)) + ">:", "");
        return;
    case 3:
        AskTrimMode();
        return;
    case 4:
        PromptKeyword("Select 2D polyline or [Radius]:", "Radius");
        return;
    default:
        return;
    }
}

void TFilletCmd::OnInput(const std::string& text)
{
    const bool enter = TrimBlanks(text).empty();
    switch (Step) {
    case 0:
    case 1:
    case 4: {
        if (enter) {
            EnterAtPick();
            return;
        }
        const std::string option = MatchOption(text);
        if (option == "Radius") {
            ReturnStep = Step;
            ShowStep(2);
        } else if (!SharedFirstPromptInput(option)) {
            PrintMessage(PointOrKeywordText, ColorError);
            ShowStep(Step);
        }
        return;
    }
    case 2: {
        double value = 0.0;
        if (!enter) {
            if (!ReadDistance(text, value)) {
                ShowStep(2);
                return;
            }
            SetSysVarValue(*Context, "FILLETRAD", value);
        }
        ShowStep(ReturnStep);
        return;
    }
    case 3:
        TrimModeInput(text);
        return;
    default:
        return;
    }
}

int64_t TFilletCmd::CornerOfLines(TCADLine& line1, const TPoint3D& pick1, TCADLine& line2, const TPoint3D& pick2,
                                  bool sharp)
{
    TCornerDirections corner;
    if (!CornerDirections(line1, pick1, line2, pick2, corner) || !(std::sin(corner.Angle / 2.0) >= 1e-9)) {
        PrintMessage(ParallelText, ColorError);
        return 0;
    }
    const double radius = sharp ? 0.0 : GetSysVarReal(*Context, "FILLETRAD", 0.0);
    const bool arc = radius > Tiny;
    const double reach = arc ? radius / std::tan(corner.Angle / 2.0) : 0.0;
    if (!LinesReach(line1, line2, corner, reach, reach)) {
        PrintMessage("Radius is too large.", ColorError);
        return 0;
    }
    TCADCanvas& canvas = *Context->Canvas;
    const auto tangentArc = [&canvas, &corner, radius](const TPoint3D& a, const TPoint3D& b) {
        return FilletArc(canvas, corner, radius, a, b);
    };
    return ApplyLineCorner(canvas, line1, line2, corner, reach, reach, TrimMode() || !arc,
                           arc ? TBridgeMaker(tangentArc) : TBridgeMaker(), "Fillet");
}

int64_t TFilletCmd::CornersOfPolyline(TCADPolyline& polyline)
{
    const double radius = GetSysVarReal(*Context, "FILLETRAD", 0.0);
    const TPolylineCornerCount count =
        ApplyPolylineCorners(*Context->Canvas, polyline, [radius](double angle, double& d1, double& d2, double& bulge) {
            if (!(radius > Tiny))
                return false;
            d1 = d2 = radius / std::tan(angle / 2.0);
            bulge = std::tan((std::numbers::pi - angle) / 4.0);
            return true;
        });
    return ReportPolylineCorners(count.Made, count.TooShort, count.Serial);
}

} // namespace ordax
