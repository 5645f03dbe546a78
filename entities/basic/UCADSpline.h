#pragma once

// The spline entity. Evaluation, drawing and file output come with the
// drawing entities proper; what is here is what the curve helpers read.

#include "core/model/UDrawObject.h"

namespace ordax {

class TCADSpline : public TDrawObject {
public:
    explicit TCADSpline(TCADCanvas* canvas) : TDrawObject(canvas) {}

    bool Closed = false;
};

} // namespace ordax
