#include "core/model/UCADPlotStyle.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

constexpr int32_t Rgb(int32_t r, int32_t g, int32_t b) { return r | (g << 8) | (b << 16); }

TEST(NearestACIColor, MapsColoursToTheNearestPaletteIndex)
{
    struct Case {
        const char* Name;
        int32_t Color;
        int32_t Index;
    };
    const Case cases[] = {
        {"Black", 0, 7},
        {"ByLayer", 0x1000000, 7},
        {"Red", Rgb(255, 0, 0), 1},        // also palette 10: the basic colour wins
        {"Blue", Rgb(0, 0, 255), 5},
        {"White", Rgb(255, 255, 255), 7},  // also palette 255
        {"LightGrey", Rgb(192, 192, 192), 9},
        {"DarkRed", Rgb(200, 0, 0), 12},   // 204, 0, 0 is 16 away
        {"ExactRow", Rgb(76, 38, 38), 19},
        {"DarkGrey", Rgb(52, 52, 52), 250}, // 51, 51, 51
        {"FlagByteIgnored", 0x1F0000FF, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearestACIColor(c.Color), c.Index) << c.Name;
}

} // namespace
} // namespace ordax
