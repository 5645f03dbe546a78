#pragma once

// The streamed elements of the single-line and the multi-line text. They
// carry the attributes of the DOM elements, the multi-line text's
// background fill and its backslash mark included, so a text reads back
// exactly whichever form held it.

#include "znml/elements/UZNMLStreamValues.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

class TCADCanvas;
class TCADMText;
class TCADText;

void StreamWriteText(std::ostream& out, TCADText& text);
void StreamWriteMText(std::ostream& out, TCADMText& mtext);

// From the head line's cache and the element's lines (head line first); the
// new entity is not yet in the drawing and has no common attributes.
std::unique_ptr<TCADText> StreamReadText(const TAttrCache& head, const std::vector<std::string>& lines,
                                         TCADCanvas* canvas);
std::unique_ptr<TCADMText> StreamReadMText(const TAttrCache& head, const std::vector<std::string>& lines,
                                           TCADCanvas* canvas);

} // namespace ordax
