#include "commands/modify/UPeditCmd.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"
#include "commands/framework/UTypedInput.h"
#include "commands/modify/UPolylineJoin.h"
#include "core/model/UUndo.h"
#include "core/model/UUnitFormat.h"
#include "entities/basic/UCAD3DPolyline.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace ordax {

namespace {

constexpr int32_t PickAperture = 10;
constexpr const char* VertexOptions = "Next/Previous/Break/Insert/Move/Regen/Straighten/Tangent/Width/eXit";
constexpr const char* GoOptions = "Next/Previous/Go/eXit";

bool IsPolyline(const TDrawObject* object)
{
    return dynamic_cast<const TCADPolyline*>(object) != nullptr ||
           dynamic_cast<const TCAD3DPolyline*>(object) != nullptr;
}

bool IsConvertible(const TDrawObject* object)
{
    return dynamic_cast<const TCADLine*>(object) != nullptr || dynamic_cast<const TCADArc*>(object) != nullptr ||
           dynamic_cast<const TCADCircle*>(object) != nullptr;
}

bool IsClosed(const TDrawObject* object)
{
    if (const auto* polyline = dynamic_cast<const TCADPolyline*>(object))
        return polyline->Closed;
    if (const auto* polyline = dynamic_cast<const TCAD3DPolyline*>(object))
        return polyline->Closed;
    return false;
}

void SetClosed(TDrawObject* object, bool closed)
{
    if (auto* polyline = dynamic_cast<TCADPolyline*>(object))
        polyline->Closed = closed;
    else if (auto* polyline3D = dynamic_cast<TCAD3DPolyline*>(object))
        polyline3D->Closed = closed;
}

void SetSplineFlag(TDrawObject* object, bool flag)
{
    if (auto* polyline = dynamic_cast<TCADPolyline*>(object))
        polyline->SplineFlag = flag;
    else if (auto* polyline3D = dynamic_cast<TCAD3DPolyline*>(object))
        polyline3D->SplineFlag = flag;
}

void ReverseVertices(TDrawObject* object)
{
    if (auto* polyline = dynamic_cast<TCADPolyline*>(object))
        polyline->Reverse();
    else if (auto* polyline3D = dynamic_cast<TCAD3DPolyline*>(object))
        polyline3D->Reverse();
}

// Number of a width prompt's answer: "0.0000" for its default.
std::string WidthText(double width) { return fmt::format("{:.4f}", width); }

bool ParseWidth(const std::string& text, double& width)
{
    return TryParseNumber(TrimBlanks(text), width) && std::isfinite(width) && width >= 0.0;
}

// Keeps the vertices first .. last of the polyline, each with its bulge,
// widths and tangent; the last one's segment goes.
void KeepVertices(TCADPolyline& polyline, int32_t first, int32_t last)
{
    polyline.EnsureBulges();
    polyline.EnsureWidths();
    auto cut = [first, last](auto& values) {
        if (values.empty())
            return;
        values.erase(values.begin() + last + 1, values.end());
        values.erase(values.begin(), values.begin() + first);
    };
    cut(polyline.Points);
    cut(polyline.Bulges);
    cut(polyline.StartWidths);
    cut(polyline.EndWidths);
    cut(polyline.Tangents);
    polyline.Bulges.back() = 0.0;
    polyline.RecalcBounds();
}

} // namespace

TPeditCmd::TPeditCmd(TCommandContext& context) : TCADCommand(context), FEdits(*context.Canvas, "PEDIT") {}

// ---------------------------------------------------------------------------
// Prompts
// ---------------------------------------------------------------------------

void TPeditCmd::AskPick()
{
    Step = 0;
    InputMode = cimObjects;
    SetPrompt("Select polyline or [Multiple]:");
}

void TPeditCmd::AskConvertOne()
{
    Step = 1;
    PrintMessage("Object selected is not a polyline", ColorPlain);
    InputMode = cimText;
    SetPrompt("Do you want to turn it into one? <Y>");
}

void TPeditCmd::AskSelectMultiple()
{
    Step = 2;
    Context->Canvas->ClearSelection();
    InputMode = cimObjects;
    SetPrompt("Select objects:");
}

