#include "commands/modify/UBreakCmd.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"
#include "commands/modify/UCmdEdit.h"
#include "commands/modify/UDivideMeasureCmd.h"
#include "core/model/UCurveSampling.h"
#include "core/model/UDrawObject.h"
#include "core/model/UTextCompare.h"
#include "core/model/UUndo.h"
#include "core/model/UUndoRecords.h"
#include "core/model/UUnitFormat.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <typeinfo>
#include <vector>

namespace ordax {

namespace {

// On distances along an object and on radii.
constexpr double BreakTolerance = 1e-6;
constexpr double StraightBulge = 1e-12;
constexpr double TwoPi = 2.0 * std::numbers::pi;

// Brings an angle into [0, 2 pi).
double TurnAngle(double angle)
{
    const double r = std::fmod(angle, TwoPi);
    return r < 0.0 ? r + TwoPi : r;
}

double AngleAbout(const TPoint3D& centre, const TPoint3D& p) { return std::atan2(p.y - centre.y, p.x - centre.x); }

TPoint3D OnCircle(const TPoint3D& centre, double radius, double angle)
{
    return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), centre.z};
}

// The step of one break: the object's state records and the objects it adds
// and removes, recorded as already applied.
class TBreakStep {
public:
    TBreakStep(TCADCanvas& canvas, const std::string& description)
        : FCanvas(canvas), FComposite(std::make_unique<TCompositeCommand>(description))
    {
    }
    TDrawObject* Add(std::unique_ptr<TDrawObject> object)
    {
        return AddObjectInto(FCanvas, *FComposite, std::move(object));
    }
    void Record(std::unique_ptr<TCommand> record) { FComposite->Add(std::move(record)); }
    void Remove(TDrawObject* object) { FComposite->Add(FCanvas.TakeOutObject(object)); }
    void Commit()
    {
        FCanvas.UndoManager->AddExecuted(std::move(FComposite));
        FCanvas.NotifyModified();
        FCanvas.InvalidateView();
    }

private:
    TCADCanvas& FCanvas;
    std::unique_ptr<TCompositeCommand> FComposite;
};

// Changes one object in place within the step, its state captured around
// the change.
template <class TChange>
void ChangeInPlace(TBreakStep& step, TDrawObject& object, TChange change)
{
    auto state = std::make_unique<TEntityStateCommand>(&object);
    state->CaptureBefore();
    change();
    state->CaptureAfter();
    step.Record(std::move(state));
}

TBreakOutcome Done(const std::string& message) { return {message, ColorDone}; }
TBreakOutcome Refused(const std::string& message) { return {message, ColorError}; }

TBreakOutcome BreakLine(TCADCanvas& canvas, TCADLine& line, double lo, double hi, double length)
{
    TPoint3D a, b, tangent;
    PointAtDistance(&line, lo, a, tangent);
    PointAtDistance(&line, hi, b, tangent);
    const TPoint3D end = line.GetEndPoint();
    TBreakStep step(canvas, "Break Line");
    const bool splits = lo > BreakTolerance && hi < length - BreakTolerance;
    ChangeInPlace(step, line, [&] {
        if (lo <= BreakTolerance)
            line.SetPoint(0, b);
        else
            line.SetPoint(1, a);
    });
    if (splits) {
        auto rest = std::make_unique<TCADLine>(&canvas, b, end);
        line.CopyPropertiesTo(*rest);
        step.Add(std::move(rest));
    }
    step.Commit();
    return Done("BREAK: Line broken.");
}

std::unique_ptr<TCADArc> MakeArc(TCADCanvas& canvas, const TDrawObject& source, const TPoint3D& start,
                                 const TPoint3D& middle, const TPoint3D& end)
{
    auto arc = std::make_unique<TCADArc>(&canvas);
    source.CopyPropertiesTo(*arc);
    for (const TPoint3D& p : {start, middle, end})
        arc->AddPoint(p);
    arc->RecalcBounds();
    return arc;
}

void SetArcPoints(TCADArc& arc, const TPoint3D& start, const TPoint3D& middle, const TPoint3D& end)
{
    arc.SetPoints({start, middle, end});
}

