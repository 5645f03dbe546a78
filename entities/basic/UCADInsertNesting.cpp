// The one check every walk into a block reference's block makes before it
// follows the references nested there: a block that contains a reference to
// itself, or nests deeper than the stack can follow, is refused.

#include "entities/basic/UCADInsert.h"

#include "core/model/UCADBlock.h"
#include "platform/Exception.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace ordax {

namespace {

enum TBlockNesting : int32_t { bnSound, bnCycle, bnTooDeep };

// Follows the references nested in `start` the way the walks do (each
// reference's own GetBlock). Iterative, and each block's height (the levels
// from it down to its deepest block) is found once, so neither a cycle nor a
// wide or deep nesting can exhaust the stack or repeat work.
TBlockNesting CheckNesting(const TCADBlock& start)
{
    struct TFrame {
        const TCADBlock* Block;
        int32_t Next;
        int32_t Height;
    };
    std::vector<TFrame> path{{&start, 0, 1}};
    std::unordered_map<const TCADBlock*, int32_t> heights;
    const auto onPath = [&path](const TCADBlock* block) {
        return std::any_of(path.begin(), path.end(), [block](const TFrame& frame) { return frame.Block == block; });
    };
    // Ends when the start block is done, or at the first refusal.
    for (;;) {
        TFrame& top = path.back();
        if (top.Next >= top.Block->Entities.Count()) {
            const TFrame done = top;
            path.pop_back();
            if (path.empty())
                return bnSound;
            heights.emplace(done.Block, done.Height);
            path.back().Height = std::max(path.back().Height, done.Height + 1);
            continue;
        }
        const auto* nested = dynamic_cast<const TCADInsert*>(top.Block->Entities.Get(top.Next++));
        const TCADBlock* inner = nested != nullptr ? nested->GetBlock() : nullptr;
        if (inner == nullptr)
            continue;
        // The levels a walk from `start` goes down: those above the inner
        // block on the path, then the inner block's own height.
        const auto levelsAbove = static_cast<int32_t>(path.size());
        if (const auto known = heights.find(inner); known != heights.end()) {
            if (levelsAbove + known->second > MaxBlockNesting)
                return bnTooDeep;
            top.Height = std::max(top.Height, known->second + 1);
            continue;
        }
        if (onPath(inner))
            return bnCycle;
        if (levelsAbove + 1 > MaxBlockNesting)
            return bnTooDeep;
        path.push_back({inner, 0, 1});
    }
}

} // namespace

const TCADBlock* TCADInsert::GetWalkableBlock(const std::string& action) const
{
    const TCADBlock* block = GetBlock();
    if (block == nullptr)
        return nullptr;
    switch (CheckNesting(*block)) {
    case bnCycle:
        throw Exception("The block \"" + block->name +
                        "\" contains a reference to itself, directly or through other blocks, and cannot be " +
                        action + ".");
    case bnTooDeep:
        throw Exception("The block \"" + block->name + "\" nests block references more than " +
                        std::to_string(MaxBlockNesting) + " levels deep and cannot be " + action + ".");
    default:
        return block;
    }
}

} // namespace ordax
