#pragma once

// The block reference: a block definition placed at an insertion point with
// scale factors and a rotation. Drawing, editing, cloning and file output
// come with the drawing entities proper; what is here is the class by which
// the drawing finds them.

#include "core/model/UDrawObject.h"

namespace ordax {

class TCADInsert : public TDrawObject {
public:
    explicit TCADInsert(TCADCanvas* canvas) : TDrawObject(canvas) {}
};

} // namespace ordax
