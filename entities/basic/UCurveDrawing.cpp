#include "entities/basic/UCurveDrawing.h"

#include "core/model/ULinetypes.h"
#include "core/model/UScreenDrawing.h"
#include "core/render/UCADRenderContext.h"
#include "core/text/UPatternWalker.h"
#include "core/text/UWorldPolyline.h"

namespace ordax {

void DrawCurveOutline(const TDrawObject& entity, TCADRenderContext& rc, const TViewportParams& vp,
                      const TPoint3DArray& points, bool closed)
{
    if (points.size() < 2)
        return;
    // Plan views have no depth.
    double depthSum = 0.0;
    if (vp.Use3DCamera)
        for (const TPoint3D& p : points)
            depthSum += WorldToScreenDepth(p, vp).Depth;
    const TRenderDepthScope depth(rc, static_cast<float>(depthSum / static_cast<double>(points.size())));
    DrawWorldPolyline(rc, vp, points, closed, entity.ResolveLinetype(vp.LinetypeList),
                      entity.GetDashPattern(vp.LinetypeList), entity.GetLinetypeScaleFactor(vp));
}

void DrawPlanArc(const TDrawObject& entity, TCADRenderContext& rc, const TViewportParams& vp,
                 const TPoint3D& centre, double radius, double startAngle, double endAngle)
{
    const TScreenPointDepth c = WorldToScreenDepth(centre, vp);
    const TRenderDepthScope depth(rc, c.Depth);
    const double screenRadius = radius * (vp.ScaleX + vp.ScaleY) / 2.0;
    // The view turns the drawing counter-clockwise by its twist, and the
    // angles with it.
    const double a0 = startAngle + vp.ViewTwist;
    const double a1 = endAngle + vp.ViewTwist;
    rc.Brush().Style = TBrushStyle::bsClear;
    const double scale = entity.GetLinetypeScaleFactor(vp);
    const TLinetypeEntry* entry = entity.ResolveLinetype(vp.LinetypeList);
    if (entry != nullptr && entry->IsComplex())
        DrawLinetypeArc(rc, c.X, c.Y, screenRadius, a0, a1, entry, scale, vp.TextStyleLibrary);
    else
        DrawDashedArc(rc, c.X, c.Y, screenRadius, a0, a1, entity.GetDashPattern(vp.LinetypeList), scale);
}

} // namespace ordax
