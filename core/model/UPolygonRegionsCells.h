#pragma once

// The vertices of a planar arrangement by grid cell, for region tracing: the
// vertices near a point are found in the few cells round it (keys the caller
// makes from cell numbers), not by scanning all vertices.

#include "core/model/UGeometry.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ordax {

// The vertices of the arrangement by grid cell: per cell the vertex added
// last, and the vertices added before it as a chain. Cells are so small that
// a cell mostly holds one vertex; slots are kept small, as the table is
// searched at random and outgrows the caches first.
class TRegionVertexCells {
public:
    // Empties the cells, with room for `expected` vertices; needed before the
    // first use.
    void Reset(size_t expected)
    {
        FSlots.assign(Capacity(expected), TSlot{});
        FNext.clear();
        FCount = 0;
    }

    // The room the table holds.
    size_t RetainedBytes() const { return FSlots.capacity() * sizeof(TSlot) + FNext.capacity() * sizeof(int32_t); }

    // Calls visit(vertex, point) for every vertex in the cell.
    template <typename Visit>
    void ForEachInCell(uint64_t key, const std::vector<TPoint2D>& points, Visit&& visit) const
    {
        const TSlot* slot = Lookup(key);
        if (!slot)
            return;
        for (int32_t v = slot->head; v >= 0; v = FNext[size_t(v)])
            visit(v, points[size_t(v)]);
    }

    // Asks the processor to fetch the cell's home slot ahead of a search.
    void Prefetch(uint64_t key) const
    {
#if defined(__GNUC__)
        __builtin_prefetch(&FSlots[Mix(key) & (FSlots.size() - 1)]);
#else
        (void)key;
#endif
    }

    // Puts the vertex into the cell; vertices come by ascending number,
    // though not every number need come.
    void Add(uint64_t key, int32_t vertex)
    {
        if (3 * (FCount + 1) > 2 * FSlots.size())
            Grow();
        TSlot& slot = Place(key);
        if (slot.head < 0)
            ++FCount;
        if (size_t(vertex) >= FNext.size())
            FNext.resize(std::max(size_t(vertex) + 1, 2 * FNext.size()), -1);
        FNext[size_t(vertex)] = slot.head;
        slot = TSlot{key, vertex};
    }

private:
    // Spreads the bits of a key over the slot numbers.
    static size_t Mix(uint64_t k)
    {
        k ^= k >> 30;
        k *= 0xbf58476d1ce4e5b9ULL;
        k ^= k >> 27;
        k *= 0x94d049bb133111ebULL;
        k ^= k >> 31;
        return size_t(k);
    }

    // A power of two with room for `expected` keys at a load of at most 2/3.
    static size_t Capacity(size_t expected)
    {
        size_t capacity = 16;
        while (2 * capacity < 3 * expected)
            capacity *= 2;
        return capacity;
    }

    struct TSlot {
        uint64_t key = 0;
        int32_t head = -1;
    };

    const TSlot* Lookup(uint64_t key) const
    {
        for (size_t slot = Mix(key) & (FSlots.size() - 1);; slot = (slot + 1) & (FSlots.size() - 1)) {
            if (FSlots[slot].head < 0)
                return nullptr;
            if (FSlots[slot].key == key)
                return &FSlots[slot];
        }
    }

    TSlot& Place(uint64_t key)
    {
        size_t slot = Mix(key) & (FSlots.size() - 1);
        while (FSlots[slot].head >= 0 && FSlots[slot].key != key)
            slot = (slot + 1) & (FSlots.size() - 1);
        return FSlots[slot];
    }

    void Grow()
    {
        std::vector<TSlot> slots(FSlots.size() * 2);
        slots.swap(FSlots);
        for (const TSlot& slot : slots)
            if (slot.head >= 0)
                Place(slot.key) = slot;
    }

    std::vector<TSlot> FSlots;
    std::vector<int32_t> FNext;
    size_t FCount = 0;
};

} // namespace ordax
