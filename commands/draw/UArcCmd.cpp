#include "commands/draw/UArcCmd.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UCADCanvasOwned.h"
#include "canvas/UMessageColors.h"
#include "commands/draw/UDrawCommands.h"
#include "commands/framework/UCADCommandRegistry.h"
#include "commands/framework/UTypedInput.h"
#include "core/model/UTextCompare.h"
#include "core/model/UUnitFormat.h"
#include "core/text/UPolylineBulge.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace ordax {

namespace {

// Point gaps, radii and chords at or below this are degenerate.
constexpr double PointTolerance = 1e-9;
// A bulge at or below this is no arc.
constexpr double BulgeTolerance = 1e-12;
constexpr double TwoPi = 2.0 * std::numbers::pi;

enum TArcPromptKind : int32_t { apkPoint, apkBasePoint, apkValue };
// The point a step's rubber band starts from.
enum TArcAnchor : int32_t { aanNone, aanStart, aanSecond, aanCenter, aanEnd };

struct TArcStepPrompt {
    const char* Text;
    TArcPromptKind Kind;
    const char* Options;
    TArcAnchor Anchor;
};

// Indexed by TArcStep.
constexpr std::array<TArcStepPrompt, 15> StepPrompts = {{
    {"Specify start point of arc or [Center]:", apkPoint, "Center", aanNone},
    {"Specify second point of arc or [Center/End]:", apkBasePoint, "Center/End", aanStart},
    {"Specify end point of arc:", apkBasePoint, "", aanSecond},
    {"Specify center point of arc:", apkPoint, "", aanStart},
    {"Specify end point of arc (hold Ctrl to switch direction) or [Angle/chord Length]:", apkPoint, "Angle/Length",
     aanCenter},
    {"Specify included angle (hold Ctrl to switch direction):", apkValue, "", aanCenter},
    {"Specify length of chord (hold Ctrl to switch direction):", apkValue, "", aanStart},
    {"Specify end point of arc:", apkBasePoint, "", aanStart},
    {"Specify center point of arc (hold Ctrl to switch direction) or [Angle/Direction/Radius]:", apkPoint,
     "Angle/Direction/Radius", aanEnd},
    {"Specify included angle (hold Ctrl to switch direction):", apkValue, "", aanStart},
    {"Specify tangent direction for the start point of arc (hold Ctrl to switch direction):", apkValue, "",
     aanStart},
    {"Specify radius of arc (hold Ctrl to switch direction):", apkValue, "", aanEnd},
    {"Specify center point of arc:", apkPoint, "", aanNone},
    {"Specify start point of arc:", apkPoint, "", aanCenter},
    {"Specify end point of arc (hold Ctrl to switch direction):", apkBasePoint, "", aanStart},
}};

struct TArcMethod {
    const char* Name;
    std::array<TArcPreset, 2> Presets;
    size_t Count;
};

const std::array<TArcMethod, 10> ArcMethods = {{
    {"ARC_SCE", {{{asSecond, "Center"}, {}}}, 1},
    {"ARC_SCA", {{{asSecond, "Center"}, {asEndAboutCenter, "Angle"}}}, 2},
    {"ARC_SCL", {{{asSecond, "Center"}, {asEndAboutCenter, "Length"}}}, 2},
    {"ARC_SEA", {{{asSecond, "End"}, {asCenterAfterEnd, "Angle"}}}, 2},
    {"ARC_SED", {{{asSecond, "End"}, {asCenterAfterEnd, "Direction"}}}, 2},
    {"ARC_SER", {{{asSecond, "End"}, {asCenterAfterEnd, "Radius"}}}, 2},
    {"ARC_CSE", {{{asStart, "Center"}, {}}}, 1},
    {"ARC_CSA", {{{asStart, "Center"}, {asEndAboutCenter, "Angle"}}}, 2},
    {"ARC_CSL", {{{asStart, "Center"}, {asEndAboutCenter, "Length"}}}, 2},
    {"ARC_CONT", {{{asStart, ""}, {}}}, 1},
}};

const char* const MsgInvalidPoint = "Invalid point.";
const char* const MsgNoSuchArc = "No such arc: give another point.";
const char* const MsgNeedsAngle = "Requires valid numeric angle or second point.";
const char* const MsgNeedsDistance = "Requires numeric distance or second point.";

// The other part of the circle: the same ends, the complementary sweep.
double Complement(double bulge) { return -1.0 / bulge; }

// The bulge of a construction that was built (0 for one that was not) makes
// an arc only when it is not straight.
bool Accepted(double bulge) { return std::abs(bulge) > BulgeTolerance; }

// The end of a line, arc or polyline and the direction it leaves there.
bool ContinuationOf(const TDrawObject* object, TPoint3D& end, double& direction)
{
    if (const auto* line = dynamic_cast<const TCADLine*>(object)) {
        const TPoint3D a = line->GetStartPoint();
        end = line->GetEndPoint();
        direction = AngleOf(a, end);
        return PlanDistance(a, end) >= PointTolerance;
    }
    if (const auto* arc = dynamic_cast<const TCADArc*>(object)) {
        if (arc->PointCount() < 3)
            return false;
        end = arc->GetPoint(2);
        return EndTangentOfBulge(arc->GetPoint(0), end, ArcEntityBulge(arc), direction);
    }
    if (const auto* polyline = dynamic_cast<const TCADPolyline*>(object)) {
        const int32_t count = polyline->PointCount();
        if (count < 2)
            return false;
        const int32_t from = polyline->Closed ? count - 1 : count - 2;
        const int32_t to = polyline->Closed ? 0 : count - 1;
        end = polyline->GetPoint(to);
        return EndTangentOfBulge(polyline->GetPoint(from), end, polyline->GetBulge(from), direction);
    }
    return false;
}

// The arc entity from S to the end with the bulge: its middle point is the
// chord's middle moved off the chord by half the bulge times the chord.
std::unique_ptr<TCADArc> MakeArc(TCADCanvas& canvas, const TPoint3D& start, const TPoint3D& end, double bulge)
{
    auto arc = std::make_unique<TCADArc>(&canvas);
    arc->AddPoint(start);
    arc->AddPoint(TPoint3D{(start.x + end.x) / 2.0 + bulge / 2.0 * (end.y - start.y),
                           (start.y + end.y) / 2.0 - bulge / 2.0 * (end.x - start.x), start.z});
    arc->AddPoint(TPoint3D{end.x, end.y, start.z});
    return arc;
}

} // namespace

