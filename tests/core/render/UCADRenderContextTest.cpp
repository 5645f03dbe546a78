#include "core/render/UCADRenderContext.h"

#include "core/text/UGLGlyphAtlas.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace ordax {
namespace {

constexpr TColor Red = 0x0000FF;
constexpr TColor Blue = 0xFF0000;
constexpr TColor FieldGrey = 0x808080;

struct TSegment {
    int32_t X1, Y1, X2, Y2;
    bool operator==(const TSegment&) const = default;
};

struct TTextBox {
    int32_t X, Y, Width, Height, Orientation;
    bool operator==(const TTextBox&) const = default;
};

class TRecorder : public TPickRecorder {
public:
    std::vector<TSegment> Segments;
    std::vector<TTextBox> Boxes;
    void AddSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override
    {
        Segments.push_back({x1, y1, x2, y2});
    }
    void AddTextBox(int32_t x, int32_t y, int32_t width, int32_t height, int32_t orientation) override
    {
        Boxes.push_back({x, y, width, height, orientation});
    }
};

// The pixel box that holds every pixel differing from the background.
struct TInk {
    int Count = 0;
    int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
};

class CanvasRCTest : public ::testing::Test {
protected:
    CanvasRCTest() : Image(120, 100, QImage::Format_ARGB32)
    {
        Image.fill(Qt::white);
        Painter.begin(&Image);
    }

    // The colour of a pixel as a TColor, once everything drawn has landed.
    TColor Pixel(int x, int y)
    {
        const QRgb p = Image.pixel(x, y);
        return TColor(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
    }

    bool IsInk(int x, int y) { return Pixel(x, y) != clWhite; }

    TInk Ink()
    {
        TInk ink;
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x)
                if (IsInk(x, y)) {
                    ++ink.Count;
                    ink.Left = std::min(ink.Left, x);
                    ink.Top = std::min(ink.Top, y);
                    ink.Right = std::max(ink.Right, x);
                    ink.Bottom = std::max(ink.Bottom, y);
                }
        return ink;
    }

