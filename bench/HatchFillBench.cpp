// Hatch fills of large boundaries: a site outline with thousands of island
// rings (buildings, manholes, trees) hatched with a fine pattern or filled
// solid. Every redraw of a changed hatch and every PDF export pays this.

#include "core/model/UHatchFill.h"
#include "core/text/UHatchPatterns.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

using namespace ordax;

namespace {

constexpr double IslandPitch = 10.0;
constexpr double IslandRadius = 2.0;
constexpr int IslandSides = 8;

// A square outline holding a grid of octagonal island rings.
struct TSite {
    TPoint3DArray Outer;
    std::vector<TPoint3DArray> Islands;
};

TSite MakeSite(int64_t islandCount)
{
    const int perSide = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(islandCount))));
    const double size = perSide * IslandPitch;
    TSite site;
    site.Outer = {{0, 0, 0}, {size, 0, 0}, {size, size, 0}, {0, size, 0}};
    for (int64_t i = 0; i < islandCount; ++i) {
        const double cx = (static_cast<double>(i % perSide) + 0.5) * IslandPitch;
        const double cy = (static_cast<double>(i / perSide) + 0.5) * IslandPitch;
        TPoint3DArray ring;
        for (int k = 0; k < IslandSides; ++k) {
            const double a = 2.0 * std::numbers::pi * k / IslandSides;
            ring.push_back({cx + IslandRadius * std::cos(a), cy + IslandRadius * std::sin(a), 0.0});
        }
        site.Islands.push_back(std::move(ring));
    }
    return site;
}

THatchPatternDef Ansi31()
{
    THatchPatternDef def;
    def.Name = "ANSI31";
    def.AddLine(THatchPatternLine{45.0, 0.0, 0.0, 0.0, 3.175, {}});
    return def;
}

// A dashed two-family pattern, so that the dash walk is measured too.
THatchPatternDef DashedCross()
{
    THatchPatternDef def;
    def.Name = "DASHCROSS";
    def.AddLine(THatchPatternLine{0.0, 0.0, 0.0, 0.0, 2.0, {1.0, -0.5}});
    def.AddLine(THatchPatternLine{90.0, 0.0, 0.0, 0.0, 2.0, {1.0, -0.5}});
    return def;
}

void RunFill(benchmark::State& state, const THatchPatternDef& def, double scale, int32_t style)
{
    const TSite site = MakeSite(state.range(0));
    THatchSegmentArray segs;
    for (auto _ : state) {
        GenerateHatchSegmentsWithIslands(site.Outer, site.Islands, style, def, scale, 0.0, segs);
        benchmark::DoNotOptimize(segs.data());
    }
    state.counters["segments"] = static_cast<double>(segs.size());
    state.counters["segments/s"] =
        benchmark::Counter(static_cast<double>(segs.size()), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Ansi31Fine(benchmark::State& state)
{
    RunFill(state, Ansi31(), 0.1, HatchIslandNormal);
}
void BM_Ansi31FineOuterStyle(benchmark::State& state)
{
    RunFill(state, Ansi31(), 0.1, HatchIslandOuter);
}
void BM_DashedCross(benchmark::State& state)
{
    RunFill(state, DashedCross(), 1.0, HatchIslandNormal);
}
void BM_SolidFill(benchmark::State& state)
{
    RunFill(state, THatchPatternDef(), 1.0, HatchIslandNormal);
}

} // namespace

BENCHMARK(BM_Ansi31Fine)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ansi31FineOuterStyle)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DashedCross)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolidFill)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
