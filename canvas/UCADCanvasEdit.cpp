// Edits the mouse and keyboard make to the drawing: grip drags, press-and-
// drag moves of the selection, and the delivery of a typed point to the
// tools.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"

#include <cmath>
#include <memory>

namespace ordax {

namespace {

// A grip that moved less than this (|dx| + |dy|) leaves no undo step.
constexpr double GripMoveThreshold = 1e-4;
constexpr int32_t SnapSearchStepPx = 3;

} // namespace

void TCADCanvas::DragGripTo(const TPoint& pt)
{
    if (GripObject == nullptr || GripIndex < 0)
        return;
    if (OsnapEnabled) {
        if (std::abs(pt.X - LastSnapScreenPos.X) >= SnapSearchStepPx ||
            std::abs(pt.Y - LastSnapScreenPos.Y) >= SnapSearchStepPx) {
            UpdateObjectSnap(pt);
            LastSnapScreenPos = pt;
        }
    } else {
        ResetOsnapResult(SnapResult);
    }
    const TPoint3D target = SnapResult.Valid ? SnapResult.Point : ScreenToWorld(pt);
    GripObject->MoveGripPoint(GripIndex, target);
    SpatialIndex->MarkDirty(GripObject);
    InvalidateView();
}

void TCADCanvas::EndGripDrag()
{
    if (GripObject == nullptr || GripIndex < 0)
        return;
    TPoint3DArray grips;
    GripObject->GetGripPoints(grips);
    if (size_t(GripIndex) < grips.size()) {
        const TPoint3D now = grips[size_t(GripIndex)];
        if (std::abs(now.x - GripOrigin.x) + std::abs(now.y - GripOrigin.y) > GripMoveThreshold) {
            UndoManager->AddExecuted(std::make_unique<TGripMoveCommand>(GripObject, GripIndex, GripOrigin, now));
            NotifyModified();
        }
    }
    SpatialIndex->MarkDirty(GripObject);
}

void TCADCanvas::FinishMoveDrag()
{
    if (MoveCommand) {
        MoveCommand->CaptureNew();
        if (MoveCommand->HasChanges()) {
            UndoManager->AddExecuted(std::move(MoveCommand));
            NotifyModified();
        }
        MoveCommand.reset();
    }
    for (TDrawObject* obj : SelectedObjects())
        SpatialIndex->MarkDirty(obj);
}

} // namespace ordax
