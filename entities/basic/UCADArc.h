#pragma once

// The three-point arc entity: vertex 0 the start, vertex 1 a point on the arc
// that decides its direction, vertex 2 the end, in the plane of Normal. The
// direction is not stored: the arc runs from the start through the middle
// point to the end, counter-clockwise or clockwise about the normal as the
// middle point says. Centre, radius and angles are derived on demand, in the
// object coordinate system (OCS) of the normal.
//
// The direction rule: with the middle and end angles measured
// counter-clockwise from the start angle (0 .. 2π), a middle point beyond
// the end means a clockwise arc, whose counter-clockwise form runs from the
// end to the start. Values "after the direction rule" are those of that
// counter-clockwise form.

#include "core/model/UDrawObject.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace ordax {

class TCADArc : public TDrawObject {
public:
    // No vertices yet: the caller adds the three with AddPoint.
    explicit TCADArc(TCADCanvas* canvas);

    // Unit normal of the arc's plane; its object coordinate system follows
    // the arbitrary-axis rule.
    TPoint3D Normal{0.0, 0.0, 1.0};

    // Normalised; a vector shorter than 1e-12 gives (0, 0, 1).
    void SetNormal(const TPoint3D& value);

    // The circumcentre of the three vertices in the normal's coordinate
    // system, at their mean height there; the origin for collinear vertices
    // or fewer than three.
    TPoint3D GetCenterOCS() const;
    // GetCenterOCS in world coordinates.
    TPoint3D GetCenter() const;
    // From the world centre to vertex 0; 0 with fewer than three vertices.
    double GetRadius() const;
    // The OCS angles of vertex 0 and vertex 2 about the centre, in (−π, π],
    // before the direction rule; 0 with fewer than three vertices.
    double GetStartAngle() const;
    double GetEndAngle() const;
    // The counter-clockwise sweep after the direction rule, in (0, 2π]
    // (coinciding ends make a full turn); 0 with fewer than three vertices.
    double GetSweep() const;
    double GetArcLength() const;
    // The sector between the arc and its centre.
    double GetSectorArea() const;

    // Nothing with fewer than three vertices.
    void Draw(TCADRenderContext& rc, const TViewportParams& vp) override;
    // The chord (first and last vertex), extruded along the normal.
    bool GetExtrusionProfile(TPoint3D& normal, TPoint3DArray& profile) const override;
    std::unique_ptr<TDrawObject> Clone() const override;
    // The plane turns with the arc.
    void Rotate(const TPoint3D& centre, double angle) override;
    // The plane follows the matrix. A stretch maps the three vertices, and
    // the arc is the one through their images.
    void TransformBy(const TMatrix& matrix) override;
    std::string GetTypeName() const override;
    // One ARC record; nothing with fewer than three vertices.
    void WriteDXF(TDXFWriter& writer) override;
    // The centre, the start point, the point halfway along and the end point.
    void GetGripPoints(TPoint3DArray& grips) const override;
    // Grip 0 moves the arc; grips 1 to 3 replace vertices 0 to 2.
    void MoveGripPoint(int32_t index, const TPoint3D& point) override;
    // From vertex 0 through vertex 1 to vertex 2, one chord per 0.02 drawing
    // units (4 to 10000); the centre alone for a radius below 1e-12.
    void GetOutlinePoints(TPoint3DArray& points) const override;
    // One bulged segment from vertex 0 to vertex 2; false with fewer than
    // three vertices.
    bool AppendCurveSegments(std::vector<TCurveSeg>& segs) const override;
    // The box of the arc itself: its ends and the points where it turns back
    // along a world axis.
    void RecalcBounds() override;
    // The base snapshot, then the normal.
    void SaveState(std::ostream& stream) override;
    // The plane follows the mapping as well.
    void TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle) override;
    // A snapshot cut short leaves the arc as it was and raises EReadError.
    void LoadState(std::istream& stream) override;
};

// The bulge of an arc entity from its first to its last point; 0 for a
// missing arc or one with fewer than three points.
double ArcEntityBulge(const TCADArc* arc);

} // namespace ordax
