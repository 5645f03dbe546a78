#pragma once

// A box culvert: a parameter record and a 3D flow line from which the
// culvert's concrete parts are generated as meshes. Generation, drawing and
// file output come with the culvert proper; what is here is the class by
// which the drawing finds its culverts.

#include "civil/UZNCustomObject.h"

namespace ordax {

class TAECC_CULVERT : public TZNCustomObject {
public:
    explicit TAECC_CULVERT(TCADCanvas* canvas) : TZNCustomObject(canvas) {}
};

} // namespace ordax
