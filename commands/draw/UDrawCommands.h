#pragma once

// The draw command group: its registration with a drawing's command registry
// and the small helpers its commands share.

#include "core/model/UGeometry.h"

#include <memory>

namespace ordax {

class TCADCanvas;
class TCADCommandRegistry;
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

// Gives a new object the drawing's current colour, lineweight, linetype,
// thickness and layer, and adds it with its undo record.
TDrawObject* AddWithCurrentProperties(TCADCanvas& canvas, std::unique_ptr<TDrawObject> obj);

} // namespace ordax
