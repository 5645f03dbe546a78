// Painting: one frame of the view per paintGL. A raster pre-pass fills
// RenderBitmap (background, images, the host's phantom drawing), which the
// OpenGL frame then lays down as a textured quad before the vector content
// and the overlays are drawn on top in a fixed order. Also the repaint entry
// points, the size handling and the camera animation step.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "canvas/UViewMapLayer.h"
#include "civil/surfaces/USurfaceGL.h"
#include "core/model/UDebugLog.h"
#include "core/model/UPickCache.h"
#include "platform/FloatingPoint.h"
#include "platform/TickCount.h"
#include "platform/UAsyncCalls.h"
#include "platform/opengl/GLFunctions.h"

#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFunctions_3_3_Compatibility>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace ordax {

namespace {

// Ends the frame however it ends: the visible set is valid only inside it.
class TFrameEnd {
public:
    explicit TFrameEnd(TCADCanvas& canvas) : FCanvas(canvas) {}
    ~TFrameEnd() { FCanvas.VisibleObjectsValid = false; }
    TFrameEnd(const TFrameEnd&) = delete;
    TFrameEnd& operator=(const TFrameEnd&) = delete;

private:
    TCADCanvas& FCanvas;
};

// The raster pre-pass paints through RenderPainter only while this lives;
// the bitmap may be resized between frames only while the painter is idle.
class TRasterPass {
public:
    TRasterPass(QPainter& painter, QImage& target) : FPainter(painter) { FPainter.begin(&target); }
    ~TRasterPass() { End(); }
    TRasterPass(const TRasterPass&) = delete;
    TRasterPass& operator=(const TRasterPass&) = delete;
    void End()
    {
        if (FPainter.isActive())
            FPainter.end();
    }

private:
    QPainter& FPainter;
};

void FitBitmap(QImage& bitmap, int32_t width, int32_t height)
{
    if (bitmap.width() != width || bitmap.height() != height)
        bitmap = QImage(width, height, QImage::Format_ARGB32);
}

} // namespace

// ---------------------------------------------------------------------------
// Qt hooks
// ---------------------------------------------------------------------------

void TCADCanvas::paintGL()
{
    FInPaintGL = true;
    // Qt cannot carry an exception out of an event handler: a frame that
    // fails is logged and the next one starts from scratch.
    try {
        Paint();
    } catch (const std::exception& error) {
        DebugLogFmt("Draw", "frame failed: %s", error.what());
    } catch (...) {
        DebugLog("Draw", "frame failed: unknown exception");
    }
    FInPaintGL = false;
}

void TCADCanvas::resizeGL(int, int)
{
    Resize();
}

// ---------------------------------------------------------------------------
// The frame
// ---------------------------------------------------------------------------

void TCADCanvas::Paint()
{
    if (HandleDestroying || !CanvasRenderContext || width() < 1 || height() < 1)
        return;
    TFrameEnd frameEnd(*this);
    BeginPickFrame();

    if (RenderBitmap->width() != width() || RenderBitmap->height() != height()) {
        FitBitmap(*RenderBitmap, width(), height());
        FitBitmap(*RulerBitmap, width(), height());
        if (MapLayer) {
            TViewportParams params;
            GetViewParams(params);
            MapLayer->SetView(params, width(), height());
        }
    }
    RenderBitmap->fill(ToQColor(BackgroundColor()));
    PaintedWidth = width();
    PaintedHeight = height();
    if (MasterCanvas != nullptr) {
        TRasterPass sheetPass(*RenderPainter, *RenderBitmap);
        DrawPaperSheet(*RenderPainter);
    }

    VisibleObjectsValid = true;
    BuildVisibleList(VisibleObjects);

    TRasterPass rasterPass(*RenderPainter, *RenderBitmap);
    GLRenderContext->BeginFrame(glrcSuspended, RenderCanvas.get());
    DrawContent(*GLRenderContext);
    if (CanvasState == cstDrawing)
        DrawCommandPreview(*GLRenderContext);
    DrawCommandRubberBand(*GLRenderContext);
    TViewportParams vp;
    GetViewParams(vp);
    if (OnDrawPhantom)
        OnDrawPhantom(*this, *RenderCanvas, vp);
    rasterPass.End();

    // Qt makes the context current on the widget's frame buffer only for
    // paintGL; anywhere else the frame is dropped and drawn again later. A
    // context that failed the start-up check never draws: retrying would
    // only spin.
    const QWidget* form = window();
    const bool formShows = form == this || form->isVisible();
    if (!FInPaintGL || !isValid() || !formShows || QOpenGLContext::currentContext() != context()) {
        QueueDeferredRepaint();
        return;
    }
    if (!GLContextUsable)
        return;
    RepaintPending = false;
    CheckGLSupport();
    if (Is3DView && VisualStyle != 0)
        EnsureRenderer3D();
    if (Is3DView && VisualStyle != 0 && GL3Ready) {
        PaintShaded3DFrame();
        return;
    }
    PaintGLFrame();
}