    QImage Image;
    QPainter Painter;
    TCanvas Canvas{Painter};
    TCanvasRC RC{Canvas};
    TRecorder Recorder;
};

TEST_F(CanvasRCTest, LineLandsOnItsPixels)
{
    RC.Pen().Color = clBlack;
    RC.MoveTo(10, 10);
    RC.LineTo(50, 10);
    RC.LineTo(50, 40);
    for (int x = 10; x < 50; ++x)
        EXPECT_EQ(clBlack, Pixel(x, 10)) << x;
    for (int y = 10; y < 40; ++y)
        EXPECT_EQ(clBlack, Pixel(50, y)) << y;
    EXPECT_EQ(clWhite, Pixel(30, 9));
    EXPECT_EQ(clWhite, Pixel(30, 11));
    EXPECT_EQ(clWhite, Pixel(9, 10));
    const TInk ink = Ink();
    EXPECT_EQ(10, ink.Left);
    EXPECT_EQ(10, ink.Top);
    EXPECT_EQ(50, ink.Right);
    EXPECT_EQ(40, ink.Bottom);
}

TEST_F(CanvasRCTest, PenWidthAndStyle)
{
    RC.Pen().Width = 5;
    RC.MoveTo(10, 20);
    RC.LineTo(100, 20);
    for (int y = 18; y <= 22; ++y)
        EXPECT_EQ(clBlack, Pixel(50, y)) << y;
    EXPECT_EQ(clWhite, Pixel(50, 16));
    EXPECT_EQ(clWhite, Pixel(50, 24));

    RC.Pen().Width = 1;
    RC.Pen().Style = TPenStyle::psDash;
    RC.MoveTo(10, 60);
    RC.LineTo(110, 60);
    int inked = 0;
    for (int x = 10; x < 110; ++x)
        inked += IsInk(x, 60) ? 1 : 0;
    EXPECT_GT(inked, 20);
    EXPECT_LT(inked, 90);

    const int before = Ink().Count;
    RC.Pen().Style = TPenStyle::psClear;
    RC.MoveTo(10, 80);
    RC.LineTo(110, 80);
    EXPECT_EQ(before, Ink().Count);
}

TEST_F(CanvasRCTest, FilledPolygonCoversItsInside)
{
    // An L shape: the notch stays empty, the arms are filled, the outline is
    // the pen's.
    RC.Brush().Color = Red;
    const TPointArray shape{{10, 10}, {30, 10}, {30, 40}, {60, 40}, {60, 60}, {10, 60}};
    RC.Polygon(shape);
    EXPECT_EQ(Red, Pixel(20, 20));
    EXPECT_EQ(Red, Pixel(50, 50));
    EXPECT_EQ(clWhite, Pixel(45, 25));
    EXPECT_EQ(clBlack, Pixel(10, 35));
    EXPECT_EQ(clBlack, Pixel(45, 40));
    EXPECT_EQ(clWhite, Pixel(65, 50));
}

TEST_F(CanvasRCTest, PolygonFillsByNonZeroWinding)
{
    // The centre of a five-pointed star is wound twice: filled under the
    // non-zero rule, empty under even-odd.
    RC.Pen().Style = TPenStyle::psClear;
    RC.Brush().Color = Blue;
    const TPointArray star{{60, 5}, {85, 90}, {15, 35}, {105, 35}, {35, 90}};
    RC.Polygon(star);
    EXPECT_EQ(Blue, Pixel(60, 50));
    EXPECT_EQ(clWhite, Pixel(5, 95));
}

TEST_F(CanvasRCTest, BrushStyles)
{
    struct TCase {
        TBrushStyle Style;
        int Left;
    };
    // Each style fills its own 20 x 20 square with the outline off.
    RC.Pen().Style = TPenStyle::psClear;
    RC.Brush().Color = Red;
    const TCase cases[] = {{TBrushStyle::bsSolid, 0},
                           {TBrushStyle::bsClear, 25},
                           {TBrushStyle::bsHorizontal, 50},
                           {TBrushStyle::bsDiagCross, 75}};
    for (const TCase& c : cases) {
        RC.Brush().Style = c.Style;
        RC.Rectangle(c.Left, 0, c.Left + 20, 20);
    }
    auto count = [this](int left, TColor color) {
        int n = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = left; x < left + 20; ++x)
                n += Pixel(x, y) == color ? 1 : 0;
        return n;
    };
    EXPECT_EQ(400, count(0, Red));
    EXPECT_EQ(400, count(25, clWhite));
    // A hatch fills whole rows and leaves the rows between them empty.
    const int hatched = count(50, Red);
    EXPECT_GT(hatched, 0);
    EXPECT_LT(hatched, 400);
    EXPECT_EQ(0, hatched % 20);
    const int crossed = count(75, Red);
    EXPECT_GT(crossed, 0);
    EXPECT_LT(crossed, 400);
}

TEST_F(CanvasRCTest, RectanglesExcludeTheirRightAndBottomEdge)
{
    RC.Brush().Color = Red;
    RC.Rectangle(10, 10, 20, 20);
    EXPECT_EQ(clBlack, Pixel(10, 10));
    EXPECT_EQ(clBlack, Pixel(19, 19));
    EXPECT_EQ(Red, Pixel(15, 15));
    EXPECT_EQ(clWhite, Pixel(20, 15));
    EXPECT_EQ(clWhite, Pixel(15, 20));

    RC.Brush().Color = Blue;
    RC.FillRect(TRect{30, 10, 40, 20});
    EXPECT_EQ(Blue, Pixel(30, 10));
    EXPECT_EQ(Blue, Pixel(39, 19));
    EXPECT_EQ(clWhite, Pixel(40, 19));
    EXPECT_EQ(clWhite, Pixel(39, 20));

    RC.Ellipse(50, 10, 90, 50);
    EXPECT_EQ(Blue, Pixel(70, 30));
    EXPECT_EQ(clBlack, Pixel(70, 10));
    EXPECT_EQ(clWhite, Pixel(52, 12));
    EXPECT_EQ(clWhite, Pixel(70, 50));

    RC.SetPixel(5, 90, Red);
    EXPECT_EQ(Red, Pixel(5, 90));
}

