#pragma once

// The section sheet: a grid of cross-sections sampled along an alignment.
// Sampling, layout and drawing come with the sheet proper; what is here is
// what the drawing's name look-ups read: the sheet's name, which is its
// object name.

#include "civil/UZNCustomObject.h"

#include <string>

namespace ordax {

class TAECC_SECTIONSHEET : public TZNCustomObject {
public:
    explicit TAECC_SECTIONSHEET(TCADCanvas* canvas) : TZNCustomObject(canvas) {}

    // Not the base class's name field: the object name lives here.
    std::string Name = "Section Sheet 1";

    std::string GetName() const override { return Name; }
    void SetName(const std::string& value) override { Name = value; }
};

} // namespace ordax