TArcCmd::TArcCmd(TCommandContext& context) : TDrawStepCommand(context, dtPolyline) {}

TArcCmd::~TArcCmd() = default;

void TArcCmd::Execute(const std::string&)
{
    BeginDrawingPreview();
    SetStep(asStart);
}

void TArcMethodCmd::Execute(const std::string& args)
{
    const std::string& line = Context->Registry->LastLine();
    const TCADCommandInfo* info = Context->Registry->FindCommand(line.substr(0, line.find(' ')));
    const std::string name = info != nullptr ? UpperCaseAscii(info->Name) : std::string();
    for (const TArcMethod& method : ArcMethods)
        if (name == method.Name)
            Presets.assign(method.Presets.begin(), method.Presets.begin() + method.Count);
    TArcCmd::Execute(args);
}

bool TArcCmd::ClaimsKeyword(const std::string& word)
{
    return !MatchKeyword(word, StepPrompts[Step].Options).empty();
}

void TArcCmd::SetStep(TArcStep step)
{
    Step = step;
    const TArcStepPrompt& prompt = StepPrompts[step];
    const TPoint3D* anchor = nullptr;
    switch (prompt.Anchor) {
    case aanStart: anchor = &Start; break;
    case aanSecond: anchor = &Second; break;
    case aanCenter: anchor = &Center; break;
    case aanEnd: anchor = &EndPt; break;
    case aanNone: break;
    }
    if (anchor != nullptr)
        Context->Canvas->SetLastPoint(*anchor);
    // Distance and angle next to the cursor help only where the point is
    // measured from the one before it.
    DynamicInputFields = step == asSecond || step == asThreePointEnd || step == asEnd || step == asContinuedEnd;
    if (prompt.Kind == apkValue)
        PromptText(prompt.Text);
    else
        PromptPoint(prompt.Text, prompt.Kind == apkBasePoint);
    ReplayPreset();
}

void TArcCmd::ReplayPreset()
{
    if (PresetPos >= Presets.size() || Presets[PresetPos].Step != Step)
        return;
    const std::string keyword = Presets[PresetPos++].Keyword;
    if (keyword.empty())
        EnterAnswer();
    else
        ApplyKeyword(keyword);
}

