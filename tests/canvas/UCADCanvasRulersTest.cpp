// The rulers painted into an image by a canvas that is never shown: ticks and
// labels where the coordinates resolve them, an empty band where they do not.

#include "canvas/UCADCanvas.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <string>

namespace ordax {
namespace {

struct TRulerCase {
    const char* Name;
    double Left, Bottom, PixelsPerUnit;
    bool Ticks;
};

class CanvasRulers : public testing::TestWithParam<TRulerCase> {};

// Black marks (ticks and labels) in the bottom band of a white ruler.
int MarksInBottomBand(TCADCanvas& canvas)
{
    QImage image(canvas.width(), canvas.height(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        canvas.DrawRulers(painter);
    }
    const int r = canvas.RulerSize();
    int marks = 0;
    for (int y = image.height() - r + 1; y < image.height(); ++y)
        for (int x = r + 1; x < image.width(); ++x)
            marks += qGray(image.pixel(x, y)) < 64 ? 1 : 0;
    return marks;
}

TEST_P(CanvasRulers, TicksWhereTheCoordinatesResolveThem)
{
    const TRulerCase& c = GetParam();
    TCADCanvas canvas;
    canvas.resize(400, 300);
    canvas.SetRulerVisible(true);
    canvas.RulerColor = 0xFFFFFF;
    canvas.RulerTextColor = 0x000000;
    canvas.View.Left = c.Left;
    canvas.View.Right = c.Left + 400.0 / c.PixelsPerUnit;
    canvas.View.Bottom = c.Bottom;
    canvas.View.Top = c.Bottom + 300.0 / c.PixelsPerUnit;
    canvas.View.ScaleX = canvas.View.ScaleY = c.PixelsPerUnit;
    const int marks = MarksInBottomBand(canvas);
    if (c.Ticks)
        EXPECT_GT(marks, 20);
    else
        EXPECT_EQ(marks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    CADCanvasRulers, CanvasRulers,
    testing::Values(TRulerCase{"NearTheOrigin", 0.0, 0.0, 10.0, true},
                    TRulerCase{"SurveyCoordinates", 5e6, 2e6, 10.0, true},
                    TRulerCase{"SurveyCoordinatesAtTheLargestWheelZoom", 5e6, 2e6, MaxWheelZoomScale, true},
                    // Neighbouring ticks a fifth of a nanometre apart at 5e6 are not
                    // doubles apart: nothing is drawn, and drawing ends.
                    TRulerCase{"SurveyCoordinatesAtDeepZoom", 5e6, 2e6, 1e11, false},
                    TRulerCase{"FarOutAtOnePixelPerUnit", 1e18, 1e18, 1.0, false}),
    [](const testing::TestParamInfo<TRulerCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace ordax
