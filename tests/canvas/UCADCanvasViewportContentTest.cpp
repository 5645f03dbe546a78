// The model seen through a layout's viewports: where the model window lands on
// the layout's screen, the clip to the viewport's rectangle, the twist, the
// layers frozen or overridden in one viewport, and what a failure leaves.
//
// The paper view of these tests: 2 pixels per millimetre, paper (0, 200) at
// the top-left pixel. The viewport from paper (50, 50) to (150, 100) is then
// the screen rectangle (100, 200) - (300, 300). It shows model units at 10
// per millimetre around (5000, 3000): 0.2 pixels per unit, so that the model
// point (x, y) lands on ((x - 4000) * 0.2, (4250 - y) * 0.2).

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "core/model/ULayers.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADLine.h"
#include "entities/paper/UCADViewport.h"
#include "entities/solids/UCADImage.h"
#include "platform/Exception.h"
#include "support/DebugLogCapture.h"
#include "support/RasterSurface.h"
#include "support/RecordingContext.h"
#include "support/TestEntity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ordax {
namespace {

using test::TDebugLogCapture;
using test::TRasterSurface;

constexpr int SurfaceSize = 400;
// The first viewport's rectangle on screen.
constexpr int RectLeft = 100, RectTop = 200, RectRight = 300, RectBottom = 300;

// Model (x, y) on the screen through a viewport of the fixture's view.
TPoint ModelOnScreen(double x, double y, int offsetY = 0)
{
    return TPoint{int32_t((x - 4000.0) * 0.2), int32_t((4250.0 - y) * 0.2) + offsetY};
}

class TThrowingEntity : public test::TTestEntity {
public:
    using TTestEntity::TTestEntity;
    void Draw(TCADRenderContext&, const TViewportParams&) override
    {
        throw Exception("The test entity cannot be drawn.");
    }
};

// An image that notes being drawn instead of drawing.
class TImageProbe : public TCADImage {
public:
    TImageProbe(TCADCanvas* canvas, const TPoint3D& a, const TPoint3D& b) : TCADImage(canvas)
    {
        Points = {a, b};
        TDrawObject::RecalcBounds();
    }
    int DrawCount = 0;
    void Draw(TCADRenderContext&, const TViewportParams&) override { ++DrawCount; }
};

class ViewportContentTest : public testing::Test {
protected:
    TCADCanvas Model;
    TCADCanvas Layout;
    TViewportParams Paper;
    TRasterSurface Surface{SurfaceSize, SurfaceSize};

    void SetUp() override
    {
        Layout.SetMasterCanvas(&Model);
        Paper.Left = 0.0;
        Paper.Right = 200.0;
        Paper.Bottom = 0.0;
        Paper.Top = 200.0;
        Paper.ScaleX = 2.0;
        Paper.ScaleY = 2.0;
    }

    // A viewport of the layout, not yet among its objects, at paper y.
    std::unique_ptr<TCADViewport> MakeViewport(double paperY = 50.0)
    {
        auto viewport = std::make_unique<TCADViewport>(&Layout);
        SetViewportCorners(*viewport, TPoint3D{50.0, paperY, 0.0}, TPoint3D{150.0, paperY + 50.0, 0.0});
        viewport->SetViewScale(10.0);
        viewport->SetViewCenterX(5000.0);
        viewport->SetViewCenterY(3000.0);
        return viewport;
    }
    TDrawObject* AddLine(double x1, double y1, double x2, double y2)
    {
        return Model.AddObject(std::make_unique<TCADLine>(&Model, TPoint3D{x1, y1, 0.0}, TPoint3D{x2, y2, 0.0}));
    }
    TDrawObject* AddCircle(double x, double y, double radius)
    {
        return Model.AddObject(std::make_unique<TCADCircle>(&Model, TPoint3D{x, y, 0.0}, radius));
    }
    void Render(const TCADViewport& viewport)
    {
        Model.RenderModelContentForViewport(*Surface.Context, Paper, &viewport, SurfaceSize);
    }
    bool InkNear(const TPoint& at)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (Surface.Ink(at.X + dx, at.Y + dy))
                    return true;
        return false;
    }
    // The first inked pixel outside the rectangle, or none.
    std::string InkOutside(int left, int top, int right, int bottom)
    {
        const QImage& image = Surface.Done();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((x < left || x >= right || y < top || y >= bottom) && Surface.Ink(x, y))
                    return std::to_string(x) + "," + std::to_string(y);
        return "";
    }
};

