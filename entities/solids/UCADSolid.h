#pragma once

// The 2D solid: a filled area of three or four corners, kept in the order the
// drawing file stores them (the fourth corner lies opposite the first, so the
// outline runs 1, 2, 4, 3). What is here is the entity as the drawing tools
// create it and the view shows it; its fill and file output come with the
// solids proper.

#include "core/model/UDrawObject.h"

#include <memory>
#include <string>

namespace ordax {

class TCADSolid : public TDrawObject {
public:
    // No corners yet: the caller adds them with AddPoint.
    explicit TCADSolid(TCADCanvas* canvas);

    static std::unique_ptr<TCADSolid> CreateFrom3Points(TCADCanvas* canvas, const TPoint3D& p1, const TPoint3D& p2,
                                                        const TPoint3D& p3);
    static std::unique_ptr<TCADSolid> CreateFrom4Points(TCADCanvas* canvas, const TPoint3D& p1, const TPoint3D& p2,
                                                        const TPoint3D& p3, const TPoint3D& p4);

    // The closed outline of the first three or four corners; nothing with
    // fewer than three.
    void Draw(TCADRenderContext& rc, const TViewportParams& vp) override;
    std::unique_ptr<TDrawObject> Clone() const override;
    std::string GetTypeName() const override;
};

} // namespace ordax
