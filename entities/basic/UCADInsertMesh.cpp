// What a block reference hands the 3D view: the meshes and edges of its
// block's entities, placed by the reference.

#include "entities/basic/UCADInsert.h"

#include "core/model/UCADBlock.h"

#include <numbers>

namespace ordax {

namespace {

// Appends the colours of a part only while the output still holds one
// colour per vertex; once out of step no more are added.
void AppendColors(TColorArray& out, const TColorArray& part, size_t base)
{
    if (out.size() == base)
        out.insert(out.end(), part.begin(), part.end());
}

// What a refusal says the mesh, the edges and their change test could not do.
const char* const MeshWalkAction = "shown in 3D";

} // namespace

TMatrix TCADInsert::GetMeshMatrix() const
{
    const TCADBlock* block = GetBlock();
    const TPoint3D base = block ? block->origin : ZeroPoint;
    // The base point goes to the insertion point, as in the plan drawing.
    TMatrix m = MatrixMultiply(ScaleMatrix(Point3D(scaleX, scaleY, scaleZ)),
                               TranslationMatrix(ScaleVector(base, -1.0)));
    m = MatrixMultiply(RotationZMatrix(rotation * std::numbers::pi / 180.0), m);
    return MatrixMultiply(TranslationMatrix(GetPoint(0)), m);
}

bool TCADInsert::GetMesh(TPoint3DArray& positions, TPoint3DArray& normals, TInteger3Array& triangles,
                         TColorArray& colors, const TMeshOptions& options)
{
    positions.clear();
    normals.clear();
    triangles.clear();
    colors.clear();
    const TCADBlock* block = GetWalkableBlock(MeshWalkAction);
    if (block == nullptr)
        return false;
    const TMatrix m = GetMeshMatrix();
    TPoint3DArray partPositions, partNormals;
    TInteger3Array partTriangles;
    TColorArray partColors;
    for (int32_t i = 0; i < block->Entities.Count(); ++i) {
        auto* provider = dynamic_cast<IMeshProvider*>(block->Entities.Get(i));
        if (provider == nullptr ||
            !provider->GetMesh(partPositions, partNormals, partTriangles, partColors, options) ||
            partPositions.empty())
            continue;
        const size_t base = positions.size();
        const auto offset = static_cast<int32_t>(base);
        for (const TPoint3D& p : partPositions)
            positions.push_back(TransformPoint(m, p));
        for (const TPoint3D& n : partNormals)
            normals.push_back(NormalizeVector(Point3D(m.m[0][0] * n.x + m.m[0][1] * n.y + m.m[0][2] * n.z,
                                                      m.m[1][0] * n.x + m.m[1][1] * n.y + m.m[1][2] * n.z,
                                                      m.m[2][0] * n.x + m.m[2][1] * n.y + m.m[2][2] * n.z)));
        for (const TInteger3& t : partTriangles)
            triangles.push_back({t[0] + offset, t[1] + offset, t[2] + offset});
        AppendColors(colors, partColors, base);
    }
    if (positions.empty())
        return false;
    MeshRevision = ChangeCount;
    return true;
}

bool TCADInsert::MeshChanged() const
{
    if (MeshRevision != ChangeCount)
        return true;
    const TCADBlock* block = GetWalkableBlock(MeshWalkAction);
    if (block == nullptr)
        return false;
    for (int32_t i = 0; i < block->Entities.Count(); ++i) {
        const auto* provider = dynamic_cast<const IMeshProvider*>(block->Entities.Get(i));
        if (provider != nullptr && provider->MeshChanged())
            return true;
    }
    return false;
}

void TCADInsert::InvalidateMesh() {}

bool TCADInsert::GetEdges(TPoint3DArray& points, TInteger3Array& edges, TColorArray& colors)
{
    points.clear();
    edges.clear();
    colors.clear();
    const TCADBlock* block = GetWalkableBlock(MeshWalkAction);
    if (block == nullptr)
        return false;
    const TMatrix m = GetMeshMatrix();
    TPoint3DArray partPoints;
    TInteger3Array partEdges;
    TColorArray partColors;
    for (int32_t i = 0; i < block->Entities.Count(); ++i) {
        auto* source = dynamic_cast<IEdgeProvider*>(block->Entities.Get(i));
        if (source == nullptr || !source->GetEdges(partPoints, partEdges, partColors) || partPoints.empty())
            continue;
        const size_t base = points.size();
        const auto offset = static_cast<int32_t>(base);
        for (const TPoint3D& p : partPoints)
            points.push_back(TransformPoint(m, p));
        for (const TInteger3& e : partEdges)
            edges.push_back({e[0] + offset, e[1] + offset, e[2]});
        AppendColors(colors, partColors, base);
    }
    return !edges.empty();
}

} // namespace ordax
