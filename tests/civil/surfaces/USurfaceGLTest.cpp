#include "civil/surfaces/USurfaceGL.h"

#include "support/DebugLogCapture.h"
#include "support/GLTestDisplay.h"

#include <QOpenGLContext>
#include <gtest/gtest.h>

#include <string>

using namespace ordax;

namespace {

// The check runs once per process: each case below needs a process in which
// it has not run yet, as CTest gives every test.
bool CheckAlreadyRan()
{
    return GLSupportTested();
}

TEST(SurfaceGL, ACheckWithoutAContextAnswersNoAndIsNotRepeated)
{
    if (CheckAlreadyRan())
        GTEST_SKIP() << "the check already ran in this process";
    ASSERT_EQ(QOpenGLContext::currentContext(), nullptr);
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

class SurfaceGLContextTest : public test::OpenGLTest {};

TEST_F(SurfaceGLContextTest, ACheckWithAContextFindsBufferObjects)
{
    if (CheckAlreadyRan())
        GTEST_SKIP() << "the check already ran in this process";
    test::CurrentTestContext context;
    ASSERT_TRUE(context.IsCurrent());
    test::TDebugLogCapture capture;
    CheckGLSupport();
    EXPECT_TRUE(GLSupportTested());
    EXPECT_TRUE(VBOAvailable());
    const std::string log = capture.Text();
    EXPECT_NE(log.find("[GPU] GL "), std::string::npos) << log;
    EXPECT_NE(log.find(" — VBO enabled"), std::string::npos) << log;
}

} // namespace
