#pragma once

// The table behind TDXFReader2018::ReadEntity: each entity type name of a
// DXF file maps to the reader that builds its entity from the group list.
// Entity kinds of higher layers (civil objects, point clouds) register their
// own readers here; a type without a reader is counted as skipped.

#include <memory>
#include <string_view>

namespace ordax {

class TCADCanvas;
class TDrawObject;
class TDXFReader2018;

using TDXFEntityReader = std::unique_ptr<TDrawObject> (*)(TDXFReader2018& reader, TCADCanvas& canvas,
                                                         std::string_view typeName);

// Adds or replaces the reader of an upper-case type name.
void RegisterDxfEntityReader(std::string_view typeName, TDXFEntityReader reader);
// Null when no reader is registered for the type.
TDXFEntityReader FindDxfEntityReader(std::string_view typeName);

} // namespace ordax
