#include "core/render/UCAD3DProjection.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

constexpr double Tol = 1e-9;

// Plan view about (100, 50, 0), 200 x 100 pixels at 2 pixels per unit.
TCADCamera PlanCamera()
{
    TCADCamera camera;
    camera.Target = {100.0, 50.0, 0.0};
    camera.Distance = 100.0;
    return camera;
}

TPoint3D ToNdc(const TMatrix& projection, const TMatrix& view, const TPoint3D& p)
{
    return TransformPoint(MatrixMultiply(projection, view), p);
}

TEST(UCAD3DProjection, ClipDistanceDefaults)
{
    TCADCamera camera;
    camera.Distance = 100.0;
    double nearOut = 0.0;
    double farOut = 0.0;
    FrameClipDistances(camera, 0.0, 0.0, nearOut, farOut);
    EXPECT_DOUBLE_EQ(nearOut, 1.0);
    EXPECT_DOUBLE_EQ(farOut, 100000.0);

    // An explicit near stays, however small; a far not beyond it is replaced.
    FrameClipDistances(camera, 0.0005, 0.0004, nearOut, farOut);
    EXPECT_DOUBLE_EQ(nearOut, 0.0005);
    EXPECT_DOUBLE_EQ(farOut, 100000.0);

    // A default near is never below 0.001; far then takes 100000 nears.
    camera.Distance = 0.01;
    FrameClipDistances(camera, -1.0, 0.0, nearOut, farOut);
    EXPECT_DOUBLE_EQ(nearOut, 0.001);
    EXPECT_DOUBLE_EQ(farOut, 100.0);
}

TEST(UCAD3DProjection, RotationOnlyAndFallbackDistance)
{
    TMatrix m = IdentityMatrix;
    EXPECT_TRUE(IsRotationOnly(m));
    m.m[1][3] = 1e-12;
    EXPECT_FALSE(IsRotationOnly(m));

    TCADCamera camera;
    camera.Distance = 50.0;
    EXPECT_DOUBLE_EQ(FallbackViewDistance(camera, 1.0, 80.0), 50.0);   // far within 2 distances
    EXPECT_DOUBLE_EQ(FallbackViewDistance(camera, 1.0, 200.0), 100.5); // (1 + 200) / 2
    EXPECT_DOUBLE_EQ(FallbackViewDistance(camera, 0.0, 200.0), 100.05); // near at least 0.1
    camera.Distance = 1e-5;
    EXPECT_DOUBLE_EQ(FallbackViewDistance(camera, 0.0, 0.0), 1.0);
}

TEST(UCAD3DProjection, OrthographicShowsScaleAboutTarget)
{
    TMatrix projection;
    TMatrix view;
    BuildProjection(PlanCamera(), 200, 100, 45.0, 1.0, 100000.0, pmOrthographic, 2.0, 2.0, projection,
                    view);
    // Half width 200 / (2 * 2) = 50, half height 25, depth -200000 .. 200000.
    EXPECT_NEAR(projection.m[0][0], 0.02, Tol);
    EXPECT_NEAR(projection.m[1][1], 0.04, Tol);
    EXPECT_NEAR(projection.m[2][2], -5e-6, Tol);
    EXPECT_NEAR(projection.m[2][3], 0.0, Tol);
    EXPECT_NEAR(view.m[0][3], -100.0, Tol);
    EXPECT_NEAR(view.m[1][3], -50.0, Tol);

    // 10.25 units right of and 12.5 below the target: pixel 120.5, 25 from the bottom.
    const TPoint3D ndc = ToNdc(projection, view, {110.25, 37.5, 7.0});
    EXPECT_NEAR((ndc.x + 1.0) / 2.0 * 200.0, 120.5, 1e-9);
    EXPECT_NEAR((ndc.y + 1.0) / 2.0 * 100.0, 25.0, 1e-9);
}

