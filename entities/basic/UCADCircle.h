#pragma once

// The circle entity: vertex 0 is the centre, Radius its radius, Normal the
// extrusion direction of its plane (object coordinate system by the
// arbitrary-axis rule). A plan circle is drawn as a true screen circle,
// anything else from its outline. Picks inside it select it, and its fill,
// when visible, travels to DXF as a HATCH record after its own.

#include "core/model/UDrawObject.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace ordax {

class TCADCircle : public TDrawObject {
public:
    // No centre yet, radius 0: the form the entity-class registry builds.
    explicit TCADCircle(TCADCanvas* canvas);
    TCADCircle(TCADCanvas* canvas, const TPoint3D& centre, double radius);

    double Radius = 0.0;
    TPoint3D Normal{0.0, 0.0, 1.0};

    // The zero point when there is no vertex.
    TPoint3D GetCenter() const { return GetPoint(0); }
    // Replaces vertex 0, or appends it when there is none.
    void SetCenter(const TPoint3D& point);
    double GetCircumference() const;
    double GetArea() const;
    // Stored as given, not normalised.
    void SetNormal(double x, double y, double z);

    // Nothing without a vertex.
    void Draw(TCADRenderContext& rc, const TViewportParams& vp) override;
    // The four quadrant points in the circle's plane, extruded along the
    // normal; none without a vertex.
    bool GetExtrusionProfile(TPoint3D& normal, TPoint3DArray& profile) const override;
    std::unique_ptr<TDrawObject> Clone() const override;
    // The plane turns with the circle.
    void Rotate(const TPoint3D& centre, double angle) override;
    // The radius takes the absolute value of the factor.
    void Scale(const TPoint3D& centre, double factor) override;
    // The plane follows the matrix and the radius its length factor within
    // the plane (for a stretch, the mean: a circle stays a circle).
    void TransformBy(const TMatrix& matrix) override;
    std::string GetTypeName() const override;
    // A CIRCLE record, then the visible fill as a HATCH record; nothing
    // without a vertex.
    void WriteDXF(TDXFWriter& writer) override;
    // The centre, then the quadrant points east, north, west and south of it
    // in the world XY directions at z 0; none without a vertex.
    void GetGripPoints(TPoint3DArray& grips) const override;
    // Grip 0 moves the centre; any other sets the radius to the 3D distance
    // from the centre.
    void MoveGripPoint(int32_t index, const TPoint3D& point) override;
    // One turn short of closing by 1e-9, one chord per 0.02 drawing units
    // (4 to 10000), in the plane of the normal.
    void GetOutlinePoints(TPoint3DArray& points) const override;
    // Two half circles, counter-clockwise from the point at angle 0.
    bool AppendCurveSegments(std::vector<TCurveSeg>& segs) const override;
    bool IsChainClosed() const override;
    // The exact box of the circle in its plane.
    void RecalcBounds() override;
    // The base snapshot, then Radius and Normal.
    void SaveState(std::ostream& stream) override;
    // The radius takes the absolute value of the factor; the plane follows
    // the mapping.
    void TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle) override;
    bool IsPickableInside() const override;
    // A snapshot cut short leaves the circle as it was and raises EReadError.
    void LoadState(std::istream& stream) override;
};

} // namespace ordax
