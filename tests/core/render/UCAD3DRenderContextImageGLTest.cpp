#include "core/render/UCAD3DRenderContext.h"

#include "support/GL3DTestFrame.h"

#include <QImage>
#include <QOpenGLFunctions_3_3_Compatibility>
#include <gtest/gtest.h>

#include <string>

namespace ordax {
namespace {

// The quad from (-4, -4) to (4, 4): pixels 16 to 47 in both directions.
const TPoint3DArray Corners = {{-4, -4, 0}, {4, -4, 0}, {4, 4, 0}, {-4, 4, 0}};

// Four quadrants of 2 x 2 pixels, so that linear filtering within a quadrant
// keeps its colour.
QImage Quadrants(QRgb topLeft, QRgb topRight, QRgb bottomLeft, QRgb bottomRight)
{
    QImage bitmap(4, 4, QImage::Format_ARGB32);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            bitmap.setPixel(x, y, y < 2 ? (x < 2 ? topLeft : topRight) : (x < 2 ? bottomLeft : bottomRight));
    }
    return bitmap;
}

class UCAD3DRenderContextImageGL : public test::GL3DFrameTest {
protected:
    QImage DrawFrame(const QImage* bitmap, const TPoint3DArray& corners = Corners)
    {
        Begin(vsFlat);
        RC->DrawTexturedQuad(bitmap, corners);
        return End();
    }

    // The colour shown in the quadrant at top left, top right, bottom left, bottom right.
    static bool ShowsQuadrants(const QImage& image, QRgb topLeft, QRgb topRight, QRgb bottomLeft, QRgb bottomRight)
    {
        const auto is = [&](int x, int y, QRgb c) { return IsColor(image, x, y, qRed(c), qGreen(c), qBlue(c)); };
        return is(20, 20, topLeft) && is(43, 20, topRight) && is(20, 43, bottomLeft) && is(43, 43, bottomRight);
    }

    // Whether the pixel shows anything but the background.
    static bool IsCovered(const QImage& image, int x, int y) { return !IsColor(image, x, y, 26, 51, 77); }

    uint32_t TextureOf(const QImage& bitmap) const
    {
        const auto found = RC->TextureCache.find(&bitmap);
        return found == RC->TextureCache.end() ? 0 : found->second.Texture;
    }
};

const QRgb Red = qRgb(255, 0, 0);
const QRgb Green = qRgb(0, 255, 0);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb White = qRgb(255, 255, 255);
const QRgb Background = qRgb(26, 51, 77);

TEST_F(UCAD3DRenderContextImageGL, ShowsTheBitmapUprightAtTheProjectedCorners)
{
    const QImage bitmap = Quadrants(Red, Green, Blue, White);
    const QImage image = DrawFrame(&bitmap);
    EXPECT_TRUE(ShowsQuadrants(image, Red, Green, Blue, White))
        << Describe(image, 20, 20) << "; " << Describe(image, 43, 20) << "; " << Describe(image, 20, 43) << "; "
        << Describe(image, 43, 43);
    for (const auto& [x, y] : {std::pair{15, 30}, std::pair{48, 30}, std::pair{30, 15}, std::pair{30, 48}})
        EXPECT_TRUE(IsColor(image, x, y, 26, 51, 77)) << Describe(image, x, y);
    const TBitmapTextureRec& record = RC->TextureCache.at(&bitmap);
    EXPECT_EQ(record.TexWidth, 4);
    EXPECT_EQ(record.TexHeight, 4);
}

TEST_F(UCAD3DRenderContextImageGL, QuadFarFromTheWorldOriginCoversThePixelsOfAMeshInItsPlace)
{
    // Single floats are 4 units apart at 5e7: a quad in world floats would
    // be off by up to 8 pixels.
    const TPoint3D target{5.0e7, 5.0e7, 0.0};
    const TPoint3D centre = AddPoints(target, {1.7, 2.3, 0.0});
    TPoint3DArray corners;
    for (const auto& [dx, dy] : {std::pair{-3, -3}, std::pair{3, -3}, std::pair{3, 3}, std::pair{-3, 3}})
        corners.push_back(AddPoints(centre, {double(dx), double(dy), 0.0}));
    RC->SetOrigin(target);
    const QImage bitmap = Quadrants(Red, Red, Red, Red);
    Begin(vsFlat, PlanCamera(target));
    RC->DrawTexturedQuad(&bitmap, corners);
    const QImage quad = End();
    Begin(vsFlat, PlanCamera(target));
    RC->DrawMesh(nullptr, corners, {}, {{0, 1, 2}, {0, 2, 3}}, {}, 0x0000FF, true);
    const QImage mesh = End();
    // Columns 32 + 4 × (-1.3 .. 4.7), rows 32 - 4 × (-0.7 .. 5.3).
    ASSERT_TRUE(IsCovered(mesh, 28, 12) && IsCovered(mesh, 50, 34)) << Describe(mesh, 28, 12);
    int mismatches = 0;
    std::string first;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            if (IsCovered(quad, x, y) == IsCovered(mesh, x, y))
                continue;
            if (mismatches++ == 0)
                first = Describe(quad, x, y);
        }
    }
    EXPECT_EQ(mismatches, 0) << "first: " << first;
    EXPECT_TRUE(IsColor(quad, 39, 23, 255, 0, 0)) << Describe(quad, 39, 23);
}

