#pragma once

// The drafting-settings attributes of the drawing settings element: snap,
// grid display, polar tracking and the running object snaps as the system
// variables of the same names hold them.

#include <pugixml.hpp>

namespace ordax {

class TCADCanvas;

void WriteZNMLDraftingSettings(pugi::xml_node element, const TCADCanvas& canvas);
// Starts from the record's defaults, not from the drawing's current record;
// the grid spacing must already be read, since snap spacing defaults to it.
void ReadZNMLDraftingSettings(pugi::xml_node element, TCADCanvas& canvas);

} // namespace ordax
