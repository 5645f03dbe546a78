// Survey drawings hold polylines of many thousand vertices (contours,
// breaklines); the Entities section writes and reads each as one line per
// vertex without a DOM, so its cost is what saving and opening them costs.

#include "entities/basic/UCADPolyline.h"
#include "znml/elements/UZNMLStreamPolylines.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

using namespace ordax;

namespace {

// Survey coordinates, every third segment an arc.
void FillContour(TCADPolyline& polyline, int64_t vertices)
{
    for (int64_t i = 0; i < vertices; ++i) {
        polyline.AddVertex({2500000.0 + 0.25 * double(i), 1200000.0 + double(i % 97) * 0.125, 0.0});
        polyline.SetBulge(static_cast<int32_t>(i), i % 3 == 0 ? 0.125 : 0.0);
    }
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.emplace_back(text, start, end - start);
    return lines;
}

void BM_StreamWritePolyline(benchmark::State& state)
{
    TCADPolyline polyline(nullptr);
    FillContour(polyline, state.range(0));
    for (auto _ : state) {
        std::ostringstream out;
        StreamWritePolyline(out, polyline);
        benchmark::DoNotOptimize(out.tellp());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StreamWritePolyline)->Arg(1000)->Arg(100000);

// From the element's lines, as the loader hands them over.
void BM_StreamReadPolyline(benchmark::State& state)
{
    TCADPolyline polyline(nullptr);
    FillContour(polyline, state.range(0));
    std::ostringstream out;
    StreamWritePolyline(out, polyline);
    const std::vector<std::string> lines = Lines(out.str());
    for (auto _ : state) {
        const TAttrCache head = ParseAttrCache(lines.front());
        benchmark::DoNotOptimize(StreamReadPolyline(head, lines, nullptr));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StreamReadPolyline)->Arg(1000)->Arg(100000);

} // namespace
