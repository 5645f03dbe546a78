#pragma once

// The circle entity: vertex 0 is the centre, Radius its radius. Its plane,
// drawing, cloning and file output come with the drawing entities proper;
// what is here is what the curve helpers read.

#include "core/model/UDrawObject.h"

namespace ordax {

class TCADCircle : public TDrawObject {
public:
    TCADCircle(TCADCanvas* canvas, const TPoint3D& centre, double radius)
        : TDrawObject(canvas), Radius(radius)
    {
        AddPoint(centre);
    }

    double Radius = 0.0;

    // The zero point when there is no vertex.
    TPoint3D GetCenter() const { return GetPoint(0); }
};

} // namespace ordax
