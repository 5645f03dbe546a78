// Typed input for the drawing tool leaves the keyboard where the user types:
// the synthetic presses of a typed point and of Enter never take the focus.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "support/GLTestDisplay.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace ordax {
namespace {

class CanvasPlacementGL : public test::OpenGLTest {};

TEST_F(CanvasPlacementGL, TypedPointsAndEnterLeaveTheFocusOnTheCommandLine)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* canvas = new TCADCanvas(&window);
    auto* commandLine = new QLineEdit(&window);
    layout->addWidget(canvas);
    layout->addWidget(commandLine);
    window.resize(400, 340);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        GTEST_SKIP() << "the display gives the test window no keyboard focus";
    commandLine->setFocus();
    ASSERT_TRUE(commandLine->hasFocus());

    canvas->OsnapEnabled = false;
    canvas->SetCurrentTool(dtPolyline);
    ASSERT_TRUE(canvas->OfferTypedInput("0,0"));
    ASSERT_TRUE(canvas->OfferTypedInput("10,0"));
    canvas->SendToolEnter();
    EXPECT_EQ(canvas->Objects->Count(), 1);
    EXPECT_TRUE(commandLine->hasFocus());
}

} // namespace
} // namespace ordax
