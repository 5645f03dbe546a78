#pragma once

// The attributes every entity element carries for what the entity base class
// holds: identity, style, area fill, annotation-scale representations and
// extended data. Type writers add their own attributes after these; type
// readers hand their new object to ReadZNMLEntityBase.

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace ordax {

class TCADCanvas;
class TDrawObject;
class TMLAttrSink;
class TMLAttrSource;

// Stores the object's current state into its current representation first,
// so the representation text matches what is drawn.
void WriteZNMLEntityBase(pugi::xml_node element, TDrawObject& object);
// The canvas finds (or creates) the layer; without a canvas the layer is left.
void ReadZNMLEntityBase(pugi::xml_node element, TDrawObject& object, TCADCanvas* canvas);
// The extended-data lines as one attribute text, and back: lines are joined
// by line feeds, or by the unit separator when a value holds a line feed.
// Lines without an entry (no "|", code below 1000) are dropped on reading.
std::string JoinZNMLXData(const TDrawObject& object);
void AppendZNMLXData(std::string_view text, TDrawObject& object);
// The fill pattern of the older hatchStyle words; empty for any other word.
std::string OlderFillPatternName(std::string_view hatchStyle);

// The fill attributes hatchVisible .. hatchTranspByLayer; the by-layer flag
// is written wherever the reader's inference from the presence of a
// transparency would get it wrong.
void WriteFillAttrs(TMLAttrSink& sink, const TDrawObject& object);
// The fill attributes after hatchVisible, with the older spellings and the
// rule for the transparency's by-layer flag; shared by both element forms.
void ReadFillAttrs(const TMLAttrSource& source, TDrawObject& object);

// Adds a read object to the drawing; with keepLayer the object stays on the
// layer it had before, whatever adding does to it.
TDrawObject* AddObjectKeepLayer(TCADCanvas& canvas, std::unique_ptr<TDrawObject> object, bool keepLayer);

} // namespace ordax
