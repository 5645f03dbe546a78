#pragma once

// The streamed hatch element: the boundary's point list, then one line per
// child of the DOM element (pattern definition, bulges, islands, gradient,
// options). Numbers of the children keep their short general form, which
// loses no digit; island points are read only from closed islands.

#include "znml/elements/UZNMLStreamValues.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

class TCADCanvas;
class TCADHatch;

void StreamWriteHatch(std::ostream& out, TCADHatch& hatch);
// Child lines 2 (the saved pattern definition) and 3 to 6 (the rest).
void StreamWriteHatchPattern(std::ostream& out, const TCADHatch& hatch);
void StreamWriteHatchExtras(std::ostream& out, const TCADHatch& hatch);

// From the head line's cache and the element's lines (head line first); the
// new hatch is not yet in the drawing and has no common attributes.
std::unique_ptr<TCADHatch> StreamReadHatch(const TAttrCache& head, const std::vector<std::string>& lines,
                                           TCADCanvas* canvas);
// Islands, bulges, gradient and options; a hatch without an options line
// gets the options that line is left out for.
void StreamReadHatchExtras(const std::vector<std::string>& lines, TCADHatch& hatch);

} // namespace ordax
