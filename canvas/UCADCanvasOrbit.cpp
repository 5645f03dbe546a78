// Steering of the 3D camera by the view cube, the UCS gizmo and mouse orbit:
// animated jumps to a view, orbit, roll and the pan of a rolled view.

#include "canvas/UCADCanvas.h"

#include "core/model/UCADDrawingVars.h"
#include "core/render/UCADUcs.h"
#include "core/render/UCADViewCube.h"
#include "core/render/UGLRenderContext.h"
#include "core/render/UUCSGizmo.h"
#include "platform/TickCount.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double ViewTolerance = 1e-6;
constexpr double HomeAzimuth = 315.0;
constexpr double HomeElevation = 35.264; // the isometric view
constexpr double PlanLimit = 89.0;       // beyond this the view stays or becomes 2D

enum TViewClass : int32_t { vcNone, vcTop, vcBottom, vcFront, vcBack, vcLeft, vcRight };

bool Near(double a, double b) { return std::fabs(a - b) <= ViewTolerance; }

double WrapAzimuth(double azimuth)
{
    while (azimuth >= 360.0)
        azimuth -= 360.0;
    while (azimuth < 0.0)
        azimuth += 360.0;
    return azimuth;
}

// Orbiting needs the camera view; one already shown keeps its target unless
// that is still the origin.
void EnsureOrbitView(TCADCanvas& canvas)
{
    if (canvas.Is3DView)
        canvas.CentreCameraTarget(false);
    else
        canvas.Enter3DView();
}

} // namespace

int32_t TCADCanvas::ClassifyView(double azimuth, double elevation)
{
    if (Near(elevation, 90.0))
        return vcTop;
    if (Near(elevation, -90.0))
        return vcBottom;
    if (!Near(std::fabs(elevation), 0.0))
        return vcNone;
    const double a = azimuth - 360.0 * std::floor(azimuth / 360.0);
    if (a < ViewTolerance || a > 360.0 - ViewTolerance)
        return vcFront;
    if (Near(a, 180.0))
        return vcBack;
    if (Near(a, 270.0))
        return vcLeft;
    if (Near(a, 90.0))
        return vcRight;
    return vcNone;
}

void TCADCanvas::AnimateToView(double azimuth, double elevation)
{
    const int32_t newClass = ClassifyView(azimuth, elevation);
    const int32_t oldClass = ViewAnimating ? ClassifyView(ViewAnimFinalAzimuth, ViewAnimTo.Elevation)
                             : Is3DView    ? ClassifyView(Camera.Azimuth, Camera.Elevation)
                                           : int32_t(vcTop);
    if (newClass != oldClass)
        ApplyViewToUcs(newClass);
    if (elevation > -PlanLimit && elevation < PlanLimit) {
        EnsureOrbitView(*this);
    }
    Camera.Roll = 0.0;
    UpdateCameraMatrix(Camera);

    ViewAnimating = true;
    ViewAnimStart = TickCount64();
    ViewAnimDuration = ViewAnimDurationMs;
    ViewAnimFrom = TViewAngles{Camera.Azimuth, Camera.Elevation};
    const double delta = azimuth - Camera.Azimuth;
    ViewAnimTo = TViewAngles{Camera.Azimuth + delta - 360.0 * std::nearbyint(delta / 360.0), elevation};
    ViewAnimFinalAzimuth = azimuth;
    InvalidateView();
}

void TCADCanvas::ApplyViewToUcs(int32_t viewClass)
{
    if (!UcsOrthoFlag || !UcsState || viewClass < vcTop || viewClass > vcRight)
        return;
    // View classes number the principal views as the orthographic UCS
    // types do.
    UcsState->SetCurrent(MakeOrthoUcsFrame(TUcsFrame{}, viewClass, 0.0), true);
    InvalidateView();
}

void TCADCanvas::DrawUcsGizmo3D()
{
    if (!Is3DView || !UCSGizmo || !UCSGizmo->Visible || !GLRenderContext)
        return;
    constexpr int32_t InCorner = -1;
    UCSGizmo->Draw(&GLRenderContext->GlyphAtlas(), Camera, true, width(), height(), 0, 0.0, InCorner, InCorner);
}

void TCADCanvas::ViewCubeHome() { AnimateToView(HomeAzimuth, HomeElevation); }

void TCADCanvas::OrbitBy(double deltaAzimuth, double deltaElevation)
{
    EnsureOrbitView(*this);
    Camera.Azimuth = WrapAzimuth(Camera.Azimuth + deltaAzimuth);
    Camera.Elevation = std::clamp(Camera.Elevation + deltaElevation, -90.0, 90.0);
    UpdateCameraMatrix(Camera);
    InvalidateView();
}

void TCADCanvas::RollBy(double deltaRoll)
{
    EnsureOrbitView(*this);
    const double roll = Camera.Roll + deltaRoll;
    Camera.Roll = roll - 360.0 * std::nearbyint(roll / 360.0);
    UpdateCameraMatrix(Camera);
    InvalidateView();
}

void TCADCanvas::ScreenDeltaToViewPan(double dx, double dy, double& panX, double& panY) const
{
    const double r = Camera.Roll * std::numbers::pi / 180.0;
    panX = -(dy * std::sin(r) + dx * std::cos(r)) / 2.0;
    panY = (dy * std::cos(r) - dx * std::sin(r)) / 2.0;
}

void TCADCanvas::ConnectViewSteering()
{
    ViewCube->OnSetView = [this](double azimuth, double elevation) { AnimateToView(azimuth, elevation); };
    ViewCube->OnOrbit = [this](double deltaAzimuth, double deltaElevation) { OrbitBy(deltaAzimuth, deltaElevation); };
    ViewCube->OnHome = [this](TViewCube&) { ViewCubeHome(); };
    ViewCube->OnRoll = [this](double angle) { RollBy(angle); };
    UCSGizmo->OnSetView = ViewCube->OnSetView;
    UCSGizmo->OnOrbit = ViewCube->OnOrbit;
}

} // namespace ordax