void TArcCmd::ApplyKeyword(const std::string& option)
{
    if (option == "Center")
        SetStep(Step == asStart ? asCenterFirst : asCenterAfterStart);
    else if (option == "End")
        SetStep(asEnd);
    else if (option == "Angle")
        SetStep(Step == asEndAboutCenter ? asIncludedAngleAboutCenter : asIncludedAngle);
    else if (option == "Length")
        SetStep(asChordLength);
    else if (option == "Direction")
        SetStep(asStartDirection);
    else if (option == "Radius")
        SetStep(asRadius);
}

void TArcCmd::OnPoint(const TPoint3D& p, bool typed, TShiftState shift, int32_t, int32_t)
{
    if (PreviewLost())
        return;
    PointAnswer(p, !typed && HasShiftState(shift, ssCtrl));
}

void TArcCmd::PointAnswer(const TPoint3D& p, bool reverse)
{
    switch (Step) {
    case asStart:
        Start = p;
        SetStep(asSecond);
        return;
    case asCenterFirst:
        Center = p;
        SetStep(asStartAfterCenter);
        return;
    case asSecond:
    case asEnd:
        if (!(PlanDistance(Start, p) > PointTolerance)) {
            Refuse(MsgInvalidPoint);
        } else if (Step == asSecond) {
            Second = p;
            SetStep(asThreePointEnd);
        } else {
            EndPt = p;
            SetStep(asCenterAfterEnd);
        }
        return;
    case asCenterAfterStart:
    case asStartAfterCenter:
        (Step == asCenterAfterStart ? Center : Start) = p;
        if (PlanDistance(Start, Center) > PointTolerance)
            SetStep(asEndAboutCenter);
        else
            Refuse(MsgInvalidPoint);
        return;
    default: break;
    }
    TPoint3D end;
    double bulge = 0.0;
    if (ArcFromPoint(p, reverse, end, bulge))
        CreateArc(end, bulge);
    else
        Refuse(MsgNoSuchArc);
}

bool TArcCmd::ArcFromPoint(const TPoint3D& p, bool reverse, TPoint3D& end, double& bulge) const
{
    const double sign = reverse ? -1.0 : 1.0;
    bool built = false;
    bool complementOnReverse = false;
    end = EndPt;
    switch (Step) {
    case asThreePointEnd:
        end = p;
        built = BulgeFromEndTangent(Start, Second, p, bulge);
        break;
    case asEndAboutCenter:
        built = ArcFromCenterAndDirection(Start, Center, p, end, bulge);
        complementOnReverse = true;
        break;
    case asIncludedAngleAboutCenter:
        built = PlanDistance(Center, p) > PointTolerance &&
                ArcFromCenterAndSweep(Start, Center, sign * AngleOf(Center, p), end, bulge);
        break;
    case asChordLength: {
        const double half = PlanDistance(Start, p) / (2.0 * PlanDistance(Center, Start));
        built = half <= 1.0 && ArcFromCenterAndSweep(Start, Center, sign * 2.0 * std::asin(half), end, bulge);
        break;
    }
    case asCenterAfterEnd:
        built = ArcFromCenterAndDirection(Start, p, EndPt, end, bulge);
        complementOnReverse = true;
        break;
    case asIncludedAngle:
        built = PlanDistance(Start, p) > PointTolerance && BulgeFromSweep(sign * AngleOf(Start, p), bulge);
        break;
    case asStartDirection:
        built = PlanDistance(Start, p) > PointTolerance &&
                BulgeFromStartTangent(Start, EndPt, AngleOf(Start, p), bulge);
        complementOnReverse = true;
        break;
    case asRadius:
        built = BulgeFromRadius(Start, EndPt, PlanDistance(EndPt, p), bulge);
        bulge *= sign;
        break;
    case asContinuedEnd:
        end = p;
        built = BulgeFromStartTangent(Start, p, Tangent, bulge);
        complementOnReverse = true;
        break;
    default: return false;
    }
    if (!built || !Accepted(bulge))
        return false;
    if (reverse && complementOnReverse)
        bulge = Complement(bulge);
    return true;
}

