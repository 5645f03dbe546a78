#include "core/model/UCADPlotStyle.h"

#include "core/model/UDrawObject.h"
#include "core/text/UMTextParser.h"

namespace ordax {

namespace {

constexpr int32_t RgbMask = 0xFFFFFF;
constexpr int32_t BlackOrWhiteIndex = 7;
constexpr int32_t LastBasicIndex = 9;
constexpr int32_t LastIndex = 255;

int32_t Channel(int32_t color, int32_t shift) { return (color >> shift) & 0xFF; }

int32_t SquaredDistance(int32_t a, int32_t b)
{
    int32_t sum = 0;
    for (int32_t shift = 0; shift <= 16; shift += 8) {
        const int32_t d = Channel(a, shift) - Channel(b, shift);
        sum += d * d;
    }
    return sum;
}

} // namespace

int32_t NearestACIColor(int32_t color)
{
    if (color == ColorByLayer)
        return BlackOrWhiteIndex;
    const int32_t rgb = color & RgbMask;
    if (rgb == 0)
        return BlackOrWhiteIndex;
    for (int32_t i = 1; i <= LastBasicIndex; ++i)
        if (AciToColor(i) == rgb)
            return i;
    int32_t best = 1;
    int32_t bestDistance = SquaredDistance(rgb, AciToColor(1));
    for (int32_t i = 2; i <= LastIndex && bestDistance > 0; ++i) {
        const int32_t d = SquaredDistance(rgb, AciToColor(i));
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace ordax
