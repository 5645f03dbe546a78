#pragma once

// A dimension's per-scale annotation context as drawing files carry it: the
// scale it is shown at and, for a dimension read from a file, the name of its
// block and its text point at that scale. A dimension keeps the contexts it
// was read with and builds its annotation representations from them.

#include "core/model/UGeometry.h"

#include <string>
#include <vector>

namespace ordax {

struct TDimAnnoContext {
    std::string ScaleName;    // "1:50"
    double ScaleFactor = 0.0; // drawing units per paper unit; 0 when unknown
    bool IsDefault = false;   // the object's default context
    std::string BlockName;    // the dimension's block at that scale
    TPoint3D Point;
};

using TDimAnnoContextArray = std::vector<TDimAnnoContext>;

} // namespace ordax