TEST_F(CanvasRCTest, ArcRunsCounterClockwiseFromStartRayToEndRay)
{
    auto inkNear = [this](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (IsInk(x + dx, y + dy))
                    return true;
        return false;
    };
    // Circle of radius 20 about (30, 30); from the right ray to the top ray.
    RC.Arc(10, 10, 50, 50, 60, 30, 30, 0);
    EXPECT_TRUE(inkNear(44, 16));
    EXPECT_FALSE(inkNear(16, 16));
    EXPECT_FALSE(inkNear(44, 44));
    // Equal rays give the whole ellipse.
    RC.Arc(60, 10, 100, 50, 110, 30, 110, 30);
    EXPECT_TRUE(inkNear(66, 16));
    EXPECT_TRUE(inkNear(94, 44));
}

TEST_F(CanvasRCTest, TextLandsWherePlaced)
{
    RC.Font().Height = -16;
    RC.Font().Color = Red;
    RC.Brush().Style = TBrushStyle::bsClear;
    RC.TextOut(20, 30, "Hello");
    const int32_t width = RC.TextWidth("Hello");
    const int32_t height = RC.TextHeight("Hello");
    ASSERT_GT(width, 20);
    ASSERT_GE(height, 16);
    const TInk ink = Ink();
    ASSERT_GT(ink.Count, 20);
    EXPECT_GE(ink.Left, 20);
    EXPECT_LE(ink.Left, 22);
    EXPECT_GE(ink.Top, 30);
    EXPECT_LT(ink.Right, 20 + width);
    EXPECT_LT(ink.Bottom, 30 + height);
    // The ink is the font's colour: red, shaded by antialiasing.
    bool reddest = false;
    for (int y = ink.Top; y <= ink.Bottom; ++y)
        for (int x = ink.Left; x <= ink.Right; ++x)
            reddest = reddest || Pixel(x, y) == Red;
    EXPECT_TRUE(reddest);
}

TEST_F(CanvasRCTest, OpaqueBrushFillsTheTextCell)
{
    RC.Font().Height = -16;
    RC.Brush().Color = Blue;
    RC.TextOut(10, 10, "ab");
    const int32_t width = RC.TextWidth("ab");
    const int32_t height = RC.TextHeight("ab");
    EXPECT_EQ(Blue, Pixel(10, 10));
    EXPECT_EQ(Blue, Pixel(10 + width - 1, 10 + height - 1));
    EXPECT_EQ(clWhite, Pixel(10 + width, 10));
    EXPECT_EQ(clWhite, Pixel(10, 10 + height));
}

TEST_F(CanvasRCTest, ScaledTextTurnsWithItsMatrix)
{
    RC.PickRecorder = &Recorder;
    RC.Font().Height = -16;
    RC.Brush().Style = TBrushStyle::bsClear;
    const int32_t width = RC.TextWidth("Turned");
    const int32_t height = RC.TextHeight("Turned");
    // A quarter turn about the cell's top-left corner at (40, 90): the text
    // runs upwards, its cell to the right of x = 40.
    RC.DrawScaledText("Turned", MakeRotation2D(40.0, 90.0, 90.0));
    const TInk ink = Ink();
    ASSERT_GT(ink.Count, 20);
    EXPECT_GE(ink.Left, 39);
    EXPECT_LE(ink.Right, 40 + height);
    EXPECT_GE(ink.Top, 90 - width - 1);
    EXPECT_LE(ink.Bottom, 90);
    EXPECT_GT(ink.Bottom - ink.Top, ink.Right - ink.Left);
    ASSERT_EQ(1u, Recorder.Boxes.size());
    EXPECT_EQ((TTextBox{40, 90, width, height, 900}), Recorder.Boxes[0]);
    EXPECT_EQ(0, RC.Font().Orientation);
}

