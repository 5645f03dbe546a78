#pragma once

// The drawing the spatial-index benchmarks query: 1,000,000 entities over a
// 10 km square, mostly small parts with some long polylines and some points,
// and the places of the windows and picks.

#include "core/model/UDrawObject.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace ordax::bench {

inline constexpr int32_t SpatialEntityCount = 1000000;
inline constexpr double SpatialDrawingSize = 10000.0;
inline constexpr size_t SpatialQueryPoints = 4096;

class TBoxEntity final : public TDrawObject {
public:
    TBoxEntity(const TPoint3D& min, const TPoint3D& max) : TDrawObject(nullptr)
    {
        AddPoint(min);
        AddPoint(max);
    }
    void Draw(TCADRenderContext&, const TViewportParams&) override {}
    std::unique_ptr<TDrawObject> Clone() const override { return nullptr; }
    std::string GetTypeName() const override { return "Box"; }
};

// One drawing for all benchmarks: building a million entities takes a while.
inline TDrawObjectList& SpatialDrawing()
{
    static TDrawObjectList* list = [] {
        auto* entities = new TDrawObjectList;
        std::mt19937 rng(4242);
        std::uniform_real_distribution<double> position(0.0, SpatialDrawingSize);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        for (int32_t i = 0; i < SpatialEntityCount; ++i) {
            const double x = position(rng), y = position(rng);
            // 1% long (up to 2 km), the rest parts of up to 20 m, some points.
            const double kind = unit(rng);
            const double size = kind < 0.01 ? 2000.0 * unit(rng) : kind < 0.1 ? 0.0 : 20.0 * unit(rng);
            entities->Add(std::make_unique<TBoxEntity>(TPoint3D{x, y, 0.0},
                                                       TPoint3D{x + size * unit(rng), y + size * unit(rng), 0.0}));
        }
        return entities;
    }();
    return *list;
}

inline std::vector<TPoint3D> SpatialQueryCorners()
{
    std::mt19937 rng(77);
    std::uniform_real_distribution<double> position(0.0, SpatialDrawingSize);
    std::vector<TPoint3D> points(SpatialQueryPoints);
    for (TPoint3D& p : points)
        p = TPoint3D{position(rng), position(rng), 0.0};
    return points;
}

// A window of the side at the corner; a side of the whole drawing covers it.
inline TBoundingBox SpatialWindow(const TPoint3D& corner, double side)
{
    const double x = side >= SpatialDrawingSize ? 0.0 : corner.x, y = side >= SpatialDrawingSize ? 0.0 : corner.y;
    return TBoundingBox{{x, y, -1e30}, {x + side, y + side, 1e30}};
}

} // namespace ordax::bench
