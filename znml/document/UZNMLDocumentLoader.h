#pragma once

// Loading a native document into a drawing, plain or compressed (the first
// two bytes decide). The Entities section is never parsed as XML: the file
// is read as lines, the section's lines are cut out, the rest (the head) is
// parsed and applied, and then each entity element is read line by line by
// the reader of its type.

#include "znml/document/UZNMLEntitySection.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ordax {

class TCADCanvas;
class TDrawObject;

// What a loaded document asks of the window that shows it.
struct TZNMLLoadResult {
    // The settings held a view window, which the drawing now shows; without
    // one the drawing was fitted to its extents.
    bool ViewRestored = false;
    // The saved window as the file gives it, before the view fitted it to
    // the canvas's present size.
    double ViewLeft = 0, ViewRight = 0, ViewBottom = 0, ViewTop = 0;
    // The layout that was active when the document was saved; empty for
    // model space.
    std::string ActiveLayout;
};

// Replaces the drawing by the document. Raises Exception with a whole
// sentence; a file that cannot be read, a damaged compressed file (outside
// recovery mode) and a head that is not well-formed leave the drawing as it
// was. A failure while the entities are read leaves what was read so far.
// The entity elements are read in chunks of at least entityChunkLines lines
// on several threads; the drawing is the same for every chunk size.
TZNMLLoadResult ReadZNMLDocument(TCADCanvas& canvas, const std::string& fileName,
                                 int64_t entityChunkLines = DefaultEntityChunkLines);

// Adds an object read from a document to the drawing; it keeps the layer and
// the point display it was read with.
TDrawObject* AddLoadedObject(TCADCanvas& canvas, std::unique_ptr<TDrawObject> object);

} // namespace ordax
