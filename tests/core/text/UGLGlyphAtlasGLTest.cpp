#include "core/text/UGLGlyphAtlas.h"

#include "core/render/UGraphics.h"
#include "support/GLTestSurface.h"

#include <QImage>
#include <QOpenGLFunctions_3_3_Compatibility>
#include <QPainter>
#include <QRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace ordax {
namespace {

using test::GreenAt;
using test::RedAt;
using test::TGLTestSurface;

const std::string FontName = "DejaVu Sans";
constexpr float Texel = 1.0f / 1024.0f;
constexpr TColor Green = 0x00FF00;

// The smallest rectangle around the pixels whose green channel shows ink.
QRect InkBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (GreenAt(image, x, y) > 40)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The character as the window system rasterises it, white on black, in a
// cell of its measured size: what the atlas must reproduce on the screen.
QImage ReferenceGlyph(const std::string& text, int32_t height)
{
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    int32_t width = 0;
    int32_t cellHeight = 0;
    {
        QPainter painter(&probe);
        TCanvas canvas(painter);
        canvas.Font().Name = FontName;
        canvas.Font().Height = height;
        width = canvas.TextWidth(text);
        cellHeight = canvas.TextHeight(text);
    }
    QImage image(width, cellHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    TCanvas canvas(painter);
    canvas.Font().Name = FontName;
    canvas.Font().Height = height;
    canvas.Font().Color = clWhite;
    canvas.Brush().Style = TBrushStyle::bsClear;
    canvas.TextOut(0, 0, text);
    return image;
}

class GLGlyphAtlasGLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!Surface.Unavailable().empty())
            GTEST_SKIP() << Surface.Unavailable();
    }

    TGLTestSurface Surface{512, 512};
};

TEST_F(GLGlyphAtlasGLTest, PacksGlyphsInRowsWithOneTexelGapAndCachesEachOnce)
{
    TGLGlyphAtlas atlas;
    EXPECT_EQ(0u, atlas.TextureName());
    const TAtlasGlyph a = atlas.GetGlyph(FontName, -12, 0, U'A');
    EXPECT_NE(0u, atlas.TextureName());
    EXPECT_TRUE(atlas.TextureReady());
    ASSERT_GT(a.Width, 0);
    EXPECT_GT(a.Height, 0);
    EXPECT_EQ(a.Width, a.Advance);
    EXPECT_FLOAT_EQ(Texel, a.U0);
    EXPECT_FLOAT_EQ(Texel, a.V0);
    EXPECT_FLOAT_EQ(float((1.0 + a.Width) / 1024.0), a.U1);
    EXPECT_FLOAT_EQ(float((1.0 + a.Height) / 1024.0), a.V1);
    EXPECT_EQ(1 + a.Width + 1, atlas.PenX());
    EXPECT_EQ(a.Height, atlas.RowHeight());

    const TAtlasGlyph b = atlas.GetGlyph(FontName, -12, 0, U'B');
    EXPECT_FLOAT_EQ(float((2.0 + a.Width) / 1024.0), b.U0);
    EXPECT_FLOAT_EQ(Texel, b.V0);
    EXPECT_EQ(2u, atlas.GlyphCount());

    // The same glyph again, also under the font name in other letters or
    // underlined, comes from the cache; bold is a glyph of its own.
    const int32_t pen = atlas.PenX();
    const TAtlasGlyph again = atlas.GetGlyph("DEJAVU sans", -12, FontStyleBit(TFontStyle::fsUnderline), U'A');
    EXPECT_FLOAT_EQ(a.U0, again.U0);
    EXPECT_EQ(a.Width, again.Width);
    EXPECT_EQ(2u, atlas.GlyphCount());
    EXPECT_EQ(pen, atlas.PenX());
    atlas.GetGlyph(FontName, -12, FontStyleBit(TFontStyle::fsBold), U'A');
    EXPECT_EQ(3u, atlas.GlyphCount());
}

