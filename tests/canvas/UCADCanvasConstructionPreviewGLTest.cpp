// The rubber band on a shown canvas: after the line tool's first click, the
// frame shows the segment from that point to wherever the pointer is.

#include "support/BareCanvasTesting.h"
#include "support/CanvasToolTesting.h"

#include "core/model/UCADDrawingVars.h"
#include "core/render/UUCSGizmo.h"
#include "entities/basic/UCADFace.h"
#include "entities/basic/UCADLine.h"
#include "support/FramePixels.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

constexpr TColor PreviewRed = 0x0000FF;

// Smoothed lines share their ink between neighbouring pixels and blend
// with what lies beneath.
bool IsRed(QRgb p) { return qRed(p) > 100 && qRed(p) - qGreen(p) > 80 && qRed(p) - qBlue(p) > 80; }

class CanvasConstructionPreviewGL : public test::CanvasToolTest {
protected:
    // Red ink in a 5-pixel square around the pixel of the world point.
    int RedAround(const QImage& frame, const TPoint3D& world) const
    {
        const QPoint p = Pixel(world);
        return test::CountPixels(frame, QRect(p.x() - 2, p.y() - 2, 5, 5), IsRed);
    }
};

TEST_F(CanvasConstructionPreviewGL, LineToolShowsTheRubberBandToThePointer)
{
    Canvas->SetBackgroundColor(clBlack);
    Canvas->DrawingVars->SetCurrentColor(PreviewRed);
    Canvas->SetCurrentTool(dtLine);
    ClickAt({5, 5, 0});
    HoverTo({35, 25, 0});
    const QImage frame = Canvas->grabFramebuffer();
    // Along the segment from the click to the pointer, and not beside it.
    EXPECT_GT(RedAround(frame, {12.5, 10, 0}), 0);
    EXPECT_GT(RedAround(frame, {20, 15, 0}), 0);
    EXPECT_GT(RedAround(frame, {27.5, 20, 0}), 0);
    EXPECT_EQ(RedAround(frame, {20, 5, 0}), 0);
    EXPECT_EQ(RedAround(frame, {5, 25, 0}), 0);

    // The band follows the pointer (whose cross-hair spans the view, so the
    // checks keep off its row and column).
    HoverTo({35, 20, 0});
    const QImage moved = Canvas->grabFramebuffer();
    EXPECT_GT(RedAround(moved, {20, 12.5, 0}), 0);
    EXPECT_EQ(RedAround(moved, {20, 15, 0}), 0);
}

TEST_F(CanvasConstructionPreviewGL, NoRubberBandOnceTheToolEnds)
{
    Canvas->SetBackgroundColor(clBlack);
    Canvas->DrawingVars->SetCurrentColor(PreviewRed);
    Canvas->SetCurrentTool(dtLine);
    ClickAt({5, 5, 0});
    RightClickAt({5, 5, 0});
    HoverTo({35, 25, 0});
    const QImage frame = Canvas->grabFramebuffer();
    EXPECT_EQ(RedAround(frame, {20, 15, 0}), 0);
}

// The shaded camera view draws the command preview over the scene, whatever
// the depth of the scene beneath it.
class CanvasShadedPreviewGL : public test::OpenGLTest {
protected:
    std::unique_ptr<TCADCanvas> Canvas;
    TCADLine Segment{nullptr, TPoint3D{-15, 5, 0}, TPoint3D{15, 5, 0}};

    void SetUp() override
    {
        test::OpenGLTest::SetUp();
        if (IsSkipped())
            return;
        Canvas = test::MakeBareCanvas(200, 200);
        Canvas->SetBackgroundColor(clBlack);
        auto face = std::make_unique<TCADFace>(nullptr, Point3D(-10, -10, 0), Point3D(10, -10, 0),
                                               Point3D(10, 10, 0), Point3D(-10, 10, 0));
        face->color = clWhite;
        Canvas->AddObject(std::move(face));
        Canvas->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Canvas.get()));
        Canvas->DrawingVars->SetCurrentColor(PreviewRed);
        Canvas->BeginPreview(dtLine, [this](const TPoint3D&) -> TDrawObject* { return &Segment; });
        Canvas->Enter3DView();
        Canvas->Camera.Azimuth = 0.0;
        Canvas->Camera.Elevation = 90.0;
        UpdateCameraMatrix(Canvas->Camera);
        Canvas->VisualStyle = vsFlat;
    }
    void TearDown() override { Canvas.reset(); }
};

TEST_F(CanvasShadedPreviewGL, TheCallbackObjectIsDrawnOverTheShadedFace)
{
    const QImage frame = Canvas->grabFramebuffer();
    ASSERT_TRUE(Canvas->GL3Ready);
    const TPoint on = Canvas->WorldToScreen({0, 5, 0});
    EXPECT_GT(test::CountPixels(frame, QRect(on.X - 2, on.Y - 2, 5, 5), IsRed), 0);
    const TPoint off = Canvas->WorldToScreen({0, -5, 0});
    EXPECT_EQ(test::CountPixels(frame, QRect(off.X - 2, off.Y - 2, 5, 5), IsRed), 0);
}

} // namespace
} // namespace ordax
