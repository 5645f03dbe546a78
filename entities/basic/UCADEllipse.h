#pragma once

// The ellipse entity, full or an arc of one. Its geometry, drawing and file
// output come with the drawing entities proper; the curve helpers only ask
// whether an entity is an ellipse.

#include "core/model/UDrawObject.h"

namespace ordax {

class TCADEllipse : public TDrawObject {
public:
    explicit TCADEllipse(TCADCanvas* canvas) : TDrawObject(canvas) {}
};

} // namespace ordax
