#pragma once

// The construction line: unbounded through its base point (vertex 0) in the
// direction of vertex 1, or, as a ray, running from the base point towards
// vertex 1 only. Only the direction from vertex 0 to vertex 1 matters, not
// their distance. Being unbounded it stays out of the drawing extents (its
// bounds are just the box of its two points), and it is drawn as the piece
// that crosses the view, with a small cross at its base point.

#include "core/model/UDrawObject.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace ordax {

class TCADXLine : public TDrawObject {
public:
    // No vertices: the form the entity-class registry builds.
    explicit TCADXLine(TCADCanvas* canvas);
    TCADXLine(TCADCanvas* canvas, const TPoint3D& basePoint, const TPoint3D& secondPoint);

    bool IsRay = false;

    // Vertex 0; the zero point without one.
    TPoint3D GetBasePoint() const;
    // Moves the whole line (vertex 1 keeps its offset); nothing with fewer
    // than two vertices.
    void SetBasePoint(const TPoint3D& point);
    // x and y of the unit vector from vertex 0 to vertex 1 (measured in 3D);
    // (1, 0) when they coincide or are missing.
    double GetDirectionX() const;
    double GetDirectionY() const;
    // Degrees from +x.
    double GetAngle() const;
    // Turns the line about its base point: vertex 1 one unit away at the
    // angle (degrees), at the base point's height.
    void SetAngle(double degrees);
    // The piece inside the view's world rectangle, at the base point's
    // height; false when the line misses it.
    bool ClipToView(const TViewportParams& vp, TPoint3D& first, TPoint3D& second) const;

    // ---- Entity protocol -----------------------------------------------------
    void Draw(TCADRenderContext& rc, const TViewportParams& vp) override;
    std::unique_ptr<TDrawObject> Clone() const override;
    // "Ray" or "XLine".
    std::string GetTypeName() const override;
    // A RAY or XLINE record; nothing with fewer than two vertices.
    void WriteDXF(TDXFWriter& writer) override;
    // The two vertices; two zero points with fewer.
    void GetGripPoints(TPoint3DArray& grips) const override;
    // Grip 0 moves the line, grip 1 turns it.
    void MoveGripPoint(int32_t index, const TPoint3D& point) override;
    // The two vertices; empty with fewer.
    void GetOutlinePoints(TPoint3DArray& points) const override;
    // The base snapshot, then IsRay.
    void SaveState(std::ostream& stream) override;
    // A snapshot cut short raises EReadError and leaves the line as it was.
    void LoadState(std::istream& stream) override;

private:
    TPoint3D Direction() const;
};

} // namespace ordax
