#pragma once

// The drawing's named UCS table as the `UcsTable` element under the document
// root, and two attribute groups that the drawing settings and each layout
// carry: the current UCS and the settings of the UCS icon.

#include <pugixml.hpp>

namespace ordax {

class TCADCanvas;
struct TUcsFrame;

// Nothing is written for an empty table. The table is the master canvas's
// when the canvas has one.
void WriteZNMLUcsTable(pugi::xml_node root, const TCADCanvas& canvas);
// Adds or replaces the entries the element names; entries it does not name
// stay. Entries with an unusable frame or name are skipped.
void ReadZNMLUcsTable(pugi::xml_node root, TCADCanvas& canvas);

// Nothing for the unnamed world frame.
void WriteZNMLUcsFrameAttrs(pugi::xml_node element, const TUcsFrame& frame);
// Makes the frame the canvas's current UCS without a history entry; an
// element without ucsXx (or with an unusable frame) sets the world UCS.
void ReadZNMLUcsFrameAttrs(pugi::xml_node element, TCADCanvas* canvas);

void WriteZNMLUcsIconAttrs(pugi::xml_node element, const TCADCanvas& canvas);
// Each part is applied only when its attribute is present.
void ReadZNMLUcsIconAttrs(pugi::xml_node element, TCADCanvas* canvas);

} // namespace ordax
