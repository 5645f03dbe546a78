// The cursor point: the one world point, CursorWorld, that every drawing tool
// and point request takes. Each move with no button held computes it from
// the work-plane point under the cursor, replaced in a fixed precedence by an
// object snap, a grid snap, an orthogonal or tracked point. Also the clicks
// that point filters use up, and the tracking overlay drawn over the view.

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"

#include "canvas/UCADCanvasOwned.h"

#include <QOpenGLFunctions_3_3_Compatibility>

#include "platform/opengl/GLFunctions.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace ordax {

namespace {

constexpr int32_t SnapSearchStepPx = 3;
// A nearest snap farther than this many pixels from the tracked point loses.
constexpr double NearestAgainstTrackPx = 3.0;
constexpr int32_t PolarModeRelative = 1;
constexpr int32_t AutoSnapTooltip = 32;

enum TPointFilterMode : int32_t {
    pfNone, pfTrackPoint, pfFrom, pfMid, pfX, pfY, pfZ, pfXY, pfXZ, pfYZ
};

void GlColor(QOpenGLFunctions_3_3_Compatibility& gl, TGraphicsColor color)
{
    gl.glColor3ub(GLubyte(color & 0xFF), GLubyte((color >> 8) & 0xFF), GLubyte((color >> 16) & 0xFF));
}

} // namespace

void TCADCanvas::CursorPointPipeline(TShiftState shift, int32_t x, int32_t y)
{
    const TPoint at{x, y};
    const bool wanted = IsPointInputActive();
    TPoint3D onPlane;
    ScreenToUcsPlane(onPlane, at);
    if (OsnapEnabled && wanted) {
        if (std::abs(x - LastSnapScreenPos.X) >= SnapSearchStepPx || std::abs(y - LastSnapScreenPos.Y) >= SnapSearchStepPx) {
            UpdateObjectSnap(at);
            LastSnapScreenPos = at;
        }
    } else {
        ResetOsnapResult(SnapResult);
    }
    const TDraftingSettings s = DrawingVars->GetDraftingSettings();
    if (OsnapEnabled && wanted && SnapResult.Valid)
        CursorWorld = SnapResult.Point;
    else if (SnapMode() && s.snapType == 0)
        CursorWorld = GridSnapPoint(onPlane);
    else
        CursorWorld = onPlane;
    TrackHit.Found = false;
    const bool nearest = OsnapEnabled && SnapResult.Valid && SnapResult.SnapType == ostNearest && wanted;
    if (nearest)
        CursorWorld = onPlane; // tracking has its say before a nearest snap pulls the cursor
    if (!wanted) {
        ResetTracking();
        return;
    }
    AcquireTrackingPoints(at, ScreenToWorld(at), shift);
    const bool trackable = nearest || !SnapResult.Valid;
    TPoint3D base;
    if (CanvasState != cstDrawing) {
        if (trackable) {
            if (CommandBasePointSet && OrthoMode())
                CursorWorld = OrthoPoint(CommandBasePoint, CursorWorld);
            else if (CommandBasePointSet)
                TrackFromBasePoint(CommandBasePoint);
            else
                SolveTracking(false, CursorWorld, 0.0, false);
        }
        ApplyTypedDynValues();
        ApplyNearestRule(nearest);
        return;
    }
    const bool hasBase = GetTrackingBasePoint(base);
    if (nearest && OrthoMode() && hasBase) {
        CursorWorld = SnapResult.Point;
    } else if (OrthoMode() && hasBase) {
        CursorWorld = OrthoPoint(base, CursorWorld);
    } else if (trackable && CurrentTool() != dtViewport) {
        if (hasBase && ToolObject() != nullptr && ToolObject()->PointCount() > 0)
            PolarFromToolVertex();
        else if (hasBase)
            TrackFromBasePoint(base);
        else
            SolveTracking(false, CursorWorld, 0.0, false);
    }
    ApplyNearestRule(nearest);
    // For a drawing tool the typed values have the last word.
    ApplyTypedDynValues();
}