TEST_F(GLGlyphAtlasGLTest, BlankAndZeroWidthCharactersOnlyMoveThePen)
{
    TGLGlyphAtlas atlas;
    const TAtlasGlyph space = atlas.GetGlyph(FontName, -16, 0, U' ');
    EXPECT_GT(space.Width, 0);
    EXPECT_EQ(space.Width, space.Advance);
    const int32_t pen = atlas.PenX();
    const TAtlasGlyph zeroWidth = atlas.GetGlyph(FontName, -16, 0, U'\u200B');
    EXPECT_EQ(0, zeroWidth.Width);
    EXPECT_EQ(1, zeroWidth.Advance);
    EXPECT_GT(zeroWidth.Height, 0);
    EXPECT_EQ(pen, atlas.PenX());
    EXPECT_EQ(2u, atlas.GlyphCount());

    // Neither leaves ink; the zero-width character still moves the pen by one.
    atlas.DrawText(10, 10, " \u200B ", FontName, -16, 0, Green, 0);
    EXPECT_TRUE(InkBounds(Surface.Grab()).isEmpty());
    EXPECT_EQ(2 * space.Advance + 1, atlas.MeasureText(FontName, -16, 0, " \u200B ").Width);
}

TEST_F(GLGlyphAtlasGLTest, DrawnTextReproducesTheRasterisedGlyphInItsCell)
{
    TGLGlyphAtlas atlas;
    const QImage reference = ReferenceGlyph("H", -16);
    atlas.DrawText(20, 30, "H", FontName, -16, 0, Green, 0);
    const QImage frame = Surface.Grab();

    int32_t ink = 0;
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            const int32_t coverage = qRed(reference.pixel(x, y));
            ink += coverage > 128;
            ASSERT_NEAR(coverage, GreenAt(frame, 20 + x, 30 + y), 3) << x << ", " << y;
            ASSERT_EQ(0, RedAt(frame, 20 + x, 30 + y));
        }
    }
    EXPECT_GT(ink, 10);
    EXPECT_EQ(QRect(20, 30, reference.width(), reference.height()) | InkBounds(frame),
              QRect(20, 30, reference.width(), reference.height()));
}

TEST_F(GLGlyphAtlasGLTest, SecondDrawOfATextAddsNoGlyph)
{
    TGLGlyphAtlas atlas;
    atlas.DrawText(10, 10, "Hello", FontName, -12, 0, Green, 0);
    EXPECT_EQ(4u, atlas.GlyphCount());
    const int32_t pen = atlas.PenX();
    atlas.DrawText(10, 40, "Hello", FontName, -12, 0, Green, 0);
    atlas.MeasureText(FontName, -11, 0, "Hole");
    EXPECT_EQ(4u, atlas.GlyphCount());
    EXPECT_EQ(pen, atlas.PenX());
    // Both lines show the same pixels.
    const QImage frame = Surface.Grab();
    EXPECT_EQ(frame.copy(0, 10, 100, 30), frame.copy(0, 40, 100, 30));
}

TEST_F(GLGlyphAtlasGLTest, MeasuresAdvancesScaledFromTheRasterHeight)
{
    TGLGlyphAtlas atlas;
    EXPECT_EQ(0, atlas.MeasureText(FontName, -11, 0, "").Width);
    EXPECT_EQ(0, atlas.MeasureText(FontName, -11, 0, "").Height);

    int32_t advances = 0;
    int32_t tallest = 0;
    for (const char32_t c : std::u32string(U"Wall")) {
        const TAtlasGlyph glyph = atlas.GetGlyph(FontName, -12, 0, c);
        advances += glyph.Advance;
        tallest = std::max(tallest, glyph.Height);
    }
    const TTextExtent exact = atlas.MeasureText(FontName, -12, 0, "Wall");
    EXPECT_EQ(advances, exact.Width);
    EXPECT_EQ(tallest, exact.Height);
    const TTextExtent scaled = atlas.MeasureText(FontName, -11, 0, "Wall");
    EXPECT_EQ(int32_t(std::nearbyint(advances * 11.0 / 12.0)), scaled.Width);
    EXPECT_EQ(int32_t(std::nearbyint(tallest * 11.0 / 12.0)), scaled.Height);

    // A byte that begins no UTF-8 sequence is the character of its value.
    EXPECT_EQ(atlas.MeasureText(FontName, -12, 0, "\u00E9").Width,
              atlas.MeasureText(FontName, -12, 0, "\xE9").Width);
}

