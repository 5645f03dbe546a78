#include "commands/draw/UPolygonCmd.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"
#include "commands/draw/UDrawCommands.h"
#include "commands/framework/UTypedInput.h"
#include "core/model/UUnitFormat.h"
#include "commands/modify/UCmdEdit.h"
#include "entities/basic/UCADPolyline.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double PointTolerance = 1e-9;
constexpr int32_t MinSides = 3;
constexpr int32_t MaxSides = 1024;
constexpr double TwoPi = 2.0 * std::numbers::pi;

const char* const MsgInvalidPoint = "Invalid point.";
const char* const CircleOptions = "Inscribed in circle/Circumscribed about circle";

bool ValidSides(double value) { return value >= MinSides && value <= MaxSides && value == std::floor(value); }

} // namespace

TPolygonCmd::TPolygonCmd(TCommandContext& context) : TDrawStepCommand(context, dtPolyline) {}

TPolygonCmd::~TPolygonCmd() = default;

void TPolygonCmd::Execute(const std::string&)
{
    const double stored = std::round(GetSysVarReal(*Context, "POLYSIDES", PolygonSides));
    if (ValidSides(stored))
        PolygonSides = static_cast<int32_t>(stored);
    BeginDrawingPreview();
    SetStep(psSides);
}

std::string TPolygonCmd::StepOptions() const
{
    if (Step == psCenter)
        return "Edge";
    return Step == psInscribed ? CircleOptions : "";
}

bool TPolygonCmd::ClaimsKeyword(const std::string& word) { return !MatchKeyword(word, StepOptions()).empty(); }

void TPolygonCmd::SetStep(TPolygonStep step)
{
    Step = step;
    TCADCanvas& canvas = *Context->Canvas;
    if (step == psInscribed || step == psRadius)
        canvas.SetLastPoint(Center);
    else if (step == psEdgeEnd)
        canvas.SetLastPoint(EdgeStart);
    switch (step) {
    case psSides:
        SetPrompt(fmt::format("Enter number of sides <{}>:", PolygonSides));
        InputMode = cimText;
        break;
    case psCenter: PromptPoint("Specify center of polygon or [Edge]:", false); break;
    case psInscribed:
        SetPrompt(std::string("Enter an option [") + CircleOptions + "] <" + (PolygonInscribed ? "I" : "C") + ">:");
        InputMode = cimText;
        break;
    case psRadius: PromptText("Specify radius of circle:"); break;
    case psEdgeStart: PromptPoint("Specify first endpoint of edge:", false); break;
    case psEdgeEnd: PromptPoint("Specify second endpoint of edge:", true); break;
    }
}

void TPolygonCmd::Refuse(const char* message)
{
    PrintMessage(message, ColorError);
    SetStep(Step);
}

void TPolygonCmd::OnPoint(const TPoint3D& p, bool, TShiftState, int32_t, int32_t)
{
    if (PreviewLost())
        return;
    double radius = 0.0, start = 0.0;
    switch (Step) {
    case psCenter:
        Center = p;
        SetStep(psInscribed);
        return;
    case psRadius:
        if (!CircleOfPoint(p, radius, start))
            return Refuse(MsgInvalidPoint);
        CreatePolygon(MakeCentred(radius, start));
        return;
    case psEdgeStart:
        EdgeStart = p;
        SetStep(psEdgeEnd);
        return;
    case psEdgeEnd:
        if (!(PlanDistance(EdgeStart, p) >= PointTolerance))
            return Refuse(MsgInvalidPoint);
        CreatePolygon(MakeOnEdge(p));
        return;
    default: return;
    }
}

void TPolygonCmd::OnInput(const std::string& text)
{
    if (PreviewLost())
        return;
    const std::string typed(TrimBlanks(text));
    if (typed.empty()) {
        if (Step == psSides)
            SetStep(psCenter);
        else if (Step == psInscribed)
            SetStep(psRadius);
        else
            EndDrawing();
        return;
    }
    const std::string option = MatchKeyword(typed, StepOptions());
    if (option == "Edge") {
        SetStep(psEdgeStart);
    } else if (!option.empty()) {
        PolygonInscribed = option == "Inscribed in circle";
        SetStep(psRadius);
    } else {
        TextAnswer(typed);
    }
}

