#pragma once

// The drawing's layer table and its named linetypes as the `Layers` and
// `Linetypes` elements under the document root. The current layer is not
// part of them: it travels in the settings and is applied by the loader once
// both tables are read.

#include <pugixml.hpp>

namespace ordax {

class TCADCanvas;

// `Layers` with one `Layer` per layer in table order, also for an empty table.
void WriteLayersElement(pugi::xml_node parent, const TCADCanvas& canvas);
// Updates the layers the element names field by field (creating the missing
// ones); layers it does not name stay as they are.
void ReadLayersElement(pugi::xml_node layers, TCADCanvas& canvas);

// `Linetypes` with one `Linetype` per named linetype; the built-in
// "Continuous" is never written.
void WriteLinetypesElement(pugi::xml_node parent, const TCADCanvas& canvas);
// Reads the first `Linetypes` child of the root: new names are added, other
// named linetypes replaced; the built-in one stays; nameless ones are dropped.
void ReadLinetypesElement(pugi::xml_node root, TCADCanvas& canvas);

} // namespace ordax