TBreakOutcome BreakCircle(TCADCanvas& canvas, TCADCircle& circle, double first, double second, double length)
{
    if (std::abs(first - second) < BreakTolerance)
        return Refused("BREAK: cannot break a circle at a single point.");
    const TPoint3D centre = circle.GetCenter();
    const double a1 = TwoPi * first / length;
    const double a2 = TwoPi * second / length;
    double sweep = a1 - a2;
    // At most one turn short: the distances lie within one circumference.
    for (int32_t turns = 0; sweep <= 0.0 && turns < 2; ++turns)
        sweep += TwoPi;
    const double r = circle.Radius;
    TBreakStep step(canvas, "Break Circle");
    step.Add(MakeArc(canvas, circle, OnCircle(centre, r, a2), OnCircle(centre, r, a2 + sweep / 2.0),
                     OnCircle(centre, r, a1)));
    step.Remove(&circle);
    step.Commit();
    return Done("BREAK: Circle broken into an arc.");
}

TBreakOutcome BreakArc(TCADCanvas& canvas, TCADArc& arc, double lo, double hi, double length)
{
    const TPoint3D centre = arc.GetCenter();
    const double radius = arc.GetRadius();
    if (!(radius >= BreakTolerance))
        return Refused("BREAK: arc has zero radius.");
    const TPoint3D start = arc.GetPoint(0);
    const TPoint3D end = arc.GetPoint(2);
    const double a0 = AngleAbout(centre, start);
    const double sweep = TurnAngle(AngleAbout(centre, end) - a0);
    const double middle = TurnAngle(AngleAbout(centre, arc.GetPoint(1)) - a0);
    const double direction = middle > sweep ? -1.0 : 1.0;
    const auto at = [&](double s) { return OnCircle(centre, radius, a0 + direction * s / radius); };
    TBreakStep step(canvas, "Break Arc");
    const bool splits = lo > BreakTolerance && hi < length - BreakTolerance;
    ChangeInPlace(step, arc, [&] {
        if (lo <= BreakTolerance)
            SetArcPoints(arc, at(hi), at((hi + length) / 2.0), end);
        else
            SetArcPoints(arc, start, at(lo / 2.0), at(lo));
    });
    if (splits)
        step.Add(MakeArc(canvas, arc, at(hi), at((hi + length) / 2.0), end));
    step.Commit();
    return Done("BREAK: Arc broken.");
}

// A piece of a broken polyline, built vertex by vertex.
class TPolylinePiece {
public:
    explicit TPolylinePiece(TCADCanvas& canvas) : FPiece(std::make_unique<TCADPolyline>(&canvas)) {}
    void Vertex(const TPoint3D& p, double bulge)
    {
        FPiece->AddVertex(p);
        FPiece->SetBulge(FPiece->PointCount() - 1, bulge);
    }
    // Adds the piece to the step when it has a length; true when it did.
    bool Keep(TBreakStep& step, const TCADPolyline& source)
    {
        FPiece->RecalcBounds();
        if (FPiece->PointCount() < 2 || ObjectLength(FPiece.get()) <= BreakTolerance)
            return false;
        source.CopyPropertiesTo(*FPiece);
        step.Add(std::move(FPiece));
        return true;
    }

private:
    std::unique_ptr<TCADPolyline> FPiece;
};

bool BrokenAsClosed(const TCADPolyline& polyline) { return polyline.Closed && polyline.PointCount() >= 3; }

TBreakOutcome BreakPolyline(TCADCanvas& canvas, TCADPolyline& polyline, double lo, double hi)
{
    TPolylineCut first, second;
    if (!PolylinePointAtDistance(polyline, lo, first) || !PolylinePointAtDistance(polyline, hi, second))
        return Refused("BREAK: could not locate the break points on the polyline.");
    const int32_t n = polyline.PointCount();
    const auto ownBulge = [&](int32_t i) { return i == first.Segment ? first.BulgeBefore : polyline.GetBulge(i); };
    TBreakStep step(canvas, "Break Polyline");
    int32_t kept = 0;
    if (BrokenAsClosed(polyline)) {
        TPolylinePiece piece(canvas);
        piece.Vertex(second.Point, second.BulgeAfter);
        const int32_t count = first.Segment - second.Segment + n;
        for (int32_t k = 1; k <= count; ++k) {
            const int32_t i = (second.Segment + k) % n;
            piece.Vertex(polyline.GetPoint(i), ownBulge(i));
        }
        piece.Vertex(first.Point, 0.0);
        kept += piece.Keep(step, polyline) ? 1 : 0;
    } else {
        TPolylinePiece head(canvas);
        for (int32_t i = 0; i <= first.Segment; ++i)
            head.Vertex(polyline.GetPoint(i), ownBulge(i));
        head.Vertex(first.Point, 0.0);
        kept += head.Keep(step, polyline) ? 1 : 0;
        TPolylinePiece tail(canvas);
        tail.Vertex(second.Point, second.BulgeAfter);
        for (int32_t i = second.Segment + 1; i < n; ++i)
            tail.Vertex(polyline.GetPoint(i), i == n - 1 ? 0.0 : polyline.GetBulge(i));
        kept += tail.Keep(step, polyline) ? 1 : 0;
    }
    step.Remove(&polyline);
    step.Commit();
    if (kept == 0)
        return Refused("BREAK: nothing left after break.");
    return Done("BREAK: Polyline broken into " + std::to_string(kept) + " piece(s).");
}