TEST_F(GLGlyphAtlasGLTest, HeightsAboveTheLargestRasterAreDrawnEnlarged)
{
    TGLGlyphAtlas atlas;
    atlas.DrawText(0, 0, "I", FontName, -256, 0, Green, 0);
    const QRect exact = InkBounds(Surface.Grab());
    Surface.Clear();
    atlas.DrawText(0, 0, "I", FontName, -300, 0, Green, 0);
    const QRect enlarged = InkBounds(Surface.Grab());
    ASSERT_FALSE(exact.isEmpty());
    // Both come from the glyph rasterised at 256.
    EXPECT_EQ(1u, atlas.GlyphCount());
    EXPECT_NEAR(exact.bottom() * 300.0 / 256.0, enlarged.bottom(), 2.0);
    EXPECT_NEAR(exact.height() * 300.0 / 256.0, enlarged.height(), 2.0);
}

TEST_F(GLGlyphAtlasGLTest, AngleTurnsTheTextAboutItsCorner)
{
    TGLGlyphAtlas atlas;
    atlas.DrawText(200, 200, "HHH", FontName, -16, 0, Green, 0);
    const QRect upright = InkBounds(Surface.Grab());
    Surface.Clear();
    // A quarter turn from the frame's x axis towards its y axis: with y down
    // the text runs downwards and its cell lies to the left of the corner.
    atlas.DrawText(200, 200, "HHH", FontName, -16, 0, Green, 900);
    const QRect turned = InkBounds(Surface.Grab());
    ASSERT_FALSE(upright.isEmpty());
    EXPECT_NEAR(upright.width(), turned.height(), 1);
    EXPECT_NEAR(upright.height(), turned.width(), 1);
    EXPECT_NEAR(200 + (upright.left() - 200), turned.top(), 1);
    EXPECT_LE(turned.right(), 200);
    EXPECT_NEAR(200 - (upright.top() - 200), turned.right() + 1, 1);
}

TEST_F(GLGlyphAtlasGLTest, TransformedTextFollowsTheMatrix)
{
    TGLGlyphAtlas atlas;
    atlas.DrawText(50, 60, "Ab", FontName, -16, 0, Green, 0);
    const QImage direct = Surface.Grab();
    Surface.Clear();
    atlas.DrawTextTransformed("Ab", FontName, -16, 0, Green, TAffineMatrix2D{1, 0, 0, 1, 50, 60});
    EXPECT_EQ(direct, Surface.Grab());

    // Text matrices turn counter-clockwise on the screen: upright text on a
    // baseline at y = 300 turned by 90 degrees runs upwards from x = 300.
    Surface.Clear();
    const int32_t ascent = atlas.Ascent(FontName, -16, 0);
    atlas.DrawTextTransformed("HHH", FontName, -16, 0, Green,
                              MakeTextMatrix2D(300, 300, 90, 1, 0, false, false, ascent, 0, 0));
    const QRect turned = InkBounds(Surface.Grab());
    ASSERT_FALSE(turned.isEmpty());
    EXPECT_LE(turned.bottom(), 300);
    EXPECT_LE(turned.right(), 301);
    EXPECT_GT(turned.height(), turned.width());
}

TEST_F(GLGlyphAtlasGLTest, FullAtlasStartsOverAtTheTopLeft)
{
    TGLGlyphAtlas atlas;
    bool wrapped = false;
    size_t before = 0;
    for (char32_t c = U'A'; c <= U'Z'; ++c) {
        before = atlas.GlyphCount();
        const int32_t penY = atlas.PenY();
        const int32_t rowHeight = atlas.RowHeight();
        const TAtlasGlyph glyph = atlas.GetGlyph(FontName, -256, 0, c);
        if (atlas.GlyphCount() == 1 && before > 1) {
            // Every glyph and the texture went; this one lands at (1, 1).
            EXPECT_FLOAT_EQ(Texel, glyph.U0);
            EXPECT_FLOAT_EQ(Texel, glyph.V0);
            EXPECT_EQ(1 + glyph.Width + 1, atlas.PenX());
            EXPECT_TRUE(wrapped);
            return;
        }
        if (glyph.V0 > float(penY) / 1024.0f) {
            // A new row starts one texel below the tallest glyph of the last.
            EXPECT_FLOAT_EQ(float(penY + rowHeight + 1) / 1024.0f, glyph.V0);
            EXPECT_FLOAT_EQ(Texel, glyph.U0);
            wrapped = true;
        }
    }
    FAIL() << "26 glyphs of height 256 never filled the atlas; it held " << before;
}

