#pragma once

// The point-cloud reference: an entity that shows a point cloud held in its
// source and cache files. Loading, styles and drawing come with the point
// cloud proper; what is here is the class by which the drawing finds its
// point clouds (by their handles).

#include "core/model/UDrawObject.h"

namespace ordax {

class TPOINTCLOUD : public TDrawObject {
public:
    explicit TPOINTCLOUD(TCADCanvas* canvas) : TDrawObject(canvas) {}
};

} // namespace ordax
