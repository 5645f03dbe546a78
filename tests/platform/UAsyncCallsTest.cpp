#include "platform/UAsyncCalls.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <vector>

namespace ordax {
namespace {

TEST(AsyncCalls, QueuedCallsRunLaterAndOnce)
{
    int receiver = 0;
    std::vector<int> ran;
    QueueAsyncCall(&receiver, [&] { ran.push_back(1); });
    QueueAsyncCall(&receiver, [&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty()) << "nothing runs before the event loop";
    EXPECT_EQ(PendingAsyncCalls(&receiver), 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(PendingAsyncCalls(&receiver), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(ran.size(), 2u);
}

TEST(AsyncCalls, RemovalDropsOnlyThatReceiversCalls)
{
    int gone = 0;
    int kept = 0;
    std::vector<const char*> ran;
    QueueAsyncCall(&gone, [&] { ran.push_back("gone"); });
    QueueAsyncCall(&kept, [&] { ran.push_back("kept"); });
    QueueAsyncCall(&gone, [&] { ran.push_back("gone again"); });
    RemoveAsyncCalls(&gone);
    EXPECT_EQ(PendingAsyncCalls(&gone), 0);
    EXPECT_EQ(PendingAsyncCalls(&kept), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, (std::vector<const char*>{"kept"}));
}

TEST(AsyncCalls, ACallMayQueueAnother)
{
    int receiver = 0;
    int runs = 0;
    QueueAsyncCall(&receiver, [&] {
        ++runs;
        QueueAsyncCall(&receiver, [&] { ++runs; });
    });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 2);
}

} // namespace
} // namespace ordax
