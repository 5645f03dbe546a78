// Drafting variables and view properties of the canvas. Most drafting
// variables live in the drawing variables: the notifying ones go through
// their setters (whose change event repaints), the plain ones are stored
// directly without an event. View settings live in the canvas, the UCS gizmo
// and the view cube.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "platform/Exception.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;
constexpr double TwistSnap = 1e-10;
constexpr double MinFOV = 5.0;
constexpr double MaxFOV = 175.0;
constexpr int32_t MinNorthArrowSize = 24;
constexpr int32_t MaxNorthArrowSize = 120;
constexpr int32_t PolarTrackingBit = 8;
constexpr double MinGridSize = 1e-9;
constexpr double GridUnitTolerance = 1e-12;
constexpr int32_t MinRulerSize = 16;
constexpr int32_t MaxRulerSize = 64;
constexpr int32_t MaxPickAdd = 3;
constexpr int32_t MaxPickAuto = 7;

// Stores a plain drawing variable when it lies in the accepted range;
// other values are ignored.
void StoreInRange(int32_t& field, int32_t value, int32_t low, int32_t high)
{
    if (value >= low && value <= high)
        field = value;
}

} // namespace

// ---- Drafting variables -----------------------------------------------------

double TCADCanvas::LtScale() const { return DrawingVars->LtScale(); }
void TCADCanvas::SetLtScale(double value) { DrawingVars->SetLtScale(value); }
double TCADCanvas::CELTScale() const { return DrawingVars->CELTScale(); }
void TCADCanvas::SetCELTScale(double value) { DrawingVars->SetCELTScale(value); }
int32_t TCADCanvas::MSLTScale() const { return DrawingVars->MSLTScale(); }
void TCADCanvas::SetMSLTScale(int32_t value) { DrawingVars->SetMSLTScale(value); }
TPointStyle TCADCanvas::PointStyle() const { return DrawingVars->PointStyle(); }
void TCADCanvas::SetPointStyle(TPointStyle value) { DrawingVars->SetPointStyle(value); }
double TCADCanvas::PointSize() const { return DrawingVars->PointSize(); }
void TCADCanvas::SetPointSize(double value) { DrawingVars->SetPointSize(value); }
double TCADCanvas::TextHeight() const { return DrawingVars->TextHeight(); }
void TCADCanvas::SetTextHeight(double value) { DrawingVars->SetTextHeight(value); }
double TCADCanvas::DimScale() const { return DrawingVars->DimScale(); }
void TCADCanvas::SetDimScale(double value) { DrawingVars->SetDimScale(value); }
TGraphicsColor TCADCanvas::CurrentColor() const { return DrawingVars->CurrentColor(); }
void TCADCanvas::SetCurrentColor(TGraphicsColor value) { DrawingVars->SetCurrentColor(value); }
TLineType TCADCanvas::CurrentLinetype() const { return DrawingVars->CurrentLinetype(); }
void TCADCanvas::SetCurrentLinetype(TLineType value) { DrawingVars->SetCurrentLinetype(value); }
int32_t TCADCanvas::LineWidth() const { return DrawingVars->CurrentLineWidth(); }
void TCADCanvas::SetLineWidth(int32_t value) { DrawingVars->SetCurrentLineWidth(value); }

int32_t TCADCanvas::InsUnits() const { return DrawingVars->InsUnits; }
void TCADCanvas::SetInsUnits(int32_t value) { DrawingVars->InsUnits = value; }
int32_t TCADCanvas::LUnits() const { return DrawingVars->LUnits; }
void TCADCanvas::SetLUnits(int32_t value) { StoreInRange(DrawingVars->LUnits, value, 1, 5); }
int32_t TCADCanvas::LUprec() const { return DrawingVars->LUprec; }
void TCADCanvas::SetLUprec(int32_t value) { StoreInRange(DrawingVars->LUprec, value, 0, 8); }
int32_t TCADCanvas::AUnits() const { return DrawingVars->AUnits; }
void TCADCanvas::SetAUnits(int32_t value) { StoreInRange(DrawingVars->AUnits, value, 0, 4); }
int32_t TCADCanvas::AUprec() const { return DrawingVars->AUprec; }
void TCADCanvas::SetAUprec(int32_t value) { StoreInRange(DrawingVars->AUprec, value, 0, 8); }
double TCADCanvas::AngBase() const { return DrawingVars->AngBase; }
void TCADCanvas::SetAngBase(double value) { DrawingVars->AngBase = value; }
int32_t TCADCanvas::AngDir() const { return DrawingVars->AngDir; }
void TCADCanvas::SetAngDir(int32_t value) { DrawingVars->AngDir = value; }
int32_t TCADCanvas::Measurement() const { return DrawingVars->Measurement; }
void TCADCanvas::SetMeasurement(int32_t value) { DrawingVars->Measurement = value; }
int32_t TCADCanvas::UnitMode() const { return DrawingVars->UnitMode; }
void TCADCanvas::SetUnitMode(int32_t value) { DrawingVars->UnitMode = value; }
int32_t TCADCanvas::LimCheck() const { return DrawingVars->LimCheck; }
void TCADCanvas::SetLimCheck(int32_t value) { DrawingVars->LimCheck = value; }

