#include "core/model/UFlatHashMap.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>

using namespace ordax;

namespace {

using TStringMap = TFlatHashMap<std::string, int, std::hash<std::string_view>, std::equal_to<>>;

// Every key in one probe run: erasing must keep the rest of the run findable.
struct TCollidingHash {
    size_t operator()(std::string_view) const { return 42; }
};
using TCollidingMap = TFlatHashMap<std::string, int, TCollidingHash, std::equal_to<>>;

// Longer than any short-string buffer, so that keys own heap memory.
std::string LongKey(int i) { return "a key long enough to live on the heap, number " + std::to_string(i); }

template <class TMap>
void Put(TMap& map, const std::string& key, int value)
{
    bool added = false;
    map.FindOrAdd(key, added) = value;
}

TEST(FlatHashMapTest, FindsWhatWasAddedAndNothingElse)
{
    TStringMap map;
    EXPECT_EQ(map.Find(std::string_view("absent")), nullptr);
    EXPECT_FALSE(map.Erase(std::string_view("absent")));

    bool added = false;
    map.FindOrAdd(std::string_view("1F"), added) = 7;
    EXPECT_TRUE(added);
    EXPECT_EQ(map.FindOrAdd(std::string_view("1F"), added), 7);
    EXPECT_FALSE(added);
    map.FindOrAdd(std::string("1F"), added) = 8; // the value is replaced
    ASSERT_NE(map.Find(std::string_view("1F")), nullptr);
    EXPECT_EQ(*map.Find(std::string_view("1F")), 8);
    EXPECT_EQ(map.Count(), 1u);
    EXPECT_EQ(map.Find(std::string_view("1f")), nullptr);
    EXPECT_EQ(map.Find(std::string_view("")), nullptr);
    EXPECT_EQ(map.Find(std::string_view("1F0")), nullptr);

    const TStringMap& constMap = map;
    ASSERT_NE(constMap.Find(std::string_view("1F")), nullptr);
    EXPECT_EQ(*constMap.Find(std::string_view("1F")), 8);
}

TEST(FlatHashMapTest, ErasingFromOneProbeRunKeepsTheOthersFindable)
{
    TCollidingMap map;
    for (int i = 0; i < 7; ++i)
        Put(map, LongKey(i), i);
    // The middle, the head and the tail of the run, then one already gone.
    for (const int gone : {3, 0, 6}) {
        SCOPED_TRACE(gone);
        EXPECT_TRUE(map.Erase(LongKey(gone)));
        EXPECT_EQ(map.Find(LongKey(gone)), nullptr);
    }
    EXPECT_FALSE(map.Erase(LongKey(3)));
    EXPECT_EQ(map.Count(), 4u);
    for (const int kept : {1, 2, 4, 5}) {
        ASSERT_NE(map.Find(LongKey(kept)), nullptr) << kept;
        EXPECT_EQ(*map.Find(LongKey(kept)), kept);
    }
    Put(map, LongKey(3), 30);
    EXPECT_EQ(*map.Find(LongKey(3)), 30);
}

TEST(FlatHashMapTest, GrowingKeepsEveryEntryAndStaysAtMostHalfFull)
{
    TStringMap map;
    size_t lastSlotCount = 0;
    int rehashes = 0;
    for (int i = 0; i < 5000; ++i) {
        Put(map, std::to_string(i), i);
        if (map.SlotCount() != lastSlotCount) {
            ++rehashes;
            lastSlotCount = map.SlotCount();
            for (int k = 0; k <= i; ++k)
                ASSERT_NE(map.Find(std::to_string(k)), nullptr) << k << " lost growing to " << lastSlotCount;
        }
        ASSERT_LE(map.Count() * 2, map.SlotCount());
    }
    EXPECT_GT(rehashes, 5);
    EXPECT_EQ(map.SlotCount() & (map.SlotCount() - 1), 0u) << "a power of two";
}

TEST(FlatHashMapTest, ReserveAndClearKeepTheArray)
{
    TStringMap map;
    map.Reserve(1000);
    const size_t reserved = map.SlotCount();
    EXPECT_GE(reserved, 2000u);
    for (int i = 0; i < 1000; ++i)
        Put(map, LongKey(i), i);
    EXPECT_EQ(map.SlotCount(), reserved);
    map.Clear();
    EXPECT_EQ(map.Count(), 0u);
    EXPECT_EQ(map.SlotCount(), reserved);
    EXPECT_EQ(map.Find(LongKey(5)), nullptr);
    Put(map, LongKey(5), 50);
    EXPECT_EQ(*map.Find(LongKey(5)), 50);
    EXPECT_EQ(map.Count(), 1u);
}

// Many random insertions, replacements, erasures and look-ups of present and
// missing keys, against the standard map.
TEST(FlatHashMapTest, ManyKeysBehaveAsTheStandardMap)
{
    TStringMap map;
    std::unordered_map<std::string, int> expected;
    std::mt19937 rng(5150);
    for (int step = 0; step < 200000; ++step) {
        const int k = static_cast<int>(rng() % 60000);
        const std::string key = k % 3 == 0 ? LongKey(k) : std::to_string(k);
        switch (rng() % 4) {
        case 0:
        case 1:
            Put(map, key, step);
            expected[key] = step;
            break;
        case 2:
            ASSERT_EQ(map.Erase(key), expected.erase(key) == 1) << key;
            break;
        default: {
            const int* found = map.Find(key);
            const auto want = expected.find(key);
            ASSERT_EQ(found != nullptr, want != expected.end()) << key;
            if (found != nullptr) {
                ASSERT_EQ(*found, want->second) << key;
            }
        }
        }
    }
    ASSERT_EQ(map.Count(), expected.size());
    for (const auto& [key, value] : expected) {
        ASSERT_NE(map.Find(key), nullptr) << key;
        EXPECT_EQ(*map.Find(key), value) << key;
    }
}

} // namespace