TEST(UCAD3DProjection, OrthographicKeepsViewWithTranslationOrInFlyMode)
{
    TCADCamera camera = PlanCamera();
    camera.ViewMatrix = TranslationMatrix({-3.0, 0.0, 0.0});
    TMatrix projection;
    TMatrix view;
    BuildProjection(camera, 200, 100, 45.0, 1.0, 10.0, pmOrthographic, 2.0, 2.0, projection, view);
    EXPECT_DOUBLE_EQ(view.m[0][3], -3.0);

    camera.ViewMatrix = IdentityMatrix;
    camera.Mode = cmFly;
    BuildProjection(camera, 200, 100, 45.0, 1.0, 10.0, pmOrthographic, 2.0, 2.0, projection, view);
    EXPECT_DOUBLE_EQ(view.m[0][3], 0.0);
    // Far is raised to at least 1: depth range -2 .. 2.
    BuildProjection(camera, 200, 100, 45.0, 0.1, 0.5, pmOrthographic, 2.0, 2.0, projection, view);
    EXPECT_NEAR(projection.m[2][2], -0.5, Tol);
}

TEST(UCAD3DProjection, PerspectiveOrbitMatchesOrthographicScaleOnTargetPlane)
{
    TCADCamera camera;
    camera.Azimuth = 0.0; // eye on the +X side
    camera.Elevation = 0.0;
    camera.Distance = 10.0;
    TMatrix projection;
    TMatrix view;
    BuildProjection(camera, 100, 100, 60.0, 0.1, 10000.0, pmPerspective, 2.0, 2.0, projection, view);
    // d = 100 / 2 / (2 tan 30°) = 43.30127; r = 5000; near' = 0.001 d; far' = d + 10000.
    const double n = 0.04330127018922194;
    const double f = 10043.301270189222;
    EXPECT_NEAR(projection.m[0][0], 1.7320508075688772, Tol);
    EXPECT_NEAR(projection.m[2][2], (f + n) / (n - f), Tol);
    EXPECT_NEAR(projection.m[2][3], 2.0 * f * n / (n - f), Tol);
    // Looking down -X from the eye at (d, 0, 0): screen right is +Y, up is +Z.
    EXPECT_NEAR(view.m[2][3], -43.30127018922194, Tol);
    const TPoint3D ndc = ToNdc(projection, view, {0.0, 5.0, 5.0});
    EXPECT_NEAR(ndc.x * 50.0, 10.0, 1e-9); // 5 units at 2 pixels per unit
    EXPECT_NEAR(ndc.y * 50.0, 10.0, 1e-9);
}

TEST(UCAD3DProjection, PerspectiveWithoutScaleUsesFallbackDistance)
{
    TCADCamera camera;
    camera.Elevation = 0.0;
    camera.Distance = 20.0;
    TMatrix projection;
    TMatrix view;
    // No scale: d = 20, eye at (20, 0, 0) in the orbit case.
    BuildProjection(camera, 100, 50, 60.0, 0.1, 30.0, pmPerspective, 0.0, 0.0, projection, view);
    EXPECT_NEAR(view.m[2][3], -20.0, Tol);
    EXPECT_NEAR(projection.m[0][0], 1.7320508075688772 / 2.0, Tol); // aspect 2

    // A view with translation is used as it stands.
    camera.ViewMatrix = TranslationMatrix({0.0, 0.0, -7.0});
    BuildProjection(camera, 100, 50, 60.0, 0.1, 30.0, pmPerspective, 2.0, 2.0, projection, view);
    EXPECT_DOUBLE_EQ(view.m[2][3], -7.0);
}

TEST(UCAD3DProjection, MatricesAsShaderFloats)
{
    TMatrix m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m.m[r][c] = 10 * r + c;
    const auto columns = MatrixToColumnFloats(m);
    EXPECT_FLOAT_EQ(columns[1], 10.0f);  // row 1, column 0
    EXPECT_FLOAT_EQ(columns[4], 1.0f);   // row 0, column 1
    EXPECT_FLOAT_EQ(columns[14], 23.0f); // row 2, column 3
    const auto normal = NormalMatrixOf(m);
    const std::array<float, 9> expected{0, 10, 20, 1, 11, 21, 2, 12, 22};
    EXPECT_EQ(normal, expected);
}

} // namespace
} // namespace ordax