bool IsExactly(const TDrawObject* object, const std::type_info& kind)
{
    return object != nullptr && typeid(*object) == kind;
}

bool IsPlainPolyline(const TDrawObject* object)
{
    return IsExactly(object, typeid(TCADPolyline)) && !static_cast<const TCADPolyline*>(object)->SplineFlag;
}

} // namespace

bool PolylinePointAtDistance(const TCADPolyline& polyline, double distance, TPolylineCut& cut)
{
    const int32_t n = polyline.PointCount();
    if (n < 2)
        return false;
    const int32_t segments = BrokenAsClosed(polyline) ? n : n - 1;
    double before = 0.0;
    for (int32_t i = 0; i < segments; ++i) {
        const TPoint3D a = polyline.GetPoint(i);
        const TPoint3D b = polyline.GetPoint((i + 1) % n);
        const double bulge = polyline.GetBulge(i);
        const double chord = Distance3D(a, b);
        const bool straight = std::abs(bulge) < StraightBulge;
        const double theta = 4.0 * std::atan(std::abs(bulge));
        const double radius = straight ? 0.0 : chord / (2.0 * std::sin(theta / 2.0));
        const double length = straight ? chord : radius * theta;
        if (distance > before + length && i < segments - 1) {
            before += length;
            continue;
        }
        const double t = length > StraightBulge ? std::clamp((distance - before) / length, 0.0, 1.0) : 0.0;
        cut.Segment = i;
        if (straight) {
            cut.Point = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
            cut.BulgeBefore = cut.BulgeAfter = 0.0;
            return true;
        }
        TPoint3D centre;
        double signedRadius = 0.0, startAngle = 0.0, endAngle = 0.0;
        BulgeToArc(a, b, bulge, centre, signedRadius, startAngle, endAngle);
        const double sign = bulge < 0.0 ? -1.0 : 1.0;
        cut.Point = OnCircle(centre, radius, AngleAbout(centre, a) + sign * theta * t);
        cut.BulgeBefore = sign * std::tan(t * theta / 4.0);
        cut.BulgeAfter = sign * std::tan((1.0 - t) * theta / 4.0);
        return true;
    }
    return false;
}

TBreakOutcome BreakObjectBetween(TCADCanvas& canvas, TDrawObject* object, double firstDistance,
                                 double secondDistance)
{
    // A distance from a point that is not finite places nothing anywhere.
    if (!std::isfinite(firstDistance) || !std::isfinite(secondDistance))
        return Refused("BREAK: point does not project onto the entity.");
    const std::string type = object->GetTypeName();
    const double length = ObjectLength(object);
    if (!(length > BreakTolerance))
        return Refused("BREAK: " + type + " has zero length.");
    const double lo = std::min(firstDistance, secondDistance);
    const double hi = std::max(firstDistance, secondDistance);
    const bool closed = dynamic_cast<const TCADCircle*>(object) != nullptr || CurveIsClosed(object);
    if (!closed && std::abs(firstDistance - secondDistance) < BreakTolerance &&
        (lo <= BreakTolerance || hi >= length - BreakTolerance))
        return Refused("BREAK: point is at an end of the " + LowerCaseAscii(type) + ".");
    if (auto* line = dynamic_cast<TCADLine*>(object))
        return BreakLine(canvas, *line, lo, hi, length);
    if (auto* circle = dynamic_cast<TCADCircle*>(object))
        return BreakCircle(canvas, *circle, firstDistance, secondDistance, length);
    if (auto* arc = dynamic_cast<TCADArc*>(object))
        return BreakArc(canvas, *arc, lo, hi, length);
    if (IsPlainPolyline(object))
        return BreakPolyline(canvas, *static_cast<TCADPolyline*>(object), lo, hi);
    return Refused("BREAK: " + type + " is not supported.");
}

