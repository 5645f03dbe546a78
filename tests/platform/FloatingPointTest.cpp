#include "platform/FloatingPoint.h"

#include <gtest/gtest.h>

#include <fenv.h>

using namespace ordax;

namespace {

#if defined(__GLIBC__)
TEST(FloatingPoint, MaskingTurnsEveryTrapOff)
{
    feenableexcept(FE_DIVBYZERO | FE_INVALID);
    ASSERT_NE(fegetexcept(), 0);
    MaskFloatingPointExceptions();
    EXPECT_EQ(fegetexcept(), 0);
}
#endif

} // namespace
