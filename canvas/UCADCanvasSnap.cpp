// Object snap while pointing (the search the canvas runs, Tab cycling,
// deferred tangent and perpendicular snaps, temporary overrides), object-snap
// tracking with its acquired points, extension and parallel directions, the
// tracking solve, point filters and the drafting switches.

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"

#include "canvas/UCADCanvasOwned.h"
#include "platform/TickCount.h"
#include "canvas/UObjectSnap.h"
#include "canvas/USnapCurves.h"
#include "canvas/USnapCycling.h"
#include "canvas/USnapGeometry.h"
#include "core/model/UPickCache.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

// Bits of the drafting settings' auto-snap word.
constexpr int32_t AutoSnapPolar = 8;
constexpr int32_t AutoSnapTracking = 16;
// Bits of the polar mode word.
constexpr int32_t PolarModeTrackAlongPolar = 2;
constexpr int32_t PolarModeAdditionalAngles = 4;
constexpr int32_t PolarModeShiftToAcquire = 8;

constexpr size_t MaxTrackPoints = 7;
constexpr double SamePointTolerance = 1e-9;
constexpr double SameAngleTolerance = 1e-6;
constexpr double MinViewScale = 1e-12;
const TPoint NoSnapScreenPos{-100000, -100000};


bool ToolChainsPoints(TDrawTool tool)
{
    return tool == dtPolyline || tool == dtSpline || tool == dtTSLine || tool == dtMultiline || tool == dt3DPolyline;
}

void AppendCapped(TTrackRayArray& rays, TTrackRay ray)
{
    if (rays.size() >= MaxTrackPoints)
        rays.erase(rays.begin());
    rays.push_back(std::move(ray));
}

const char* PointFilterPrompt(int32_t mode)
{
    static const char* const Prompts[] = {"",
                                          "_tt Specify temporary OTRACK point:",
                                          "_from Base point:",
                                          "_m2p First point of mid:",
                                          ".X of",
                                          ".Y of",
                                          ".Z of",
                                          ".XY of",
                                          ".XZ of",
                                          ".YZ of"};
    return mode >= 1 && mode <= 9 ? Prompts[mode] : "";
}

} // namespace

// ---- The snap search -------------------------------------------------------------

void TCADCanvas::SnapSearchArguments(const TPoint& mouse, TOsnapQuery& query, TCanvasRefList& candidates,
                                     bool withBasePoint)
{
    GetViewParams(query.View);
    query.CursorScreen = mouse;
    query.CursorWorld = ScreenToWorld(mouse);
    const double scale = std::max(View.ScaleX, 1e-4);
    query.WorldTol = OsnapAperture / scale;
    query.ApertureSq = double(OsnapAperture) * OsnapAperture;
    query.Modes = OsnapTypes;
    QueryAtWorld(query.CursorWorld, query.WorldTol + PickOverhang, &candidates);
    query.Candidates = &candidates;
    query.Exclude = GripDragging ? GripObject : nullptr;
    query.ExcludeVertex = GripDragging ? GripIndex : -1;
    TDrawObject* tool = ToolObject();
    query.InProgress = tool;
    query.IncludeInProgress = tool != nullptr && tool->PointCount() > 0 && ToolChainsPoints(CurrentTool());
    query.HasBasePoint = withBasePoint && !GripDragging && GetTrackingBasePoint(query.BasePoint);
}

