#pragma once

// A surveyed tunnel cross-section: a line through measured points compared
// with a theoretical profile. The comparison, drawing and file output come
// with the tunnel section line proper; what is here is the class by which
// the drawing finds its tunnel section lines.

#include "civil/UZNCustomObject.h"

namespace ordax {

class TAECC_TunnelSectionLine : public TZNCustomObject {
public:
    explicit TAECC_TunnelSectionLine(TCADCanvas* canvas) : TZNCustomObject(canvas) {}
};

} // namespace ordax
