#include "core/text/UGLGlyphAtlas.h"

#include "core/render/UGraphics.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>

namespace ordax {
namespace {

constexpr double Tolerance = 1e-9;

void ExpectMatrix(const TAffineMatrix2D& expected, const TAffineMatrix2D& actual)
{
    EXPECT_NEAR(expected.M11, actual.M11, Tolerance);
    EXPECT_NEAR(expected.M12, actual.M12, Tolerance);
    EXPECT_NEAR(expected.M21, actual.M21, Tolerance);
    EXPECT_NEAR(expected.M22, actual.M22, Tolerance);
    EXPECT_NEAR(expected.TX, actual.TX, Tolerance);
    EXPECT_NEAR(expected.TY, actual.TY, Tolerance);
}

TEST(AffineMatrix2DTest, TransformPointAppliesLinearPartThenTranslation)
{
    const TAffineMatrix2D m{2.0, 3.0, 5.0, 7.0, 11.0, 13.0};
    const TPoint2D p = TransformPoint2D(m, 1.0, 10.0);
    EXPECT_DOUBLE_EQ(2.0 + 30.0 + 11.0, p.x);
    EXPECT_DOUBLE_EQ(5.0 + 70.0 + 13.0, p.y);
}

TEST(AffineMatrix2DTest, RotationTurnsCounterClockwiseOnTheScreen)
{
    // With y down, a quarter turn sends the x axis upwards.
    const TAffineMatrix2D m = MakeRotation2D(100.0, 50.0, 90.0);
    const TPoint2D p = TransformPoint2D(m, 10.0, 0.0);
    EXPECT_NEAR(100.0, p.x, Tolerance);
    EXPECT_NEAR(40.0, p.y, Tolerance);
    ExpectMatrix(TAffineMatrix2D{0.0, 1.0, -1.0, 0.0, 100.0, 50.0}, m);
}

TEST(AffineMatrix2DTest, RotationAngleInvertsMakeRotation)
{
    for (const double angle : {0.0, 30.0, -45.0, 90.0, 179.0, 180.0, -179.5, -90.0})
        EXPECT_NEAR(angle, RotationAngle2D(MakeRotation2D(3.0, 4.0, angle)), 1e-9) << angle;
    // A half turn whose sine is a negative zero is still 180, never -180.
    EXPECT_DOUBLE_EQ(180.0, RotationAngle2D(TAffineMatrix2D{-1.0, 0.0, 0.0, -1.0, 0.0, 0.0}));
    // Only the direction of the first column counts, not its length.
    EXPECT_NEAR(30.0, RotationAngle2D(TAffineMatrix2D{2.0 * std::cos(std::numbers::pi / 6), 0.0,
                                                      -2.0 * std::sin(std::numbers::pi / 6), 0.0,
                                                      0.0, 0.0}),
                1e-9);
}

struct TAlignCase {
    const char* Name;
    int32_t Horizontal;
    int32_t Vertical;
    double WidthFactor;
    bool MirrorX;
    bool MirrorY;
    double DX;
    double DY;
};

class TextAlignOffsetTest : public ::testing::TestWithParam<TAlignCase> {};

// Width 10, height 6, descent 2.
TEST_P(TextAlignOffsetTest, GivesHandComputedOffset)
{
    const TAlignCase& c = GetParam();
    const TPoint2D offset = TextAlignOffset(c.Horizontal, c.Vertical, 10.0, 6.0, 2.0, c.WidthFactor,
                                            c.MirrorX, c.MirrorY);
    EXPECT_DOUBLE_EQ(c.DX, offset.x);
    EXPECT_DOUBLE_EQ(c.DY, offset.y);
}

INSTANTIATE_TEST_SUITE_P(
    AllCodes, TextAlignOffsetTest,
    ::testing::Values(
        TAlignCase{"LeftBaseline", 0, 0, 2.0, false, false, 0.0, 0.0},
        TAlignCase{"CenterBottom", 1, 1, 2.0, false, false, -10.0, 2.0},
        TAlignCase{"RightMiddle", 2, 2, 2.0, false, false, -20.0, -3.0},
        TAlignCase{"AlignedTop", 3, 3, 2.0, false, false, 0.0, -6.0},
        TAlignCase{"MiddleIgnoresBaseline", 4, 0, 2.0, false, false, -10.0, -3.0},
        TAlignCase{"MiddleIgnoresTop", 4, 3, 2.0, false, false, -10.0, -3.0},
        TAlignCase{"FitBottom", 5, 1, 2.0, false, false, 0.0, 2.0},
        TAlignCase{"UnknownCodesActAsLeftBaseline", 9, 7, 2.0, false, false, 0.0, 0.0},
        TAlignCase{"MirroredXLeft", 0, 0, 2.0, true, false, 20.0, 0.0},
        TAlignCase{"MirroredXCenter", 1, 0, 2.0, true, false, 10.0, 0.0},
        TAlignCase{"MirroredXRight", 2, 0, 2.0, true, false, 0.0, 0.0},
        TAlignCase{"MirroredYBottom", 0, 1, 2.0, false, true, 0.0, -2.0},
        TAlignCase{"MirroredYMiddle", 0, 2, 2.0, false, true, 0.0, 3.0},
        TAlignCase{"MirroredYTop", 0, 3, 2.0, false, true, 0.0, 6.0},
        TAlignCase{"MirroredYMiddleCode", 4, 1, 2.0, false, true, -10.0, 3.0},
        TAlignCase{"ZeroWidthFactorActsAsOne", 2, 0, 0.0, false, false, -10.0, 0.0},
        TAlignCase{"NegativeWidthFactorActsAsOne", 1, 0, -3.0, false, false, -5.0, 0.0}),
    [](const ::testing::TestParamInfo<TAlignCase>& info) { return std::string(info.param.Name); });

TEST(TextMatrix2DTest, UprightTextHangsItsCellAboveTheBaseline)
{
    // The cell's top lies one ascent above the insertion point.
    ExpectMatrix(TAffineMatrix2D{1.0, 0.0, 0.0, 1.0, 100.0, 40.0},
                 MakeTextMatrix2D(100.0, 50.0, 0.0, 1.0, 0.0, false, false, 10.0, 0.0, 0.0));
}

TEST(TextMatrix2DTest, QuarterTurnRunsTheTextUpwards)
{
    // c = 0, s = 1: frame offset (3, 10 + 2) turns to (-12, -3) in screen terms.
    ExpectMatrix(TAffineMatrix2D{0.0, 1.0, -1.0, 0.0, 88.0, 47.0},
                 MakeTextMatrix2D(100.0, 50.0, 90.0, 1.0, 0.0, false, false, 10.0, 3.0, 2.0));
}

TEST(TextMatrix2DTest, ObliqueStretchedMirroredText)
{
    // sx = -2, sy = -1, t = tan 45 = 1: M11 = -2, M12 = 2, M21 = 0, M22 = -1,
    // TX = sx·t·a = -20, TY = -(sy·a) = 10.
    ExpectMatrix(TAffineMatrix2D{-2.0, 2.0, 0.0, -1.0, -20.0, 10.0},
                 MakeTextMatrix2D(0.0, 0.0, 0.0, 2.0, 45.0, true, true, 10.0, 0.0, 0.0));
    // A width factor not above 0 acts as 1; a tiny oblique angle does not slant.
    ExpectMatrix(TAffineMatrix2D{1.0, 0.0, 0.0, 1.0, 0.0, -10.0},
                 MakeTextMatrix2D(0.0, 0.0, 0.0, 0.0, 1e-10, false, false, 10.0, 0.0, 0.0));
}

TEST(TextMatrix2DTest, MapsCellPointsThroughTheTextFrame)
{
    // The general case against the construction: a cell point (u, v) goes to
    // the y-up frame, turns counter-clockwise and lands on the y-down screen.
    const double x = 40.0, y = 70.0, r = 30.0, f = 0.8, o = 15.0, a = 12.0, dx = -5.0, dy = 4.0;
    for (const bool mirrorX : {false, true}) {
        for (const bool mirrorY : {false, true}) {
            const TAffineMatrix2D m = MakeTextMatrix2D(x, y, r, f, o, mirrorX, mirrorY, a, dx, dy);
            const double sx = mirrorX ? -f : f;
            const double sy = mirrorY ? -1.0 : 1.0;
            const double t = std::tan(o * std::numbers::pi / 180.0);
            const double c = std::cos(r * std::numbers::pi / 180.0);
            const double s = std::sin(r * std::numbers::pi / 180.0);
            for (const auto& [u, v] : {std::pair{0.0, 0.0}, std::pair{7.0, 12.0}, std::pair{-3.0, 20.0}}) {
                const double xt = sx * (u + t * (a - v)) + dx;
                const double yt = sy * (a - v) + dy;
                const TPoint2D p = TransformPoint2D(m, u, v);
                EXPECT_NEAR(x + c * xt - s * yt, p.x, 1e-9);
                EXPECT_NEAR(y - (s * xt + c * yt), p.y, 1e-9);
            }
        }
    }
}

TEST(CanvasTextAscentTest, MeasuresTheCanvasFontOrEstimates)
{
    EXPECT_EQ(0, CanvasTextAscent(nullptr));

    QImage image(40, 40, QImage::Format_ARGB32);
    QPainter painter(&image);
    TCanvas canvas(painter);
    canvas.Font().Height = -20;
    const int32_t ascent = CanvasTextAscent(&canvas);
    EXPECT_GT(ascent, 0);
    EXPECT_LT(ascent, canvas.TextHeight("Mg"));
    painter.end();

    // Without a device the metrics query fails and the estimate stands in.
    EXPECT_EQ(EstimatedTextAscent(canvas.TextHeight("Mg")), CanvasTextAscent(&canvas));
}

TEST(CanvasTextAscentTest, EstimateRoundsHalvesToEven)
{
    EXPECT_EQ(16, EstimatedTextAscent(20));  // 15.8
    EXPECT_EQ(40, EstimatedTextAscent(50));  // 39.5
    EXPECT_EQ(118, EstimatedTextAscent(150)); // 118.5
    EXPECT_EQ(0, EstimatedTextAscent(0));
}

struct TSnapCase {
    const char* Name;
    int32_t Height;
    int32_t RasterHeight;
    double Scale;
};

class SnapFontHeightTest : public ::testing::TestWithParam<TSnapCase> {};

TEST_P(SnapFontHeightTest, GivesRasterHeightAndScale)
{
    const TSnapCase& c = GetParam();
    const TSnappedFontHeight snapped = SnapFontHeight(c.Height);
    EXPECT_EQ(c.RasterHeight, snapped.RasterHeight);
    EXPECT_DOUBLE_EQ(c.Scale, snapped.Scale);
}

INSTANTIATE_TEST_SUITE_P(
    Heights, SnapFontHeightTest,
    ::testing::Values(TSnapCase{"DefaultHeightKeepsScaleOne", 0, 0, 1.0},
                      TSnapCase{"OnePixel", -1, -1, 1.0},
                      TSnapCase{"SixIsTheFirstEntry", 6, 6, 1.0},
                      TSnapCase{"SevenIsAnEntry", -7, -7, 1.0},
                      TSnapCase{"NineGoesUpToTen", 9, 10, 0.9},
                      TSnapCase{"ElevenGoesUpToTwelve", -11, -12, 11.0 / 12.0},
                      TSnapCase{"TenIsExact", -10, -10, 1.0},
                      TSnapCase{"TwoHundredGoesUpTo215", 200, 215, 200.0 / 215.0},
                      TSnapCase{"LargestEntry", -256, -256, 1.0},
                      TSnapCase{"AboveTheLargestEnlarges", -300, -256, 300.0 / 256.0},
                      TSnapCase{"LowestIntegerDoesNotOverflow", INT32_MIN, -256, 2147483648.0 / 256.0}),
    [](const ::testing::TestParamInfo<TSnapCase>& info) { return std::string(info.param.Name); });

TEST(GLGlyphAtlasTest, KeyJoinsFontHeightBoldItalicBitsAndCode)
{
    EXPECT_EQ("Sans|-12|1|65", TGLGlyphAtlas::GlyphKey("Sans", -12, FontStyleBit(TFontStyle::fsBold), U'A'));
    const TFontStyles all = FontStyleBit(TFontStyle::fsBold) | FontStyleBit(TFontStyle::fsItalic)
        | FontStyleBit(TFontStyle::fsUnderline) | FontStyleBit(TFontStyle::fsStrikeOut);
    EXPECT_EQ("Consolas|10|3|8364", TGLGlyphAtlas::GlyphKey("Consolas", 10, all, U'\u20AC'));
}

TEST(GLGlyphAtlasTest, StartsEmptyWithoutTexture)
{
    TGLGlyphAtlas atlas;
    EXPECT_EQ(0u, atlas.TextureName());
    EXPECT_FALSE(atlas.TextureReady());
    EXPECT_EQ(1024, atlas.AtlasWidth());
    EXPECT_EQ(1024, atlas.AtlasHeight());
    EXPECT_EQ(1, atlas.PenX());
    EXPECT_EQ(1, atlas.PenY());
    EXPECT_EQ(0, atlas.RowHeight());
    EXPECT_EQ(0u, atlas.GlyphCount());
}

TEST(GLGlyphAtlasTest, WithoutContextMeasuresButCachesNothing)
{
    TGLGlyphAtlas atlas;
    const TTextExtent extent = atlas.MeasureText("DejaVu Sans", -12, 0, "Wall");
    EXPECT_GT(extent.Width, 0);
    EXPECT_GT(extent.Height, 0);
    EXPECT_EQ(0u, atlas.GlyphCount());
    EXPECT_EQ(0u, atlas.TextureName());
    // Drawing needs the context: nothing happens, nothing is allocated.
    atlas.DrawText(0, 0, "Wall", "DejaVu Sans", -12, 0, clBlack, 0);
    EXPECT_EQ(0u, atlas.GlyphCount());
    atlas.ForgetTexture();
    EXPECT_EQ(0u, atlas.TextureName());
}

TEST(GLGlyphAtlasTest, BytesThatStartNoWellFormedSequenceAreCharactersOfTheirOwn)
{
    TGLGlyphAtlas atlas;
    const auto width = [&](const std::string& text) {
        return atlas.MeasureText("DejaVu Sans", -16, 0, text).Width;
    };
    const auto sumOf = [&](std::initializer_list<const char*> characters) {
        int32_t sum = 0;
        for (const char* c : characters)
            sum += width(c);
        return sum;
    };
    // Well-formed sequences of two, three and four bytes are one character.
    EXPECT_EQ(sumOf({"\u00E9", "\u20AC", "\U0001D11E"}), width("\u00E9\u20AC\U0001D11E"));
    // Cut short, overlong, a surrogate, a stray continuation byte: each byte
    // is the character of its value (Latin-1).
    EXPECT_EQ(sumOf({"\u00E2", "\u0082", "A"}), width("\xE2\x82" "A"));
    EXPECT_EQ(sumOf({"\u00C1", "\u00BF"}), width("\xC1\xBF"));
    EXPECT_EQ(sumOf({"\u00ED", "\u00A0", "\u0080"}), width("\xED\xA0\x80"));
    EXPECT_EQ(sumOf({"\u00A9", "W"}), width("\xA9W"));
}

TEST(GLGlyphAtlasTest, AscentIsThatOfTheRequestedHeight)
{
    TGLGlyphAtlas atlas;
    const int32_t small = atlas.Ascent("DejaVu Sans", -11, 0);
    const int32_t large = atlas.Ascent("DejaVu Sans", -44, 0);
    EXPECT_GT(small, 0);
    EXPECT_LE(small, atlas.MeasureText("DejaVu Sans", -11, 0, "M").Height);
    // Not snapped: four times the height, about four times the ascent.
    EXPECT_NEAR(4.0 * small, large, 4.0);
}

} // namespace
} // namespace ordax