void TPeditCmd::AskConvertSelection()
{
    Step = 3;
    InputMode = cimText;
    SetPrompt("Convert Lines, Arcs and Splines to polylines [Yes/No]? <Y>:");
}

void TPeditCmd::AskOption()
{
    Step = 4;
    InputMode = cimText;
    SetPrompt("Enter an option [" + OptionList() + "]:");
}

void TPeditCmd::AskWidth()
{
    Step = 5;
    InputMode = cimText;
    SetPrompt("Specify new width for all segments:");
}

void TPeditCmd::AskJoin()
{
    Step = 6;
    Context->Canvas->ClearSelection();
    InputMode = cimObjects;
    SetPrompt("Select objects:");
}

void TPeditCmd::AskLinetypeGeneration()
{
    Step = 7;
    InputMode = cimText;
    SetPrompt("Enter polyline linetype generation option [ON/OFF] <Off>:");
}

void TPeditCmd::AskVertexOption()
{
    Step = 8;
    HighlightVertex();
    InputMode = cimText;
    SetPrompt(std::string("Enter a vertex editing option [") + VertexOptions + "] <N>:");
}

void TPeditCmd::AskVertexMove()
{
    Step = 9;
    PromptPoint("Specify new location for marked vertex:", false);
}

void TPeditCmd::AskVertexInsert()
{
    Step = 10;
    PromptPoint("Specify location for new vertex:", false);
}

void TPeditCmd::AskSegmentStartWidth()
{
    Step = 11;
    InputMode = cimText;
    const auto& polyline = static_cast<const TCADPolyline&>(*Polyline);
    SetPrompt("Specify starting width for next segment <" + WidthText(polyline.GetStartWidth(VertexIndex)) + ">:");
}

void TPeditCmd::AskSegmentEndWidth()
{
    Step = 12;
    InputMode = cimText;
    SetPrompt("Specify ending width for next segment <" + WidthText(StartWidth) + ">:");
}

void TPeditCmd::AskGo()
{
    Step = 13;
    HighlightVertex();
    InputMode = cimText;
    SetPrompt(std::string("Enter an option [") + GoOptions + "] <N>:");
}

void TPeditCmd::AskTangent()
{
    Step = 14;
    // Relative input and the rubber band start at the marked vertex.
    Context->Canvas->SetLastPoint(Polyline->GetPoint(VertexIndex));
    PromptText("Specify direction of vertex tangent:");
}

std::string TPeditCmd::OptionList() const
{
    if (Polyline == nullptr)
        return "Close/Open/Join/Width/Fit/Spline/Decurve/Ltype gen/Reverse/Undo";
    return std::string(IsClosed(Polyline) ? "Open" : "Close") +
           "/Join/Width/Edit vertex/Fit/Spline/Decurve/Ltype gen/Reverse/Undo";
}

// ---------------------------------------------------------------------------
// Input
// ---------------------------------------------------------------------------

void TPeditCmd::Execute(const std::string&)
{
    const TDrawObjectRefList& selected = Context->Canvas->SelectedObjects();
    if (selected.size() == 1)
        HandlePick(selected.front());
    else
        AskPick();
}

bool TPeditCmd::ClaimsKeyword(const std::string& word)
{
    switch (Step) {
    case 0:
        return !MatchKeyword(word, "Multiple").empty();
    case 4:
        return !MatchKeyword(word, OptionList()).empty();
    case 8:
        return !MatchKeyword(word, VertexOptions).empty();
    default:
        return false;
    }
}

void TPeditCmd::HandlePick(TDrawObject* object)
{
    Polyline = object;
    if (IsPolyline(object)) {
        AskOption();
    } else if (IsConvertible(object)) {
        AskConvertOne();
    } else {
        PrintMessage("Object selected is not a polyline, line or arc.", ColorError);
        // Enter at the pick prompt must not take the refused object again.
        Context->Canvas->ClearSelection();
        Polyline = nullptr;
        AskPick();
    }
}

