// The current user coordinate system of the drawing: reading it, changing it
// as an undoable step, stepping back through its history, converting points
// and angles between screen, world and UCS, the coordinate text of the status
// bar, the normal of new planar objects, the rulers' axes and the UCS icon's
// settings.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADPolyline.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace ordax {

namespace {

constexpr double ElevationTolerance = 1e-12;
constexpr double SineTolerance = 1e-12;
constexpr int32_t UcsIconOnBit = 1;
constexpr int32_t UcsIconAtOriginBit = 2;
constexpr int32_t MinUcsIconStyle = 1;
constexpr int32_t MaxUcsIconStyle = 3;

} // namespace

TUcsFrame TCADCanvas::GetCurrentUcs() const { return UcsState ? UcsState->Current : TUcsFrame{}; }

TUcsFrame TCADCanvas::GetUcsFrame() const { return GetCurrentUcs(); }

TUcsTable* TCADCanvas::GetUcsTable() const
{
    return MasterCanvas != nullptr && MasterCanvas != this ? MasterCanvas->UcsTable.get() : UcsTable.get();
}

// ---- Changing the frame ------------------------------------------------------------

void TCADCanvas::UcsChanged()
{
    InvalidateView();
    NotifyModified();
    if (OnStateChanged)
        OnStateChanged(*this, CanvasState);
    if (OnUcsChanged)
        OnUcsChanged(*this);
}

void TCADCanvas::SetUcs(const TUcsFrame& frame, bool pushHistory)
{
    auto before = std::make_unique<TUcsState>();
    before->Assign(*UcsState);
    UcsState->SetCurrent(frame, pushHistory);
    RecordUcsChange(*before);
    UcsChanged();
}

bool TCADCanvas::UcsPrevious()
{
    auto before = std::make_unique<TUcsState>();
    before->Assign(*UcsState);
    if (!UcsState->Previous())
        return false;
    RecordUcsChange(*before);
    UcsChanged();
    return true;
}

void TCADCanvas::RecordUcsChange(const TUcsState& before)
{
    UndoManager->AddExecuted(std::make_unique<TUcsChangeCommand>(before, *UcsState, [this](const TUcsState& state) {
        UcsState->Assign(state);
        UcsChanged();
    }));
}

// ---- Conversions -------------------------------------------------------------------

void TCADCanvas::ScreenToUcsPlane(TPoint3D& world, const TPoint& screen) const
{
    world = ScreenToWorld(screen);
    const TUcsFrame ucs = GetCurrentUcs();
    const double elevation = DrawingVars->Elevation;
    if (IsUcsFramePlan(ucs) && std::abs(ucs.Origin.z + elevation) < ElevationTolerance)
        return;
    // The pick ray: straight down in the plan view, along the camera's view
    // direction in the 3D view.
    TPoint3D direction{0.0, 0.0, 1.0};
    if (Is3DView) {
        const auto& m = Camera.ViewMatrix.m;
        direction = TPoint3D{m[2][0], m[2][1], m[2][2]};
    }
    world = ProjectToUcsPlane(ucs, elevation, world, direction);
}

void TCADCanvas::WorldToUcs(TPoint3D& p, const TPoint3D& world) const { p = WcsToUcs(GetCurrentUcs(), world); }

void TCADCanvas::UcsToWorld(TPoint3D& p, const TPoint3D& ucs) const { p = UcsToWcs(GetCurrentUcs(), ucs); }

double TCADCanvas::GetUcsRotation() const { return UcsFrameRotation(GetCurrentUcs()); }

double TCADCanvas::WorldAngleToUcs(double angle) const { return angle - GetUcsRotation(); }

void TCADCanvas::GetSnapFrame(TUcsFrame& frame) const
{
    frame = GetCurrentUcs();
    const TDraftingSettings s = DrawingVars->GetDraftingSettings();
    if (s.snapAng != 0.0 || s.snapBaseX != 0.0 || s.snapBaseY != 0.0)
        frame = RotateUcsFrameAboutZAt(frame, s.snapAng, TPoint2D{s.snapBaseX, s.snapBaseY});
}

