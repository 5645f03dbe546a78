#pragma once

// The TIN surface of a drawing: points, triangles, boundaries, breaklines and
// the sources it was built from. The TIN, its build, queries and drawing come
// with the surface proper; what is here is what the drawing's name look-ups
// and the view read: the surface name, which is also its object name, its
// style name and its visible flag.

#include "civil/UZNCustomObject.h"

#include <string>

namespace ordax {

class TAECC_SURFACE : public TZNCustomObject {
public:
    explicit TAECC_SURFACE(TCADCanvas* canvas) : TZNCustomObject(canvas) {}

    std::string SurfaceName = "Surface1";
    // The display style's name in the drawing's surface style library.
    std::string StyleName = "Standard";
    // When false the surface draws nothing, in plan and in 3D.
    bool SurfVisible = true;

    std::string GetName() const override { return SurfaceName; }
    // Dependants (corridors, gradings, views) hear of a rename.
    void SetName(const std::string& value) override
    {
        if (value == SurfaceName)
            return;
        SurfaceName = value;
        TZNCustomObject::SetName(value);
        NotifyChanged();
    }
};

} // namespace ordax