TEST_F(ViewportContentTest, ModelContentIsScaledAndCentredInTheViewport)
{
    AddLine(4600, 3000, 5400, 3000); // 160 pixels long through the centre
    AddCircle(5000, 3150, 50);       // radius 10 pixels, 30 above the centre
    AddLine(100, 100, 200, 200);     // far outside the window
    const auto viewport = MakeViewport();
    Render(*viewport);

    EXPECT_TRUE(Surface.Ink(121, 250));
    EXPECT_TRUE(Surface.Ink(279, 250));
    EXPECT_FALSE(Surface.Ink(115, 250)) << "the line ends 80 pixels left of the centre";
    EXPECT_FALSE(Surface.Ink(285, 250));
    for (const TPoint at : {TPoint{210, 220}, TPoint{190, 220}, TPoint{200, 210}, TPoint{200, 230}})
        EXPECT_TRUE(InkNear(at)) << at.X << "," << at.Y;
    EXPECT_FALSE(InkNear(TPoint{200, 220})) << "the circle's centre stays empty";
    EXPECT_EQ(InkOutside(RectLeft, RectTop, RectRight, RectBottom), "");
}

TEST_F(ViewportContentTest, NothingSpillsOutsideTheViewportAndTheClipIsLiftedAfterwards)
{
    AddLine(0, 3000, 10000, 3000);   // far wider than the window
    AddCircle(4500, 3000, 300);      // centred on the left edge, 60 pixels
    AddLine(5000, 0, 5000, 10000);   // far higher
    const auto viewport = MakeViewport();
    Render(*viewport);
    // What the layout draws afterwards is not clipped.
    Surface.Context->Pen().Color = clBlack;
    Surface.Context->MoveTo(10, 10);
    Surface.Context->LineTo(50, 10);

    EXPECT_TRUE(Surface.Ink(RectLeft + 1, 250));
    EXPECT_TRUE(Surface.Ink(RectRight - 1, 250));
    EXPECT_TRUE(Surface.Ink(200, RectTop + 1));
    EXPECT_TRUE(Surface.Ink(200, RectBottom - 1));
    EXPECT_TRUE(InkNear(TPoint{160, 250})) << "the circle's inner half";
    EXPECT_TRUE(Surface.Ink(30, 10));
    EXPECT_EQ(InkOutside(RectLeft, RectTop, RectRight, RectBottom), "10,10") << "that line's first pixel";
}

TEST_F(ViewportContentTest, ATwistedViewportTurnsTheModel)
{
    AddLine(5000, 3000, 5200, 3000);  // from the centre along +x, 40 pixels
    AddCircle(5000, 3400, 20);        // outside the unturned window, inside the turned one
    auto viewport = MakeViewport();
    viewport->SetViewRotation(90.0);
    Render(*viewport);

    // Model +x points up the screen.
    EXPECT_TRUE(Surface.Ink(200, 215));
    EXPECT_FALSE(Surface.Ink(200, 285));
    EXPECT_FALSE(Surface.Ink(230, 250)) << "nothing along the screen's x";
    // (0, 400) from the centre turns to 400 units left: (120, 250).
    EXPECT_TRUE(InkNear(TPoint{124, 250}));
    EXPECT_TRUE(InkNear(TPoint{116, 250}));
    EXPECT_EQ(InkOutside(RectLeft, RectTop, RectRight, RectBottom), "");
}

TEST_F(ViewportContentTest, ALayerFrozenInOneViewportIsHiddenThereOnly)
{
    TLayer* trees = Model.EnsureLayer("Trees");
    AddCircle(5000, 3000, 100)->SetLayer(trees);
    auto frozenHere = MakeViewport(50.0);  // screen y 200..300
    auto shownHere = MakeViewport(110.0);  // screen y 80..180, 120 pixels higher
    frozenHere->SetLayerFrozen("TREES", true);

    TDebugLogCapture log;
    Render(*frozenHere);
    Render(*shownHere);

    EXPECT_FALSE(InkNear(ModelOnScreen(5100, 3000)));
    EXPECT_TRUE(InkNear(ModelOnScreen(5100, 3000, -120)));
    EXPECT_TRUE(InkNear(ModelOnScreen(4900, 3000, -120)));
    EXPECT_TRUE(trees->IsDrawable()) << "the layer itself is untouched";
    const std::string text = log.Text();
    EXPECT_NE(text.find("Drew: points=0 surfaces=0 other=0 skipLayer=0 skipFrozen=1 failed=0"), std::string::npos);
    EXPECT_NE(text.find("Drew: points=0 surfaces=0 other=1 skipLayer=0 skipFrozen=0 failed=0"), std::string::npos);
}

TEST_F(ViewportContentTest, ALayerOverrideColoursTheViewportAndIsUndoneAfterwards)
{
    TLayer* roads = Model.EnsureLayer("Roads");
    roads->color = 0x0000FF;
    AddLine(4600, 3000, 5400, 3000)->SetLayer(roads);
    auto viewport = MakeViewport();
    TVPLayerOverride green;
    green.Name = "roads";
    green.HasColor = true;
    green.Color = 0x00FF00;
    viewport->SetLayerOverride(green);
    Render(*viewport);

    EXPECT_EQ(Surface.PixelColor(200, 250), 0x00FF00);
    EXPECT_EQ(roads->color, 0x0000FF);
}

