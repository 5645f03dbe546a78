// The zoom window, the dotted pick rectangle, ghost drags and the move
// guide, read back from the frame buffer of a shown canvas on a black
// background.

#include "support/CanvasInputTesting.h"
#include "support/FramePixels.h"

#include "civil/UAECC_POINT.h"
#include "core/render/USelectionManager.h"

#include <QImage>
#include <gtest/gtest.h>

namespace ordax {
namespace {

constexpr auto Count = test::CountPixels;

bool IsZoomEdge(QRgb p) { return qGreen(p) > 230 && qRed(p) < 30 && qBlue(p) < 30; }
bool IsGuide(QRgb p) { return qGreen(p) > 200 && qRed(p) < 60 && qBlue(p) < 60; }
bool IsPickEdge(QRgb p) { return qRed(p) < 30 && qGreen(p) > 180 && qBlue(p) > 230; }
bool IsGrey(QRgb p) { return qRed(p) > 40 && qRed(p) < 160 && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p); }

class CanvasDragOverlaysGL : public test::CanvasInputTest {
protected:
    QImage Frame()
    {
        Canvas->MouseInside = false;
        return Canvas->grabFramebuffer();
    }
    void MoveHeld(const QPoint& p)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(Canvas->mapToGlobal(p)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Canvas.get(), &move);
    }
};

TEST_F(CanvasDragOverlaysGL, ZoomWindowIsAGreenRectangleButNotWhileItIsAClick)
{
    Canvas->BeginZoomWindow(TPoint{100, 100});
    Canvas->LastMousePoint = TPoint{101, 100};
    QImage frame = Frame();
    EXPECT_EQ(Count(frame, QRect(95, 95, 12, 12), IsZoomEdge), 0);

    Canvas->LastMousePoint = TPoint{250, 200};
    frame = Frame();
    EXPECT_GE(Count(frame, QRect(105, 99, 140, 3), IsZoomEdge), 2 * 140 - 4); // two pixels wide
    EXPECT_GE(Count(frame, QRect(249, 105, 3, 90), IsZoomEdge), 2 * 90 - 4);
    const QRgb inside = frame.pixel(170, 150);
    EXPECT_GT(qGreen(inside), 20);
    EXPECT_LT(qGreen(inside), 60);

    Canvas->EndZoomWindow();
    frame = Frame();
    EXPECT_EQ(Count(frame, QRect(95, 95, 170, 120), IsZoomEdge), 0);
}

TEST_F(CanvasDragOverlaysGL, DottedPickRectangleIsAnOutlineOnly)
{
    Canvas->BeginDottedRect(TPoint{100, 100});
    Canvas->LastMousePoint = TPoint{250, 200};
    QImage frame = Frame();
    const int edge = Count(frame, QRect(105, 100, 140, 1), IsPickEdge);
    EXPECT_GT(edge, 50);
    EXPECT_LT(edge, 100);
    EXPECT_EQ(frame.pixel(170, 150) & 0xFFFFFF, 0u);
    Canvas->EndDottedRect();
    frame = Frame();
    EXPECT_EQ(Count(frame, QRect(95, 95, 170, 120), IsPickEdge), 0);
}

TEST_F(CanvasDragOverlaysGL, DragGuideAppearsOnlyBeyondFivePixels)
{
    TCADLine* line = AddLine({10, 10, 0}, {30, 10, 0});
    Canvas->Selection->Add(line);
    const QPoint press = Pixel({15, 10, 0});
    QTest::mousePress(Canvas.get(), Qt::LeftButton, Qt::NoModifier, press);
    ASSERT_EQ(Canvas->CanvasState, cstMoving);
    const QRect crossArm(press.x() - 5, press.y() - 1, 4, 3); // left arm of the cross at the press

    MoveHeld(press + QPoint(4, 4));
    QImage frame = Frame();
    EXPECT_EQ(Count(frame, QRect(press.x() - 10, press.y() - 40, 200, 80), IsGuide), 0);

    MoveHeld(press + QPoint(5, 0));
    frame = Frame();
    EXPECT_GE(Count(frame, crossArm, IsGuide), 3);
    // The label's dark box beside the pointer.
    const QRgb box = frame.pixel(press.x() + 5 + 14 - 1, press.y() - 20);
    EXPECT_GT(qRed(box), 30);
    EXPECT_LT(qRed(box), 60);
    EXPECT_EQ(qRed(box), qBlue(box));
    QTest::mouseRelease(Canvas.get(), Qt::LeftButton, Qt::NoModifier, press + QPoint(5, 0));
    frame = Frame();
    EXPECT_EQ(Count(frame, crossArm, IsGuide), 0);
}

