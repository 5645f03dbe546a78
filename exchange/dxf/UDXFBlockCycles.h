#pragma once

// A block that contains itself, directly or through other blocks, would
// make every walk through it endless: the references that close such a
// loop are taken out of the block definitions.

#include <cstdint>

namespace ordax {

class TCADBlockList;

// Removes from the definitions each block reference that leads back to a
// block it is inside of; the number removed.
int32_t RemoveRecursiveBlockReferences(TCADBlockList& blocks);

} // namespace ordax
