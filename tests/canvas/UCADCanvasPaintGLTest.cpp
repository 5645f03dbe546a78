// Frames of a shown drawing canvas, read back from its frame buffer: what
// the OpenGL frame draws, and when frames happen.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "civil/surfaces/USurfaceGL.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPoint.h"
#include "platform/Exception.h"
#include "platform/TickCount.h"
#include "platform/UAsyncCalls.h"
#include "support/DebugLogCapture.h"
#include "support/GLTestDisplay.h"
#include "support/TestEntity.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>

namespace ordax {
namespace {

constexpr TColor Red = 0x0000FF;
constexpr TColor Green = 0x00FF00;

// Smoothed lines on pixel boundaries cover two rows at half strength.
bool IsRed(QRgb pixel)
{
    return qRed(pixel) >= 100 && qGreen(pixel) < 32 && qBlue(pixel) < 32;
}

bool IsGreen(QRgb pixel)
{
    return qGreen(pixel) >= 100 && qRed(pixel) < 32 && qBlue(pixel) < 32;
}

bool IsBackground(QRgb pixel)
{
    return qRed(pixel) == 0 && qGreen(pixel) == 0 && qBlue(pixel) == 0;
}

// Pixels of the image inside the rectangle that pass the test.
int Count(const QImage& image, QRect area, const std::function<bool(QRgb)>& test)
{
    area = area.intersected(image.rect());
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    return count;
}

class TFailingEntity : public test::TTestEntity {
public:
    using test::TTestEntity::TTestEntity;
    void Draw(TCADRenderContext&, const TViewportParams&) override
    {
        throw Exception("The entity has no geometry to draw.");
    }
};

class CanvasPaintGLTest : public test::OpenGLTest {
protected:
    std::unique_ptr<TCADCanvas> Canvas;
    int Frames = 0;

    void SetUp() override
    {
        test::OpenGLTest::SetUp();
        if (IsSkipped())
            return;
        Canvas = std::make_unique<TCADCanvas>();
        Canvas->resize(400, 300);
        Canvas->SetUCSIconVisible(false); // keeps the corners the tests read empty
        Canvas->OnGLOverlay = [this](TCADCanvas&) { ++Frames; };
        Canvas->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Canvas.get()));
    }

    TDrawObject* AddLine(TPoint3D a, TPoint3D b, TColor color)
    {
        auto line = std::make_unique<TCADLine>(nullptr, a, b);
        line->color = color;
        return Canvas->AddObject(std::move(line));
    }
    TPoint Screen(const TPoint3D& p) const
    {
        TViewportParams vp;
        Canvas->GetViewParams(vp);
        return WorldToScreen(p, vp);
    }
    bool WaitForFrameAfter(int frames) { return QTest::qWaitFor([&] { return Frames > frames; }, 5000); }
};

TEST_F(CanvasPaintGLTest, ShowsTheLinesAndPointsOfTheDrawing)
{
    Canvas->SetRulerVisible(false); // the ruler bands would cover the margins checked below
    AddLine({-500, 0, 0}, {500, 0, 0}, Red);
    auto point = std::make_unique<TCADPoint>(nullptr, TPoint3D{300, 600, 0});
    point->color = Green;
    Canvas->AddObject(std::move(point));

    const QImage frame = Canvas->grabFramebuffer();
    ASSERT_EQ(frame.size(), QSize(400, 300));
    const TPoint from = Screen({-500, 0, 0});
    const TPoint to = Screen({500, 0, 0});
    const int length = to.X - from.X;
    ASSERT_GT(length, 100);
    EXPECT_GE(Count(frame, QRect(from.X, from.Y - 1, length, 3), IsRed), length * 9 / 10);
    const TPoint marker = Screen({300, 600, 0});
    EXPECT_GT(Count(frame, QRect(marker.X - 8, marker.Y - 8, 17, 17), IsGreen), 8);
    // Nothing else: the rest stays background.
    EXPECT_EQ(Count(frame, QRect(0, 0, marker.X - 20, from.Y - 20), [](QRgb p) { return !IsBackground(p); }), 0);
    // The first OpenGL frame of the process runs the surfaces' GL check.
    EXPECT_TRUE(GLSupportTested());
}

