#pragma once

// The drawing's block definitions as the `Blocks` child of the document
// root, each block with its entities in DOM form. A block that contains a
// reference to itself, directly or through other blocks, or that nests
// references deeper than any walk may follow, is refused on reading: the
// reference that closes the loop is left out with a warning line, so no
// later walk into the block can run without end.

#include <pugixml.hpp>

namespace ordax {

class TCADCanvas;

// Nothing when the drawing has no block definition.
void WriteBlocksElement(pugi::xml_node root, TCADCanvas& canvas);
// Adds the definitions of the element to the drawing.
void ReadBlocksElement(pugi::xml_node blocks, TCADCanvas& canvas);
// Removes, with a warning line each, the block references inside the
// drawing's definitions that a walk could not follow.
void RefuseSelfNestedBlocks(TCADCanvas& canvas);

} // namespace ordax