TLinetypeList& TCADCanvas::LinetypeList() const
{
    return DrawingVars->RootLinetypes();
}

// ---- View properties ----------------------------------------------------------

void TCADCanvas::SetBackgroundColor(TGraphicsColor value)
{
    if (value == FBackgroundColor)
        return;
    FBackgroundColor = value;
    RedrawView();
}

void TCADCanvas::SetViewPlane(TViewPlane value)
{
    if (value == FViewPlane)
        return;
    FViewPlane = value;
    RedrawView();
}

void TCADCanvas::SetViewTwist(double value)
{
    if (value == FViewTwist)
        return;
    double twist = value;
    if (std::isfinite(twist)) {
        twist = std::fmod(twist, TwoPi); // one step instead of a loop per turn
        if (twist < 0.0)
            twist += TwoPi;
        if (twist >= TwoPi)
            twist -= TwoPi;
        if (std::fabs(twist) < TwistSnap || std::fabs(TwoPi - twist) < TwistSnap)
            twist = 0.0;
    } else {
        twist = 0.0;
    }
    FViewTwist = twist;
    update();
}

void TCADCanvas::SetProjection(TProjectionMode value)
{
    if (value == FProjection)
        return;
    FProjection = value;
    update();
}

void TCADCanvas::SetFOV(double value)
{
    const double clamped = std::clamp(value, MinFOV, MaxFOV);
    if (clamped == FFOV)
        return;
    FFOV = clamped;
    update();
}

void TCADCanvas::SetGridVisible(bool value)
{
    if (value == FGridVisible)
        return;
    FGridVisible = value;
    if (OnStateChanged)
        OnStateChanged(*this, CanvasState);
    RedrawView();
}

void TCADCanvas::SetGridStyle(TGridStyle value)
{
    if (value == FGridStyle)
        return;
    FGridStyle = value;
    if (FGridVisible)
        RedrawView();
}

void TCADCanvas::SetOrthoMode(bool value)
{
    if (value == FOrthoMode)
        return;
    FOrthoMode = value;
    DrawingVars->OrthoMode = value;
    if (value) {
        TDraftingSettings settings = DrawingVars->GetDraftingSettings();
        settings.autoSnap &= ~PolarTrackingBit;
        DrawingVars->SetDraftingSettings(settings);
        TrackHit = TTrackHit{};
    }
    if (OnStateChanged)
        OnStateChanged(*this, CanvasState);
    update();
}

bool TCADCanvas::UCSIconVisible() const { return UCSGizmo->Visible; }

void TCADCanvas::SetUCSIconVisible(bool value)
{
    if (value == UCSGizmo->Visible)
        return;
    UCSGizmo->Visible = value;
    update();
}

bool TCADCanvas::UCSIconAtOrigin() const { return UCSGizmo->AtOrigin; }

void TCADCanvas::SetUCSIconAtOrigin(bool value)
{
    if (value == UCSGizmo->AtOrigin)
        return;
    UCSGizmo->AtOrigin = value;
    update();
}

int32_t TCADCanvas::UCSIconSize() const { return UCSGizmo->Size(); }

void TCADCanvas::SetUCSIconSize(int32_t value)
{
    if (value == UCSGizmo->Size())
        return;
    UCSGizmo->SetSize(value);
    update();
}

TUCSGizmoCorner TCADCanvas::UCSGizmoCorner() const { return UCSGizmo->Corner; }

void TCADCanvas::SetUCSGizmoCorner(TUCSGizmoCorner value)
{
    if (value == UCSGizmo->Corner)
        return;
    UCSGizmo->Corner = value;
    update();
}

uint8_t TCADCanvas::UCSGizmoBgOpacity() const { return UCSGizmo->BackgroundOpacity; }

void TCADCanvas::SetUCSGizmoBgOpacity(uint8_t value)
{
    if (value == UCSGizmo->BackgroundOpacity)
        return;
    UCSGizmo->BackgroundOpacity = value;
    update();
}

