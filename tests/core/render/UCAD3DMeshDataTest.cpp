#include "core/render/UCAD3DMeshData.h"

#include <gtest/gtest.h>

#include <vector>

namespace ordax {
namespace {

using Floats = std::vector<float>;
using Indices = std::vector<uint32_t>;

TEST(UCAD3DMeshData, ColourChannelsComeFromTheLowBytesWithRedFirst)
{
    const auto rgba = ColorToFloats(0x336699);
    EXPECT_FLOAT_EQ(rgba[0], 0x99 / 255.0f);
    EXPECT_FLOAT_EQ(rgba[1], 0x66 / 255.0f);
    EXPECT_FLOAT_EQ(rgba[2], 0x33 / 255.0f);
    EXPECT_FLOAT_EQ(rgba[3], 1.0f);
    // A flag above the colour bytes does not leak into the channels.
    EXPECT_EQ(ColorToFloats(0x1000000), (std::array<float, 4>{0.0f, 0.0f, 0.0f, 1.0f}));
}

TEST(UCAD3DMeshData, MeshVerticesFallBackToDefaultNormalAndColourWhereArraysRunShort)
{
    const TPoint3DArray positions = {{101, 202, 303}, {102, 200, 300}, {100, 201, 300}};
    const TPoint3DArray normals = {{1, 0, 0}};
    const TColorArray colors = {0x0000FF, 0x00FF00};
    Floats data = {-7.0f}; // what is there stays
    AppendMeshVertices(data, positions, normals, DefaultMeshNormal, colors, 0xFF0000, {100, 200, 300});
    const Floats expected = {
        -7.0f,
        1, 2, 3, 1, 0, 0, 1, 0, 0, 1,
        2, 0, 0, 0, 0, 1, 0, 1, 0, 1,
        0, 1, 0, 0, 0, 1, 0, 0, 1, 1,
    };
    EXPECT_EQ(data, expected);
}

TEST(UCAD3DMeshData, FarCoordinatesKeepTheirFractionRelativeToTheOrigin)
{
    // 12345678.25 has no single-float form; relative to the origin it does.
    Floats data;
    AppendLineVertices(data, {{12345678.25, -9876543.5, 0.125}}, {}, 0xFFFFFF, {12345678.0, -9876543.0, 0.0});
    const Floats expected = {0.25f, -0.5f, 0.125f, 1, 1, 1, 1};
    EXPECT_EQ(data, expected);
}

TEST(UCAD3DMeshData, LineVerticesTakeTheirOwnColourOrTheFallback)
{
    Floats data;
    AppendLineVertices(data, {{1, 2, 3}, {4, 5, 6}}, {0x0000FF}, 0x00FF00, ZeroPoint);
    const Floats expected = {1, 2, 3, 1, 0, 0, 1, 4, 5, 6, 0, 1, 0, 1};
    EXPECT_EQ(data, expected);
}

TEST(UCAD3DMeshData, QuadVerticesAreTheFirstFourCornersRelativeToTheOriginWithTheBitmapCorners)
{
    Floats data{9};
    const TPoint3D origin{5.0e7, -5.0e7, 10.0};
    AppendQuadVertices(data,
                       {{5.0e7 + 1.5, -5.0e7 - 2, 10}, {5.0e7 + 7.5, -5.0e7 - 2, 10}, {5.0e7 + 7.5, -5.0e7 + 4, 10},
                        {5.0e7 + 1.5, -5.0e7 + 4, 10.25}, {0, 0, 0}},
                       origin);
    const Floats expected = {9, 1.5f, -2, 0, 0, 0, 7.5f, -2, 0, 1, 0, 7.5f, 4, 0, 1, 1, 1.5f, 4, 0.25f, 0, 1};
    EXPECT_EQ(data, expected);
}

struct IndexCase {
    const char* Name;
    void (*Append)(Indices&, const TInteger3Array&, size_t);
    TInteger3Array Items;
    Indices Expected;
};

class UCAD3DMeshDataIndices : public testing::TestWithParam<IndexCase> {};

TEST_P(UCAD3DMeshDataIndices, KeepsOnlyItemsWithinThePositions)
{
    const IndexCase& c = GetParam();
    Indices indices = {99};
    c.Append(indices, c.Items, 4);
    Indices expected = {99};
    expected.insert(expected.end(), c.Expected.begin(), c.Expected.end());
    EXPECT_EQ(indices, expected);
}

INSTANTIATE_TEST_SUITE_P(
    UCAD3DMeshData, UCAD3DMeshDataIndices,
    testing::Values(
        IndexCase{"Triangles", AppendTriangleIndices, {{0, 1, 2}, {0, 2, 3}}, {0, 1, 2, 0, 2, 3}},
        IndexCase{"TrianglesOutOfRangeLeftOut", AppendTriangleIndices, {{0, 1, 4}, {-1, 1, 2}, {3, 2, 1}}, {3, 2, 1}},
        IndexCase{"TriangleEdgesEachSegmentOnce", AppendTriangleEdgeIndices, {{0, 1, 2}, {0, 2, 3}},
                  {0, 1, 1, 2, 2, 0, 0, 2, 2, 3, 3, 0}},
        IndexCase{"TriangleEdgesOfBadTriangleLeftOut", AppendTriangleEdgeIndices, {{0, 1, 7}, {1, 2, 3}},
                  {1, 2, 2, 3, 3, 1}},
        // The third member of an edge is nobody's business.
        IndexCase{"EdgesUseFirstTwo", AppendEdgeIndices, {{0, 1, -5}, {3, 2, 99}}, {0, 1, 3, 2}},
        IndexCase{"EdgesOutOfRangeLeftOut", AppendEdgeIndices, {{0, 4, 0}, {-1, 0, 0}, {2, 3, 0}}, {2, 3}}),
    [](const testing::TestParamInfo<IndexCase>& info) { return std::string(info.param.Name); });

TEST(UCAD3DMeshData, DefaultMeshOptionsAreOneSharedInstance)
{
    const TMeshOptions& options = DefaultMeshOptions();
    EXPECT_EQ(&options, &DefaultMeshOptions());
    EXPECT_EQ(options.Flags, 0);
    EXPECT_DOUBLE_EQ(options.SmoothAngle, 60.0);
    EXPECT_TRUE(options.ClipPlanes.empty());
    EXPECT_EQ(options.LevelOfDetail, 1);
}

} // namespace
} // namespace ordax