TEST_F(CanvasDragOverlaysGL, GhostsFollowTheDragPointUnderDragMode)
{
    TCADLine* line = AddLine({10, 10, 0}, {30, 10, 0}); // row 200
    Canvas->Selection->Add(line);
    const QRect ghostRow(150, 99, 100, 3);              // the ghost moved up by 10 units
    const QRect rubber(99, 120, 3, 60);                 // the rubber line from (10,10) to (10,20)

    struct TCase {
        const char* Name;
        int32_t DragMode;
        bool Request;
        bool Ghost;
    };
    const int32_t savedDragMode = DragMode;
    for (const TCase& c : {TCase{"always", 2, false, true}, TCase{"never", 0, false, false},
                           TCase{"not yet asked", 1, false, false}, TCase{"asked", 1, true, true}}) {
        DragMode = c.DragMode;
        Canvas->BeginSelectionDrag(TCADCanvas::gdmMove, {10, 10, 0}, 0.0);
        Canvas->UpdateDragPoint({10, 20, 0});
        if (c.Request) {
            EXPECT_TRUE(Canvas->RequestGhostPreview()) << c.Name;
        }
        const QImage frame = Frame();
        EXPECT_EQ(Count(frame, ghostRow, IsGrey) > 80, c.Ghost) << c.Name;
        EXPECT_GT(Count(frame, rubber, IsGrey), 15) << c.Name; // the rubber line is always there
        Canvas->EndSelectionDrag();
        EXPECT_EQ(Count(Frame(), rubber, IsGrey), 0) << c.Name;
    }
    DragMode = savedDragMode;
}

TEST_F(CanvasDragOverlaysGL, ScaleGhostKeepsItsSizeAtOneReferenceLength)
{
    TCADLine* line = AddLine({10, 10, 0}, {20, 10, 0}); // x 100..200 on row 200
    Canvas->Selection->Add(line);
    Canvas->BeginSelectionDrag(TCADCanvas::gdmScale, {10, 10, 0}, 5.0);
    Canvas->UpdateDragPoint({10, 15, 0}); // one reference length away: factor 1
    QImage frame = Frame();
    EXPECT_EQ(Count(frame, QRect(210, 198, 80, 5), IsGrey), 0);
    Canvas->UpdateDragPoint({10, 20, 0}); // two: the ghost reaches x 300
    frame = Frame();
    EXPECT_GT(Count(frame, QRect(210, 198, 80, 5), IsGrey), 60);
    Canvas->EndSelectionDrag();
}

TEST_F(CanvasDragOverlaysGL, GhostOfALockedCogoPointSaysNothing)
{
    TAECC_POINT* point = Canvas->AddCogoPointAt({10, 10, 0}, 7);
    ASSERT_NE(point, nullptr);
    point->LockPoint = true;
    Canvas->Selection->Add(point);
    int32_t messages = 0;
    Canvas->OnMessage = [&](TCADCanvas&, const std::string&, TGraphicsColor, bool) { ++messages; };
    const int32_t savedDragMode = DragMode;
    DragMode = 2;
    Canvas->BeginSelectionDrag(TCADCanvas::gdmMove, {10, 10, 0}, 0.0);
    Canvas->UpdateDragPoint({20, 20, 0});
    Frame();
    Canvas->EndSelectionDrag();
    DragMode = savedDragMode;
    EXPECT_EQ(messages, 0);
    EXPECT_EQ(point->Easting, 10.0);
}

} // namespace
} // namespace ordax
