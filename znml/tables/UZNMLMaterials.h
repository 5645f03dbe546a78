#pragma once

// The drawing's render materials as the `materials` element (spelled in
// lower case) under the document root.

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace ordax {

class TCADCanvas;

// Nothing when the drawing has no material list; otherwise `materials`
// (also for an empty list) with one `material` per entry in list order.
void WriteMaterialsElement(pugi::xml_node parent, const TCADCanvas& canvas);
// Replaces the list by the entries of the first `materials` child and makes
// sure a "Default" material exists; without that child the list stays.
void ReadMaterialsElement(pugi::xml_node root, TCADCanvas& canvas);

// A 32-bit value as eight upper-case hexadecimal digits ("00FF0000").
std::string MaterialColorToZNML(int32_t color);
// One to eight hexadecimal digits; anything else gives the default.
int32_t ZNMLToMaterialColor(std::string_view text, int32_t defaultValue);

} // namespace ordax