// ---------------------------------------------------------------------------
// BREAK
// ---------------------------------------------------------------------------

void TBreakCmd::Execute(const std::string&)
{
    Target = nullptr;
    Step = 0;
    InputMode = cimObjects;
    SetPrompt("BREAK: Select object:");
}

void TBreakCmd::BreakTarget()
{
    const TBreakOutcome outcome = BreakObjectBetween(*Context->Canvas, Target, FirstDistance, SecondDistance);
    PrintMessage(outcome.Message, outcome.Color);
    Finish();
}

void TBreakCmd::OnMouseDown(const TPoint3D& p, int32_t button, TShiftState, int32_t screenX, int32_t screenY)
{
    if (button == cmbRight) {
        Cancel();
        return;
    }
    TCADCanvas& canvas = *Context->Canvas;
    if (Step == 0) {
        TDrawObject* found = canvas.FindObjectAtScreen(TPoint{screenX, screenY}, canvas.PickSize);
        if (found == nullptr) {
            PrintMessage("No object found at that point.", ColorError);
            return;
        }
        double distance = 0.0;
        if (!DistanceAtPoint(found, p, distance)) {
            PrintMessage("BREAK: cannot determine a break point on " + found->GetTypeName() + ".", ColorError);
            return;
        }
        Target = found;
        FirstDistance = distance;
        Step = 1;
        PromptPoint("BREAK: Specify second break point or [First point]:", false);
        return;
    }
    double distance = 0.0;
    if (!DistanceAtPoint(Target, p, distance)) {
        PrintMessage("BREAK: point does not project onto the entity.", ColorError);
        return;
    }
    if (Step == 2) {
        FirstDistance = distance;
        Step = 3;
        PromptPoint("Specify second break point:", false);
        return;
    }
    SecondDistance = distance;
    BreakTarget();
}

void TBreakCmd::OnInput(const std::string& text)
{
    const std::string word = UpperCaseAscii(TrimBlanks(text));
    if (Step == 0) {
        if (word.empty())
            Cancel();
        return;
    }
    if (Step != 1 || word.empty())
        return;
    if (word == "F") {
        Step = 2;
        PromptPoint("Specify first break point:", false);
    } else if (word == "@") {
        SecondDistance = FirstDistance;
        BreakTarget();
    } else {
        PrintMessage("BREAK: enter F for [First point], @ to break at the picked point, or click a point.",
                     ColorError);
    }
}

void TBreakCmd::Cancel()
{
    PrintMessage("Cancelled.", ColorError);
    Finish();
}

// ---------------------------------------------------------------------------
// BREAKATPOINT
// ---------------------------------------------------------------------------

void TBreakAtPointCmd::Execute(const std::string&)
{
    Target = nullptr;
    AskObject();
}

void TBreakAtPointCmd::AskObject()
{
    Step = 0;
    InputMode = cimObjects;
    SetPrompt("Select object:");
}

void TBreakAtPointCmd::AskPoint()
{
    Step = 1;
    PromptPoint("Specify break point:", false);
}

void TBreakAtPointCmd::OnMouseDown(const TPoint3D& p, int32_t button, TShiftState, int32_t screenX,
                                   int32_t screenY)
{
    if (button == cmbRight) {
        OnInput(std::string());
        return;
    }
    TCADCanvas& canvas = *Context->Canvas;
    if (Step == 0) {
        const auto splittable = [](TDrawObject* object) {
            const bool kind = IsExactly(object, typeid(TCADLine)) || IsExactly(object, typeid(TCADArc)) ||
                              IsPlainPolyline(object);
            return kind && !CurveIsClosed(object);
        };
        Target = canvas.FindObjectAtScreen(TPoint{screenX, screenY}, canvas.PickSize, {}, -1, splittable);
        if (Target == nullptr)
            AskObject();
        else
            AskPoint();
        return;
    }
    double distance = 0.0;
    if (!DistanceAtPoint(Target, p, distance)) {
        AskPoint();
        return;
    }
    FirstDistance = SecondDistance = distance;
    BreakTarget();
}

void TBreakAtPointCmd::OnInput(const std::string& text)
{
    if (TrimBlanks(text).empty()) {
        Finish();
        return;
    }
    if (Step == 1) {
        PrintMessage("Invalid point.", ColorError);
        AskPoint();
    } else {
        AskObject();
    }
}

void TBreakAtPointCmd::Cancel()
{
    PrintMessage("*Cancel*", ColorError);
    Finish();
}

} // namespace ordax