void TPeditCmd::OnMouseDown(const TPoint3D&, int32_t button, TShiftState, int32_t screenX, int32_t screenY)
{
    TCADCanvas& canvas = *Context->Canvas;
    if (button == cmbRight) {
        canvas.MarkClickHandled();
        OnInput(std::string());
        return;
    }
    if (button != cmbLeft || Step != 0)
        return;
    const TObjectClassArray classes = {IsObjectOf<TCADPolyline>, IsObjectOf<TCAD3DPolyline>, IsObjectOf<TCADLine>,
                                       IsObjectOf<TCADArc>, IsObjectOf<TCADCircle>};
    if (TDrawObject* found = canvas.FindObjectAtScreen(TPoint{screenX, screenY}, PickAperture, classes,
                                                       static_cast<int32_t>(classes.size()) - 1))
        HandlePick(found);
}

void TPeditCmd::OnPoint(const TPoint3D& p, bool typed, TShiftState shift, int32_t screenX, int32_t screenY)
{
    const bool vertexPoint = Step == 9 || Step == 10 || Step == 14;
    if (vertexPoint && !(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))) {
        RefusePoint();
        return;
    }
    switch (Step) {
    case 9:
        Edit([&] { Polyline->SetPoint(VertexIndex, p); });
        AskVertexOption();
        break;
    case 10:
        Edit([&] {
            if (auto* polyline = dynamic_cast<TCADPolyline*>(Polyline))
                polyline->InsertVertex(VertexIndex, p);
            else
                static_cast<TCAD3DPolyline*>(Polyline)->InsertVertex(VertexIndex, p);
        });
        AskVertexOption();
        break;
    case 14: {
        const TPoint3D vertex = Polyline->GetPoint(VertexIndex);
        SetTangent(std::atan2(p.y - vertex.y, p.x - vertex.x));
        break;
    }
    default:
        TCADCommand::OnPoint(p, typed, shift, screenX, screenY);
    }
}

void TPeditCmd::OnInput(const std::string& text)
{
    const std::string answer(TrimBlanks(text));
    switch (Step) {
    case 0:
        // A pick at an object prompt selects: Enter then edits what was
        // picked, one object alone or several as after Multiple.
        if (answer.empty() && Context->Canvas->SelectedObjects().size() == 1)
            HandlePick(Context->Canvas->SelectedObjects().front());
        else if (answer.empty() && !Context->Canvas->SelectedObjects().empty())
            TakeSelection();
        else if (answer.empty())
            End();
        else if (!MatchKeyword(answer, "Multiple").empty())
            AskSelectMultiple();
        else {
            PrintMessage("Point or option keyword required.", ColorError);
            AskPick();
        }
        break;
    case 1:
        if (answer.empty() || MatchKeyword(answer, "Yes") == "Yes")
            ConvertOne();
        else
            End();
        break;
    case 2:
        if (answer.empty())
            TakeSelection();
        else
            AskSelectMultiple();
        break;
    case 3:
        ConvertSelection(answer.empty() || MatchKeyword(answer, "Yes") == "Yes");
        break;
    case 4: {
        if (answer.empty()) {
            End();
            break;
        }
        const std::string option = MatchKeyword(answer, OptionList());
        if (option.empty()) {
            PrintMessage("Invalid option keyword.", ColorError);
            AskOption();
        } else {
            RunOption(option);
        }
        break;
    }
    case 5:
        SetWidth(answer);
        break;
    case 6:
        if (answer.empty()) {
            Join();
            AskOption();
        } else {
            AskJoin();
        }
        break;
    case 7:
        SetLinetypeGeneration(answer);
        break;
    case 8: {
        const std::string option = answer.empty() ? "Next" : MatchKeyword(answer, VertexOptions);
        if (option.empty()) {
            PrintMessage("Invalid option keyword.", ColorError);
            AskVertexOption();
        } else {
            RunVertexOption(option);
        }
        break;
    }
    case 9:
    case 10:
        RefusePoint();
        break;
    case 11: {
        double width = static_cast<const TCADPolyline&>(*Polyline).GetStartWidth(VertexIndex);
        if (!answer.empty() && !ParseWidth(answer, width)) {
            PrintMessage("Requires a non-negative number.", ColorError);
            AskSegmentStartWidth();
            break;
        }
        StartWidth = width;
        AskSegmentEndWidth();
        break;
    }
    case 12: {
        double width = StartWidth;
        if (!answer.empty() && !ParseWidth(answer, width)) {
            PrintMessage("Requires a non-negative number.", ColorError);
            AskSegmentEndWidth();
            break;
        }
        Edit([&] { static_cast<TCADPolyline&>(*Polyline).SetVertexWidths(VertexIndex, StartWidth, width); });
        AskVertexOption();
        break;
    }
    case 13: {
        const std::string option = answer.empty() ? "Next" : MatchKeyword(answer, GoOptions);
        if (option == "Next" || option == "Previous") {
            StepVertex(option == "Next" ? 1 : -1);
            AskGo();
        } else if (option == "Go") {
            Go();
        } else {
            PendingVertexOp.clear();
            AskVertexOption();
        }
        break;
    }
    case 14: {
        double angle = 0.0;
        if (ParseAngleInput(*Context->Canvas, answer, angle) && std::isfinite(angle)) {
            SetTangent(angle);
        } else {
            RefusePoint();
        }
        break;
    }
    default:
        break;
    }
}