void TCADCanvas::UpdateObjectSnap(const TPoint& mouse)
{
    if (SnapCycleIndex >= 0) {
        const double dx = mouse.X - SnapCycleStart.X, dy = mouse.Y - SnapCycleStart.Y;
        if (OsnapEnabled && dx * dx + dy * dy <= double(OsnapAperture) * OsnapAperture)
            return;
        ResetSnapCycle();
    }
    DeferredCandidate = false;
    DeferredSolved = false;
    if (!OsnapEnabled) {
        ResetOsnapResult(SnapResult);
        return;
    }
    TOsnapQuery query;
    TCanvasRefList candidates;
    SnapSearchArguments(mouse, query, candidates, true);
    FindObjectSnap(SnapResult, query);
    const int32_t modes3D = DrawingVars->GetDraftingSettings().os3DMode;
    if (!SnapResult.Valid && (modes3D & Osnap3DOff) == 0)
        Find3DObjectSnap(SnapResult, mouse, query.View, query.ApertureSq, modes3D, &candidates, query.Exclude);
    if (!SnapResult.Valid && !GripDragging && ((DeferredSnapEnabled && !query.HasBasePoint) || DeferredLatched)) {
        TDeferredSnap snap;
        TPoint3D point;
        if (FindDeferredSnap(query.CursorWorld, query.WorldTol, OsnapTypes, &candidates, nullptr, snap, point)) {
            if (!DeferredLatched) {
                DeferredCandidate = true;
                DeferredCandidateSnap = snap;
                SnapResult.Point = point;
                SnapResult.SnapType = TOsnapType(snap.Kind);
            } else {
                TPoint3D first, second;
                if (ResolveDeferredPair(DeferredLatchedSnap, snap, first, second)) {
                    DeferredSolved = true;
                    DeferredSolvedPoint = first;
                    SnapResult.Point = second;
                    SnapResult.SnapType = TOsnapType(snap.Kind);
                }
            }
        }
    }
    if (DeferredCandidate || DeferredSolved) {
        SnapResult.ScreenPos = WorldToScreen(SnapResult.Point);
        SnapResult.Valid = true;
    }
}

bool TCADCanvas::CycleSnapCandidate()
{
    if (!OsnapEnabled || !IsPointInputActive())
        return false;
    if (SnapCycleIndex < 0) {
        TOsnapQuery query;
        TCanvasRefList candidates;
        SnapSearchArguments(LastMousePoint, query, candidates, true);
        CollectSnapCandidates(SnapCandidates, query);
        if (SnapCandidates.size() < 2) {
            SnapCandidates.clear();
            return false;
        }
        SnapCycleIndex = 0;
        if (SnapResult.Valid)
            for (size_t i = 0; i < SnapCandidates.size(); ++i)
                if (SnapCandidates[i].ScreenPos.X == SnapResult.ScreenPos.X &&
                    SnapCandidates[i].ScreenPos.Y == SnapResult.ScreenPos.Y) {
                    SnapCycleIndex = int32_t((i + 1) % SnapCandidates.size());
                    break;
                }
        SnapCycleStart = LastMousePoint;
    } else {
        SnapCycleIndex = (SnapCycleIndex + 1) % int32_t(SnapCandidates.size());
    }
    SnapResult = SnapCandidates[size_t(SnapCycleIndex)];
    CursorWorld = SnapResult.Point;
    DeferredCandidate = false;
    DeferredSolved = false;
    InvalidateView();
    return true;
}

void TCADCanvas::ResetSnapCycle()
{
    SnapCycleIndex = -1;
    SnapCandidates.clear();
}

// ---- Deferred snaps -----------------------------------------------------------------

void TCADCanvas::EnableDeferredSnap(bool value)
{
    DeferredSnapEnabled = value;
    if (!value)
        DeferredCandidate = false;
}

bool TCADCanvas::LatchDeferredSnap()
{
    if (!DeferredSnapEnabled || !DeferredCandidate || !SnapResult.Valid)
        return false;
    DeferredLatched = true;
    DeferredLatchedSnap = DeferredCandidateSnap;
    DeferredCandidate = false;
    return true;
}

bool TCADCanvas::ResolveDeferredSnap(const TPoint3D& p, TPoint3D& resolved)
{
    resolved = p;
    if (!DeferredLatched)
        return false;
    if (DeferredSolved && std::abs(p.x - SnapResult.Point.x) <= SamePointTolerance &&
        std::abs(p.y - SnapResult.Point.y) <= SamePointTolerance) {
        resolved = DeferredSolvedPoint;
        return true;
    }
    return ordax::ResolveDeferredSnap(DeferredLatchedSnap, p, resolved);
}

void TCADCanvas::ClearDeferredSnap()
{
    DeferredLatched = false;
    DeferredCandidate = false;
    DeferredSolved = false;
}

