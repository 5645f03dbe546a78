#pragma once

// The drawing variables' published properties, read and written by name: the
// system variables, the drawing-file settings element and the property
// inspector address them this way. Writing goes through the property's own
// writer, so notifying properties notify and clamped ones clamp. The object
// references (CurrentLayer, ScaleListRef) are not among them: they are read
// and written through their typed accessors only.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ordax {

class TCADDrawingVars;

// Integers hold the 32-bit and 8-bit variables and the ordinals of
// enumerations; DimDSep travels as a one-character string.
using TDrawingVarValue = std::variant<bool, int32_t, double, std::string>;

// Every published name, in declaration order.
const std::vector<std::string>& DrawingVarPropNames();

// Names are compared ignoring ASCII letter case. False for an unknown name.
bool GetDrawingVarProp(const TCADDrawingVars& vars, std::string_view name, TDrawingVarValue& value);

// False, and nothing written, for an unknown name or a value of another kind;
// an integer is accepted for a double, and an enumeration takes only its own
// ordinals.
bool SetDrawingVarProp(TCADDrawingVars& vars, std::string_view name, const TDrawingVarValue& value);

} // namespace ordax
