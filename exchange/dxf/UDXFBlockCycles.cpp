#include "exchange/dxf/UDXFBlockCycles.h"

#include "core/model/UCADBlock.h"
#include "entities/basic/UCADInsert.h"

#include <vector>

namespace ordax {

namespace {

enum class TVisit : uint8_t { Unseen, Open, Done };

struct TFrame {
    int32_t Block;
    int32_t NextEntity;
};

} // namespace

int32_t RemoveRecursiveBlockReferences(TCADBlockList& blocks)
{
    const int32_t count = blocks.Count();
    std::vector<TVisit> state(static_cast<size_t>(count), TVisit::Unseen);
    // Each reference closing a loop, as (block, entity position).
    std::vector<std::pair<int32_t, int32_t>> loops;
    std::vector<TFrame> path; // an explicit stack: deep nesting cannot overflow the call stack
    for (int32_t root = 0; root < count; ++root) {
        if (state[static_cast<size_t>(root)] != TVisit::Unseen)
            continue;
        state[static_cast<size_t>(root)] = TVisit::Open;
        path.push_back({root, 0});
        while (!path.empty()) {
            TFrame& frame = path.back();
            const TCADBlock* block = blocks.Get(frame.Block);
            if (frame.NextEntity >= block->Entities.Count()) {
                state[static_cast<size_t>(frame.Block)] = TVisit::Done;
                path.pop_back();
                continue;
            }
            const int32_t position = frame.NextEntity++;
            const auto* insert = dynamic_cast<const TCADInsert*>(block->Entities.Get(position));
            if (insert == nullptr)
                continue;
            const int32_t target = blocks.IndexOfName(insert->blockName);
            if (target < 0)
                continue;
            const TVisit seen = state[static_cast<size_t>(target)];
            if (seen == TVisit::Open) {
                loops.emplace_back(frame.Block, position);
            } else if (seen == TVisit::Unseen) {
                state[static_cast<size_t>(target)] = TVisit::Open;
                path.push_back({target, 0});
            }
        }
    }
    // Later positions first, so that the earlier ones stay where they were.
    for (auto loop = loops.rbegin(); loop != loops.rend(); ++loop)
        blocks.Get(loop->first)->DeleteObject(loop->second);
    return static_cast<int32_t>(loops.size());
}

} // namespace ordax
