#pragma once

// Puts the objects that a spatial-index query found back into drawing order.
// The index answers in the order of its grid cells, while the view must draw
// overlapping objects in the order of the drawing's object list.
//
// A query that found a large share of the drawing is ordered by walking the
// object list and taking the objects that carry the query's stamp. A small
// result is sorted by the objects' positions, which are kept in a table
// built from the list; every position read is checked against the list, and
// a table that no longer matches (objects added, removed or reordered) is
// built again. Main thread only.

#include "core/model/UDrawObject.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace ordax {

class TDrawOrderIndex {
public:
    // Orders `found`, the objects the last query stamped with `stamp`, as
    // `list` holds them. Objects that are not in the list keep their order
    // behind the others.
    void SortByListOrder(const TDrawObjectList& list, int32_t stamp, TDrawObjectRefList& found);

private:
    // (object, position), sorted by object address.
    std::vector<std::pair<const TDrawObject*, int32_t>> FPositions;

    void Rebuild(const TDrawObjectList& list);
    // -1 when the table has no entry for the object or the entry is stale.
    int32_t Lookup(const TDrawObjectList& list, const TDrawObject* obj) const;
    // The stamped objects of the list in list order into `found`; false,
    // leaving it alone, when their number differs from its size.
    bool WalkList(const TDrawObjectList& list, int32_t stamp, TDrawObjectRefList& found) const;
};

} // namespace ordax
