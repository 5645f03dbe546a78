// The preview picture of a painted view: its size follows the view's
// proportions within 256 by 192, and it shows the drawing.

#include "canvas/UCADCanvas.h"

#include "core/render/UGraphics.h"
#include "entities/basic/UCADLine.h"
#include "tests/support/GLTestDisplay.h"

#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace ordax {
namespace {

class CADCanvasThumbnailGL : public test::OpenGLTest {};

int32_t PixelsOtherThan(const QImage& picture, QRgb background)
{
    int32_t count = 0;
    for (int32_t y = 0; y < picture.height(); ++y)
        for (int32_t x = 0; x < picture.width(); ++x)
            count += picture.pixel(x, y) != background ? 1 : 0;
    return count;
}

TEST_F(CADCanvasThumbnailGL, PaintedViewGivesAScaledPictureOfTheDrawing)
{
    struct TCase {
        int32_t ViewWidth, ViewHeight, Width, Height;
    };
    for (const TCase c : {TCase{1000, 500, 256, 128}, TCase{400, 600, 128, 192}}) {
        SCOPED_TRACE(c.ViewWidth);
        TCADCanvas canvas;
        canvas.AddObject(std::make_unique<TCADLine>(&canvas, TPoint3D{2500000.0, 5200000.0, 0.0},
                                                    TPoint3D{2500100.0, 5200100.0, 0.0}));
        canvas.resize(c.ViewWidth, c.ViewHeight);
        canvas.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
        QCoreApplication::processEvents();
        ASSERT_EQ(canvas.width(), c.ViewWidth);
        ASSERT_EQ(canvas.height(), c.ViewHeight);
        canvas.ZoomExtents();
        canvas.grabFramebuffer();

        const QImage picture = canvas.RenderThumbnail(256, 192);
        EXPECT_EQ(picture.size(), QSize(c.Width, c.Height));
        // The diagonal line crosses the picture.
        EXPECT_GT(PixelsOtherThan(picture, ToQColor(canvas.BackgroundColor()).rgb()), c.Height / 2);
    }
}

} // namespace
} // namespace ordax
