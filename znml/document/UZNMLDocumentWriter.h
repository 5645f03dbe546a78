#pragma once

// Saving a whole drawing as a native document: the head (settings and
// tables) built as a DOM and serialised, then the Entities section written
// object by object as text, then the end of the root. ".znz" and ".znt"
// (any letter case) are compressed as one gzip member, every other name is
// written plain. The target is only ever replaced by a complete file.

#include <string>

namespace ordax {

class TCADCanvas;

// Raises Exception with a whole sentence; the file named then keeps its
// previous content and no temporary file remains.
void WriteZNMLDocument(TCADCanvas& canvas, const std::string& fileName);

// Whether the name asks for a compressed document.
bool IsCompressedZNMLName(const std::string& fileName);

} // namespace ordax
