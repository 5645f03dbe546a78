#include "canvas/UCADCanvas.h"

#include "core/model/UCADBlock.h"

namespace ordax {

TCADBlock* TCADCanvas::FindBlock(const std::string& blockName) const
{
    return BlockList != nullptr ? BlockList->FindByName(blockName) : nullptr;
}

} // namespace ordax
