#pragma once

// The wipeout: a closed polygon that masks whatever was drawn before it by
// filling its area with the view's background colour. Its outline, drawing
// and file output come with the wipeout proper; what is here is the class by
// which the view finds wipeouts, which it draws after everything else.

#include "core/model/UDrawObject.h"

namespace ordax {

class TCADWipeout : public TDrawObject {
public:
    explicit TCADWipeout(TCADCanvas* canvas) : TDrawObject(canvas) {}
};

} // namespace ordax