// ---- Tracking --------------------------------------------------------------------------

bool TCADCanvas::DwellFires(const std::string& key, std::string& dwellKey, uint64_t& dwellStart, bool& dwellFired)
{
    if (key.empty()) {
        dwellKey.clear();
        dwellFired = false;
        return false;
    }
    const uint64_t now = TickCount64();
    if (key != dwellKey) {
        dwellKey = key;
        dwellStart = now;
        dwellFired = false;
    }
    if (dwellFired || now - dwellStart < uint64_t(std::max(TrackDwellMs, 0)))
        return false;
    dwellFired = true;
    return true;
}

void TCADCanvas::AcquireTrackingPoints(const TPoint& mouse, const TPoint3D& p, TShiftState shift)
{
    if (!OsnapEnabled || View.ScaleX < MinViewScale)
        return;
    const TDraftingSettings s = DrawingVars->GetDraftingSettings();
    std::string key;
    if (IsObjectSnapTrackingOn() && SnapResult.Valid &&
        (HasShiftState(shift, ssShift) || (s.polarMode & PolarModeShiftToAcquire) == 0))
        key = fmt::format("{:.6f}|{:.6f}", SnapResult.Point.x, SnapResult.Point.y);
    if (DwellFires(key, DwellKey, DwellStart, DwellFired)) {
        const TPoint3D at = SnapResult.Point;
        const auto known = std::find_if(AcquiredPoints.begin(), AcquiredPoints.end(), [&](const TTrackRay& r) {
            return std::abs(r.Origin.x - at.x) <= SamePointTolerance && std::abs(r.Origin.y - at.y) <= SamePointTolerance;
        });
        if (known != AcquiredPoints.end()) {
            AcquiredPoints.erase(known);
        } else {
            TTrackRay ray;
            InitTrackRay(ray, trkObjectSnap, at, 0.0, OsnapTypeName(SnapResult.SnapType));
            AppendCapped(AcquiredPoints, std::move(ray));
        }
    }
    if (HasOsnap(OsnapTypes, ostExtension) || HasOsnap(OsnapTypes, ostParallel))
        AcquireEdgeTracking(mouse, p);
}

void TCADCanvas::AcquireEdgeTracking(const TPoint& mouse, const TPoint3D& p)
{
    TCanvasRefList near;
    QueryAtScreen(mouse, OsnapAperture, &near);
    const TDrawObject* edge = nullptr;
    // A spline-fit polyline's vertices are the frame of its curve, not edges
    // one could extend or run parallel to; a curve fit's vertices lie on it.
    for (const TDrawObject* obj : near) {
        const auto* polyline = dynamic_cast<const TCADPolyline*>(obj);
        if (obj->PointCount() > 1 &&
            (dynamic_cast<const TCADLine*>(obj) != nullptr || (polyline != nullptr && !polyline->SplineFlag))) {
            edge = obj;
            break;
        }
    }
    std::string key;
    int32_t segment = -1, endVertex = -1;
    if (edge != nullptr) {
        const int32_t n = edge->PointCount();
        double best = 1e300, t;
        for (int32_t i = 0; i + 1 < n; ++i) {
            const double d = DistanceToSegment(p, edge->GetPoint(i), edge->GetPoint(i + 1), t);
            if (d < best) {
                best = d;
                segment = i;
            }
        }
        const double aperture = OsnapAperture / View.ScaleX;
        if (segment == 0 && Distance2D(p, edge->GetPoint(0)) <= aperture)
            endVertex = 0;
        else if (segment == n - 2 && Distance2D(p, edge->GetPoint(n - 1)) <= aperture)
            endVertex = n - 1;
        if (HasOsnap(OsnapTypes, ostExtension) && endVertex >= 0)
            key = fmt::format("E{}|{}", static_cast<const void*>(edge), endVertex);
        else if (HasOsnap(OsnapTypes, ostParallel))
            key = fmt::format("P{}|{}", static_cast<const void*>(edge), segment);
    }
    if (!DwellFires(key, EdgeDwellKey, EdgeDwellStart, EdgeDwellFired))
        return;
    if (key[0] == 'E') {
        const TPoint3D end = edge->GetPoint(endVertex);
        const TPoint3D neighbour = edge->GetPoint(endVertex == 0 ? 1 : endVertex - 1);
        if (Distance2D(end, neighbour) > GeomEpsilon) {
            TTrackRay ray;
            InitTrackRay(ray, trkExtension, end, std::atan2(end.y - neighbour.y, end.x - neighbour.x) * DegreesPerRadian,
                         TrackLabelExtension);
            AppendCapped(ExtensionRays, std::move(ray));
        }
        return;
    }
    const TPoint3D a = edge->GetPoint(segment), b = edge->GetPoint(segment + 1);
    double angle = std::fmod(std::atan2(b.y - a.y, b.x - a.x) * DegreesPerRadian, 180.0);
    if (angle < 0.0)
        angle += 180.0;
    if (angle >= 180.0)
        angle = 0.0;
    const bool known = std::any_of(ParallelAngles.begin(), ParallelAngles.end(),
                                   [&](double v) { return std::abs(v - angle) <= SameAngleTolerance; });
    if (!known)
        ParallelAngles.push_back(angle);
}

