#pragma once

// An entity's linetype resolved once for one view, then used for each piece
// the entity draws: a complex linetype (shapes or text) goes through the
// pattern walker, any other is dashed with its pattern or drawn solid, at the
// entity's dash scale for the view.

#include "core/model/UGeometry.h"

#include <span>

namespace ordax {

class TCADRenderContext;
class TCADTextStyleLibrary;
class TDrawObject;
class TLinetypeEntry;

class TEntityStroke {
public:
    TEntityStroke(const TDrawObject& entity, const TViewportParams& vp);

    // One straight piece, the pattern starting afresh at a.
    void Segment(TCADRenderContext& rc, const TPoint& a, const TPoint& b) const;
    // An open screen polyline, the pattern running on across its vertices.
    void Polyline(TCADRenderContext& rc, std::span<const TPoint> points) const;

private:
    const TLinetypeEntry* FComplex = nullptr;
    TDashView FDashes;
    double FScale = 1.0;
    const TCADTextStyleLibrary* FTextStyles = nullptr;
};

} // namespace ordax
