// The document index's handle map (a TFlatHashMap) against a flat
// open-addressing map of another library with the same hash and key
// equality, Abseil's flat_hash_map, and against the node map it replaced,
// std::unordered_map. Each is filled with the handles of 500,000 objects
// after being emptied, as a rebuild of the index does, and asked for
// handles, one in eight missing and one in four in lower case. Before any
// timing, the first benchmark checks once that the three find the same
// objects for every handle asked.
//
// One core:  taskset -c 2 ordax_bench --benchmark_filter=HandleMap
// All cores: ordax_bench --benchmark_filter=HandleMap

#include "core/model/UFlatHashMap.h"
#include "core/render/UCADDocumentIndex.h"
#include "entities/basic/UCADPoint.h"

#include <absl/container/flat_hash_map.h>
#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

using namespace ordax;

namespace {

constexpr int32_t HandleCount = 500000;
constexpr size_t AskedHandles = 4096;

using TKeyHash = TDocumentIndex::TKeyHash;
using TKeyEqual = TDocumentIndex::TKeyEqual;

std::string HandleText(int64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(value));
    return text;
}

const TDrawObjectList& Objects()
{
    static TDrawObjectList* list = [] {
        auto* objects = new TDrawObjectList;
        for (int32_t i = 0; i < HandleCount; ++i) {
            auto point = std::make_unique<TCADPoint>(nullptr, TPoint3D{double(i), 0.0, 0.0});
            point->handle = HandleText(0x100 + i);
            objects->Add(std::move(point));
        }
        return objects;
    }();
    return *list;
}

// Present handles at random, some in lower case, and missing ones.
const std::vector<std::string>& AskedHandleTexts()
{
    static const std::vector<std::string> handles = [] {
        std::mt19937 rng(5);
        std::vector<std::string> texts;
        for (size_t i = 0; i < AskedHandles; ++i) {
            const int64_t value = i % 8 == 0 ? 0x100 + HandleCount + int64_t(rng() % 100000)
                                             : 0x100 + int64_t(rng() % HandleCount);
            std::string text = HandleText(value);
            if (i % 4 == 1)
                for (char& c : text)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            texts.push_back(text);
        }
        return texts;
    }();
    return handles;
}

class TOursMap {
public:
    void Clear() { FMap.Clear(); }
    void Reserve(size_t count) { FMap.Reserve(count); }
    void Put(TDrawObject* obj)
    {
        bool added = false;
        FMap.FindOrAdd(std::string_view(obj->handle), added) = obj;
    }
    TDrawObject* Get(std::string_view handle) const
    {
        TDrawObject* const* found = FMap.Find(handle);
        return found != nullptr ? *found : nullptr;
    }

private:
    TFlatHashMap<std::string, TDrawObject*, TKeyHash, TKeyEqual> FMap;
};

// The peers share one interface of the standard containers.
template <class TMap>
class TPeerMap {
public:
    void Clear() { FMap.clear(); }
    void Reserve(size_t count) { FMap.reserve(count); }
    void Put(TDrawObject* obj) { FMap.insert_or_assign(obj->handle, obj); }
    TDrawObject* Get(std::string_view handle) const
    {
        const auto found = FMap.find(handle);
        return found != FMap.end() ? found->second : nullptr;
    }

private:
    TMap FMap;
};

using TAbseilMap = TPeerMap<absl::flat_hash_map<std::string, TDrawObject*, TKeyHash, TKeyEqual>>;
using TNodeMap = TPeerMap<std::unordered_map<std::string, TDrawObject*, TKeyHash, TKeyEqual>>;

template <class TMap>
void Fill(TMap& map)
{
    const TDrawObjectList& objects = Objects();
    map.Clear();
    map.Reserve(static_cast<size_t>(objects.Count()));
    for (int32_t i = 0; i < objects.Count(); ++i)
        map.Put(objects.Get(i));
}

// One filled map of each kind for the look-ups.
template <class TMap>
const TMap& FilledMap()
{
    static const TMap map = [] {
        TMap filled;
        Fill(filled);
        return filled;
    }();
    return map;
}

bool MapsAgree()
{
    static const bool agree = [] {
        for (const std::string& handle : AskedHandleTexts()) {
            TDrawObject* ours = FilledMap<TOursMap>().Get(handle);
            if (ours != FilledMap<TAbseilMap>().Get(handle) || ours != FilledMap<TNodeMap>().Get(handle))
                return false;
        }
        const TDrawObjectList& objects = Objects();
        for (int32_t i = 0; i < objects.Count(); ++i)
            if (FilledMap<TOursMap>().Get(objects.Get(i)->handle) != objects.Get(i))
                return false;
        return true;
    }();
    return agree;
}

template <class TMap>
void BM_HandleMapRebuild(benchmark::State& state)
{
    if (!MapsAgree()) {
        state.SkipWithError("The maps find different objects.");
        return;
    }
    TMap map;
    for (auto _ : state)
        Fill(map);
    state.SetItemsProcessed(state.iterations() * HandleCount);
}
BENCHMARK_TEMPLATE(BM_HandleMapRebuild, TOursMap)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_HandleMapRebuild, TAbseilMap)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_HandleMapRebuild, TNodeMap)->Unit(benchmark::kMillisecond);

template <class TMap>
void BM_HandleMapLookup(benchmark::State& state)
{
    if (!MapsAgree()) {
        state.SkipWithError("The maps find different objects.");
        return;
    }
    const TMap& map = FilledMap<TMap>();
    const std::vector<std::string>& handles = AskedHandleTexts();
    size_t next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(map.Get(handles[next++ % handles.size()]));
}
BENCHMARK_TEMPLATE(BM_HandleMapLookup, TOursMap);
BENCHMARK_TEMPLATE(BM_HandleMapLookup, TAbseilMap);
BENCHMARK_TEMPLATE(BM_HandleMapLookup, TNodeMap);

} // namespace
