// The size of a label's picture for a world extent: 50 pixels per unit,
// each side held within 16..2048 pixels, one scale for both sides.

#include "canvas/UCADCanvasBillboards.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

TEST(BillboardPictureSize, FiftyPixelsPerUnitWithinTheSideLimits)
{
    struct Case {
        const char* Name;
        double ExtentX, ExtentY;
        int32_t Width, Height;
        double PixelsPerUnit;
    };
    const Case cases[] = {
        {"PlainText", 2.0, 1.0, 100, 50, 50.0},
        {"PartPixelRoundsUp", 2.01, 0.5, 101, 25, 50.0},
        {"ShortSideHeldAtTheLowerLimit", 4.0, 0.1, 200, 16, 50.0},
        {"TinyLongerSideRaisedTo16", 0.01, 0.005, 16, 16, 1600.0},
        {"HugeLongerSideCutTo2048", 100.0, 10.0, 2048, 205, 20.48},
        {"TallText", 1.0, 100.0, 21, 2048, 20.48},
        {"LongThinLine", 1000.0, 0.001, 2048, 16, 2.048},
        {"ExactlyAtTheUpperLimit", 40.96, 1.0, 2048, 50, 50.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        int32_t width = 0;
        int32_t height = 0;
        double scale = 0.0;
        BillboardPictureSize(c.ExtentX, c.ExtentY, width, height, scale);
        EXPECT_EQ(width, c.Width);
        EXPECT_EQ(height, c.Height);
        EXPECT_NEAR(scale, c.PixelsPerUnit, 1e-9);
    }
}

} // namespace
} // namespace ordax