TEST_F(CanvasPaintGLTest, AFailingEntityIsLoggedAndTheFrameGoesOn)
{
    Canvas->AddObject(std::make_unique<TFailingEntity>(std::initializer_list<TPoint3D>{{-100, -100, 0}, {100, 100, 0}}));
    AddLine({-500, 300, 0}, {500, 300, 0}, Red);

    test::TDebugLogCapture capture;
    const QImage frame = Canvas->grabFramebuffer();
    const std::string log = capture.Text();

    const TPoint from = Screen({-500, 300, 0});
    EXPECT_GT(Count(frame, QRect(from.X, from.Y - 1, 100, 3), IsRed), 90);
    // Once from the raster pre-pass and once from the OpenGL frame.
    const std::string line = "[Draw] entity draw failed TFailingEntity: The entity has no geometry to draw.";
    const size_t first = log.find(line);
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_NE(log.find(line, first + 1), std::string::npos) << log;
}

TEST_F(CanvasPaintGLTest, AFrameWithoutItsContextQueuesOneRepaint)
{
    Canvas->grabFramebuffer();
    const int frames = Frames;
    // Outside paintGL the context is not current on the frame buffer.
    Canvas->Paint();
    Canvas->Paint();
    EXPECT_TRUE(Canvas->RepaintPending);
    EXPECT_EQ(PendingAsyncCalls(Canvas.get()), 1);
    EXPECT_EQ(Frames, frames);

    EXPECT_TRUE(WaitForFrameAfter(frames));
    EXPECT_FALSE(Canvas->RepaintPending);
    EXPECT_EQ(PendingAsyncCalls(Canvas.get()), 0);
}

TEST_F(CanvasPaintGLTest, RepaintsInsideAnUpdateBracketWaitForItsEnd)
{
    Canvas->grabFramebuffer();
    QTest::qWait(50);
    const int frames = Frames;
    Canvas->BeginUpdate();
    Canvas->InvalidateView();
    Canvas->Regen();
    QTest::qWait(100);
    EXPECT_EQ(Frames, frames);
    Canvas->EndUpdate();
    EXPECT_TRUE(WaitForFrameAfter(frames));
}

TEST_F(CanvasPaintGLTest, AViewAnimationAtItsFullTimeSnapsToTheTarget)
{
    Canvas->ViewAnimating = true;
    Canvas->ViewAnimDuration = 400;
    Canvas->ViewAnimStart = TickCount64() - 400;
    Canvas->ViewAnimFrom = TViewAngles{0.0, 90.0};
    Canvas->ViewAnimTo = TViewAngles{45.0, 30.0};
    Canvas->ViewAnimFinalAzimuth = 45.0;
    Canvas->grabFramebuffer();
    EXPECT_FALSE(Canvas->ViewAnimating);
    EXPECT_TRUE(Canvas->Is3DView);
    EXPECT_DOUBLE_EQ(Canvas->Camera.Azimuth, 45.0);
    EXPECT_DOUBLE_EQ(Canvas->Camera.Elevation, 30.0);

    // Early in a long animation the camera has barely moved and the next
    // frame is asked for.
    Canvas->ViewAnimating = true;
    Canvas->ViewAnimDuration = 1000000;
    Canvas->ViewAnimStart = TickCount64();
    Canvas->ViewAnimFrom = TViewAngles{45.0, 30.0};
    Canvas->ViewAnimTo = TViewAngles{90.0, 60.0};
    const int frames = Frames;
    Canvas->grabFramebuffer();
    EXPECT_TRUE(Canvas->ViewAnimating);
    EXPECT_NEAR(Canvas->Camera.Azimuth, 45.0, 0.5);
    EXPECT_NEAR(Canvas->Camera.Elevation, 30.0, 0.5);
    EXPECT_TRUE(WaitForFrameAfter(frames + 1));
}

TEST_F(CanvasPaintGLTest, ADrawingOfAHundredThousandLinesPaints)
{
    std::mt19937 random(17);
    std::uniform_real_distribution<double> x(-1300, 1400);
    std::uniform_real_distribution<double> y(-950, 1050);
    std::uniform_real_distribution<double> step(-40, 40);
    Canvas->BeginUpdate();
    for (int i = 0; i < 100000; ++i) {
        const TPoint3D a{x(random), y(random), 0};
        AddLine(a, TPoint3D{a.x + step(random), a.y + step(random), 0}, TColor(random() & 0xFFFFFF) | 0x808080);
    }
    Canvas->EndUpdate();
    const QImage frame = Canvas->grabFramebuffer();
    const int drawn = Count(frame, frame.rect(), [](QRgb p) { return !IsBackground(p); });
    EXPECT_GT(drawn, frame.width() * frame.height() / 2);
}

} // namespace
} // namespace ordax
