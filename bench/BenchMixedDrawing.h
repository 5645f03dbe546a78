#pragma once

// A drawing of many mixed entities in survey coordinates (lines, arcs,
// circles, points, ellipses, rectangles, arrows, each on one of twenty
// layers), the same for every run: what the file and window benchmarks
// save and open.

#include "BenchCanvasApplication.h"

#include "core/model/UDrawObject.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADArrow.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADEllipse.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPoint.h"
#include "entities/basic/UCADRectangle.h"

#include <memory>
#include <random>
#include <string>

namespace ordax::bench {

constexpr double Easting = 2500000.0;
constexpr double Northing = 5200000.0;
constexpr double SiteSize = 20000.0;
constexpr int32_t LayerCount = 20;

inline std::unique_ptr<TDrawObject> MixedEntity(TCADCanvas* canvas, int32_t i, const TPoint3D& a, const TPoint3D& b)
{
    switch (i % 7) {
    case 0:
        return std::make_unique<TCADLine>(canvas, a, b);
    case 1: {
        auto arc = std::make_unique<TCADArc>(canvas);
        arc->AddPoint(a);
        arc->AddPoint({(a.x + b.x) / 2 + 1.0, (a.y + b.y) / 2, 0.0});
        arc->AddPoint(b);
        return arc;
    }
    case 2:
        return std::make_unique<TCADCircle>(canvas, a, 2.5);
    case 3:
        return std::make_unique<TCADPoint>(canvas, a);
    case 4:
        return std::make_unique<TCADEllipse>(canvas, a, 4.0, 1.5, 30.0);
    case 5:
        return std::make_unique<TCADRectangle>(canvas, a, b);
    default:
        return std::make_unique<TCADArrow>(canvas, a, b);
    }
}

inline std::unique_ptr<TCADCanvas> MakeMixedDrawing(int32_t count)
{
    bench::Application();
    auto canvas = std::make_unique<TCADCanvas>();
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> position(0.0, SiteSize);
    std::uniform_real_distribution<double> length(2.0, 10.0);
    canvas->BeginLoading();
    canvas->ReserveObjects(count);
    for (int32_t i = 0; i < count; ++i) {
        const TPoint3D a{Easting + position(rng), Northing + position(rng), 0.0};
        const TPoint3D b{a.x + length(rng), a.y + length(rng), 0.0};
        TDrawObject* object = canvas->AddObject(MixedEntity(canvas.get(), i, a, b));
        object->SetLayer(canvas->EnsureLayer("Layer " + std::to_string(i % LayerCount)));
    }
    canvas->EndLoading();
    canvas->SyncHandleCounter();
    return canvas;
}

} // namespace ordax::bench
