// The 3D view of the canvas: entering it from the plan view, turning the
// camera to given angles, named-view cameras, back to the plan view, and the
// walk mode that moves the eye with the keyboard on a 16 ms timer.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "platform/TickCount.h"

#include <QTimer>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double PlanElevation = 90.0;
constexpr double PlanAngleTolerance = 1e-9;
constexpr double ScaleTolerance = 1e-30;
constexpr double MillisecondsPerSecond = 1000.0;

} // namespace

void TCADCanvas::Enter3DView()
{
    EnsureRenderer3D();
    if (GL3Ready)
        DocumentIndex->InvalidateKinds();
    if (!GL3DRenderContext)
        GL3DRenderContext = std::make_unique<TGL3DRC>();
    const bool fromPlan = !Is3DView;
    Is3DView = true;
    CentreCameraTarget(false);
    if (fromPlan) {
        FitView3D();
        Zoom3D = View.ScaleX > ScaleTolerance ? View.ScaleX : 1.0;
    } else if (!(Zoom3D > ScaleTolerance)) {
        Zoom3D = View.ScaleX > ScaleTolerance ? View.ScaleX : 1.0;
    }
    UpdateCameraMatrix(Camera);
    InvalidateView();
}

void TCADCanvas::SetView3D(double azimuth, double elevation)
{
    Camera.Roll = 0.0;
    Camera.Azimuth = azimuth;
    Camera.Elevation = std::clamp(elevation, -PlanElevation, PlanElevation);
    if (std::fabs(azimuth) < PlanAngleTolerance && std::fabs(Camera.Elevation - PlanElevation) < PlanAngleTolerance) {
        // The plan camera exactly, not a hair's breadth off it.
        Is3DView = false;
        Camera.Azimuth = 0.0;
        Camera.Elevation = PlanElevation;
        CentreCameraTarget(false);
        UpdateCameraMatrix(Camera);
        ViewportChanged();
    } else if (Is3DView) {
        CentreCameraTarget(false);
        UpdateCameraMatrix(Camera);
    } else {
        Enter3DView();
    }
    InvalidateView();
}

void TCADCanvas::ResetToPlanView()
{
    Is3DView = false;
    Camera.Azimuth = 0.0;
    Camera.Elevation = PlanElevation;
    Camera.Roll = 0.0;
    UpdateCameraMatrix(Camera);
    ZoomExtents();
}

bool TCADCanvas::GetCamera(TCameraView& view) const
{
    view.Target = Camera.Target;
    view.Azimuth = Camera.Azimuth;
    view.Elevation = Camera.Elevation;
    view.Twist = Camera.Roll;
    if (View.ScaleX > ScaleTolerance && View.ScaleY > ScaleTolerance) {
        view.Width = width() / View.ScaleX;
        view.Height = height() / View.ScaleY;
    } else {
        view.Width = View.Right - View.Left;
        view.Height = View.Top - View.Bottom;
    }
    return Is3DView;
}

void TCADCanvas::SetCameraView(const TPoint3D& target, double azimuth, double elevation, double twist,
                               double width, double height)
{
    if (!(width > 0.0) || !(height > 0.0))
        return;
    SetView3D(azimuth, elevation);
    if (!Is3DView)
        Enter3DView();
    Camera.Roll = twist;
    Camera.Target = target;
    UpdateCameraMatrix(Camera);
    View.Left = target.x - width / 2.0;
    View.Right = target.x + width / 2.0;
    View.Bottom = target.y - height / 2.0;
    View.Top = target.y + height / 2.0;
    FitViewToClient();
    if (View.ScaleX > ScaleTolerance)
        Zoom3D = View.ScaleX;
    ViewportChanged();
    InvalidateView();
}

// ---- Walk mode ------------------------------------------------------------------------

void TCADCanvas::StartWalk()
{
    Camera.Mode = cmFly;
    Camera.Eye = Camera.Target;
    const double heading = Camera.Azimuth * RadiansPerDegree;
    Camera.Direction = TPoint3D{std::cos(heading), std::sin(heading), 0.0};
    Camera.Up = TPoint3D{0.0, 0.0, 1.0};
    setCursor(Qt::CrossCursor);
    if (focusPolicy() != Qt::NoFocus && isVisible())
        setFocus(Qt::OtherFocusReason);
    WalkLastTick = TickCount64();
    if (!WalkTimer) {
        WalkTimer = std::make_unique<QTimer>();
        WalkTimer->setInterval(WalkTimerMs);
        QObject::connect(WalkTimer.get(), &QTimer::timeout, this, [this] { WalkTimerTick(); });
    }
    WalkTimer->start();
    UpdateCameraMatrix(Camera);
    InvalidateView();
}

void TCADCanvas::StopWalk()
{
    Camera.Mode = cmOrbit;
    FlyKeysHeld.fill(false);
    FlyLookStarted = false;
    unsetCursor();
    if (WalkTimer)
        WalkTimer->stop();
    UpdateCameraMatrix(Camera);
    InvalidateView();
}

void TCADCanvas::WalkTimerTick()
{
    const uint64_t now = TickCount64();
    const double seconds = std::min(double(now - WalkLastTick) / MillisecondsPerSecond, WalkMaxStepSeconds);
    WalkLastTick = now;
    WalkStep(seconds);
}

void TCADCanvas::WalkStep(double seconds)
{
    if (!IsWalking() || !(seconds > 0.0))
        return;
    const auto held = [this](uint16_t key) { return FlyKeysHeld[key & 0xFF]; };
    const double step = FlySpeed * seconds * (held(VK_SHIFT) ? FlyFastFactor : 1.0);
    const TPoint3D forward = NormalizeVector(Camera.Direction);
    const TPoint3D right = NormalizeVector(CrossProduct(forward, Camera.Up));
    const TPoint3D up{0.0, 0.0, 1.0};
    TPoint3D move;
    bool moved = false;
    const auto go = [&](bool keyHeld, const TPoint3D& direction, double sign) {
        if (!keyHeld)
            return;
        move = AddPoints(move, ScaleVector(direction, sign));
        moved = true;
    };
    go(held('W'), forward, 1.0);
    go(held('S'), forward, -1.0);
    go(held('D'), right, 1.0);
    go(held('A'), right, -1.0);
    go(held('E') || held(VK_SPACE), up, 1.0);
    go(held('Q'), up, -1.0);
    if (!moved)
        return;
    Camera.Eye = AddPoints(Camera.Eye, ScaleVector(move, step));
    UpdateCameraMatrix(Camera);
    InvalidateView();
}

} // namespace ordax
