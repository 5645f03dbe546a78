#include "canvas/UDrawOrderIndex.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>

namespace ordax {

namespace {

// From this share of the list on, one walk over the list is cheaper than
// sorting the result.
constexpr size_t WalkShareDivisor = 8;

} // namespace

void TDrawOrderIndex::Rebuild(const TDrawObjectList& list)
{
    FPositions.clear();
    FPositions.reserve(size_t(list.Count()));
    for (int32_t i = 0; i < list.Count(); ++i)
        FPositions.emplace_back(list.Get(i), i);
    std::sort(FPositions.begin(), FPositions.end(), [](const auto& a, const auto& b) {
        return std::less<const TDrawObject*>()(a.first, b.first);
    });
}

int32_t TDrawOrderIndex::Lookup(const TDrawObjectList& list, const TDrawObject* obj) const
{
    const auto at = std::lower_bound(FPositions.begin(), FPositions.end(), obj, [](const auto& entry, const TDrawObject* key) {
        return std::less<const TDrawObject*>()(entry.first, key);
    });
    if (at == FPositions.end() || at->first != obj || list.Get(at->second) != obj)
        return -1;
    return at->second;
}

bool TDrawOrderIndex::WalkList(const TDrawObjectList& list, int32_t stamp, TDrawObjectRefList& found) const
{
    TDrawObjectRefList ordered;
    ordered.reserve(found.size());
    for (int32_t i = 0; i < list.Count(); ++i) {
        TDrawObject* obj = list.Get(i);
        if (obj->QueryStamp == stamp)
            ordered.push_back(obj);
    }
    // Fewer: the result holds objects the list does not (a stale index).
    if (ordered.size() != found.size())
        return false;
    found.swap(ordered);
    return true;
}

void TDrawOrderIndex::SortByListOrder(const TDrawObjectList& list, int32_t stamp, TDrawObjectRefList& found)
{
    if (found.size() < 2)
        return;
    if (found.size() * WalkShareDivisor >= size_t(list.Count()) && WalkList(list, stamp, found))
        return;
    std::vector<std::pair<int32_t, TDrawObject*>> keyed(found.size());
    bool rebuilt = false;
    for (size_t i = 0; i < found.size(); ++i) {
        int32_t position = Lookup(list, found[i]);
        if (position < 0 && !rebuilt) {
            // Once per call: an object that is not in the list would
            // otherwise rebuild the table again and again.
            Rebuild(list);
            rebuilt = true;
            position = Lookup(list, found[i]);
        }
        keyed[i] = {position < 0 ? std::numeric_limits<int32_t>::max() : position, found[i]};
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        found[i] = keyed[i].second;
}

} // namespace ordax