void TCADCanvas::GetInputFrame(TCoordInputContext& context) const
{
    InitCoordInputContext(context);
    context.Ucs = GetCurrentUcs();
    context.AngBase = DrawingVars->AngBase;
    context.AngDir = DrawingVars->AngDir;
    context.AUnits = DrawingVars->AUnits;
}

// ---- Status bar, new objects and rulers ----------------------------------------------

std::string TCADCanvas::FormatCoordinates(const TPoint3D& world) const
{
    const TUcsFrame ucs = GetCurrentUcs();
    const TPoint3D p = WcsToUcs(ucs, world);
    std::string text = "X: " + FormatDistance(p.x) + "  Y: " + FormatDistance(p.y);
    if (!IsWorldUcsFrame(ucs))
        text += ucs.Name.empty() ? "  [UCS]" : "  [UCS: " + ucs.Name + "]";
    return text;
}

void TCADCanvas::ApplyUcsNormal(TDrawObject* object) const
{
    const TUcsFrame ucs = GetCurrentUcs();
    if (object == nullptr || IsUcsFramePlan(ucs))
        return;
    const TPoint3D& z = ucs.ZAxis;
    if (auto* circle = dynamic_cast<TCADCircle*>(object))
        circle->SetNormal(z.x, z.y, z.z);
    else if (auto* arc = dynamic_cast<TCADArc*>(object))
        arc->SetNormal(z);
    else if (auto* polyline = dynamic_cast<TCADPolyline*>(object))
        polyline->SetNormal(z);
}

bool TCADCanvas::RulersFollowUcs() const
{
    return RulerVisible() && !Is3DView && ViewPlane() == vpXY && ViewTwist() == 0.0 &&
           !IsWorldUcsFrame(GetCurrentUcs());
}

bool TCADCanvas::GetRulerAxes(double& c1, double& c2, double& c3, double& c4) const
{
    TViewportParams params;
    GetViewParams(params);
    const double a = GetUcsRotation() + params.ViewTwist;
    if (a == 0.0 || ViewPlane() != vpXY) {
        c1 = 1.0;
        c2 = 0.0;
        c3 = 0.0;
        c4 = -1.0;
        return false;
    }
    const double c = std::cos(a);
    const double s = std::sin(a);
    c1 = c;
    c2 = -s;
    c3 = -s;
    c4 = -c;
    return std::abs(s) > SineTolerance || c < 0.0;
}

// ---- UCS icon settings -----------------------------------------------------------------

int32_t TCADCanvas::GetUcsIconFlags() const
{
    return (UCSIconVisible() ? UcsIconOnBit : 0) | (UCSIconAtOrigin() ? UcsIconAtOriginBit : 0);
}

void TCADCanvas::SetUcsIconFlags(int32_t flags)
{
    if (flags == GetUcsIconFlags())
        return;
    SetUCSIconVisible((flags & UcsIconOnBit) != 0);
    SetUCSIconAtOrigin((flags & UcsIconAtOriginBit) != 0);
    InvalidateView();
}

void TCADCanvas::SetUcsIconColourMode(bool on)
{
    UcsIconColourMode = on;
    InvalidateView();
}

void TCADCanvas::SetUcsIconModelColour(TGraphicsColor colour)
{
    UCSGizmo->ModelColor = int32_t(colour);
    InvalidateView();
}

void TCADCanvas::SetUcsIconLayoutColour(TGraphicsColor colour)
{
    UCSGizmo->LayoutColor = int32_t(colour);
    InvalidateView();
}

TGraphicsColor TCADCanvas::UcsIconColour() const
{
    if (!UcsIconColourMode)
        return DefaultUcsIconColour;
    return TGraphicsColor(OwnLayout() != nullptr ? UCSGizmo->LayoutColor : UCSGizmo->ModelColor);
}

int32_t TCADCanvas::GetUcsIconStyle() const { return UCSGizmo->IconStyle; }

void TCADCanvas::SetUcsIconStyle(int32_t style)
{
    UCSGizmo->IconStyle = std::clamp(style, MinUcsIconStyle, MaxUcsIconStyle);
    InvalidateView();
}

} // namespace ordax
