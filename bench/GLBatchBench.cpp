// Retained geometry of a large drawing: 1,000,000 lines (a survey-sized
// drawing) grouped into the batch cache's grid, turned into vertex data, and
// uploaded and drawn in a hidden OpenGL context. The GL cases need an X
// display with OpenGL (run under xvfb-run); without one they report why.

#include "core/render/UCAD3DRenderContext.h"
#include "core/render/UGL3DContext.h"
#include "core/text/UGLBatchCache.h"
#include "core/text/UGLBatchRenderer.h"
#include "entities/basic/UCADLine.h"
#include "platform/opengl/GLContextCheck.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_3_3_Compatibility>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

using namespace ordax;

namespace {

constexpr int32_t LineCount = 1000000;
constexpr int32_t ViewSize = 1024;

// A drawing of count short lines on a square of about 100 km, with a few
// colours, as the canvas's model space.
class TBenchDrawing final : public IModelObjectSource {
public:
    explicit TBenchDrawing(int32_t count)
    {
        const auto side = static_cast<int32_t>(std::sqrt(double(count)));
        for (int32_t i = 0; i < count; ++i) {
            const double x = 100.0 * (i % side) + 0.37 * (i % 7);
            const double y = 100.0 * (i / side) + 0.53 * (i % 11);
            auto line = std::make_unique<TCADLine>(nullptr, TPoint3D{x, y, 0.0}, TPoint3D{x + 40.0, y + 25.0, 0.0});
            line->color = 0x203040 * (1 + i % 5);
            Objects.Add(std::move(line));
        }
    }

    TDrawObjectList Objects;