void TPeditCmd::RefusePoint()
{
    if (Step == 14) {
        PrintMessage("Requires valid numeric angle or second point.", ColorError);
        AskTangent();
    } else {
        PrintMessage("Invalid point.", ColorError);
        Step == 9 ? AskVertexMove() : AskVertexInsert();
    }
}

void TPeditCmd::Cancel()
{
    PrintMessage("*Cancel*", ColorError);
    End();
}

// ---------------------------------------------------------------------------
// Changes
// ---------------------------------------------------------------------------

std::vector<TDrawObject*>& TPeditCmd::Targets()
{
    if (Polyline != nullptr && Objects.empty())
        Objects.push_back(Polyline);
    return Objects;
}

void TPeditCmd::Edit(const std::function<void()>& change)
{
    TCADCanvas& canvas = *Context->Canvas;
    canvas.BeginUndoGroup("PEDIT");
    for (TDrawObject* object : Targets())
        canvas.RecordEntityState(object);
    change();
    for (TDrawObject* object : Targets())
        object->RecalcBounds();
    // Known by its push serial: the count of undo records stops growing once
    // the undo list is full, and would then say nothing was done.
    FEdits.Add(canvas.EndUndoGroup());
    canvas.InvalidateView();
}

void TPeditCmd::ConvertOne()
{
    TCADCanvas& canvas = *Context->Canvas;
    canvas.BeginUndoGroup("PEDIT");
    TCADPolyline* polyline = ConvertToPolyline(canvas, Polyline);
    const int64_t serial = canvas.EndUndoGroup();
    FEdits.Add(serial);
    canvas.InvalidateView();
    if (polyline == nullptr) {
        End();
        return;
    }
    FConversionSerial = serial;
    FConvertedSource = Polyline;
    Polyline = polyline;
    Objects.clear();
    AskOption();
}

void TPeditCmd::TakeSelection()
{
    Objects = Context->Canvas->SelectedObjects();
    Polyline = nullptr;
    if (!std::all_of(Objects.begin(), Objects.end(), IsPolyline))
        AskConvertSelection();
    else if (Objects.empty())
        End();
    else
        AskOption();
}

void TPeditCmd::ConvertSelection(bool convert)
{
    TCADCanvas& canvas = *Context->Canvas;
    std::vector<TDrawObject*> polylines;
    canvas.BeginUndoGroup("PEDIT");
    for (TDrawObject* object : Objects) {
        if (IsPolyline(object))
            polylines.push_back(object);
        else if (TCADPolyline* converted = convert ? ConvertToPolyline(canvas, object) : nullptr)
            polylines.push_back(converted);
    }
    canvas.EndUndoGroup();
    canvas.InvalidateView();
    Objects = std::move(polylines);
    if (Objects.empty())
        End();
    else
        AskOption();
}

