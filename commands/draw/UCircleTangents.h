#pragma once

// Plan geometry of the circle constructions: the circle through three points
// and the centre of a circle of given radius tangent to two picked objects.
// Everything is measured in the XY plane.

#include "core/model/UGeometry.h"

namespace ordax {

class TDrawObject;

// A picked object seen as the line or circle a tangent circle touches.
struct TTangentTarget {
    bool IsLine = false;
    TPoint3D LineStart; // when a line
    TPoint3D LineEnd;
    TPoint3D Center;    // when a circle
    double Radius = 0.0;
    TPoint3D PickPoint;
};

// The line, circle, arc (its full circle) or nearest polyline segment under
// the pick, with the plan distance from the pick to it; false for any other
// object and for geometry too small to touch.
bool TangentTargetFromObject(const TDrawObject* object, const TPoint3D& pick, TTangentTarget& target,
                             double& distance);

// False for collinear (or coincident) points.
bool CircleThrough3Points(const TPoint3D& a, const TPoint3D& b, const TPoint3D& c, TPoint3D& centre,
                          double& radius);

// The centre of the circle of that radius tangent to both targets whose
// tangent points lie nearest to the two picks; false when none exists.
bool FindTangentTangentRadiusCentre(const TTangentTarget& first, const TTangentTarget& second, double radius,
                                    TPoint3D& centre);

} // namespace ordax
