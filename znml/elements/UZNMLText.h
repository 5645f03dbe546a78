#pragma once

// Elements of the text-bearing drafting entities: the single-line text (also
// an attribute definition) and the multi-line text. Each writer sets "type"
// and the kind's own attributes and children on an existing `Entity`
// element; each reader builds a new entity (not yet in a drawing) that the
// caller completes with ReadZNMLEntityBase.

#include <pugixml.hpp>

#include "core/model/UGeometry.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ordax {

class TCADCanvas;
class TCADMText;
class TCADText;
class TMLAttrSink;
class TMLAttrSource;

void WriteZNMLText(pugi::xml_node element, const TCADText& text);
void WriteZNMLMText(pugi::xml_node element, const TCADMText& mtext);

std::unique_ptr<TCADText> ReadZNMLText(pugi::xml_node element, TCADCanvas* canvas);
std::unique_ptr<TCADMText> ReadZNMLMText(pugi::xml_node element, TCADCanvas* canvas);

// The kinds' own attributes, shared by the DOM and the streamed element; the
// point children are the forms' own. Both forms write the justification and
// the alignment point whatever it is, so no form drops a point the text holds.
void WriteTextAttrs(TMLAttrSink& sink, const TCADText& text);
std::unique_ptr<TCADText> ReadTextFrom(const TMLAttrSource& source, const TPoint3D& insertPoint,
                                       const std::optional<TPoint3D>& alignPoint, TCADCanvas* canvas);
// The background fill is part of both forms.
void WriteMTextAttrs(TMLAttrSink& sink, const TCADMText& mtext);
std::unique_ptr<TCADMText> ReadMTextFrom(const TMLAttrSource& source, const TPoint3D& insertPoint, TCADCanvas* canvas);

// The line-break form of multi-line text in an attribute: carriage returns
// dropped, each line feed as backslash and "n". A text that holds a
// backslash followed by "n" of its own would read back with a line break
// there; such an element is written with every backslash doubled and marks
// that with the attribute named here, so both forms read back exactly and
// elements without the mark read as they always have.
inline constexpr const char* ZNMLDoubledBackslashesAttr = "doubledBackslashes";
bool MTextNeedsDoubledBackslashes(std::string_view text);
std::string MTextToZNMLLines(std::string_view text, bool doubleBackslashes);
std::string ZNMLLinesToMText(std::string_view text, bool backslashesDoubled);

// Whether the columns attribute is written: for static and dynamic columns,
// so no column setting is lost whatever the widths and heights are.
bool MTextColumnsWritten(const TCADMText& mtext);

} // namespace ordax