void TCADCanvas::SolveTracking(bool usePolar, const TPoint3D& base, double baseAngle, bool relative)
{
    if (View.ScaleX < MinViewScale)
        return;
    const TDraftingSettings s = DrawingVars->GetDraftingSettings();
    const TPoint3D p = CursorWorld;
    const double aperture = OsnapAperture / View.ScaleX;
    const std::string additional = (s.polarMode & PolarModeAdditionalAngles) != 0 ? s.polarAddAng : std::string();
    const double ucsAngle = GetUcsRotation() * DegreesPerRadian;
    TTrackRayArray rays;
    double angle;
    if (usePolar && IsPolarOn() && SnapPolarAngle(base, p, s.polarAng, additional, baseAngle, angle)) {
        TTrackRay ray;
        InitTrackRay(ray, trkPolar, base, angle, relative ? TrackLabelRelativePolar : TrackLabelPolar);
        ray.UseOwnBase = relative;
        ray.BaseAngle = baseAngle;
        rays.push_back(std::move(ray));
    }
    if (OsnapEnabled) {
        if (usePolar && HasOsnap(OsnapTypes, ostParallel))
            for (const double parallel : ParallelAngles)
                if (SnapPolarAngle(base, p, 180.0, "", parallel, angle)) {
                    TTrackRay ray;
                    InitTrackRay(ray, trkParallel, base, angle, TrackLabelParallel);
                    rays.push_back(std::move(ray));
                }
        if (IsObjectSnapTrackingOn() || TemporaryTracking) {
            const bool alongPolar = (s.polarMode & PolarModeTrackAlongPolar) != 0;
            for (const TTrackRay& acquired : AcquiredPoints)
                if (SnapPolarAngle(acquired.Origin, p, alongPolar ? s.polarAng : 90.0, alongPolar ? additional : "",
                                   ucsAngle, angle)) {
                    TTrackRay ray;
                    InitTrackRay(ray, trkObjectSnap, acquired.Origin, angle, acquired.Label);
                    rays.push_back(std::move(ray));
                }
        }
        if (HasOsnap(OsnapTypes, ostExtension))
            rays.insert(rays.end(), ExtensionRays.begin(), ExtensionRays.end());
    }
    if (rays.empty())
        return;
    double step = 0.0;
    if (SnapMode() && s.snapType == 1)
        step = s.polarDist > 0.0 ? s.polarDist : s.snapUnitX;
    TTrackLabelFormat format;
    InitTrackLabelFormat(format, LUnits(), LUprec(), AUnits(), AUprec());
    TrackHit = FindTrackHit(rays, p, aperture, step, ucsAngle, format);
    const bool intersecting = HasOsnap(OsnapTypes, ostIntersection) || HasOsnap(OsnapTypes, ostApparentInt);
    if (TrackHit.Found && TrackHit.RayCount == 1 && OsnapEnabled &&
        (intersecting || (SnapResult.Valid && SnapResult.SnapType == ostNearest))) {
        TCanvasRefList near;
        QueryAtWorld(p, aperture + PickOverhang, &near);
        TPoint3D crossing;
        const TTrackRay& ray = TrackHit.Rays[0];
        if (FindTrackingRayHit(ray.Origin, ray.Angle, p, aperture, &near, ToolObject(), crossing)) {
            TrackHit.Point = crossing;
            TrackHit.ObjectHit = true;
            TrackHit.Label += intersecting ? TrackLabelIntersectionSuffix : TrackLabelNearestSuffix;
        }
    }
    if (TrackHit.Found)
        CursorWorld = TrackHit.Point;
}

