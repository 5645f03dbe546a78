#pragma once

// A linetype typed by name given to an object: one of the built-in kinds,
// or a linetype of the drawing or of the support files' linetypes, which
// is then loaded into the drawing.

#include <string>

namespace ordax {

class TCADCanvas;
class TDrawObject;

// "DIVIDE" stands for DashDotDot and "DOT" for Dotted. False, leaving the
// object as it was, when no linetype has that name.
bool ApplyLinetypeByName(TCADCanvas* canvas, TDrawObject& object, const std::string& name);

} // namespace ordax
