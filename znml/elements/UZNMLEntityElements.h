#pragma once

// The DOM form of any drawing object: one `Entity` element whose "type"
// names the kind, chosen by the object's class on writing and by the type
// text on reading. Blocks, layouts and the clipboard hold their objects so.
// Every kind the writer names has a reader; an object of a class without a
// kind is written as type "Unknown" with its common attributes only, and an
// element no reader takes is reported with one warning line, never dropped
// in silence.

#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace ordax {

class TCADCanvas;
class TDrawObject;

inline constexpr std::string_view ZNMLUnknownEntityType = "Unknown";

struct TZNMLDomEntityKind {
    std::string_view Type;
    // Accepts the kind's class and the classes derived from it.
    std::function<bool(const TDrawObject&)> Is;
    // Sets "type" and the kind's own attributes and children.
    std::function<void(pugi::xml_node element, const TDrawObject&)> Write;
    // A new object of the kind, not yet in any list, without common attributes.
    std::function<std::unique_ptr<TDrawObject>(pugi::xml_node element, TCADCanvas* canvas)> Read;
};

// In the order the writer tests them: a class before the classes it derives from.
const std::vector<TZNMLDomEntityKind>& ZNMLDomEntityKinds();

// Appends one `Entity` element for the object to the parent.
void WriteEntityElement(pugi::xml_node parent, TDrawObject& object);
// The new object the element's type names (type compared exactly), common
// attributes not yet applied; null, with a warning line, for a type no
// reader takes.
std::unique_ptr<TDrawObject> ReadEntityElement(pugi::xml_node element, TCADCanvas* canvas);
// ReadEntityElement and then the common attributes.
std::unique_ptr<TDrawObject> ReadCompleteEntityElement(pugi::xml_node element, TCADCanvas* canvas);

} // namespace ordax
