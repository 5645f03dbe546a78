#include "core/text/UGLBatchRenderer.h"

#include "core/render/UCAD3DRenderContext.h"
#include "core/render/UGL3DContext.h"
#include "core/text/UGLBatchCache.h"
#include "support/BatchTestModel.h"
#include "support/GLTestDisplay.h"

#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_3_3_Compatibility>
#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace ordax;
using test::TBatchTestModel;

namespace {

// 64 x 64 pixels at one pixel per unit, world (0, 64) at the top-left: the
// pixel of image column c, row r (from the top) covers world x c .. c + 1,
// y 63 - r .. 64 - r. Lines run along pixel centres.
constexpr int Size = 64;
constexpr TColor Red = 0x0000FF;
constexpr TColor Green = 0x00FF00;
const TBoundingBox Everywhere{{-1e30, -1e30, -1e30}, {1e30, 1e30, 1e30}};

// offset: world position of the view's lower-left corner.
TViewportParams PlanView(const TPoint3D& offset = ZeroPoint)
{
    TViewportParams view;
    view.Left = offset.x;
    view.Top = offset.y + Size;
    view.ScaleX = 1;
    view.ScaleY = 1;
    return view;
}

// The world row of pixel centres for image row r.
double CentreY(int r) { return Size - r - 0.5; }

bool IsLit(const QImage& image, int x, int y, QRgb expected)
{
    return (image.pixel(x, y) & 0xFFFFFF) == (expected & 0xFFFFFF);
}

class BatchRendererGL : public test::OpenGLTest {
protected:
    std::unique_ptr<QOffscreenSurface> Surface;
    TGL3DContext Context;
    std::unique_ptr<TGL3DRC> RC;
    std::unique_ptr<QOpenGLFramebufferObject> Fbo;
    TBatchTestModel Model;
    TGLBatchCache Cache{&Model};
    std::unique_ptr<TGLBatchRenderer> Renderer;

    void SetUp() override
    {
        OpenGLTest::SetUp();
        if (IsSkipped())
            return;
        Surface = test::MakeOffscreenSurface();
        ASSERT_TRUE(Context.Initialize(Surface.get())) << Context.LastError;
        RC = std::make_unique<TGL3DRC>(&Context);
        std::string error;
        ASSERT_TRUE(RC->Initialize(nullptr, Size, Size, error)) << error;
        Fbo = std::make_unique<QOpenGLFramebufferObject>(Size, Size);
        ASSERT_TRUE(Fbo->bind());
        Renderer = std::make_unique<TGLBatchRenderer>(&Cache, RC.get());
    }

    void TearDown() override
    {
        if (Renderer)
            Renderer->ReleaseGL();
        Renderer.reset();
        RC.reset();
        Fbo.reset();
    }

