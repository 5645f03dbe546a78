#include "commands/draw/UEllipseCmd.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"
#include "commands/draw/UDrawCommands.h"
#include "commands/framework/UTypedInput.h"
#include "core/model/UUnitFormat.h"
#include "entities/basic/UCADEllipse.h"

#include <array>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double PointTolerance = 1e-9;
// Below this |cos| a rotation about the first axis leaves no ellipse (89.4°).
constexpr double MinRotationCosine = 0.0104718;
constexpr double TwoPi = 2.0 * std::numbers::pi;

const char* const MsgInvalidPoint = "Invalid point.";
const char* const MsgNotPositive = "Value must be positive and nonzero.";
const char* const MsgInvalid = "*Invalid*";

enum TEllipsePromptKind : int32_t { epkPoint, epkBasePoint, epkValue };

struct TEllipsePrompt {
    const char* Text;
    const char* ArcText; // in ArcMode, where it differs
    const char* Options;
    const char* ArcOptions;
    TEllipsePromptKind Kind;
};

constexpr std::array<TEllipsePrompt, 11> Prompts = {{
    {"Specify axis endpoint of ellipse", "Specify axis endpoint of elliptical arc", "Arc/Center", "Center", epkPoint},
    {"Specify center of ellipse:", "Specify center of elliptical arc:", "", "", epkPoint},
    {"Specify other endpoint of axis:", nullptr, "", "", epkBasePoint},
    {"Specify endpoint of axis:", nullptr, "", "", epkBasePoint},
    {"Specify distance to other axis", nullptr, "Rotation", "Rotation", epkValue},
    {"Specify rotation around major axis:", nullptr, "", "", epkValue},
    {"Specify start angle", nullptr, "Parameter", "Parameter", epkValue},
    {"Specify start parameter", nullptr, "Angle", "Angle", epkValue},
    {"Specify end angle", nullptr, "Parameter/Included angle", "Parameter/Included angle", epkValue},
    {"Specify end parameter", nullptr, "Angle/Included angle", "Angle/Included angle", epkValue},
    {"Specify included angle for arc", nullptr, "", "", epkValue},
}};

// The angle brought into [0, 2π).
double NormalTurn(double angle)
{
    const double turned = std::fmod(angle, TwoPi);
    return turned < 0.0 ? turned + TwoPi : turned;
}

} // namespace

TEllipseCmd::TEllipseCmd(TCommandContext& context) : TDrawStepCommand(context, dtPolyline) {}

TEllipseCmd::~TEllipseCmd() = default;

void TEllipseCmd::Execute(const std::string&)
{
    BeginDrawingPreview();
    SetStep(esAxisEnd);
}

std::string TEllipseCmd::StepOptions() const
{
    return ArcMode ? Prompts[Step].ArcOptions : Prompts[Step].Options;
}

bool TEllipseCmd::ClaimsKeyword(const std::string& word) { return !MatchKeyword(word, StepOptions()).empty(); }

void TEllipseCmd::SetStep(TEllipseStep step)
{
    Step = step;
    const TEllipsePrompt& prompt = Prompts[step];
    std::string text = ArcMode && prompt.ArcText != nullptr ? prompt.ArcText : prompt.Text;
    const std::string options = StepOptions();
    if (step == esIncludedAngle) {
        const TCADCanvas& canvas = *Context->Canvas;
        const int32_t units = canvas.AUnits() == aumSurveyor ? int32_t(aumDegrees) : canvas.AUnits();
        text += " <" + FormatAngleInput(std::numbers::pi, units, canvas.AUprec(), 0.0, 0, 0) + ">:";
    } else if (!options.empty()) {
        text += " or [" + options + "]:";
    } else if (text.back() != ':') {
        text += ":";
    }
    switch (prompt.Kind) {
    case epkPoint: PromptPoint(text, false); break;
    case epkBasePoint: PromptPoint(text, true); break;
    case epkValue: PromptText(text); break;
    }
}

