#pragma once

// Typed coordinates: absolute, relative ("@"), polar ("dist<angle"), world
// axes ("*"), and survey point numbers ("#N"), read in the drawing's input
// frame (the current UCS with the angle settings).

#include "core/model/UGeometry.h"
#include "core/render/UCADUcs.h"

#include <string_view>

namespace ordax {

class TCADCanvas;

// True with the world point when the text is a coordinate. Without a last
// point, relative input is refused; a canvas is needed only for "#N".
bool ParseCoordinate(std::string_view text, const TPoint3D& lastPoint, bool hasLastPoint, const TCADCanvas* canvas,
                     const TCoordInputContext& frame, TPoint3D& p);

} // namespace ordax
