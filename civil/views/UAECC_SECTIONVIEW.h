#pragma once

// The section view: one cross-section across an alignment shown in a frame.
// The section data and drawing come with the view proper; what is here is
// what the drawing's name look-ups read: the view's name, which is its
// object name.

#include "civil/UZNCustomObject.h"

#include <string>

namespace ordax {

class TAECC_SECTIONVIEW : public TZNCustomObject {
public:
    explicit TAECC_SECTIONVIEW(TCADCanvas* canvas) : TZNCustomObject(canvas) {}

    std::string ViewName = "Section View 1";

    std::string GetName() const override { return ViewName; }
    void SetName(const std::string& value) override { ViewName = value; }
};

} // namespace ordax
