#pragma once

// The base class of every civil object of a drawing (points, surfaces,
// alignments, corridors, gradings, parcels, feature lines, culverts, views,
// tunnel and point-cloud sections): what they share, a style name and the
// label switch so far; the point marker and label styles and the component
// layers join later.

#include "core/model/UDrawObject.h"

#include <string>

namespace ordax {

class TZNCustomObject : public TDrawObject {
public:
    explicit TZNCustomObject(TCADCanvas* canvas) : TDrawObject(canvas) {}

    // The object shows its label.
    bool LabelVisible = true;
    // Each kind of civil object looks the name up in its own style library.
    std::string StyleName = "ByGroup";

    bool IsCustomObject() const override { return true; }
};

} // namespace ordax
