// Text layout and complex linetypes run for every multi-line text and every
// complex-linetype object each time a drawing is regenerated or redrawn.

#include "core/model/ULinetypes.h"
#include "core/render/UCADRenderContext.h"
#include "core/text/UMTextLayout.h"
#include "core/text/UMTextParser.h"
#include "core/text/UPatternWalker.h"
#include "core/text/USHXFont.h"
#include "core/text/USHXShapeRegistry.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

using namespace ordax;

namespace {

// A note in the shipped SHX font with tabs and fractions, repeated to the
// requested number of paragraphs.
std::string MakeShxNote(int64_t paragraphs)
{
    std::string text = "{\\ftxt.shx;";
    for (int64_t i = 0; i < paragraphs; ++i) {
        if (i > 0)
            text += "\\P";
        text += "Station 12+340.50 cut\t\\S1/2; slope verify on site 0.05 and the drain inlet level";
    }
    return text + "}";
}

void BM_LayoutRunsShx(benchmark::State& state)
{
    CreateShxFontCache();
    const TMTextRunArray runs = ParseMTextRuns(MakeShxNote(state.range(0)), 2.5, 1.0);
    QImage image(16, 16, QImage::Format_ARGB32);
    QPainter painter(&image);
    TCanvas canvas(painter);
    TCanvasRC context(canvas);
    for (auto _ : state)
        benchmark::DoNotOptimize(LayoutRuns(runs, context, 400, 4.0, "txt.shx", false, false, 10, 0));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(runs.size()));
}
BENCHMARK(BM_LayoutRunsShx)->Arg(1)->Arg(100);

// A zig-zag shape every 6 pixels along a polyline of the requested number of
// segments, drawn into a bitmap.
void BM_PatternWalkerPolyline(benchmark::State& state)
{
    CreateShapeRegistry();
    TPatternElement dash;
    dash.len = 0.5;
    TPatternElement zig;
    zig.kind = pekShape;
    zig.shapeName = "ZIG";
    zig.scale = 0.2;
    TPatternElement gap;
    gap.len = -0.1;
    const TLinetypeEntry entry("ZIGZAG", "", {dash, zig, gap}, false);
    std::vector<TPoint> points;
    for (int64_t i = 0; i <= state.range(0); ++i)
        points.push_back(TPoint{int32_t(i * 3 % 1000), int32_t(500 + 300 * std::sin(double(i) / 50))});
    QImage image(1000, 1000, QImage::Format_ARGB32);
    QPainter painter(&image);
    TCanvas canvas(painter);
    TCanvasRC context(canvas);
    for (auto _ : state)
        DrawLinetypePolyline(context, points, &entry, 10.0, nullptr);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PatternWalkerPolyline)->Arg(1000);

} // namespace