void TCADCanvas::PolarFromToolVertex()
{
    const TDrawObject* tool = ToolObject();
    const int32_t n = tool->PointCount();
    const TPoint3D p = tool->GetPoint(n - 1);
    const bool relativeMode = (DrawingVars->GetDraftingSettings().polarMode & PolarModeRelative) != 0;
    if (relativeMode && n >= 2) {
        const TPoint3D q = tool->GetPoint(n - 2);
        if (std::abs(p.x - q.x) > GeomEpsilon || std::abs(p.y - q.y) > GeomEpsilon) {
            SolveTracking(true, p, std::atan2(p.y - q.y, p.x - q.x) * DegreesPerRadian, true);
            return;
        }
    }
    SolveTracking(true, p, GetUcsRotation() * DegreesPerRadian, false);
}

void TCADCanvas::ApplyNearestRule(bool nearest)
{
    if (!nearest)
        return;
    const double pixel = Distance2D(ScreenToWorld(TPoint{0, 0}), ScreenToWorld(TPoint{1, 0}));
    if (TrackHit.Found &&
        (TrackHit.ObjectHit || Distance2D(SnapResult.Point, TrackHit.Point) > NearestAgainstTrackPx * pixel)) {
        ResetOsnapResult(SnapResult);
        return;
    }
    TrackHit.Found = false;
    CursorWorld = SnapResult.Point;
}

TPoint3D TCADCanvas::OrthoPoint(const TPoint3D& base, const TPoint3D& p) const
{
    const TDraftingSettings s = DrawingVars->GetDraftingSettings();
    if (s.snapStyl == 1)
        return IsoOrthoPoint(base, p, s.snapIsoPair);
    TUcsFrame frame;
    GetSnapFrame(frame);
    return OrthoConstrainInUcs(frame, base, p);
}

TPoint3D TCADCanvas::GridSnapPoint(const TPoint3D& p) const
{
    const TDraftingSettings s = DrawingVars->GetDraftingSettings();
    const double sx = s.snapUnitX < 1e-9 ? 1.0 : s.snapUnitX;
    const double sy = s.snapUnitY < 1e-9 ? sx : s.snapUnitY;
    if (s.snapStyl == 1)
        return IsoGridSnap(p, sy);
    TUcsFrame frame;
    GetSnapFrame(frame);
    return SnapToGridInUcs(frame, p, sx, sy);
}

bool TCADCanvas::ConsumePointFilterClick()
{
    const TPoint3D p = CursorWorld;
    switch (PointFilter) {
    case pfTrackPoint: {
        TTrackRay ray;
        InitTrackRay(ray, trkObjectSnap, p, 0.0, "Temporary track point");
        AcquiredPoints.push_back(std::move(ray));
        TemporaryTracking = true;
        ClearPointFilter();
        return false;
    }
    case pfFrom:
        SetLastPoint(p);
        ReportMessage("<Offset>:", ColorPlain, false);
        ClearPointFilter();
        return false;
    case pfMid:
        if (!PointFilterStep) {
            PointFilterFirst = p;
            PointFilterStep = true;
            ReportMessage("Second point of mid:", ColorPlain, false);
            return false;
        }
        CursorWorld = TPoint3D{(PointFilterFirst.x + p.x) / 2.0, (PointFilterFirst.y + p.y) / 2.0,
                               (PointFilterFirst.z + p.z) / 2.0};
        ClearPointFilter();
        return true;
    case pfX:
    case pfY:
    case pfZ:
    case pfXY:
    case pfXZ:
    case pfYZ: {
        if (!PointFilterStep) {
            static const char* const NeedTexts[] = {"(need YZ):", "(need XZ):", "(need XY):",
                                                    "(need Z):",  "(need Y):",  "(need X):"};
            PointFilterFirst = p;
            PointFilterStep = true;
            ReportMessage(NeedTexts[PointFilter - pfX], ColorPlain, false);
            return false;
        }
        TPoint3D result = p;
        const int32_t mode = PointFilter;
        if (mode == pfX || mode == pfXY || mode == pfXZ)
            result.x = PointFilterFirst.x;
        if (mode == pfY || mode == pfXY || mode == pfYZ)
            result.y = PointFilterFirst.y;
        if (mode == pfZ || mode == pfXZ || mode == pfYZ)
            result.z = PointFilterFirst.z;
        CursorWorld = result;
        ClearPointFilter();
        return true;
    }
    default:
        return true; // no filter, or one that takes no clicks
    }
}

