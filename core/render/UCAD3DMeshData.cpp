#include "core/render/UCAD3DMeshData.h"

#include <algorithm>

namespace ordax {

namespace {

bool IndicesInRange(const int32_t* first, const int32_t* last, size_t vertexCount)
{
    return std::all_of(first, last, [vertexCount](int32_t v) { return v >= 0 && size_t(v) < vertexCount; });
}

// Writes three floats of the point relative to origin, subtracted in doubles
// first so that far coordinates keep their precision.
float* WritePosition(float* out, const TPoint3D& position, const TPoint3D& origin)
{
    out[0] = float(position.x - origin.x);
    out[1] = float(position.y - origin.y);
    out[2] = float(position.z - origin.z);
    return out + 3;
}

float* WriteColor(float* out, const TColorArray& colors, size_t index, TColor fallbackColor)
{
    const auto rgba = ColorToFloats(index < colors.size() ? colors[index] : fallbackColor);
    return std::copy(rgba.begin(), rgba.end(), out);
}

// Room for count vertices of the given size at the end of data.
float* Grow(std::vector<float>& data, size_t count, size_t floatsPerVertex)
{
    const size_t start = data.size();
    data.resize(start + count * floatsPerVertex);
    return data.data() + start;
}

} // namespace

std::array<float, 4> ColorToFloats(TColor color)
{
    return {float(color & 0xFF) / 255.0f, float((color >> 8) & 0xFF) / 255.0f,
            float((color >> 16) & 0xFF) / 255.0f, 1.0f};
}

void AppendMeshVertices(std::vector<float>& data, const TPoint3DArray& positions, const TPoint3DArray& normals,
                        const TPoint3D& fallbackNormal, const TColorArray& colors, TColor fallbackColor,
                        const TPoint3D& origin)
{
    float* out = Grow(data, positions.size(), MeshVertexFloats);
    for (size_t i = 0; i < positions.size(); ++i) {
        out = WritePosition(out, positions[i], origin);
        out = WritePosition(out, i < normals.size() ? normals[i] : fallbackNormal, ZeroPoint);
        out = WriteColor(out, colors, i, fallbackColor);
    }
}

void AppendLineVertices(std::vector<float>& data, const TPoint3DArray& points, const TColorArray& colors,
                        TColor fallbackColor, const TPoint3D& origin)
{
    float* out = Grow(data, points.size(), LineVertexFloats);
    for (size_t i = 0; i < points.size(); ++i) {
        out = WritePosition(out, points[i], origin);
        out = WriteColor(out, colors, i, fallbackColor);
    }
}

void AppendQuadVertices(std::vector<float>& data, const TPoint3DArray& corners, const TPoint3D& origin)
{
    constexpr float uv[QuadCornerCount][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const size_t count = std::min(corners.size(), size_t(QuadCornerCount));
    float* out = Grow(data, count, QuadVertexFloats);
    for (size_t i = 0; i < count; ++i) {
        out = WritePosition(out, corners[i], origin);
        *out++ = uv[i][0];
        *out++ = uv[i][1];
    }
}

void AppendTriangleIndices(std::vector<uint32_t>& indices, const TInteger3Array& triangles, size_t vertexCount)
{
    indices.reserve(indices.size() + triangles.size() * 3);
    for (const TInteger3& t : triangles) {
        if (IndicesInRange(t.data(), t.data() + 3, vertexCount))
            indices.insert(indices.end(), {uint32_t(t[0]), uint32_t(t[1]), uint32_t(t[2])});
    }
}

void AppendTriangleEdgeIndices(std::vector<uint32_t>& indices, const TInteger3Array& triangles,
                               size_t vertexCount)
{
    indices.reserve(indices.size() + triangles.size() * 6);
    for (const TInteger3& t : triangles) {
        if (IndicesInRange(t.data(), t.data() + 3, vertexCount)) {
            const uint32_t a = t[0], b = t[1], c = t[2];
            indices.insert(indices.end(), {a, b, b, c, c, a});
        }
    }
}

void AppendEdgeIndices(std::vector<uint32_t>& indices, const TInteger3Array& edges, size_t vertexCount)
{
    indices.reserve(indices.size() + edges.size() * 2);
    for (const TInteger3& e : edges) {
        if (IndicesInRange(e.data(), e.data() + 2, vertexCount))
            indices.insert(indices.end(), {uint32_t(e[0]), uint32_t(e[1])});
    }
}

} // namespace ordax
