// 2D polylines are the bulk of survey and civil drawings (contours, kerbs,
// parcels): each redraw draws them, and their bounds, length and area are
// recomputed from their arcs on every edit.

#include "core/render/UCADRenderContext.h"
#include "entities/basic/UCADPolyline.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cmath>

using namespace ordax;

namespace {

// A wave across the 1000-unit square: every other segment an arc.
void FillWave(TCADPolyline& polyline, int64_t vertices)
{
    for (int64_t i = 0; i < vertices; ++i) {
        const double x = 1000.0 * double(i) / double(vertices);
        polyline.AddVertex({x, 500.0 + 400.0 * std::sin(x / 50.0), 0.0});
        polyline.SetBulge(static_cast<int32_t>(i), i % 2 == 0 ? 0.3 : 0.0);
    }
    polyline.RecalcBounds();
}

TViewportParams WholeSquareView()
{
    TViewportParams vp;
    vp.Right = 1000;
    vp.Top = 1000;
    return vp;
}

// The whole polyline drawn into a 1000 x 1000 bitmap; range(1) 1 adds a
// constant width.
void BM_PolylineDraw(benchmark::State& state)
{
    TCADPolyline polyline(nullptr);
    FillWave(polyline, state.range(0));
    if (state.range(1) != 0)
        polyline.SetConstantWidth(2.0);
    QImage image(1000, 1000, QImage::Format_ARGB32);
    QPainter painter(&image);
    TCanvas canvas(painter);
    TCanvasRC context(canvas);
    const TViewportParams vp = WholeSquareView();
    for (auto _ : state)
        polyline.Draw(context, vp);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PolylineDraw)->Args({1000, 0})->Args({10000, 0})->Args({10000, 1});

// The bounds (through the arc outline), the length and the area.
void BM_PolylineMeasures(benchmark::State& state)
{
    TCADPolyline polyline(nullptr);
    FillWave(polyline, state.range(0));
    for (auto _ : state) {
        polyline.RecalcBounds();
        benchmark::DoNotOptimize(polyline.GetLength() + polyline.GetArea());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PolylineMeasures)->Arg(1000)->Arg(10000);

void BM_PolylineCurveFit(benchmark::State& state)
{
    TCADPolyline polyline(nullptr);
    FillWave(polyline, state.range(0));
    for (auto _ : state) {
        polyline.ApplyCurveFit();
        polyline.Decurve();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PolylineCurveFit)->Arg(10000);

} // namespace
