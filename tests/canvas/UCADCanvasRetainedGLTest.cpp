// Frames of a shown canvas whose line work is drawn from the retained GPU
// batches, read back from its frame buffer.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "entities/basic/UCADLine.h"
#include "support/GLTestDisplay.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace ordax {
namespace {

constexpr TColor Red = 0x0000FF;

bool IsRed(QRgb pixel)
{
    return qRed(pixel) >= 100 && qGreen(pixel) < 32 && qBlue(pixel) < 32;
}

// Red pixels within a band of three rows along a horizontal screen segment.
int RedAlong(const QImage& image, TPoint from, TPoint to)
{
    const QRect band = QRect(from.X, from.Y - 1, to.X - from.X, 3).intersected(image.rect());
    int count = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            count += IsRed(image.pixel(x, y)) ? 1 : 0;
    return count;
}

// A line that counts how often it is drawn object by object.
class TCountingLine : public TCADLine {
public:
    using TCADLine::TCADLine;
    int DrawCount = 0;
    void Draw(TCADRenderContext& rc, const TViewportParams& vp) override
    {
        ++DrawCount;
        TCADLine::Draw(rc, vp);
    }
};

class CanvasRetainedGLTest : public test::OpenGLTest {
protected:
    std::unique_ptr<TCADCanvas> Canvas;
    TCountingLine* Line = nullptr;

    void SetUp() override
    {
        test::OpenGLTest::SetUp();
        if (IsSkipped())
            return;
        Canvas = std::make_unique<TCADCanvas>();
        Canvas->resize(400, 300);
        Canvas->SetUCSIconVisible(false); // its red X axis would count as the line
        Canvas->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Canvas.get()));
        auto line = std::make_unique<TCountingLine>(nullptr, TPoint3D{-500, 0, 0}, TPoint3D{500, 0, 0});
        line->color = Red;
        Line = static_cast<TCountingLine*>(Canvas->AddObject(std::move(line)));
        Canvas->RetainedGeometry = true;
    }

    TPoint Screen(const TPoint3D& p) const
    {
        TViewportParams vp;
        Canvas->GetViewParams(vp);
        return WorldToScreen(p, vp);
    }
    // Draws of the line in one frame.
    int DrawsInFrame()
    {
        const int before = Line->DrawCount;
        Canvas->grabFramebuffer();
        return Line->DrawCount - before;
    }
};

TEST_F(CanvasRetainedGLTest, LinesDrawnByTheBatchesShowAsPixels)
{
    const QImage frame = Canvas->grabFramebuffer();
    if (!Canvas->GL3Ready)
        GTEST_SKIP() << "the display's OpenGL cannot run the 3D renderer's programs";
    EXPECT_GE(Canvas->RetainedStats.PaintNumber, 1);
    EXPECT_TRUE(Canvas->RetainedStats.Rebuilt);
    EXPECT_EQ(Canvas->RetainedStats.Vertices, 2);
    const TPoint from = Screen({-500, 0, 0});
    const TPoint to = Screen({500, 0, 0});
    ASSERT_GT(to.X - from.X, 100);
    EXPECT_GE(RedAlong(frame, from, to), (to.X - from.X) * 9 / 10);
}

TEST_F(CanvasRetainedGLTest, AMovedLineShowsAtItsNewPlaceAfterTheNextFrame)
{
    Canvas->grabFramebuffer();
    if (!Canvas->GL3Ready)
        GTEST_SKIP() << "the display's OpenGL cannot run the 3D renderer's programs";
    Line->Move(TPoint3D{0, 300, 0});
    const QImage frame = Canvas->grabFramebuffer();
    EXPECT_FALSE(Canvas->RetainedStats.Rebuilt);
    EXPECT_EQ(Canvas->RetainedStats.BucketsUploaded, 1);
    const int length = Screen({500, 0, 0}).X - Screen({-500, 0, 0}).X;
    EXPECT_GE(RedAlong(frame, Screen({-500, 300, 0}), Screen({500, 300, 0})), length * 9 / 10);
    EXPECT_EQ(RedAlong(frame, Screen({-500, 0, 0}), Screen({500, 0, 0})), 0);
}

// The raster pre-pass visits every object as well; only the OpenGL content
// pass leaves the batched ones out.
TEST_F(CanvasRetainedGLTest, TheContentPassSkipsWhatTheBatchesDrew)
{
    Canvas->RetainedGeometry = false;
    const int standard = DrawsInFrame();
    ASSERT_GE(standard, 1);
    Canvas->RetainedGeometry = true;
    const int retained = DrawsInFrame();
    if (!Canvas->GL3Ready)
        GTEST_SKIP() << "the display's OpenGL cannot run the 3D renderer's programs";
    EXPECT_EQ(retained, standard - 1);

    // A twisted view is not drawn from the batches: the standard renderer
    // draws everything for that frame.
    Canvas->SetViewTwist(0.25);
    EXPECT_EQ(DrawsInFrame(), standard);
    Canvas->SetViewTwist(0.0);
    EXPECT_EQ(DrawsInFrame(), retained);

    // Hidden objects are unknown to the batches.
    Canvas->ObjectsIsolated = true;
    EXPECT_EQ(DrawsInFrame(), standard);
}

// A frame that overflows the GPU budget is drawn by the standard renderer,
// and retained drawing stays off until it is switched on again.
TEST_F(CanvasRetainedGLTest, AnOverflowingBudgetFallsBackUntilSwitchedOnAgain)
{
    Canvas->RetainedGeometry = false;
    const int standard = DrawsInFrame();
    Canvas->RetainedGeometry = true;
    DrawsInFrame();
    if (!Canvas->GL3Ready)
        GTEST_SKIP() << "the display's OpenGL cannot run the 3D renderer's programs";
    Canvas->BatchRenderer->Budget = 1;
    Canvas->RetainedDirty = true;
    EXPECT_EQ(DrawsInFrame(), standard);
    EXPECT_TRUE(Canvas->RetainedOverBudget);
    EXPECT_TRUE(Canvas->RetainedStats.OverBudget);
    const int64_t paints = Canvas->RetainedStats.PaintNumber;
    EXPECT_EQ(DrawsInFrame(), standard);
    EXPECT_EQ(Canvas->RetainedStats.PaintNumber, paints);

    Canvas->SetRetainedGeometry(true); // already on: changes nothing
    EXPECT_TRUE(Canvas->RetainedOverBudget);
    Canvas->RetainedGeometry = false;
    Canvas->SetRetainedGeometry(true);
    Canvas->ApplyRetainedSettings();
    EXPECT_EQ(DrawsInFrame(), standard - 1);
    EXPECT_FALSE(Canvas->RetainedOverBudget);
}

} // namespace
} // namespace ordax