void TCADCanvas::TrackFromBasePoint(const TPoint3D& base)
{
    const bool relative = (DrawingVars->GetDraftingSettings().polarMode & 1) != 0 && AngleLocked;
    if (relative)
        SolveTracking(true, base, LockedAngle * DegreesPerRadian, true);
    else
        SolveTracking(true, base, GetUcsRotation() * DegreesPerRadian, false);
}

bool TCADCanvas::GetTrackingBasePoint(TPoint3D& base) const
{
    const TDrawTool tool = CurrentTool();
    const TDrawObject* object = ToolObject();
    const int32_t vertices = object != nullptr ? object->PointCount() : 0;
    if (CanvasState == cstDrawing && (tool == dtRectangle || tool == dtMText || tool == dtViewport))
        return false;
    if (DeferredLatched && vertices == 1)
        return false;
    if (CanvasState == cstDrawing && vertices > 0) {
        const bool fromFirst =
            tool == dtLine || tool == dtRectangle || tool == dtMText || tool == dtArrow || tool == dtXLine;
        base = object->GetPoint(fromFirst ? 0 : vertices - 1);
        return true;
    }
    if (PointPickActive && CommandBasePointSet && !DeferredLatched) {
        base = CommandBasePoint;
        return true;
    }
    return false;
}

bool TCADCanvas::IsPointInputActive() const { return CanvasState == cstDrawing || PointPickActive; }

void TCADCanvas::SetCommandBasePoint(bool set, const TPoint3D& p)
{
    CommandBasePointSet = set;
    CommandBasePoint = p;
    if (!set)
        AngleLocked = false;
}

void TCADCanvas::SetAngleLock(bool locked, double angle)
{
    AngleLocked = locked;
    LockedAngle = angle;
}

void TCADCanvas::SetDynamicInputHints(bool basePointShown, bool hasPoint, const TPoint3D& p, bool rectangleEntry,
                                      double rectangleAngle)
{
    DynBasePointShown = basePointShown;
    DynHasPoint = hasPoint;
    DynHintPoint = p;
    DynRectangleEntry = rectangleEntry;
    DynRectangleAngle = rectangleAngle;
}

void TCADCanvas::SetUcsPreview(int32_t step, const TPoint3D& origin, const TPoint3D& p)
{
    UcsPreviewStep = step;
    UcsPreviewOrigin = origin;
    UcsPreviewPoint = p;
    InvalidateView();
}

void TCADCanvas::ClearUcsPreview()
{
    const bool wasSet = UcsPreviewStep >= 0;
    UcsPreviewStep = -1;
    if (wasSet)
        InvalidateView();
}

void TCADCanvas::ResetTracking()
{
    TemporaryTracking = false;
    TrackHit = TTrackHit{};
    AcquiredPoints.clear();
    ExtensionRays.clear();
    ParallelAngles.clear();
    DwellKey.clear();
    EdgeDwellKey.clear();
}

// ---- Overrides and point filters ----------------------------------------------------------

void TCADCanvas::TemporaryOsnapOverride(TOsnapTypes mask, int32_t value, const std::string& message)
{
    TDraftingSettings s = DrawingVars->GetDraftingSettings();
    if (!OsnapOverrideActive) {
        SavedOsnapEnabled = OsnapEnabled;
        SavedOsnapTypes = OsnapTypes;
        SavedOsnap3DMode = s.os3DMode;
    }
    OsnapOverrideActive = true;
    if (value < 0) {
        OsnapEnabled = mask != 0;
        OsnapTypes = mask;
        s.os3DMode |= Osnap3DOff;
    } else {
        OsnapEnabled = value != 0;
        OsnapTypes = 0;
        s.os3DMode = value;
    }
    DrawingVars->SetDraftingSettings(s);
    ResetOsnapResult(SnapResult);
    LastSnapScreenPos = NoSnapScreenPos;
    if (!message.empty())
        ReportMessage(message, ColorPlain, false);
    InvalidateView();
}

