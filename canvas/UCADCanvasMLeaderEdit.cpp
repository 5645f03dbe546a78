// Editing a multileader's text on the drawing: the leader's own text entity
// is edited with the leader as its host, so that every change reaches the
// leader and the whole edit is one undo step of the leader. A leader just
// placed by the MLEADER tool holds its add record until the edit ends.

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"

#include "canvas/UCADCanvasOwned.h"
#include "entities/annotation/UCADMLeaderStyle.h"
#include "entities/basic/UCADMLeader.h"
#include "entities/basic/UCADMText.h"

namespace ordax {

void TCADCanvas::StartMLeaderTextEdit(TCADMultileader* leader, bool isNew)
{
    if (leader == nullptr)
        return;
    leader->ApplyStyleByName(EffectiveMLeaderStyles());
    if (TCADMText* text = leader->GetTextEntity())
        OpenMTextEdit(text, leader, isNew);
}

void TCADCanvas::StartMLeaderTextEditAt(TCADMultileader* leader, const TPoint3D& world)
{
    StartMLeaderTextEdit(leader, false);
    if (!MTextEditor || MTextEditHost != leader)
        return;
    PendingCaretPlacement = true;
    PendingCaretPoint = world;
}

void TCADCanvas::CompleteMLeader(std::unique_ptr<TCADMultileader> leader)
{
    FToolObject.reset();
    FCurrentTool = dtNone;
    CanvasState = cstNone;
    if (!leader)
        return;
    auto* added = static_cast<TCADMultileader*>(AddObject(std::move(leader)));
    if (EditTextAfterLeader && added->Style->contentType == mctMText) {
        std::unique_ptr<TCommand> addRecord = UndoManager ? UndoManager->PopUndo() : nullptr;
        StartMLeaderTextEdit(added, true);
        if (MTextEditor && MTextEditHost == added)
            HeldAddCommand = std::move(addRecord);
        else if (addRecord && UndoManager)
            UndoManager->AddExecuted(std::move(addRecord)); // no editor: the placement stays one step
        return;
    }
    ReportMessage("MLEADER completed", ColorDone, false);
    ReportMessage("Command:", ColorCommand, true);
}

bool TCADCanvas::MLeaderDoubleClick(int32_t x, int32_t y)
{
    const TPoint at{x, y};
    auto* leader = dynamic_cast<TCADMultileader*>(FirstObjectAtScreen(at, PickTolerance()));
    if (leader == nullptr || leader->Style->contentType != mctMText)
        return false;
    StartMLeaderTextEditAt(leader, ScreenToWorld(at));
    return true;
}

} // namespace ordax