    QImage DrawPlan(const TBoundingBox& visible = Everywhere, const TPoint3D& offset = ZeroPoint)
    {
        QOpenGLFunctions_3_3_Compatibility& gl = *Context.Functions;
        gl.glViewport(0, 0, Size, Size);
        gl.glClearColor(0, 0, 0, 1);
        gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl.glDisable(GL_DEPTH_TEST);
        TMatrix frame;
        TGLBatchRenderer::BuildOrtho2DMatrix(frame, PlanView(offset), Size, Size);
        Renderer->Draw(frame, visible, Size, Size);
        gl.glFinish();
        return Fbo->toImage();
    }
};

TEST_F(BatchRendererGL, UploadedBatchesDrawTheirLinesInPlanView)
{
    Model.AddLine({8.5, CentreY(20), 0}, {55.5, CentreY(20), 0}, Red);
    Model.AddLine({40.5, CentreY(30), 0}, {40.5, CentreY(60), 0}, Green);
    Cache.Rebuild();
    Renderer->ColorAttribProbeArmed = true;
    const QImage image = DrawPlan();
    EXPECT_TRUE(IsLit(image, 10, 20, qRgb(255, 0, 0)));
    EXPECT_TRUE(IsLit(image, 50, 20, qRgb(255, 0, 0)));
    EXPECT_TRUE(IsLit(image, 40, 45, qRgb(0, 255, 0)));
    EXPECT_TRUE(IsLit(image, 30, 30, qRgb(0, 0, 0)));
    EXPECT_TRUE(IsLit(image, 4, 20, qRgb(0, 0, 0)));
    EXPECT_EQ(Renderer->Stats.DrawCalls, 1);
    EXPECT_EQ(Renderer->Stats.LineBuckets, 1);
    EXPECT_EQ(Renderer->Stats.LineVertices, 4);
    EXPECT_EQ(Renderer->Stats.BucketsUploaded, 1);
    EXPECT_EQ(Renderer->ColorAttribProbe, 1);
    EXPECT_FALSE(Renderer->ColorAttribProbeArmed);
    EXPECT_FALSE(Cache.Bucket(0).Dirty);
    // 2 segments and 2 points of 28 bytes.
    EXPECT_EQ(Renderer->GPUBytes, 6 * 28);
    // The render origin is the middle of the buckets' bounds.
    EXPECT_TRUE(Renderer->IsOriginValid());
    TPoint3D origin;
    Renderer->GetRenderOrigin(origin);
    EXPECT_DOUBLE_EQ(origin.x, 32.0);
    EXPECT_DOUBLE_EQ(origin.y, (CentreY(20) + CentreY(60)) / 2);
}

TEST_F(BatchRendererGL, PointsAmongLinesShowAsDotsInTheirColour)
{
    Model.AddLine({8.5, CentreY(20), 0}, {55.5, CentreY(20), 0}, Red);
    Model.AddPoint({30.5, CentreY(40), 0}, Green);
    Model.AddPoint({12.5, CentreY(50), 0}, Red);
    Cache.Rebuild();
    ASSERT_EQ(Cache.BucketObjectCount(0), 3);
    const QImage image = DrawPlan();
    ASSERT_EQ(Renderer->Stats.LineBuckets, 1);
    EXPECT_TRUE(IsLit(image, 30, 20, qRgb(255, 0, 0)));
    EXPECT_TRUE(IsLit(image, 30, 40, qRgb(0, 255, 0)));
    EXPECT_TRUE(IsLit(image, 12, 50, qRgb(255, 0, 0)));
    EXPECT_TRUE(IsLit(image, 20, 40, qRgb(0, 0, 0)));
    EXPECT_TRUE(IsLit(image, 12, 45, qRgb(0, 0, 0)));
}

TEST_F(BatchRendererGL, ALineThatIsNoNumberHidesNoOtherLine)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // First in the list, so that a box that is no number would start every
    // union the cache makes.
    Model.AddLine({nan, CentreY(30), 0}, {55.5, CentreY(30), 0}, Green);
    Model.AddLine({8.5, CentreY(40), nan}, {55.5, CentreY(40), 0}, Green);
    Model.AddLine({8.5, CentreY(20), 0}, {55.5, CentreY(20), 0}, Red);
    Model.AddLine({40.5, CentreY(30), 0}, {40.5, CentreY(60), 0}, Green);
    Cache.Rebuild();
    const QImage image = DrawPlan();
    EXPECT_TRUE(IsLit(image, 30, 20, qRgb(255, 0, 0)));
    EXPECT_TRUE(IsLit(image, 40, 50, qRgb(0, 255, 0)));
    EXPECT_TRUE(IsLit(image, 30, 40, qRgb(0, 0, 0)));
    EXPECT_EQ(Renderer->Stats.LineVertices, 4);
}

TEST_F(BatchRendererGL, LinesFarFromTheWorldOriginKeepTheirPixels)
{
    // Single floats step by 8 at 100,000,000: without the render origin these
    // lines would move to multiples of 8 and merge.
    const TPoint3D far{100000000.0, 100000000.0, 0.0};
    Model.AddLine({far.x + 8.5, far.y + CentreY(20), 0}, {far.x + 55.5, far.y + CentreY(20), 0}, Red);
    Model.AddLine({far.x + 8.5, far.y + CentreY(22), 0}, {far.x + 55.5, far.y + CentreY(22), 0}, Green);
    Cache.Rebuild();
    const QImage image = DrawPlan(Everywhere, far);
    for (int x = 10; x < 55; x += 11) {
        EXPECT_TRUE(IsLit(image, x, 20, qRgb(255, 0, 0))) << x;
        EXPECT_TRUE(IsLit(image, x, 21, qRgb(0, 0, 0))) << x;
        EXPECT_TRUE(IsLit(image, x, 22, qRgb(0, 255, 0))) << x;
    }
}

