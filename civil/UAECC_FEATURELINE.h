#pragma once

// The feature line: an open or closed 3D line whose vertices carry
// elevations, belonging to a site. Drawing, grading and file output come with
// the feature line proper; what is here is the class and the name it is
// created with.

#include "civil/UZNCustomObject.h"

namespace ordax {

class TAECC_FEATURELINE : public TZNCustomObject {
public:
    explicit TAECC_FEATURELINE(TCADCanvas* canvas) : TZNCustomObject(canvas) { name = "Feature Line"; }
};

} // namespace ordax
