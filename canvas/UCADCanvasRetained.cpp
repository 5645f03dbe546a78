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

void TCADCanvas::SetRetainedGeometry(bool on)
{
    if (on == RetainedGeometry)
        return;
    RetainedGeometry = on;
    if (on) {
        RetainedDirty = true;
        RetainedOverBudget = false;
        EnsureRenderer3D();
    }
    InvalidateView();
}

void TCADCanvas::GetRetainedStats(int32_t& buckets, int32_t& members)
{
    buckets = 0;
    members = 0;
    if (!RetainedGeometry)
        return;
    if (!BatchCache)
        BatchCache = std::make_unique<TGLBatchCache>(this);
    if (RetainedDirty)
        BatchCache->Rebuild();
    else
        BatchCache->SyncRevisions();
    RetainedDirty = false;
    buckets = BatchCache->BucketCount();
    for (int32_t i = 0; i < buckets; ++i)
        members += BatchCache->BucketObjectCount(i);
}

void TCADCanvas::SetEdgeFacePx(float value)
{
    RetainedEdgeFacePx = value;
    ApplyRetainedSettings();
}

void TCADCanvas::SetPointDensity(float value)
{
    RetainedPointDensity = value;
    ApplyRetainedSettings();
}

void TCADCanvas::SetPointSize(float value)
{
    RetainedPointSize = value;
    ApplyRetainedSettings();
}

void TCADCanvas::SetRetainedBudget(int32_t megabytes)
{
    RetainedBudgetMB = std::clamp(megabytes, MinRetainedBudgetMB, MaxRetainedBudgetMB);
    ApplyRetainedSettings();
}

void TCADCanvas::RefreshRetainedBatches()
{
    if (RetainedGeometry && BatchCache)
        BatchCache->SyncRevisions();
}

std::string TCADCanvas::VisualStyleName(int32_t index)
{
    switch (index) {
    case 0: return "Wireframe";
    case 1: return "HiddenLine";
    case 2: return "Flat";
    case 3: return "Gouraud";
    case 4: return "ShadedEdges";
    case 6: return "Realistic";
    default: return "?";
    }
}

TCADCanvas::TRetainedDiagnostics TCADCanvas::GetRetainedDiagnostics() const
{
    TRetainedDiagnostics result;
    result.Stats = RetainedStats;
    result.ColourAttribute = BatchRenderer && BatchRenderer->ColorAttribProbe >= 0;
    result.BatchDisabled = RetainedOverBudget;
    result.VisualStyleName = VisualStyleName(VisualStyle);
    return result;
}

void TCADCanvas::ArmColourProbe()
{
    if (BatchRenderer)
        BatchRenderer->ColorAttribProbeArmed = true;
}

bool TCADCanvas::GetSampleRetainedObject(TRetainedSample& sample)
{
    sample = TRetainedSample{};
    TDrawObject* found = nullptr;
    for (const TDocumentKind kind : {dkMeshProviders, dkLines, dkPolylines}) {
        for (TDrawObject* obj : DocumentIndex->KindList(kind))
            if (IsBatchable(obj)) {
                found = obj;
                break;
            }
        if (found != nullptr)
            break;
    }
    for (int32_t i = 0; found == nullptr && i < Objects->Count(); ++i)
        if (IsBatchable(Objects->Get(i)))
            found = Objects->Get(i);
    if (found == nullptr)
        return false;
    sample.Object = found;
    sample.TypeName = found->GetTypeName();
    sample.Colour = found->color;
    sample.EffectiveColour = found->GetEffectiveColor();
    sample.Rgb = ColorToRGB(sample.EffectiveColour);
    if (const TLayer* layer = found->GetLayer()) {
        sample.LayerName = layer->Name();
        sample.LayerColour = layer->color;
    }
    return true;
}

void TCADCanvas::ResetRetained()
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

void TCADCanvas::HideSelectionFromBatches()
{
    for (TDrawObject* obj : SelectedObjects())
        MarkObjectDynamic(obj);
}

void TCADCanvas::ShowSelectionInBatches()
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

void TCADCanvas::EnsureRenderer3D()
{
    if (GL3Ready || !isValid())
        return;
    if (!GL3DRenderContext)
        GL3DRenderContext = std::make_unique<TGL3DRC>();
    if (!InitRenderer3D())
        GL3DRenderContext.reset();
}

bool TCADCanvas::InitRenderer3D()
{
    FRenderer3DError.clear();
    if (!isValid() || HandleDestroying) {
        FRenderer3DError = "HandleAllocated=False";
        return false;
    }
    if (!GL3DRenderContext)
        GL3DRenderContext = std::make_unique<TGL3DRC>();
    QOpenGLContext* own = context();
    // Inside paintGL the context is current on the widget's frame buffer
    // already and must stay so.
    if (!FInPaintGL)
        makeCurrent();
    if (QOpenGLContext::currentContext() == nullptr) {
        FRenderer3DError = "wglGetCurrentDC=0";
        return false;
    }
    if (own == nullptr || QOpenGLContext::currentContext() != own) {
        FRenderer3DError = "MakeCurrent failed";
        return false;
    }
    TGL3DContext& shared = *GL3DRenderContext->Context;
    if (!shared.Initialized && !shared.InitializeOnExistingContext(own)) {
        FRenderer3DError = "InitializeOnExistingHDC: " + shared.LastError;
        return false;
    }
    // The widget binds its own frame buffer when made current.
    shared.OnMakeCurrent = [this] {
        if (isValid())
            makeCurrent();
    };
    shared.OnSwapBuffers = [this] { update(); };
    std::string error;
    if (!GL3DRenderContext->Initialize(nullptr, width(), height(), error)) {
        FRenderer3DError = "FGL3DRC.Initialize: " + error;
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
        EnsureRenderer3D();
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
