#pragma once

// The line entity: the straight segment from vertex 0 to vertex 1 of the
// inherited vertex list, drawn with the entity's linetype. Grips, outline,
// the geometric edits and the undo snapshot are the base's, on the two
// vertices.

#include "core/model/UDrawObject.h"

#include <memory>
#include <string>

namespace ordax {

class TCADLine : public TDrawObject {
public:
    // No vertices yet: the form the entity-class registry builds.
    explicit TCADLine(TCADCanvas* canvas);
    TCADLine(TCADCanvas* canvas, const TPoint3D& p1, const TPoint3D& p2);

    // 0 with fewer than two vertices.
    double GetLength() const;
    // The zero point when the vertex is missing.
    TPoint3D GetStartPoint() const;
    TPoint3D GetEndPoint() const;

    // Nothing with fewer than two vertices.
    void Draw(TCADRenderContext& rc, const TViewportParams& vp) override;
    // The vertices, extruded along world Z.
    bool GetExtrusionProfile(TPoint3D& normal, TPoint3DArray& profile) const override;
    // A line has no inside.
    bool HitTestInterior(const TPoint3D& worldPoint) override;
    // The segment from vertex 0 to vertex 1; false with fewer than two.
    bool AppendCurveSegments(std::vector<TCurveSeg>& segs) const override;
    std::unique_ptr<TDrawObject> Clone() const override;
    std::string GetTypeName() const override;
    // One LINE record; a missing vertex is written as the zero point, so
    // that the extended data that follows still has its record.
    void WriteDXF(TDXFWriter& writer) override;
};

} // namespace ordax
