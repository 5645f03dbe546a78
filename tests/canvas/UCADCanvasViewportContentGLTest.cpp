// The model seen through a viewport of a shown layout canvas, read back from
// its frame buffer: the OpenGL frame confines the model content to the
// viewport's rectangle.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "entities/basic/UCADLine.h"
#include "entities/paper/UCADViewport.h"
#include "support/FramePixels.h"
#include "support/GLTestDisplay.h"
#include "support/LayoutCanvasTesting.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace ordax {
namespace {

class CanvasViewportContentGL : public test::OpenGLTest {};

// Line work on the white sheet.
bool IsInk(QRgb p) { return qRed(p) < 200 && qGreen(p) < 200 && qBlue(p) < 200; }

TEST_F(CanvasViewportContentGL, ModelLinesShowInsideTheViewportOnly)
{
    test::TA4LayoutCanvases canvases;
    TCADCanvas* model = canvases.Model.get();
    TCADCanvas* paper = canvases.Paper.get();
    // Far longer than the model window both ways.
    model->AddObject(std::make_unique<TCADLine>(model, TPoint3D{0, 3000, 0}, TPoint3D{10000, 3000, 0}));
    model->AddObject(std::make_unique<TCADLine>(model, TPoint3D{5000, 0, 0}, TPoint3D{5000, 10000, 0}));
    auto viewport = std::make_unique<TCADViewport>(paper);
    SetViewportCorners(*viewport, TPoint3D{50, 50, 0}, TPoint3D{250, 150, 0});
    viewport->SetViewScale(10.0);
    viewport->SetViewCenterX(5000.0);
    viewport->SetViewCenterY(3000.0);
    paper->AddObject(std::move(viewport));

    ASSERT_TRUE(canvases.ShowPaper());
    const QImage frame = paper->grabFramebuffer();

    TViewportParams vp;
    paper->GetViewParams(vp);
    const TPoint topLeft = WorldToScreen(TPoint3D{50, 150, 0}, vp);
    const TPoint bottomRight = WorldToScreen(TPoint3D{250, 50, 0}, vp);
    const TPoint centre = WorldToScreen(TPoint3D{150, 100, 0}, vp);
    constexpr int FrameGap = 3; // stay clear of the viewport's own frame
    const QRect row(topLeft.X + FrameGap, centre.Y - 1, bottomRight.X - topLeft.X - 2 * FrameGap, 3);
    const QRect column(centre.X - 1, topLeft.Y + FrameGap, 3, bottomRight.Y - topLeft.Y - 2 * FrameGap);
    EXPECT_GT(test::CountPixels(frame, row, IsInk), row.width() / 2) << "the horizontal model line";
    EXPECT_GT(test::CountPixels(frame, column, IsInk), column.height() / 2) << "the vertical model line";
    // Beside, above and below the viewport, on the sheet (297 x 210) and
    // inside its printable area, the lines go on in the model, not here.
    const auto inkOnSheet = [&](double x1, double y1, double x2, double y2) {
        const TPoint a = WorldToScreen(TPoint3D{x1, y1, 0}, vp);
        const TPoint b = WorldToScreen(TPoint3D{x2, y2, 0}, vp);
        return test::CountPixels(frame, QRect(QPoint(a.X, b.Y), QPoint(b.X, a.Y)), IsInk);
    };
    EXPECT_EQ(inkOnSheet(15, 95, 45, 105), 0) << "left";
    EXPECT_EQ(inkOnSheet(255, 95, 280, 105), 0) << "right";
    EXPECT_EQ(inkOnSheet(145, 155, 155, 195), 0) << "above";
    EXPECT_EQ(inkOnSheet(145, 15, 155, 45), 0) << "below";

}

} // namespace
} // namespace ordax