TEST_F(UCAD3DRenderContextImageGL, TransparentPixelsLetTheSceneBehindShowThrough)
{
    const QRgb clear = qRgba(255, 255, 255, 0);
    const QRgb half = qRgba(0, 0, 255, 128);
    const QImage bitmap = Quadrants(clear, Red, half, Red);
    Begin(vsFlat);
    // A green square behind the quad, lit by the full ambient of nothing else: 237.
    RC->DrawMesh(nullptr, {{-6, -6, -1}, {6, -6, -1}, {6, 6, -1}, {-6, 6, -1}}, {}, {{0, 1, 2}, {0, 2, 3}}, {},
                 0x00FF00, true);
    RC->DrawTexturedQuad(&bitmap, Corners);
    const QImage image = End();
    EXPECT_TRUE(IsColor(image, 20, 20, 0, 237, 0)) << Describe(image, 20, 20);
    EXPECT_TRUE(IsColor(image, 43, 20, 255, 0, 0)) << Describe(image, 43, 20);
    // 128/255 of blue over 127/255 of the green: 0, 118, 128.
    EXPECT_TRUE(IsColor(image, 20, 43, 0, 118, 128, 2)) << Describe(image, 20, 43);
}

TEST_F(UCAD3DRenderContextImageGL, DrawsNothingWithoutBitmapOrWithFewerThanFourCorners)
{
    const QImage bitmap = Quadrants(Red, Red, Red, Red);
    const QImage empty;
    for (const QImage& image : {DrawFrame(nullptr), DrawFrame(&empty), DrawFrame(&bitmap, {Corners.begin(), Corners.begin() + 3})})
        EXPECT_TRUE(IsColor(image, 30, 30, 26, 51, 77)) << Describe(image, 30, 30);
    EXPECT_TRUE(RC->TextureCache.empty());
}

TEST_F(UCAD3DRenderContextImageGL, TextureIsReusedUntilForgottenOrResized)
{
    QImage bitmap = Quadrants(Red, Red, Red, Red);
    DrawFrame(&bitmap);
    const uint32_t texture = TextureOf(bitmap);
    ASSERT_NE(texture, 0u);

    bitmap.fill(Green);
    EXPECT_TRUE(ShowsQuadrants(DrawFrame(&bitmap), Red, Red, Red, Red)) << "new pixels of the same size wait";
    EXPECT_EQ(TextureOf(bitmap), texture);

    RC->ForgetBitmapTexture(&bitmap);
    EXPECT_TRUE(RC->TextureCache.empty());
    EXPECT_FALSE(Context.Functions->glIsTexture(texture));
    EXPECT_TRUE(ShowsQuadrants(DrawFrame(&bitmap), Green, Green, Green, Green));

    bitmap = Quadrants(Blue, Blue, White, White).scaled(8, 8); // same object, new size
    EXPECT_TRUE(ShowsQuadrants(DrawFrame(&bitmap), Blue, Blue, White, White));
    EXPECT_EQ(RC->TextureCache.at(&bitmap).TexWidth, 8);
    EXPECT_EQ(RC->TextureCache.size(), 1u);
}

TEST_F(UCAD3DRenderContextImageGL, ReleaseDeletesTexturesAndForgetDropsThem)
{
    const QImage bitmap = Quadrants(Red, Red, Red, Red);
    DrawFrame(&bitmap);
    const uint32_t texture = TextureOf(bitmap);
    const uint32_t quadBuffer = RC->QuadVBO;
    ASSERT_TRUE(Context.Functions->glIsTexture(texture));
    ASSERT_TRUE(Context.Functions->glIsBuffer(quadBuffer));
    RC->Release();
    EXPECT_TRUE(RC->TextureCache.empty());
    EXPECT_FALSE(Context.Functions->glIsTexture(texture));
    EXPECT_FALSE(Context.Functions->glIsBuffer(quadBuffer));
    EXPECT_EQ(RC->QuadVAO, 0u);

    TGL3DRC other(&Context);
    other.TextureCache[&bitmap] = {5, 4, 4};
    other.MeshCache[&bitmap] = {7, 8, 6, false, {}};
    other.QuadVAO = 9;
    other.ForgetGLHandles();
    EXPECT_TRUE(other.TextureCache.empty());
    EXPECT_TRUE(other.MeshCache.empty());
    EXPECT_EQ(other.QuadVAO, 0u);
}

} // namespace
} // namespace ordax
