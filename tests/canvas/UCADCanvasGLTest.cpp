// The canvas as a shown OpenGL widget: the context check at start-up, the
// size nudge queued when it first shows, the release of its GL resources and
// the removal of its queued work when it goes.

#include "canvas/UCADCanvas.h"

#include "platform/UAsyncCalls.h"
#include "tests/support/GLTestDisplay.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace ordax {
namespace {

class CADCanvasGL : public test::OpenGLTest {};

// Shows the canvas and lets it draw its first frame.
void ShowAndPaint(TCADCanvas& canvas)
{
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    canvas.grabFramebuffer(); // makes sure one frame has been rendered
}

TEST_F(CADCanvasGL, ShownCanvasChecksItsContextAndNudgesItsSize)
{
    TCADCanvas canvas;
    canvas.show();
    EXPECT_TRUE(canvas.NudgeQueued) << "showing queues one size nudge";
    EXPECT_EQ(PendingAsyncCalls(&canvas), 1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    QCoreApplication::processEvents();
    EXPECT_FALSE(canvas.NudgeQueued);
    EXPECT_EQ(PendingAsyncCalls(&canvas), 0);
    EXPECT_EQ(canvas.width(), 400) << "the nudge puts the size back";
    EXPECT_EQ(canvas.height(), 300);
    canvas.grabFramebuffer();
    EXPECT_TRUE(canvas.GLContextUsable);
}

TEST_F(CADCanvasGL, DestroyHandleReleasesTheGLResources)
{
    TCADCanvas canvas;
    ShowAndPaint(canvas);
    ASSERT_TRUE(canvas.GLInitialised);
    canvas.DestroyHandle();
    EXPECT_TRUE(canvas.HandleDestroying);
    EXPECT_FALSE(canvas.GLInitialised);
    EXPECT_EQ(canvas.BackgroundTexture, 0u);
    EXPECT_EQ(canvas.RulerTexture, 0u);
    EXPECT_EQ(canvas.MapTexture, 0u);
}

TEST_F(CADCanvasGL, QueuedWorkIsRemovedWithTheCanvas)
{
    const void* address = nullptr;
    {
        auto canvas = std::make_unique<TCADCanvas>();
        address = canvas.get();
        canvas->show();
        ASSERT_EQ(PendingAsyncCalls(address), 1);
    }
    EXPECT_EQ(PendingAsyncCalls(address), 0);
    QCoreApplication::processEvents(); // the removed nudge must not run
}

} // namespace
} // namespace ordax
