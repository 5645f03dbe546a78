#pragma once

// The three-point arc entity: vertex 0 the start, vertex 1 a point on the arc
// that decides its direction, vertex 2 the end, in the plane of Normal.
// Drawing, cloning and file output come with the drawing entities proper;
// what is here is what the curve helpers read.

#include "core/model/UDrawObject.h"

namespace ordax {

class TCADArc : public TDrawObject {
public:
    explicit TCADArc(TCADCanvas* canvas) : TDrawObject(canvas) {}

    // Unit normal of the arc's plane; its object coordinate system follows
    // the arbitrary-axis rule.
    TPoint3D Normal{0.0, 0.0, 1.0};

    // The circumcentre of the three vertices in the normal's coordinate
    // system, at their mean height there; the origin for collinear vertices
    // or fewer than three.
    TPoint3D GetCenterOCS() const;
    // GetCenterOCS in world coordinates.
    TPoint3D GetCenter() const;
};

} // namespace ordax
