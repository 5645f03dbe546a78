#include "entities/basic/UEntityStroke.h"

#include "core/model/UDrawObject.h"
#include "core/model/ULinetypes.h"
#include "core/model/UScreenDrawing.h"
#include "core/text/UPatternWalker.h"

namespace ordax {

TEntityStroke::TEntityStroke(const TDrawObject& entity, const TViewportParams& vp)
    : FScale(entity.GetLinetypeScaleFactor(vp)), FTextStyles(vp.TextStyleLibrary)
{
    const TLinetypeEntry* entry = entity.ResolveLinetype(vp.LinetypeList);
    if (entry != nullptr && entry->IsComplex())
        FComplex = entry;
    else
        FDashes = entity.GetDashPattern(vp.LinetypeList);
}

void TEntityStroke::Segment(TCADRenderContext& rc, const TPoint& a, const TPoint& b) const
{
    if (FComplex != nullptr)
        DrawLinetypeLine(rc, a.X, a.Y, b.X, b.Y, FComplex, FScale, FTextStyles);
    else
        DrawDashedSegment(rc, a.X, a.Y, b.X, b.Y, FDashes, FScale);
}

void TEntityStroke::Polyline(TCADRenderContext& rc, std::span<const TPoint> points) const
{
    if (FComplex != nullptr)
        DrawLinetypePolyline(rc, points, FComplex, FScale, FTextStyles);
    else
        DrawDashedLine(rc, points, FDashes, FScale);
}

} // namespace ordax
