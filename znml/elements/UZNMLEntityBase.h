#pragma once

// The attributes every entity element carries for what the entity base class
// holds: identity, style, area fill, annotation-scale representations and
// extended data. Type writers add their own attributes after these; type
// readers hand their new object to ReadZNMLEntityBase.

#include <pugixml.hpp>

#include <memory>

namespace ordax {

class TCADCanvas;
class TDrawObject;

// Stores the object's current state into its current representation first,
// so the representation text matches what is drawn.
void WriteZNMLEntityBase(pugi::xml_node element, TDrawObject& object);
// The canvas finds (or creates) the layer; without a canvas the layer is left.
void ReadZNMLEntityBase(pugi::xml_node element, TDrawObject& object, TCADCanvas* canvas);
// Adds a read object to the drawing; with keepLayer the object stays on the
// layer it had before, whatever adding does to it.
TDrawObject* AddObjectKeepLayer(TCADCanvas& canvas, std::unique_ptr<TDrawObject> object, bool keepLayer);

} // namespace ordax
