#pragma once

// The polyface mesh: free-form 3D faces over a shared vertex list (the base
// vertices). Each face names three or four vertices by 1-based index (0 for
// none) and says which of its edges are drawn; the view never reduces a mesh
// to a single pixel in a 3D view however small it is on screen. Shading,
// meshing and file output come with the mesh proper.

#include "core/model/UDrawObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

struct TPolyfaceFace {
    std::array<int32_t, 4> Indices{}; // 1-based vertex numbers, 0 none
    std::array<bool, 4> EdgeVisible{true, true, true, true}; // the edge from corner k to the next
    int32_t Color = 0x20000000;       // this value: the mesh's own colour
};

class TCADPolyfaceMesh : public TDrawObject {
public:
    static constexpr int32_t EntityColor = 0x20000000;

    explicit TCADPolyfaceMesh(TCADCanvas* canvas) : TDrawObject(canvas) {}

    void AddVertex(const TPoint3D& point) { AddPoint(point); }
    void AddFace(const TPolyfaceFace& face) { FFaces.push_back(face); }
    int32_t FaceCount() const { return static_cast<int32_t>(FFaces.size()); }
    const TPolyfaceFace& GetFace(int32_t index) const { return FFaces.at(static_cast<size_t>(index)); }
    // The corners of a face in order, without the unused ones and those out
    // of the vertex list.
    TPoint3DArray FaceCorners(int32_t index) const;

    // The visible edges of every face.
    void Draw(TCADRenderContext& rc, const TViewportParams& vp) override;
    std::unique_ptr<TDrawObject> Clone() const override;
    std::string GetTypeName() const override;

private:
    std::vector<TPolyfaceFace> FFaces;
};

} // namespace ordax
