#include "commands/modify/UJoinCmd.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"
#include "commands/modify/UPolylineJoin.h"
#include "core/model/UCurveSampling.h"
#include "core/model/UUndo.h"
#include "core/model/UUnitFormat.h"
#include "entities/basic/UCAD3DPolyline.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>

namespace ordax {

namespace {

// Plan directions closer to parallel than this are one direction.
constexpr double ParallelTolerance = 1e-9;
// Two arcs that would close a full circle stay apart.
constexpr double LargestMergedSweep = 2.0 * std::numbers::pi - 1e-6;

// The source while the second selection runs, for the pick filter.
TDrawObject* JoinSource = nullptr;

template <class T>
std::vector<T*> OfKind(const std::vector<TDrawObject*>& objects)
{
    std::vector<T*> found;
    for (TDrawObject* object : objects)
        if (IsExactly<T>(object))
            found.push_back(static_cast<T*>(object));
    return found;
}

bool Contains(const std::vector<TDrawObject*>& list, const TDrawObject* object)
{
    return std::find(list.begin(), list.end(), object) != list.end();
}

void Erase(std::vector<TDrawObject*>& list, const TDrawObject* object)
{
    list.erase(std::remove(list.begin(), list.end(), object), list.end());
}

TPoint3D UnitPlan(const TCADLine& line)
{
    const TPoint3D s = line.GetStartPoint();
    const TPoint3D e = line.GetEndPoint();
    const TPoint3D d{e.x - s.x, e.y - s.y, e.z - s.z};
    const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return length > 0.0 ? TPoint3D{d.x / length, d.y / length, d.z / length} : TPoint3D{};
}

// The far ends of two touching lines: the merged line runs between them.
std::optional<std::pair<TPoint3D, TPoint3D>> LineJoinEnds(const TCADLine& a, const TCADLine& b)
{
    const TPoint3D sa = a.GetStartPoint(), ea = a.GetEndPoint();
    const TPoint3D sb = b.GetStartPoint(), eb = b.GetEndPoint();
    if (EndsTouch(ea, sb))
        return std::pair{sa, eb};
    if (EndsTouch(ea, eb))
        return std::pair{sa, sb};
    if (EndsTouch(sa, sb))
        return std::pair{ea, eb};
    if (EndsTouch(sa, eb))
        return std::pair{ea, sb};
    return std::nullopt;
}

struct TArcJoin {
    TPoint3D Start;
    TPoint3D Joint;
    TPoint3D End;
};

std::optional<TArcJoin> ArcJoinEnds(const TCADArc& a, const TCADArc& b)
{
    const TPoint3D sa = a.GetPoint(0), ea = a.GetPoint(2);
    const TPoint3D sb = b.GetPoint(0), eb = b.GetPoint(2);
    if (EndsTouch(ea, sb))
        return TArcJoin{sa, ea, eb};
    if (EndsTouch(ea, eb))
        return TArcJoin{sa, ea, sb};
    if (EndsTouch(sa, sb))
        return TArcJoin{ea, sa, eb};
    if (EndsTouch(sa, eb))
        return TArcJoin{ea, sa, sb};
    return std::nullopt;
}

bool IsPolylineKind(const TDrawObject* object)
{
    return IsExactly<TCADPolyline>(object) || IsExactly<TCAD3DPolyline>(object);
}

// One of the object's ends lies on an end of another object of the list
// that a polyline made of it could take: touching a spline or a text is no
// reason to turn a line into a polyline.
bool TouchesAnother(const TDrawObject* object, const std::vector<TDrawObject*>& list)
{
    const TPoint3D ends[] = {object->GetPoint(0), object->GetPoint(object->PointCount() - 1)};
    for (const TDrawObject* other : list) {
        const bool joinable =
            IsExactly<TCADLine>(other) || IsExactly<TCADArc>(other) || IsExactly<TCADPolyline>(other);
        if (other == object || !joinable || other->PointCount() < 2)
            continue;
        const TPoint3D first = other->GetPoint(0);
        const TPoint3D last = other->GetPoint(other->PointCount() - 1);
        for (const TPoint3D& end : ends)
            if (EndsTouch(end, first) || EndsTouch(end, last))
                return true;
    }
    return false;
}

} // namespace

bool CanJoin(const TDrawObject* source, const TDrawObject* object)
{
    const bool line = IsExactly<TCADLine>(object);
    const bool arc = IsExactly<TCADArc>(object);
    const bool polyline = IsExactly<TCADPolyline>(object);
    if (!line && !arc && !polyline && !IsExactly<TCAD3DPolyline>(object))
        return false;
    if (source == nullptr || source == object)
        return true;
    if (IsExactly<TCADLine>(source))
        return line;
    if (IsExactly<TCADArc>(source))
        return arc;
    if (IsExactly<TCADPolyline>(source))
        return line || arc || polyline;
    return IsExactly<TCAD3DPolyline>(source);
}

void TJoinCmd::Execute(const std::string&)
{
    if (!Context->Canvas->SelectedObjects().empty()) {
        RunJoin();
        return;
    }
    Step = 0;
    JoinSource = nullptr;
    InputMode = cimObjects;
    SetPrompt("Select source object or multiple objects to join at once:");
    Context->Canvas->SetPickFilter({}, -1, [](TDrawObject* object) { return CanJoin(nullptr, object); },
                                   "Cannot join this object.");
}

void TJoinCmd::OnInput(const std::string& text)
{
    if (!TrimBlanks(text).empty())
        return;
    const TDrawObjectRefList& selected = Context->Canvas->SelectedObjects();
    if (Step == 0 && selected.size() == 1) {
        Step = 1;
        JoinSource = selected.front();
        InputMode = cimObjects;
        SetPrompt("Select objects to join:");
        Context->Canvas->SetPickFilter({}, -1, [](TDrawObject* object) { return CanJoin(JoinSource, object); },
                                       "Cannot join this object to the source.");
    } else if (!selected.empty()) {
        RunJoin();
    } else {
        End();
    }
}

void TJoinCmd::Cancel()
{
    PrintMessage("Cancelled.", ColorError);
    End();
}

void TJoinCmd::End()
{
    JoinSource = nullptr;
    Finish();
}

void TJoinCmd::RunJoin()
{
    TCADCanvas& canvas = *Context->Canvas;
    FWork = canvas.SelectedObjects();
    FSelected = FWork;
    FResults.clear();
    FConsumed.clear();
    canvas.BeginUndoGroup("Join");
    int32_t joinedInto = 0;
    try {
        for (TDrawObject* object : FWork)
            canvas.RecordEntityState(object);
        MergeCollinearLines();
        MergeConcentricArcs();
        joinedInto = ChainPolylines();
        joinedInto += static_cast<int32_t>(
            std::count_if(FResults.begin(), FResults.end(), [this](TDrawObject* r) { return Contains(FWork, r); }));
    } catch (...) {
        canvas.EndUndoGroup();
        throw;
    }
    const int64_t serial = canvas.EndUndoGroup();
    // Nothing joined changed nothing: the states recorded at the start would
    // only make an undo step that does nothing.
    if (FConsumed.empty() && serial != 0 && canvas.UndoManager->NewestUndoSerial() == serial)
        canvas.UndoManager->PopUndo();
    if (!FConsumed.empty())
        PrintMessage(fmt::format("JOIN: {} object(s) joined into {}.", FConsumed.size(), joinedInto), ColorDone);
    else
        PrintMessage("No objects could be joined.", ColorPrompt);
    FWork.clear();
    FSelected.clear();
    FResults.clear();
    FConsumed.clear();
    canvas.ClearSelection();
    canvas.NotifyModified();
    canvas.InvalidateView();
    End();
}

void TJoinCmd::MarkConsumed(TDrawObject* object)
{
    if (Contains(FSelected, object) && !Contains(FConsumed, object))
        FConsumed.push_back(object);
}

void TJoinCmd::ReplacePair(TDrawObject* a, TDrawObject* b, TDrawObject* merged)
{
    TCADCanvas& canvas = *Context->Canvas;
    MarkConsumed(a);
    MarkConsumed(b);
    for (TDrawObject* gone : {a, b}) {
        Erase(FResults, gone);
        Erase(FWork, gone);
        canvas.RemoveObject(gone);
    }
    FWork.push_back(merged);
    FResults.push_back(merged);
}

void TJoinCmd::MergeCollinearLines()
{
    // Each merge takes two lines out and puts one in, so the scans end.
    for (bool merged = true; merged;) {
        merged = false;
        const std::vector<TCADLine*> lines = OfKind<TCADLine>(FWork);
        for (size_t i = 0; i < lines.size() && !merged; ++i) {
            for (size_t j = i + 1; j < lines.size() && !merged; ++j) {
                const TPoint3D u = UnitPlan(*lines[i]);
                const TPoint3D v = UnitPlan(*lines[j]);
                if (!(std::abs(u.x * v.y - u.y * v.x) < ParallelTolerance))
                    continue;
                const auto ends = LineJoinEnds(*lines[i], *lines[j]);
                if (!ends)
                    continue;
                auto line = std::make_unique<TCADLine>(Context->Canvas, ends->first, ends->second);
                lines[i]->CopyPropertiesTo(*line);
                ReplacePair(lines[i], lines[j], Context->Canvas->AddObject(std::move(line)));
                merged = true;
            }
        }
    }
}

void TJoinCmd::MergeConcentricArcs()
{
    for (bool merged = true; merged;) {
        merged = false;
        const std::vector<TCADArc*> arcs = OfKind<TCADArc>(FWork);
        for (size_t i = 0; i < arcs.size() && !merged; ++i) {
            for (size_t j = i + 1; j < arcs.size() && !merged; ++j) {
                const TCADArc& a = *arcs[i];
                const TCADArc& b = *arcs[j];
                if (a.PointCount() < 3 || b.PointCount() < 3 || !EndsTouch(a.GetCenter(), b.GetCenter()) ||
                    !(std::abs(a.GetRadius() - b.GetRadius()) < JoinTolerance))
                    continue;
                // Ends that meet again after the merge would close a circle
                // within the tolerance: no arc.
                const auto join = ArcJoinEnds(a, b);
                if (!join || EndsTouch(join->Start, join->End))
                    continue;
                bool counterClockwise = true;
                const double sweep = ArcSweepThroughPoint(join->Start, join->Joint, join->End, a.GetCenter(),
                                                          counterClockwise);
                if (!(sweep < LargestMergedSweep))
                    continue;
                auto arc = std::make_unique<TCADArc>(Context->Canvas);
                arc->Normal = a.Normal;
                arc->AddPoint(join->Start);
                arc->AddPoint(join->Joint);
                arc->AddPoint(join->End);
                a.CopyPropertiesTo(*arc);
                arc->RecalcBounds();
                ReplacePair(arcs[i], arcs[j], Context->Canvas->AddObject(std::move(arc)));
                merged = true;
            }
        }
    }
}

int32_t TJoinCmd::ChainPolylines()
{
    TCADCanvas& canvas = *Context->Canvas;
    int32_t chains = 0;
    // Every round takes its seed out of the working list, so the rounds end.
    while (true) {
        auto seedAt = std::find_if(FWork.begin(), FWork.end(), IsPolylineKind);
        if (seedAt == FWork.end())
            seedAt = std::find_if(FWork.begin(), FWork.end(), [this](TDrawObject* object) {
                return (IsExactly<TCADLine>(object) || IsExactly<TCADArc>(object)) && object->PointCount() >= 2 &&
                       TouchesAnother(object, FWork);
            });
        if (seedAt == FWork.end())
            return chains;
        TDrawObject* seed = *seedAt;
        if (!IsPolylineKind(seed)) {
            MarkConsumed(seed);
            FWork.erase(seedAt);
            seed = ConvertToPolyline(canvas, seed);
            if (seed == nullptr)
                continue;
            FWork.push_back(seed);
        }
        std::vector<TDrawObject*> others = FWork;
        Erase(others, seed);
        if (JoinObjectsToPolyline(canvas, seed, FWork) > 0) {
            for (TDrawObject* other : others)
                if (!Contains(FWork, other))
                    MarkConsumed(other);
            MarkConsumed(seed);
            ++chains;
            seed->RecalcBounds();
        }
        Erase(FWork, seed);
    }
}

} // namespace ordax
