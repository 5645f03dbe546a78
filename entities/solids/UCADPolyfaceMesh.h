#pragma once

// The polyface mesh: free-form 3D faces over a shared vertex list. Its faces,
// drawing, meshing and file output come with the mesh proper; what is here is
// the class by which the view recognises meshes, which it never reduces to a
// single pixel in a 3D view however small they are on screen.

#include "core/model/UDrawObject.h"

namespace ordax {

class TCADPolyfaceMesh : public TDrawObject {
public:
    explicit TCADPolyfaceMesh(TCADCanvas* canvas) : TDrawObject(canvas) {}
};

} // namespace ordax