void TEllipseCmd::ApplyKeyword(const std::string& option)
{
    if (option == "Arc") {
        ArcMode = true;
        SetStep(esAxisEnd);
    } else if (option == "Center") {
        SetStep(esCenter);
    } else if (option == "Rotation") {
        SetStep(esRotation);
    } else if (option == "Parameter") {
        SetStep(Step == esStartAngle ? esStartParameter : esEndParameter);
    } else if (option == "Angle") {
        SetStep(Step == esStartParameter ? esStartAngle : esEndAngle);
    } else if (option == "Included angle") {
        SetStep(esIncludedAngle);
    }
}

double TEllipseCmd::ParameterOfAngle(double angle) const
{
    return std::atan2(std::sin(angle) * Radius1, std::cos(angle) * Radius2);
}

bool TEllipseCmd::AngleOfPoint(const TPoint3D& p, double& angle) const
{
    if (!(PlanDistance(Center, p) >= PointTolerance))
        return false;
    angle = DirectionFrom(p) - Rotation;
    return true;
}

double TEllipseCmd::DirectionFrom(const TPoint3D& p) const
{
    // The direction of the vector Center - p: a first axis picked from its
    // end towards the other end points along the pick, so that (0,0) to
    // (10,0) lies at 0°.
    return AngleOf(p, Center);
}

void TEllipseCmd::OnPoint(const TPoint3D& p, bool, TShiftState, int32_t, int32_t)
{
    if (PreviewLost())
        return;
    PointAnswer(p);
}

void TEllipseCmd::Refuse(const char* message)
{
    PrintMessage(message, ColorError);
    SetStep(Step);
}

void TEllipseCmd::PointAnswer(const TPoint3D& p)
{
    TCADCanvas& canvas = *Context->Canvas;
    double angle = 0.0;
    switch (Step) {
    case esAxisEnd:
        AxisEnd = p;
        canvas.SetLastPoint(p);
        SetStep(esOtherAxisEnd);
        return;
    case esCenter:
        Center = p;
        canvas.SetLastPoint(p);
        SetStep(esAxisEndFromCenter);
        return;
    case esOtherAxisEnd:
        if (!(PlanDistance(AxisEnd, p) >= PointTolerance))
            return Refuse(MsgInvalidPoint);
        Center = TPoint3D{(AxisEnd.x + p.x) / 2.0, (AxisEnd.y + p.y) / 2.0, AxisEnd.z};
        Radius1 = PlanDistance(AxisEnd, p) / 2.0;
        Rotation = DirectionFrom(AxisEnd);
        canvas.SetLastPoint(Center);
        SetStep(esOtherAxisDistance);
        return;
    case esAxisEndFromCenter:
        if (!(PlanDistance(Center, p) >= PointTolerance))
            return Refuse(MsgInvalidPoint);
        Radius1 = PlanDistance(Center, p);
        Rotation = DirectionFrom(p);
        SetStep(esOtherAxisDistance);
        return;
    case esOtherAxisDistance:
        SecondRadiusAnswer(PlanDistance(Center, p));
        return;
    case esRotation:
        if (!(PlanDistance(Center, p) >= PointTolerance))
            return Refuse(MsgInvalidPoint);
        RotationAnswer(DirectionFrom(p));
        return;
    case esIncludedAngle: {
        if (!AngleOfPoint(p, angle))
            return Refuse(MsgInvalidPoint);
        ArcAnswer(StartParam, StartIsParameter ? angle : ParameterOfAngle(angle));
        return;
    }
    default:
        if (!AngleOfPoint(p, angle))
            return Refuse(MsgInvalidPoint);
        AngleAnswer(angle);
        return;
    }
}

void TEllipseCmd::SecondRadiusAnswer(double radius)
{
    if (!(radius >= PointTolerance))
        return Refuse(MsgNotPositive);
    Radius2 = radius;
    if (ArcMode)
        SetStep(esStartAngle);
    else
        CreateEllipse(0.0, 0.0);
}

void TEllipseCmd::RotationAnswer(double angle)
{
    const double c = std::abs(std::cos(angle));
    if (!(c >= MinRotationCosine))
        return Refuse(MsgInvalid);
    SecondRadiusAnswer(Radius1 * c);
}