TEST_F(CanvasRCTest, ScaledTextRoundsItsPlacement)
{
    RC.PickRecorder = &Recorder;
    RC.Font().Orientation = 450;
    TAffineMatrix2D m = MakeRotation2D(10.5, 11.5, -30.04);
    RC.DrawScaledText("x", m);
    ASSERT_EQ(1u, Recorder.Boxes.size());
    EXPECT_EQ(10, Recorder.Boxes[0].X);
    EXPECT_EQ(12, Recorder.Boxes[0].Y);
    EXPECT_EQ(-300, Recorder.Boxes[0].Orientation);
    EXPECT_EQ(450, RC.Font().Orientation);
}

TEST_F(CanvasRCTest, PickRecorderReceivesLinesPolylinesRectanglesAndText)
{
    RC.MoveTo(1, 2);
    RC.LineTo(3, 4); // no recorder yet: only the position moves
    RC.PickRecorder = &Recorder;
    RC.LineTo(5, 6);
    RC.MoveTo(7, 8);
    RC.LineTo(9, 10);
    RC.Polyline(TPointArray{{0, 0}, {10, 0}, {10, 10}});
    const TProjectedPointArray projected{{20, 20, 0.5f}, {30, 20, 0.25f}, {30, 30, 0.0f}};
    RC.PolylinePts(projected, 2);
    RC.Rectangle(40, 40, 50, 60);
    EXPECT_EQ((std::vector<TSegment>{{3, 4, 5, 6},
                                     {7, 8, 9, 10},
                                     {0, 0, 10, 0},
                                     {10, 0, 10, 10},
                                     {20, 20, 30, 20},
                                     {40, 40, 50, 40},
                                     {50, 40, 50, 60},
                                     {50, 60, 40, 60},
                                     {40, 60, 40, 40}}),
              Recorder.Segments);

    RC.TextOut(5, 5, "");
    EXPECT_TRUE(Recorder.Boxes.empty());
    RC.Font().Orientation = 150;
    RC.TextOut(5, 6, "Pick");
    ASSERT_EQ(1u, Recorder.Boxes.size());
    EXPECT_EQ((TTextBox{5, 6, RC.TextWidth("Pick"), RC.TextHeight("Pick"), 150}), Recorder.Boxes[0]);
}

TEST_F(CanvasRCTest, AreaPrimitivesReportNothing)
{
    RC.PickRecorder = &Recorder;
    const TPointArray triangle{{10, 10}, {40, 10}, {25, 40}};
    RC.Polygon(triangle);
    RC.PolygonPts(TProjectedPointArray{{50, 10, 0.f}, {80, 10, 0.f}, {65, 40, 0.f}}, 3);
    RC.Arc(10, 50, 40, 80, 40, 65, 25, 50);
    RC.Ellipse(50, 50, 80, 80);
    RC.FillRect(TRect{90, 10, 100, 20});
    EXPECT_TRUE(Recorder.Segments.empty());
    EXPECT_TRUE(Recorder.Boxes.empty());
    EXPECT_EQ(clBlack, Pixel(65, 10));
}

TEST_F(CanvasRCTest, ProjectedPointsDropDepthAndCount)
{
    RC.Brush().Color = Red;
    RC.Pen().Style = TPenStyle::psClear;
    const TProjectedPointArray square{{10, 10, 0.f}, {30, 10, 0.f}, {30, 30, 0.f}, {10, 30, 0.f}};
    // Three of four points: the triangle below the diagonal stays empty.
    RC.PolygonPts(square, 3);
    EXPECT_EQ(Red, Pixel(27, 13));
    EXPECT_EQ(clWhite, Pixel(13, 27));
    // A count beyond the array takes what is there.
    RC.PolygonPts(TProjectedPointArray{{50, 10, 0.f}, {70, 10, 0.f}, {70, 30, 0.f}}, 99);
    EXPECT_EQ(Red, Pixel(67, 13));
    const int before = Ink().Count;
    RC.PolygonPts(square, -1);
    EXPECT_EQ(before, Ink().Count);
}

