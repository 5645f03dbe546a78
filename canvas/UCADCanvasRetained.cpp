// The retained geometry step of the frame: large drawings draw their plain
// line work from GPU-resident batches in the 3D renderer's program, on the
// widget's own context, before the content pass draws everything else.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "core/render/UGL3DContext.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_3_3_Compatibility>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

namespace ordax {

namespace {

constexpr double Unbounded = 1e30;
constexpr int64_t BytesPerMB = int64_t(1) << 20;
constexpr TGraphicsColor BudgetMessageColor = 0x0000FF;

void CopyStats(TRetainedStats& stats, const TGLBatchRenderer& renderer, const TGLBatchCache& cache, bool is3D,
               int32_t visualStyle)
{
    const TBatchFrameStats& frame = renderer.Stats;
    ++stats.PaintNumber;
    stats.TotalBuckets = cache.BucketCount();
    stats.BucketsDrawn = frame.DrawCalls;
    stats.BucketsUploaded = frame.BucketsUploaded;
    stats.Vertices = frame.VerticesDrawn;
    stats.LineBuckets = frame.LineBuckets;
    stats.LineVertices = frame.LineVertices;
    stats.PointBuckets = frame.PointBuckets;
    stats.PointsDrawn = frame.PointsDrawn;
    stats.PointsAvailable = frame.PointsAvailable;
    stats.SampleAvgFacePx = frame.SampleAvgFacePx;
    stats.ScaleX = frame.ScaleX;
    stats.ScaleY = frame.ScaleY;
    renderer.GetRenderOrigin(stats.RenderOrigin);
    stats.OriginValid = renderer.IsOriginValid();
    stats.Is3DView = is3D;
    stats.VisualStyle = visualStyle;
    stats.GPUBytes = renderer.GPUBytes;
    stats.BudgetBytes = renderer.Budget;
    stats.OverBudget = renderer.OverBudget;
}

} // namespace

bool TCADCanvas::RetainedDrew(const TDrawObject* obj) const
{
    // Objects under interactive edit stay in their bucket but are left out of
    // its data: the content pass draws them.
    return RetainedInUse && BatchCache && BatchCache->BucketOf(obj) >= 0 && !BatchCache->IsObjectDirty(obj);
}

void TCADCanvas::EnableRetainedGeometry()
{
    if (RetainedGeometry)
        return;
    RetainedGeometry = true;
    RetainedDirty = true;
    RetainedOverBudget = false;
    InvalidateView();
}

void TCADCanvas::ResetRetainedGeometry()
{
    RetainedDirty = true;
    RetainedOverBudget = false;
    if (BatchCache)
        BatchCache->Clear();
    if (!BatchRenderer)
        return;
    // The buffers go under the context that made them; inside paintGL it is
    // current already and must stay so.
    const bool makeCurrentHere = !FInPaintGL && GLInitialised && isValid();
    if (makeCurrentHere)
        makeCurrent();
    BatchRenderer->ReleaseGL();
    if (makeCurrentHere)
        doneCurrent();
}

void TCADCanvas::MarkObjectDynamic(TDrawObject* obj)
{
    if (RetainedGeometry && BatchCache)
        BatchCache->MarkObjectDirty(obj);
}

void TCADCanvas::EndObjectDynamic(TDrawObject* obj)
{
    if (RetainedGeometry && BatchCache)
        BatchCache->ObjectChanged(obj);
}

void TCADCanvas::MarkSelectionDynamic()
{
    for (TDrawObject* obj : SelectedObjects())
        MarkObjectDynamic(obj);
}

void TCADCanvas::EndSelectionDynamic()
{
    for (TDrawObject* obj : SelectedObjects())
        EndObjectDynamic(obj);
}

void TCADCanvas::ApplyRetainedSettings()
{
    if (!BatchRenderer)
        return;
    BatchRenderer->EdgeFacePx = RetainedEdgeFacePx;
    BatchRenderer->PointDensity = RetainedPointDensity;
    BatchRenderer->PointSize = RetainedPointSize;
    BatchRenderer->Budget = int64_t(RetainedBudgetMB) * BytesPerMB;
}

bool TCADCanvas::EnsureGL3Context()
{
    if (GL3Ready)
        return true;
    QOpenGLContext* own = context();
    if (own == nullptr || QOpenGLContext::currentContext() != own)
        return false;
    if (!GL3DRenderContext)
        GL3DRenderContext = std::make_unique<TGL3DRC>();
    TGL3DContext& shared = *GL3DRenderContext->Context;
    std::string error;
    if (!shared.Initialized && !shared.InitializeOnExistingContext(own)) {
        GL3DRenderContext.reset();
        return false;
    }
    // The widget binds its own frame buffer when made current.
    shared.OnMakeCurrent = [this] { makeCurrent(); };
    if (!GL3DRenderContext->Initialize(nullptr, width(), height(), error)) {
        GL3DRenderContext.reset();
        return false;
    }
    GL3Ready = true;
    return true;
}

bool TCADCanvas::RetainedFrameMatrix(TMatrix& frame)
{
    TViewportParams view;
    GetViewParams(view);
    if (Is3DView) {
        double nearDepth = 0.0;
        double farDepth = 0.0;
        GetDepthRange(nearDepth, farDepth);
        GL3DRenderContext->ComputeViewProjection(frame, Camera, FOV(), nearDepth, farDepth, Projection(),
                                                 view.ScaleX, view.ScaleY);
        return true;
    }
    if (ViewTwist() != 0.0 || view.ScaleX == 0.0 || view.ScaleY == 0.0)
        return false;
    TGLBatchRenderer::BuildOrtho2DMatrix(frame, view, width(), height());
    return true;
}

bool TCADCanvas::DrawRetainedGeometry()
{
    if (RetainedGeometry && !GL3Ready)
        EnsureGL3Context();
    if (!RetainedGeometry || !GL3Ready || RetainedOverBudget || ObjectsIsolated)
        return false;
    if (!BatchCache)
        BatchCache = std::make_unique<TGLBatchCache>(this);
    if (!BatchRenderer) {
        BatchRenderer = std::make_unique<TGLBatchRenderer>(BatchCache.get(), GL3DRenderContext.get());
        RetainedDirty = true;
        ApplyRetainedSettings();
    }
    TMatrix frame;
    if (!RetainedFrameMatrix(frame))
        return false;

    GL3DRenderContext->Context->MakeCurrent();
    QOpenGLFunctions_3_3_Compatibility* gl = GL3DRenderContext->Context->Functions;
    const int32_t w = width();
    const int32_t h = height();
    const double ratio = devicePixelRatioF();
    gl->glViewport(0, 0, GLsizei(std::lround(w * ratio)), GLsizei(std::lround(h * ratio)));
    // The cache holds object pointers: a list that shrank may have freed
    // some of them, so it is grouped again.
    const int32_t objectCount = Objects->Count();
    if (objectCount < FRetainedObjectCount)
        RetainedDirty = true;
    RetainedStats.Rebuilt = RetainedDirty;
    if (RetainedDirty) {
        BatchRenderer->ReleaseGL();
        BatchCache->Rebuild();
        FRetainedObjectCount = objectCount;
        RetainedDirty = false;
    } else {
        FRetainedObjectCount = std::max(FRetainedObjectCount, objectCount);
        BatchCache->SyncRevisions();
    }

    TBoundingBox visible{{-Unbounded, -Unbounded, -Unbounded}, {Unbounded, Unbounded, Unbounded}};
    if (!Is3DView) {
        visible = TBoundingBox{{Unbounded, Unbounded, -Unbounded}, {-Unbounded, -Unbounded, Unbounded}};
        for (const TPoint corner : {TPoint{0, 0}, TPoint{w, 0}, TPoint{w, h}, TPoint{0, h}}) {
            const TPoint3D p = ScreenToWorld(corner);
            visible.Min.x = std::min(visible.Min.x, p.x);
            visible.Min.y = std::min(visible.Min.y, p.y);
            visible.Max.x = std::max(visible.Max.x, p.x);
            visible.Max.y = std::max(visible.Max.y, p.y);
        }
    }
    if (Is3DView)
        gl->glEnable(GL_DEPTH_TEST);
    else
        gl->glDisable(GL_DEPTH_TEST);
    BatchRenderer->Draw(frame, visible, w, h);
    CopyStats(RetainedStats, *BatchRenderer, *BatchCache, Is3DView, GL3DRenderContext->VisualStyle);
    const bool overBudget = BatchRenderer->OverBudget;
    if (overBudget) {
        RetainedOverBudget = true;
        BatchRenderer->ReleaseGL();
    }
    // The fixed-function 2D frame goes on with none of the shader state.
    gl->glUseProgram(0);
    gl->glBindVertexArray(0);
    gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl->glDisable(GL_DEPTH_TEST);
    makeCurrent();
    if (!overBudget)
        return true;
    if (CommandLine())
        ReportMessage(BatchRenderer->OverBudgetMessage(), BudgetMessageColor, false);
    InvalidateView();
    return false;
}

} // namespace ordax
