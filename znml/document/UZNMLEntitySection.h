#pragma once

// Reading the Entities section of a native document into the drawing. Each
// element's lines form an independent block, so the section is cut into
// chunks of lines whose blocks are found and read on several threads; one
// pass on the main thread then puts the objects into the drawing in file
// order, so handles, layers, messages and warnings come out exactly as from
// one pass over the file.

#include "znml/document/UZNMLDocumentLines.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ordax {

class TCADCanvas;
class TDrawObject;

// Lines a chunk takes at least: fewer would cost more in handing the work
// out than they save.
inline constexpr int64_t DefaultEntityChunkLines = 16384;

// Reads the elements between the section's start and end lines (the lines of
// elements read are emptied). Objects the file gives no handle are listed in
// unhandled. An element reader's exception ends the read outside recovery
// mode, after every object before that element has been added.
void ReadEntitySection(std::vector<std::string>& lines, const TEntitiesSection& section, TCADCanvas& canvas,
                       std::vector<TDrawObject*>& unhandled, int64_t chunkLines = DefaultEntityChunkLines);

} // namespace ordax
