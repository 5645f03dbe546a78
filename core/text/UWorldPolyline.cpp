#include "core/text/UWorldPolyline.h"

#include "core/model/ULinetypes.h"
#include "core/model/UScreenDrawing.h"
#include "core/render/UCADRenderContext.h"
#include "core/text/UPatternWalker.h"

#include <vector>

namespace ordax {

void DrawWorldPolyline(TCADRenderContext& context, const TViewportParams& view,
                       const TPoint3DArray& points, bool closed, const TLinetypeEntry* linetype,
                       const TDashView& dashes, double scale)
{
    if (points.size() < 2)
        return;
    std::vector<TPoint> screen;
    screen.reserve(points.size() + 1);
    for (const TPoint3D& p : points)
        screen.push_back(WorldToScreen(p, view));
    if (closed)
        screen.push_back(screen.front());
    context.Brush().Style = TBrushStyle::bsClear;
    if (linetype && linetype->IsComplex())
        DrawLinetypePolyline(context, screen, linetype, scale, view.TextStyleLibrary);
    else
        DrawDashedLine(context, screen, dashes, scale);
}

} // namespace ordax
