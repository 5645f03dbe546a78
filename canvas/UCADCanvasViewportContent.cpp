// The model seen through a paper-space viewport. The layout canvas hands each
// of its viewports to the model canvas, which maps the viewport's model
// window onto the viewport's rectangle on the layout's screen (scale, centre
// and twist), confines drawing to that rectangle and draws its own objects
// there through the content pass, with the layers frozen in the viewport left
// out and the viewport's layer overrides put on the layers for the pass. Each
// pass leaves a running account in the debug log under "VP".

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "core/model/UDebugLog.h"
#include "core/render/UCADRenderContext.h"
#include "entities/paper/UCADLayout.h"
#include "entities/paper/UCADViewport.h"
#include "platform/opengl/GLFunctions.h"

#include <QOpenGLFunctions_3_3_Compatibility>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

// A viewport narrower or lower than this on screen shows nothing.
constexpr double MinScreenPixels = 2.0;
constexpr double DegenerateSize = 1e-12;

const char* YesNo(const void* library) { return library != nullptr ? "YES" : "NO"; }

// The viewport's rectangle on the layout's screen.
struct TScreenRect {
    TPoint A; // top left
    TPoint B; // bottom right
    double Width() const { return double(B.X) - A.X; }
    double Height() const { return double(B.Y) - A.Y; }
};

TScreenRect ViewportScreenRect(const TCADViewport& viewport, const TViewportParams& paperParams)
{
    const TPoint3D corner = viewport.GetPoint(0);
    return TScreenRect{WorldToScreen(TPoint3D{corner.x, corner.y + viewport.Height, 0.0}, paperParams),
                       WorldToScreen(TPoint3D{corner.x + viewport.Width, corner.y, 0.0}, paperParams)};
}

// The window of the model block: one scale both ways, the smaller of the two
// that fit the model window into the rectangle, with the view centre on the
// rectangle's centre. Left and Top are the model coordinates of the screen
// origin, Right and Bottom those of the rectangle's bottom-right corner.
void MapModelWindow(const TCADViewport& viewport, const TScreenRect& rect, TViewportParams& params)
{
    const double halfW = viewport.Width * viewport.ViewScale / 2.0;
    const double halfH = viewport.Height * viewport.ViewScale / 2.0;
    const double scaleX = halfW <= DegenerateSize ? 1.0 : rect.Width() / (2.0 * halfW);
    const double scaleY = halfH <= DegenerateSize ? 1.0 : rect.Height() / (2.0 * halfH);
    const double scale = std::min(scaleX, scaleY);
    const float cx = float(rect.A.X + rect.B.X) / 2.0f;
    const float cy = float(rect.A.Y + rect.B.Y) / 2.0f;
    params.ScaleX = scale;
    params.ScaleY = scale;
    params.Left = viewport.ViewCenterX - cx / scale;
    params.Top = cy / scale + viewport.ViewCenterY;
    params.Right = rect.B.X / scale + params.Left;
    params.Bottom = params.Top - rect.B.Y / scale;
    params.CenterX = viewport.ViewCenterX;
    params.CenterY = viewport.ViewCenterY;
    params.ViewTwist = viewport.ViewRotation * RadiansPerDegree;
}

// The model box seen through the rectangle: the box of its four corners
// taken back through the twist.
TBoundingBox VisibleModelBox(const TScreenRect& rect, const TViewportParams& params)
{
    TBoundingBox box;
    ResetBox(box);
    for (const TPoint corner : {rect.A, TPoint{rect.B.X, rect.A.Y}, rect.B, TPoint{rect.A.X, rect.B.Y}})
        ExpandBox(box, ScreenToWorldF(TPoint2D{double(corner.X), double(corner.Y)}, params));
    return box;
}

// Confines drawing to the viewport's rectangle while it lives: a scissor box
// on an OpenGL frame, a clip on the device canvas when the context has one.
// What was batched before is drawn first, unclipped, and what the viewport
// batched is drawn before the clip goes.
class TViewportClip {
public:
    TViewportClip(TCADRenderContext& rc, const TScreenRect& rect, int32_t viewHeight) : FRC(rc)
    {
        if (rc.IsOpenGL() && !rc.IsSuspended()) {
            FGL = CurrentCompatibilityFunctions();
            if (FGL != nullptr) {
                rc.Flush();
                FGL->glEnable(GL_SCISSOR_TEST);
                FGL->glScissor(rect.A.X, viewHeight - rect.B.Y, GLsizei(std::nearbyint(rect.Width())),
                               GLsizei(std::nearbyint(rect.Height())));
                DebugLog("VP", "GL scissor set");
            }
        }
        TCanvas* canvas = rc.GetMeasureCanvas();
        if (canvas != nullptr && canvas->HandleAllocated()) {
            FPainter = &canvas->Painter();
            FPainter->save();
            FPainter->setClipRect(QRect(QPoint(rect.A.X, rect.A.Y), QPoint(rect.B.X - 1, rect.B.Y - 1)),
                                  Qt::IntersectClip);
            DebugLog("VP", "GDI clip set");
        }
    }
    ~TViewportClip()
    {
        if (FGL != nullptr) {
            FRC.Flush();
            FGL->glDisable(GL_SCISSOR_TEST);
        }
        if (FPainter != nullptr)
            FPainter->restore();
    }
    TViewportClip(const TViewportClip&) = delete;
    TViewportClip& operator=(const TViewportClip&) = delete;

private:
    TCADRenderContext& FRC;
    QOpenGLFunctions_3_3_Compatibility* FGL = nullptr;
    QPainter* FPainter = nullptr;
};

