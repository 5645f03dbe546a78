#pragma once

// The vertex and index data of the 3D view's meshes, caps and lines as they
// go to the GPU: single floats, positions relative to the renderer's origin.
//
// Mesh vertex (MeshVertexFloats floats): position, normal, colour RGBA.
// Line vertex (LineVertexFloats floats): position, colour RGBA.
// Indices are unsigned 32-bit. An index outside the positions would make the
// GPU read beyond the vertex buffer, so the item that holds one is left out.

#include "core/model/UGeometry.h"
#include "core/render/UCAD3DTypes.h"
#include "core/render/UGraphics.h"

#include <array>
#include <cstdint>
#include <vector>

namespace ordax {

inline constexpr int32_t MeshVertexFloats = 10;
inline constexpr int32_t LineVertexFloats = 7;
// Byte offsets within a mesh vertex.
inline constexpr int32_t MeshNormalOffset = 3 * sizeof(float);
inline constexpr int32_t MeshColorOffset = 6 * sizeof(float);
// Byte offset of the colour within a line vertex.
inline constexpr int32_t LineColorOffset = 3 * sizeof(float);
// Image-quad vertex: position, then texture coordinate.
inline constexpr int32_t QuadVertexFloats = 5;
inline constexpr int32_t QuadCornerCount = 4;

// Where a mesh vertex without a normal of its own faces.
inline constexpr TPoint3D DefaultMeshNormal{0.0, 0.0, 1.0};

// Red, green, blue from the low three bytes, 0..1; alpha 1.
std::array<float, 4> ColorToFloats(TColor color);

// One mesh vertex per position, minus origin. Position i takes normal i, or
// fallbackNormal when the normals run short, and colour i, or fallbackColor
// when the colours run short.
void AppendMeshVertices(std::vector<float>& data, const TPoint3DArray& positions, const TPoint3DArray& normals,
                        const TPoint3D& fallbackNormal, const TColorArray& colors, TColor fallbackColor,
                        const TPoint3D& origin);
// One line vertex per point, minus origin, coloured as above.
void AppendLineVertices(std::vector<float>& data, const TPoint3DArray& points, const TColorArray& colors,
                        TColor fallbackColor, const TPoint3D& origin);
// One image-quad vertex for each of the first QuadCornerCount corners
// (lower-left, lower-right, upper-right, upper-left), minus origin, with the
// texture coordinate of that corner of the bitmap.
void AppendQuadVertices(std::vector<float>& data, const TPoint3DArray& corners, const TPoint3D& origin);

// a, b, c of every triangle whose three indices lie below vertexCount.
void AppendTriangleIndices(std::vector<uint32_t>& indices, const TInteger3Array& triangles, size_t vertexCount);
// a-b, b-c, c-a of every such triangle: edges shared by two triangles come twice.
void AppendTriangleEdgeIndices(std::vector<uint32_t>& indices, const TInteger3Array& triangles,
                               size_t vertexCount);
// The first two indices of every edge whose two indices lie below vertexCount.
void AppendEdgeIndices(std::vector<uint32_t>& indices, const TInteger3Array& edges, size_t vertexCount);

} // namespace ordax
