#include "commands/draw/UCircleCmd.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"
#include "commands/draw/UDrawCommands.h"
#include "core/model/UUnitFormat.h"
#include "core/render/UCADUcs.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"
#include "commands/framework/UTypedInput.h"

#include <array>
#include <cmath>

namespace ordax {

namespace {

// Radii and point gaps at or below this do not make a circle.
constexpr double RadiusTolerance = 1e-9;

enum TCirclePromptKind : int32_t { cpkPoint, cpkBasePoint, cpkValue };

struct TCircleStepPrompt {
    const char* Text;
    TCirclePromptKind Kind;
    const char* Options;
};

// Indexed by TCircleStep; the radius and diameter prompts get their default.
constexpr std::array<TCircleStepPrompt, 12> StepPrompts = {{
    {"Specify center point for circle or [3P/2P/Ttr (tan tan radius)]:", cpkPoint, "3P/2P/Ttr"},
    {"Specify radius of circle or [Diameter]", cpkValue, "Diameter"},
    {"Specify diameter of circle", cpkValue, ""},
    {"Specify first end point of circle's diameter:", cpkPoint, ""},
    {"Specify second end point of circle's diameter:", cpkBasePoint, ""},
    {"Specify first point on circle:", cpkPoint, ""},
    {"Specify second point on circle:", cpkPoint, ""},
    {"Specify third point on circle:", cpkPoint, ""},
    {"Specify point on object for first tangent of circle:", cpkPoint, ""},
    {"Specify point on object for second tangent of circle:", cpkPoint, ""},
    {"Specify radius of circle", cpkValue, ""},
    {"Specify second point:", cpkPoint, ""},
}};

const char* const MsgNotPositive = "Value must be positive and nonzero.";
const char* const MsgNoCircle = "Circle does not exist.";
const char* const MsgInvalidPoint = "Invalid point.";
const char* const MsgNoTangentObject = "No line, circle or arc found.";
const char* const MsgNeedsDistance = "Requires numeric distance or second point.";
const char* const MsgNeedsOption = "Point or option keyword required.";

bool TakesRadius(TCircleStep step) { return step == csRadius || step == csDiameter || step == csTangentRadius; }

} // namespace

TCircleCmd::TCircleCmd(TCommandContext& context) : TDrawStepCommand(context, dtPolyline) {}

TCircleCmd::~TCircleCmd() = default;

void TCircleCmd::Execute(const std::string&)
{
    BeginDrawingPreview();
    SetStep(csCenter);
}

void TCircleCDCmd::Execute(const std::string& args)
{
    DiameterFirst = true;
    TCircleCmd::Execute(args);
}

void TCircle2PCmd::Execute(const std::string& args)
{
    TCircleCmd::Execute(args);
    ApplyKeyword("2P");
}

void TCircle3PCmd::Execute(const std::string& args)
{
    TCircleCmd::Execute(args);
    ApplyKeyword("3P");
}

std::string TCircleCmd::MatchStepKeyword(const std::string& text) const
{
    const std::string option = MatchKeyword(text, StepPrompts[Step].Options);
    // A bare digit is a number: "2" is a radius, not the two-point option.
    if ((option == "3P" || option == "2P") && TrimBlanks(text).size() < 2)
        return std::string();
    return option;
}

bool TCircleCmd::ClaimsKeyword(const std::string& word) { return !MatchStepKeyword(word).empty(); }

void TCircleCmd::SetStep(TCircleStep step)
{
    Step = step;
    TCADCanvas& canvas = *Context->Canvas;
    if (step == csRadius || step == csDiameter || step == csDiameterSecondEnd || step == csSecondPoint ||
        step == csTangentRadiusSecondPoint)
        canvas.SetLastPoint(First);
    else if (step == csThirdPoint)
        canvas.SetLastPoint(Second);
    // Distance and angle next to the cursor help only where the point sets a
    // radius or a diameter from the one before it.
    DynamicInputFields = step == csRadius || step == csDiameter || step == csDiameterSecondEnd;
    std::string prompt = StepPrompts[step].Text;
    if (TakesRadius(step)) {
        const double shown = step == csDiameter ? 2.0 * LastCircleRadius : LastCircleRadius;
        prompt += LastCircleRadius > 0.0 ? " <" + FormatDistance(shown) + ">:" : ":";
    }
    switch (StepPrompts[step].Kind) {
    case cpkPoint: PromptPoint(prompt, false); break;
    case cpkBasePoint: PromptPoint(prompt, true); break;
    case cpkValue: PromptText(prompt); break;
    }
}

void TCircleCmd::ApplyKeyword(const std::string& option)
{
    if (option == "3P")
        SetStep(csFirstPoint);
    else if (option == "2P")
        SetStep(csDiameterFirstEnd);
    else if (option == "Ttr")
        SetStep(csFirstTangent);
    else if (option == "Diameter")
        SetStep(csDiameter);
}

bool TCircleCmd::CircleOfPoint(const TPoint3D& p, TPoint3D& centre, double& radius) const
{
    const TCADCanvas& canvas = *Context->Canvas;
    TPoint3D normal;
    const bool inUcs = NonPlanUcsNormal(canvas, normal);
    const TUcsFrame ucs = canvas.GetCurrentUcs();
    const auto local = [&](const TPoint3D& world) { return inUcs ? WcsToUcs(ucs, world) : world; };
    const TPoint3D first = local(First), point = local(p);
    bool valid = true;
    switch (Step) {
    case csRadius:
        centre = first;
        radius = PlanDistance(first, point);
        break;
    case csDiameter:
        centre = first;
        radius = PlanDistance(first, point) / 2.0;
        break;
    case csDiameterSecondEnd:
        centre = TPoint3D{(first.x + point.x) / 2.0, (first.y + point.y) / 2.0, first.z};
        radius = PlanDistance(first, point) / 2.0;
        break;
    case csThirdPoint: valid = CircleThrough3Points(first, local(Second), point, centre, radius); break;
    default: return false;
    }
    if (inUcs)
        centre = UcsToWcs(ucs, centre);
    return valid && radius > RadiusTolerance;
}

void TCircleCmd::PointAnswer(const TPoint3D& p)
{
    switch (Step) {
    case csCenter:
        First = p;
        SetStep(DiameterFirst ? csDiameter : csRadius);
        return;
    case csDiameterFirstEnd:
        First = p;
        SetStep(csDiameterSecondEnd);
        return;
    case csFirstPoint:
        First = p;
        SetStep(csSecondPoint);
        return;
    case csSecondPoint:
        if (!(PlanDistance(First, p) > RadiusTolerance)) {
            PrintMessage(MsgInvalidPoint, ColorError);
            SetStep(Step);
            return;
        }
        Second = p;
        SetStep(csThirdPoint);
        return;
    case csFirstTangent:
    case csSecondTangent: PickTangent(p); return;
    case csTangentRadius:
        First = p;
        SetStep(csTangentRadiusSecondPoint);
        return;
    case csTangentRadiusSecondPoint: RadiusAnswer(PlanDistance(First, p)); return;
    default: break;
    }
    TPoint3D centre;
    double radius = 0.0;
    if (!CircleOfPoint(p, centre, radius)) {
        PrintMessage(Step == csThirdPoint ? MsgNoCircle : MsgNotPositive, ColorError);
        SetStep(Step);
        return;
    }
    CreateCircle(centre, radius);
}

void TCircleCmd::PickTangent(const TPoint3D& p)
{
    TCADCanvas& canvas = *Context->Canvas;
    static const TObjectClassArray TangentClasses{IsObjectOf<TCADLine>, IsObjectOf<TCADCircle>, IsObjectOf<TCADArc>,
                                                  IsObjectOf<TCADPolyline>};
    const TDrawObject* object = canvas.FindObjectAtScreen(canvas.WorldToScreen(p), canvas.PickTolerance(),
                                                          TangentClasses, int32_t(TangentClasses.size()) - 1);
    TTangentTarget target;
    double distance = 0.0;
    if (object == nullptr || !TangentTargetFromObject(object, p, target, distance)) {
        PrintMessage(MsgNoTangentObject, ColorError);
        SetStep(Step);
        return;
    }
    if (Step == csFirstTangent) {
        TangentTarget1 = target;
        SetStep(csSecondTangent);
    } else {
        TangentTarget2 = target;
        SetStep(csTangentRadius);
    }
}

void TCircleCmd::RadiusAnswer(double radius)
{
    if (!(radius > RadiusTolerance)) {
        PrintMessage(MsgNotPositive, ColorError);
        SetStep(Step == csTangentRadiusSecondPoint ? csTangentRadius : Step);
        return;
    }
    if (Step == csRadius || Step == csDiameter) {
        CreateCircle(First, radius);
        return;
    }
    TPoint3D centre;
    if (!FindTangentTangentRadiusCentre(TangentTarget1, TangentTarget2, radius, centre)) {
        PrintMessage(MsgNoCircle, ColorError);
        EndDrawing();
        return;
    }
    CreateCircle(centre, radius);
}

void TCircleCmd::OnPoint(const TPoint3D& p, bool, TShiftState, int32_t, int32_t)
{
    if (PreviewLost())
        return;
    PointAnswer(p);
}

void TCircleCmd::OnInput(const std::string& text)
{
    if (PreviewLost())
        return;
    const std::string typed(TrimBlanks(text));
    if (typed.empty()) {
        EnterAnswer();
        return;
    }
    const std::string option = MatchStepKeyword(typed);
    if (!option.empty())
        ApplyKeyword(option);
    else
        TextAnswer(typed);
}

void TCircleCmd::EnterAnswer()
{
    if (TakesRadius(Step) && LastCircleRadius > 0.0)
        RadiusAnswer(LastCircleRadius);
    else
        EndDrawing();
}

void TCircleCmd::TextAnswer(const std::string& text)
{
    if (TakesRadius(Step)) {
        double value = 0.0;
        if (TryParseNumber(text, value)) {
            RadiusAnswer(Step == csDiameter ? value / 2.0 : value);
            return;
        }
        PrintMessage(MsgNeedsDistance, ColorError);
    } else {
        PrintMessage(Step == csCenter ? MsgNeedsOption : MsgInvalidPoint, ColorError);
    }
    SetStep(Step);
}

void TCircleCmd::CreateCircle(const TPoint3D& centre, double radius)
{
    TCADCanvas& canvas = *Context->Canvas;
    auto circle = std::make_unique<TCADCircle>(&canvas, centre, radius);
    TPoint3D normal;
    if (NonPlanUcsNormal(canvas, normal))
        circle->SetNormal(normal.x, normal.y, normal.z);
    AddWithCurrentProperties(canvas, std::move(circle));
    LastCircleRadius = radius;
    EndDrawing();
}

TDrawObject* TCircleCmd::BuildPreview(const TPoint3D& cursor)
{
    TPoint3D centre;
    double radius = 0.0;
    if (!CircleOfPoint(cursor, centre, radius))
        return nullptr;
    TCADCanvas& canvas = *Context->Canvas;
    PreviewCircle = std::make_unique<TCADCircle>(&canvas, centre, radius);
    TPoint3D normal;
    if (NonPlanUcsNormal(canvas, normal))
        PreviewCircle->SetNormal(normal.x, normal.y, normal.z);
    return PreviewCircle.get();
}

} // namespace ordax