// The context's pixels per drawing unit set to the model's for the pass.
class TPixelScaleScope {
public:
    TPixelScaleScope(TCADRenderContext& rc, double scale) : FRC(rc), FSaved(rc.ViewScale) { rc.ViewScale = scale; }
    ~TPixelScaleScope() { FRC.ViewScale = FSaved; }
    TPixelScaleScope(const TPixelScaleScope&) = delete;
    TPixelScaleScope& operator=(const TPixelScaleScope&) = delete;

private:
    TCADRenderContext& FRC;
    double FSaved;
};

// The viewport's layer overrides put on the drawing's layers for the pass.
class TLayerOverrideScope {
public:
    TLayerOverrideScope(const TCADViewport& viewport, TLayerList& layers)
    {
        viewport.ApplyLayerOverrides(&layers, FSwaps);
    }
    ~TLayerOverrideScope() { TCADViewport::RestoreLayerOverrides(FSwaps); }
    TLayerOverrideScope(const TLayerOverrideScope&) = delete;
    TLayerOverrideScope& operator=(const TLayerOverrideScope&) = delete;

private:
    TVPLayerSwaps FSwaps;
};

} // namespace

void TCADCanvas::RenderModelContentForViewport(TCADRenderContext& rc, const TViewportParams& paperParams,
                                               const TCADViewport* viewport, int32_t viewHeight)
{
    if (viewport == nullptr) {
        DebugLog("VP", "SKIP: VP=nil");
        return;
    }
    if (viewport->PointCount() < 1) {
        DebugLog("VP", "SKIP: VP.PointCount<1");
        return;
    }
    if (!viewport->DisplayOn)
        return;
    const int32_t pass = rc.IsSuspended() ? 1 : 0;
    DebugLogFmt("VP",
                "RenderModelContentForViewport: pass=%d objCount=%d VPScale=%.6f VPCenter=%.2f,%.2f VPWidth=%.2f "
                "VPHeight=%.2f",
                pass, Objects->Count(), viewport->ViewScale, viewport->ViewCenterX, viewport->ViewCenterY,
                viewport->Width, viewport->Height);

    const TScreenRect rect = ViewportScreenRect(*viewport, paperParams);
    if (rect.Width() < MinScreenPixels || rect.Height() < MinScreenPixels) {
        DebugLogFmt("VP", "SKIP: screenSize too small %.0fx%.0f", rect.Width(), rect.Height());
        return;
    }
    DebugLogFmt("VP", "screenRect=%d,%d - %d,%d (%.0fx%.0f)", rect.A.X, rect.A.Y, rect.B.X, rect.B.Y, rect.Width(),
                rect.Height());

    // The drawing context of the model's own view, then the viewport's
    // window, twist, linetype scale and annotation scale.
    TViewportParams modelParams;
    GetViewParams(modelParams);
    MapModelWindow(*viewport, rect, modelParams);
    modelParams.Use3DCamera = false;
    modelParams.NearDepth = -1.0;
    modelParams.FarDepth = 1.0;
    if (ActiveLayout != nullptr && ActiveLayout->PsltScale == 1 && viewport->ViewScale > 0.0)
        modelParams.LtScale *= viewport->ViewScale;
    FillAnnotationParams(modelParams, viewport);
    DebugLogFmt("VP", "ModelVP: XScale=%.6f YScale=%.6f XMin=%.1f YMax=%.1f XMax=%.1f YMin=%.1f", modelParams.ScaleX,
                modelParams.ScaleY, modelParams.Left, modelParams.Top, modelParams.Right, modelParams.Bottom);
    DebugLogFmt("VP", "StyleTables: PointStyle=%s SurfaceStyle=%s CivilLabel=%s",
                YesNo(modelParams.PointStyleLibrary), YesNo(modelParams.SurfaceStyleLibrary),
                YesNo(modelParams.CivilLabelStyleLibrary));

    const TViewportClip clip(rc, rect, viewHeight);
    TDrawObjectRefList candidates;
    QueryDrawingBox(VisibleModelBox(rect, modelParams), candidates);
    DebugLogFmt("VP", "Spatial cands: %d of %d", int32_t(candidates.size()), Objects->Count());
    TViewportContentCounts counts;
    {
        const TPixelScaleScope pixelScale(rc, (std::fabs(modelParams.ScaleX) + std::fabs(modelParams.ScaleY)) / 2.0);
        const TLayerOverrideScope overrides(*viewport, GetLayers());
        DrawViewportObjects(rc, modelParams, *viewport, candidates, counts);
    }
    DebugLogFmt("VP", "Drew: points=%d surfaces=%d other=%d skipLayer=%d skipFrozen=%d failed=%d", counts.Points,
                counts.Surfaces, counts.Other, counts.SkipLayer, counts.SkipFrozen, counts.Failed);
}

} // namespace ordax
