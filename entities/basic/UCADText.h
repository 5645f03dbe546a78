#pragma once

// The single-line text entity, also serving as attribute definition and
// attribute value. Drawing, editing, cloning and file output come with the
// drawing entities proper; what is here is the class by which the drawing
// finds them.

#include "core/model/UDrawObject.h"

namespace ordax {

class TCADText : public TDrawObject {
public:
    explicit TCADText(TCADCanvas* canvas) : TDrawObject(canvas) {}
};

} // namespace ordax
