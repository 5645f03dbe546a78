#include "commands/draw/UPlineCmd.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UCADCanvasOwned.h"
#include "canvas/UMessageColors.h"
#include "commands/draw/UDrawCommands.h"
#include "commands/framework/UTypedInput.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UTextCompare.h"
#include "core/model/UUnitFormat.h"
#include "core/text/UPolylineBulge.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

// Distances and angles at or below this are degenerate.
constexpr double Tolerance = 1e-9;
// A bulge at or below this is a straight segment.
constexpr double BulgeTolerance = 1e-12;
constexpr double TwoPi = 2.0 * std::numbers::pi;

const char* const ArcEndPrompt = "Specify endpoint of arc (hold Ctrl to switch direction) or";
const char* const MsgInvalidPoint = "Invalid point.";
const char* const MsgNeedsOption = "Point or option keyword required.";
const char* const MsgNeedsDistance = "Requires numeric distance or point.";
const char* const MsgNotPositive = "Value must be positive and nonzero.";
const char* const MsgInvalidAngle = "Invalid angle.";

TPoint3D PointOf(const TPlineVertex& v) { return TPoint3D{v.X, v.Y, v.Z}; }

bool IsPointPrompt(TPlineState state)
{
    switch (state) {
    case psStartPoint:
    case psNextPoint:
    case psArcEnd:
    case psArcEndAfterAngle:
    case psCenterAfterAngle:
    case psArcCenter:
    case psArcEndAfterCenter:
    case psArcEndAfterDirection:
    case psArcEndAfterRadius:
    case psSecondPoint:
    case psThreePointEnd: return true;
    default: return false;
    }
}

// The point prompts where a bare number is a distance from the last point.
bool HasBasePoint(TPlineState state)
{
    return IsPointPrompt(state) && state != psStartPoint && state != psCenterAfterAngle && state != psArcCenter &&
           state != psArcEndAfterCenter;
}

// The complementary arc between the same ends.
double Complement(double bulge) { return std::abs(bulge) > BulgeTolerance ? -1.0 / bulge : bulge; }

} // namespace

TPolylineCmd::TPolylineCmd(TCommandContext& context) : TDrawStepCommand(context, dtPolyline) {}

TPolylineCmd::~TPolylineCmd() = default;

void TPolylineCmd::Execute(const std::string&)
{
    TCADCanvas& canvas = *Context->Canvas;
    StartWidth = EndWidth = canvas.DrawingVars->PlineWid;
    PrintMessage("PLINE", ColorDone);
    BeginDrawingPreview();
    SetState(psStartPoint);
}

std::string TPolylineCmd::Options() const
{
    const bool closable = Vertices.size() >= 2;
    switch (State) {
    case psNextPoint:
        return closable ? "Arc/Close/Halfwidth/Length/Undo/Width" : "Arc/Halfwidth/Length/Undo/Width";
    case psArcEnd:
        return closable ? "Angle/CEnter/CLose/Direction/Halfwidth/Line/Radius/Second pt/Undo/Width"
                        : "Angle/CEnter/Direction/Halfwidth/Line/Radius/Second pt/Undo/Width";
    case psArcEndAfterAngle: return "CEnter/Radius";
    case psArcEndAfterCenter: return "Angle/Length";
    case psArcEndAfterRadius: return "Angle";
    default: return std::string();
    }
}

bool TPolylineCmd::ClaimsKeyword(const std::string& word) { return !MatchKeyword(word, Options()).empty(); }

