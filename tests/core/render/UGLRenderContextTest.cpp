#include "core/render/UGLRenderContext.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace ordax {
namespace {

constexpr double Pi = std::numbers::pi;

struct TRecorded {
    std::vector<std::array<int32_t, 4>> Segments;
    std::vector<std::array<int32_t, 5>> TextBoxes;
};

class TRecordingPicker : public TPickRecorder {
public:
    TRecorded Seen;
    void AddSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override
    {
        Seen.Segments.push_back({x1, y1, x2, y2});
    }
    void AddTextBox(int32_t x, int32_t y, int32_t width, int32_t height, int32_t orientation) override
    {
        Seen.TextBoxes.push_back({x, y, width, height, orientation});
    }
};

// Twice the signed area of the triangles that ear clipping produced.
int64_t DoubledTriangleArea(std::span<const TPoint> points, const std::vector<int32_t>& triangles)
{
    int64_t sum = 0;
    for (size_t k = 0; k + 2 < triangles.size(); k += 3) {
        const TPoint& a = points[triangles[k]];
        const TPoint& b = points[triangles[k + 1]];
        const TPoint& c = points[triangles[k + 2]];
        sum += std::abs(int64_t(b.X - a.X) * (c.Y - a.Y) - int64_t(b.Y - a.Y) * (c.X - a.X));
    }
    return sum;
}

struct TEarClipCase {
    const char* Name;
    std::vector<TPoint> Points;
    size_t Triangles;
    int64_t DoubledArea;
};

class EarClipTrianglesTest : public ::testing::TestWithParam<TEarClipCase> {};

TEST_P(EarClipTrianglesTest, CoversThePolygonWithoutOverlap)
{
    const TEarClipCase& c = GetParam();
    const std::vector<int32_t> triangles = EarClipTriangles(c.Points);
    ASSERT_EQ(c.Triangles * 3, triangles.size());
    for (const int32_t index : triangles) {
        EXPECT_GE(index, 0);
        EXPECT_LT(index, int32_t(c.Points.size()));
    }
    EXPECT_EQ(c.DoubledArea, DoubledTriangleArea(c.Points, triangles));
}

INSTANTIATE_TEST_SUITE_P(
    Polygons, EarClipTrianglesTest,
    ::testing::Values(
        TEarClipCase{"TooFewPoints", {{0, 0}, {10, 0}}, 0, 0},
        TEarClipCase{"Triangle", {{0, 0}, {10, 0}, {0, 10}}, 1, 100},
        TEarClipCase{"Square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 2, 200},
        TEarClipCase{"SquareOtherWayRound", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 2, 200},
        // 20 x 20 with the 10 x 10 top-right quarter cut away: area 300.
        TEarClipCase{"LShape", {{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}, {0, 20}}, 4, 600},
        // Here the first candidate's diagonal runs through the inner corner
        // (10, 10); a triangle over the notch must not pass for an ear.
        TEarClipCase{"LShapeOtherWayRound", {{0, 20}, {20, 20}, {20, 10}, {10, 10}, {10, 0}, {0, 0}}, 4, 600},
        // Columns 10 wide of heights 30, 20 and 10: area 600.
        TEarClipCase{"Staircase",
                     {{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}, {30, 20}, {30, 30}, {0, 30}}, 6, 1200},
        // A square with an extra corner in the middle of one side.
        TEarClipCase{"CollinearCorner", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, 3, 200},
        // Concave arrow head whose reflex corner (5, 4) hides inside the
        // first candidate triangle.
        TEarClipCase{"Arrowhead", {{0, 0}, {5, 4}, {10, 0}, {5, 10}}, 2, 60}),
    [](const ::testing::TestParamInfo<TEarClipCase>& info) { return std::string(info.param.Name); });

TEST(EarClipTrianglesTest, SelfIntersectingAndDegenerateOnesEndWithoutHanging)
{
    // A bow-tie: each lobe is 10 wide and 5 deep.
    const std::vector<TPoint> bowTie{{0, 0}, {10, 10}, {10, 0}, {0, 10}};
    const std::vector<int32_t> tie = EarClipTriangles(bowTie);
    EXPECT_GE(tie.size(), 3u);
    EXPECT_LE(tie.size(), 6u);

    // All corners on one line: no ear at all, only the last triangle.
    const std::vector<TPoint> line{{0, 0}, {5, 0}, {10, 0}, {15, 0}, {20, 0}};
    const std::vector<int32_t> flat = EarClipTriangles(line);
    EXPECT_EQ(3u, flat.size());
    EXPECT_EQ(0, DoubledTriangleArea(line, flat));
}

TEST(ArcTessellationTest, SegmentsFollowTheSweep)
{
    EXPECT_EQ(12, ArcSegmentCount(48, Pi / 2.0));
    EXPECT_EQ(48, ArcSegmentCount(48, 2.0 * Pi));
    EXPECT_EQ(4, ArcSegmentCount(48, 0.01));
    EXPECT_EQ(4, ArcSegmentCount(4, 2.0 * Pi));
    EXPECT_EQ(90, ArcSegmentCount(360, Pi / 2.0));

    EXPECT_DOUBLE_EQ(2.0 * Pi, ArcSweep(1.0, 1.0));
    EXPECT_DOUBLE_EQ(Pi / 2.0, ArcSweep(0.0, Pi / 2.0));
    EXPECT_NEAR(3.0 * Pi / 2.0, ArcSweep(Pi / 2.0, 0.0), 1e-12);
}

TEST(GLRCTest, StartsActiveWithDefaults)
{
    TGLRC rc;
    EXPECT_EQ(glrcActive, rc.Mode());
    EXPECT_EQ(nullptr, rc.FallbackCanvas());
    EXPECT_EQ(nullptr, rc.GetMeasureCanvas());
    EXPECT_EQ(255, rc.Alpha);
    EXPECT_EQ(48, rc.CircleSegments());
    EXPECT_FLOAT_EQ(1.0f, rc.LineWidth());
    EXPECT_TRUE(rc.LineVertices().empty());
    EXPECT_TRUE(rc.PointVertices().empty());
    EXPECT_TRUE(rc.DeferredTexts().empty());
    EXPECT_TRUE(rc.IsOpenGL());
    EXPECT_FALSE(rc.IsSuspended());
    EXPECT_EQ(0u, rc.GlyphAtlas().GlyphCount());

    rc.SetCircleSegments(2);
    EXPECT_EQ(4, rc.CircleSegments());
    rc.SetCircleSegments(215);
    EXPECT_EQ(215, rc.CircleSegments());
}

TEST(GLRCTest, BatchesSegmentsOfOneWidthWhateverTheirColour)
{
    TGLRC rc;
    rc.BeginFrame(glrcActive, nullptr);
    rc.Pen().Color = 0x0000FF;
    rc.Alpha = 100;
    rc.Depth = 0.25f;
    rc.MoveTo(1, 2);
    rc.LineTo(3, 4);
    rc.Pen().Color = 0xFF0000;
    rc.LineTo(5, 6);
    const std::vector<TBatchVertex>& lines = rc.LineVertices();
    ASSERT_EQ(4u, lines.size());
    EXPECT_FLOAT_EQ(1.0f, lines[0].X);
    EXPECT_FLOAT_EQ(2.0f, lines[0].Y);
    EXPECT_FLOAT_EQ(0.25f, lines[0].Z);
    EXPECT_FLOAT_EQ(3.0f, lines[2].X);
    EXPECT_FLOAT_EQ(6.0f, lines[3].Y);
    EXPECT_EQ(255, lines[0].R);
    EXPECT_EQ(0, lines[0].B);
    EXPECT_EQ(0, lines[2].R);
    EXPECT_EQ(255, lines[2].B);
    EXPECT_EQ(100, lines[3].A);
    EXPECT_EQ(5, rc.LastPoint().X);

    // Pixels are opaque whatever the context's alpha.
    rc.SetPixel(7, 8, 0x00FF00);
    ASSERT_EQ(1u, rc.PointVertices().size());
    EXPECT_EQ(255, rc.PointVertices()[0].G);
    EXPECT_EQ(255, rc.PointVertices()[0].A);

    // Another width flushes what is batched first.
    rc.Pen().Width = 3;
    rc.LineTo(9, 9);
    EXPECT_EQ(2u, rc.LineVertices().size());
    EXPECT_TRUE(rc.PointVertices().empty());
    EXPECT_FLOAT_EQ(3.0f, rc.LineWidth());

    // A new frame empties the batches and resets depth and width.
    rc.BeginFrame(glrcActive, nullptr);
    EXPECT_TRUE(rc.LineVertices().empty());
    EXPECT_FLOAT_EQ(1.0f, rc.LineWidth());
    EXPECT_FLOAT_EQ(0.0f, rc.Depth);
}

TEST(GLRCTest, ProjectedPolylineKeepsEachDepthAndReportsNothing)
{
    TGLRC rc;
    TRecordingPicker picker;
    rc.PickRecorder = &picker;
    const std::vector<TProjectedPoint> points{{0, 0, 0.1f}, {10, 0, 0.2f}, {10, 10, 0.3f}};
    rc.PolylinePts(points, 3);
    const std::vector<TBatchVertex>& lines = rc.LineVertices();
    ASSERT_EQ(4u, lines.size());
    EXPECT_FLOAT_EQ(0.1f, lines[0].Z);
    EXPECT_FLOAT_EQ(0.2f, lines[1].Z);
    EXPECT_FLOAT_EQ(0.2f, lines[2].Z);
    EXPECT_FLOAT_EQ(0.3f, lines[3].Z);
    // A count beyond the points is held to them; one point draws nothing.
    rc.PolylinePts(points, 1);
    rc.PolylinePts(points, 99);
    EXPECT_EQ(8u, rc.LineVertices().size());
    EXPECT_TRUE(picker.Seen.Segments.empty());
}

TEST(GLRCTest, ReportsLinesRectanglesAndTextToThePickRecorder)
{
    TGLRC rc;
    TRecordingPicker picker;
    rc.PickRecorder = &picker;
    rc.MoveTo(1, 1);
    rc.LineTo(5, 1);
    const std::vector<TPoint> polyline{{0, 0}, {3, 0}, {3, 3}};
    rc.Polyline(polyline);
    rc.Font().Name = "DejaVu Sans";
    rc.Font().Height = -12;
    rc.Font().Orientation = 450;
    rc.TextOut(20, 30, "Hi");
    rc.TextOut(20, 30, "");
    const std::vector<std::array<int32_t, 4>> expected{{1, 1, 5, 1}, {0, 0, 3, 0}, {3, 0, 3, 3}};
    EXPECT_EQ(expected, picker.Seen.Segments);
    ASSERT_EQ(1u, picker.Seen.TextBoxes.size());
    const std::array<int32_t, 5> box{20, 30, rc.TextWidth("Hi"), rc.TextHeight("Hi"), 450};
    EXPECT_EQ(box, picker.Seen.TextBoxes[0]);
    EXPECT_GT(box[2], 0);
    // Both texts wait for the end of the frame.
    ASSERT_EQ(2u, rc.DeferredTexts().size());
    EXPECT_EQ("Hi", rc.DeferredTexts()[0].Text);
    EXPECT_EQ(450, rc.DeferredTexts()[0].Orientation);
    EXPECT_FALSE(rc.DeferredTexts()[0].Scaled);

    picker.Seen = {};
    rc.Rectangle(0, 0, 4, 2);
    const std::vector<std::array<int32_t, 4>> rectangle{{0, 0, 4, 0}, {4, 0, 4, 2}, {4, 2, 0, 2}, {0, 2, 0, 0}};
    EXPECT_EQ(rectangle, picker.Seen.Segments);
}

TEST(GLRCTest, ScaledTextWaitsWithItsMatrix)
{
    TGLRC rc;
    rc.Font().Name = "DejaVu Sans";
    rc.Font().Color = 0x123456;
    const TAffineMatrix2D matrix{0.0, 1.0, -1.0, 0.0, 40.0, 50.0};
    rc.DrawScaledText("Abc", matrix);
    ASSERT_EQ(1u, rc.DeferredTexts().size());
    const TDeferredText& text = rc.DeferredTexts()[0];
    EXPECT_TRUE(text.Scaled);
    EXPECT_EQ(0, text.X);
    EXPECT_EQ(0, text.Orientation);
    EXPECT_EQ(0x123456, text.Color);
    EXPECT_DOUBLE_EQ(-1.0, text.Matrix.M21);
    EXPECT_DOUBLE_EQ(50.0, text.Matrix.TY);
    // A new frame keeps text that is still waiting.
    rc.BeginFrame(glrcActive, nullptr);
    EXPECT_EQ(1u, rc.DeferredTexts().size());
}

class GLRCSuspendedTest : public ::testing::Test {
protected:
    GLRCSuspendedTest() : Image(120, 60, QImage::Format_RGB32), Painter(&Image), Canvas(Painter)
    {
        Image.fill(Qt::white);
        Rc.Font().Name = "DejaVu Sans";
        Rc.Font().Height = -16;
        Rc.Font().Color = clBlack;
        Rc.PickRecorder = &Picker;
    }

    bool AnyInk()
    {
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x)
                if (Image.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    }

    QImage Image;
    QPainter Painter;
    TCanvas Canvas;
    TGLRC Rc;
    TRecordingPicker Picker;
};

TEST_F(GLRCSuspendedTest, TextAndMeasurementGoToTheFallbackCanvas)
{
    Rc.BeginFrame(glrcSuspended, &Canvas);
    EXPECT_TRUE(Rc.IsSuspended());
    EXPECT_EQ(&Canvas, Rc.GetMeasureCanvas());
    Rc.Brush().Style = TBrushStyle::bsClear;
    Rc.TextOut(5, 5, "Hi");
    EXPECT_TRUE(AnyInk());
    EXPECT_TRUE(Rc.DeferredTexts().empty());
    EXPECT_TRUE(Picker.Seen.TextBoxes.empty());
    EXPECT_EQ(TBrushStyle::bsClear, Canvas.Brush().Style);

    // The canvas takes the context's font: its measurements are the canvas's.
    EXPECT_EQ(-16, Canvas.Font().Height);
    EXPECT_EQ(Canvas.TextWidth("Wide text"), Rc.TextWidth("Wide text"));
    EXPECT_EQ(Canvas.TextHeight("Wide text"), Rc.TextHeight("Wide text"));
    EXPECT_EQ(CanvasTextAscent(&Canvas), Rc.GetTextAscent());
    EXPECT_GT(Rc.GetTextAscent(), 0);

    // A change of colour alone is not carried over; one of height is, with
    // the colour.
    Rc.Font().Color = 0x0000FF;
    Rc.TextWidth("x");
    EXPECT_EQ(clBlack, Canvas.Font().Color);
    Rc.Font().Height = -20;
    Rc.TextWidth("x");
    EXPECT_EQ(0x0000FF, Canvas.Font().Color);

    // A solid brush fills the text's cell on the canvas.
    Image.fill(Qt::white);
    Rc.Brush().Style = TBrushStyle::bsSolid;
    Rc.Brush().Color = 0x00FF00;
    Rc.TextOut(0, 0, "Hi");
    EXPECT_EQ(qRgb(0, 255, 0), Image.pixel(0, 0));
}

TEST_F(GLRCSuspendedTest, VectorPrimitivesAreDroppedAndImagesReachTheCanvas)
{
    Rc.BeginFrame(glrcSuspended, &Canvas);
    Rc.MoveTo(0, 0);
    Rc.LineTo(50, 50);
    Rc.SetPixel(3, 3, clBlack);
    const std::vector<TPoint> points{{0, 0}, {40, 0}, {40, 40}};
    Rc.Polyline(points);
    Rc.Polygon(points);
    Rc.Rectangle(0, 0, 10, 10);
    Rc.FillRect(TRect{0, 0, 10, 10});
    Rc.Ellipse(0, 0, 20, 20);
    Rc.Arc(0, 0, 20, 20, 20, 10, 20, 10);
    EXPECT_TRUE(Rc.LineVertices().empty());
    EXPECT_TRUE(Rc.PointVertices().empty());
    EXPECT_TRUE(Picker.Seen.Segments.empty());
    EXPECT_FALSE(AnyInk());

    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    Rc.DrawGraphic(TRect{10, 10, 20, 20}, red, 0);
    EXPECT_FALSE(AnyInk());
    Rc.DrawGraphic(TRect{10, 10, 20, 20}, red, 255);
    EXPECT_EQ(qRgb(255, 0, 0), Image.pixel(15, 15));
    Rc.DrawBitmapAlpha(TRect{30, 10, 40, 20}, red, TRect{0, 0, 0, 4}, 255);
    EXPECT_EQ(qRgb(255, 255, 255), Image.pixel(35, 15));
    Rc.DrawBitmapAlpha(TRect{30, 10, 40, 20}, red, TRect{0, 0, 4, 4}, 255);
    EXPECT_EQ(qRgb(255, 0, 0), Image.pixel(35, 15));

    // Scaled text falls back to plain text at the matrix's origin.
    Image.fill(Qt::white);
    Rc.Brush().Style = TBrushStyle::bsClear;
    Rc.DrawScaledText("Hi", TAffineMatrix2D{1, 0, 0, 1, 60, 20});
    EXPECT_TRUE(AnyInk());
    EXPECT_TRUE(Rc.DeferredTexts().empty());
}

TEST_F(GLRCSuspendedTest, WithoutFallbackCanvasEverythingIsSilent)
{
    Rc.BeginFrame(glrcSuspended, nullptr);
    Rc.TextOut(0, 0, "Hi");
    Rc.DrawScaledText("Hi", TAffineMatrix2D{});
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    Rc.DrawGraphic(TRect{0, 0, 10, 10}, red, 255);
    EXPECT_EQ(0, Rc.TextWidth("Hi"));
    EXPECT_EQ(0, Rc.TextHeight("Hi"));
    EXPECT_EQ(0, Rc.GetTextAscent());
    EXPECT_TRUE(Rc.DeferredTexts().empty());
    EXPECT_TRUE(Picker.Seen.TextBoxes.empty());
    EXPECT_FALSE(AnyInk());
}

} // namespace
} // namespace ordax
