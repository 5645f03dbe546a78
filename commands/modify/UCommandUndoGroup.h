#pragma once

// The undo records one run of a command makes, one per step, folded into a
// single undo step when the run ends. Records are known by the undo
// manager's push serials, so the group never takes or folds a record that
// something else pushed meanwhile, however many records the manager holds
// or trims.

#include <cstdint>
#include <string>
#include <vector>

namespace ordax {

class TCADCanvas;

class TCommandUndoGroup {
public:
    TCommandUndoGroup(TCADCanvas& canvas, std::string description);

    // A record the run pushed; 0 (nothing pushed) is ignored.
    void Add(int64_t serial);
    // Takes back the run's newest step, when it is still the drawing's newest
    // undo record. When something else was recorded after it, the group
    // forgets its records (they stay as separate steps) and answers false.
    bool UndoLast();
    // Two or more records that are still the newest of the drawing become one
    // step of the group's description; otherwise they stay as they are. The
    // group is empty afterwards.
    void Commit();

    size_t Count() const { return FSerials.size(); }
    const std::string& Description() const { return FDescription; }

private:
    TCADCanvas& FCanvas;
    std::string FDescription;
    std::vector<int64_t> FSerials; // oldest first
};

} // namespace ordax
