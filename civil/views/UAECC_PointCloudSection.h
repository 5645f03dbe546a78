#pragma once

// A section cut through a point cloud: a vertical cut along a line or a
// horizontal slab, with the traced lines. The cut, tracing and drawing come
// with the section proper; what is here is the class and the name it is
// created with.

#include "civil/UZNCustomObject.h"

namespace ordax {

class TAECC_PointCloudSection : public TZNCustomObject {
public:
    explicit TAECC_PointCloudSection(TCADCanvas* canvas) : TZNCustomObject(canvas) { name = "Section"; }
};

} // namespace ordax
