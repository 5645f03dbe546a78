#pragma once

// A hash map held in one array: open addressing with linear probing, at most
// half full, each slot keeping its key's mixed hash beside key and value. A
// look-up mostly reads a single slot, one cache miss where a map of nodes
// takes two or more; filling the map for a whole drawing allocates once, and
// emptying it keeps the array for the next filling; a large array lies in
// large pages where the system has them. Erasing moves the later entries of
// a probe run back, so no tombstones pile up.
//
// THash gives a key's hash (it need not be mixed: the map mixes it), TEqual
// compares keys; when both accept other types (transparent functors), a map
// of std::string can be asked with a std::string_view. Pointers to values
// hold until the next insertion or erasure.

#include "platform/LargePageMemory.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace ordax {

template <class TKey, class TValue, class THash, class TEqual>
class TFlatHashMap {
public:
    size_t Count() const { return FCount; }
    // Slots in the array: a power of two, at least twice the count.
    size_t SlotCount() const { return FSlots.size(); }

    // Null when the key is absent.
    template <class K>
    TValue* Find(const K& key)
    {
        return const_cast<TValue*>(std::as_const(*this).Find(key));
    }
    template <class K>
    const TValue* Find(const K& key) const
    {
        if (FCount == 0)
            return nullptr;
        const TSlot& slot = FSlots[Locate(key, TagOf(key))];
        return slot.Tag == EmptyTag ? nullptr : &slot.Value;
    }

    // Starts loading the key's home slot into the cache for a look-up or an
    // insertion soon after, so that a run of keys need not wait on each
    // slot in turn; changes nothing.
    template <class K>
    void Prefetch(const K& key) const
    {
        if (!FSlots.empty())
            __builtin_prefetch(&FSlots[Home(TagOf(key))]);
    }

    // The value under the key; a value-initialised one is added (and `added`
    // set) when the key is absent.
    template <class K>
    TValue& FindOrAdd(const K& key, bool& added)
    {
        if ((FCount + 1) * 2 > FSlots.size())
            Rehash(FSlots.empty() ? MinSlotCount : FSlots.size() * 2);
        const uint64_t tag = TagOf(key);
        TSlot& slot = FSlots[Locate(key, tag)];
        added = slot.Tag == EmptyTag;
        if (added) {
            slot.Tag = tag;
            slot.Key = TKey(key);
            slot.Value = TValue{};
            ++FCount;
        }
        return slot.Value;
    }

    // False when the key was absent.
    template <class K>
    bool Erase(const K& key)
    {
        if (FCount == 0)
            return false;
        size_t hole = Locate(key, TagOf(key));
        if (FSlots[hole].Tag == EmptyTag)
            return false;
        // Later entries of the probe run move back into the hole unless their
        // home lies cyclically after it.
        const size_t mask = FSlots.size() - 1;
        for (size_t next = (hole + 1) & mask; FSlots[next].Tag != EmptyTag; next = (next + 1) & mask) {
            const size_t home = Home(FSlots[next].Tag);
            const bool homeAfterHole = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
            if (!homeAfterHole) {
                FSlots[hole] = std::move(FSlots[next]);
                hole = next;
            }
        }
        FSlots[hole] = TSlot{};
        --FCount;
        return true;
    }

    // Empties the map and keeps its array.
    void Clear()
    {
        if (FCount == 0)
            return;
        for (TSlot& slot : FSlots)
            if (slot.Tag != EmptyTag)
                slot = TSlot{};
        FCount = 0;
    }

    // Room for count keys without another rehash.
    void Reserve(size_t count)
    {
        size_t slotCount = MinSlotCount;
        while (slotCount < count * 2)
            slotCount *= 2;
        if (slotCount > FSlots.size())
            Rehash(slotCount);
    }

private:
    // A used slot's tag is odd, so 0 marks an empty one.
    static constexpr uint64_t EmptyTag = 0;
    static constexpr size_t MinSlotCount = 16;

    struct TSlot {
        uint64_t Tag = EmptyTag;
        TKey Key{};
        TValue Value{};
    };

    std::vector<TSlot, TLargePageAllocator<TSlot>> FSlots;
    size_t FCount = 0;
    int FShift = 64;
    [[no_unique_address]] THash FHash;
    [[no_unique_address]] TEqual FEqual;

    // Fibonacci hashing (the hash times 2^64 / phi): the top bits, which pick
    // the home slot, depend on every bit of the hash.
    template <class K>
    uint64_t TagOf(const K& key) const
    {
        return (static_cast<uint64_t>(FHash(key)) * 11400714819323198485ull) | 1u;
    }
    size_t Home(uint64_t tag) const { return static_cast<size_t>(tag >> FShift); }

    // The key's slot, or the empty slot that ends its probe run. The array
    // is never full, so the run ends.
    template <class K>
    size_t Locate(const K& key, uint64_t tag) const
    {
        const size_t mask = FSlots.size() - 1;
        for (size_t i = Home(tag);; i = (i + 1) & mask) {
            const TSlot& slot = FSlots[i];
            if (slot.Tag == EmptyTag || (slot.Tag == tag && FEqual(slot.Key, key)))
                return i;
        }
    }

    void Rehash(size_t slotCount)
    {
        std::vector<TSlot, TLargePageAllocator<TSlot>> old(slotCount);
        old.swap(FSlots);
        FShift = 64 - std::countr_zero(slotCount);
        const size_t mask = slotCount - 1;
        for (TSlot& slot : old) {
            if (slot.Tag == EmptyTag)
                continue;
            size_t i = Home(slot.Tag);
            while (FSlots[i].Tag != EmptyTag)
                i = (i + 1) & mask;
            FSlots[i] = std::move(slot);
        }
    }
};

} // namespace ordax
