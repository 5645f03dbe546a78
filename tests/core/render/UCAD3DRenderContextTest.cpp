#include "core/render/UCAD3DRenderContext.h"

#include "core/render/UGL3DContext.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

TEST(UCAD3DRenderContext, VisualStyleNamesAndTable)
{
    const char* names[] = {"Wireframe", "Hidden Line", "Flat", "Gouraud", "Shaded with Edges", "X-Ray", "Realistic"};
    for (int32_t i = 0; i < VisualStyleCount; ++i)
        EXPECT_EQ(TGL3DRC::VisualStyleName(i), names[i]);
    EXPECT_EQ(TGL3DRC::VisualStyleName(7), "?");
    EXPECT_EQ(TGL3DRC::VisualStyleName(-1), "?");

    EXPECT_EQ(VisualStyleParams(vsHiddenLine).ProgramIndex, gpMeshHiddenFill);
    EXPECT_EQ(VisualStyleParams(vsHiddenLine).EdgeDepthMode, 1);
    EXPECT_EQ(VisualStyleParams(vsShadedWithEdges).PolygonOffset, 1);
    EXPECT_EQ(VisualStyleParams(vsXRay).ProgramIndex, gpOITAccum);
    EXPECT_EQ(VisualStyleParams(vsXRay).DepthWrite, 0);
    EXPECT_EQ(VisualStyleParams(vsRealistic).ProgramIndex, gpPBR);
    // Out of range reads the wireframe row instead of memory past the table.
    EXPECT_EQ(&VisualStyleParams(42), &VisualStyleParams(vsWireframe));
}

TEST(UCAD3DRenderContext, DefaultLights)
{
    TLightArray lights{TLight{}};
    TGL3DRC::DefaultLights(lights);
    ASSERT_EQ(lights.size(), 2u);
    EXPECT_DOUBLE_EQ(lights[0].Direction.z, 1.0);
    EXPECT_DOUBLE_EQ(lights[0].Color[1], 1.0);
    EXPECT_FLOAT_EQ(lights[0].Intensity, 1.0f);
    EXPECT_DOUBLE_EQ(lights[1].Direction.x, -0.4);
    EXPECT_DOUBLE_EQ(lights[1].Color[2], 0.85);
    EXPECT_FLOAT_EQ(lights[1].Intensity, 0.35f);
    EXPECT_FALSE(lights[1].Flag);
}

TEST(UCAD3DRenderContext, OriginShiftEmptiesMeshCacheOnlyWhenItMoves)
{
    TGL3DRC rc;
    const int owner = 0;
    auto cacheOne = [&] { rc.MeshCache[&owner] = TMeshCacheRec{}; };

    cacheOne();
    rc.SetOrigin({1000.0, 2000.0, 0.0});
    EXPECT_TRUE(rc.OriginActive);
    EXPECT_TRUE(rc.MeshCache.empty()); // first activation

    cacheOne();
    rc.SetOrigin({1000.0005, 2000.0, 0.0});
    EXPECT_EQ(rc.MeshCache.size(), 1u);
    EXPECT_DOUBLE_EQ(rc.Origin.x, 1000.0);

    rc.SetOrigin({1000.0, 2000.002, 0.0});
    EXPECT_TRUE(rc.MeshCache.empty());
    EXPECT_DOUBLE_EQ(rc.Origin.y, 2000.002);

    cacheOne();
    rc.ResetOrigin();
    EXPECT_FALSE(rc.OriginActive);
    EXPECT_TRUE(rc.MeshCache.empty());
    cacheOne();
    rc.ResetOrigin(); // already inactive: nothing happens
    EXPECT_EQ(rc.MeshCache.size(), 1u);
}

TEST(UCAD3DRenderContext, OriginMVPComposesTranslationInDoubles)
{
    TGL3DRC rc;
    rc.MVP = UniformScaleMatrix(0.5);
    EXPECT_DOUBLE_EQ(rc.OriginMVP().m[0][3], 0.0);
    rc.SetOrigin({1.0e6, -2.0e6, 3.0});
    // A vertex stored as 0.25 relative to the origin lands where the world
    // point 1e6 + 0.25 does.
    const TPoint3D p = TransformPoint(rc.OriginMVP(), {0.25, 0.0, 0.0});
    EXPECT_DOUBLE_EQ(p.x, 0.5 * (1.0e6 + 0.25));
    EXPECT_DOUBLE_EQ(p.y, -1.0e6);
    EXPECT_DOUBLE_EQ(p.z, 1.5);
}

TEST(UCAD3DRenderContext, ViewProjectionWithoutViewportIsIdentity)
{
    TGL3DRC rc;
    TCADCamera camera;
    camera.Target = {5.0, 5.0, 0.0};
    TMatrix result;
    rc.ComputeViewProjection(result, camera, 45.0, 0.0, 0.0, pmOrthographic, 2.0, 2.0);
    EXPECT_DOUBLE_EQ(result.m[0][3], 0.0);
    EXPECT_DOUBLE_EQ(result.m[0][0], 1.0);

    rc.SetViewportSize(0, -5); // raised to 1 x 1
    EXPECT_EQ(rc.Width, 1);
    EXPECT_EQ(rc.Height, 1);
    rc.ComputeViewProjection(result, camera, 45.0, 0.0, 0.0, pmOrthographic, 2.0, 2.0);
    EXPECT_DOUBLE_EQ(result.m[0][0], 4.0); // one pixel shows half a unit
    EXPECT_DOUBLE_EQ(result.m[0][3], -20.0);
}

TEST(UCAD3DRenderContext, InitialiseWithoutSurfaceReportsContextFailure)
{
    TGL3DRC rc;
    EXPECT_TRUE(rc.OwnsContext);
    std::string error;
    EXPECT_FALSE(rc.Initialize(nullptr, 10, 10, error));
    EXPECT_EQ(error, "TGL3DContext init: Initialize: surface is null");
    EXPECT_EQ(rc.GetProgram(gpLines3D), 0u);
    EXPECT_EQ(rc.GetProgram(10), 0u);

    // A renderer on a borrowed context does not own it.
    TGL3DContext context;
    TGL3DRC borrowed(&context);
    EXPECT_FALSE(borrowed.OwnsContext);
    EXPECT_EQ(borrowed.Context, &context);
}

TEST(UCAD3DRenderContext, ForgetGLHandlesDropsNamesWithoutContext)
{
    TGL3DRC rc;
    rc.Programs.fill(7);
    rc.SharedVAO = 3;
    rc.OIT.Framebuffer = 4;
    rc.OIT.Valid = true;
    rc.SetOrigin({1.0, 1.0, 1.0});
    rc.MeshCache[&rc] = TMeshCacheRec{5, 6, 3, true, {1.0, 1.0, 1.0}};
    rc.Release(); // no context: forgets instead of deleting
    EXPECT_EQ(rc.GetProgram(gpPBR), 0u);
    EXPECT_EQ(rc.SharedVAO, 0u);
    EXPECT_EQ(rc.OIT.Framebuffer, 0u);
    EXPECT_FALSE(rc.OIT.Valid);
    EXPECT_TRUE(rc.MeshCache.empty());
    EXPECT_FALSE(rc.OriginActive);
}

} // namespace
} // namespace ordax