void TPolygonCmd::SidesAnswer(const std::string& text)
{
    double value = 0.0;
    if (!TryParseNumber(text, value) || !ValidSides(value))
        return Refuse("Requires an integer between 3 and 1024.");
    PolygonSides = static_cast<int32_t>(value);
    SetSysVarValue(*Context, "POLYSIDES", value);
    SetStep(psCenter);
}

void TPolygonCmd::TextAnswer(const std::string& text)
{
    double value = 0.0;
    switch (Step) {
    case psSides: return SidesAnswer(text);
    case psCenter: return Refuse("Point or option keyword required.");
    case psInscribed: return Refuse("Invalid option keyword.");
    case psRadius: {
        if (!TryParseNumber(text, value) || !std::isfinite(value))
            return Refuse("Requires numeric distance or second point.");
        if (!(value >= PointTolerance))
            return Refuse("Value must be positive and nonzero.");
        const double halfSector = std::numbers::pi / PolygonSides;
        // The bottom edge lies horizontal.
        CreatePolygon(MakeCentred(PolygonInscribed ? value : value / std::cos(halfSector),
                                  halfSector - std::numbers::pi / 2.0));
        return;
    }
    default: return Refuse(MsgInvalidPoint);
    }
}

bool TPolygonCmd::CircleOfPoint(const TPoint3D& p, double& radius, double& start) const
{
    radius = PlanDistance(Center, p);
    if (!(radius >= PointTolerance))
        return false;
    start = AngleOf(Center, p);
    if (!PolygonInscribed) {
        const double halfSector = std::numbers::pi / PolygonSides;
        radius /= std::cos(halfSector);
        start += halfSector;
    }
    return true;
}

std::unique_ptr<TCADPolyline> TPolygonCmd::MakeCentred(double radius, double start) const
{
    auto polygon = std::make_unique<TCADPolyline>(Context->Canvas);
    for (int32_t i = 0; i < PolygonSides; ++i)
        polygon->AddVertex(PolarPoint(Center, start + TwoPi * i / PolygonSides, radius));
    polygon->Closed = true;
    return polygon;
}

std::unique_ptr<TCADPolyline> TPolygonCmd::MakeOnEdge(const TPoint3D& end) const
{
    const double length = PlanDistance(EdgeStart, end);
    const double direction = AngleOf(EdgeStart, end);
    auto polygon = std::make_unique<TCADPolyline>(Context->Canvas);
    TPoint3D vertex = EdgeStart;
    polygon->AddVertex(vertex);
    for (int32_t i = 0; i + 1 < PolygonSides; ++i) {
        vertex = PolarPoint(vertex, direction + TwoPi * i / PolygonSides, length);
        polygon->AddVertex(vertex);
    }
    polygon->Closed = true;
    return polygon;
}

void TPolygonCmd::CreatePolygon(std::unique_ptr<TCADPolyline> polygon)
{
    TCADCanvas& canvas = *Context->Canvas;
    ApplyUcsNormalAndCurrentProperties(canvas, *polygon);
    canvas.AddObject(std::move(polygon));
    EndDrawing();
}

TDrawObject* TPolygonCmd::BuildPreview(const TPoint3D& cursor)
{
    double radius = 0.0, start = 0.0;
    if (Step == psRadius && CircleOfPoint(cursor, radius, start))
        PreviewPolyline = MakeCentred(radius, start);
    else if (Step == psEdgeEnd && PlanDistance(EdgeStart, cursor) >= PointTolerance)
        PreviewPolyline = MakeOnEdge(cursor);
    else
        return nullptr;
    return PreviewPolyline.get();
}

} // namespace ordax
