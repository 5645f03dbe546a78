#pragma once

// The hatch element: what only a hatch has beside the fill attributes every
// entity element carries: the pattern definition in use, the boundary
// bulges, the island loops, the gradient and the hatch options. A hatch
// without a saved definition takes its pattern from the pattern files by
// the fill's name.

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

class TCADCanvas;
class TCADHatch;

void WriteZNMLHatch(pugi::xml_node element, const TCADHatch& hatch);
std::unique_ptr<TCADHatch> ReadZNMLHatch(pugi::xml_node element, TCADCanvas* canvas);

// The HatchPattern child, when the hatch holds a definition.
void WriteHatchPattern(pugi::xml_node element, const TCADHatch& hatch);
// HatchBulges, HatchIslands, HatchGradient and HatchOptions, each only when
// it holds something other than the defaults.
void WriteHatchExtras(pugi::xml_node element, const TCADHatch& hatch);
// The four children of WriteHatchExtras. A missing HatchOptions stands for
// the options it is left out for, so a non-associative hatch stays so
// whatever the drawing's current hatch setting is.
void ReadHatchExtras(pugi::xml_node element, TCADHatch& hatch);

// Reals joined by "," without blanks ("0,0.5,0"); a value that is not
// finite is written as 0, so every value keeps its place.
std::string NumbersToZNML(const std::vector<double>& values);
// Items cut at ","; blanks around an item are ignored and items that are
// not numbers are dropped (later values move up).
std::vector<double> ZNMLToNumbers(std::string_view text);

// Stores name, scale and angle as the hatch's fill and installs the pattern
// of that name from the pattern files (the measurement system's file
// first), placed at the hatch's pattern origin; no definition for a solid
// fill, a gradient or a name no file knows.
void ApplyLibraryPattern(TCADHatch& hatch, const std::string& name, double scale, double angle,
                         int32_t measurement);

} // namespace ordax