    const TDrawObjectList* ModelObjectList() const override { return &Objects; }
};

TBenchDrawing& Drawing()
{
    static TBenchDrawing drawing(LineCount);
    return drawing;
}

void BM_BatchCacheRebuild(benchmark::State& state)
{
    TGLBatchCache cache(&Drawing());
    for (auto _ : state) {
        cache.Rebuild();
        benchmark::DoNotOptimize(cache.Buckets.data());
    }
    state.counters["buckets"] = cache.BucketCount();
    state.SetItemsProcessed(state.iterations() * LineCount);
}
BENCHMARK(BM_BatchCacheRebuild)->Unit(benchmark::kMillisecond);

// The CPU side of a full upload on one thread: every bucket's segments and
// points (the renderer spreads this over all processors).
void BM_BatchVertexBuildOneThread(benchmark::State& state)
{
    TGLBatchCache cache(&Drawing());
    cache.Rebuild();
    TBucketVertexBuilder builder;
    const TPoint3D origin{50000.0, 50000.0, 0.0};
    for (auto _ : state) {
        for (int32_t i = 0; i < cache.BucketCount(); ++i) {
            builder.Build(cache, i, origin);
            benchmark::DoNotOptimize(builder.Lines.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * LineCount);
}
BENCHMARK(BM_BatchVertexBuildOneThread)->Unit(benchmark::kMillisecond);

// One object edited: the revision sweep finds it, and only its bucket's
// data are made again.
void BM_BatchIncrementalEdit(benchmark::State& state)
{
    TGLBatchCache cache(&Drawing());
    cache.Rebuild();
    TBucketVertexBuilder builder;
    TDrawObject* edited = Drawing().Objects.Get(LineCount / 2);
    const TPoint3D origin{50000.0, 50000.0, 0.0};
    for (auto _ : state) {
        edited->Move(TPoint3D{0.001, 0.0, 0.0});
        cache.SyncRevisions();
        const int32_t bucket = cache.BucketOf(edited);
        builder.Build(cache, bucket, origin);
        cache.ClearBucketDirty(bucket);
        benchmark::DoNotOptimize(builder.Lines.data());
    }
}
BENCHMARK(BM_BatchIncrementalEdit)->Unit(benchmark::kMillisecond);

// A hidden context with the 3D renderer's programs, drawing into a frame
// buffer of ViewSize pixels square.
class TBenchGL {
public:
    TBenchGL()
    {
        static int argc = 1;
        static char name[] = "ordax_bench";
        static char* argv[] = {name, nullptr};
        // The xcb platform aborts without a display; offscreen then finds no
        // OpenGL and the cases report it.
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display)
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (QGuiApplication::instance() == nullptr)
            FApp = std::make_unique<QGuiApplication>(argc, argv);
        FSurface = std::make_unique<QOffscreenSurface>();
        FSurface->setFormat(CanvasSurfaceFormat());
        FSurface->create();
        if (!Context.Initialize(FSurface.get())) {
            Unavailable = "no OpenGL context (run under xvfb-run): " + Context.LastError;
            return;
        }
        RC = std::make_unique<TGL3DRC>(&Context);
        std::string error;
        if (!RC->Initialize(nullptr, ViewSize, ViewSize, error)) {
            Unavailable = error;
            return;
        }
        FFrameBuffer = std::make_unique<QOpenGLFramebufferObject>(ViewSize, ViewSize);
        FFrameBuffer->bind();
        Context.Functions->glViewport(0, 0, ViewSize, ViewSize);
    }

    // The GL objects go while the context is current, the context before
    // its surface, and the application last.
    ~TBenchGL()
    {
        RC.reset();
        FFrameBuffer.reset();
        Context.Release();
    }

private:
    std::unique_ptr<QGuiApplication> FApp;
    std::unique_ptr<QOffscreenSurface> FSurface;
    std::unique_ptr<QOpenGLFramebufferObject> FFrameBuffer;

public:
    std::string Unavailable;
    TGL3DContext Context;
    std::unique_ptr<TGL3DRC> RC;
};

TBenchGL& BenchGL()
{
    static TBenchGL gl;
    return gl;
}

// The plan view of the whole drawing at ViewSize pixels.
void WholeDrawingFrame(TMatrix& frame)
{
    TViewportParams view;
    view.Left = -1000.0;
    view.Top = 101000.0;
    view.ScaleX = ViewSize / 102000.0;
    view.ScaleY = view.ScaleX;
    TGLBatchRenderer::BuildOrtho2DMatrix(frame, view, ViewSize, ViewSize);
}

const TBoundingBox Everywhere{{-1e30, -1e30, -1e30}, {1e30, 1e30, 1e30}};

// edgeFacePx 0 keeps every bucket on lines, as a close-up view would.
void RunDraw(benchmark::State& state, bool uploadEveryFrame, float edgeFacePx)
{
    TBenchGL& gl = BenchGL();
    if (!gl.Unavailable.empty()) {
        state.SkipWithError(gl.Unavailable.c_str());
        return;
    }
    TGLBatchCache cache(&Drawing());
    cache.Rebuild();
    TGLBatchRenderer renderer(&cache, gl.RC.get());
    renderer.EdgeFacePx = edgeFacePx;
    TMatrix frame;
    WholeDrawingFrame(frame);
    QOpenGLFunctions_3_3_Compatibility& f = *gl.Context.Functions;
    renderer.Draw(frame, Everywhere, ViewSize, ViewSize);
    f.glFinish();
    for (auto _ : state) {
        if (uploadEveryFrame)
            for (int32_t i = 0; i < cache.BucketCount(); ++i)
                cache.MarkBucketDirty(i);
        f.glClear(GL_COLOR_BUFFER_BIT);
        renderer.Draw(frame, Everywhere, ViewSize, ViewSize);
        f.glFinish();
    }
    state.counters["MB"] = double(renderer.GPUBytes) / 1048576.0;
    state.counters["draw_calls"] = renderer.Stats.DrawCalls;
    state.counters["vertices"] = double(renderer.Stats.VerticesDrawn);
    renderer.ReleaseGL();
}

void BM_BatchUploadAndDrawLines(benchmark::State& state)
{
    RunDraw(state, true, 0.0f);
}
BENCHMARK(BM_BatchUploadAndDrawLines)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BatchDrawLines(benchmark::State& state)
{
    RunDraw(state, false, 0.0f);
}
BENCHMARK(BM_BatchDrawLines)->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole drawing on screen: buckets of sub-pixel objects draw points.
void BM_BatchDrawLevelOfDetail(benchmark::State& state)
{
    RunDraw(state, false, 3.0f);
}
BENCHMARK(BM_BatchDrawLevelOfDetail)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
