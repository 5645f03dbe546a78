#pragma once

// Line work for tests of retained drawing: a chain of straight segments
// through the entity's vertices, with a segment source of its own so that it
// batches like a straight polyline, and a model-space list standing in for
// the canvas.

#include "civil/UBatchSegments.h"
#include "core/text/UGLBatchCache.h"
#include "support/TestEntity.h"

#include <memory>

namespace ordax::test {

class TBatchTestLine final : public TTestEntity {
public:
    using TTestEntity::TTestEntity;

    // Stands for a polyline with arcs or a curve fit.
    bool Curved = false;
};

inline bool BatchTestLineSegments(const TBatchTestLine& line, TBatchSegmentArray& segments)
{
    if (line.PointCount() < 2 || line.Curved)
        return false;
    AppendChainSegments(line.Points, false, line.GetEffectiveColor(), segments);
    return true;
}

inline const TSegmentSourceRegistration BatchTestLineSource(SegmentSourceFor<TBatchTestLine>(BatchTestLineSegments));

class TBatchTestModel final : public IModelObjectSource {
public:
    TDrawObjectList Objects;

    const TDrawObjectList* ModelObjectList() const override { return &Objects; }

    TBatchTestLine* AddLine(const TPoint3D& a, const TPoint3D& b, int32_t color = 0xFFFFFF)
    {
        auto line = std::make_unique<TBatchTestLine>(std::initializer_list<TPoint3D>{a, b});
        line->color = color;
        TBatchTestLine* result = line.get();
        Objects.Add(std::move(line));
        return result;
    }
};

} // namespace ordax::test