void TPolylineCmd::SetState(TPlineState state)
{
    State = state;
    TCADCanvas& canvas = *Context->Canvas;
    canvas.EnableDeferredSnap(state == psStartPoint);
    // Where the next point ends a segment from the last vertex, tracking
    // starts from that vertex although the preview is the command's own.
    canvas.PreviewToolPoints = state == psNextPoint || state == psArcEnd || state == psArcEndAfterAngle ||
                               state == psArcEndAfterDirection || state == psArcEndAfterRadius ||
                               state == psThreePointEnd;
    if (state != psNextPoint)
        canvas.ClearDeferredSnap();
    const std::string widthShown = FormatDistance(HalfWidthInput ? StartWidth / 2.0 : StartWidth);
    const std::string widthKind = HalfWidthInput ? "half-width" : "width";
    std::string prompt;
    switch (state) {
    case psStartPoint: prompt = "Specify start point:"; break;
    case psNextPoint: prompt = "Specify next point or [" + Options() + "]:"; break;
    case psArcEnd:
    case psArcEndAfterAngle:
    case psArcEndAfterCenter:
    case psArcEndAfterRadius: prompt = std::string(ArcEndPrompt) + " [" + Options() + "]:"; break;
    case psStartingWidth: prompt = "Specify starting " + widthKind + " <" + widthShown + ">:"; break;
    case psEndingWidth: prompt = "Specify ending " + widthKind + " <" + widthShown + ">:"; break;
    case psLineLength: prompt = "Specify length of line:"; break;
    case psIncludedAngle:
    case psAngleAfterRadius: prompt = "Specify included angle:"; break;
    case psCenterAfterAngle:
    case psArcCenter: prompt = "Specify center point of arc:"; break;
    case psRadiusAfterAngle:
    case psArcRadius: prompt = "Specify radius of arc:"; break;
    case psChordDirection:
        prompt = "Specify direction of chord for arc (hold Ctrl to switch direction) <" +
                 canvas.FormatAngle(EndTangent()) + ">:";
        break;
    case psAngleAfterCenter: prompt = "Specify included angle (hold Ctrl to switch direction):"; break;
    case psChordAfterCenter: prompt = "Specify length of chord (hold Ctrl to switch direction):"; break;
    case psStartDirection: prompt = "Specify the tangent direction for the start point of arc:"; break;
    case psArcEndAfterDirection: prompt = "Specify endpoint of the arc (hold Ctrl to switch direction):"; break;
    case psSecondPoint: prompt = "Specify second point on arc:"; break;
    case psThreePointEnd: prompt = "Specify end point of arc:"; break;
    }
    if (IsPointPrompt(state))
        PromptPoint(prompt, HasBasePoint(state));
    else
        PromptText(prompt);
}

TPoint3D TPolylineCmd::LastVertex() const { return PointOf(Vertices.back()); }

double TPolylineCmd::EndTangent() const
{
    for (size_t i = Vertices.size(); i-- > 1;) {
        double direction;
        if (EndTangentOfBulge(PointOf(Vertices[i - 1]), PointOf(Vertices[i]), Vertices[i - 1].Bulge, direction))
            return direction;
    }
    return LastTangent;
}

void TPolylineCmd::NextSegment()
{
    Context->Canvas->SetLastPoint(LastVertex());
    Context->Canvas->SetAngleLock(Vertices.size() >= 2, Vertices.size() >= 2 ? EndTangent() : 0.0);
    SetState(ArcMode ? psArcEnd : psNextPoint);
}

void TPolylineCmd::Fail(const std::string& message)
{
    PrintMessage(message, ColorError);
    SetState(State);
}

void TPolylineCmd::CommitSegment(const TPoint3D& end, double bulge)
{
    TPlineVertex& last = Vertices.back();
    last.Bulge = bulge;
    last.StartWidth = StartWidth;
    last.EndWidth = EndWidth;
    // Arcs are flat: their end stays at the height of their start.
    Vertices.push_back(TPlineVertex{end.x, end.y, bulge != 0.0 ? last.Z : end.z, 0.0, 0.0, 0.0});
    LastTangent = EndTangent();
    StartWidth = EndWidth;
    ShowBody();
    NextSegment();
}

std::unique_ptr<TCADPolyline> TPolylineCmd::BuildPolyline(const std::vector<TPlineVertex>& vertices) const
{
    TCADCanvas& canvas = *Context->Canvas;
    auto polyline = std::make_unique<TCADPolyline>(&canvas);
    for (size_t i = 0; i < vertices.size(); ++i) {
        const TPlineVertex& v = vertices[i];
        polyline->AddVertex(PointOf(v));
        const int32_t index = static_cast<int32_t>(i);
        if (v.Bulge != 0.0)
            polyline->SetBulge(index, v.Bulge);
        if (v.StartWidth != 0.0 || v.EndWidth != 0.0)
            polyline->SetVertexWidths(index, v.StartWidth, v.EndWidth);
    }
    TPoint3D normal;
    if (NonPlanUcsNormal(canvas, normal))
        polyline->SetNormal(normal);
    return polyline;
}

