#pragma once

// The drawing's text styles as the `TextStyles` element under the document
// root. The style import of another drawing writes and reads this element
// on its own through a scratch document.

#include <pugixml.hpp>

namespace ordax {

class TCADCanvas;

// Appends `TextStyles` (also for an empty library) with one `TextStyle` per
// style in library order. The library is the master canvas's when the
// canvas has one.
void WriteTextStylesElement(pugi::xml_node parent, const TCADCanvas& canvas);
// Replaces the library by the styles of the first `TextStyles` child; a
// root without one, or one that yields no style, gives the built-in set.
void ReadTextStylesElement(pugi::xml_node root, TCADCanvas& canvas);

} // namespace ordax
