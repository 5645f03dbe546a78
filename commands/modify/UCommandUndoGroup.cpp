#include "commands/modify/UCommandUndoGroup.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UUndo.h"

#include <utility>

namespace ordax {

TCommandUndoGroup::TCommandUndoGroup(TCADCanvas& canvas, std::string description)
    : FCanvas(canvas), FDescription(std::move(description))
{
}

void TCommandUndoGroup::Add(int64_t serial)
{
    if (serial != 0)
        FSerials.push_back(serial);
}

bool TCommandUndoGroup::UndoLast()
{
    if (FSerials.empty())
        return false;
    if (FCanvas.UndoManager->NewestUndoSerial() != FSerials.back()) {
        FSerials.clear();
        return false;
    }
    FSerials.pop_back();
    FCanvas.Undo();
    return true;
}

void TCommandUndoGroup::Commit()
{
    if (FSerials.size() >= 2)
        FCanvas.UndoManager->FoldNewest(FSerials, FDescription);
    FSerials.clear();
}

} // namespace ordax
