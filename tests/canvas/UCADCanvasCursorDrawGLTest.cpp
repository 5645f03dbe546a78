// The canvas's own cursor and the object-snap marker, read back from the
// frame buffer of a shown canvas on a black background.

#include "support/CanvasInputTesting.h"
#include "support/FramePixels.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>

namespace ordax {
namespace {

bool IsWhite(QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200; }
bool IsYellow(QRgb p) { return qRed(p) > 150 && qGreen(p) > 150 && qBlue(p) < 64; }
bool IsRedAxis(QRgb p) { return qRed(p) > 150 && qGreen(p) < 100 && qBlue(p) < 100; }

constexpr auto Count = test::CountPixels;

class CanvasCursorDrawGL : public test::CanvasInputTest {
protected:
    QImage Frame() { return Canvas->grabFramebuffer(); }
};

TEST_F(CanvasCursorDrawGL, CrossHairRunsThroughTheCursorWithAGapAtThePickBox)
{
    const QPoint at(200, 150);
    HoverTo(at);
    const QImage frame = Frame();
    const int arm = Canvas->CrossSize, p = Canvas->PickSize;
    // The four arms, between the pick box and the arm's end.
    for (int d = p + 2; d < arm - 1; ++d) {
        EXPECT_TRUE(IsWhite(frame.pixel(at.x() - d, at.y()))) << "left " << d;
        EXPECT_TRUE(IsWhite(frame.pixel(at.x() + d, at.y()))) << "right " << d;
        EXPECT_TRUE(IsWhite(frame.pixel(at.x(), at.y() - d))) << "up " << d;
        EXPECT_TRUE(IsWhite(frame.pixel(at.x(), at.y() + d))) << "down " << d;
    }
    // Nothing beyond the arms, nothing inside the pick box.
    EXPECT_FALSE(IsWhite(frame.pixel(at.x() - arm - 3, at.y())));
    EXPECT_FALSE(IsWhite(frame.pixel(at.x(), at.y() + arm + 3)));
    EXPECT_EQ(Count(frame, QRect(at.x() - p + 2, at.y() - p + 2, 2 * p - 3, 2 * p - 3), IsWhite), 0);
    // The pick box's top and bottom edges, either side of the vertical arm
    // (whose end the exclusive-or may cancel where it meets the box).
    for (const int edge : {at.y() - p, at.y() + p}) {
        const int sides = Count(frame, QRect(at.x() - p + 1, edge, p - 2, 1), IsWhite) +
                          Count(frame, QRect(at.x() + 2, edge, p - 2, 1), IsWhite);
        EXPECT_GE(sides, 2 * (p - 2) - 1) << edge;
    }
}

TEST_F(CanvasCursorDrawGL, ArmsStopAtTheDrawingAreaAndTheRulerBandHidesTheCursor)
{
    const int w = Canvas->width();
    const QPoint nearRight(w - 10, 150);
    HoverTo(nearRight);
    QImage frame = Frame();
    EXPECT_TRUE(IsWhite(frame.pixel(w - 2, nearRight.y())));
    EXPECT_GE(Count(frame, QRect(nearRight.x() + Canvas->PickSize, nearRight.y() - Canvas->PickSize, 1,
                                 2 * Canvas->PickSize + 1),
                    IsWhite),
              2 * Canvas->PickSize - 2); // the pick box is drawn whole

    Canvas->SetRulerVisible(true);
    const QPoint onRuler(Canvas->RulerSize() - 4, 150);
    HoverTo(onRuler);
    frame = Frame();
    EXPECT_EQ(Count(frame, QRect(0, 100, 120, 100), IsWhite), 0);
}

TEST_F(CanvasCursorDrawGL, NoCursorWhileTheMouseIsOutside)
{
    HoverTo(QPoint(200, 150));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Canvas.get(), &leave);
    const QImage frame = Frame();
    EXPECT_EQ(Count(frame, QRect(140, 90, 120, 120), IsWhite), 0);
}

TEST_F(CanvasCursorDrawGL, SnapMarkerSquareAtTheSnappedEndpoint)
{
    AddLine({10, 10, 0}, {30, 10, 0});
    Canvas->PointPickActive = true;
    Canvas->OsnapEnabled = true;
    Canvas->OsnapTypes = OsnapBit(ostEndpoint);
    HoverTo(TPoint3D{10.4, 10.3, 0});
    ASSERT_TRUE(Canvas->SnapResult.Valid);
    const QImage frame = Frame();
    const QPoint end = Pixel({10, 10, 0});
    // The square of half-size 8: its left edge and top edge in the snap colour.
    EXPECT_GE(Count(frame, QRect(end.x() - 9, end.y() - 6, 3, 13), IsYellow), 10);
    EXPECT_GE(Count(frame, QRect(end.x() - 6, end.y() - 9, 13, 3), IsYellow), 10);
    // Nothing of it far from the corner.
    EXPECT_EQ(Count(frame, QRect(end.x() + 15, end.y() - 30, 30, 20), IsYellow), 0);

    // Without a point request the marker is not drawn.
    Canvas->PointPickActive = false;
    Canvas->SnapResult.Valid = true;
    const QImage idle = Frame();
    EXPECT_EQ(Count(idle, QRect(end.x() - 10, end.y() - 10, 21, 21), IsYellow), 0);
}

TEST_F(CanvasCursorDrawGL, ThreeDViewShowsTheUcsAxes)
{
    Canvas->SetView3D(30.0, 35.0);
    ASSERT_TRUE(Canvas->Is3DView);
    const QPoint at(200, 150);
    HoverTo(at);
    const QImage frame = Frame();
    const int reach = Canvas->CrossSize + 2;
    EXPECT_GT(Count(frame, QRect(at.x() - reach, at.y() - reach, 2 * reach + 1, 2 * reach + 1), IsRedAxis), 20);
}

TEST_F(CanvasCursorDrawGL, CyclingBadgeWhenSeveralObjectsLieUnderTheCursor)
{
    const int saved = Canvas->SelectionCycling();
    const auto isAmber = [](QRgb p) { return qRed(p) > 150 && qGreen(p) > 100 && qBlue(p) < 100; };
    const QPoint at(200, 150);
    const int p = Canvas->PickSize;
    const QRect badge(at.x() + p + 2, at.y() - p - 12, 14, 14);
    Canvas->SetSelectionCycling(1);
    for (const int candidates : {1, 2}) {
        Canvas->HoverCountShown = candidates;
        HoverTo(at);
        const QImage frame = Frame();
        if (candidates > 1)
            EXPECT_GT(Count(frame, badge, isAmber), 20);
        else
            EXPECT_EQ(Count(frame, badge, isAmber), 0);
    }
    Canvas->SetSelectionCycling(saved);
}

bool IsGreen(QRgb p) { return qGreen(p) > 200 && qRed(p) < 64 && qBlue(p) < 64; }

TEST_F(CanvasCursorDrawGL, RulersAlongTheLeftAndBottomEdgesWithTicksAtTheStep)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Canvas.get(), &leave);
    Canvas->SetRulerVisible(true);
    Canvas->RulerColor = 0x00FF00;
    Canvas->SetRulerOpacity(255);
    const int r = Canvas->RulerSize(), h = Canvas->height();
    QImage frame = Frame();
    EXPECT_TRUE(IsGreen(frame.pixel(r / 2, h / 3)));
    EXPECT_TRUE(IsGreen(frame.pixel(Canvas->width() / 2 + 7, h - 4)));
    EXPECT_EQ(Count(frame, QRect(r + 2, 0, Canvas->width() - r - 2, h - r - 2), IsGreen), 0);
    // 10 pixels per unit: a major tick every 10 units (100 pixels), 8 pixels
    // long, from the band's top edge.
    const int tick = int(std::nearbyint((10.0 - Canvas->View.Left) * Canvas->View.ScaleX)) + r;
    EXPECT_FALSE(IsGreen(frame.pixel(tick, h - r + 5)));
    EXPECT_TRUE(IsGreen(frame.pixel(tick + 5, h - r + 5)));

    // A twisted view shows no rulers.
    Canvas->SetViewTwist(0.3);
    frame = Frame();
    EXPECT_EQ(Count(frame, QRect(0, 0, r, h), IsGreen), 0);
}

} // namespace
} // namespace ordax
