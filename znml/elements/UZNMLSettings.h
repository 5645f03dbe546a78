#pragma once

// The `Settings` element, first child of a native drawing's root: display
// settings of the canvas, object snap and drafting settings, the current UCS
// and UCS icon, the current properties for new objects, units, limits and
// the drawing variables that mirror system variables.

#include <pugixml.hpp>

#include <string>

namespace ordax {

class TCADCanvas;

// Names that can only be applied once the layers and layouts of the
// document are read; the document loader applies them.
struct TZNMLSettingsNames {
    std::string CurrentLayer = "0";
    std::string ActiveLayout; // empty: model space
};

void WriteZNMLSettings(pugi::xml_node root, const TCADCanvas& canvas);
TZNMLSettingsNames ReadZNMLSettings(pugi::xml_node settings, TCADCanvas& canvas);

} // namespace ordax
