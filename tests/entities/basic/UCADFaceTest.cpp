#include "entities/basic/UCADFace.h"

#include "core/model/UEntityRegistry.h"
#include "core/model/ULayers.h"
#include "core/text/UBatchSegments.h"
#include "support/EntityTesting.h"
#include "support/GeometryExpect.h"
#include "support/RasterSurface.h"
#include "support/DepthRecordingContext.h"
#include "support/RecordingContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;
using test::Seg;
using test::TRecordedSegment;

constexpr TColor Red = 0x0000FF;

// The square (1,1) (5,1) (5,5) (1,5): on the ten-pixel view its corners are
// the pixels (10,90) (50,90) (50,50) (10,50).
std::unique_ptr<TCADFace> SquareFace(uint8_t flags = 0)
{
    auto face = std::make_unique<TCADFace>(nullptr, TPoint3D{1, 1, 0}, TPoint3D{5, 1, 0}, TPoint3D{5, 5, 0},
                                           TPoint3D{1, 5, 0});
    face->EdgeFlags = flags;
    return face;
}

std::unique_ptr<TCADFace> Triangle(uint8_t flags = 0)
{
    auto face = std::make_unique<TCADFace>(nullptr, TPoint3D{1, 1, 0}, TPoint3D{5, 1, 0}, TPoint3D{5, 5, 0});
    face->EdgeFlags = flags;
    return face;
}

// ---- Drawing -----------------------------------------------------------------------------

struct TEdgeCase {
    const char* Name;
    std::unique_ptr<TCADFace> (*Make)(uint8_t);
    uint8_t Flags;
    std::vector<TRecordedSegment> Edges;
};

class FaceEdges : public testing::TestWithParam<TEdgeCase> {};

TEST_P(FaceEdges, OnlyTheEdgesWhoseBitIsClearAreDrawn)
{
    const auto face = GetParam().Make(GetParam().Flags);
    test::TRecordingContext rc;
    face->Draw(rc, test::TenPixelView());
    EXPECT_EQ(rc.Segments, GetParam().Edges);
    EXPECT_EQ(rc.Brush().Style, TBrushStyle::bsClear);
}

