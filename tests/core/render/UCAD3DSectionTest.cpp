#include "core/render/UCAD3DSection.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

TEST(UCAD3DSection, UnusedSlotsKeepEverything)
{
    const auto slots = SectionPlaneSlots({}, 0, ZeroPoint);
    for (int i = 0; i < MaxSectionPlanes; ++i) {
        EXPECT_FLOAT_EQ(slots[4 * i + 0], 0.0f);
        EXPECT_FLOAT_EQ(slots[4 * i + 2], 0.0f);
        EXPECT_FLOAT_EQ(slots[4 * i + 3], 1e10f);
    }
}

TEST(UCAD3DSection, FillsCountedPlanesAndMovesOffsetsByTheShift)
{
    const TSectionPlaneVec4Array planes = {{0.0, 0.0, 1.0, -5.0}, {1.0, 0.0, 0.0, 2.0}, {0.0, 1.0, 0.0, 0.0}};
    // Only two of the three are in use; geometry is stored relative to (10, 20, 30).
    const auto slots = SectionPlaneSlots(planes, 2, {10.0, 20.0, 30.0});
    EXPECT_FLOAT_EQ(slots[2], 1.0f);
    EXPECT_FLOAT_EQ(slots[3], 25.0f); // -5 + 30: z >= 5 in world is z >= -25 relative
    EXPECT_FLOAT_EQ(slots[4], 1.0f);
    EXPECT_FLOAT_EQ(slots[7], 12.0f); // 2 + 10
    EXPECT_FLOAT_EQ(slots[9], 0.0f);  // third plane not counted: pass-all
    EXPECT_FLOAT_EQ(slots[11], 1e10f);

    // A count beyond the planes given, or beyond four, takes what there is.
    const auto world = SectionPlaneSlots(planes, 9, ZeroPoint);
    EXPECT_FLOAT_EQ(world[3], -5.0f);
    EXPECT_FLOAT_EQ(world[9], 1.0f);
    EXPECT_FLOAT_EQ(world[15], 1e10f);
}

} // namespace
} // namespace ordax
