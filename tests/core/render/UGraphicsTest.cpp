#include "core/render/UGraphics.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

namespace ordax {
namespace {

TEST(FontTest, SizeAndHeightAreOneValueAt96PixelsPerInch)
{
    TFont font;
    font.SetSize(8); // 8 x 96 / 72 = 10.67
    EXPECT_EQ(-11, font.Height);
    EXPECT_EQ(8, font.Size());
    font.Height = -16;
    EXPECT_EQ(12, font.Size());
    font.SetSize(0);
    EXPECT_EQ(0, font.Height);
}

TEST(FontTest, NegativeHeightIsTheCharacterHeightPositiveTheCell)
{
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    TCanvas canvas(painter);
    canvas.Font().Height = -20;
    const int32_t byCharacter = canvas.TextHeight("Mg");
    // The cell holds the character height plus the internal leading.
    EXPECT_GT(byCharacter, 20);
    canvas.Font().Height = 20;
    EXPECT_NEAR(20, canvas.TextHeight("Mg"), 1);
}

TEST(CanvasTest, WithoutAnActivePainterNothingIsDrawn)
{
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter;
    TCanvas canvas(painter);
    EXPECT_FALSE(canvas.HandleAllocated());
    int32_t ascent = 0;
    EXPECT_FALSE(canvas.TextAscent(ascent));
    canvas.MoveTo(0, 0);
    canvas.LineTo(9, 9);
    canvas.TextOut(0, 0, "x");
    canvas.FillRect(TRect{0, 0, 10, 10});
    EXPECT_EQ(9, canvas.PenPos().X);
    EXPECT_EQ(qRgb(255, 255, 255), image.pixel(5, 5));
    EXPECT_EQ(0, canvas.ReadableArea().Width());
}

TEST(CanvasTest, ReadableAreaFollowsTranslationOnly)
{
    QImage image(30, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TCanvas canvas(painter);
    painter.translate(5, 4);
    const TRect area = canvas.ReadableArea();
    EXPECT_EQ(-5, area.Left);
    EXPECT_EQ(-4, area.Top);
    EXPECT_EQ(25, area.Right);
    EXPECT_EQ(16, area.Bottom);
    canvas.SetPixel(0, 0, 0x0000FF);
    EXPECT_EQ(qRgb(255, 0, 0), canvas.GrabPixels(TRect{0, 0, 1, 1}).pixel(0, 0));
    painter.scale(2, 2);
    EXPECT_EQ(0, canvas.ReadableArea().Width());
}

TEST(CanvasTest, OpaqueImageKeepsTheColourOfTransparentPixels)
{
    QImage bitmap(2, 1, QImage::Format_ARGB32);
    bitmap.setPixel(0, 0, qRgba(10, 20, 30, 0));
    bitmap.setPixel(1, 0, qRgba(40, 50, 60, 255));
    const QImage opaque = OpaqueImage(bitmap);
    EXPECT_FALSE(opaque.hasAlphaChannel());
    EXPECT_EQ(qRgb(10, 20, 30), opaque.pixel(0, 0));
    EXPECT_EQ(qRgb(40, 50, 60), opaque.pixel(1, 0));
}

} // namespace
} // namespace ordax
