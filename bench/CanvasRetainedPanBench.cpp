// Panning a drawing of a million lines drawn from the retained GPU batches:
// every frame moves the view and repaints the hidden canvas, read back by
// grabFramebuffer. The first frame (grouping and upload) is not timed. Needs
// an X display with OpenGL (run under xvfb-run); under Xvfb, Mesa rasterises
// in software.

#include "BenchCanvasApplication.h"

#include "canvas/UCADCanvasOwned.h"
#include "entities/basic/UCADLine.h"

#include <QImage>
#include <benchmark/benchmark.h>

#include <memory>

using namespace ordax;

namespace {

constexpr int ViewWidth = 1280;
constexpr int ViewHeight = 800;
constexpr int32_t LineCount = 1000000;
constexpr int32_t GridSide = 1000;       // lines per row and per column
constexpr double Spacing = 10.0;         // drawing units between lines
constexpr double PanPixels = 40.0;       // view movement per frame

// Short diagonal lines on a square grid; the view shows viewFraction of the
// drawing's width.
std::unique_ptr<TCADCanvas> MakeCanvas(double viewFraction)
{
    auto canvas = std::make_unique<TCADCanvas>();
    canvas->setAttribute(Qt::WA_DontShowOnScreen);
    canvas->resize(ViewWidth, ViewHeight);
    TLayer* layer = canvas->GetCurrentLayer();
    for (int32_t i = 0; i < LineCount; ++i) {
        const double x = Spacing * (i % GridSide);
        const double y = Spacing * (i / GridSide);
        auto line = std::make_unique<TCADLine>(canvas.get(), TPoint3D{x, y, 0.0},
                                               TPoint3D{x + 6.0, y + 4.0, 0.0});
        line->color = 0x203040 * (1 + i % 5);
        line->SetLayer(layer);
        canvas->Objects->Add(std::move(line));
    }
    canvas->InvalidateSpatialIndex();
    canvas->DocumentIndex->SetObjects(canvas->Objects.get());
    const double size = Spacing * GridSide;
    canvas->View.Left = 0.0;
    canvas->View.Right = size * viewFraction;
    canvas->View.Bottom = 0.0;
    canvas->View.Top = size * viewFraction;
    canvas->FitViewToClient();
    return canvas;
}

// range(0): per mille of the drawing's width in view; range(1): 1 to draw
// from the retained batches, 0 for the standard renderer.
void BM_CanvasRetainedPan(benchmark::State& state)
{
    if (bench::Application()->platformName() != "xcb") {
        state.SkipWithError("no X display: run under xvfb-run");
        return;
    }
    const std::unique_ptr<TCADCanvas> canvas = MakeCanvas(double(state.range(0)) / 1000.0);
    canvas->RetainedGeometry = state.range(1) != 0;
    if (!bench::ShowAndWait(*canvas) || !canvas->GLContextUsable) {
        state.SkipWithError("the X display offers no usable OpenGL context");
        return;
    }
    canvas->grabFramebuffer();
    if (canvas->RetainedGeometry && !canvas->GL3Ready) {
        state.SkipWithError("the display's OpenGL cannot run the retained batches");
        return;
    }
    // Back and forth over a tenth of the drawing, so that every frame shows
    // different buckets at the edges.
    const double step = PanPixels / canvas->View.ScaleX;
    int frame = 0;
    for (auto _ : state) {
        const double dx = (frame++ / 25) % 2 == 0 ? step : -step;
        canvas->View.Left += dx;
        canvas->View.Right += dx;
        canvas->View.Bottom += dx / 2.0;
        canvas->View.Top += dx / 2.0;
        QImage image = canvas->grabFramebuffer();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["buckets_drawn"] = canvas->RetainedStats.BucketsDrawn;
    state.counters["vertices"] = double(canvas->RetainedStats.Vertices);
    state.counters["GPU_MB"] = double(canvas->RetainedStats.GPUBytes) / 1048576.0;
}
BENCHMARK(BM_CanvasRetainedPan)
    ->Args({100, 1})
    ->Args({1000, 1})
    ->Args({100, 0})
    ->Args({1000, 0})
    ->ArgNames({"view_permille", "retained"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);

} // namespace
