// Hover and preview highlights and the tinted selection areas, read back
// from the frame buffer of a shown canvas on a black background.

#include "support/CanvasInputTesting.h"
#include "support/FramePixels.h"

#include "core/model/ULayers.h"

#include <QImage>
#include <gtest/gtest.h>

namespace ordax {
namespace {

constexpr auto Count = test::CountPixels;

// The highlight's 0xFFB040 (red 64, green 176, blue 255).
bool IsHighlight(QRgb p)
{
    return qRed(p) > 40 && qRed(p) < 90 && qGreen(p) > 150 && qGreen(p) < 200 && qBlue(p) > 230;
}
bool IsTintedHighlight(QRgb p) { return qRed(p) < 90 && qGreen(p) > 100 && qBlue(p) > 180; }
bool IsWindowEdge(QRgb p) { return qBlue(p) > 180 && qRed(p) < 30 && qGreen(p) < 30; }
bool IsCrossingEdge(QRgb p) { return qGreen(p) > 180 && qRed(p) < 30 && qBlue(p) < 30; }
bool IsFenceEdge(QRgb p) { return qRed(p) > 180 && qGreen(p) > 100 && qGreen(p) < 140 && qBlue(p) < 30; }
// The default tint (25 %) of a window over black: about a quarter of 128.
bool IsWindowTint(QRgb p) { return qBlue(p) > 20 && qBlue(p) < 45 && qRed(p) < 10 && qGreen(p) < 10; }
bool IsCrossingTint(QRgb p) { return qGreen(p) > 20 && qGreen(p) < 45 && qRed(p) < 10 && qBlue(p) < 10; }

class CanvasSelectionDrawGL : public test::CanvasInputTest {
protected:
    void PressMoveTo(const QPoint& from, std::initializer_list<QPoint> through)
    {
        QTest::mousePress(Canvas.get(), Qt::LeftButton, Qt::NoModifier, from);
        for (const QPoint& p : through) {
            QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(Canvas->mapToGlobal(p)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(Canvas.get(), &move);
        }
    }
    // The frame without the cursor over it.
    QImage Frame()
    {
        Canvas->MouseInside = false;
        return Canvas->grabFramebuffer();
    }
};

TEST_F(CanvasSelectionDrawGL, HoveredObjectGetsAWideOutline)
{
    AddLine({10, 10, 0}, {30, 10, 0}); // pixel row 200, x 100..300
    HoverTo(QPoint(200, 200));
    QImage frame = Frame();
    // Wide about the line (its smoothed edge rows are left out).
    for (int dy : {-1, 0})
        EXPECT_GE(Count(frame, QRect(110, 200 + dy, 180, 1), IsHighlight), 170) << dy;
    EXPECT_EQ(Count(frame, QRect(110, 196, 180, 2), IsHighlight), 0);

    // Away from it, nothing is highlighted.
    Canvas->MouseInside = true;
    HoverTo(QPoint(200, 60));
    frame = Frame();
    EXPECT_EQ(Count(frame, QRect(100, 195, 200, 10), IsHighlight), 0);
}

TEST_F(CanvasSelectionDrawGL, PreviewFilterKeepsObjectsOnLockedLayersPlain)
{
    TCADLine* line = AddLine({10, 10, 0}, {30, 10, 0});
    TLayer* locked = Canvas->EnsureLayer("Locked");
    locked->SetLocked(true);
    line->SetLayer(locked);
    HoverTo(QPoint(200, 200));
    const QImage frame = Frame();
    EXPECT_EQ(Count(frame, QRect(100, 195, 200, 10), IsHighlight), 0);
}

TEST_F(CanvasSelectionDrawGL, WindowShowsItsTintAndSolidOutline)
{
    AddLine({15, 15, 0}, {17, 15, 0}); // inside the window: previewed
    Click(QPoint(100, 100));            // empty: the window's first corner
    ASSERT_TRUE(Canvas->WindowPending);
    HoverTo(QPoint(260, 200));
    const QImage frame = Frame();
    EXPECT_TRUE(IsWindowTint(frame.pixel(200, 130)));
    EXPECT_GE(Count(frame, QRect(105, 100, 150, 1), IsWindowEdge), 145);
    EXPECT_GE(Count(frame, QRect(99, 105, 2, 90), IsWindowEdge), 85);
    EXPECT_GE(Count(frame, QRect(150, 147, 20, 5), IsTintedHighlight), 15); // the previewed line, under the tint
}

TEST_F(CanvasSelectionDrawGL, CrossingShowsItsTintAndDashedOutline)
{
    Click(QPoint(260, 100));
    ASSERT_TRUE(Canvas->WindowPending);
    HoverTo(QPoint(100, 200));
    const QImage frame = Frame();
    EXPECT_TRUE(IsCrossingTint(frame.pixel(200, 130)));
    const int edge = Count(frame, QRect(105, 100, 150, 1), IsCrossingEdge);
    EXPECT_GT(edge, 40);
    EXPECT_LT(edge, 110); // dashed, not solid
}

TEST_F(CanvasSelectionDrawGL, NoTintWithSelectionAreaOff)
{
    Canvas->SelectionArea = 0;
    Click(QPoint(100, 100));
    HoverTo(QPoint(260, 200));
    const QImage frame = Frame();
    EXPECT_FALSE(IsWindowTint(frame.pixel(200, 130)));
    EXPECT_GE(Count(frame, QRect(105, 100, 150, 1), IsWindowEdge), 145);
}

TEST_F(CanvasSelectionDrawGL, LassoOutlineFollowsItsPointsAndCloses)
{
    PressMoveTo(QPoint(100, 80), {QPoint(160, 80), QPoint(250, 80), QPoint(250, 150), QPoint(250, 220),
                                  QPoint(180, 220), QPoint(100, 220)});
    ASSERT_TRUE(Canvas->LassoStarted);
    const QImage frame = Frame();
    QTest::mouseRelease(Canvas.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 220));
    EXPECT_GE(Count(frame, QRect(110, 80, 130, 1), IsWindowEdge), 125);  // top, along the path
    EXPECT_GE(Count(frame, QRect(249, 90, 2, 120), IsWindowEdge), 115);  // right side
    EXPECT_GE(Count(frame, QRect(99, 90, 2, 120), IsWindowEdge), 115);  // the closing edge
    EXPECT_TRUE(IsWindowTint(frame.pixel(170, 150)));
    EXPECT_FALSE(IsWindowTint(frame.pixel(300, 150)));
}

TEST_F(CanvasSelectionDrawGL, ConcaveLassoIsTintedInsideOnly)
{
    // A U open at the bottom: the notch between its arms stays clear.
    PressMoveTo(QPoint(100, 80), {QPoint(200, 80), QPoint(300, 80), QPoint(300, 220), QPoint(240, 220),
                                  QPoint(240, 120), QPoint(160, 120), QPoint(160, 220), QPoint(100, 220)});
    ASSERT_TRUE(Canvas->LassoStarted);
    const QImage frame = Frame();
    QTest::mouseRelease(Canvas.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 220));
    struct TProbe {
        const char* Name;
        QPoint At;
        bool Tinted;
    };
    const TProbe probes[] = {
        {"left arm", QPoint(130, 180), true},    {"right arm", QPoint(270, 180), true},
        {"bridge", QPoint(200, 100), true},      {"notch, deep", QPoint(200, 200), false},
        {"notch, by the left arm", QPoint(170, 140), false}, {"notch, by the right arm", QPoint(230, 210), false},
        {"outside", QPoint(330, 150), false},
    };
    for (const TProbe& p : probes) {
        SCOPED_TRACE(p.Name);
        EXPECT_EQ(IsWindowTint(frame.pixel(p.At)), p.Tinted);
        if (!p.Tinted) {
            EXPECT_EQ(qRed(frame.pixel(p.At)) + qGreen(frame.pixel(p.At)) + qBlue(frame.pixel(p.At)), 0);
        }
    }
    EXPECT_EQ(Count(frame, QRect(165, 125, 70, 90), [](QRgb p) { return qBlue(p) > 0; }), 0)
        << "no fan triangle over the notch";
}

TEST_F(CanvasSelectionDrawGL, PromptFenceIsAnOpenDashedLine)
{
    Canvas->SetSelectionArea({TPoint{50, 50}, TPoint{150, 90}, TPoint{250, 50}}, 2, false);
    QImage frame = Frame();
    EXPECT_GT(Count(frame, QRect(50, 48, 200, 45), IsFenceEdge), 60);
    EXPECT_EQ(Count(frame, QRect(70, 49, 160, 3), IsFenceEdge), 0); // no closing edge
    EXPECT_EQ(qBlue(frame.pixel(150, 70)) + qGreen(frame.pixel(150, 70)), 0); // no tint

    Canvas->ClearSelectionArea();
    frame = Frame();
    EXPECT_EQ(Count(frame, QRect(50, 48, 200, 45), IsFenceEdge), 0);
}

TEST_F(CanvasSelectionDrawGL, PromptWindowPreviewsOnlyWithItsSelectionPreviewBit)
{
    AddLine({15, 15, 0}, {17, 15, 0}); // pixels 150..170 on row 150
    const std::vector<TPoint> corners{TPoint{100, 100}, TPoint{260, 200}};
    Canvas->SelectionPreview = 1; // rollover only
    Canvas->SetSelectionArea(corners, 0, true);
    EXPECT_TRUE(Canvas->PreviewObjects.empty());
    QImage frame = Frame();
    EXPECT_GE(Count(frame, QRect(105, 100, 150, 1), IsWindowEdge), 145); // the area shows all the same
    EXPECT_EQ(Count(frame, QRect(150, 147, 20, 5), IsTintedHighlight), 0);

    Canvas->SelectionPreview = 3;
    Canvas->SetSelectionArea(corners, 0, true);
    EXPECT_EQ(Canvas->PreviewObjects.size(), 1u);
    frame = Frame();
    EXPECT_GE(Count(frame, QRect(150, 147, 20, 5), IsTintedHighlight), 15);

    // Once the prompt's area ends, the preview goes with it.
    Canvas->ClearSelectionArea();
    EXPECT_TRUE(Canvas->PreviewObjects.empty());
}

TEST_F(CanvasSelectionDrawGL, AnErasedObjectLeavesTheHoverAndPreviewLists)
{
    TCADLine* line = AddLine({10, 10, 0}, {30, 10, 0});
    HoverTo(QPoint(200, 200));
    ASSERT_EQ(Canvas->CurrentHoverCandidate(TPoint{200, 200}), line);
    Canvas->PreviewObjects.push_back(line);
    Canvas->Selection->Add(line);
    Canvas->EraseSelected(); // held by the undo record, which may free it later
    EXPECT_EQ(Canvas->CurrentHoverCandidate(TPoint{200, 200}), nullptr);
    EXPECT_TRUE(Canvas->HoverCandidates.empty());
    EXPECT_TRUE(Canvas->PreviewObjects.empty());
    const QImage frame = Frame();
    EXPECT_EQ(Count(frame, QRect(100, 195, 200, 10), IsHighlight), 0);
}

} // namespace
} // namespace ordax