void TPolylineCmd::ShowBody()
{
    TCADCanvas& canvas = *Context->Canvas;
    canvas.SetConstructionObject(BuildPolyline(Vertices).release());
    canvas.InvalidateView();
}

bool TPolylineCmd::ComputeSegment(const TPoint3D& p, bool ctrl, TPoint3D& end, double& bulge) const
{
    end = p;
    bulge = 0.0;
    if (Vertices.empty())
        return false;
    const TPoint3D last = LastVertex();
    const double sign = ctrl ? -1.0 : 1.0;
    bool built = false;
    switch (State) {
    case psNextPoint: return true;
    case psArcEnd:
    case psArcEndAfterDirection:
        built = BulgeFromStartTangent(last, p, State == psArcEnd ? EndTangent() : TangentDir, bulge);
        if (ctrl)
            bulge = Complement(bulge);
        return built;
    case psLineLength:
        end = PolarPoint(last, EndTangent(), PlanDistance(last, p));
        return PlanDistance(last, end) > Tolerance;
    case psArcEndAfterAngle:
        built = PlanDistance(last, p) > Tolerance && BulgeFromSweep(ArcAngle, bulge);
        bulge *= sign;
        return built;
    case psCenterAfterAngle: return ArcFromCenterAndSweep(last, p, ArcAngle, end, bulge);
    case psChordDirection: {
        const double chord = std::abs(std::sin(ArcAngle / 2.0)) * 2.0 * Radius;
        if (!(PlanDistance(last, p) > Tolerance) || !(chord > Tolerance))
            return false;
        end = PolarPoint(last, AngleOf(last, p), chord);
        built = BulgeFromSweep(ArcAngle, bulge);
        bulge *= sign;
        return built;
    }
    case psArcEndAfterCenter:
        built = ArcFromCenterAndDirection(last, Center, p, end, bulge);
        if (ctrl)
            bulge = Complement(bulge);
        return built;
    case psAngleAfterCenter: return ArcFromCenterAndSweep(last, Center, sign * AngleOf(Center, p), end, bulge);
    case psChordAfterCenter: {
        const double half = PlanDistance(last, p) / (2.0 * PlanDistance(Center, last));
        return half <= 1.0 && ArcFromCenterAndSweep(last, Center, sign * 2.0 * std::asin(half), end, bulge);
    }
    case psArcEndAfterRadius:
        built = BulgeFromRadius(last, p, Radius, bulge);
        bulge *= sign;
        return built;
    case psThreePointEnd: return BulgeFromEndTangent(last, SecondPoint, p, bulge);
    default: return false;
    }
}

void TPolylineCmd::OnPoint(const TPoint3D& p, bool typed, TShiftState shift, int32_t, int32_t)
{
    if (PreviewLost())
        return;
    if (State == psStartPoint && !typed)
        Context->Canvas->LatchDeferredSnap();
    PointAnswer(p, !typed && HasShiftState(shift, ssCtrl));
}