TEST_F(CanvasRCTest, TextAscentComesFromTheCanvasFont)
{
    RC.Font().Height = -20;
    int32_t ascent = 0;
    ASSERT_TRUE(Canvas.TextAscent(ascent));
    EXPECT_EQ(ascent, RC.GetTextAscent());
    EXPECT_GT(ascent, 10);
    EXPECT_LT(ascent, RC.TextHeight("Mg"));
}

// A 2 x 2 graphic: red, green / blue, white.
QImage Quadrants(QImage::Format format)
{
    QImage graphic(2, 2, format);
    graphic.setPixel(0, 0, qRgb(255, 0, 0));
    graphic.setPixel(1, 0, qRgb(0, 255, 0));
    graphic.setPixel(0, 1, qRgb(0, 0, 255));
    graphic.setPixel(1, 1, qRgb(255, 255, 255));
    return graphic;
}

class GraphicRCTest : public CanvasRCTest {
protected:
    GraphicRCTest()
    {
        RC.Brush().Color = clBlack;
        RC.FillRect(TRect{0, 0, 120, 100});
    }
};

TEST_F(GraphicRCTest, FullAlphaStretchesAndZeroAlphaDrawsNothing)
{
    RC.DrawGraphic(TRect{0, 0, 10, 10}, Quadrants(QImage::Format_RGB32), 0);
    EXPECT_EQ(clBlack, Pixel(2, 2));
    RC.DrawGraphic(TRect{0, 0, 10, 10}, Quadrants(QImage::Format_RGB32), 255);
    EXPECT_EQ(0x0000FF, Pixel(2, 2));
    EXPECT_EQ(0x00FF00, Pixel(7, 2));
    EXPECT_EQ(0xFF0000, Pixel(2, 7));
    EXPECT_EQ(0xFFFFFF, Pixel(7, 7));
    EXPECT_EQ(clBlack, Pixel(10, 10));
    RC.DrawGraphic(TRect{20, 20, 20, 30}, Quadrants(QImage::Format_RGB32), 255);
    RC.DrawGraphic(TRect{20, 20, 30, 30}, QImage(), 255);
    EXPECT_EQ(clBlack, Pixel(20, 20));
}

TEST_F(GraphicRCTest, HalfAlphaBlendsOverTheBackdrop)
{
    RC.DrawGraphic(TRect{0, 0, 10, 10}, Quadrants(QImage::Format_RGB32), 128);
    // (255·128 + 0·127) div 255 = 128 in each lit channel.
    EXPECT_EQ(0x000080, Pixel(2, 2));
    EXPECT_EQ(0x008000, Pixel(7, 2));
    EXPECT_EQ(0x808080, Pixel(7, 7));
    EXPECT_EQ(clBlack, Pixel(10, 10));
}

TEST_F(GraphicRCTest, TransparentGraphicLeavesTheBackdropWhereItIsSeeThrough)
{
    constexpr TColor Backdrop = 0x404040;
    RC.Brush().Color = Backdrop;
    RC.FillRect(TRect{0, 0, 30, 10});
    // White as the transparent colour: the white pixel is at alpha 0.
    QImage graphic = Quadrants(QImage::Format_ARGB32);
    graphic.setPixel(1, 1, qRgba(255, 255, 255, 0));
    RC.DrawGraphic(TRect{0, 0, 10, 10}, graphic, 128);
    // Red over grey: (255·128 + 64·127) div 255 = 159, 64·127 div 255 = 31.
    EXPECT_EQ(0x1F1F9F, Pixel(2, 2));
    EXPECT_EQ(Backdrop, Pixel(7, 7));
    // The same white in an opaque graphic blends.
    RC.DrawGraphic(TRect{0, 0, 10, 10}, Quadrants(QImage::Format_RGB32), 128);
    EXPECT_EQ(0x9F9F9F, Pixel(7, 7));
    // At full alpha the see-through pixel stays unpainted too.
    RC.DrawGraphic(TRect{20, 0, 30, 10}, graphic, 255);
    EXPECT_EQ(0x0000FF, Pixel(22, 2));
    EXPECT_EQ(Backdrop, Pixel(27, 7));
}