void TCADCanvas::DrawTrackingOverlay()
{
    if (AcquiredPoints.empty() && !TrackHit.Found)
        return;
    QOpenGLFunctions_3_3_Compatibility* gl = CurrentCompatibilityFunctions();
    if (gl == nullptr)
        return;
    TViewportParams params;
    GetViewParams(params);
    gl->glDisable(GL_TEXTURE_2D);
    gl->glLineWidth(1.0f);
    GlColor(*gl, SnapColor);
    if (IsObjectSnapTrackingOn()) {
        gl->glBegin(GL_LINES);
        for (const TTrackRay& ray : AcquiredPoints) {
            const TPoint s = ordax::WorldToScreen(ray.Origin, params);
            gl->glVertex2i(s.X - 4, s.Y);
            gl->glVertex2i(s.X + 5, s.Y);
            gl->glVertex2i(s.X, s.Y - 4);
            gl->glVertex2i(s.X, s.Y + 5);
        }
        gl->glEnd();
    }
    if (!TrackHit.Found)
        return;
    const double reach = 2.0 * ((View.Right - View.Left) + (View.Top - View.Bottom));
    gl->glEnable(GL_LINE_STIPPLE);
    gl->glLineStipple(1, 0x1111);
    gl->glBegin(GL_LINES);
    for (int32_t i = 0; i < TrackHit.RayCount && i < int32_t(TrackHit.Rays.size()); ++i) {
        const TTrackRay& ray = TrackHit.Rays[size_t(i)];
        const double length = Distance3D(ray.Origin, TrackHit.Point) + reach;
        const double a = ray.Angle / DegreesPerRadian;
        const TPoint3D end{ray.Origin.x + length * std::cos(a), ray.Origin.y + length * std::sin(a), ray.Origin.z};
        const TPoint2D s0 = WorldToScreenF(ray.Origin, params, vpXY);
        const TPoint2D s1 = WorldToScreenF(end, params, vpXY);
        gl->glVertex2f(float(s0.x), float(s0.y));
        gl->glVertex2f(float(s1.x), float(s1.y));
    }
    gl->glEnd();
    gl->glDisable(GL_LINE_STIPPLE);
    const TPoint hit = ordax::WorldToScreen(TrackHit.Point, params);
    if (TrackHit.ObjectHit) {
        gl->glBegin(GL_LINES);
        gl->glVertex2i(hit.X - 8, hit.Y - 8);
        gl->glVertex2i(hit.X + 8, hit.Y + 8);
        gl->glVertex2i(hit.X - 8, hit.Y + 8);
        gl->glVertex2i(hit.X + 8, hit.Y - 8);
        gl->glEnd();
    }
    if ((DrawingVars->GetDraftingSettings().autoSnap & AutoSnapTooltip) == 0 || !GLRenderContext ||
        TrackHit.Label.empty())
        return;
    TGLGlyphAtlas& atlas = GLRenderContext->GlyphAtlas();
    if (!atlas.TextureReady())
        return;
    const TTextExtent extent = atlas.MeasureText("Sans", -11, 0, TrackHit.Label);
    const int32_t left = hit.X + 16, top = hit.Y + 18;
    gl->glColor3f(0.125f, 0.125f, 0.125f);
    gl->glBegin(GL_QUADS);
    gl->glVertex2i(left - 2, top - 2);
    gl->glVertex2i(left + extent.Width + 2, top - 2);
    gl->glVertex2i(left + extent.Width + 2, top + extent.Height + 2);
    gl->glVertex2i(left - 2, top + extent.Height + 2);
    gl->glEnd();
    atlas.DrawText(left, top, TrackHit.Label, "Sans", -11, 0, SnapColor, 0);
}

} // namespace ordax
