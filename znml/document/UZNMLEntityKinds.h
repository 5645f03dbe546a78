#pragma once

// The entity kinds of the streamed Entities section: for each, the class
// test, the element's type string, its writer and its reader. Writing takes
// the first kind in table order whose class the object is or derives from;
// reading looks the type string up exactly (letter case counts). Each kind
// of entity element adds its row to the table in UZNMLEntityKinds.cpp.

#include "znml/elements/UZNMLStreamValues.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

class TCADCanvas;
class TDrawObject;

struct TZNMLEntityKind {
    bool (*IsKind)(const TDrawObject& object);
    std::string_view Type;
    // Writes the whole element, common attributes included.
    void (*Write)(std::ostream& out, TDrawObject& object);
    // From the element's lines (the head line first, its attributes parsed
    // once into `head`): a new entity not yet in the drawing, without the
    // common attributes.
    std::unique_ptr<TDrawObject> (*Read)(const TAttrCache& head, const std::vector<std::string>& lines,
                                         TCADCanvas& drawing);
    // The reader builds its entity from the lines alone, never touching the
    // drawing or state shared with other readers (fonts, pattern library),
    // so elements of this kind may be read on several threads at once.
    bool ReadsOnAnyThread = false;
};

const std::vector<TZNMLEntityKind>& ZNMLEntityKinds();
// Null for objects no element carries (they are counted but not written).
const TZNMLEntityKind* ZNMLKindOfObject(const TDrawObject& object);
// Null for a type no reader knows.
const TZNMLEntityKind* ZNMLKindOfType(std::string_view type);

} // namespace ordax
