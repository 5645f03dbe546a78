#include "commands/draw/URectangleCmd.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"
#include "commands/draw/UDrawCommands.h"
#include "commands/framework/UTypedInput.h"
#include "core/model/UUnitFormat.h"
#include "core/render/UCADUcs.h"
#include "entities/basic/UCADPolyline.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace ordax {

namespace {

constexpr double PointTolerance = 1e-9;
// Corner points nearer than this are one vertex.
constexpr double MergeTolerance = 1e-12;

const char* const MsgInvalidPoint = "Invalid point.";
const char* const MsgNotPositive = "Value must be positive and nonzero.";
const char* const MsgNegative = "Value must be positive or zero.";
const char* const MsgNeedsDistance = "Requires numeric distance or second point.";

enum TRectanglePromptKind : int32_t { rpkPoint, rpkValue, rpkTextOnly };

struct TRectanglePrompt {
    const char* Text;
    const char* Options;
    TRectanglePromptKind Kind;
};

// Indexed by TRectangleStep; defaults and the two last steps are filled in
// by SetStep.
constexpr std::array<TRectanglePrompt, 16> Prompts = {{
    {"Specify first corner point", "Chamfer/Elevation/Fillet/Thickness/Width", rpkPoint},
    {"Specify other corner point", "Area/Dimensions/Rotation", rpkPoint},
    {"Specify first chamfer distance for rectangles", "", rpkValue},
    {"Specify second chamfer distance for rectangles", "", rpkValue},
    {"Specify the elevation for rectangles", "", rpkValue},
    {"Specify fillet radius for rectangles", "", rpkValue},
    {"Specify thickness for rectangles", "", rpkValue},
    {"Specify line width for rectangles", "", rpkValue},
    {"Enter area of rectangle in current units", "", rpkTextOnly},
    {"Calculate rectangle dimensions based on", "Length/Width", rpkTextOnly},
    {"Enter rectangle length", "", rpkValue},
    {"Enter rectangle width", "", rpkValue},
    {"Specify length for rectangles", "", rpkValue},
    {"Specify width for rectangles", "", rpkValue},
    {"Specify rotation angle", "Pick points", rpkValue},
    {"Specify first point:", "", rpkPoint},
}};

bool TakesPointAsValue(TRectangleStep step)
{
    return (step >= rsFirstChamfer && step <= rsLineWidth) || (step >= rsAreaLength && step <= rsWidth);
}

// The mode value a value step changes, shown as its default and taken on
// Enter.
double CurrentValue(TRectangleStep step, double pendingChamfer)
{
    const TRectangleModes& m = RectangleModes;
    switch (step) {
    case rsFirstChamfer: return m.Chamfer1;
    case rsSecondChamfer: return pendingChamfer;
    case rsElevation: return m.Elevation;
    case rsFillet: return m.Fillet;
    case rsThickness: return m.Thickness;
    case rsLineWidth: return m.Width;
    case rsArea: return m.Area;
    case rsAreaLength:
    case rsLength: return m.RectLength;
    default: return m.RectWidth;
    }
}

TPoint3D Toward(const TPoint3D& from, const TPoint3D& to, double distance)
{
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    return TPoint3D{from.x + (to.x - from.x) * distance / length, from.y + (to.y - from.y) * distance / length,
                    from.z};
}

} // namespace

TRectangleCmd::TRectangleCmd(TCommandContext& context) : TDrawStepCommand(context, dtPolyline) {}

TRectangleCmd::~TRectangleCmd() = default;

void TRectangleCmd::Execute(const std::string&)
{
    BeginDrawingPreview();
    PrintModes();
    SetStep(rsFirstCorner);
}

void TRectangleCmd::PrintModes()
{
    const TRectangleModes& m = RectangleModes;
    std::string modes;
    if (m.Chamfer1 > 0.0 || m.Chamfer2 > 0.0)
        modes += "  Chamfer=" + FormatDistance(m.Chamfer1) + " x " + FormatDistance(m.Chamfer2);
    if (m.Elevation != 0.0)
        modes += "  Elevation=" + FormatDistance(m.Elevation);
    if (m.Fillet > 0.0)
        modes += "  Fillet=" + FormatDistance(m.Fillet);
    if (m.Thickness > 0.0)
        modes += "  Thickness=" + FormatDistance(m.Thickness);
    if (m.Width > 0.0)
        modes += "  Width=" + FormatDistance(m.Width);
    if (m.Rotation != 0.0)
        modes += "  Rotation=" + Context->Canvas->FormatAngle(m.Rotation);
    if (!modes.empty())
        PrintMessage("Current rectangle modes:" + modes, ColorPlain);
}