void TPolylineCmd::PointAnswer(const TPoint3D& p, bool ctrl)
{
    TCADCanvas& canvas = *Context->Canvas;
    switch (State) {
    case psStartPoint:
        Vertices.push_back(TPlineVertex{p.x, p.y, p.z, 0.0, 0.0, 0.0});
        ShowBody();
        PrintMessage("Current line-width is " + FormatDistance(StartWidth), ColorPlain);
        NextSegment();
        return;
    case psStartingWidth:
    case psEndingWidth: WidthAnswer(PlanDistance(LastVertex(), p)); return;
    case psRadiusAfterAngle:
    case psArcRadius:
        if (!(PlanDistance(LastVertex(), p) > Tolerance)) {
            Fail(MsgNotPositive);
            return;
        }
        Radius = PlanDistance(LastVertex(), p);
        SetState(State == psArcRadius ? psArcEndAfterRadius : psChordDirection);
        return;
    case psArcCenter:
        if (!(PlanDistance(LastVertex(), p) > Tolerance)) {
            Fail("Invalid center point.");
            return;
        }
        Center = p;
        SetState(psArcEndAfterCenter);
        return;
    case psStartDirection:
        if (!(PlanDistance(LastVertex(), p) > Tolerance)) {
            Fail("Invalid direction.");
            return;
        }
        AngleAnswer(AngleOf(LastVertex(), p));
        return;
    case psIncludedAngle:
    case psAngleAfterRadius: AngleAnswer(AngleOf(LastVertex(), p)); return;
    case psSecondPoint:
        if (!(PlanDistance(LastVertex(), p) > Tolerance)) {
            Fail(MsgInvalidPoint);
            return;
        }
        SecondPoint = p;
        SetState(psThreePointEnd);
        return;
    default: break;
    }
    if (State == psNextPoint && Vertices.size() == 1 && canvas.DeferredLatched) {
        TPoint3D first;
        if (!canvas.ResolveDeferredSnap(p, first)) {
            Fail("No Perpendicular or Tangent found for specified point.");
            return;
        }
        Vertices[0].X = first.x;
        Vertices[0].Y = first.y;
        Vertices[0].Z = first.z;
        canvas.ClearDeferredSnap();
    }
    TPoint3D end;
    double bulge = 0.0;
    if (ComputeSegment(p, ctrl, end, bulge))
        CommitSegment(end, bulge);
    else
        Fail("No such arc: give another point or option.");
}

void TPolylineCmd::WidthAnswer(double width)
{
    if (width < 0.0) {
        Fail("Value must be positive or zero.");
        return;
    }
    if (HalfWidthInput)
        width *= 2.0;
    if (State == psStartingWidth) {
        StartWidth = width;
        SetState(psEndingWidth);
        return;
    }
    EndWidth = width;
    // The default of the next polyline.
    Context->Canvas->DrawingVars->PlineWid = width;
    NextSegment();
}

void TPolylineCmd::AngleAnswer(double angle)
{
    if (State == psChordDirection) {
        PointAnswer(PolarPoint(LastVertex(), angle, 1.0), false);
        return;
    }
    if (State == psStartDirection) {
        TangentDir = angle;
        SetState(psArcEndAfterDirection);
        return;
    }
    if (!(std::abs(angle) > Tolerance && std::abs(angle) < TwoPi)) {
        Fail(MsgInvalidAngle);
        return;
    }
    if (State == psIncludedAngle || State == psAngleAfterRadius) {
        ArcAngle = angle;
        SetState(State == psIncludedAngle ? psArcEndAfterAngle : psChordDirection);
        return;
    }
    TPoint3D end;
    double bulge = 0.0;
    if (ArcFromCenterAndSweep(LastVertex(), Center, angle, end, bulge))
        CommitSegment(end, bulge);
    else
        Fail(MsgInvalidAngle);
}

void TPolylineCmd::KeywordAnswer(const std::string& option)
{
    if (option == "Arc" || option == "Line") {
        ArcMode = option == "Arc";
        NextSegment();
    } else if (option == "Close" || option == "CLose") {
        ClosePolyline();
    } else if (option == "Halfwidth" || option == "Width") {
        HalfWidthInput = option == "Halfwidth";
        SetState(psStartingWidth);
    } else if (option == "Undo") {
        UndoSegment();
    } else if (option == "Length") {
        SetState(State == psArcEndAfterCenter ? psChordAfterCenter : psLineLength);
    } else if (option == "Angle") {
        SetState(State == psArcEndAfterCenter   ? psAngleAfterCenter
                 : State == psArcEndAfterRadius ? psAngleAfterRadius
                                                : psIncludedAngle);
    } else if (option == "CEnter") {
        SetState(State == psArcEndAfterAngle ? psCenterAfterAngle : psArcCenter);
    } else if (option == "Radius") {
        SetState(State == psArcEndAfterAngle ? psRadiusAfterAngle : psArcRadius);
    } else if (option == "Direction") {
        SetState(psStartDirection);
    } else if (option == "Second pt") {
        SetState(psSecondPoint);
    }
}

