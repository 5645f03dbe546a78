#pragma once

// The line entity: the straight segment from vertex 0 to vertex 1 of the
// inherited vertex list. Drawing, cloning and file output come with the
// drawing entities proper; what is here is what the curve helpers read.

#include "core/model/UDrawObject.h"

namespace ordax {

class TCADLine : public TDrawObject {
public:
    explicit TCADLine(TCADCanvas* canvas) : TDrawObject(canvas) {}
    TCADLine(TCADCanvas* canvas, const TPoint3D& p1, const TPoint3D& p2) : TDrawObject(canvas)
    {
        AddPoint(p1);
        AddPoint(p2);
    }
};

} // namespace ordax