void TCADCanvas::PaintGLFrame()
{
    QOpenGLFunctions_3_3_Compatibility* gl = CurrentCompatibilityFunctions();
    if (!gl)
        return;
    const QColor background = ToQColor(BackgroundColor());
    gl->glClearColor(GLfloat(background.red() / 255.0), GLfloat(background.green() / 255.0),
                     GLfloat(background.blue() / 255.0), 1.0f);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SetUp2DFrame();
    DrawMapBackground();
    if (GridVisible())
        DrawGrid();
    RetainedInUse = DrawRetainedGeometry();

    GLRenderContext->SetCircleSegments(CircleSegmentsForViewRes(EffectiveDrawingVars()->ViewRes));
    GLRenderContext->BeginFrame(glrcActive, nullptr);
    DrawContent(*GLRenderContext);
    RetainedInUse = false;
    DrawGripsAndCellFrame(*GLRenderContext);
    DrawHoverHighlight(*GLRenderContext);
    DrawPreviewHighlights(*GLRenderContext);
    if (CanvasState == cstDrawing)
        DrawCommandPreview(*GLRenderContext);
    DrawCommandRubberBand(*GLRenderContext);
    if (GridVisible() && GridText())
        DrawGridLabels();
    GLRenderContext->Flush();
    gl->glDisable(GL_DEPTH_TEST);
    if (CanvasState == cstSelecting) {
        if (LassoStarted)
            DrawLassoArea();
        else
            DrawWindowDrag();
    }
    DrawSelectionArea();
    DrawZoomRectangle();
    DrawPickRectangle();
    DrawGhostDrag();
    DrawMTextEditOverlay();
    DrawDragGuide();
    if (MouseInside) {
        if (OsnapEnabled && (CanvasState == cstDrawing || PointPickActive || GripDragging))
            DrawSnapIndicator();
        if (CanvasState == cstDrawing || PointPickActive)
            DrawTrackingOverlay();
        DrawDynamicInput();
        // TODO: the grip-drag labels come after the dynamic input.
    }
    if (NorthArrowVisible())
        DrawNorthArrow();
    DrawElevationLegends();
    if (OnGLOverlay)
        OnGLOverlay(*this);

    StepViewAnimation();
    PaintUcsGizmo();
    DrawUcsGizmo3D();
    if (ViewCube && ViewCube->Visible && MasterCanvas == nullptr)
        ViewCube->Draw(&GLRenderContext->GlyphAtlas(), Camera.Azimuth, Camera.Elevation, width(), height(),
                       Camera.Roll);
    if (RulersShown())
        DrawRulerOverlay();
    if (MouseInside)
        DrawCursor();
    // QOpenGLWidget presents the frame buffer when paintGL returns.
}

void TCADCanvas::QueueDeferredRepaint()
{
    if (!isValid() || HandleDestroying || RepaintPending)
        return;
    RepaintPending = true;
    QueueAsyncCall(this, [this] {
        RepaintPending = false;
        if (!HandleDestroying)
            update();
    });
}

