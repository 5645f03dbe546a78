// The paper sheet of a shown layout canvas, read back from its frame buffer.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "support/GLTestDisplay.h"
#include "support/LayoutCanvasTesting.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace ordax {
namespace {

class CanvasPaperSheetGL : public test::OpenGLTest {};

bool IsGrey(QRgb p) { return qRed(p) > 90 && qRed(p) < 200 && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p); }

TEST_F(CanvasPaperSheetGL, ALayoutCanvasShowsItsPaperAndPrintableArea)
{
    test::TA4LayoutCanvases canvases;
    TCADCanvas* paper = canvases.Paper.get();

    ASSERT_TRUE(canvases.ShowPaper());
    const QImage frame = paper->grabFramebuffer();

    TViewportParams vp;
    paper->GetViewParams(vp);
    const auto pixel = [&](double x, double y) {
        const TPoint p = WorldToScreen(TPoint3D{x, y, 0.0}, vp);
        return frame.pixel(p.X, p.Y);
    };
    EXPECT_EQ(pixel(150, 105), qRgb(255, 255, 255)); // the sheet (297 x 210)
    EXPECT_NE(pixel(-30, 105), qRgb(255, 255, 255)); // beside it
    EXPECT_NE(pixel(150, 240), qRgb(255, 255, 255)); // above it
    // The dashed printable area's left edge, 10 units in.
    const TPoint edge = WorldToScreen(TPoint3D{10, 0, 0}, vp);
    int grey = 0;
    for (int y = 60; y < 200; ++y)
        for (int dx = -1; dx <= 1; ++dx)
            grey += IsGrey(frame.pixel(edge.X + dx, y)) ? 1 : 0;
    EXPECT_GT(grey, 40);

}

} // namespace
} // namespace ordax
