#pragma once

// The two ways the curved entities (arc, circle, ellipse) reach the screen,
// each in the entity's own linetype: a world outline projected point by
// point (3D views, tilted planes, ellipses), or a true screen arc about a
// projected centre (plan views).

#include "core/model/UDrawObject.h"

namespace ordax {

// The outline as a screen polyline, at the mean depth of its points while it
// is drawn; complex linetypes go through the pattern walker, others are
// dashed or solid. Nothing for fewer than two points.
void DrawCurveOutline(const TDrawObject& entity, TCADRenderContext& rc, const TViewportParams& vp,
                      const TPoint3DArray& points, bool closed);

// The arc of a plan view: counter-clockwise from startAngle to endAngle
// (radians from the world X axis, endAngle above startAngle) about the world
// centre, turned with the view's twist, the world radius scaled by the mean
// of the view's scales. Complex linetypes go through the pattern walker,
// others are dashed or solid; nothing for a screen radius below half a
// pixel.
void DrawPlanArc(const TDrawObject& entity, TCADRenderContext& rc, const TViewportParams& vp,
                 const TPoint3D& centre, double radius, double startAngle, double endAngle);

} // namespace ordax