TEST_F(BatchRendererGL, AChangedObjectShowsAtItsNewPlaceAfterTheNextDraw)
{
    TCADLine* line = Model.AddLine({8.5, CentreY(20), 0}, {55.5, CentreY(20), 0}, Red);
    Model.AddLine({8.5, CentreY(50), 0}, {55.5, CentreY(50), 0}, Green);
    Cache.Rebuild();
    DrawPlan();
    // A second frame without changes uploads nothing.
    DrawPlan();
    EXPECT_EQ(Renderer->Stats.BucketsUploaded, 0);

    line->Move({0, -20, 0});
    Cache.SyncRevisions();
    const QImage image = DrawPlan();
    EXPECT_EQ(Renderer->Stats.BucketsUploaded, 1);
    EXPECT_TRUE(IsLit(image, 30, 40, qRgb(255, 0, 0)));
    EXPECT_TRUE(IsLit(image, 30, 20, qRgb(0, 0, 0)));
    EXPECT_TRUE(IsLit(image, 30, 50, qRgb(0, 255, 0)));
}

TEST_F(BatchRendererGL, AnObjectUnderEditIsDrawnOnlyAfterItsEditEnds)
{
    TCADLine* line = Model.AddLine({8.5, CentreY(20), 0}, {55.5, CentreY(20), 0}, Red);
    Cache.Rebuild();
    Cache.MarkObjectDirty(line);
    EXPECT_TRUE(IsLit(DrawPlan(), 30, 20, qRgb(0, 0, 0)));
    line->Move({0, -10, 0});
    Cache.ObjectChanged(line);
    const QImage image = DrawPlan();
    EXPECT_TRUE(IsLit(image, 30, 30, qRgb(255, 0, 0)));
    EXPECT_TRUE(IsLit(image, 30, 20, qRgb(0, 0, 0)));
}

TEST_F(BatchRendererGL, BucketsOutsideTheVisibleRegionAreNeitherUploadedNorDrawn)
{
    Model.AddLine({8.5, CentreY(20), 0}, {20.5, CentreY(20), 0}, Red);
    Cache.Rebuild();
    const QImage image = DrawPlan(TBoundingBox{{30, 0, -1}, {64, 64, 1}});
    EXPECT_TRUE(IsLit(image, 10, 20, qRgb(0, 0, 0)));
    EXPECT_EQ(Renderer->Stats.DrawCalls, 0);
    EXPECT_TRUE(Cache.Bucket(0).Dirty);
    // Touching counts as visible.
    DrawPlan(TBoundingBox{{20.5, 0, -1}, {64, 64, 1}});
    EXPECT_EQ(Renderer->Stats.DrawCalls, 1);
}

TEST_F(BatchRendererGL, ABucketOfObjectsSmallerThanTheEdgeSizeDrawsItsPoints)
{
    // 100 short lines over 10 x 10 pixels: 1 pixel per object on average.
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            Model.AddLine({20.5 + i, CentreY(20 + j), 0}, {20.6 + i, CentreY(20 + j), 0}, Red);
    Cache.Rebuild();
    const QImage image = DrawPlan();
    EXPECT_EQ(Renderer->Stats.PointBuckets, 1);
    EXPECT_EQ(Renderer->Stats.LineBuckets, 0);
    // 9.1 x 9 covered pixels take 82 of the 100 points.
    EXPECT_EQ(Renderer->Stats.PointsAvailable, 100);
    EXPECT_EQ(Renderer->Stats.PointsDrawn, 82);
    EXPECT_TRUE(IsLit(image, 20, 20, qRgb(255, 0, 0)));
    EXPECT_TRUE(IsLit(image, 10, 10, qRgb(0, 0, 0)));
    // Larger on screen (a smaller edge size), the same bucket draws lines.
    Renderer->EdgeFacePx = 0.5f;
    DrawPlan();
    EXPECT_EQ(Renderer->Stats.LineBuckets, 1);
    EXPECT_EQ(Renderer->Stats.LineVertices, 200);
}

// Four corner clusters of 1,250 lines: four buckets of 1,250 segments and
// 1,250 points, 105,000 bytes each.
class BatchRendererBudgetGL : public BatchRendererGL {
protected:
    void SetUp() override
    {
        BatchRendererGL::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const TPoint3D corner : {TPoint3D{1, 1, 0}, TPoint3D{50, 1, 0}, TPoint3D{1, 50, 0}, TPoint3D{50, 50, 0}})
            for (int i = 0; i < 1250; ++i)
                Model.AddLine({corner.x + (i % 10), corner.y + (i / 10) * 0.1, 0},
                              {corner.x + (i % 10) + 0.5, corner.y + (i / 10) * 0.1, 0}, Red);
        Cache.Rebuild();
        ASSERT_EQ(Cache.BucketCount(), 4);
    }
};