bool TRectangleCmd::ClaimsKeyword(const std::string& word)
{
    return Step <= rsRotationFirst && !MatchKeyword(word, Prompts[Step].Options).empty();
}

void TRectangleCmd::SetStep(TRectangleStep step)
{
    TCADCanvas& canvas = *Context->Canvas;
    if (step == rsRotationSecond || step == rsValueSecond) {
        Step = step;
        canvas.SetLastPoint(ValuePoint);
        const std::string unchanged = Prompt;
        PromptPoint(unchanged, true);
        return;
    }
    Step = step;
    if (FirstCornerSet)
        canvas.SetLastPoint(FirstCorner);
    const TRectanglePrompt& prompt = Prompts[step];
    std::string text = prompt.Text;
    const std::string options = prompt.Options;
    if (step == rsArea)
        text += fmt::format(" <{:.{}f}>:", RectangleModes.Area, std::max(0, canvas.LUprec()));
    else if (step == rsAreaBasis)
        text += " [" + options + "] <" + (RectangleModes.AreaByWidth ? "Width" : "Length") + ">:";
    else if (step == rsRotation)
        text += " or [" + options + "] <" + canvas.FormatAngle(RectangleModes.Rotation) + ">:";
    else if (!options.empty())
        text += " or [" + options + "]:";
    else if (prompt.Kind == rpkValue)
        text += " <" + FormatDistance(CurrentValue(step, PendingChamfer)) + ">:";
    switch (prompt.Kind) {
    case rpkPoint: PromptPoint(text, false); break;
    case rpkValue: PromptText(text); break;
    case rpkTextOnly:
        SetPrompt(text);
        InputMode = cimText;
        break;
    }
    if (step == rsOtherCorner && !DimensionsGiven)
        SetReference(FirstCorner, EffectiveRotation());
}

void TRectangleCmd::ApplyKeyword(const std::string& option)
{
    if (option == "Chamfer")
        SetStep(rsFirstChamfer);
    else if (option == "Elevation")
        SetStep(rsElevation);
    else if (option == "Fillet")
        SetStep(rsFillet);
    else if (option == "Thickness")
        SetStep(rsThickness);
    else if (option == "Width" && Step == rsAreaBasis) {
        RectangleModes.AreaByWidth = true;
        SetStep(rsAreaWidth);
    } else if (option == "Width")
        SetStep(rsLineWidth);
    else if (option == "Length") {
        RectangleModes.AreaByWidth = false;
        SetStep(rsAreaLength);
    } else if (option == "Area")
        SetStep(rsArea);
    else if (option == "Dimensions")
        SetStep(rsLength);
    else if (option == "Rotation")
        SetStep(rsRotation);
    else if (option == "Pick points")
        SetStep(rsRotationFirst);
}

void TRectangleCmd::Refuse(const char* message)
{
    PrintMessage(message, ColorError);
    SetStep(Step);
}

bool TRectangleCmd::UcsTilted() const
{
    TPoint3D normal;
    return NonPlanUcsNormal(*Context->Canvas, normal);
}

double TRectangleCmd::EffectiveRotation() const
{
    return UcsTilted() ? RectangleModes.Rotation : RectangleModes.Rotation + Context->Canvas->GetUcsRotation();
}

TPoint3D TRectangleCmd::Local(const TPoint3D& world) const
{
    return UcsTilted() ? WcsToUcs(Context->Canvas->GetCurrentUcs(), world) : world;
}

void TRectangleCmd::OnPoint(const TPoint3D& p, bool, TShiftState, int32_t, int32_t)
{
    if (PreviewLost())
        return;
    PointAnswer(p);
}

void TRectangleCmd::PointAnswer(const TPoint3D& p)
{
    double w = 0.0, h = 0.0;
    switch (Step) {
    case rsFirstCorner:
        FirstCorner = p;
        FirstCornerSet = true;
        SetStep(rsOtherCorner);
        return;
    case rsOtherCorner:
        if (!ExtentsOf(p, w, h))
            return Refuse(MsgInvalidPoint);
        CreateRectangle(w, h);
        return;
    case rsRotation:
        if (!(PlanDistance(FirstCorner, p) > PointTolerance))
            return Refuse(MsgInvalidPoint);
        RotationAnswer(AngleOf(FirstCorner, p));
        return;
    case rsRotationFirst:
        ValuePoint = p;
        SetStep(rsRotationSecond);
        return;
    case rsRotationSecond:
        if (!(PlanDistance(ValuePoint, p) > PointTolerance))
            return Refuse(MsgInvalidPoint);
        RotationAnswer(AngleOf(ValuePoint, p));
        return;
    case rsValueSecond: ValueAnswer(SavedStep, PlanDistance(ValuePoint, p)); return;
    default:
        if (!TakesPointAsValue(Step))
            return;
        ValuePoint = p;
        SavedStep = Step;
        SetStep(rsValueSecond);
        return;
    }
}

