// Exploding a block reference into independent copies of its block.

#include "entities/basic/UCADInsert.h"

#include "core/model/UCADBlock.h"
#include "entities/dimension/UCADDimension.h"

#include <cmath>

namespace ordax {

void TCADInsert::Explode(TDrawObjectArray& parts) const
{
    parts.clear();
    const TCADBlock* block = GetWalkableBlock("exploded");
    if (block == nullptr || block->Entities.Count() == 0)
        return;
    // As the drawing cache, except that dimensions map their points through
    // their own operation, which also turns their kind and angles.
    const TLinearMatrix2D m = GetLinearMatrix();
    const double scale = std::sqrt(m[0] * m[0] + m[2] * m[2]);
    const double angle = std::atan2(m[2], m[0]);
    parts.reserve(static_cast<size_t>(EffectiveCellCount()) * static_cast<size_t>(block->Entities.Count()) +
                  static_cast<size_t>(Attributes.Count()));
    const TInsertArrayCounts counts = GetArrayCounts();
    for (int32_t row = 0; row < counts.Rows; ++row)
        for (int32_t column = 0; column < counts.Columns; ++column) {
            const TPoint3D offset = CellOffset(column, row);
            const auto toWorld = [&](const TPoint3D& p) { return AddPoints(BlockToWorld(p, block->origin), offset); };
            for (int32_t i = 0; i < block->Entities.Count(); ++i) {
                std::unique_ptr<TDrawObject> clone = block->Entities.Get(i)->Clone();
                if (auto* dimension = dynamic_cast<TCADDimension*>(clone.get())) {
                    dimension->TransformPoints(toWorld, scale, angle);
                    dimension->RecalcBounds();
                    if (dimension->color == ColorByBlock)
                        dimension->color = color;
                } else {
                    MapBlockClone(*clone, *block, m, offset);
                }
                parts.push_back(std::move(clone));
            }
        }
    for (int32_t i = 0; i < Attributes.Count(); ++i) {
        std::unique_ptr<TDrawObject> clone = Attributes.Get(i)->Clone();
        clone->color = color;
        parts.push_back(std::move(clone));
    }
}

} // namespace ordax
