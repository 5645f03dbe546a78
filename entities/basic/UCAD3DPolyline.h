#pragma once

// The 3D polyline: straight segments between vertices anywhere in space, open
// or closed. Drawing, editing, cloning and file output come with the drawing
// entities proper; what is here is the class by which the drawing finds them.

#include "core/model/UDrawObject.h"

namespace ordax {

class TCAD3DPolyline : public TDrawObject {
public:
    explicit TCAD3DPolyline(TCADCanvas* canvas) : TDrawObject(canvas) {}
};

} // namespace ordax