TEST_F(BatchRendererBudgetGL, UploadsStopAtTheBudgetAndLeaveTheRestDirty)
{
    constexpr int64_t BucketBytes = 1250 * 3 * 28;
    Renderer->Budget = 2 * BucketBytes + BucketBytes / 2;
    DrawPlan();
    EXPECT_TRUE(Renderer->OverBudget);
    EXPECT_EQ(Renderer->GPUBytes, 2 * BucketBytes);
    // The buckets are uploaded in the order they were made; those that no
    // longer fit are left empty and dirty.
    for (int32_t i = 0; i < 4; ++i) {
        const bool fits = i < 2;
        EXPECT_EQ(Renderer->BucketGL[i].Bytes, fits ? BucketBytes : 0) << i;
        EXPECT_EQ(Renderer->BucketGL[i].LineVertexCount, fits ? 2500 : 0) << i;
        EXPECT_EQ(Cache.Bucket(i).Dirty, !fits) << i;
    }
    EXPECT_EQ(Renderer->Stats.DrawCalls, 2);

    // Released and given room, everything fits.
    Renderer->ReleaseGL();
    EXPECT_FALSE(Renderer->OverBudget);
    EXPECT_EQ(Renderer->GPUBytes, 0);
    EXPECT_FALSE(Renderer->IsOriginValid());
    Renderer->Budget = 4 * BucketBytes;
    Cache.Rebuild();
    DrawPlan();
    EXPECT_FALSE(Renderer->OverBudget);
    EXPECT_EQ(Renderer->GPUBytes, 4 * BucketBytes);
}

TEST_F(BatchRendererBudgetGL, AReuploadReplacesTheBucketsBytes)
{
    constexpr int64_t BucketBytes = 1250 * 3 * 28;
    Renderer->Budget = 4 * BucketBytes;
    DrawPlan();
    ASSERT_FALSE(Renderer->OverBudget);
    Cache.ObjectRemoved(Cache.Bucket(1).Objects[0]);
    DrawPlan();
    EXPECT_EQ(Renderer->Stats.BucketsUploaded, 1);
    EXPECT_FALSE(Renderer->OverBudget);
    EXPECT_EQ(Renderer->GPUBytes, 4 * BucketBytes - 3 * 28);
}

TEST_F(BatchRendererGL, DrawsIn3DViewsThroughTheRenderersViewProjection)
{
    Model.AddLine({-10, 0, 0}, {10, 0, 0}, Red);
    Model.AddLine({0, -10, 5}, {0, 10, 5}, Green);
    Cache.Rebuild();
    TCADCamera camera;
    camera.Azimuth = 315;
    camera.Elevation = 35.264;
    camera.Distance = 60;
    UpdateCameraMatrix(camera);
    TMatrix frame;
    RC->ComputeViewProjection(frame, camera, 60, 0, 0, pmPerspective, 2, 2);
    QOpenGLFunctions_3_3_Compatibility& gl = *Context.Functions;
    gl.glViewport(0, 0, Size, Size);
    gl.glClearColor(0, 0, 0, 1);
    gl.glClear(GL_COLOR_BUFFER_BIT);
    gl.glDisable(GL_DEPTH_TEST);
    Renderer->Draw(frame, Everywhere, Size, Size);
    gl.glFinish();
    const QImage image = Fbo->toImage();
    // The target sits in the middle of the view, on the red line; the green
    // line, 5 units above it, crosses the middle column higher up.
    int redAtCentre = 0;
    for (int y = 30; y < 34; ++y)
        for (int x = 30; x < 34; ++x)
            redAtCentre += IsLit(image, x, y, qRgb(255, 0, 0));
    int greenAbove = 0;
    for (int y = 0; y < 30; ++y)
        greenAbove += IsLit(image, 32, y, qRgb(0, 255, 0));
    EXPECT_GT(redAtCentre, 0);
    EXPECT_GT(greenAbove, 0);
    EXPECT_EQ(Renderer->Stats.LineBuckets, 1);
    EXPECT_EQ(Renderer->Stats.LineVertices, 4);
}

} // namespace
