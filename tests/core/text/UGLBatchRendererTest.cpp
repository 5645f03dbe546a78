#include "core/text/UGLBatchRenderer.h"

#include "core/model/ULayers.h"
#include "core/text/UGLBatchCache.h"
#include "support/BatchTestModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

using namespace ordax;
using test::TBatchTestModel;

namespace {

struct OrderCase {
    int32_t N;
    std::vector<int32_t> Expected;
};

class BatchBitReversal : public testing::TestWithParam<OrderCase> {};

TEST_P(BatchBitReversal, KeepsTheReversedIndicesBelowN)
{
    std::vector<int32_t> order{99};
    BitReversalOrder(GetParam().N, order);
    EXPECT_EQ(order, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Orders, BatchBitReversal,
                         testing::Values(OrderCase{0, {}}, OrderCase{1, {0}}, OrderCase{2, {0, 1}},
                                         OrderCase{5, {0, 4, 2, 1, 3}}, OrderCase{8, {0, 4, 2, 6, 1, 5, 3, 7}},
                                         OrderCase{9, {0, 8, 4, 2, 6, 1, 5, 3, 7}}),
                         [](const testing::TestParamInfo<OrderCase>& info) {
                             return "N" + std::to_string(info.param.N);
                         });

TEST(BatchBitReversal, IsAPermutationWhosePrefixesSpreadEvenly)
{
    std::vector<int32_t> order;
    BitReversalOrder(1000, order);
    std::vector<int32_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int32_t> all(1000);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(sorted, all);
    // The first 16 points are the multiples of 64 below 1000.
    std::vector<int32_t> prefix(order.begin(), order.begin() + 16);
    std::sort(prefix.begin(), prefix.end());
    for (size_t i = 1; i < prefix.size(); ++i)
        EXPECT_EQ(prefix[i] - prefix[i - 1], 64) << i;
}

struct PassCase {
    const char* Name;
    double Sx, Sy;
    int32_t Objects;
    int32_t Points;
    double Density;
    int32_t Expected;
};

class BatchPointPass : public testing::TestWithParam<PassCase> {};

TEST_P(BatchPointPass, DrawsPointsOnlyForObjectsSmallerThanTheEdgeSize)
{
    const PassCase& c = GetParam();
    float avg = 0.0f;
    EXPECT_EQ(PointPassCount(c.Sx, c.Sy, c.Objects, c.Points, 800, 600, 3.0, c.Density, avg), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Buckets, BatchPointPass,
    testing::Values(
        // 20 / sqrt(100) = 2 px: points, and the 400-pixel sample takes all 100.
        PassCase{"Hundred_20x20_AllPoints", 20, 20, 100, 100, 1.0, 100},
        // 4 px: lines.
        PassCase{"Hundred_40x40_Lines", 40, 40, 100, 100, 1.0, 0},
        // 0.5 px: 2,500 of 10,000 points.
        PassCase{"TenThousand_50x50_PixelCount", 50, 50, 10000, 10000, 1.0, 2500},
        PassCase{"TenThousand_5x5_AtLeast64", 5, 5, 10000, 10000, 1.0, 64},
        PassCase{"HalfDensity", 50, 50, 10000, 10000, 0.5, 1250},
        PassCase{"FewerPointsThanTheMinimum", 5, 5, 10000, 30, 1.0, 30},
        PassCase{"BehindTheEye_Lines", 1e30, 1e30, 10000, 10000, 1.0, 0},
        PassCase{"NoCoveredArea_Lines", 0, 40, 10000, 10000, 1.0, 0},
        PassCase{"OneSmallObject", 1, 2, 1, 1, 1.0, 1},
        PassCase{"NoPoints_Lines", 5, 5, 10000, 0, 1.0, 0}),
    [](const testing::TestParamInfo<PassCase>& info) { return std::string(info.param.Name); });

TEST(BatchPointPass, ReportsTheAverageObjectSizeAndNeedsAViewport)
{
    float avg = 0.0f;
    PointPassCount(20, 30, 100, 100, 800, 600, 3.0, 1.0, avg);
    EXPECT_FLOAT_EQ(avg, 3.0f);
    PointPassCount(20, 30, 1, 1, 800, 600, 3.0, 1.0, avg);
    EXPECT_FLOAT_EQ(avg, 30.0f);
    EXPECT_EQ(PointPassCount(20, 20, 100, 100, 0, 600, 3.0, 1.0, avg), 0);
    EXPECT_EQ(PointPassCount(20, 20, 100, 100, 800, 0, 3.0, 1.0, avg), 0);
}

// A plan view of 200 x 100 pixels at 2 pixels per unit with its top-left
// corner at world (10, 80).
TViewportParams PlanView()
{
    TViewportParams view;
    view.Left = 10;
    view.Top = 80;
    view.ScaleX = 2;
    view.ScaleY = 2;
    return view;
}

TEST(BatchPlanMatrix, MapsTheViewWindowOntoTheViewport)
{
    TMatrix m;
    TGLBatchRenderer::BuildOrtho2DMatrix(m, PlanView(), 200, 100);
    const TPoint3D topLeft = TransformPoint(m, {10, 80, 0});
    const TPoint3D bottomRight = TransformPoint(m, {110, 30, 0});
    EXPECT_NEAR(topLeft.x, -1.0, 1e-12);
    EXPECT_NEAR(topLeft.y, 1.0, 1e-12);
    EXPECT_NEAR(bottomRight.x, 1.0, 1e-12);
    EXPECT_NEAR(bottomRight.y, -1.0, 1e-12);
    // Elevations far from 0 stay inside the depth range.
    EXPECT_LT(std::abs(TransformPoint(m, {50, 50, 5e6}).z), 1.0);
}

TEST(BatchPlanMatrix, ProjectedBoxSizeIsItsExtentInPixels)
{
    TMatrix m;
    TGLBatchRenderer::BuildOrtho2DMatrix(m, PlanView(), 200, 100);
    double sx = 0.0;
    double sy = 0.0;
    ProjectedBoxSize(m, TBoundingBox{{20, 40, -3}, {35, 45, 7}}, 200, 100, sx, sy);
    EXPECT_NEAR(sx, 30.0, 1e-9);
    EXPECT_NEAR(sy, 10.0, 1e-9);
    // A box reaching behind a perspective eye counts as unbounded.
    const TMatrix perspective = MatrixMultiply(PerspectiveMatrix(60, 2, 0.1, 1000),
                                               LookAtMatrix({0, 0, 10}, {0, 0, 0}, {0, 1, 0}));
    ProjectedBoxSize(perspective, TBoundingBox{{-1, -1, -1}, {1, 1, 1}}, 200, 100, sx, sy);
    EXPECT_LT(sx, 200.0);
    ProjectedBoxSize(perspective, TBoundingBox{{-1, -1, -1}, {1, 1, 20}}, 200, 100, sx, sy);
    EXPECT_EQ(sx, 1e30);
    EXPECT_EQ(sy, 1e30);
}

// Red, green and blue lines of one bucket, centred near (100, 200).
class BatchBucketVertices : public testing::Test {
protected:
    TBatchTestModel Model;
    TGLBatchCache Cache{&Model};
    TBucketVertexBuilder Builder;
    TCADLine* Red = Model.AddLine({100, 200, 1}, {104, 200, 3}, 0x0000FF);
    TCADLine* Green = Model.AddLine({90, 210, 0}, {90, 190, 0}, 0x00FF00);
    TCADPolyline* Blue = Model.AddPolyline({{100, 195, 0}, {102, 195, 0}, {102, 199, 0}}, 0xFF0000);
    const TPoint3D Origin{100, 200, 0};

    void SetUp() override
    {
        Cache.Rebuild();
        ASSERT_EQ(Cache.BucketCount(), 1);
    }
};

void ExpectVertex(const TRetainedVertex& v, double x, double y, double z, float r, float g, float b)
{
    EXPECT_FLOAT_EQ(v.X, float(x));
    EXPECT_FLOAT_EQ(v.Y, float(y));
    EXPECT_FLOAT_EQ(v.Z, float(z));
    EXPECT_FLOAT_EQ(v.R, r);
    EXPECT_FLOAT_EQ(v.G, g);
    EXPECT_FLOAT_EQ(v.B, b);
    EXPECT_FLOAT_EQ(v.A, 1.0f);
}

TEST_F(BatchBucketVertices, SegmentsAndOnePointPerObjectRelativeToTheOrigin)
{
    Builder.Build(Cache, 0, Origin);
    ASSERT_EQ(Builder.Lines.size(), 8u);
    ExpectVertex(Builder.Lines[0], 0, 0, 1, 1, 0, 0);
    ExpectVertex(Builder.Lines[1], 4, 0, 3, 1, 0, 0);
    ExpectVertex(Builder.Lines[2], -10, 10, 0, 0, 1, 0);
    ExpectVertex(Builder.Lines[5], 2, -5, 0, 0, 0, 1);
    ExpectVertex(Builder.Lines[7], 2, -1, 0, 0, 0, 1);
    // Points in bit-reversal order of 3 (0, 2, 1): red, blue, green. The
    // chain's point is the mean of its four segment ends.
    ASSERT_EQ(Builder.Points.size(), 3u);
    ExpectVertex(Builder.Points[0], 2, 0, 2, 1, 0, 0);
    ExpectVertex(Builder.Points[1], 1.5, -4, 0, 0, 0, 1);
    ExpectVertex(Builder.Points[2], -10, 0, 0, 0, 1, 0);
}

TEST_F(BatchBucketVertices, PointsGiveOneDotVertexEachAfterTheLineVertices)
{
    Cache.ObjectAdded(Model.AddPoint({101, 201, 2}, 0x00FFFF));
    Cache.ObjectAdded(Model.AddPoint({99, 198, 0}, 0x0000FF));
    Builder.Build(Cache, 0, Origin);
    ASSERT_EQ(Builder.Lines.size(), 10u);
    EXPECT_EQ(Builder.DotCount, 2);
    ExpectVertex(Builder.Lines[7], 2, -1, 0, 0, 0, 1);
    ExpectVertex(Builder.Lines[8], 1, 1, 2, 1, 1, 0);
    ExpectVertex(Builder.Lines[9], -1, -2, 0, 1, 0, 0);
    // Each point is its own object's point as well.
    EXPECT_EQ(Builder.Points.size(), 5u);
    Builder.Build(Cache, 1, Origin);
    EXPECT_EQ(Builder.DotCount, 0);
}

TEST_F(BatchBucketVertices, ObjectsUnderEditOrOnHiddenLayersAreLeftOut)
{
    TLayer layer("hidden");
    Green->SetLayer(&layer);
    layer.SetVisible(false);
    Cache.MarkObjectDirty(Red);
    Builder.Build(Cache, 0, Origin);
    ASSERT_EQ(Builder.Lines.size(), 4u);
    ASSERT_EQ(Builder.Points.size(), 1u);
    EXPECT_FLOAT_EQ(Builder.Points[0].B, 1.0f);
    // Back on: the layer's objects return; the edit's end brings the red one.
    layer.SetVisible(true);
    Cache.ObjectChanged(Red);
    Builder.Build(Cache, 0, Origin);
    EXPECT_EQ(Builder.Lines.size(), 8u);
    EXPECT_EQ(Builder.Points.size(), 3u);
    Green->SetLayer(nullptr);
}

TEST_F(BatchBucketVertices, AnIndexOutOfRangeGivesNothing)
{
    Builder.Build(Cache, 0, Origin);
    Builder.Build(Cache, 1, Origin);
    EXPECT_TRUE(Builder.Lines.empty());
    EXPECT_TRUE(Builder.Points.empty());
    Builder.Build(Cache, -1, Origin);
    EXPECT_TRUE(Builder.Lines.empty());
}

TEST(BatchRendererState, StartsWithTheDocumentedDefaultsAndDrawsNothingWithoutGL)
{
    TBatchTestModel model;
    TGLBatchCache cache(&model);
    model.AddLine({0, 0, 0}, {1, 1, 0});
    cache.Rebuild();
    TGLBatchRenderer renderer(&cache, nullptr);
    EXPECT_EQ(renderer.Budget, 1073741824);
    EXPECT_FLOAT_EQ(renderer.EdgeFacePx, 3.0f);
    EXPECT_FLOAT_EQ(renderer.PointDensity, 1.0f);
    EXPECT_FLOAT_EQ(renderer.PointSize, 2.0f);
    EXPECT_FLOAT_EQ(renderer.Stats.SampleAvgFacePx, -1.0f);
    EXPECT_EQ(renderer.ColorAttribProbe, -1);
    TMatrix m;
    TGLBatchRenderer::BuildOrtho2DMatrix(m, PlanView(), 200, 100);
    renderer.Draw(m, TBoundingBox{{-1e30, -1e30, -1e30}, {1e30, 1e30, 1e30}}, 200, 100);
    renderer.BuildBucket(0);
    // Without a renderer nothing was uploaded: the bucket waits, still dirty.
    EXPECT_TRUE(cache.Bucket(0).Dirty);
    EXPECT_EQ(renderer.GPUBytes, 0);
    EXPECT_FALSE(renderer.IsOriginValid());
    renderer.ReleaseGL();
    EXPECT_FALSE(renderer.OverBudget);
}

TEST(BatchRendererState, TheOverBudgetMessageNamesTheBudgetInMegabytes)
{
    TGLBatchRenderer renderer(nullptr, nullptr);
    renderer.Budget = 64 * 1048576;
    EXPECT_EQ(renderer.OverBudgetMessage(),
              "Retained geometry disabled: drawing exceeds 64 MB GPU budget \xE2\x80\x94 using standard renderer. "
              "(raise with RETLOD BUDGET <MB>, then RETAINEDGEOMETRY ON to retry)");
}

} // namespace