void TRectangleCmd::RotationAnswer(double worldAngle)
{
    RectangleModes.Rotation = worldAngle - Context->Canvas->GetUcsRotation();
    SetStep(rsOtherCorner);
}

void TRectangleCmd::ValueAnswer(TRectangleStep step, double value)
{
    Step = step;
    const bool needsPositive = step == rsArea || (step >= rsAreaLength && step <= rsWidth);
    if (needsPositive && !(value >= PointTolerance))
        return Refuse(MsgNotPositive);
    if (step != rsElevation && !needsPositive && !(value >= 0.0))
        return Refuse(MsgNegative);
    if (!std::isfinite(value))
        return Refuse(MsgNeedsDistance);
    TRectangleModes& m = RectangleModes;
    const double cornerLoss =
        m.Fillet > 0.0 ? m.Fillet * m.Fillet * (4.0 - std::numbers::pi) : 2.0 * m.Chamfer1 * m.Chamfer2;
    switch (step) {
    case rsFirstChamfer:
        PendingChamfer = value;
        return SetStep(rsSecondChamfer);
    case rsSecondChamfer:
        m.Chamfer1 = PendingChamfer;
        m.Chamfer2 = value;
        m.Fillet = 0.0;
        break;
    case rsElevation: m.Elevation = value; break;
    case rsFillet:
        m.Fillet = value;
        m.Chamfer1 = m.Chamfer2 = 0.0;
        break;
    case rsThickness: m.Thickness = value; break;
    case rsLineWidth: m.Width = value; break;
    case rsArea:
        m.Area = value;
        return SetStep(rsAreaBasis);
    case rsAreaLength: return CreateRectangle(value, (m.Area + cornerLoss) / value);
    case rsAreaWidth: return CreateRectangle((m.Area + cornerLoss) / value, value);
    case rsLength:
        m.RectLength = value;
        return SetStep(rsWidth);
    case rsWidth:
        m.RectWidth = value;
        DimensionsGiven = true;
        return SetStep(rsOtherCorner);
    default: return;
    }
    SetStep(rsFirstCorner);
}

void TRectangleCmd::OnInput(const std::string& text)
{
    if (PreviewLost())
        return;
    const std::string typed(TrimBlanks(text));
    if (typed.empty())
        return EnterAnswer();
    const std::string option = Step <= rsRotationFirst ? MatchKeyword(typed, Prompts[Step].Options) : "";
    if (!option.empty())
        ApplyKeyword(option);
    else
        TextAnswer(typed);
}

void TRectangleCmd::EnterAnswer()
{
    switch (Step) {
    case rsFirstCorner:
    case rsOtherCorner: EndDrawing(); return;
    case rsAreaBasis: ApplyKeyword(RectangleModes.AreaByWidth ? "Width" : "Length"); return;
    case rsRotation: SetStep(rsOtherCorner); return;
    case rsRotationFirst:
    case rsRotationSecond: SetStep(rsRotation); return;
    case rsValueSecond: SetStep(SavedStep); return;
    default: ValueAnswer(Step, CurrentValue(Step, PendingChamfer)); return;
    }
}

void TRectangleCmd::TextAnswer(const std::string& text)
{
    double value = 0.0;
    switch (Step) {
    case rsFirstCorner:
    case rsOtherCorner: return Refuse("Point or option keyword required.");
    case rsAreaBasis: return Refuse("Invalid option keyword.");
    case rsRotationFirst:
    case rsRotationSecond:
    case rsValueSecond: return Refuse(MsgInvalidPoint);
    case rsRotation:
        if (!ParseAngleInput(*Context->Canvas, text, value) || !std::isfinite(value))
            return Refuse("Requires valid numeric angle, second point, or option keyword.");
        RotationAnswer(value);
        return;
    default:
        if (!TryParseNumber(text, value))
            return Refuse(MsgNeedsDistance);
        ValueAnswer(Step, value);
        return;
    }
}

