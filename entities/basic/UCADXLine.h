#pragma once

// The construction line: unbounded through vertex 0 in the direction of
// vertex 1, or a ray from vertex 0. Drawing, editing, cloning and file output
// come with the drawing entities proper; what is here is the class by which
// the drawing finds them.

#include "core/model/UDrawObject.h"

namespace ordax {

class TCADXLine : public TDrawObject {
public:
    explicit TCADXLine(TCADCanvas* canvas) : TDrawObject(canvas) {}
};

} // namespace ordax
