// Polyface and polygon meshes (POLYLINE with VERTEX records) and MESH
// faces, with the counts records state held to what they hold.

#include "exchange/dxf/UDXFReader2018.h"

#include "canvas/UCADCanvas.h"
#include "entities/solids/UCADPolyfaceMesh.h"
#include "support/DxfTestPairs.h"

#include <gtest/gtest.h>

#include <array>

namespace ordax {
namespace {

using test::TDxfGroups;
using TIndices = std::array<int32_t, 4>;

// VERTEX records of mesh positions (flags 192) at (i, i * i, 0), then the
// face records (flags 128) with their 71 to 74, then SEQEND.
TDxfGroups MeshVertices(int32_t positions, const std::vector<TIndices>& faces)
{
    TDxfGroups records;
    for (int32_t i = 0; i < positions; ++i)
        records.insert(records.end(), {{0, "VERTEX"}, {10, std::to_string(i)}, {20, std::to_string(i * i)},
                                       {70, "192"}});
    for (const TIndices& face : faces) {
        records.insert(records.end(), {{0, "VERTEX"}, {70, "128"}});
        for (size_t k = 0; k < face.size(); ++k)
            records.emplace_back(71 + static_cast<int32_t>(k), std::to_string(face[k]));
    }
    records.emplace_back(0, "SEQEND");
    records.emplace_back(0, "LINE");
    return records;
}

struct TMeshCase {
    const char* Name;
    std::string Type;
    TDxfGroups Groups;
    TDxfGroups Following;
    int32_t Faces; // -1: no mesh
    int32_t Vertices;
};

class DXFMeshes : public testing::TestWithParam<TMeshCase> {
protected:
    TCADCanvas Canvas;
    test::TDxfRecordReader Records;
};

TEST_P(DXFMeshes, FacesAndVerticesAreThoseTheRecordHolds)
{
    const TMeshCase& c = GetParam();
    const auto entity = Records.Read(Canvas, c.Type, c.Groups, c.Following);
    const auto* mesh = dynamic_cast<const TCADPolyfaceMesh*>(entity.get());
    if (c.Faces < 0) {
        EXPECT_EQ(mesh, nullptr);
    } else {
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->FaceCount(), c.Faces);
        EXPECT_EQ(mesh->PointCount(), c.Vertices);
        for (int32_t f = 0; f < mesh->FaceCount(); ++f)
            for (const int32_t index : mesh->GetFace(f).Indices)
                EXPECT_LE(index, mesh->PointCount());
    }
    if (c.Type == "POLYLINE") {
        EXPECT_EQ(Records.Reader().NextRecordName, "LINE");
    }
}

TDxfGroups MeshRecord(int32_t statedVertices, int32_t vertices, const std::string& listSize,
                      const std::vector<std::string>& list)
{
    TDxfGroups groups{{92, std::to_string(statedVertices)}};
    for (int32_t i = 0; i < vertices; ++i)
        groups.insert(groups.end(), {{10, std::to_string(i)}, {20, std::to_string(i % 3)}, {30, "0"}});
    groups.emplace_back(93, listSize);
    for (const std::string& value : list)
        groups.emplace_back(90, value);
    return groups;
}

TDxfGroups GridVertices(int32_t count)
{
    TDxfGroups records;
    for (int32_t i = 0; i < count; ++i)
        records.insert(records.end(), {{0, "VERTEX"}, {10, std::to_string(i)}, {20, "0"}, {70, "64"}});
    records.emplace_back(0, "SEQEND");
    records.emplace_back(0, "LINE");
    return records;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DXFMeshes,
    testing::Values(
        TMeshCase{"PolyfaceQuadAndTriangle", "POLYLINE", {{70, "64"}}, MeshVertices(5, {{1, 2, 3, 4}, {2, 5, 3, 0}}), 2, 5},
        TMeshCase{"PolyfaceFaceNamingAMissingVertexIsDropped", "POLYLINE", {{70, "64"}},
                  MeshVertices(4, {{1, 2, 3, 4}, {1, 2, 9, 0}, {1, 2, 2147483647, 0}}), 1, 4},
        TMeshCase{"PolyfaceWithoutUsableFacesIsNothing", "POLYLINE", {{70, "64"}},
                  MeshVertices(3, {{1, 2, 0, 0}, {4, 5, 6, 0}}), -1, 0},
        TMeshCase{"PolygonMeshOpen", "POLYLINE", {{70, "16"}, {71, "3"}, {72, "4"}}, GridVertices(12), 6, 12},
        TMeshCase{"PolygonMeshClosedBothWays", "POLYLINE", {{70, "49"}, {71, "3"}, {72, "4"}}, GridVertices(12), 12, 12},
        TMeshCase{"PolygonMeshCountsBeyondItsVertices", "POLYLINE", {{70, "16"}, {71, "2000000000"}, {72, "2000000000"}},
                  GridVertices(4), -1, 0},
        TMeshCase{"PolygonMeshTooFewVertices", "POLYLINE", {{70, "16"}, {71, "3"}, {72, "4"}}, GridVertices(11), -1, 0},
        TMeshCase{"MeshQuadAndTriangle", "MESH", MeshRecord(5, 5, "9", {"4", "0", "1", "2", "3", "3", "0", "2", "4"}),
                  {}, 2, 5},
        TMeshCase{"MeshPentagonIsAFan", "MESH", MeshRecord(5, 5, "6", {"5", "0", "1", "2", "3", "4"}), {}, 3, 5},
        TMeshCase{"MeshStatedVerticesBeyondThePoints", "MESH",
                  MeshRecord(2000000000, 4, "4", {"3", "0", "1", "3"}), {}, 1, 4},
        TMeshCase{"MeshListSizeBeyondTheList", "MESH", MeshRecord(4, 4, "2000000000", {"3", "0", "1", "2"}), {}, 1, 4},
        TMeshCase{"MeshCornerCountBeyondTheList", "MESH", MeshRecord(4, 4, "5", {"1000000000", "0", "1", "2", "3"}),
                  {}, -1, 0},
        TMeshCase{"MeshFaceOutOfRangeIsDropped", "MESH",
                  MeshRecord(4, 4, "8", {"3", "0", "1", "4", "3", "-1", "1", "2"}), {}, -1, 0},
        TMeshCase{"MeshMalformedCount", "MESH", MeshRecord(4, 4, "4", {"x", "0", "1", "2"}), {}, -1, 0}),
    [](const testing::TestParamInfo<TMeshCase>& info) { return info.param.Name; });

TEST(DXFMeshFaces, SignedIndicesHideTheirEdges)
{
    TCADCanvas canvas;
    test::TDxfRecordReader records;
    const auto entity = records.Read(canvas, "POLYLINE", {{70, "64"}}, MeshVertices(3, {{1, 2, -3, 0}}));
    const auto* mesh = dynamic_cast<const TCADPolyfaceMesh*>(entity.get());
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->FaceCount(), 1);
    const TPolyfaceFace& face = mesh->GetFace(0);
    EXPECT_EQ(face.Indices, (TIndices{1, 2, 3, 0}));
    EXPECT_EQ(face.EdgeVisible, (std::array<bool, 4>{true, true, false, false}));
    EXPECT_EQ(face.Color, TCADPolyfaceMesh::EntityColor);
    EXPECT_EQ(mesh->FaceCorners(0).size(), 3u);
}

TEST(DXFMeshFaces, PolygonMeshFacesRunRowByRow)
{
    TCADCanvas canvas;
    test::TDxfRecordReader records;
    const auto entity = records.Read(canvas, "POLYLINE", {{70, "16"}, {71, "2"}, {72, "3"}}, GridVertices(6));
    const auto* mesh = dynamic_cast<const TCADPolyfaceMesh*>(entity.get());
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->FaceCount(), 2);
    EXPECT_EQ(mesh->GetFace(1).Indices, (TIndices{2, 5, 6, 3}));
}

TEST(DXFMeshFaces, MeshFacesAreOneBased)
{
    TCADCanvas canvas;
    test::TDxfRecordReader records;
    const auto entity = records.Read(canvas, "MESH", MeshRecord(5, 5, "9", {"4", "0", "1", "2", "3", "3", "0", "2", "4"}));
    const auto* mesh = dynamic_cast<const TCADPolyfaceMesh*>(entity.get());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetFace(0).Indices, (TIndices{1, 2, 3, 4}));
    EXPECT_EQ(mesh->GetFace(1).Indices, (TIndices{1, 3, 5, 0}));
}

} // namespace
} // namespace ordax
