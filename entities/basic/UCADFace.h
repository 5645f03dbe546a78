#pragma once

// The 3D face: a triangle or quadrilateral in space with hideable edges.
// Its edges, drawing, mesh and file output come with the face proper; what
// is here is the class by which the view recognises faces, which it never
// reduces to a single pixel in a 3D view however small they are on screen.

#include "core/model/UDrawObject.h"

namespace ordax {

class TCADFace : public TDrawObject {
public:
    explicit TCADFace(TCADCanvas* canvas) : TDrawObject(canvas) {}
};

} // namespace ordax
