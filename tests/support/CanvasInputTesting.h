#pragma once

// A shown drawing canvas that tests drive as a user does: synthetic mouse,
// wheel and key events delivered to the widget, points given in world
// coordinates and turned into the pixels under them.

#include "canvas/UCADCanvas.h"
#include "canvas/UCADCanvasOwned.h"
#include "entities/basic/UCADLine.h"
#include "support/GLTestDisplay.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace ordax::test {

// Changes the canvas's drafting settings record.
inline void ChangeDrafting(TCADCanvas& canvas, const std::function<void(TDraftingSettings&)>& change)
{
    TDraftingSettings s = canvas.DrawingVars->GetDraftingSettings();
    change(s);
    canvas.DrawingVars->SetDraftingSettings(s);
}

class CanvasInputTest : public OpenGLTest {
protected:
    std::unique_ptr<TCADCanvas> Canvas;

    void SetUp() override
    {
        OpenGLTest::SetUp();
        if (IsSkipped())
            return;
        Canvas = std::make_unique<TCADCanvas>();
        Canvas->resize(400, 300);
        Canvas->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Canvas.get()));
        QCoreApplication::processEvents();
        // World 0..40 by 0..30 fills the view: 10 pixels per unit. The UCS
        // icon stays out of the pixels the tests read.
        Canvas->SetRulerVisible(false);
        Canvas->SetUCSIconVisible(false);
        Canvas->View.Left = 0.0;
        Canvas->View.Right = 40.0;
        Canvas->View.Bottom = 0.0;
        Canvas->View.Top = 30.0;
        Canvas->FitViewToClient();
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(Canvas->mapToGlobal(QPoint(1, 1))));
        QApplication::sendEvent(Canvas.get(), &enter);
    }
    void TearDown() override { Canvas.reset(); }

    TCADLine* AddLine(const TPoint3D& a, const TPoint3D& b)
    {
        return static_cast<TCADLine*>(Canvas->AddObject(std::make_unique<TCADLine>(Canvas.get(), a, b)));
    }
    QPoint Pixel(const TPoint3D& world) const
    {
        const TPoint p = Canvas->WorldToScreen(world);
        return QPoint(p.X, p.Y);
    }
    // A move with no button held (QTest would move the system cursor).
    void HoverTo(const QPoint& p, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(Canvas->mapToGlobal(p)), Qt::NoButton,
                         Qt::NoButton, modifiers);
        QApplication::sendEvent(Canvas.get(), &move);
    }
    void HoverTo(const TPoint3D& world) { HoverTo(Pixel(world)); }
    void Click(const QPoint& p, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(Canvas.get(), button, modifiers, p);
    }
    void Click(const TPoint3D& world, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Click(Pixel(world), modifiers);
    }
    // Press, one or more moves with the button held, release.
    void Drag(const QPoint& from, std::initializer_list<QPoint> through, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(Canvas.get(), button, Qt::NoModifier, from);
        QPoint last = from;
        for (const QPoint& p : through) {
            QTest::mouseMove(Canvas.get(), p);
            last = p;
        }
        QTest::mouseRelease(Canvas.get(), button, Qt::NoModifier, last);
    }
    void Wheel(int delta)
    {
        const QPointF at(Canvas->LastMousePoint.X, Canvas->LastMousePoint.Y);
        QWheelEvent wheel(at, QPointF(Canvas->mapToGlobal(at.toPoint())), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Canvas.get(), &wheel);
    }
    bool IsSelected(const TDrawObject* obj) const { return obj->GetSelected(); }
};

} // namespace ordax::test
