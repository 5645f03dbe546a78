#pragma once

// The profile view: a framed station-elevation diagram of one alignment with
// its ground and design lines, bands and labels. Layout and drawing come with
// the view proper; what is here is what the drawing's name look-ups read:
// the view's name, which is its object name.

#include "civil/UZNCustomObject.h"

#include <string>

namespace ordax {

class TAECC_PROFILEVIEW : public TZNCustomObject {
public:
    explicit TAECC_PROFILEVIEW(TCADCanvas* canvas) : TZNCustomObject(canvas) {}

    std::string ViewName = "Profile View 1";

    std::string GetName() const override { return ViewName; }
    void SetName(const std::string& value) override { ViewName = value; }
};

} // namespace ordax
