#include "commands/draw/USplineCmd.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"
#include "commands/draw/UDrawCommands.h"
#include "core/model/UUnitFormat.h"
#include "entities/basic/UCADSpline.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace ordax {

namespace {

// A point closer than this to the one before adds no span.
constexpr double CoincidentPoint = 1e-9;
constexpr int32_t MinDegree = 1;
constexpr int32_t MaxDegree = 10;

const char* const MsgInvalidPoint = "Invalid point.";

// The whole trimmed text as a decimal integer.
bool ParseWholeInteger(std::string_view text, int32_t& value)
{
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

// Clamped uniform knots for an open curve, periodic uniform knots for a
// closed one whose first vertices were repeated at its end.
std::vector<double> UniformKnots(int32_t vertexCount, int32_t degree, bool periodic)
{
    std::vector<double> knots(static_cast<size_t>(vertexCount + degree + 1));
    for (int32_t i = 0; i < static_cast<int32_t>(knots.size()); ++i)
        knots[static_cast<size_t>(i)] = periodic ? i : std::clamp(i - degree, 0, vertexCount - degree);
    return knots;
}

} // namespace

std::unique_ptr<TCADSpline> BuildSpline(TCADCanvas& canvas, const std::vector<TPoint3D>& points, bool closed)
{
    auto spline = std::make_unique<TCADSpline>(&canvas);
    for (const TPoint3D& p : points)
        spline->AddFitPoint(p);
    const int32_t count = static_cast<int32_t>(points.size());
    closed = closed && count > 2;
    if (!SplineMethodCV) {
        spline->SetClosed(closed);
        return spline;
    }
    const int32_t degree = std::min(SplineDegree, count - 1);
    if (degree < MinDegree)
        return spline;
    if (closed)
        for (int32_t i = 0; i < degree; ++i)
            spline->AddFitPoint(points[static_cast<size_t>(i)]);
    const int32_t vertexCount = closed ? count + degree : count;
    spline->SetControlData(degree, UniformKnots(vertexCount, degree, closed),
                           std::vector<double>(static_cast<size_t>(vertexCount), 1.0));
    return spline;
}

TSplineCmd::TSplineCmd(TCommandContext& context) : TDrawStepCommand(context, dtSpline) {}

TSplineCmd::~TSplineCmd() = default;

void TSplineCmd::Execute(const std::string&)
{
    PrintMessage("SPLINE", ColorDone);
    BeginDrawingPreview();
    PrintSettings();
    SetStage(sstFirstPoint);
}

void TSplineCmd::PrintSettings() const
{
    PrintMessage(SplineMethodCV ? fmt::format("Current settings: Method=CV   Degree={}", SplineDegree)
                                : std::string("Current settings: Method=Fit"),
                 ColorPlain);
}

std::string TSplineCmd::CurrentOptions() const
{
    switch (Stage) {
    case sstFirstPoint: return SplineMethodCV ? "Method/Degree" : "Method";
    case sstNextPoint:
        if (Points.size() < 2)
            return std::string();
        if (Points.size() == 2)
            return "Undo";
        return SplineMethodCV ? "Close/Undo" : "Undo/Close";
    case sstMethod: return "Fit/CV";
    case sstDegree: return std::string();
    }
    return std::string();
}

bool TSplineCmd::ClaimsKeyword(const std::string& word) { return !MatchKeyword(word, CurrentOptions()).empty(); }

void TSplineCmd::SetStage(TSplineStage stage)
{
    Stage = stage;
    const std::string options = CurrentOptions();
    const std::string offered = options.empty() ? std::string() : " or [" + options + "]";
    switch (stage) {
    case sstFirstPoint: PromptPoint("Specify first point" + offered + ":", false); break;
    case sstNextPoint:
        Context->Canvas->SetLastPoint(Points.back());
        PromptPoint("Enter next point" + offered + ":", true);
        break;
    case sstMethod:
        SetPrompt(std::string("Enter spline creation method [Fit/CV] <") + (SplineMethodCV ? "CV" : "Fit") + ">:");
        InputMode = cimText;
        break;
    case sstDegree:
        SetPrompt(fmt::format("Enter degree of spline <{}>:", SplineDegree));
        InputMode = cimText;
        break;
    }
}

void TSplineCmd::UpdateToolObject()
{
    TCADCanvas& canvas = *Context->Canvas;
    canvas.SetConstructionObject(BuildSpline(canvas, Points, false).release());
    canvas.InvalidateView();
}

void TSplineCmd::AddPoint(const TPoint3D& p)
{
    if (!Points.empty() && Distance3D(Points.back(), p) < CoincidentPoint) {
        PrintMessage(MsgInvalidPoint, ColorError);
        SetStage(Stage);
        return;
    }
    Points.push_back(p);
    UpdateToolObject();
    SetStage(sstNextPoint);
}

void TSplineCmd::OnPoint(const TPoint3D& p, bool, TShiftState, int32_t, int32_t)
{
    if (PreviewLost())
        return;
    if (Stage == sstFirstPoint || Stage == sstNextPoint)
        AddPoint(p);
}

void TSplineCmd::OnInput(const std::string& text)
{
    if (PreviewLost())
        return;
    switch (Stage) {
    case sstFirstPoint:
    case sstNextPoint: PointStageInput(text); break;
    case sstMethod: MethodInput(text); break;
    case sstDegree: DegreeInput(text); break;
    }
}

void TSplineCmd::PointStageInput(const std::string& text)
{
    if (TrimBlanks(text).empty()) {
        FinishSpline(false);
        return;
    }
    const std::string options = CurrentOptions();
    const std::string option = MatchKeyword(text, options);
    if (option == "Method") {
        SetStage(sstMethod);
    } else if (option == "Degree") {
        SetStage(sstDegree);
    } else if (option == "Close") {
        FinishSpline(true);
    } else if (option == "Undo") {
        Points.pop_back();
        UpdateToolObject();
        SetStage(sstNextPoint);
    } else {
        PrintMessage(options.empty() ? MsgInvalidPoint : "Point or option keyword required.", ColorError);
        SetStage(Stage);
    }
}

void TSplineCmd::MethodInput(const std::string& text)
{
    const std::string_view typed = TrimBlanks(text);
    if (!typed.empty()) {
        const std::string option = MatchKeyword(typed, CurrentOptions());
        if (option.empty()) {
            PrintMessage("Invalid option keyword.", ColorError);
            SetStage(sstMethod);
            return;
        }
        SplineMethodCV = option == "CV";
    }
    PrintSettings();
    SetStage(sstFirstPoint);
}

void TSplineCmd::DegreeInput(const std::string& text)
{
    const std::string_view typed = TrimBlanks(text);
    if (!typed.empty()) {
        int32_t degree = 0;
        if (!ParseWholeInteger(typed, degree) || degree < MinDegree || degree > MaxDegree) {
            PrintMessage("Requires an integer between 1 and 10.", ColorError);
            SetStage(sstDegree);
            return;
        }
        SplineDegree = degree;
    }
    PrintSettings();
    SetStage(sstFirstPoint);
}

void TSplineCmd::FinishSpline(bool closed)
{
    TCADCanvas& canvas = *Context->Canvas;
    canvas.EndPreview();
    if (Points.size() >= 2) {
        std::unique_ptr<TCADSpline> spline = BuildSpline(canvas, Points, closed);
        const std::string typeName = spline->GetTypeName();
        AddWithCurrentProperties(canvas, std::move(spline));
        PrintMessage(fmt::format("{} completed ({} points)", typeName, Points.size()), ColorDone);
    }
    Points.clear();
    TDrawStepCommand::EndDrawing();
}

void TSplineCmd::Cancel()
{
    PrintMessage("*Cancel*", ColorError);
    Points.clear();
    FinishSpline(false);
}

void TSplineCmd::EndDrawing() { FinishSpline(false); }

TDrawObject* TSplineCmd::BuildPreview(const TPoint3D& cursor)
{
    if (Stage != sstNextPoint || Points.empty())
        return nullptr;
    std::vector<TPoint3D> through = Points;
    through.push_back(cursor);
    Preview = BuildSpline(*Context->Canvas, through, false);
    return Preview.get();
}

} // namespace ordax
