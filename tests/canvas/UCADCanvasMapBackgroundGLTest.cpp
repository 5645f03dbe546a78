// The map background of a shown canvas read back from its frame buffer: the
// layer's bitmap under the drawing at the layer's opacity, and the source's
// attribution in the lower-right corner.

#include "support/CanvasInputTesting.h"
#include "support/FramePixels.h"

#include "exchange/maps/UMapBackgroundLayer.h"
#include "exchange/maps/UMapSourceManager.h"

#include <QImage>
#include <gtest/gtest.h>

namespace ordax {
namespace {

// A layer whose source is ready and whose composite is plain red.
class TRedMapLayer : public TMapBackgroundLayer {
public:
    using TMapBackgroundLayer::TMapBackgroundLayer;
    bool Ready = true;
    int Composites = 0;
    bool SourceReady() const override { return Ready; }
    void Recomposite() override
    {
        ClearBitmap();
        Bitmap().fill(QColor(255, 0, 0, 255));
        Dirty = false;
        ++Composites;
    }
};

class CanvasMapBackgroundGL : public test::CanvasInputTest {
protected:
    TMapSourceManager Manager;
    TRedMapLayer* Layer = nullptr;

    void SetUp() override
    {
        CanvasInputTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(Canvas.get(), &leave);
        auto layer = std::make_unique<TRedMapLayer>(&Manager);
        Layer = layer.get();
        TViewportParams params;
        Canvas->GetViewParams(params);
        Layer->SetView(params, Canvas->width(), Canvas->height());
        Layer->Enabled = true;
        Layer->Opacity = 100;
        Canvas->MapLayer = std::move(layer);
    }
    int RedAt(int x, int y) { return qRed(Canvas->grabFramebuffer().pixel(x, y)); }
};

TEST_F(CanvasMapBackgroundGL, BitmapCoversTheViewAtTheLayersOpacity)
{
    EXPECT_EQ(RedAt(200, 150), 255);
    EXPECT_EQ(Layer->Composites, 1);
    EXPECT_EQ(RedAt(200, 150), 255);
    EXPECT_EQ(Layer->Composites, 1) << "a composed bitmap is kept until it is out of date";

    // Half opacity over the black background: round(50 * 255 / 100) = 128.
    Layer->Opacity = 50;
    EXPECT_NEAR(RedAt(200, 150), 128, 2);
}

TEST_F(CanvasMapBackgroundGL, NothingWhileDisabledOrNotReady)
{
    Layer->Enabled = false;
    EXPECT_EQ(RedAt(200, 150), 0);
    Layer->Enabled = true;
    Layer->Ready = false;
    EXPECT_EQ(RedAt(200, 150), 0);
    EXPECT_EQ(Layer->Composites, 0);
}

TEST_F(CanvasMapBackgroundGL, AttributionSitsInADarkBoxInTheLowerRightCorner)
{
    Manager.Attribution = "Map data";
    const QImage frame = Canvas->grabFramebuffer();
    const int w = frame.width(), h = frame.height();
    // 8 characters: the box spans 7 * 8 + 8 = 64 pixels left of the edge
    // and 16 up; alpha 180 of black leaves 255 - 180 = 75 of the red.
    const QRect box(w - 64, h - 16, 64, 16);
    const int darkened = test::CountPixels(frame, box, [](QRgb p) { return qRed(p) < 120 && qGreen(p) < 60; });
    const int text = test::CountPixels(frame, box, [](QRgb p) { return qGreen(p) > 150; });
    EXPECT_GT(darkened, 64 * 16 / 2);
    EXPECT_GT(text, 10) << "white letters";
    EXPECT_EQ(qRed(frame.pixel(w - 70, h - 8)), 255) << "left of the box the map shows";
    EXPECT_EQ(test::CountPixels(frame, QRect(0, 0, w, h - 17), [](QRgb p) { return qGreen(p) > 150; }), 0);
}

} // namespace
} // namespace ordax
