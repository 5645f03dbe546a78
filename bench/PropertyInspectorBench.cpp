// The property grid filled with 1,500 rows and painted, and the property
// inspector shown a selection of 1,000 objects of mixed kinds and editing a
// selection of 1,500: the sizes at which a user selects a whole layer.

#include "bench/BenchCanvasApplication.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADLine.h"
#include "ui/main/UPropertiesInspector.h"
#include "ui/zninspector/zninspector.h"

#include <QImage>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace ordax;
using ordax::bench::Application;

namespace {

constexpr int32_t GridRows = 1500;

void FillGrid(TZNInspector& grid)
{
    grid.BeginUpdate();
    grid.Rows().Clear();
    for (int32_t i = 0; i < GridRows; ++i) {
        TZNInspectorRow* row = grid.Rows().Add();
        row->SetCategory("Category " + std::to_string(i / 100));
        row->SetCaption("Property " + std::to_string(i));
        row->SetKind(static_cast<TZNPropKind>(i % 7));
        row->SetText(std::to_string(i * 0.25));
        row->SetLevel(i % 5 == 4 ? 1 : 0);
    }
    grid.EndUpdate();
    grid.BuildLayout();
}

void BM_PropertyGridFill(benchmark::State& state)
{
    Application();
    TZNInspector grid;
    grid.resize(320, 800);
    for (auto _ : state) {
        FillGrid(grid);
        benchmark::DoNotOptimize(grid.Lines().data());
    }
}
BENCHMARK(BM_PropertyGridFill)->Unit(benchmark::kMillisecond);

void BM_PropertyGridPaint(benchmark::State& state)
{
    Application();
    TZNInspector grid;
    grid.resize(320, 800);
    FillGrid(grid);
    grid.SetScrollPos(grid.MaxScroll() / 2);
    QImage buffer(grid.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        grid.render(&buffer);
        benchmark::DoNotOptimize(buffer.constBits());
    }
}
BENCHMARK(BM_PropertyGridPaint)->Unit(benchmark::kMillisecond);

// A drawing of lines and circles, every other one of each.
std::vector<TDrawObject*> AddMixed(TCADCanvas& canvas, int32_t count)
{
    std::vector<TDrawObject*> objects;
    for (int32_t i = 0; i < count; ++i) {
        const double y = i;
        if (i % 2 == 0)
            objects.push_back(canvas.AddObject(std::make_unique<TCADLine>(&canvas, TPoint3D{0, y, 0}, TPoint3D{5, y, 0})));
        else
            objects.push_back(canvas.AddObject(std::make_unique<TCADCircle>(&canvas, TPoint3D{0, y, 0}, 1.0)));
    }
    return objects;
}

void BM_InspectorMixedSelection(benchmark::State& state)
{
    Application();
    TCADCanvas canvas;
    const std::vector<TDrawObject*> objects = AddMixed(canvas, 1000);
    TCADObjectInspector inspector;
    inspector.SetCADCanvas(&canvas);
    for (auto _ : state) {
        inspector.InspectObjects(objects);
        benchmark::DoNotOptimize(inspector.Proxies().data());
    }
}
BENCHMARK(BM_InspectorMixedSelection)->Unit(benchmark::kMillisecond);

// One colour edit written into 1,500 lines, with its undo record.
void BM_InspectorEditLargeSelection(benchmark::State& state)
{
    Application();
    TCADCanvas canvas;
    std::vector<TDrawObject*> lines;
    for (int32_t i = 0; i < GridRows; ++i)
        lines.push_back(canvas.AddObject(
            std::make_unique<TCADLine>(&canvas, TPoint3D{0, double(i), 0}, TPoint3D{5, double(i), 0})));
    TCADObjectInspector inspector;
    inspector.SetCADCanvas(&canvas);
    inspector.InspectObjects(lines);
    TZNInspectorRow* colour = nullptr;
    for (int32_t i = 0; i < inspector.Grid().Rows().Count(); ++i)
        if (inspector.Grid().Rows()[i]->Caption() == "Color")
            colour = inspector.Grid().Rows()[i];
    const char* names[] = {"Red", "Blue"};
    int32_t step = 0;
    for (auto _ : state) {
        colour->SetText(names[step++ % 2]);
        inspector.Grid().DoRowChange(colour);
        benchmark::DoNotOptimize(lines.back()->color);
    }
}
BENCHMARK(BM_InspectorEditLargeSelection)->Unit(benchmark::kMillisecond);

} // namespace
