#pragma once

// The base class of every civil object of a drawing (points, surfaces,
// alignments, corridors, gradings, parcels, feature lines, culverts, views,
// tunnel and point-cloud sections). It will carry what they share: a style
// name, the point marker and label, and the component layers. What is here
// is what the drawing needs to tell civil objects from plain entities.

#include "core/model/UDrawObject.h"

namespace ordax {

class TZNCustomObject : public TDrawObject {
public:
    explicit TZNCustomObject(TCADCanvas* canvas) : TDrawObject(canvas) {}

    bool IsCustomObject() const override { return true; }
};

} // namespace ordax
