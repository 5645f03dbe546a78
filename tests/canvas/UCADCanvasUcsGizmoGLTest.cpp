// The UCS icon of the plan view and its grips, read back from the frame
// buffer: a click on the icon shows three blue grips, a dragged grip turns
// red with a yellow line to the pointer.

#include "support/CanvasInputTesting.h"
#include "support/FramePixels.h"

#include <QImage>
#include <gtest/gtest.h>

namespace ordax {
namespace {

constexpr auto Count = test::CountPixels;

bool IsGripBlue(QRgb p) { return qRed(p) < 30 && qGreen(p) > 100 && qGreen(p) < 140 && qBlue(p) > 230; }
bool IsGripRed(QRgb p) { return qRed(p) > 230 && qGreen(p) < 30 && qBlue(p) < 30; }
bool IsGizmoLine(QRgb p) { return qRed(p) > 210 && qGreen(p) > 180 && qGreen(p) < 220 && qBlue(p) < 90; }

class CanvasUcsGizmoGL : public test::CanvasInputTest {
protected:
    void SetUp() override
    {
        CanvasInputTest::SetUp();
        if (IsSkipped())
            return;
        Canvas->SetUCSIconVisible(true);
        Canvas->SetUCSIconAtOrigin(true);
        Canvas->SetUcs(MakePlanUcsFrame({20, 15, 0}, 0.0), false); // mid-view
    }
    QImage Frame()
    {
        Canvas->MouseInside = false;
        return Canvas->grabFramebuffer();
    }
    static QRect Around(const TPoint& p) { return QRect(p.X - 4, p.Y - 4, 9, 9); }
};

TEST_F(CanvasUcsGizmoGL, ActiveGizmoShowsThreeGripsAndADraggedOneTurnsRed)
{
    const TPoint origin = Canvas->GetGizmoPoint(0);
    const TPoint xEnd = Canvas->GetGizmoPoint(1);
    const TPoint yEnd = Canvas->GetGizmoPoint(2);
    QImage frame = Frame();
    EXPECT_EQ(Count(frame, Around(xEnd), IsGripBlue), 0);

    Canvas->GizmoActive = true;
    frame = Frame();
    for (const TPoint& grip : {origin, xEnd, yEnd})
        EXPECT_GT(Count(frame, Around(grip), IsGripBlue), 40) << grip.X << "," << grip.Y;

    ASSERT_TRUE(Canvas->GizmoMouseDown(xEnd.X, xEnd.Y));
    Canvas->GizmoMouseMove(xEnd.X + 60, xEnd.Y + 60);
    frame = Frame();
    EXPECT_GT(Count(frame, Around(xEnd), IsGripRed), 40);
    EXPECT_GT(Count(frame, Around(origin), IsGripBlue), 40);
    EXPECT_GT(Count(frame, QRect(xEnd.X + 20, xEnd.Y + 20, 21, 21), IsGizmoLine), 5);
}

TEST_F(CanvasUcsGizmoGL, IconStaysInItsCornerWhenTheOriginIsOffScreen)
{
    int32_t x = 0;
    int32_t y = 0;
    EXPECT_TRUE(Canvas->GetUcsIconScreenPos(x, y));
    Canvas->SetUcs(MakePlanUcsFrame({-100, 15, 0}, 0.0), false);
    EXPECT_FALSE(Canvas->GetUcsIconScreenPos(x, y));
    Canvas->SetUCSIconVisible(false);
    EXPECT_EQ(Canvas->HitTestGizmo(Canvas->GetGizmoPoint(0).X, Canvas->GetGizmoPoint(0).Y), -2);
}

} // namespace
} // namespace ordax
