// The elevation-band legends over a shown canvas's frame: one box per
// surface whose style shows them, rows from the highest band down, boxes
// stacked upwards from the bottom-right corner.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "civil/UAECC_SURFACE.h"
#include "civil/UAECSurfaceStyle.h"
#include "core/render/UUCSGizmo.h"
#include "support/BareCanvasTesting.h"
#include "support/ConcreteEntity.h"
#include "support/FramePixels.h"
#include "support/GLTestDisplay.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace ordax {
namespace {

constexpr int32_t Width = 400;
constexpr int32_t Height = 300;
constexpr TColor Green = 0x00FF00;
constexpr TColor Blue = 0xFF0000;
constexpr TColor Grey = 0x808080;

bool Near(QRgb pixel, int r, int g, int b, int tolerance = 12)
{
    return std::abs(qRed(pixel) - r) <= tolerance && std::abs(qGreen(pixel) - g) <= tolerance &&
           std::abs(qBlue(pixel) - b) <= tolerance;
}

class CanvasElevationLegendsGL : public test::OpenGLTest {
protected:
    std::unique_ptr<TCADCanvas> Canvas;
    TSurfaceStyle* Style = nullptr;

    void SetUp() override
    {
        test::OpenGLTest::SetUp();
        if (IsSkipped())
            return;
        Canvas = test::MakeBareCanvas(Width, Height);
        Style = Canvas->SurfaceStyleLibrary->Add(std::make_unique<TSurfaceStyle>("Bands"));
        Style->ElevationBandVisible = true;
        Style->ElevationBands = {{100.0, 110.0, "SOLID", 1.0, 0.0, Blue}, {110.0, 120.0, "SOLID", 1.0, 0.0, Green}};
        Canvas->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Canvas.get()));
    }

    TAECC_SURFACE* AddSurface(const std::string& name)
    {
        auto surface = std::make_unique<test::TConcrete<TAECC_SURFACE>>(nullptr);
        surface->SurfaceName = name;
        surface->StyleName = "BANDS";
        return static_cast<TAECC_SURFACE*>(Canvas->AddObject(std::move(surface)));
    }
};

TEST_F(CanvasElevationLegendsGL, ShowsTheBandsFromTheHighestDown)
{
    AddSurface("Ground");
    const QImage frame = Canvas->grabFramebuffer();
    // Two rows: 16 x 2 + 28 = 60 pixels high, 146 wide, 10 from the edges.
    const int32_t x = Width - 10 - 146, y = Height - 10 - 60;
    // The see-through dark box over the black background.
    EXPECT_TRUE(Near(frame.pixel(x + 140, y + 40), 19, 19, 19, 4)) << std::hex << frame.pixel(x + 140, y + 40);
    EXPECT_TRUE(Near(frame.pixel(x - 3, y + 40), 0, 0, 0, 0));
    // Swatches at x + 6, rows from y + 22: the highest band (green) first.
    EXPECT_TRUE(Near(frame.pixel(x + 16, y + 29), 0, 255, 0)) << std::hex << frame.pixel(x + 16, y + 29);
    EXPECT_TRUE(Near(frame.pixel(x + 16, y + 45), 0, 0, 255)) << std::hex << frame.pixel(x + 16, y + 45);
    // The grey outline of the first swatch.
    EXPECT_TRUE(Near(frame.pixel(x + 6, y + 29), 153, 153, 153, 20)) << std::hex << frame.pixel(x + 6, y + 29);
    // Title and row texts in white.
    EXPECT_GT(test::CountPixels(frame, QRect(x + 6, y + 2, 100, 16),
                                [](QRgb p) { return qRed(p) > 128 && qGreen(p) > 128 && qBlue(p) > 128; }),
              5);
}

TEST_F(CanvasElevationLegendsGL, LegendsStackUpwardsAndHiddenSurfacesHaveNone)
{
    Style->BandAboveVisible = true;
    Style->BandAboveColor = Grey;
    AddSurface("First");
    AddSurface("Second")->SurfVisible = true;
    AddSurface("Hidden")->SurfVisible = false;
    const QImage frame = Canvas->grabFramebuffer();
    // Three rows each: 76 pixels high; the second box 8 pixels above the first.
    const int32_t x = Width - 10 - 146;
    const int32_t first = Height - 10 - 76;
    const int32_t second = first - 8 - 76;
    // The above row comes first, in its own colour.
    EXPECT_TRUE(Near(frame.pixel(x + 16, first + 29), 128, 128, 128)) << std::hex << frame.pixel(x + 16, first + 29);
    EXPECT_TRUE(Near(frame.pixel(x + 16, second + 29), 128, 128, 128)) << std::hex << frame.pixel(x + 16, second + 29);
    // The gap between them shows the background; nothing stands above the second.
    EXPECT_TRUE(Near(frame.pixel(x + 140, first - 4), 0, 0, 0, 0));
    EXPECT_TRUE(Near(frame.pixel(x + 140, second - 4 - 76), 0, 0, 0, 0));
    EXPECT_TRUE(Near(frame.pixel(x + 140, second + 4), 19, 19, 19, 4));
}

} // namespace
} // namespace ordax
