#include "platform/UModalWait.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace ordax {
namespace {

class ModalWait : public testing::Test {
protected:
    void TearDown() override { SetModalWaitHook(nullptr); }
};

TEST_F(ModalWait, TheLoopServesQueuedWorkUntilTheAnswerComes)
{
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    TModalWait wait;
    int32_t served = 0;
    // Work the loop must run before the answer, then the answer itself.
    QTimer::singleShot(0, [&] { ++served; });
    QTimer::singleShot(0, [&] {
        ++served;
        wait.Finish();
    });
    wait.Run();
    EXPECT_TRUE(wait.Finished());
    EXPECT_EQ(served, 2);
}

TEST_F(ModalWait, AFinishedWaitReturnsAtOnce)
{
    TModalWait wait;
    wait.Finish();
    int32_t hookCalls = 0;
    SetModalWaitHook([&](TModalWait&) { ++hookCalls; });
    wait.Run();
    EXPECT_EQ(hookCalls, 0);
}

TEST_F(ModalWait, AHookAnswersInPlaceOfTheLoop)
{
    SetModalWaitHook([](TModalWait& wait) { wait.Finish(); });
    TModalWait answered;
    answered.Run();
    EXPECT_TRUE(answered.Finished());

    SetModalWaitHook([](TModalWait&) {});
    TModalWait unanswered;
    unanswered.Run();
    EXPECT_FALSE(unanswered.Finished());
}

} // namespace
} // namespace ordax