TEST_F(GraphicRCTest, BlendFollowsThePainterTranslationAndClipsToTheImage)
{
    Painter.translate(100, 90);
    RC.DrawGraphic(TRect{0, 0, 40, 40}, Quadrants(QImage::Format_RGB32), 128);
    Painter.resetTransform();
    // Only the top-left 20 x 10 quadrant of the stretched picture is on the
    // image.
    EXPECT_EQ(0x000080, Pixel(100, 90));
    EXPECT_EQ(0x000080, Pixel(119, 99));
    EXPECT_EQ(clBlack, Pixel(99, 89));
}

TEST_F(GraphicRCTest, BitmapAlphaCopiesOrBlendsTheSourcePart)
{
    const QImage bitmap = Quadrants(QImage::Format_RGB32);
    // The green quadrant only, stretched over the destination.
    RC.DrawBitmapAlpha(TRect{0, 0, 10, 10}, bitmap, TRect{1, 0, 2, 1}, 255);
    EXPECT_EQ(0x00FF00, Pixel(0, 0));
    EXPECT_EQ(0x00FF00, Pixel(9, 9));
    RC.DrawBitmapAlpha(TRect{20, 0, 30, 10}, bitmap, TRect{0, 1, 1, 2}, 128);
    EXPECT_EQ(0x800000, Pixel(25, 5));
    // The copy switches transparency off: a see-through white pixel is white.
    QImage transparent = Quadrants(QImage::Format_ARGB32);
    transparent.setPixel(1, 1, qRgba(255, 255, 255, 0));
    RC.DrawBitmapAlpha(TRect{40, 0, 50, 10}, transparent, TRect{1, 1, 2, 2}, 128);
    EXPECT_EQ(0x808080, Pixel(45, 5));
}

TEST_F(GraphicRCTest, BitmapAlphaIgnoresEmptyRectangles)
{
    const QImage bitmap = Quadrants(QImage::Format_RGB32);
    RC.DrawBitmapAlpha(TRect{0, 0, 10, 10}, bitmap, TRect{1, 0, 1, 1}, 255);
    RC.DrawBitmapAlpha(TRect{0, 0, 10, 10}, bitmap, TRect{0, 1, 1, 1}, 128);
    RC.DrawBitmapAlpha(TRect{0, 0, 0, 10}, bitmap, TRect{0, 0, 2, 2}, 255);
    RC.DrawBitmapAlpha(TRect{0, 0, 10, 10}, bitmap, TRect{0, 0, 2, 2}, 0);
    RC.DrawBitmapAlpha(TRect{0, 0, 10, 10}, QImage(), TRect{0, 0, 2, 2}, 255);
    const TInk ink = Ink();
    EXPECT_EQ(120 * 100, ink.Count); // all still the black backdrop
    EXPECT_EQ(clBlack, Pixel(5, 5));
}

class FieldBackgroundTest : public CanvasRCTest {
protected:
    const TPointArray Box{{10, 10}, {40, 10}, {40, 30}, {10, 30}};
};

TEST_F(FieldBackgroundTest, DrawsGreyAndRestoresPenAndBrush)
{
    RC.Pen().Color = Red;
    RC.Brush().Color = Blue;
    RC.Brush().Style = TBrushStyle::bsClear;
    DrawFieldBackground(RC, Box);
    EXPECT_EQ(FieldGrey, Pixel(25, 20));
    EXPECT_EQ(FieldGrey, Pixel(10, 10));
    EXPECT_EQ(Red, RC.Pen().Color);
    EXPECT_EQ(Blue, RC.Brush().Color);
    EXPECT_EQ(TBrushStyle::bsClear, RC.Brush().Style);
}

