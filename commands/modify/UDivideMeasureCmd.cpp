#include "commands/modify/UDivideMeasureCmd.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"
#include "commands/framework/UTypedInput.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UCurveSampling.h"
#include "core/model/UDrawObject.h"
#include "core/model/UUnitFormat.h"
#include "entities/basic/UCADPoint.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <utility>

namespace ordax {

namespace {

// Within this of an end, a measured point would sit on the end.
constexpr double EndTolerance = 1e-9;

int32_t ParseSegmentCount(std::string_view text)
{
    text = TrimBlanks(text);
    int32_t value = -1;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end ? value : -1;
}

} // namespace

bool PlacePointAtDistance(TCADCanvas& canvas, const TDrawObject& object, double distance)
{
    TPoint3D point, tangent;
    const double length = ObjectLength(&object);
    if (!PointAtDistance(&object, std::clamp(distance, 0.0, length), point, tangent))
        return false;
    auto marker = std::make_unique<TCADPoint>(&canvas, point);
    if (canvas.DrawingVars != nullptr)
        marker->SetLayer(canvas.DrawingVars->CurrentLayer());
    canvas.AddObject(std::move(marker));
    return true;
}

// ---------------------------------------------------------------------------
// What both commands share
// ---------------------------------------------------------------------------

TPlaceAlongCmd::TPlaceAlongCmd(TCommandContext& context, std::string name, std::string selectPrompt,
                               std::string answerPrompt)
    : TCADCommand(context), FName(std::move(name)), FSelectPrompt(std::move(selectPrompt)),
      FAnswerPrompt(std::move(answerPrompt))
{
}

void TPlaceAlongCmd::Execute(const std::string&)
{
    const TCanvasRefList& selected = Context->Canvas->SelectedObjects();
    Target = selected.size() == 1 ? selected.front() : nullptr;
    HasPickPoint = false;
    if (Target != nullptr) {
        AskAnswer();
        return;
    }
    Step = 0;
    InputMode = cimObjects;
    SetPrompt(FSelectPrompt);
}

void TPlaceAlongCmd::AskAnswer()
{
    Step = 1;
    InputMode = cimText;
    SetPrompt(FAnswerPrompt);
}

void TPlaceAlongCmd::OnMouseDown(const TPoint3D& p, int32_t button, TShiftState, int32_t screenX, int32_t screenY)
{
    if (button == cmbRight) {
        Cancel();
        return;
    }
    if (Step != 0)
        return;
    TCADCanvas& canvas = *Context->Canvas;
    Target = canvas.FindObjectAtScreen(TPoint{screenX, screenY}, canvas.PickSize);
    if (Target == nullptr) {
        PrintMessage("No object found at that point.", ColorError);
        return;
    }
    PickPoint = p;
    HasPickPoint = true;
    AskAnswer();
}

void TPlaceAlongCmd::OnInput(const std::string& text)
{
    if (Step != 0)
        Answer(text);
    else if (TrimBlanks(text).empty())
        Cancel();
}

double TPlaceAlongCmd::TargetLength()
{
    const double length = ObjectLength(Target);
    if (length > 0.0)
        return length;
    PrintMessage(FName + ": " + Target->GetTypeName() + " not supported or zero length.", ColorError);
    return 0.0;
}

void TPlaceAlongCmd::ReportPlaced(int32_t placed)
{
    Context->Canvas->NotifyModified();
    Context->Canvas->InvalidateView();
    PrintMessage(FName + ": " + std::to_string(placed) + " points placed.", ColorDone);
}

void TPlaceAlongCmd::Cancel()
{
    PrintMessage("Cancelled.", ColorError);
    Finish();
}

// ---------------------------------------------------------------------------
// DIVIDE
// ---------------------------------------------------------------------------

TDivideCmd::TDivideCmd(TCommandContext& context)
    : TPlaceAlongCmd(context, "DIVIDE", "DIVIDE: Select entity to divide:",
                     "DIVIDE: Enter the number of segments (2-32767):")
{
}

void TDivideCmd::Answer(const std::string& text)
{
    const int32_t segments = ParseSegmentCount(text);
    if (segments < 2 || segments > 32767) {
        PrintMessage("Invalid input. Enter an integer between 2 and 32767.", ColorError);
        AskAnswer();
        return;
    }
    DivideObject(segments);
}

void TDivideCmd::DivideObject(int32_t segments)
{
    const double length = TargetLength();
    if (length > 0.0) {
        // A closed object has no end points, so its start gets a point too.
        int32_t placed = 0;
        for (int32_t i = CurveIsClosed(Target) ? 0 : 1; i < segments; ++i)
            if (PlacePointAtDistance(*Context->Canvas, *Target, i * length / segments))
                ++placed;
        ReportPlaced(placed);
    }
    Finish();
}

// ---------------------------------------------------------------------------
// MEASURE
// ---------------------------------------------------------------------------

TMeasureCmd::TMeasureCmd(TCommandContext& context)
    : TPlaceAlongCmd(context, "MEASURE", "MEASURE: Select entity to measure:", "MEASURE: Specify length of segment:")
{
}

void TMeasureCmd::Answer(const std::string& text)
{
    double spacing = 0.0;
    if (!TryParseNumber(TrimBlanks(text), spacing) || !std::isfinite(spacing) || spacing <= 0.0) {
        PrintMessage("Invalid input. Enter a positive number.", ColorError);
        AskAnswer();
        return;
    }
    MeasureObject(spacing);
}

void TMeasureCmd::MeasureObject(double spacing)
{
    const double length = TargetLength();
    if (!(length > 0.0)) {
        Finish();
        return;
    }
    if (length / spacing > MeasureMaxPoints) {
        PrintMessage("MEASURE: that length would place more than " + std::to_string(MeasureMaxPoints) +
                         " points; enter a longer segment.",
                     ColorError);
        AskAnswer();
        return;
    }
    double picked = 0.0;
    const bool fromEnd = HasPickPoint && !CurveIsClosed(Target) && DistanceAtPoint(Target, PickPoint, picked) &&
                         picked > length / 2.0;
    int32_t placed = 0;
    for (int32_t k = 1; k <= MeasureMaxPoints && k * spacing < length - EndTolerance; ++k)
        if (PlacePointAtDistance(*Context->Canvas, *Target, fromEnd ? length - k * spacing : k * spacing))
            ++placed;
    ReportPlaced(placed);
    Finish();
}

} // namespace ordax
