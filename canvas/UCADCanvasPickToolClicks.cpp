// The right button and Escape of the pick tools through which commands and
// the host ask the canvas for a point or a point list.

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"

#include "canvas/UCADCanvasOwned.h"
#include "entities/solids/UCADWipeout.h"

#include <fmt/format.h>

namespace ordax {

void TCADCanvas::EndPointPickCancelled()
{
    CancelTools();
    ReportMessage("Point pick cancelled.", ColorCancelled, false);
    ReportMessage("Command:", ColorCommand, true);
    // The receiver is taken first so that it is never called twice, even
    // when it starts another pick.
    TPickPointEvent receiver = std::move(PickPointCallback);
    PickPointCallback = nullptr;
    if (receiver)
        receiver(*this, TPoint3D{}, true);
    InvalidateView();
}

bool TCADCanvas::PickToolRightClick()
{
    switch (CurrentTool()) {
    case dtPickPoint:
        EndPointPickCancelled();
        return true;
    case dtBoundaryPick: {
        if (PickPoints.size() < 3) {
            ReportMessage("Need at least 3 points — pick more or press Esc to cancel.", ColorError, false);
            return true;
        }
        ReportMessage(fmt::format("Boundary completed ({} points)", PickPoints.size()), ColorDone, false);
        CancelTools();
        ReportMessage("Command:", ColorCommand, true);
        TBoundaryEvent receiver = std::move(BoundaryCallback);
        BoundaryCallback = nullptr;
        const TPoint3DArray points = std::move(PickPoints);
        PickPoints.clear();
        if (receiver)
            receiver(*this, points);
        InvalidateView();
        return true;
    }
    case dtWipeout:
        if (PickPoints.size() < 3)
            ReportMessage("A wipeout needs at least 3 points — pick more, or press Esc to cancel.", ColorError, false);
        else
            FinishWipeout();
        return true;
    default:
        return false;
    }
}

void TCADCanvas::FinishWipeout()
{
    if (PickPoints.size() < 3)
        return;
    auto wipeout = std::make_unique<TCADWipeout>(this, PickPoints);
    wipeout->SetLayer(GetCurrentLayer());
    AddObject(std::move(wipeout));
    ReportMessage(fmt::format("WIPEOUT created ({} points).", PickPoints.size()), ColorDone, false);
    PickPoints.clear();
    CancelTools();
    ReportMessage("Command:", ColorCommand, true);
    InvalidateView();
}

} // namespace ordax