void TCADCanvas::RestoreOsnapOverride()
{
    if (!OsnapOverrideActive)
        return;
    OsnapOverrideActive = false;
    OsnapEnabled = SavedOsnapEnabled;
    OsnapTypes = SavedOsnapTypes;
    TDraftingSettings s = DrawingVars->GetDraftingSettings();
    s.os3DMode = SavedOsnap3DMode;
    DrawingVars->SetDraftingSettings(s);
    ResetOsnapResult(SnapResult);
    LastSnapScreenPos = NoSnapScreenPos;
    InvalidateView();
}

void TCADCanvas::SetPointFilter(int32_t mode)
{
    PointFilter = mode;
    PointFilterStep = false;
    const std::string prompt = PointFilterPrompt(mode);
    if (!prompt.empty())
        ReportMessage(prompt, ColorPlain, false);
}

void TCADCanvas::ClearPointFilter()
{
    PointFilter = 0;
    PointFilterStep = false;
}

// ---- Drafting switches -------------------------------------------------------------------

void TCADCanvas::ReportToggle(bool on, const char* onText, const char* offText)
{
    ReportMessage(on ? onText : offText, on ? ColorOn : ColorOff, false);
}

void TCADCanvas::SetDraftingFlag(int32_t bit, bool on)
{
    TDraftingSettings s = DrawingVars->GetDraftingSettings();
    s.autoSnap = on ? (s.autoSnap | bit) : (s.autoSnap & ~bit);
    DrawingVars->SetDraftingSettings(s);
    if (!on)
        TrackHit = TTrackHit{};
}

bool TCADCanvas::IsPolarOn() const { return (DrawingVars->GetDraftingSettings().autoSnap & AutoSnapPolar) != 0; }

bool TCADCanvas::IsObjectSnapTrackingOn() const
{
    return (DrawingVars->GetDraftingSettings().autoSnap & AutoSnapTracking) != 0;
}

void TCADCanvas::TogglePolar()
{
    const bool on = !IsPolarOn();
    SetDraftingFlag(AutoSnapPolar, on);
    if (on)
        SetOrthoMode(false);
    ReportToggle(on, "<Polar on>", "<Polar off>");
    if (OnStateChanged)
        OnStateChanged(*this, CanvasState);
    InvalidateView();
}

void TCADCanvas::ToggleObjectSnapTracking()
{
    const bool on = !IsObjectSnapTrackingOn();
    SetDraftingFlag(AutoSnapTracking, on);
    if (!on)
        AcquiredPoints.clear();
    ReportToggle(on, "<Object Snap Tracking on>", "<Object Snap Tracking off>");
    if (OnStateChanged)
        OnStateChanged(*this, CanvasState);
    InvalidateView();
}

void TCADCanvas::Toggle3DOsnap()
{
    TDraftingSettings s = DrawingVars->GetDraftingSettings();
    s.os3DMode ^= Osnap3DOff;
    DrawingVars->SetDraftingSettings(s);
    ReportToggle((s.os3DMode & Osnap3DOff) == 0, "<3D Osnap on>", "<3D Osnap off>");
    InvalidateView();
}

void TCADCanvas::CycleIsoplane()
{
    TDraftingSettings s = DrawingVars->GetDraftingSettings();
    s.snapIsoPair = ((s.snapIsoPair + 1) % 3 + 3) % 3;
    DrawingVars->SetDraftingSettings(s);
    ReportMessage("<Isoplane " + IsoPlaneName(s.snapIsoPair) + ">", ColorOn, false);
    if (OnStateChanged)
        OnStateChanged(*this, CanvasState);
    InvalidateView();
}

} // namespace ordax
