// The grid of a shown canvas read back from its frame buffer: minor and
// major lines or dots at the grid spacing.

#include "support/CanvasInputTesting.h"
#include "support/FramePixels.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>

namespace ordax {
namespace {

class CanvasGridGL : public test::CanvasInputTest {
protected:
    void SetUp() override
    {
        CanvasInputTest::SetUp();
        if (IsSkipped())
            return;
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(Canvas.get(), &leave);
        // 2 units = 20 pixels between grid lines, every fifth (10 units) major.
        Canvas->SetGridSize(2.0);
        Canvas->SetGridMajor(5);
        test::ChangeDrafting(*Canvas, [](TDraftingSettings& s) { s.gridUnitY = 2.0; });
        Canvas->SetGridVisible(true);
    }
    // The world window fitted to the canvas.
    void ShowWindow(double left, double right, double bottom, double top)
    {
        Canvas->View.Left = left;
        Canvas->View.Right = right;
        Canvas->View.Bottom = bottom;
        Canvas->View.Top = top;
        Canvas->FitViewToClient();
        Canvas->update();
    }
    // The brightest grey channel within a pixel of the world point.
    int GreyAt(const QImage& frame, const TPoint3D& world) const
    {
        const QPoint at = Pixel(world);
        int grey = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                grey = std::max(grey, qGreen(frame.pixel(at.x() + dx, at.y() + dy)));
        return grey;
    }
};

TEST_F(CanvasGridGL, MinorAndMajorLinesAtTheGridSpacing)
{
    Canvas->SetGridStyle(gsLines);
    const QImage frame = Canvas->grabFramebuffer();
    // A smoothed 1-pixel line on a pixel boundary covers two pixels at half
    // strength: minor lines show between 1/2 and the full minor grey (64).
    for (const TPoint3D minor : {TPoint3D{2, 15.5, 0}, TPoint3D{15.5, 4, 0}}) {
        EXPECT_GE(GreyAt(frame, minor), 28);
        EXPECT_LE(GreyAt(frame, minor), 70);
    }
    EXPECT_NEAR(GreyAt(frame, {10, 15.5, 0}), 192, 12); // major vertical line
    EXPECT_NEAR(GreyAt(frame, {15.5, 20, 0}), 192, 12); // major horizontal line
    EXPECT_EQ(GreyAt(frame, {3, 15.5, 0}), 0);          // between lines
}

TEST_F(CanvasGridGL, DotsAtGridPositionsAndALineGridTurnsToDotsWithASnapAngle)
{
    for (const bool rotatedSnap : {false, true}) {
        Canvas->SetGridStyle(rotatedSnap ? gsLines : gsDots);
        test::ChangeDrafting(*Canvas, [&](TDraftingSettings& s) { s.snapAng = rotatedSnap ? 0.3 : 0.0; });
        Canvas->update();
        const QImage frame = Canvas->grabFramebuffer();
        EXPECT_GT(GreyAt(frame, {4, 6, 0}), 30) << rotatedSnap;          // minor dot
        EXPECT_GT(GreyAt(frame, {10, 20, 0}), 150) << rotatedSnap;       // major dot
        EXPECT_EQ(GreyAt(frame, {4, 7, 0}), 0) << rotatedSnap;          // no line between dots
        EXPECT_EQ(GreyAt(frame, {15, 6, 0}), 0) << rotatedSnap;
    }
}

TEST_F(CanvasGridGL, SurveyCoordinatesKeepTheirLinesAndAnUnresolvableViewShowsNone)
{
    Canvas->SetGridStyle(gsLines);
    ShowWindow(5e6, 5e6 + 40.0, 2e6, 2e6 + 30.0);
    QImage frame = Canvas->grabFramebuffer();
    EXPECT_NEAR(GreyAt(frame, {5e6 + 10, 2e6 + 15.5, 0}), 192, 12); // major vertical line
    EXPECT_EQ(GreyAt(frame, {5e6 + 3, 2e6 + 15.5, 0}), 0);           // between lines

    // Grid positions 1e18 from the origin are 128 units apart in doubles:
    // no spacing of a few units can be drawn there, and drawing ends.
    ShowWindow(1e18, 1e18 + 400.0, 1e18, 1e18 + 300.0);
    frame = Canvas->grabFramebuffer();
    int lit = 0;
    for (int y = 10; y < 290; y += 7)
        for (int x = 10; x < 390; ++x)
            lit += qGreen(frame.pixel(x, y)) > 20 ? 1 : 0;
    EXPECT_EQ(lit, 0);
}

TEST_F(CanvasGridGL, TooDenseAMinorGridShowsOnlyItsMajorLines)
{
    // 0.29 units at 10 pixels per unit: 2.9 pixels minor, 14.5 pixels major.
    Canvas->SetGridSize(0.29);
    test::ChangeDrafting(*Canvas, [](TDraftingSettings& s) {
        s.gridUnitY = 0.29;
        s.gridDisplay = 0; // no adaptive spacing
    });
    Canvas->SetGridStyle(gsLines);
    const QImage frame = Canvas->grabFramebuffer();
    EXPECT_NEAR(GreyAt(frame, {0.29 * 5 * 7, 15.2, 0}), 192, 12);
    EXPECT_LT(GreyAt(frame, {0.29 * 5 * 7 + 0.58, 15.2, 0}), 30);
}

TEST_F(CanvasGridGL, GridTextWritesTheCoordinatesAtMajorPositions)
{
    Canvas->SetGridStyle(gsLines);
    const QPoint major = Pixel({10, 10, 0});
    // Below and right of the major crossing, clear of its two lines.
    const QRect beside(major.x() + 4, major.y() + 4, 14, 12);
    const auto lit = [](QRgb p) { return qGreen(p) > 90; };
    const int plain = test::CountPixels(Canvas->grabFramebuffer(), beside, lit);
    Canvas->SetGridText(true);
    Canvas->update();
    const int labelled = test::CountPixels(Canvas->grabFramebuffer(), beside, lit);
    EXPECT_GT(labelled, plain + 5);
}

} // namespace
} // namespace ordax
