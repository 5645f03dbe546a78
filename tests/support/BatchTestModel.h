#pragma once

// A model-space list standing in for the canvas in tests of retained
// drawing, filled with the real entity classes that batch.

#include "core/model/UDrawObject.h"
#include "core/render/UGraphics.h"
#include "core/text/UGLBatchCache.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPoint.h"
#include "entities/basic/UCADPolyline.h"

#include <initializer_list>
#include <memory>
#include <utility>

namespace ordax::test {

class TBatchTestModel final : public IModelObjectSource {
public:
    static constexpr TColor White = 0xFFFFFF;

    TDrawObjectList Objects;

    const TDrawObjectList* ModelObjectList() const override { return &Objects; }

    // Gives the entity the colour, appends it and answers it.
    template <class TEntity>
    TEntity* Add(std::unique_ptr<TEntity> entity, TColor color = White)
    {
        entity->color = color;
        TEntity* result = entity.get();
        Objects.Add(std::move(entity));
        return result;
    }

    TCADLine* AddLine(const TPoint3D& a, const TPoint3D& b, TColor color = White)
    {
        return Add(std::make_unique<TCADLine>(nullptr, a, b), color);
    }

    // An open polyline of straight segments through the vertices.
    TCADPolyline* AddPolyline(std::initializer_list<TPoint3D> vertices, TColor color = White)
    {
        auto polyline = std::make_unique<TCADPolyline>(nullptr);
        for (const TPoint3D& p : vertices)
            polyline->AddVertex(p);
        return Add(std::move(polyline), color);
    }

    TCADPoint* AddPoint(const TPoint3D& p, TColor color = White)
    {
        return Add(std::make_unique<TCADPoint>(nullptr, p), color);
    }
};

} // namespace ordax::test