void TCADCanvas::InitGL()
{
    MaskFloatingPointExceptions();
    QOpenGLFunctions_3_3_Compatibility* gl = CurrentCompatibilityFunctions();
    if (!gl)
        return;
    for (uint32_t* texture : {&BackgroundTexture, &RulerTexture}) {
        gl->glGenTextures(1, texture);
        gl->glBindTexture(GL_TEXTURE_2D, *texture);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    gl->glBindTexture(GL_TEXTURE_2D, 0);
    GLInitialised = true;
}

void TCADCanvas::SetUp2DFrame()
{
    if (!GLInitialised)
        InitGL();
    QOpenGLFunctions_3_3_Compatibility* gl = CurrentCompatibilityFunctions();
    if (!gl)
        return;
    const int32_t w = width();
    const int32_t h = height();
    // The frame buffer has device pixels; drawing is in widget pixels.
    const double ratio = devicePixelRatioF();
    gl->glViewport(0, 0, GLsizei(std::lround(w * ratio)), GLsizei(std::lround(h * ratio)));
    gl->glMatrixMode(GL_PROJECTION);
    gl->glLoadIdentity();
    gl->glOrtho(0.0, w, h, 0.0, -1.0, 1.0);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glLoadIdentity();
    gl->glDisable(GL_BLEND);
    gl->glDisable(GL_DEPTH_TEST);
    gl->glDisable(GL_LIGHTING);
    gl->glEnable(GL_TEXTURE_2D);
    gl->glBindTexture(GL_TEXTURE_2D, BackgroundTexture);
    UploadBitmapTexture(*RenderBitmap, w, h);
    gl->glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    DrawTextureOverView();
    gl->glDisable(GL_TEXTURE_2D);
}

void TCADCanvas::DrawTextureOverView()
{
    QOpenGLFunctions_3_3_Compatibility* gl = CurrentCompatibilityFunctions();
    if (!gl)
        return;
    const int32_t w = width();
    const int32_t h = height();
    gl->glBegin(GL_QUADS);
    gl->glTexCoord2f(0.0f, 0.0f);
    gl->glVertex2i(0, 0);
    gl->glTexCoord2f(1.0f, 0.0f);
    gl->glVertex2i(w, 0);
    gl->glTexCoord2f(1.0f, 1.0f);
    gl->glVertex2i(w, h);
    gl->glTexCoord2f(0.0f, 1.0f);
    gl->glVertex2i(0, h);
    gl->glEnd();
}

void TCADCanvas::UploadBitmapTexture(const QImage& bitmap, int32_t width, int32_t height)
{
    // Only 32-bit pixels can go up as they lie, and never more of them than
    // the bitmap holds.
    if (bitmap.isNull() || bitmap.depth() != 32)
        return;
    QOpenGLFunctions_3_3_Compatibility* gl = CurrentCompatibilityFunctions();
    if (!gl)
        return;
    width = std::min(width, int32_t(bitmap.width()));
    height = std::min(height, int32_t(bitmap.height()));
    if (width < 1 || height < 1)
        return;
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl->glPixelStorei(GL_UNPACK_ROW_LENGTH, GLint(bitmap.bytesPerLine() / 4));
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, bitmap.constBits());
    gl->glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void TCADCanvas::StepViewAnimation()
{
    if (!ViewAnimating)
        return;
    // Unsigned: a start stamped after now counts as long past.
    const uint64_t elapsed = TickCount64() - ViewAnimStart;
    const double t = ViewAnimDuration > 0 ? double(elapsed) / ViewAnimDuration : 1.0;
    if (t >= 1.0) {
        ViewAnimating = false;
        SetView3D(ViewAnimFinalAzimuth, ViewAnimTo.Elevation);
        return;
    }
    const double eased = 1.0 - (1.0 - t) * (1.0 - t);
    Camera.Azimuth = ViewAnimFrom.Azimuth + eased * (ViewAnimTo.Azimuth - ViewAnimFrom.Azimuth);
    Camera.Elevation = ViewAnimFrom.Elevation + eased * (ViewAnimTo.Elevation - ViewAnimFrom.Elevation);
    UpdateCameraMatrix(Camera);
    update();
}

// ---------------------------------------------------------------------------
// Repaint requests
// ---------------------------------------------------------------------------

void TCADCanvas::InvalidateView()
{
    if (UpdateCount > 0) {
        RepaintDeferred = true;
        return;
    }
    if (!HandleDestroying)
        update();
}

void TCADCanvas::InvalidateSpatialIndex()
{
    SpatialIndex->Invalidate();
}

void TCADCanvas::Regen()
{
    // TODO: field evaluation for the regeneration event, once fields exist.
    DrawingVars->RegenQueued = false;
    RecalcAllBounds(Objects.get(), true);
    SpatialIndex->Invalidate();
    DocumentIndex->InvalidateKinds();
    DocumentIndex->InvalidateNames();
    DocumentIndex->InvalidateExtents();

    // Glyphs are rasterised again at their next use. Inside paintGL the
    // context is current already and must stay so.
    const bool makeCurrentHere = !FInPaintGL && GLInitialised && isValid();
    if (makeCurrentHere)
        makeCurrent();
    GLRenderContext->GlyphAtlas().Clear();
    if (makeCurrentHere)
        doneCurrent();
    RetainedDirty = true;
    InvalidateView();
}

void TCADCanvas::InspectorPointDisplayChanged()
{
    ApplyPointDisplay();
    update();
}

// ---------------------------------------------------------------------------
// Size and view angles
// ---------------------------------------------------------------------------

void TCADCanvas::Resize()
{
    if (NudgeInProgress)
        return;
    if (width() >= 1 && height() >= 1) {
        // Same centre and scale: a bigger window shows more of the drawing.
        if (View.ScaleX > 0.0 && View.ScaleY > 0.0) {
            const double centreX = (View.Left + View.Right) / 2.0;
            const double centreY = (View.Bottom + View.Top) / 2.0;
            const double halfWidth = UsableWidth() / (2.0 * View.ScaleX);
            const double halfHeight = UsableHeight() / (2.0 * View.ScaleY);
            View.Left = centreX - halfWidth;
            View.Right = centreX + halfWidth;
            View.Bottom = centreY - halfHeight;
            View.Top = centreY + halfHeight;
        }
        FitViewToClient();
    }
    update();
}

void TCADCanvas::SizeNudge()
{
    if (HandleDestroying || NudgeInProgress || !isValid() || width() < 1 || height() < 1)
        return;
    const QSize size = this->size();
    NudgeInProgress = true;
    struct TNudgeEnd {
        bool& Flag;
        ~TNudgeEnd() { Flag = false; }
    } nudgeEnd{NudgeInProgress};
    resize(size.width() + 1, size.height());
    resize(size);
    update();
}

} // namespace ordax
