#pragma once

// A viewport: a rectangle on a layout's paper through which a window of model
// space is shown at a scale and twist. Its frame, clipping, layer overrides
// and overlays come with the viewport proper; what is here is the class by
// which the drawing finds its viewports.

#include "core/model/UDrawObject.h"

namespace ordax {

class TCADViewport : public TDrawObject {
public:
    explicit TCADViewport(TCADCanvas* canvas) : TDrawObject(canvas) {}
};

} // namespace ordax
