#pragma once

// Memory for large tables that are read at random places. Where the system
// offers large pages (2 MiB on x86-64 Linux), a block from that size on is
// aligned to them and asked to be backed by them, so that reading it costs
// far fewer address-translation misses; elsewhere it is ordinary memory.

#include <cstddef>
#include <new>
#include <utility>

namespace ordax {

// Memory for `bytes` bytes aligned to `alignment` (a power of two); throws
// std::bad_alloc when there is none. Free it with the same size and
// alignment.
void* AllocateLargePageMemory(size_t bytes, size_t alignment);
void FreeLargePageMemory(void* memory, size_t bytes, size_t alignment);

// A standard allocator over that memory, for containers of large tables.
// Elements that a container makes without a value are default-initialised:
// those of a trivial type keep what the memory held, so that a table about
// to be written whole is not cleared first.
template <class T>
struct TLargePageAllocator {
    using value_type = T;

    TLargePageAllocator() = default;
    template <class U>
    TLargePageAllocator(const TLargePageAllocator<U>&)
    {
    }
    T* allocate(size_t count) { return static_cast<T*>(AllocateLargePageMemory(count * sizeof(T), alignof(T))); }
    void deallocate(T* memory, size_t count) { FreeLargePageMemory(memory, count * sizeof(T), alignof(T)); }
    template <class U>
    void construct(U* element)
    {
        ::new (static_cast<void*>(element)) U;
    }
    template <class U, class... TArgs>
    void construct(U* element, TArgs&&... args)
    {
        ::new (static_cast<void*>(element)) U(std::forward<TArgs>(args)...);
    }
    bool operator==(const TLargePageAllocator&) const { return true; }
};

} // namespace ordax
