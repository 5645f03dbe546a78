#pragma once

// The corners that CHAMFER and FILLET make: between two picked lines (a
// bevel line or a tangent arc, the lines trimmed or extended to it) and at
// every corner of a 2D polyline at once. Each applied corner is one undo
// step known by its push serial.

#include "core/model/UGeometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ordax {

class TCADCanvas;
class TCADLine;
class TCADPolyline;
class TDrawObject;

// Where two lines meet in the XY plane and the unit directions from there
// towards the parts that were picked; `Angle` lies between them.
struct TCornerDirections {
    TPoint3D Corner;
    TPoint3D Along1, Along2;
    double Angle = 0.0; // radians
};

// False when a line has no length in XY or the lines are parallel.
bool CornerDirections(const TCADLine& line1, const TPoint3D& pick1, const TCADLine& line2, const TPoint3D& pick2,
                      TCornerDirections& corner);
// How far the line reaches from the corner along the direction.
double CornerReach(const TCADLine& line, const TPoint3D& corner, const TPoint3D& along);

// The chamfer settings: two distances, or a length on the first line and an
// angle from it (degrees).
struct TChamferSettings {
    bool LengthAndAngle = false;
    double Distance1 = 0.0, Distance2 = 0.0;
    double Length = 0.0, AngleDegrees = 0.0;
};
// The distances along the first and the second leg of a corner of that
// angle; false when the chamfer angle leaves no chamfer.
bool ChamferDistances(const TChamferSettings& settings, double angle, double& d1, double& d2);

// Builds the object that bridges a corner between its two points.
using TBridgeMaker = std::function<std::unique_ptr<TDrawObject>(const TPoint3D&, const TPoint3D&)>;

// Moves each line's end nearer to the corner onto the point `reach1` and
// `reach2` along its direction, adds the bridge between those points (none
// for a sharp corner) and records both as one step of that description:
// its push serial, 0 when nothing was recorded. `makeBridge` builds the
// bridge from the two points; it is asked only when one is wanted.
int64_t ApplyLineCorner(TCADCanvas& canvas, TCADLine& line1, TCADLine& line2, const TCornerDirections& corner,
                        double reach1, double reach2, bool trim, const TBridgeMaker& makeBridge,
                        const std::string& description);
// The arc of radius r tangent to both legs at `reach` from the corner,
// through its two ends and its middle point.
std::unique_ptr<TDrawObject> FilletArc(TCADCanvas& canvas, const TCornerDirections& corner, double radius,
                                       const TPoint3D& end1, const TPoint3D& end2);
// A new bridging object takes the lines' look when they share a layer, else
// goes to the current layer.
void TakeBridgeProperties(TCADCanvas& canvas, const TCADLine& line1, const TCADLine& line2, TDrawObject& bridge);

// One polyline corner's rule: from the angle between its legs, the lengths
// taken off the previous and the next leg and the bulge of the arc put in
// (0 for a straight bevel); false skips the corner.
using TPolylineCornerRule = std::function<bool(double angle, double& d1, double& d2, double& bulge)>;
struct TPolylineCornerCount {
    int32_t Made = 0;
    int32_t TooShort = 0;
    int64_t Serial = 0; // of the undo step; 0 when nothing was made
};
// Works every corner between two straight segments by the rule; the
// changed polyline is one undo step.
TPolylineCornerCount ApplyPolylineCorners(TCADCanvas& canvas, TCADPolyline& polyline, const TPolylineCornerRule& rule);

} // namespace ordax