void TPolylineCmd::TextAnswer(const std::string& text)
{
    const TCADCanvas& canvas = *Context->Canvas;
    double value = 0.0;
    switch (State) {
    case psNextPoint:
        if (TryParseNumber(text, value) && std::abs(value) > Tolerance)
            CommitSegment(PolarPoint(LastVertex(), 0.0, value), 0.0);
        else
            Fail(MsgNeedsOption);
        return;
    case psArcEnd:
        if (UpperCaseAscii(text) == "C" && Vertices.size() >= 2)
            Fail("Ambiguous response, please clarify: CEnter or CLose?");
        else
            Fail(MsgNeedsOption);
        return;
    case psArcEndAfterAngle:
    case psArcEndAfterCenter:
    case psArcEndAfterRadius: Fail(MsgNeedsOption); return;
    case psStartingWidth:
    case psEndingWidth:
        if (TryParseNumber(text, value))
            WidthAnswer(value);
        else
            Fail(MsgNeedsDistance);
        return;
    case psLineLength:
        if (!TryParseNumber(text, value))
            Fail(MsgNeedsDistance);
        else if (std::abs(value) < Tolerance)
            Fail("Value must be nonzero.");
        else
            CommitSegment(PolarPoint(LastVertex(), EndTangent(), value), 0.0);
        return;
    case psRadiusAfterAngle:
    case psArcRadius:
        if (!TryParseNumber(text, value) || !(value > Tolerance)) {
            Fail(MsgNotPositive);
            return;
        }
        Radius = value;
        SetState(State == psArcRadius ? psArcEndAfterRadius : psChordDirection);
        return;
    case psChordAfterCenter: {
        if (!TryParseNumber(text, value)) {
            Fail(MsgNeedsDistance);
            return;
        }
        const double radius = PlanDistance(Center, LastVertex());
        TPoint3D end;
        double bulge = 0.0;
        const double length = std::abs(value);
        if (length < Tolerance || length > 2.0 * radius) {
            Fail("Invalid chord length.");
            return;
        }
        const double minor = 2.0 * std::asin(std::min(length / (2.0 * radius), 1.0));
        // A negative length asks for the major arc.
        if (ArcFromCenterAndSweep(LastVertex(), Center, value < 0.0 ? TwoPi - minor : minor, end, bulge))
            CommitSegment(end, bulge);
        else
            Fail("Invalid chord length.");
        return;
    }
    case psChordDirection:
    case psStartDirection:
        if (ParseAngleInput(canvas, text, value))
            AngleAnswer(value);
        else
            Fail("Requires valid numeric angle or point.");
        return;
    case psIncludedAngle:
    case psAngleAfterCenter:
    case psAngleAfterRadius:
        if (ParseIncludedAngle(canvas, text, value))
            AngleAnswer(value);
        else
            Fail("Requires valid numeric angle or point.");
        return;
    default: Fail(MsgInvalidPoint); return;
    }
}

void TPolylineCmd::OnInput(const std::string& text)
{
    if (PreviewLost())
        return;
    if (text.empty()) {
        EnterAnswer();
        return;
    }
    const std::string option = MatchKeyword(text, Options());
    if (!option.empty())
        KeywordAnswer(option);
    else
        TextAnswer(std::string(TrimBlanks(text)));
}

void TPolylineCmd::EnterAnswer()
{
    switch (State) {
    case psStartPoint: ContinueFromLast(); return;
    case psNextPoint:
    case psArcEnd: FinishPolyline(false); return;
    case psStartingWidth:
    case psEndingWidth: WidthAnswer(HalfWidthInput ? StartWidth / 2.0 : StartWidth); return;
    case psChordDirection: AngleAnswer(EndTangent()); return;
    default: Fail("Point or value required."); return;
    }
}

