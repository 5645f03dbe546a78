#include "civil/surfaces/USurfaceGL.h"

#include "support/DebugLogCapture.h"

#include <QOpenGLContext>
#include <gtest/gtest.h>

#include <string>

using namespace ordax;

namespace {

// Without a current context the check answers no, once: a later call, even
// with a context, does not test again. (The OpenGL tests see the check pass
// in a drawing view's first frame.)
TEST(SurfaceGL, ACheckWithoutAContextAnswersNoAndIsNotRepeated)
{
    ASSERT_EQ(QOpenGLContext::currentContext(), nullptr);
    ASSERT_FALSE(GLSupportTested()) << "an earlier test of this process ran the check";
    test::TDebugLogCapture capture;
    CheckGLSupport();
    CheckGLSupport();
    EXPECT_TRUE(GLSupportTested());
    EXPECT_FALSE(VBOAvailable());
    const std::string log = capture.Text();
    const std::string line = "[GPU] CheckGLSupport: no GL context";
    const size_t first = log.find(line);
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << log;
}

} // namespace
