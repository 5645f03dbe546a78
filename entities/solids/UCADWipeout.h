#pragma once

// The wipeout: a closed polygon that masks whatever was drawn before it by
// filling its area with the view's background colour (the canvas draws
// wipeouts after everything else). The boundary is the base vertex list,
// closed implicitly; with fewer than three vertices the wipeout is degenerate
// and draws, writes and outlines nothing. Transforms and the undo snapshot
// are the base's, on the vertices.

#include "core/model/UDrawObject.h"

#include <memory>
#include <string>

namespace ordax {

class TCADWipeout : public TDrawObject {
public:
    // No vertices yet: readers add them with AddPoint.
    explicit TCADWipeout(TCADCanvas* canvas);
    // The boundary of picked points, in order.
    TCADWipeout(TCADCanvas* canvas, const TPoint3DArray& boundary);

    // Fills the polygon with the background colour; its frame is visible
    // only while the view's WipeoutFrame setting is on.
    void Draw(TCADRenderContext& rc, const TViewportParams& vp) override;
    bool HitTestInterior(const TPoint3D& worldPoint) override;
    std::unique_ptr<TDrawObject> Clone() const override;
    std::string GetTypeName() const override;
    // The WIPEOUT record, its boundary in drawing coordinates (insertion
    // point at the origin, unit U and V vectors); nothing when degenerate.
    void WriteDXF(TDXFWriter& writer) override;
    // Vertex N moves; an index outside the boundary is ignored.
    void MoveGripPoint(int32_t index, const TPoint3D& point) override;
    // The closed ring (first vertex repeated); empty below three vertices.
    void GetOutlinePoints(TPoint3DArray& points) const override;
};

} // namespace ordax
