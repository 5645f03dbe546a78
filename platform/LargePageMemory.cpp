#include "platform/LargePageMemory.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace ordax {

namespace {

#if defined(__linux__)
constexpr size_t LargePageSize = size_t{2} << 20;

bool TakesLargePages(size_t bytes) { return bytes >= LargePageSize; }
size_t LargePageBytes(size_t bytes) { return (bytes + LargePageSize - 1) / LargePageSize * LargePageSize; }
#else
bool TakesLargePages(size_t) { return false; }
#endif

} // namespace

void* AllocateLargePageMemory(size_t bytes, size_t alignment)
{
#if defined(__linux__)
    if (TakesLargePages(bytes)) {
        void* memory = std::aligned_alloc(std::max(LargePageSize, alignment), LargePageBytes(bytes));
        if (memory == nullptr)
            throw std::bad_alloc();
        // Only advice: without large pages the memory works all the same.
        madvise(memory, LargePageBytes(bytes), MADV_HUGEPAGE);
        return memory;
    }
#endif
    return ::operator new(std::max<size_t>(bytes, 1), std::align_val_t(alignment));
}

void FreeLargePageMemory(void* memory, size_t bytes, size_t alignment)
{
    if (memory == nullptr)
        return;
    if (TakesLargePages(bytes)) {
        std::free(memory);
        return;
    }
    ::operator delete(memory, std::align_val_t(alignment));
}

} // namespace ordax
