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
class THatchPatternDef;
class TMLAttrSink;
class TMLAttrSource;
struct THatchPatternLine;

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

// The children's attributes, shared by the DOM and the streamed element.
bool HatchHasBulges(const TCADHatch& hatch);
// HatchOptions is left out when this holds.
bool HatchOptionsAreDefaults(const TCADHatch& hatch);
void WritePatternHeadAttrs(TMLAttrSink& sink, const THatchPatternDef& def);
void WritePatternLineAttrs(TMLAttrSink& sink, const THatchPatternLine& line);
void WriteBulgeAttrs(TMLAttrSink& sink, const TCADHatch& hatch);
void WriteGradientAttrs(TMLAttrSink& sink, const TCADHatch& hatch);
void WriteOptionsAttrs(TMLAttrSink& sink, const TCADHatch& hatch);
// A definition with the name and description of a HatchPattern child.
std::unique_ptr<THatchPatternDef> NewPatternDef(const TMLAttrSource& source);
THatchPatternLine ReadPatternLine(const TMLAttrSource& source);
// Values beyond the boundary vertices are cut, missing ones are 0.
void ReadBulgeAttrs(const TMLAttrSource& source, TCADHatch& hatch);
void ReadIslandMode(const TMLAttrSource& source, TCADHatch& hatch);
void ReadGradientAttrs(const TMLAttrSource& source, TCADHatch& hatch);
// A source without attributes gives the options HatchOptions is left out
// for, whatever the drawing's current hatch setting is.
void ReadOptionsAttrs(const TMLAttrSource& source, TCADHatch& hatch);
// The saved definition when there is one, else the pattern the head's fill
// attributes name (older spellings included) from the pattern files.
void FinishHatchPattern(TCADHatch& hatch, std::unique_ptr<THatchPatternDef> saved, const TMLAttrSource& head);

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