void TEllipseCmd::AngleAnswer(double value)
{
    switch (Step) {
    case esStartAngle:
        StartValue = value;
        StartIsParameter = false;
        StartParam = ParameterOfAngle(value);
        SetStep(esEndAngle);
        return;
    case esStartParameter:
        StartValue = value;
        StartIsParameter = true;
        StartParam = value;
        SetStep(esEndParameter);
        return;
    case esEndAngle: ArcAnswer(StartParam, ParameterOfAngle(value)); return;
    case esEndParameter: ArcAnswer(StartParam, value); return;
    case esIncludedAngle: {
        const double end = StartIsParameter ? StartParam + value : ParameterOfAngle(StartValue + value);
        if (value < 0.0)
            ArcAnswer(end, StartParam);
        else
            ArcAnswer(StartParam, end);
        return;
    }
    default: return;
    }
}

void TEllipseCmd::ArcAnswer(double start, double end)
{
    const double sweep = NormalTurn(end - start);
    if (!(std::min(sweep, TwoPi - sweep) >= PointTolerance))
        return Refuse(MsgInvalid);
    CreateEllipse(NormalTurn(start), NormalTurn(end));
}

void TEllipseCmd::OnInput(const std::string& text)
{
    if (PreviewLost())
        return;
    const std::string typed(TrimBlanks(text));
    if (typed.empty()) {
        if (Step == esIncludedAngle)
            AngleAnswer(std::numbers::pi);
        else
            EndDrawing();
        return;
    }
    const std::string option = MatchKeyword(typed, StepOptions());
    if (!option.empty())
        ApplyKeyword(option);
    else
        TextAnswer(typed);
}

void TEllipseCmd::TextAnswer(const std::string& text)
{
    double value = 0.0;
    switch (Step) {
    case esAxisEnd:
    case esCenter: return Refuse("Point or option keyword required.");
    case esOtherAxisEnd:
    case esAxisEndFromCenter: return Refuse(MsgInvalidPoint);
    case esOtherAxisDistance:
        if (!TryParseNumber(text, value))
            return Refuse("Requires numeric distance or second point, or option keyword.");
        SecondRadiusAnswer(value);
        return;
    case esRotation:
        if (!ParseIncludedAngle(*Context->Canvas, text, value))
            return Refuse("Requires valid numeric angle or point.");
        RotationAnswer(value);
        return;
    default:
        if (!ParseIncludedAngle(*Context->Canvas, text, value))
            return Refuse("Requires valid numeric angle, second point, or option keyword.");
        AngleAnswer(value);
        return;
    }
}

std::unique_ptr<TCADEllipse> TEllipseCmd::MakeEllipse(double radius2, double start, double end) const
{
    auto ellipse = std::make_unique<TCADEllipse>(Context->Canvas, Center, Radius1, radius2,
                                                 Rotation * 180.0 / std::numbers::pi);
    ellipse->SetParameterRange(start, end);
    return ellipse;
}

void TEllipseCmd::CreateEllipse(double start, double end)
{
    AddWithCurrentProperties(*Context->Canvas, MakeEllipse(Radius2, start, end));
    EndDrawing();
}

TDrawObject* TEllipseCmd::BuildPreview(const TPoint3D& cursor)
{
    double radius2 = Radius2;
    if (Step == esOtherAxisDistance)
        radius2 = PlanDistance(Center, cursor);
    else if (Step == esRotation)
        radius2 = Radius1 * std::abs(std::cos(DirectionFrom(cursor)));
    else if (Step < esStartAngle)
        return nullptr;
    if (!(radius2 >= PointTolerance))
        return nullptr;
    double start = 0.0, end = 0.0;
    double angle = 0.0;
    if (Step >= esEndAngle && AngleOfPoint(cursor, angle)) {
        start = StartParam;
        const bool asParameter = Step == esEndParameter || (Step == esIncludedAngle && StartIsParameter);
        end = asParameter ? angle : ParameterOfAngle(angle);
    }
    PreviewEllipse = MakeEllipse(radius2, start, end);
    return PreviewEllipse.get();
}

} // namespace ordax
