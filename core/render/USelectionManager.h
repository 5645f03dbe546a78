#pragma once

// The selection set of a drawing: the selected objects in the order they
// were selected, kept in step with each object's own Selected flag. The list
// refers to the objects and does not own them; an object leaving the drawing
// must leave the selection first.
//
// Adding, removing and testing are constant time, so selecting or
// deselecting a whole large drawing stays linear.

#include "core/model/UDrawObject.h"

#include <cstdint>
#include <unordered_map>

namespace ordax {

class TSelectionManager {
public:
    TSelectionManager() = default;
    TSelectionManager(const TSelectionManager&) = delete;
    TSelectionManager& operator=(const TSelectionManager&) = delete;

    // Selects the object and appends it. Nothing for null or an object
    // already flagged selected (selected through another path); an object
    // listed already but unflagged gets its flag back, not a second entry.
    void Add(TDrawObject* obj);
    // Clears the object's flag and takes it out of the list when listed.
    void Remove(TDrawObject* obj);
    // Clears the flag of every listed object in order, then the list.
    void Clear();
    // Room for that many selected objects without growing.
    void Reserve(int32_t count);
    // The object's own flag (false for null); the list is not consulted.
    static bool IsSelected(const TDrawObject* obj) { return obj != nullptr && obj->GetSelected(); }

    int32_t Count() const { return static_cast<int32_t>(FItems.size()) - FHoles; }
    // The object at a position in selection order; null outside the list.
    TDrawObject* GetItem(int32_t index);
    // The selected objects in selection order.
    const TDrawObjectRefList& Items();

private:
    // Removed entries leave a hole, closed before positions are read.
    TDrawObjectRefList FItems;
    int32_t FHoles = 0;
    std::unordered_map<const TDrawObject*, size_t> FPositions;

    void Compact();
};

} // namespace ordax