TEST_F(FieldBackgroundTest, SkippedWhenSwitchedOffSuppressedOrDegenerate)
{
    FieldDisplayEnabled = false;
    DrawFieldBackground(RC, Box);
    FieldDisplayEnabled = true;
    {
        TFieldBackgroundSuppression pdfOutput;
        DrawFieldBackground(RC, Box);
    }
    DrawFieldBackground(RC, std::span<const TPoint>(Box).first(2));
    EXPECT_EQ(0, Ink().Count);
    DrawFieldBackground(RC, Box);
    EXPECT_EQ(FieldGrey, Pixel(25, 20));
}

TEST(FieldBackgroundSuppressionTest, RestoresThePreviousValuePerThread)
{
    EXPECT_FALSE(FieldBackgroundsSuppressed());
    {
        TFieldBackgroundSuppression outer;
        {
            TFieldBackgroundSuppression inner;
            EXPECT_TRUE(FieldBackgroundsSuppressed());
        }
        EXPECT_TRUE(FieldBackgroundsSuppressed());
        bool otherThread = true;
        std::thread([&otherThread] { otherThread = FieldBackgroundsSuppressed(); }).join();
        EXPECT_FALSE(otherThread);
    }
    EXPECT_FALSE(FieldBackgroundsSuppressed());
}

// A context with no canvas: the base behaviours stand.
class TBareContext : public TCADRenderContext {
public:
    TPen PenValue;
    TBrush BrushValue;
    TFont FontValue;
    std::vector<TPoint> LastPolygon;

    TPen& Pen() override { return PenValue; }
    TBrush& Brush() override { return BrushValue; }
    TFont& Font() override { return FontValue; }
    void MoveTo(int32_t, int32_t) override {}
    void LineTo(int32_t, int32_t) override {}
    void SetPixel(int32_t, int32_t, TColor) override {}
    void Arc(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
    void Polygon(std::span<const TPoint> points) override
    {
        LastPolygon.assign(points.begin(), points.end());
    }
    void Polyline(std::span<const TPoint>) override {}
    void FillRect(const TRect&) override {}
    void Rectangle(int32_t, int32_t, int32_t, int32_t) override {}
    void Ellipse(int32_t, int32_t, int32_t, int32_t) override {}
    void TextOut(int32_t, int32_t, const std::string&) override {}
    int32_t TextWidth(const std::string& text) override { return int32_t(text.size()) * 7; }
    int32_t TextHeight(const std::string&) override { return 20; }
};

TEST(RenderContextBaseTest, DefaultsAndEstimatedAscent)
{
    TBareContext context;
    EXPECT_FALSE(context.IsOpenGL());
    EXPECT_FALSE(context.IsSuspended());
    EXPECT_EQ(nullptr, context.GetMeasureCanvas());
    EXPECT_EQ(nullptr, context.PickRecorder);
    EXPECT_EQ(0.0f, context.Depth);
    // round(20 x 0.79) without a canvas to ask.
    EXPECT_EQ(16, context.GetTextAscent());
    context.PolygonPts(TProjectedPointArray{{1, 2, 0.5f}, {3, 4, 0.5f}}, 2);
    ASSERT_EQ(2u, context.LastPolygon.size());
    EXPECT_EQ(3, context.LastPolygon[1].X);
    EXPECT_EQ(4, context.LastPolygon[1].Y);
    // Field backgrounds go through the context's own Polygon.
    context.Pen().Color = Red;
    DrawFieldBackground(context, TPointArray{{0, 0}, {5, 0}, {5, 5}});
    EXPECT_EQ(3u, context.LastPolygon.size());
    EXPECT_EQ(Red, context.Pen().Color);
}

} // namespace
} // namespace ordax
