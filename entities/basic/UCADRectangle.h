#pragma once

// The rectangle entity: sides along the world X and Y axes, spanned by two
// opposite corners kept as vertex 0 (x0, y0, z0) and vertex 1 (x1, y1, z1).
// Its corners run C1 (x0, y0, z0), C2 (x1, y0, z0), C3 (x1, y1, z1),
// C4 (x0, y1, z1). Every transform maps the two stored corners only, so the
// rectangle stays aligned with the axes: a rotation by other than quarter
// turns gives the rectangle spanned by the two turned corners. It travels to
// DXF as a closed LWPOLYLINE and explodes into four lines.

#include "core/model/UDrawObject.h"

#include <memory>
#include <string>

namespace ordax {

class TCADRectangle : public TDrawObject {
public:
    // No corners yet: the form the entity-class registry builds.
    explicit TCADRectangle(TCADCanvas* canvas);
    TCADRectangle(TCADCanvas* canvas, const TPoint3D& corner1, const TPoint3D& corner2);

    // 0 with fewer than two vertices.
    double GetWidth() const;
    double GetHeight() const;
    double GetArea() const;
    double GetPerimeter() const;
    // The midpoint of the two corners; the zero point with fewer than two.
    TPoint3D GetCenter() const;

    // The four sides, the dash pattern starting again at every corner;
    // nothing with fewer than two vertices.
    void Draw(TCADRenderContext& rc, const TViewportParams& vp) override;
    std::unique_ptr<TDrawObject> Clone() const override;
    std::string GetTypeName() const override;
    // A closed four-vertex LWPOLYLINE at the first corner's elevation, then
    // the visible fill as a HATCH record; nothing with fewer than two
    // vertices.
    void WriteDXF(TDXFWriter& writer) override;
    // C1, C2, C3, C4, then the centre; none with fewer than two vertices.
    void GetGripPoints(TPoint3DArray& grips) const override;
    // A corner grip moves the two coordinates that corner is made of, the
    // centre grip the whole rectangle in XY; z never changes.
    void MoveGripPoint(int32_t index, const TPoint3D& point) override;
    // C1, C2, C3, C4, C1; empty with fewer than two vertices.
    void GetOutlinePoints(TPoint3DArray& points) const override;
    // The four sides as lines in the rectangle's style.
    void Explode(TDrawObjectArray& parts) const override;

private:
    // C1 .. C4; false with fewer than two vertices.
    bool GetCorners(TPoint3D (&corners)[4]) const;
};

} // namespace ordax
