#pragma once

// The 3D face: a triangle or quadrilateral in space (its first three or four
// vertices; any further vertices are ignored) whose edges can be hidden one
// by one. It is drawn as its visible edges and hands the shaded 3D view a
// small mesh of one or two triangles. The view never reduces a face to a
// single pixel in a 3D view however small it is on screen.

#include "core/model/UDrawObject.h"
#include "core/render/UCAD3DTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ordax {

// EdgeFlags bits: each hides one edge. On a triangle FaceEdge3Hidden hides
// the edge from corner 3 back to corner 1.
inline constexpr uint8_t FaceEdge1Hidden = 1; // corner 1 to 2
inline constexpr uint8_t FaceEdge2Hidden = 2; // corner 2 to 3
inline constexpr uint8_t FaceEdge3Hidden = 4; // corner 3 to 4
inline constexpr uint8_t FaceEdge4Hidden = 8; // corner 4 to 1

class TCADFace : public TDrawObject, public IMeshProvider {
public:
    // No corners: the form the entity-class registry builds.
    explicit TCADFace(TCADCanvas* canvas);
    TCADFace(TCADCanvas* canvas, const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& p3);
    TCADFace(TCADCanvas* canvas, const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& p3, const TPoint3D& p4);

    uint8_t EdgeFlags = 0;
    // ChangeCount when the last mesh was taken; -1 before the first.
    int32_t MeshRevision = -1;

    // More than three corners.
    bool IsQuad() const;
    // The corners in use: the first three or four vertices, none with fewer
    // than three.
    int32_t CornerCount() const;
    // Half the cross product of the corner 2 and 3 directions from corner 1,
    // plus that of corners 3 and 4 on a quadrilateral; 0 with fewer than
    // three corners.
    double GetArea() const;

    // ---- IMeshProvider -----------------------------------------------------
    // One triangle, or two for a quadrilateral (0 1 2 and 0 2 3), with the
    // normal of the first three corners at every position; false without
    // exactly three or four vertices.
    bool GetMesh(TPoint3DArray& positions, TPoint3DArray& normals, TInteger3Array& triangles, TColorArray& colors,
                 const TMeshOptions& options) override;
    bool MeshChanged() const override;
    void InvalidateMesh() override;

    // ---- Entity protocol -----------------------------------------------------
    // The visible edges.
    void Draw(TCADRenderContext& rc, const TViewportParams& vp) override;
    std::unique_ptr<TDrawObject> Clone() const override;
    std::string GetTypeName() const override;
    // A 3DFACE record (a triangle repeats its third corner); nothing with
    // fewer than three corners.
    void WriteDXF(TDXFWriter& writer) override;
    // The corners in use.
    void GetGripPoints(TPoint3DArray& grips) const override;
    // Replaces a corner in use; other indices change nothing.
    void MoveGripPoint(int32_t index, const TPoint3D& point) override;
    // The corners in use and the first again; empty with fewer than three.
    void GetOutlinePoints(TPoint3DArray& points) const override;
};

} // namespace ordax