void TPeditCmd::RunOption(const std::string& option)
{
    if (option == "Undo") {
        UndoEdit();
        AskOption();
        return;
    }
    // The object edited alone is a line or an arc again once its
    // conversion was undone: it must become a polyline before any option.
    if (Polyline != nullptr && !IsPolyline(Polyline)) {
        AskConvertOne();
        return;
    }
    if (option == "Close" || option == "Open") {
        Edit([&] {
            for (TDrawObject* object : Targets())
                SetClosed(object, option == "Close");
        });
    } else if (option == "Spline") {
        Edit([&] {
            for (TDrawObject* object : Targets())
                SetSplineFlag(object, true);
        });
    } else if (option == "Fit") {
        Edit([&] {
            for (TDrawObject* object : Targets())
                if (auto* polyline = dynamic_cast<TCADPolyline*>(object))
                    polyline->ApplyCurveFit();
        });
    } else if (option == "Decurve") {
        Edit([&] {
            for (TDrawObject* object : Targets()) {
                if (auto* polyline = dynamic_cast<TCADPolyline*>(object))
                    polyline->Decurve();
                SetSplineFlag(object, false);
            }
        });
    } else if (option == "Reverse") {
        Edit([&] {
            for (TDrawObject* object : Targets())
                ReverseVertices(object);
        });
        if (Targets().size() == 1)
            PrintMessage("Polyline vertex order reversed.", ColorPlain);
    } else if (option == "Width") {
        AskWidth();
        return;
    } else if (option == "Ltype gen") {
        AskLinetypeGeneration();
        return;
    } else if (option == "Join") {
        AskJoin();
        return;
    } else if (option == "Edit vertex") {
        if (Polyline->PointCount() == 0) {
            PrintMessage("The polyline has no vertices.", ColorError);
        } else {
            VertexIndex = 0;
            AskVertexOption();
            return;
        }
    }
    AskOption();
}

void TPeditCmd::UndoEdit()
{
    const int64_t newest = Context->Canvas->UndoManager->NewestUndoSerial();
    if (!FEdits.UndoLast()) {
        PrintMessage("All PEDIT operations have been undone.", ColorPlain);
        return;
    }
    // Undoing the conversion brings the line, arc or circle back in the
    // place of the polyline made from it.
    if (newest == FConversionSerial) {
        Polyline = FConvertedSource;
        Objects.clear();
    }
}

void TPeditCmd::SetWidth(const std::string& answer)
{
    double width = 0.0;
    if (!ParseWidth(answer, width)) {
        PrintMessage("Requires a non-negative number.", ColorError);
        AskWidth();
        return;
    }
    Edit([&] {
        for (TDrawObject* object : Targets())
            if (auto* polyline = dynamic_cast<TCADPolyline*>(object))
                polyline->SetConstantWidth(width);
    });
    AskOption();
}

void TPeditCmd::SetLinetypeGeneration(const std::string& answer)
{
    const std::string option = answer.empty() ? "OFF" : MatchKeyword(answer, "ON/OFF");
    if (option.empty()) {
        PrintMessage("Invalid option keyword.", ColorError);
        AskLinetypeGeneration();
        return;
    }
    Edit([&] {
        for (TDrawObject* object : Targets())
            if (auto* polyline = dynamic_cast<TCADPolyline*>(object))
                polyline->LinetypeGeneration = option == "ON";
    });
    AskOption();
}

// With several polylines each takes, in turn, what touches its ends of the
// selection that is not one of them.
void TPeditCmd::Join()
{
    TCADCanvas& canvas = *Context->Canvas;
    TDrawObjectRefList candidates;
    for (TDrawObject* object : canvas.SelectedObjects())
        if (std::find(Targets().begin(), Targets().end(), object) == Targets().end())
            candidates.push_back(object);
    canvas.ClearSelection();
    int32_t joined = 0;
    Edit([&] {
        for (TDrawObject* target : Targets())
            joined += JoinObjectsToPolyline(canvas, target, candidates);
    });
    PrintMessage(fmt::format("{} segments added to polyline", joined), ColorPlain);
}

void TPeditCmd::StepVertex(int32_t delta)
{
    const int32_t n = Polyline->PointCount();
    if (n > 0)
        VertexIndex = (VertexIndex + delta + n) % n;
}

void TPeditCmd::RunVertexOption(const std::string& option)
{
    auto* polyline = dynamic_cast<TCADPolyline*>(Polyline);
    if (option == "Next" || option == "Previous") {
        StepVertex(option == "Next" ? 1 : -1);
    } else if (option == "Move") {
        AskVertexMove();
        return;
    } else if (option == "Insert") {
        AskVertexInsert();
        return;
    } else if (option == "Regen") {
        Context->Canvas->InvalidateView();
    } else if (option == "Break" || option == "Straighten") {
        if (polyline != nullptr) {
            PendingVertexOp = option;
            MarkIndex = VertexIndex;
            AskGo();
            return;
        }
        PrintMessage(option + " is for 2D polylines.", ColorError);
    } else if (option == "Width") {
        if (polyline != nullptr) {
            AskSegmentStartWidth();
            return;
        }
        PrintMessage("3D polylines have no width.", ColorError);
    } else if (option == "Tangent") {
        if (polyline != nullptr) {
            AskTangent();
            return;
        }
        PrintMessage("Tangent is for 2D polylines.", ColorError);
    } else if (option == "eXit") {
        ClearHighlight();
        AskOption();
        return;
    }
    AskVertexOption();
}

