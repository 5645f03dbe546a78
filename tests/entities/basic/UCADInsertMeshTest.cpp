// What a block reference hands the 3D view: its block's meshes and edges
// placed by the reference, and when they need building again.

#include "entities/basic/UCADInsert.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADBlock.h"
#include "entities/basic/UCAD3DPolyline.h"
#include "entities/basic/UCADFace.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <memory>

namespace ordax {
namespace {

using test::ExpectPointNear;

// Block "B" with base point (1, 0, 0): a triangle and a quad face and a
// two-point 3D polyline. The reference at (10, 20, 3), scaled by 2 and
// turned by 90 degrees, takes a block point p to
// (10, 20, 3) + R90(2 (p - base)).
class InsertMesh : public testing::Test {
protected:
    TCADCanvas Canvas;
    TCADBlock* Block = nullptr;
    TCADFace* Triangle = nullptr;
    std::unique_ptr<TCADInsert> Ref;

    void SetUp() override
    {
        auto block = std::make_unique<TCADBlock>("B", Point3D(1, 0, 0));
        Block = block.get();
        Canvas.BlockList->Add(std::move(block));
        auto triangle = std::make_unique<TCADFace>(&Canvas, Point3D(1, 0, 0), Point3D(2, 0, 0), Point3D(1, 1, 0));
        Triangle = triangle.get();
        Block->AddObject(std::move(triangle));
        Block->AddObject(std::make_unique<TCADFace>(&Canvas, Point3D(1, 0, 1), Point3D(2, 0, 1), Point3D(2, 1, 1),
                                                    Point3D(1, 1, 1)));
        auto path = std::make_unique<TCAD3DPolyline>(&Canvas);
        path->AddPoint(Point3D(1, 0, 0));
        path->AddPoint(Point3D(1, 0, 5));
        Block->AddObject(std::move(path));
        Ref = std::make_unique<TCADInsert>(&Canvas, Point3D(10, 20, 3), "B");
        Ref->scaleX = Ref->scaleY = Ref->scaleZ = 2.0;
        Ref->rotation = 90.0;
    }
};

TEST_F(InsertMesh, HandsOnTheBlockMeshesPlacedByTheReference)
{
    TPoint3DArray positions, normals;
    TInteger3Array triangles;
    TColorArray colors;
    ASSERT_TRUE(Ref->GetMesh(positions, normals, triangles, colors, DefaultMeshOptions()));
    ASSERT_EQ(positions.size(), 7u);
    ExpectPointNear(positions[0], Point3D(10, 20, 3));
    ExpectPointNear(positions[1], Point3D(10, 22, 3));
    ExpectPointNear(positions[2], Point3D(8, 20, 3));
    // The quad's corner (2, 1, 1): (1, 1, 1) from the base, doubled, turned.
    ExpectPointNear(positions[5], Point3D(8, 22, 5));
    ASSERT_EQ(normals.size(), 7u);
    ExpectPointNear(normals[4], Point3D(0, 0, 1));
    // The quad's triangles follow the triangle's three vertices.
    ASSERT_EQ(triangles.size(), 3u);
    EXPECT_EQ(triangles[0], (TInteger3{0, 1, 2}));
    EXPECT_EQ(triangles[1], (TInteger3{3, 4, 5}));
    EXPECT_EQ(triangles[2], (TInteger3{3, 5, 6}));
    EXPECT_TRUE(colors.empty());

    TPoint3DArray points;
    TInteger3Array edges;
    ASSERT_TRUE(Ref->GetEdges(points, edges, colors));
    ASSERT_EQ(points.size(), 2u);
    ExpectPointNear(points[1], Point3D(10, 20, 13));
    ASSERT_EQ(edges.size(), 1u);
}

TEST_F(InsertMesh, AsksForARebuildWhenItOrItsBlockChanged)
{
    TPoint3DArray positions, normals;
    TInteger3Array triangles;
    TColorArray colors;
    EXPECT_TRUE(Ref->MeshChanged());
    ASSERT_TRUE(Ref->GetMesh(positions, normals, triangles, colors, DefaultMeshOptions()));
    EXPECT_FALSE(Ref->MeshChanged());
    Ref->Move(Point3D(1, 0, 0));
    EXPECT_TRUE(Ref->MeshChanged());
    ASSERT_TRUE(Ref->GetMesh(positions, normals, triangles, colors, DefaultMeshOptions()));
    ExpectPointNear(positions[0], Point3D(11, 20, 3));
    EXPECT_FALSE(Ref->MeshChanged());
    // A block face that moved asks for its own mesh, and so for the reference's.
    Triangle->SetPoint(0, Point3D(1, 0, 2));
    EXPECT_TRUE(Ref->MeshChanged());
}

TEST_F(InsertMesh, AMissingBlockGivesNothing)
{
    Ref->blockName = "Nowhere";
    TPoint3DArray positions{Point3D(1, 1, 1)}, normals;
    TInteger3Array triangles;
    TColorArray colors;
    EXPECT_FALSE(Ref->GetMesh(positions, normals, triangles, colors, DefaultMeshOptions()));
    EXPECT_TRUE(positions.empty());
    EXPECT_FALSE(Ref->GetEdges(positions, triangles, colors));
}

} // namespace
} // namespace ordax
