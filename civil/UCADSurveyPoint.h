#pragma once

// A plain survey point: one vertex with an identifier, an elevation and a
// description, and its own marker and text settings. Unlike a COGO point it
// is no civil object: no style, group or database link. Drawing, cloning and
// file output come with the survey point proper; what is here is the class
// by which the drawing finds its survey points.

#include "core/model/UDrawObject.h"

namespace ordax {

class TCADSurveyPoint : public TDrawObject {
public:
    explicit TCADSurveyPoint(TCADCanvas* canvas) : TDrawObject(canvas) {}
};

} // namespace ordax
