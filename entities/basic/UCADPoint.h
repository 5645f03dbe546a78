#pragma once

// The point entity: a node at vertex 0. On screen it is a marker in the
// drawing's point display style and size (PDMODE, PDSIZE), which the view
// carries; the entity's own PointStyle and PointSize travel with its DXF
// record and its undo snapshot. Grips, outline and the geometric edits are
// the base's, on the one vertex.

#include "core/model/UDrawObject.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace ordax {

class TCADPoint : public TDrawObject {
public:
    // No vertex yet: the form the entity-class registry builds.
    explicit TCADPoint(TCADCanvas* canvas);
    TCADPoint(TCADCanvas* canvas, const TPoint3D& point);

    // Nothing without a vertex or for the view's style psNone.
    void Draw(TCADRenderContext& rc, const TViewportParams& vp) override;
    // The vertex, extruded along world Z.
    bool GetExtrusionProfile(TPoint3D& normal, TPoint3DArray& profile) const override;
    // A point has no inside.
    bool HitTestInterior(const TPoint3D& worldPoint) override;
    std::unique_ptr<TDrawObject> Clone() const override;
    std::string GetTypeName() const override;
    // One POINT record; without a vertex it stands at the zero point, so
    // that the extended data that follows still has its record.
    void WriteDXF(TDXFWriter& writer) override;
    // The base snapshot, then PointSize and PointStyle.
    void SaveState(std::ostream& stream) override;
    // A snapshot cut short or holding an unknown style raises EReadError and
    // leaves the point as it was.
    void LoadState(std::istream& stream) override;
};

} // namespace ordax
