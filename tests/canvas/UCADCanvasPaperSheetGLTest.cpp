// The paper sheet of a shown layout canvas, read back from its frame buffer.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "entities/paper/UCADLayout.h"
#include "support/GLTestDisplay.h"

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
    auto model = std::make_unique<TCADCanvas>();
    auto paper = std::make_unique<TCADCanvas>();
    paper->SetMasterCanvas(model.get());
    auto layout = std::make_unique<TCADLayout>(model.get(), "Layout1");
    layout->SetPaperSize(psA4, loLandscape);
    layout->PaperCanvas = paper.get();
    model->Layouts.push_back(std::move(layout));

    paper->resize(400, 300);
    paper->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(paper.get()));
    paper->SetRulerVisible(false);
    paper->View.Left = -50.0;
    paper->View.Right = 350.0;
    paper->View.Bottom = -45.0;
    paper->View.Top = 255.0;
    paper->FitViewToClient();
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

    paper.reset();
}

} // namespace
} // namespace ordax
