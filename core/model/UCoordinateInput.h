#pragma once

// Typed points: the absolute, relative and polar forms that the command line
// and the drawing tools accept ("x,y", "x,y,z", "@dx,dy", "dist<angle",
// "#x,y", "*x,y", "#12" for survey point 12), read in an input frame (the
// current UCS with the drawing's angle settings).

#include "core/model/UGeometry.h"
#include "core/render/UCADUcs.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace ordax {

// The survey point of that number; false when the drawing has none.
using TSurveyPointLookup = std::function<bool(int32_t number, TPoint3D& p)>;

// True with the world point when the text is one of the forms above. A
// relative form without a last point, a survey number without a lookup or
// point, more than two commas and any number that is not finite are refused.
bool ParseCoordinate(std::string_view text, const TPoint3D& lastPoint, bool hasLastPoint,
                     const TCoordInputContext& frame, const TSurveyPointLookup& surveyPoint, TPoint3D& p);

} // namespace ordax