void TPolylineCmd::ContinueFromLast()
{
    const TCADCanvas& canvas = *Context->Canvas;
    for (int32_t i = canvas.Objects->Count() - 1; i >= 0; --i) {
        const TDrawObject* object = canvas.Objects->Get(i);
        const bool curve = dynamic_cast<const TCADPolyline*>(object) != nullptr ||
                           dynamic_cast<const TCADLine*>(object) != nullptr ||
                           dynamic_cast<const TCADArc*>(object) != nullptr;
        if (!curve || object->PointCount() < 2)
            continue;
        TPoint3DArray outline;
        object->GetOutlinePoints(outline);
        if (outline.size() < 2)
            continue;
        const TPoint3D& end = outline.back();
        const TPoint3D& before = outline[outline.size() - 2];
        if (PlanDistance(before, end) > Tolerance)
            LastTangent = AngleOf(before, end);
        PointAnswer(end, false);
        return;
    }
    PrintMessage("No line or arc to continue.", ColorError);
    TDrawStepCommand::EndDrawing();
}

void TPolylineCmd::ClosePolyline()
{
    double bulge = 0.0;
    const TPoint3D last = LastVertex(), first = PointOf(Vertices.front());
    if (ArcMode && !BulgeFromStartTangent(last, first, EndTangent(), bulge)) {
        Fail("The polyline cannot be closed with an arc here.");
        return;
    }
    TPlineVertex& closing = Vertices.back();
    closing.Bulge = bulge;
    closing.StartWidth = StartWidth;
    closing.EndWidth = EndWidth;
    double direction;
    if (EndTangentOfBulge(last, first, bulge, direction))
        LastTangent = direction;
    FinishPolyline(true);
}

void TPolylineCmd::UndoSegment()
{
    if (Vertices.size() >= 2) {
        Vertices.pop_back();
        TPlineVertex& last = Vertices.back();
        StartWidth = last.StartWidth;
        EndWidth = last.EndWidth;
        last.Bulge = last.StartWidth = last.EndWidth = 0.0;
        ShowBody();
    } else {
        PrintMessage("All segments already undone.", ColorPlain);
    }
    NextSegment();
}

void TPolylineCmd::Cancel()
{
    PrintMessage("*Cancel*", ColorError);
    FinishPolyline(false);
}

void TPolylineCmd::EndDrawing() { FinishPolyline(false); }

void TPolylineCmd::FinishPolyline(bool closed)
{
    TCADCanvas& canvas = *Context->Canvas;
    if (IsOwnPreview(canvas, dtPolyline))
        canvas.SetConstructionObject(nullptr);
    canvas.EndPreview();
    if (Vertices.size() >= 2) {
        std::unique_ptr<TCADPolyline> polyline = BuildPolyline(Vertices);
        polyline->Closed = closed;
        polyline->LinetypeGeneration = canvas.DrawingVars->PlineGen;
        const std::string typeName = UpperCaseAscii(polyline->GetTypeName());
        AddWithCurrentProperties(canvas, std::move(polyline));
        PrintMessage(fmt::format("{} completed ({} points)", typeName, Vertices.size()), ColorDone);
    }
    Vertices.clear();
    TDrawStepCommand::EndDrawing();
}

TDrawObject* TPolylineCmd::BuildPreview(const TPoint3D& cursor)
{
    if (Vertices.empty())
        return nullptr;
    TCADCanvas& canvas = *Context->Canvas;
    TPlineVertex from = Vertices.back();
    TPoint3D end = cursor;
    double bulge = 0.0;
    if (State == psNextPoint && Vertices.size() == 1 && canvas.DeferredLatched) {
        TPoint3D first;
        if (canvas.ResolveDeferredSnap(cursor, first)) {
            from.X = first.x;
            from.Y = first.y;
            from.Z = first.z;
        }
    } else {
        if (!ComputeSegment(cursor, CtrlHeldNow(), end, bulge))
            return nullptr;
        // The canvas's own rubber band shows a plain straight segment.
        if (bulge == 0.0 && StartWidth == 0.0 && EndWidth == 0.0 && State != psLineLength)
            return nullptr;
    }
    from.Bulge = bulge;
    from.StartWidth = StartWidth;
    from.EndWidth = EndWidth;
    const TPlineVertex to{end.x, end.y, bulge != 0.0 ? from.Z : end.z, 0.0, 0.0, 0.0};
    Preview = BuildPolyline({from, to});
    return Preview.get();
}

} // namespace ordax
