#include "core/model/UParallelFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace ordax;

namespace {

struct Calls {
    std::vector<std::atomic<int32_t>> Counts;
    std::vector<std::thread::id> Threads;
    explicit Calls(size_t size) : Counts(size), Threads(size) {}
};

void Count(int32_t index, void* data)
{
    auto* calls = static_cast<Calls*>(data);
    ++calls->Counts[static_cast<size_t>(index)];
    calls->Threads[static_cast<size_t>(index)] = std::this_thread::get_id();
}

TEST(ParallelFor, ProcessorCountIsAtLeastOne)
{
    EXPECT_GE(ProcessorCount(), 1);
}

TEST(ParallelFor, EmptyRangeRunsNothing)
{
    Calls calls(10);
    ParallelFor(5, 4, Count, &calls);
    for (const auto& count : calls.Counts)
        EXPECT_EQ(count, 0);
}

TEST(ParallelFor, SingleIndexRunsOnCallingThread)
{
    Calls calls(10);
    ParallelFor(7, 7, Count, &calls);
    for (size_t i = 0; i < calls.Counts.size(); ++i)
        EXPECT_EQ(calls.Counts[i], i == 7 ? 1 : 0);
    EXPECT_EQ(calls.Threads[7], std::this_thread::get_id());
}

TEST(ParallelFor, EveryIndexRunsExactlyOnce)
{
    Calls calls(20000);
    ParallelFor(3, 19999, Count, &calls);
    for (size_t i = 0; i < calls.Counts.size(); ++i)
        ASSERT_EQ(calls.Counts[i], i < 3 ? 0 : 1) << i;
}

TEST(ParallelFor, BodyErrorReachesCaller)
{
    const auto failAt500 = [](int32_t index, void*) {
        if (index == 500)
            throw std::runtime_error("body failed");
    };
    EXPECT_THROW(ParallelFor(0, 999, failAt500, nullptr), std::runtime_error);
}

} // namespace
