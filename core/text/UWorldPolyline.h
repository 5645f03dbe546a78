#pragma once

// World-space point lists drawn as screen polylines with a linetype: the
// outlines of arcs, circles and polylines.

#include "core/model/UGeometry.h"

namespace ordax {

class TCADRenderContext;
class TLinetypeEntry;

// The points through the view onto the screen, the first repeated at the end
// when closed, drawn without fill: a complex linetype through the pattern
// walker (the view's text styles serving its texts), anything else with the
// dashes. scale is in pixels per pattern unit. Nothing for fewer than 2
// points.
void DrawWorldPolyline(TCADRenderContext& context, const TViewportParams& view,
                       const TPoint3DArray& points, bool closed, const TLinetypeEntry* linetype,
                       const TDashView& dashes, double scale);

} // namespace ordax