TEST_F(ViewportContentTest, AnObjectThatFailsIsLoggedAndTheRestStillDraws)
{
    auto failing = std::make_unique<TThrowingEntity>(
        std::initializer_list<TPoint3D>{TPoint3D{4900, 2900, 0}, TPoint3D{5100, 3100, 0}});
    Model.AddObject(std::move(failing));
    AddLine(4600, 3000, 5400, 3000);
    const auto viewport = MakeViewport();

    TDebugLogCapture log;
    Render(*viewport);
    EXPECT_TRUE(Surface.Ink(150, 250));
    const std::string text = log.Text();
    EXPECT_NE(text.find("DRAW FAILED"), std::string::npos);
    EXPECT_NE(text.find("The test entity cannot be drawn."), std::string::npos);
    EXPECT_NE(text.find("other=1 skipLayer=0 skipFrozen=0 failed=1"), std::string::npos);
    EXPECT_FALSE(LightBackground) << "the thread's drawing state is put back";
    EXPECT_EQ(Surface.Context->ViewScale, 0.0) << "the context's pixel scale is put back";
}

TEST_F(ViewportContentTest, AViewportThatIsOffOrTooSmallDrawsNothing)
{
    AddLine(4600, 3000, 5400, 3000);
    auto off = MakeViewport();
    off->DisplayOn = false;
    auto tiny = MakeViewport();
    tiny->Width = 0.4; // under a pixel on screen

    TDebugLogCapture log;
    Render(*off);
    EXPECT_EQ(log.Text().find("RenderModelContentForViewport"), std::string::npos) << "an off viewport says nothing";
    Render(*tiny);
    EXPECT_NE(log.Text().find("SKIP: screenSize too small 1x100"), std::string::npos);
    EXPECT_EQ(InkOutside(0, 0, 0, 0), "") << "no ink anywhere";
}

TEST_F(ViewportContentTest, TheRasterPrePassDrawsOnlyTablesAndImages)
{
    AddLine(4600, 3000, 5400, 3000);
    auto* image = static_cast<TImageProbe*>(Model.AddObject(
        std::make_unique<TImageProbe>(&Model, TPoint3D{4900, 2900, 0}, TPoint3D{5100, 3100, 0})));
    const auto viewport = MakeViewport();
    test::TRecordingContext rc;

    rc.Suspended = true;
    Model.RenderModelContentForViewport(rc, Paper, viewport.get(), SurfaceSize);
    EXPECT_TRUE(rc.Segments.empty()) << "the line waits for the OpenGL pass";
    EXPECT_EQ(image->DrawCount, 1);

    rc.Suspended = false;
    Model.RenderModelContentForViewport(rc, Paper, viewport.get(), SurfaceSize);
    EXPECT_FALSE(rc.Segments.empty());
    EXPECT_EQ(image->DrawCount, 2);
}

// A context whose measuring canvas cannot be had: the model content of every
// viewport fails at its clip.
class TFailingClipContext : public test::TRecordingContext {
public:
    TCanvas* GetMeasureCanvas() override { throw Exception("The measuring canvas is not available."); }
};

TEST_F(ViewportContentTest, TheLayoutDrawsEachViewportsContentAndFrameAndLogsAFailure)
{
    AddLine(4600, 3000, 5400, 3000);
    Layout.resize(SurfaceSize, SurfaceSize);
    Layout.AddObject(MakeViewport());
    Layout.ZoomExtents();
    TViewportParams paper;
    Layout.GetViewParams(paper);
    const TPoint lowerLeft = WorldToScreen(TPoint3D{50, 50, 0}, paper);
    const TPoint upperRight = WorldToScreen(TPoint3D{150, 100, 0}, paper);

    TDebugLogCapture log;
    Layout.DrawContent(*Surface.Context);
    EXPECT_TRUE(Surface.Ink((lowerLeft.X + upperRight.X) / 2, (lowerLeft.Y + upperRight.Y) / 2))
        << "the model line through the viewport's centre";

    TFailingClipContext failing;
    Layout.DrawContent(failing);
    EXPECT_NE(log.Text().find("viewport content failed: The measuring canvas is not available."), std::string::npos);
    // The frame: the closed outline's five segments, drawn by the objects'
    // pass and again over the content.
    ASSERT_EQ(failing.Segments.size(), 10u);
    EXPECT_EQ(failing.Segments[5].From.X, lowerLeft.X);
    EXPECT_EQ(failing.Segments[5].From.Y, lowerLeft.Y);
    EXPECT_EQ(failing.Segments[6].From.X, upperRight.X);
    EXPECT_EQ(failing.Segments[7].From.Y, upperRight.Y);
}

} // namespace
} // namespace ordax
