#include "platform/LargePageMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace ordax;

namespace {

// Small blocks and blocks beyond a large page, at their alignment, whole
// and writable, freed as they were taken.
TEST(LargePageMemoryTest, BlocksOfEverySizeAreAlignedAndWholeAndFreed)
{
    const size_t largePage = size_t{2} << 20;
    for (const size_t bytes : {size_t{0}, size_t{1}, size_t{100}, largePage - 1, largePage, 3 * largePage + 5}) {
        for (const size_t alignment : {size_t{8}, size_t{64}}) {
            SCOPED_TRACE(testing::Message() << bytes << " bytes aligned to " << alignment);
            void* memory = AllocateLargePageMemory(bytes, alignment);
            ASSERT_NE(memory, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(memory) % alignment, 0u);
            std::memset(memory, 0xA5, bytes);
            if (bytes > 0) {
                EXPECT_EQ(static_cast<unsigned char*>(memory)[bytes - 1], 0xA5);
            }
            FreeLargePageMemory(memory, bytes, alignment);
        }
    }
    FreeLargePageMemory(nullptr, 100, 8);
}

TEST(LargePageMemoryTest, ContainersGrowAndShrinkOverIt)
{
    std::vector<uint64_t, TLargePageAllocator<uint64_t>> values;
    for (uint64_t i = 0; i < 1000000; ++i)
        values.push_back(i * 3);
    EXPECT_EQ(values[999999], 2999997u);
    values.resize(10);
    values.shrink_to_fit();
    EXPECT_EQ(values.back(), 27u);
}

} // namespace
