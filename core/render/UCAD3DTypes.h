#pragma once

// The small array types in which 3D geometry travels to the 3D view, and the
// two interfaces through which entities of every subsystem offer it: a
// triangle mesh (3D faces, block references, polyface meshes, surfaces,
// culverts) or a set of edges (3D polylines, section planes, solids). The
// 3D view and the document index find providers by asking an entity for
// these interfaces (dynamic_cast).

#include "core/model/UGeometry.h"
#include "core/render/UGraphics.h"

#include <array>
#include <cstdint>
#include <vector>

namespace ordax {

// Three vertex indices: a triangle, or an edge that uses the first two.
using TInteger3 = std::array<int32_t, 3>;
using TInteger3Array = std::vector<TInteger3>;

// Per-vertex colours, red in the low byte.
using TColorArray = std::vector<TColor>;

// How a provider should build its mesh. The members belong to the providers;
// the 3D views always pass DefaultMeshOptions().
struct TMeshOptions {
    int64_t Flags = 0;
    // Normals are smoothed across edges that bend less than this (degrees);
    // 0 or less keeps faceted normals.
    double SmoothAngle = 60.0;
    std::vector<TPlane> ClipPlanes;
    int32_t LevelOfDetail = 1;
};

// The one instance the 3D views pass; it lives as long as the program.
const TMeshOptions& DefaultMeshOptions();

class IMeshProvider {
public:
    // Normals may run shorter than the positions (the rest face +Z) and the
    // colours may be empty (the caller's colour then serves); every triangle
    // index lies within the positions. True when a mesh was produced.
    virtual bool GetMesh(TPoint3DArray& positions, TPoint3DArray& normals, TInteger3Array& triangles,
                         TColorArray& colors, const TMeshOptions& options) = 0;
    // True when the object changed since its last mesh was taken; the caller
    // then uploads the mesh again.
    virtual bool MeshChanged() const = 0;
    // Asks for the mesh to be rebuilt; most providers need nothing here. The
    // renderer never calls it.
    virtual void InvalidateMesh() = 0;

protected:
    ~IMeshProvider() = default;
};

class IEdgeProvider {
public:
    // Each edge joins the points at its first two indices; colours are per
    // point and may be empty. True when edges were produced.
    virtual bool GetEdges(TPoint3DArray& points, TInteger3Array& edges, TColorArray& colors) = 0;

protected:
    ~IEdgeProvider() = default;
};

} // namespace ordax