bool TCADCanvas::ViewCubeVisible() const { return ViewCube->Visible; }

void TCADCanvas::SetViewCubeVisible(bool value)
{
    if (value == ViewCube->Visible)
        return;
    ViewCube->Visible = value;
    update();
}

TViewCubeCorner TCADCanvas::ViewCubeCorner() const { return ViewCube->Corner; }

void TCADCanvas::SetViewCubeCorner(TViewCubeCorner value)
{
    if (value == ViewCube->Corner)
        return;
    ViewCube->Corner = value;
    update();
}

int32_t TCADCanvas::ViewCubeSize() const { return ViewCube->Size; }

void TCADCanvas::SetViewCubeSize(int32_t value)
{
    if (value == ViewCube->Size)
        return;
    ViewCube->Size = value;
    update();
}

void TCADCanvas::SetNorthArrowVisible(bool value)
{
    if (value == FNorthArrowVisible)
        return;
    FNorthArrowVisible = value;
    update();
}

void TCADCanvas::SetNorthArrowStyle(TNorthArrowStyle value)
{
    if (value == FNorthArrowStyle)
        return;
    FNorthArrowStyle = value;
    update();
}

void TCADCanvas::SetNorthArrowCorner(TNorthArrowCorner value)
{
    if (value == FNorthArrowCorner)
        return;
    FNorthArrowCorner = value;
    update();
}

void TCADCanvas::SetNorthArrowSize(int32_t value)
{
    const int32_t clamped = std::clamp(value, MinNorthArrowSize, MaxNorthArrowSize);
    if (clamped == FNorthArrowSize)
        return;
    FNorthArrowSize = clamped;
    update();
}

void TCADCanvas::SetNorthArrowColor(TGraphicsColor value)
{
    if (value == FNorthArrowColor)
        return;
    FNorthArrowColor = value;
    update();
}

// ---- Grid, snap, ruler and pick settings ---------------------------------------

void TCADCanvas::SetSnapMode(bool value)
{
    if (value == FSnapMode)
        return;
    FSnapMode = value;
    DrawingVars->SnapMode = value;
    if (OnStateChanged)
        OnStateChanged(*this, CanvasState);
    InvalidateView();
}

void TCADCanvas::SetGridSize(double value)
{
    // A spacing that is not a number would slip past the lower bound below
    // and leave the grid and grid snap without a size.
    if (!std::isfinite(value))
        throw Exception("The grid spacing must be a finite number.");
    const double size = std::max(value, MinGridSize);
    if (size == FGridSize)
        return;
    // The Y spacing follows the X spacing for as long as the two matched.
    TDraftingSettings settings = DrawingVars->GetDraftingSettings();
    if (std::fabs(settings.gridUnitY - FGridSize) <= GridUnitTolerance) {
        settings.gridUnitY = size;
        DrawingVars->SetDraftingSettings(settings);
    }
    FGridSize = size;
    DrawingVars->GridUnit = size;
    if (FGridVisible)
        InvalidateView();
}

void TCADCanvas::SetGridMajor(int32_t value)
{
    const int32_t major = std::max(value, 1);
    if (major == FGridMajor)
        return;
    FGridMajor = major;
    DrawingVars->GridMajor = major;
    if (FGridVisible)
        InvalidateView();
}

void TCADCanvas::SetGridText(bool value)
{
    if (value == FGridText)
        return;
    FGridText = value;
    DrawingVars->GridText = value;
    if (FGridVisible)
        InvalidateView();
}

void TCADCanvas::SetRulerVisible(bool value)
{
    if (value == FRulerVisible)
        return;
    FRulerVisible = value;
    FitViewToClient();
    RedrawView();
}

void TCADCanvas::SetRulerSize(int32_t value)
{
    const int32_t size = std::clamp(value, MinRulerSize, MaxRulerSize);
    if (size == FRulerSize)
        return;
    FRulerSize = size;
    if (FRulerVisible) {
        FitViewToClient();
        RedrawView();
    }
}

void TCADCanvas::SetRulerOpacity(uint8_t value)
{
    if (value == FRulerOpacity)
        return;
    FRulerOpacity = value;
    if (FRulerVisible)
        RedrawView();
}

void TCADCanvas::SetPickAdd(int32_t value) { FPickAdd = std::clamp(value, 0, MaxPickAdd); }

void TCADCanvas::SetPickAuto(int32_t value) { FPickAuto = std::clamp(value, 0, MaxPickAuto); }

} // namespace ordax
