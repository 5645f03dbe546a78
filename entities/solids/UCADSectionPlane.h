#pragma once

// The section plane: a plane that cuts the 3D view, shown by its outline.
// Cutting, drawing and file output come with the section plane proper; what
// is here is the class by which the drawing finds its section planes.

#include "core/model/UDrawObject.h"

namespace ordax {

class TCADSectionPlane : public TDrawObject {
public:
    explicit TCADSectionPlane(TCADCanvas* canvas) : TDrawObject(canvas) {}
};

} // namespace ordax