TEST_F(GLGlyphAtlasGLTest, ClearDeletesTheTextureAndForgetLeavesItToTheContext)
{
    TGLGlyphAtlas atlas;
    atlas.GetGlyph(FontName, -12, 0, U'x');
    const uint32_t forgotten = atlas.TextureName();
    atlas.ForgetTexture();
    EXPECT_EQ(0u, atlas.TextureName());
    EXPECT_FALSE(atlas.TextureReady());
    EXPECT_EQ(0u, atlas.GlyphCount());
    EXPECT_EQ(1, atlas.PenX());
    EXPECT_EQ(1, atlas.PenY());
    EXPECT_TRUE(Surface.GL().glIsTexture(forgotten));

    // The next use rasterises again into a new texture.
    const TAtlasGlyph glyph = atlas.GetGlyph(FontName, -12, 0, U'x');
    EXPECT_FLOAT_EQ(Texel, glyph.U0);
    const uint32_t current = atlas.TextureName();
    EXPECT_NE(0u, current);
    EXPECT_NE(forgotten, current);
    atlas.Clear();
    EXPECT_EQ(0u, atlas.TextureName());
    EXPECT_EQ(0u, atlas.GlyphCount());
    EXPECT_FALSE(Surface.GL().glIsTexture(current));

    const GLuint name = forgotten;
    Surface.GL().glDeleteTextures(1, &name);
}

TEST_F(GLGlyphAtlasGLTest, EmptyTextDrawsNothingAndAllocatesNothing)
{
    TGLGlyphAtlas atlas;
    atlas.DrawText(10, 10, "", FontName, -12, 0, Green, 0);
    atlas.DrawTextTransformed("", FontName, -12, 0, Green, TAffineMatrix2D{});
    EXPECT_EQ(0u, atlas.TextureName());
    EXPECT_TRUE(InkBounds(Surface.Grab()).isEmpty());
}

TEST_F(GLGlyphAtlasGLTest, TextureIsDeletedOnlyInItsOwnContext)
{
    TGLGlyphAtlas atlas;
    atlas.GetGlyph(FontName, -12, 0, U'x');
    const uint32_t name = atlas.TextureName();
    {
        // Another view's context is current, holding a texture of the same
        // name: that one must survive.
        TGLTestSurface other(16, 16);
        ASSERT_TRUE(other.Unavailable().empty()) << other.Unavailable();
        GLuint names[8] = {};
        other.GL().glGenTextures(8, names);
        ASSERT_NE(std::end(names), std::find(std::begin(names), std::end(names), name));
        for (const GLuint texture : names) {
            other.GL().glBindTexture(GL_TEXTURE_2D, texture);
            other.GL().glBindTexture(GL_TEXTURE_2D, 0);
        }
        atlas.Clear();
        EXPECT_EQ(0u, atlas.TextureName());
        EXPECT_TRUE(other.GL().glIsTexture(name));
    }
    Surface.MakeCurrent();
    EXPECT_TRUE(Surface.GL().glIsTexture(name));
    const GLuint leftOver = name;
    Surface.GL().glDeleteTextures(1, &leftOver);
}

TEST_F(GLGlyphAtlasGLTest, DestructionDeletesTheTexture)
{
    uint32_t name = 0;
    {
        TGLGlyphAtlas atlas;
        atlas.GetGlyph(FontName, 0, 0, U'q');
        name = atlas.TextureName();
        ASSERT_TRUE(Surface.GL().glIsTexture(name));
    }
    EXPECT_FALSE(Surface.GL().glIsTexture(name));
}

} // namespace
} // namespace ordax
