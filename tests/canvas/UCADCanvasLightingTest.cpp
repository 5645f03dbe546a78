// The 3D view's lights: the key light follows the sun while it is switched
// on, and the sun settings are held within their ranges.

#include "canvas/UCADCanvas.h"

#include "civil/USunDirection.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

using test::ExpectPointNear;

void ExpectDefaultKeyLight(const TCADCanvas& canvas)
{
    const TLight expected = DefaultLights()[0];
    ASSERT_EQ(canvas.Lights.size(), 2u);
    ExpectPointNear(canvas.Lights[0].Direction, expected.Direction);
    for (int32_t c = 0; c < 3; ++c)
        EXPECT_DOUBLE_EQ(canvas.Lights[0].Color[c], expected.Color[c]);
}

TEST(CADCanvasLighting, TheKeyLightFollowsTheSunWhileItIsOn)
{
    TCADCanvas canvas;
    canvas.Lights.clear();
    canvas.SunLatitude = 38.0;
    canvas.SunLongitude = 0.0;
    canvas.SetSunEnabled(true);
    ASSERT_EQ(canvas.Lights.size(), 2u);
    // Midsummer noon at 38 degrees north: high in the south.
    const TLight& key = canvas.Lights[0];
    EXPECT_GT(key.Direction.z, 0.96);
    EXPECT_LT(key.Direction.y, -0.2);
    // The tint softened halfway towards white: (1 - z/2, 0.85 - 0.15 z, 0.7 + 0.3 z) / 2 + 1/2.
    const double z = key.Direction.z;
    EXPECT_NEAR(key.Color[0], (1.0 - 0.5 * z) * 0.5 + 0.5, 1e-12);
    EXPECT_NEAR(key.Color[1], (0.85 - 0.15 * z) * 0.5 + 0.5, 1e-12);
    EXPECT_NEAR(key.Color[2], (0.7 + 0.3 * z) * 0.5 + 0.5, 1e-12);
    EXPECT_FLOAT_EQ(key.Intensity, 1.0f);
    // The fill light is the default one.
    EXPECT_FLOAT_EQ(canvas.Lights[1].Intensity, DefaultLights()[1].Intensity);

    // An evening hour moves the sun to the west.
    canvas.SetSunHour(18.0);
    EXPECT_LT(canvas.Lights[0].Direction.x, 0.0);

    canvas.SetSunEnabled(false);
    ExpectDefaultKeyLight(canvas);
}

TEST(CADCanvasLighting, WithTheSunOffAChangeOfHourKeepsTheDefaultKeyLight)
{
    TCADCanvas canvas;
    canvas.Lights[0].Direction = Point3D(1, 0, 0);
    canvas.SetSunHour(9.0);
    EXPECT_DOUBLE_EQ(canvas.SunHour, 9.0);
    ExpectDefaultKeyLight(canvas);
}

TEST(CADCanvasLighting, SunSettingsAreHeldWithinTheirRanges)
{
    TCADCanvas canvas;
    canvas.SetSunHour(25.0);
    EXPECT_DOUBLE_EQ(canvas.SunHour, 24.0);
    canvas.SetSunHour(-1.0);
    EXPECT_DOUBLE_EQ(canvas.SunHour, 0.0);
    canvas.SetSunLatitude(-120.0);
    EXPECT_DOUBLE_EQ(canvas.SunLatitude, -90.0);
    canvas.SetSunLongitude(200.0);
    EXPECT_DOUBLE_EQ(canvas.SunLongitude, 180.0);
}

} // namespace
} // namespace ordax
