#include "core/render/UCAD3DTextures.h"

#include <QImage>
#include <gtest/gtest.h>

#include <vector>

namespace ordax {
namespace {

TEST(UCAD3DTextures, PixelsAreRGBABytesWithTheBottomRowFirst)
{
    QImage bitmap(2, 2, QImage::Format_ARGB32);
    bitmap.setPixel(0, 0, qRgba(255, 0, 0, 255));  // top left
    bitmap.setPixel(1, 0, qRgba(0, 255, 0, 128));  // top right, half transparent
    bitmap.setPixel(0, 1, qRgba(0, 0, 255, 255));  // bottom left
    bitmap.setPixel(1, 1, qRgba(10, 20, 30, 0));   // bottom right, transparent
    const std::vector<uint8_t> expected = {
        0, 0, 255, 255, 10, 20, 30, 0,   // texture row 0: the bitmap's bottom row
        255, 0, 0, 255, 0, 255, 0, 128,  // texture row 1: its top row
    };
    EXPECT_EQ(BitmapTexturePixels(bitmap), expected);
}

TEST(UCAD3DTextures, PremultipliedAndOpaqueBitmapsGiveStraightRGBA)
{
    QImage premultiplied(1, 1, QImage::Format_ARGB32_Premultiplied);
    premultiplied.setPixel(0, 0, qRgba(100, 50, 0, 200)); // 0.5 x 200 = 100 stored for red
    const std::vector<uint8_t> straight = BitmapTexturePixels(premultiplied);
    ASSERT_EQ(straight.size(), 4u);
    EXPECT_NEAR(straight[0], 128, 1);
    EXPECT_NEAR(straight[1], 64, 1);
    EXPECT_EQ(straight[3], 200);

    QImage opaque(3, 1, QImage::Format_RGB32); // rows of 3 pixels: no padding in the result
    opaque.fill(qRgb(1, 2, 3));
    EXPECT_EQ(BitmapTexturePixels(opaque), (std::vector<uint8_t>{1, 2, 3, 255, 1, 2, 3, 255, 1, 2, 3, 255}));
}

} // namespace
} // namespace ordax
