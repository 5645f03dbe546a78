// Exploding a block reference into independent copies of its block.

#include "entities/basic/UCADInsert.h"

#include "core/model/UCADBlock.h"

namespace ordax {

void TCADInsert::Explode(TDrawObjectArray& parts) const
{
    parts.clear();
    const TCADBlock* block = GetBlock();
    if (block == nullptr || block->Entities.Count() == 0)
        return;
    AppendBlockClones(*block, parts);
    for (int32_t i = 0; i < Attributes.Count(); ++i) {
        std::unique_ptr<TDrawObject> clone = Attributes.Get(i)->Clone();
        clone->color = color;
        parts.push_back(std::move(clone));
    }
}

} // namespace ordax
