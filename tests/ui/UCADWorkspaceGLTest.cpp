// A layout canvas is redrawn once its window is on screen with a size; until
// then it waits for its show and resize events, without a call coming back
// through the event loop again and again.

#include "ui/UCADWorkspace.h"

#include "canvas/UCADCanvas.h"
#include "support/DebugLogCapture.h"
#include "support/GLTestDisplay.h"
#include "support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace ordax {
namespace {

class Workspace : public test::OpenGLTest {
protected:
    test::TScriptedDialogs dialogs;
    TCADWorkspace workspace;
};

TEST_F(Workspace, GLHiddenLayoutWaitsForItsWindowInsteadOfPolling)
{
    test::TDebugLogCapture log;
    workspace.AddLayout("A");
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const std::string waiting = log.Text();
    EXPECT_NE(waiting.find("DeferredLayoutRefresh: not ready"), std::string::npos);
    EXPECT_EQ(waiting.find("DeferredLayoutRefresh: W="), std::string::npos);
    const auto notReadyLines = [&] {
        const std::string text = log.Text();
        size_t count = 0;
        for (size_t at = text.find("not ready"); at != std::string::npos; at = text.find("not ready", at + 1))
            ++count;
        return count;
    };
    const size_t before = notReadyLines();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(notReadyLines(), before) << "no call comes back by itself";

    workspace.resize(640, 480);
    workspace.show();
    workspace.ShowLayout(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.Text().find("DeferredLayoutRefresh: W=") != std::string::npos; }));
}

} // namespace
} // namespace ordax
