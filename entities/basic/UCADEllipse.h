#pragma once

// The ellipse entity, full or an arc of one, in a plane parallel to world XY
// at the height of its centre (vertex 0). RadiusX and RadiusY lie along the
// ellipse's own axes, the own x axis turned Rotation degrees from world X.
// Parameter t (radians) is the point
//     centre + RadiusX·cos t · (own x axis) + RadiusY·sin t · (own y axis),
// which is not the point seen at angle t from the centre unless the radii are
// equal; the parameter range StartParam .. EndParam runs counter-clockwise.
// An ellipse with a radius below 1e-12 is degenerate: not drawn or written,
// its bounds the centre.

#include "core/model/UDrawObject.h"

#include <iosfwd>
#include <memory>
#include <numbers>
#include <string>

namespace ordax {

class TCADEllipse : public TDrawObject {
public:
    // No centre yet, radii 0, a full turn: the form the entity-class
    // registry builds.
    explicit TCADEllipse(TCADCanvas* canvas);
    TCADEllipse(TCADCanvas* canvas, const TPoint3D& centre, double radiusX, double radiusY, double rotation);

    double RadiusX = 0.0;
    double RadiusY = 0.0;
    double Rotation = 0.0; // degrees
    double StartParam = 0.0;
    double EndParam = 2.0 * std::numbers::pi;

    // The zero point when there is no vertex.
    TPoint3D GetCenter() const { return GetPoint(0); }
    // Replaces vertex 0, or appends it when there is none.
    void SetCenter(const TPoint3D& point);
    // Ends closer than 1e-12 make a full ellipse (0 .. 2π).
    void SetParameterRange(double start, double end);
    // EndParam − StartParam raised by whole turns above 0, at most 2π.
    double GetSweep() const;
    // A sweep within 1e-9 of a full turn.
    bool IsFullEllipse() const;

    // The point at parameter t, at the centre's height.
    TPoint3D GetPointAtParameter(double t) const;
    // The parameter of the point seen from the centre at the angle (radians,
    // counter-clockwise from the own x axis), and back; each result lies
    // within half a turn of its argument, so a range keeps its turns.
    double ParameterFromAngle(double angle) const;
    double AngleFromParameter(double t) const;

    // The major axis as a world vector (x, y) and the minor-to-major ratio
    // (1 when the major radius is at most 1e-12), as DXF keeps them.
    void GetMajorAxis(double& x, double& y, double& ratio) const;
    // The parameter range about that major axis: lowered by π/2 when
    // RadiusY is the major radius, the start brought into [0, 2π).
    void GetDXFParameters(double& start, double& end) const;
    // A full ellipse by Ramanujan's second approximation, an arc by its
    // outline at 360 chords per turn (in XY).
    double GetLength() const;
    // A full ellipse's area; for an arc, the area between it and its chord.
    double GetArea() const;

    void Draw(TCADRenderContext& rc, const TViewportParams& vp) override;
    std::unique_ptr<TDrawObject> Clone() const override;
    // The own axes turn with the centre.
    void Rotate(const TPoint3D& centre, double angle) override;
    // The radii take the absolute value of the factor; a negative factor
    // turns the ellipse half round.
    void Scale(const TPoint3D& centre, double factor) override;
    // The exact image under the matrix's XY part: axes, radii and parameter
    // range follow rotations, mirrors and stretches alike.
    void TransformBy(const TMatrix& matrix) override;
    std::string GetTypeName() const override;
    // An ELLIPSE record, then the visible fill as a HATCH record; nothing
    // without a vertex or for a degenerate ellipse.
    void WriteDXF(TDXFWriter& writer) override;
    // The centre, then the ends of the own x axis and the own y axis: +x,
    // +y, −x, −y.
    void GetGripPoints(TPoint3DArray& grips) const override;
    // Grip 0 moves the centre; grips 1 and 3 set RadiusX, 2 and 4 RadiusY to
    // the distance along that axis (kept when it would fall below 1e-12).
    void MoveGripPoint(int32_t index, const TPoint3D& point) override;
    // 72 chords per full turn, fewer for an arc; empty without a vertex.
    void GetOutlinePoints(TPoint3DArray& points) const override;
    bool IsChainClosed() const override;
    // The box of the outline; the centre for a degenerate ellipse.
    void RecalcBounds() override;
    // The base snapshot, then RadiusX, RadiusY, Rotation, StartParam and
    // EndParam.
    void SaveState(std::ostream& stream) override;
    // The radii take the absolute value of the factor (a negative one turns
    // the ellipse half round), Rotation grows by the angle; then the centre
    // is mapped.
    void TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle) override;
    bool IsPickableInside() const override;
    // A snapshot cut short leaves the ellipse as it was and raises EReadError.
    void LoadState(std::istream& stream) override;

private:
    bool IsDegenerate() const;
};

} // namespace ordax
