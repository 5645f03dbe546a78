#include "entities/solids/UCADPolyfaceMesh.h"

#include "core/render/UCADRenderContext.h"
#include "entities/basic/UEntityStroke.h"

namespace ordax {

TPoint3DArray TCADPolyfaceMesh::FaceCorners(int32_t index) const
{
    TPoint3DArray corners;
    for (const int32_t vertex : GetFace(index).Indices)
        if (vertex >= 1 && vertex <= PointCount())
            corners.push_back(Points[static_cast<size_t>(vertex - 1)]);
    return corners;
}

void TCADPolyfaceMesh::Draw(TCADRenderContext& rc, const TViewportParams& vp)
{
    rc.Brush().Style = TBrushStyle::bsClear;
    const TEntityStroke stroke(*this, vp);
    const auto valid = [this](int32_t vertex) { return vertex >= 1 && vertex <= PointCount(); };
    for (const TPolyfaceFace& face : FFaces) {
        size_t corners = 0;
        while (corners < face.Indices.size() && face.Indices[corners] != 0)
            ++corners;
        // Edge k runs from corner k to the next, the last back to the first.
        for (size_t k = 0; k < corners; ++k) {
            const int32_t from = face.Indices[k];
            const int32_t to = face.Indices[(k + 1) % corners];
            if (!face.EdgeVisible[k] || !valid(from) || !valid(to) || from == to)
                continue;
            const TScreenPointDepth a = WorldToScreenDepth(Points[static_cast<size_t>(from - 1)], vp);
            const TScreenPointDepth b = WorldToScreenDepth(Points[static_cast<size_t>(to - 1)], vp);
            rc.Depth = (a.Depth + b.Depth) * 0.5f;
            stroke.Segment(rc, TPoint{a.X, a.Y}, TPoint{b.X, b.Y});
        }
    }
}

std::unique_ptr<TDrawObject> TCADPolyfaceMesh::Clone() const
{
    auto copy = std::make_unique<TCADPolyfaceMesh>(GetCanvas());
    CopyPropertiesTo(*copy);
    for (const TPoint3D& point : Points)
        copy->AddVertex(point);
    copy->FFaces = FFaces;
    return copy;
}

std::string TCADPolyfaceMesh::GetTypeName() const { return "PolyfaceMesh"; }

} // namespace ordax