void TArcCmd::OnInput(const std::string& text)
{
    if (PreviewLost())
        return;
    const std::string typed(TrimBlanks(text));
    if (typed.empty()) {
        EnterAnswer();
        return;
    }
    const std::string option = MatchKeyword(typed, StepPrompts[Step].Options);
    if (!option.empty())
        ApplyKeyword(option);
    else
        TextAnswer(typed);
}

void TArcCmd::TextAnswer(const std::string& text)
{
    if (StepPrompts[Step].Kind != apkValue) {
        Refuse(*StepPrompts[Step].Options != '\0' ? "Point or option keyword required." : MsgInvalidPoint);
        return;
    }
    TPoint3D end;
    double bulge = 0.0;
    std::string refusal;
    if (ArcFromValue(text, end, bulge, refusal))
        CreateArc(end, bulge);
    else
        Refuse(refusal);
}

bool TArcCmd::ArcFromValue(const std::string& text, TPoint3D& end, double& bulge, std::string& refusal) const
{
    const TCADCanvas& canvas = *Context->Canvas;
    end = EndPt;
    double value = 0.0;
    switch (Step) {
    case asIncludedAngleAboutCenter:
    case asIncludedAngle: {
        if (!ParseIncludedAngle(canvas, text, value)) {
            refusal = MsgNeedsAngle;
            return false;
        }
        const bool built = Step == asIncludedAngle ? BulgeFromSweep(value, bulge)
                                                   : ArcFromCenterAndSweep(Start, Center, value, end, bulge);
        refusal = "Invalid angle.";
        return built && Accepted(bulge);
    }
    case asChordLength: {
        if (!TryParseNumber(text, value)) {
            refusal = MsgNeedsDistance;
            return false;
        }
        refusal = "Invalid chord length.";
        const double radius = PlanDistance(Center, Start);
        const double length = std::abs(value);
        if (length < PointTolerance || length > 2.0 * radius + PointTolerance)
            return false;
        const double minor = 2.0 * std::asin(std::min(length / (2.0 * radius), 1.0));
        // A negative length asks for the major arc.
        const bool built = ArcFromCenterAndSweep(Start, Center, value < 0.0 ? TwoPi - minor : minor, end, bulge);
        return built && Accepted(bulge);
    }
    case asStartDirection:
        if (!ParseAngleInput(canvas, text, value)) {
            refusal = MsgNeedsAngle;
            return false;
        }
        refusal = "Invalid direction.";
        return Accepted(BulgeFromStartTangent(Start, EndPt, value, bulge) ? bulge : 0.0);
    case asRadius:
        if (!TryParseNumber(text, value)) {
            refusal = MsgNeedsDistance;
            return false;
        }
        refusal = "Invalid radius.";
        if (!Accepted(BulgeFromRadius(Start, EndPt, std::abs(value), bulge) ? bulge : 0.0))
            return false;
        // A negative radius asks for the major arc.
        if (value < 0.0)
            bulge = 1.0 / bulge;
        return true;
    default: return false;
    }
}

void TArcCmd::EnterAnswer()
{
    if (Step == asStart)
        ContinueFromLast();
    else
        EndDrawing();
}

void TArcCmd::ContinueFromLast()
{
    const TCADCanvas& canvas = *Context->Canvas;
    for (int32_t i = canvas.Objects->Count() - 1; i >= 0; --i)
        if (ContinuationOf(canvas.Objects->Get(i), Start, Tangent)) {
            SetStep(asContinuedEnd);
            return;
        }
    PrintMessage("No line or arc to continue.", ColorError);
    EndDrawing();
}

void TArcCmd::Refuse(const std::string& message)
{
    PrintMessage(message, ColorError);
    SetStep(Step);
}

void TArcCmd::CreateArc(const TPoint3D& end, double bulge)
{
    TCADCanvas& canvas = *Context->Canvas;
    AddWithCurrentProperties(canvas, MakeArc(canvas, Start, end, bulge));
    EndDrawing();
}

TDrawObject* TArcCmd::BuildPreview(const TPoint3D& cursor)
{
    TPoint3D end;
    double bulge = 0.0;
    if (!ArcFromPoint(cursor, CtrlHeldNow(), end, bulge))
        return nullptr;
    PreviewArc = MakeArc(*Context->Canvas, Start, end, bulge);
    return PreviewArc.get();
}

} // namespace ordax