bool TRectangleCmd::ExtentsOf(const TPoint3D& p, double& w, double& h) const
{
    const TPoint3D a = Local(FirstCorner);
    const TPoint3D b = Local(p);
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double r = EffectiveRotation();
    w = std::cos(r) * dx + std::sin(r) * dy;
    h = std::cos(r) * dy - std::sin(r) * dx;
    if (DimensionsGiven) {
        w = w >= 0.0 ? RectangleModes.RectLength : -RectangleModes.RectLength;
        h = h >= 0.0 ? RectangleModes.RectWidth : -RectangleModes.RectWidth;
    }
    return std::abs(w) > PointTolerance && std::abs(h) > PointTolerance;
}

std::unique_ptr<TCADPolyline> TRectangleCmd::MakeRectangle(double w, double h) const
{
    const TRectangleModes& m = RectangleModes;
    const bool tilted = UcsTilted();
    const TPoint3D origin = Local(FirstCorner);
    const double z = m.Elevation != 0.0 ? m.Elevation : origin.z;
    const double r = EffectiveRotation();
    const double c = std::cos(r), s = std::sin(r);
    // Corners relative to the first one, so that survey coordinates do not
    // cost the digits the merging of touching corner points relies on.
    const std::array<TPoint3D, 4> corners = {
        TPoint3D{0.0, 0.0, z}, TPoint3D{w * c, w * s, z}, TPoint3D{w * c - h * s, w * s + h * c, z},
        TPoint3D{-h * s, h * c, z}};
    const double shorter = std::min(std::abs(w), std::abs(h));
    const double fillet = shorter < 2.0 * m.Fillet ? 0.0 : m.Fillet;
    const bool chamfer = (m.Chamfer1 > 0.0 || m.Chamfer2 > 0.0) && shorter >= m.Chamfer1 + m.Chamfer2;
    const double arcBulge = std::tan(std::numbers::pi / 8.0) * (w * h < 0.0 ? -1.0 : 1.0);

    std::vector<TPoint3D> points;
    std::vector<double> bulges;
    const auto add = [&](const TPoint3D& p, double bulge) {
        if (!points.empty() && std::hypot(p.x - points.back().x, p.y - points.back().y) <= MergeTolerance) {
            bulges.back() = bulge;
            return;
        }
        points.push_back(p);
        bulges.push_back(bulge);
    };
    for (size_t i = 0; i < corners.size(); ++i) {
        const TPoint3D& corner = corners[i];
        const TPoint3D& previous = corners[(i + 3) % 4];
        const TPoint3D& next = corners[(i + 1) % 4];
        if (fillet > 0.0) {
            add(Toward(corner, previous, fillet), arcBulge);
            add(Toward(corner, next, fillet), 0.0);
        } else if (chamfer) {
            add(Toward(corner, previous, m.Chamfer1), 0.0);
            add(Toward(corner, next, m.Chamfer2), 0.0);
        } else {
            add(corner, 0.0);
        }
    }
    if (points.size() > 1 &&
        std::hypot(points.back().x - points.front().x, points.back().y - points.front().y) <= MergeTolerance) {
        points.pop_back();
        bulges.pop_back();
    }

    TPoint3DArray vertices;
    for (const TPoint3D& p : points) {
        const TPoint3D local{origin.x + p.x, origin.y + p.y, p.z};
        vertices.push_back(tilted ? UcsToWcs(Context->Canvas->GetCurrentUcs(), local) : local);
    }
    auto polyline = std::make_unique<TCADPolyline>(Context->Canvas);
    polyline->SetVertices(vertices);
    polyline->Bulges = bulges;
    polyline->Closed = true;
    if (!tilted)
        polyline->SetElevation(z);
    if (m.Width > 0.0)
        polyline->SetConstantWidth(m.Width);
    return polyline;
}

void TRectangleCmd::CreateRectangle(double w, double h)
{
    TCADCanvas& canvas = *Context->Canvas;
    std::unique_ptr<TCADPolyline> polyline = MakeRectangle(w, h);
    ApplyUcsNormalAndCurrentProperties(canvas, *polyline);
    if (RectangleModes.Thickness > 0.0)
        polyline->thickness = RectangleModes.Thickness;
    canvas.AddObject(std::move(polyline));
    RectangleModes.RectLength = std::abs(w);
    RectangleModes.RectWidth = std::abs(h);
    EndDrawing();
}

TDrawObject* TRectangleCmd::BuildPreview(const TPoint3D& cursor)
{
    double w = 0.0, h = 0.0;
    if (Step != rsOtherCorner || !ExtentsOf(cursor, w, h))
        return nullptr;
    PreviewPolyline = MakeRectangle(w, h);
    return PreviewPolyline.get();
}

} // namespace ordax
