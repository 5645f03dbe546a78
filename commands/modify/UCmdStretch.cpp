#include "commands/modify/UCmdStretch.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"
#include "commands/framework/UCADCommandRegistry.h"
#include "commands/modify/UCmdEdit.h"
#include "core/model/UDrawObject.h"
#include "core/model/UTextCompare.h"
#include "core/model/UUndo.h"
#include "core/model/UUndoRecords.h"
#include "core/model/UUnitFormat.h"
#include "entities/basic/UCAD3DPolyline.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADFace.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADSpline.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <typeinfo>

namespace ordax {

namespace {

// Displacements, chords and lengths below this are nothing.
constexpr double LengthTolerance = 1e-12;

// Olive: why a command did nothing.
constexpr TGraphicsColor ColorNotice = 0x008080;

bool IsStretchableKind(const TDrawObject& object)
{
    const std::type_info& kind = typeid(object);
    return kind == typeid(TCADLine) || kind == typeid(TCADPolyline) || kind == typeid(TCAD3DPolyline) ||
           kind == typeid(TCADArc) || kind == typeid(TCADSpline) || kind == typeid(TCADFace);
}

bool Inside(const TBoundingBox& window, const TPoint3D& p)
{
    return window.Min.x <= p.x && p.x <= window.Max.x && window.Min.y <= p.y && p.y <= window.Max.y;
}

TPoint3D Plus(const TPoint3D& a, const TPoint3D& b) { return TPoint3D{a.x + b.x, a.y + b.y, a.z + b.z}; }

// +1 or -1 by the side of `p` from the line along `direction` through
// `origin`; on the line counts as +1.
double SideOf(const TPoint3D& origin, const TPoint3D& direction, const TPoint3D& p)
{
    const double cross = direction.x * (p.y - origin.y) - direction.y * (p.x - origin.x);
    return cross < 0.0 ? -1.0 : 1.0;
}

// Moves one end of the arc and puts its middle point where the arc keeps
// its sagitta-to-chord ratio, and so its included angle, on the same side of
// its chord.
void MoveArcEnd(TCADArc& arc, int32_t end, const TPoint3D& d)
{
    const TPoint3D p0 = arc.GetPoint(0), p1 = arc.GetPoint(1), p2 = arc.GetPoint(2);
    const TPoint3D chord{p2.x - p0.x, p2.y - p0.y, 0.0};
    const double c = std::hypot(chord.x, chord.y);
    if (c < LengthTolerance) {
        arc.SetPoint(end, Plus(arc.GetPoint(end), d));
        return;
    }
    const TPoint3D centre = arc.GetCenter();
    const TPoint3D middle{(p0.x + p2.x) / 2.0, (p0.y + p2.y) / 2.0, 0.0};
    const double s1 = SideOf(p0, chord, p1);
    const double s2 = SideOf(p0, chord, centre);
    const double fromMiddle = std::hypot(centre.x - middle.x, centre.y - middle.y);
    const double sagitta = s2 != s1 ? arc.GetRadius() - fromMiddle : arc.GetRadius() + fromMiddle;
    const double ratio = 2.0 * sagitta / c;

    arc.SetPoint(end, Plus(arc.GetPoint(end), d));
    const TPoint3D q0 = arc.GetPoint(0), q2 = arc.GetPoint(2);
    const double dx = q2.x - q0.x, dy = q2.y - q0.y;
    const double newChord = std::hypot(dx, dy);
    if (newChord < LengthTolerance)
        return;
    // Along the chord's left normal, by the new sagitta.
    const double along = s1 * (ratio * newChord / 2.0) / newChord;
    arc.SetPoint(1, TPoint3D{(q0.x + q2.x) / 2.0 - along * dy, (q0.y + q2.y) / 2.0 + along * dx,
                             (q0.z + q2.z) / 2.0});
}

// Moves the object's vertices inside the window; false when it leaves the
// object as it was (an arc with only its middle inside).
bool StretchOne(TDrawObject& object, const TBoundingBox& window, const TPoint3D& d)
{
    if (typeid(object) == typeid(TCADArc)) {
        auto& arc = static_cast<TCADArc&>(object);
        const bool start = Inside(window, arc.GetPoint(0));
        const bool end = Inside(window, arc.GetPoint(2));
        if (start && end) {
            for (int32_t i = 0; i < 3; ++i)
                arc.SetPoint(i, Plus(arc.GetPoint(i), d));
        } else if (start || end) {
            MoveArcEnd(arc, start ? 0 : 2, d);
        } else {
            return false;
        }
    } else {
        for (int32_t i = 0; i < object.PointCount(); ++i)
            if (Inside(window, object.GetPoint(i)))
                object.SetPoint(i, Plus(object.GetPoint(i), d));
    }
    object.AfterPointsEdited();
    return true;
}

} // namespace

void RegisterStretchCommands(TCADCommandRegistry& registry)
{
    registry.Register("STRETCH", "S", "Edit", "Stretch objects crossed by a selection window",
                      MakeCommand<TStretchCmd>);
}

int32_t StretchObjects(TCADCanvas& canvas, const std::vector<TDrawObject*>& objects, const TBoundingBox& window,
                       bool useWindow, const TPoint3D& displacement, int32_t& stretched, int32_t& moved)
{
    stretched = moved = 0;
    const bool finite = std::isfinite(displacement.x) && std::isfinite(displacement.y) && std::isfinite(displacement.z);
    if (!finite || (std::abs(displacement.x) < LengthTolerance && std::abs(displacement.y) < LengthTolerance &&
                    std::abs(displacement.z) < LengthTolerance))
        return 0;
    auto composite = std::make_unique<TCompositeCommand>("Stretch");
    TDrawObjectRefList whole;
    for (TDrawObject* object : objects) {
        if (object == nullptr)
            continue;
        if (!useWindow) {
            whole.push_back(object);
            continue;
        }
        if (object->PointCount() == 0) {
            if (Inside(window, object->Bounds.Min) && Inside(window, object->Bounds.Max))
                whole.push_back(object);
            continue;
        }
        int32_t inside = 0;
        for (int32_t i = 0; i < object->PointCount(); ++i)
            inside += Inside(window, object->GetPoint(i)) ? 1 : 0;
        if (inside == object->PointCount()) {
            whole.push_back(object);
        } else if (inside > 0 && IsStretchableKind(*object)) {
            auto record = std::make_unique<TEntityStateCommand>(object);
            record->CaptureBefore();
            if (!StretchOne(*object, window, displacement))
                continue;
            record->CaptureAfter();
            composite->Add(std::move(record));
            ++stretched;
        }
    }
    if (!whole.empty()) {
        auto move = std::make_unique<TMoveCommand>(whole, displacement);
        move->Execute();
        composite->Add(std::move(move));
        moved = static_cast<int32_t>(whole.size());
    }
    if (stretched + moved == 0)
        return 0;
    canvas.UndoManager->AddExecuted(std::move(composite));
    canvas.InvalidateSpatialIndex();
    canvas.NotifyModified();
    canvas.InvalidateView();
    return stretched + moved;
}

// ---------------------------------------------------------------------------
// STRETCH
// ---------------------------------------------------------------------------

void TStretchCmd::Execute(const std::string&)
{
    SelectionSerial = Context->Canvas->SelectionWindowCount;
    if (!Context->Canvas->SelectedObjects().empty()) {
        TakeObjects();
        return;
    }
    PrintMessage("Select objects to stretch by crossing-window or crossing-polygon...", ColorPlain);
    Step = 0;
    InputMode = cimObjects;
    SetPrompt("Select objects:");
}

void TStretchCmd::TakeObjects()
{
    TCADCanvas& canvas = *Context->Canvas;
    SkipLockedObjects();
    Objects = canvas.SelectedObjects();
    // A window drawn in this run defines the stretch; a selection made
    // before it moves its objects whole.
    UseWindow = canvas.SelectionWindowCount != SelectionSerial && canvas.LastSelectionCrossing;
    Window = canvas.LastSelectionWindow;
    AskBasePoint();
}

void TStretchCmd::AskBasePoint()
{
    Step = 1;
    PromptPoint("Specify base point or [Displacement] <Displacement>:", false);
}

void TStretchCmd::AskSecondPoint()
{
    Step = 2;
    PromptPoint("Specify second point or <use first point as displacement>:", true);
}

void TStretchCmd::AskDisplacement()
{
    Step = 3;
    InputMode = cimText;
    const TPoint3D& last = LastStretchDisplacement;
    SetPrompt(fmt::format("Specify displacement <{:.4f}, {:.4f}, {:.4f}>:", last.x, last.y, last.z));
}

void TStretchCmd::OnInput(const std::string& text)
{
    const std::string_view typed = TrimBlanks(text);
    switch (Step) {
    case 0:
        if (Context->Canvas->SelectedObjects().empty()) {
            PrintMessage("No objects selected.", ColorError);
            Finish();
        } else {
            TakeObjects();
        }
        return;
    case 1: {
        const std::string word = UpperCaseAscii(typed);
        if (word.empty() || word == "D" || word == "DISPLACEMENT") {
            AskDisplacement();
            return;
        }
        PrintMessage("Invalid point or option keyword.", ColorError);
        AskBasePoint();
        return;
    }
    case 2:
        if (typed.empty()) {
            Stretch(BasePoint);
            return;
        }
        PrintMessage("Invalid point.", ColorError);
        AskSecondPoint();
        return;
    case 3: {
        TPoint3D displacement = LastStretchDisplacement;
        // The at sign of a relative point has no place in a displacement.
        if (!typed.empty() && (typed.front() == '@' || !ParseDisplacementText(typed, displacement))) {
            PrintMessage("A displacement is x,y or x,y,z.", ColorError);
            AskDisplacement();
            return;
        }
        Stretch(displacement);
        return;
    }
    default:
        return;
    }
}

void TStretchCmd::OnMouseDown(const TPoint3D& p, int32_t button, TShiftState, int32_t, int32_t)
{
    if (button == cmbRight) {
        Cancel();
        return;
    }
    if (Step == 1) {
        BasePoint = p;
        AskSecondPoint();
    } else if (Step == 2) {
        Stretch(TPoint3D{p.x - BasePoint.x, p.y - BasePoint.y, p.z - BasePoint.z});
    }
}

void TStretchCmd::Cancel()
{
    PrintMessage("*Cancel*", ColorError);
    Finish();
}

void TStretchCmd::Stretch(const TPoint3D& displacement)
{
    TCADCanvas& canvas = *Context->Canvas;
    LastStretchDisplacement = displacement;
    canvas.ClearSelection();
    int32_t stretched = 0;
    int32_t moved = 0;
    StretchObjects(canvas, Objects, Window, UseWindow, displacement, stretched, moved);
    if (stretched + moved == 0)
        PrintMessage("STRETCH: nothing to stretch - no vertex of the selected objects is inside the crossing window.",
                     ColorNotice);
    Finish();
}

} // namespace ordax
