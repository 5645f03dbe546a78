// The OpenGL view's 2D hot paths on the CPU side: every line segment of every
// entity is appended to the line batch on each redraw, and filled polygons
// (solids, hatch boundaries, wipeouts) are cut into triangles by ear clipping.

#include "core/render/UGLRenderContext.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

using namespace ordax;

namespace {

// A comb: a concave outline with many reflex corners, the hard case of ear
// clipping.
std::vector<TPoint> MakeComb(int32_t teeth)
{
    std::vector<TPoint> points;
    points.reserve(size_t(teeth) * 4 + 2);
    for (int32_t k = 0; k < teeth; ++k) {
        const int32_t x = k * 20;
        points.push_back(TPoint{x, 0});
        points.push_back(TPoint{x + 10, 0});
        points.push_back(TPoint{x + 10, 100});
        points.push_back(TPoint{x + 20, 100});
    }
    points.push_back(TPoint{teeth * 20, 200});
    points.push_back(TPoint{0, 200});
    return points;
}

void BM_GLRCLineBatching(benchmark::State& state)
{
    const int32_t segments = int32_t(state.range(0));
    TGLRC rc;
    for (auto _ : state) {
        // Without a current context nothing is drawn: this is the batching alone.
        rc.BeginFrame(glrcActive, nullptr);
        rc.MoveTo(0, 0);
        for (int32_t k = 0; k < segments; ++k) {
            rc.Pen().Color = k & 0xFFFFFF;
            rc.LineTo(k & 1023, (k >> 10) & 1023);
        }
        benchmark::DoNotOptimize(rc.LineVertices().data());
    }
    state.SetItemsProcessed(state.iterations() * segments);
}
BENCHMARK(BM_GLRCLineBatching)->Arg(100000);

void BM_EarClipComb(benchmark::State& state)
{
    const std::vector<TPoint> comb = MakeComb(int32_t(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(EarClipTriangles(comb));
    state.SetItemsProcessed(state.iterations() * int64_t(comb.size()));
}
BENCHMARK(BM_EarClipComb)->Arg(16)->Arg(256);

} // namespace