void TPeditCmd::SetTangent(double angle)
{
    Edit([&] { static_cast<TCADPolyline&>(*Polyline).SetVertexTangent(VertexIndex, angle); });
    AskVertexOption();
}

void TPeditCmd::Go()
{
    auto& polyline = static_cast<TCADPolyline&>(*Polyline);
    const int32_t lo = std::min(MarkIndex, VertexIndex);
    const int32_t hi = std::max(MarkIndex, VertexIndex);
    const int32_t n = polyline.PointCount();
    // Nothing would be left of an open polyline broken at an end vertex or
    // from its first vertex to its last.
    const bool atEnds = (lo == hi && (lo == 0 || lo == n - 1)) || (lo == 0 && hi == n - 1);
    if (PendingVertexOp == "Break" && !polyline.Closed && atEnds) {
        PrintMessage("Cannot break at an end vertex.", ColorError);
    } else if (PendingVertexOp == "Straighten") {
        Edit([&] { Straighten(polyline, lo, hi); });
    } else {
        Edit([&] { Break(polyline, lo, hi); });
    }
    PendingVertexOp.clear();
    AskVertexOption();
}

void TPeditCmd::Straighten(TCADPolyline& polyline, int32_t lo, int32_t hi)
{
    for (int32_t i = hi - 1; i > lo; --i)
        polyline.DeleteVertex(i);
    polyline.SetBulge(lo, 0.0);
    VertexIndex = lo;
}

// An open polyline loses the part between the marks: the part after it
// becomes a polyline of its own. A part of a single vertex is no polyline,
// so it is not kept.
void TPeditCmd::Break(TCADPolyline& polyline, int32_t lo, int32_t hi)
{
    if (polyline.Closed) {
        polyline.BreakClosedBetween(lo, hi);
        VertexIndex = 0;
        return;
    }
    const int32_t n = polyline.PointCount();
    const bool keepHead = lo >= 1;
    const bool keepTail = hi <= n - 2;
    if (keepHead && keepTail) {
        auto tail = std::make_unique<TCADPolyline>(Context->Canvas);
        polyline.CopyPropertiesTo(*tail);
        tail->Normal = polyline.Normal;
        tail->Elevation = polyline.Elevation;
        tail->LinetypeGeneration = polyline.LinetypeGeneration;
        for (int32_t i = hi; i < n; ++i) {
            tail->AddVertex(polyline.GetPoint(i));
            tail->SetBulge(i - hi, polyline.GetBulge(i));
            tail->SetVertexWidths(i - hi, polyline.GetStartWidth(i), polyline.GetEndWidth(i));
        }
        tail->RecalcBounds();
        Context->Canvas->AddObject(std::move(tail));
    }
    if (keepHead)
        KeepVertices(polyline, 0, lo);
    else if (keepTail)
        KeepVertices(polyline, hi, n - 1);
    VertexIndex = keepHead ? lo : 0;
}

void TPeditCmd::HighlightVertex()
{
    TCADCanvas& canvas = *Context->Canvas;
    canvas.ClearSelection();
    canvas.SelectObject(Polyline);
    canvas.HighlightedObject = Polyline;
    canvas.HighlightedVertex = VertexIndex;
    canvas.InvalidateView();
}

void TPeditCmd::ClearHighlight()
{
    TCADCanvas& canvas = *Context->Canvas;
    if (canvas.HighlightedObject == nullptr)
        return;
    canvas.HighlightedObject = nullptr;
    canvas.HighlightedVertex = -1;
    canvas.InvalidateView();
}

void TPeditCmd::End()
{
    ClearHighlight();
    Context->Canvas->ClearSelection();
    Finish();
}

} // namespace ordax
