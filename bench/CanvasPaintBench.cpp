// One full repaint of the drawing canvas: the raster pre-pass, the visible
// set from the spatial index, the content pass and the OpenGL frame, for a
// drawing of a million lines in view. The OpenGL frames need an X display
// (run under xvfb-run); each is rendered and read back by grabFramebuffer,
// whose read-back alone the empty drawing measures. Under Xvfb, Mesa
// rasterises in software, which is most of a frame's time.

#include "bench/BenchCanvasApplication.h"
#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "entities/basic/UCADLine.h"

#include <QApplication>
#include <QImage>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <random>

using namespace ordax;
using ordax::bench::Application;
using ordax::bench::ShowAndWait;

namespace {

constexpr int ViewWidth = 1280;
constexpr int ViewHeight = 800;
constexpr double DrawingSize = 10000.0; // drawing units across

// Lines in random directions over the drawing, of a length in pixels at the
// view's scale; the view shows the whole drawing.
std::unique_ptr<TCADCanvas> MakeCanvas(int64_t lineCount, double minPixels, double maxPixels)
{
    auto canvas = std::make_unique<TCADCanvas>();
    canvas->resize(ViewWidth, ViewHeight);
    canvas->View.Left = 0.0;
    canvas->View.Right = DrawingSize;
    canvas->View.Bottom = 0.0;
    canvas->View.Top = DrawingSize;
    canvas->FitViewToClient();
    const double unitsPerPixel = 1.0 / canvas->View.ScaleX;
    std::mt19937 random(42);
    std::uniform_real_distribution<double> place(0.0, DrawingSize);
    std::uniform_real_distribution<double> turn(0.0, 2.0 * std::numbers::pi);
    std::uniform_real_distribution<double> length(minPixels * unitsPerPixel, maxPixels * unitsPerPixel);
    // Straight into the list, as a file reader fills a drawing; the indexes
    // are built at the first frame.
    TLayer* layer = canvas->GetCurrentLayer();
    for (int64_t i = 0; i < lineCount; ++i) {
        const TPoint3D a{place(random), place(random), 0.0};
        const double angle = turn(random);
        const double size = length(random);
        auto line = std::make_unique<TCADLine>(canvas.get(), a,
                                               TPoint3D{a.x + size * std::cos(angle), a.y + size * std::sin(angle), 0.0});
        line->color = int32_t(random() & 0xFFFFFF);
        line->SetLayer(layer);
        canvas->Objects->Add(std::move(line));
    }
    canvas->InvalidateSpatialIndex();
    canvas->DocumentIndex->SetObjects(canvas->Objects.get());
    return canvas;
}

void RunRepaints(benchmark::State& state, double minPixels, double maxPixels)
{
    if (Application()->platformName() != "xcb") {
        state.SkipWithError("no X display: run under xvfb-run");
        return;
    }
    const std::unique_ptr<TCADCanvas> canvas = MakeCanvas(state.range(0), minPixels, maxPixels);
    if (!ShowAndWait(*canvas) || !canvas->GLContextUsable) {
        state.SkipWithError("the X display offers no usable OpenGL context");
        return;
    }
    canvas->grabFramebuffer(); // builds the spatial index and the GL set-up
    for (auto _ : state) {
        QImage frame = canvas->grabFramebuffer();
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["visible"] = double(canvas->Objects->Count());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Lines of 30 to 60 pixels: every one is drawn as a line.
void BM_CanvasRepaintLines(benchmark::State& state)
{
    RunRepaints(state, 30.0, 60.0);
}
BENCHMARK(BM_CanvasRepaintLines)->Arg(0)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Lines of 1 to 10 pixels in a drawing over 200,000 objects: most are specks
// drawn as one pixel.
void BM_CanvasRepaintSpecks(benchmark::State& state)
{
    RunRepaints(state, 1.0, 10.0);
}
BENCHMARK(BM_CanvasRepaintSpecks)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The frame's work on our side without the OpenGL frame: a canvas that is
// not shown runs the raster pre-pass only (the visible set from the spatial
// index, in drawing order, and one content pass, whose lines the suspended
// render context drops). Runs without a display.
void BM_CanvasPrePassLines(benchmark::State& state)
{
    Application();
    const std::unique_ptr<TCADCanvas> canvas = MakeCanvas(state.range(0), 30.0, 60.0);
    canvas->Paint(); // builds the spatial index
    for (auto _ : state)
        canvas->Paint();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CanvasPrePassLines)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