std::unique_ptr<TCADFace> FiveCorners(uint8_t flags)
{
    auto face = SquareFace(flags);
    face->AddPoint({3, 9, 0});
    return face;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FaceEdges,
    testing::Values(
        TEdgeCase{"TriangleAllVisible", Triangle, 0,
                  {Seg(10, 90, 50, 90), Seg(50, 90, 50, 50), Seg(50, 50, 10, 90)}},
        TEdgeCase{"TriangleThirdHidden", Triangle, FaceEdge3Hidden, {Seg(10, 90, 50, 90), Seg(50, 90, 50, 50)}},
        TEdgeCase{"TriangleFourthBitMeansNothing", Triangle, FaceEdge1Hidden | FaceEdge4Hidden,
                  {Seg(50, 90, 50, 50), Seg(50, 50, 10, 90)}},
        TEdgeCase{"QuadThirdHiddenKeepsTheFourth", SquareFace, FaceEdge3Hidden,
                  {Seg(10, 90, 50, 90), Seg(50, 90, 50, 50), Seg(10, 50, 10, 90)}},
        TEdgeCase{"QuadAllHidden", SquareFace, 15, {}},
        TEdgeCase{"FifthCornerIgnored", FiveCorners, 0,
                  {Seg(10, 90, 50, 90), Seg(50, 90, 50, 50), Seg(50, 50, 10, 50), Seg(10, 50, 10, 90)}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FaceEntity, EachEdgeDrawsAtTheMeanDepthOfItsCorners)
{
    TViewportParams vp = test::TenPixelView();
    vp.Use3DCamera = true; // plan camera: depth (z + 1) / 2
    TCADFace face(nullptr, {1, 1, 0}, {5, 1, 0}, {5, 5, 1});
    test::TDepthRecordingContext rc;
    face.Draw(rc, vp);
    EXPECT_EQ(rc.LineDepths, (std::vector<float>{0.5f, 0.75f, 0.75f}));
    EXPECT_EQ(rc.Depth, 0.0f);
}

TEST(FaceEntity, InkFollowsTheVisibleEdgesOnly)
{
    const auto face = SquareFace(FaceEdge2Hidden);
    face->color = Red;
    test::TRasterSurface surface(100, 100);
    face->DrawAnnotative(*surface.Context, test::TenPixelView());
    EXPECT_EQ(surface.PixelColor(30, 90), Red);
    EXPECT_EQ(surface.PixelColor(30, 50), Red);
    EXPECT_EQ(surface.PixelColor(10, 70), Red);
    EXPECT_FALSE(surface.Ink(50, 70)); // the hidden edge
    EXPECT_FALSE(surface.Ink(30, 70)); // no fill
}

TEST(FaceEntity, FewerThanThreeCornersAreNoFace)
{
    TCADFace face(nullptr);
    face.AddPoint({0, 0, 0});
    face.AddPoint({1, 0, 0});
    test::TRecordingContext rc;
    face.Draw(rc, test::TenPixelView());
    EXPECT_TRUE(rc.Steps.empty());
    EXPECT_EQ(face.GetArea(), 0.0);
    TPoint3DArray outline;
    face.GetOutlinePoints(outline);
    EXPECT_TRUE(outline.empty());
    EXPECT_TRUE(test::EntityDXFLines(face).empty());
}

// ---- Geometry and mesh ------------------------------------------------------------------------

TEST(FaceEntity, AreaOfTheUnitSquareAndOfItsHalf)
{
    TCADFace quad(nullptr, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
    EXPECT_TRUE(quad.IsQuad());
    EXPECT_DOUBLE_EQ(quad.GetArea(), 1.0);
    TCADFace triangle(nullptr, {0, 0, 0}, {1, 0, 0}, {1, 1, 0});
    EXPECT_FALSE(triangle.IsQuad());
    EXPECT_DOUBLE_EQ(triangle.GetArea(), 0.5);
    // Standing upright in the XZ plane: 3 by 4.
    TCADFace wall(nullptr, {0, 0, 0}, {3, 0, 0}, {3, 0, 4}, {0, 0, 4});
    EXPECT_DOUBLE_EQ(wall.GetArea(), 12.0);
}

TEST(FaceEntity, MeshIsOneOrTwoTrianglesWithTheFaceNormal)
{
    // (P2 - P1) x (P3 - P1) = (1,0,0) x (0,0,1) = (0,-1,0).
    TCADFace triangle(nullptr, {0, 0, 0}, {1, 0, 0}, {0, 0, 1});
    TPoint3DArray positions, normals;
    TInteger3Array triangles;
    TColorArray colors{Red};
    EXPECT_TRUE(triangle.MeshChanged());
    ASSERT_TRUE(triangle.GetMesh(positions, normals, triangles, colors, DefaultMeshOptions()));
    EXPECT_EQ(positions.size(), 3u);
    ASSERT_EQ(normals.size(), 3u);
    for (const TPoint3D& n : normals)
        ExpectPointNear(n, {0, -1, 0});
    EXPECT_EQ(triangles, (TInteger3Array{{0, 1, 2}}));
    EXPECT_TRUE(colors.empty());
    EXPECT_FALSE(triangle.MeshChanged());

    triangle.MoveGripPoint(2, {0, 0, 2});
    EXPECT_TRUE(triangle.MeshChanged());

    const auto quad = SquareFace();
    ASSERT_TRUE(quad->GetMesh(positions, normals, triangles, colors, DefaultMeshOptions()));
    EXPECT_EQ(positions.size(), 4u);
    ExpectPointNear(normals[3], {0, 0, 1});
    EXPECT_EQ(triangles, (TInteger3Array{{0, 1, 2}, {0, 2, 3}}));

    const auto five = FiveCorners(0);
    EXPECT_FALSE(five->GetMesh(positions, normals, triangles, colors, DefaultMeshOptions()));
    EXPECT_TRUE(positions.empty());
    EXPECT_TRUE(triangles.empty());
}

// ---- Editing --------------------------------------------------------------------------------------

TEST(FaceEntity, GripsAreTheCornersInUse)
{
    const auto five = FiveCorners(0);
    TPoint3DArray grips;
    five->GetGripPoints(grips);
    ASSERT_EQ(grips.size(), 4u);
    ExpectPointNear(grips[3], {1, 5, 0});

    five->MoveGripPoint(3, {0, 6, 2});
    ExpectPointNear(five->Points[3], {0, 6, 2});
    ExpectPointNear(five->Bounds.Max, {5, 9, 2});
    five->MoveGripPoint(4, {7, 7, 7}); // the unused fifth vertex is no grip
    ExpectPointNear(five->Points[4], {3, 9, 0});

    TPoint3DArray outline;
    five->GetOutlinePoints(outline);
    ASSERT_EQ(outline.size(), 5u);
    ExpectPointNear(outline[4], outline[0]);
}

TEST(FaceEntity, MirrorMapsEveryCorner)
{
    const auto face = Triangle();
    face->TransformBy(ScaleMatrix({-1, 1, 1}));
    ExpectPointNear(face->Points[1], {-5, 1, 0});
    ExpectPointNear(face->Bounds.Min, {-5, 1, 0});
    ExpectPointNear(face->Bounds.Max, {-1, 5, 0});
    face->Rotate(ZeroPoint, 3.141592653589793 / 2);
    ExpectPointNear(face->Points[2], {-5, -5, 0});
}

TEST(FaceEntity, CloneKeepsCornersFlagsAndStyleApart)
{
    TLayer layer("Faces");
    const auto quad = SquareFace(FaceEdge4Hidden);
    quad->SetLayer(&layer);
    quad->color = Red;
    quad->handle = "3C";
    const auto copy = quad->Clone();
    auto& clone = dynamic_cast<TCADFace&>(*copy);
    EXPECT_TRUE(clone.handle.empty());
    EXPECT_EQ(clone.EdgeFlags, FaceEdge4Hidden);
    EXPECT_EQ(clone.GetLayer(), &layer);
    EXPECT_EQ(clone.color, Red);
    ASSERT_EQ(clone.PointCount(), 4);
    clone.Move({1, 0, 0});
    ExpectPointNear(quad->Points[0], {1, 1, 0});

    const auto triangle = Triangle(FaceEdge1Hidden);
    const auto triangleCopy = triangle->Clone();
    EXPECT_EQ(triangleCopy->PointCount(), 3);
    EXPECT_EQ(dynamic_cast<TCADFace&>(*triangleCopy).EdgeFlags, FaceEdge1Hidden);
}

TEST(FaceEntity, RegistryAndBatchSegments)
{
    const auto made = CreateEntityByTypeName("3dface", nullptr);
    ASSERT_NE(dynamic_cast<TCADFace*>(made.get()), nullptr);
    EXPECT_EQ(made->GetTypeName(), "3DFace");

    const auto triangle = Triangle(FaceEdge3Hidden);
    triangle->color = Red;
    TBatchSegmentArray segments;
    ASSERT_TRUE(GetObjectSegments(triangle.get(), segments));
    ASSERT_EQ(segments.size(), 2u);
    ExpectPointNear(segments[1].P1, {5, 1, 0});
    ExpectPointNear(segments[1].P2, {5, 5, 0});
    EXPECT_EQ(segments[1].Color, Red);
    ASSERT_TRUE(GetObjectSegments(FiveCorners(0).get(), segments));
    EXPECT_EQ(segments.size(), 4u);
}

// ---- DXF ------------------------------------------------------------------------------------------

TEST(FaceEntity, TriangleRecordRepeatsItsThirdCorner)
{
    TLayer layer("Faces");
    const auto face = Triangle(FaceEdge2Hidden);
    face->handle = "3D";
    face->SetLayer(&layer);
    face->color = Red;
    face->lineWidth = 25;
    const std::vector<std::string> expected = {
        "  0", "3DFACE", "  5", "3D", "330", "1F", "100", "AcDbEntity", "  8", "Faces",
        " 62", "1", "420", "16711680", "370", "25", "100", "AcDbFace",
        " 10", "1", " 20", "1", " 30", "0",
        " 11", "5", " 21", "1", " 31", "0",
        " 12", "5", " 22", "5", " 32", "0",
        " 13", "5", " 23", "5", " 33", "0",
        " 70", "2"};
    EXPECT_EQ(test::EntityDXFLines(*face), expected);
}

TEST(FaceEntity, FiveCornersWriteTheFirstFour)
{
    const auto face = FiveCorners(0);
    face->handle = "3E";
    const auto lines = test::EntityDXFLines(*face);
    const std::vector<std::string> tail(lines.end() - 8, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{" 13", "1", " 23", "5", " 33", "0", " 70", "0"}));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " 14"), 0);
}

} // namespace
} // namespace ordax
