// The raster image tool on a shown canvas: one click with a width prepared
// from a world file, two clicks otherwise, and the messages that tell the
// user what happened.

#include "support/CanvasToolTesting.h"

#include "entities/solids/UCADImage.h"
#include "support/FramePixels.h"
#include "support/GeometryExpect.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ordax {
namespace {

class CanvasImageClicksGL : public test::CanvasToolTest {
protected:
    void SetUp() override
    {
        CanvasToolTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // 40 x 20 pixels: the height is half the width.
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        Path = (Dir.path() + "/site.png").toStdString();
        ASSERT_TRUE(picture.save(QString::fromStdString(Path), "PNG"));
    }
    TCADImage* OnlyImage() const
    {
        if (Canvas->Objects->Count() != 1)
            return nullptr;
        return dynamic_cast<TCADImage*>(Canvas->Objects->Get(0));
    }
    void ExpectPendingCleared() const
    {
        EXPECT_TRUE(Canvas->PendingImagePath.empty());
        EXPECT_EQ(Canvas->PendingImageWidth, 0.0);
        EXPECT_EQ(Canvas->PendingImageRotation, 0.0);
        ExpectToolEnded();
    }

    QTemporaryDir Dir;
    std::string Path;
};

TEST_F(CanvasImageClicksGL, PresetWidthPlacesTheImageWithOneClick)
{
    Canvas->PendingImagePath = Path;
    Canvas->PendingImageWidth = 12.0;
    Canvas->PendingImageRotation = 30.0;
    Canvas->SetCurrentTool(dtImage);
    ClickAt({5, 10, 0});
    TCADImage* image = OnlyImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->ImagePath, Path);
    test::ExpectPointNear(image->GetPoint(0), {5, 10, 0}, 1e-6);
    EXPECT_DOUBLE_EQ(image->WorldWidth, 12.0);
    EXPECT_DOUBLE_EQ(image->WorldHeight, 6.0);
    EXPECT_DOUBLE_EQ(image->Rotation, 30.0);
    EXPECT_TRUE(Reported("IMAGE inserted"));
    EXPECT_NE(std::find_if(Messages.begin(), Messages.end(),
                           [](const std::string& m) { return m.rfind("IMAGE placed at (", 0) == 0; }),
              Messages.end());
    EXPECT_EQ(Messages.back(), "Command:");
    ExpectPendingCleared();
}

TEST_F(CanvasImageClicksGL, WithoutAWidthTheSecondClickGivesIt)
{
    Canvas->PendingImagePath = Path;
    Canvas->SetCurrentTool(dtImage);
    ClickAt({5, 10, 0});
    EXPECT_EQ(Canvas->Objects->Count(), 0);
    EXPECT_EQ(Messages.back(), "Specify image width (click or enter value):");
    // The rubber band follows the cursor from the insertion point.
    HoverTo(TPoint3D{15, 20, 0});
    auto* band = dynamic_cast<TCADLine*>(Canvas->ToolObject());
    ASSERT_NE(band, nullptr);
    test::ExpectPointNear(band->GetPoint(1), {15, 20, 0}, 1e-6);

    ClickAt({13, 16, 0}); // 10 away from (5, 10)
    TCADImage* image = OnlyImage();
    ASSERT_NE(image, nullptr);
    test::ExpectPointNear(image->GetPoint(0), {5, 10, 0}, 1e-6);
    EXPECT_NEAR(image->WorldWidth, 10.0, 1e-6);
    EXPECT_NEAR(image->WorldHeight, 5.0, 1e-6);
    EXPECT_DOUBLE_EQ(image->Rotation, 0.0);
    EXPECT_TRUE(Reported("IMAGE inserted"));
    ExpectPendingCleared();
}

TEST_F(CanvasImageClicksGL, SecondClickOnTheFirstGivesAUnitWidth)
{
    Canvas->PendingImagePath = Path;
    Canvas->SetCurrentTool(dtImage);
    ClickAt({8, 8, 0});
    ClickAt({8, 8, 0});
    TCADImage* image = OnlyImage();
    ASSERT_NE(image, nullptr);
    EXPECT_DOUBLE_EQ(image->WorldWidth, 1.0);
    EXPECT_DOUBLE_EQ(image->WorldHeight, 0.5);
    ExpectPendingCleared();
}

TEST_F(CanvasImageClicksGL, WithoutAPathNothingIsPlaced)
{
    Canvas->SetCurrentTool(dtImage);
    ClickAt({8, 8, 0});
    EXPECT_EQ(Canvas->Objects->Count(), 0);
    EXPECT_TRUE(Reported("No image path set \u2014 use StartImageInsert first."));
    EXPECT_NE(std::find(Colors.begin(), Colors.end(), TGraphicsColor(0xFF)), Colors.end());
    EXPECT_EQ(Canvas->CurrentTool(), dtNone);
}

TEST_F(CanvasImageClicksGL, PlacedImageShowsItsPictureOnceLoaded)
{
    Canvas->PendingImagePath = Path;
    Canvas->PendingImageWidth = 10.0;
    Canvas->SetCurrentTool(dtImage);
    ClickAt({10, 10, 0}); // 10 x 5 units: 100 x 50 pixels
    TCADImage* image = OnlyImage();
    ASSERT_NE(image, nullptr);
    // The first paint asks for the picture; it arrives through the event
    // loop and repaints the view.
    Canvas->repaint();
    for (int i = 0; i < 50 && image->GetBitmap() == nullptr; ++i)
        QTest::qWait(10);
    ASSERT_NE(image->GetBitmap(), nullptr);
    Canvas->repaint();
    const QPoint lowerLeft = Pixel({10, 10, 0});
    const QRect inside(lowerLeft.x() + 10, lowerLeft.y() - 40, 80, 30);
    const QImage frame = Canvas->grabFramebuffer();
    const int green = test::CountPixels(frame, inside, [](QRgb p) {
        return qGreen(p) > 90 && qGreen(p) < 160 && qRed(p) < 40 && qBlue(p) < 40;
    });
    EXPECT_GT(green, inside.width() * inside.height() * 9 / 10);
}

} // namespace
} // namespace ordax
