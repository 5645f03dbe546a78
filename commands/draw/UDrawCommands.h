#pragma once

// The draw command group: its registration with a drawing's command registry
// and the small helpers its commands share.

#include "core/model/UGeometry.h"

#include <memory>
#include <string_view>

namespace ordax {

class TCADCanvas;
class TCADCommandRegistry;
class TCADPolyline;
class TDrawObject;

// Registers every command of the group, in the group's fixed order.
void RegisterDrawCommands(TCADCommandRegistry& registry);

TPoint3D PolarPoint(const TPoint3D& base, double angle, double distance);
// The direction from a to b in the XY plane, radians.
double AngleOf(const TPoint3D& a, const TPoint3D& b);
// The distance in the XY plane.
double PlanDistance(const TPoint3D& a, const TPoint3D& b);
// The XY distance from p to the segment ab (to a when ab has no length).
double DistanceToSegment(const TPoint3D& p, const TPoint3D& a, const TPoint3D& b);

// True while the command's own preview is the canvas's tool; false once the
// user switched the canvas to another tool.
bool IsOwnPreview(const TCADCanvas& canvas, TDrawTool tool);
// The current UCS's Z axis when the UCS is not plan (its Z axis is not the
// world's); false for a plan UCS.
bool NonPlanUcsNormal(const TCADCanvas& canvas, TPoint3D& normal);
// An included angle typed in the drawing's angle units, without base angle
// or direction (bearings read as decimal degrees), in radians.
bool ParseIncludedAngle(const TCADCanvas& canvas, std::string_view text, double& angle);

// True while the Ctrl key is held down now (for previews, which have no
// event to read it from).
bool CtrlHeldNow();

// Gives a new object the drawing's current colour, lineweight, linetype,
// thickness and layer.
void ApplyCurrentProperties(const TCADCanvas& canvas, TDrawObject& obj);
// For a polyline drawn in the current UCS: the UCS's Z axis as its normal
// when the UCS is not plan, then the current properties.
void ApplyUcsNormalAndCurrentProperties(const TCADCanvas& canvas, TCADPolyline& polyline);
// The same, then adds it with its undo record.
TDrawObject* AddWithCurrentProperties(TCADCanvas& canvas, std::unique_ptr<TDrawObject> obj);

} // namespace ordax
