// The clicks of the civil tools: the survey point tool and the pick through
// which a finished tunnel section line is attached to its theoretical
// profile.

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"

#include "canvas/UCADCanvasOwned.h"
#include "civil/UAECC_TunnelSectionLine.h"

#include <fmt/format.h>

namespace ordax {

void TCADCanvas::SurveyPointClick(const TPoint3D& p)
{
    AddCogoPointAt(p, 0);
    ReportMessage("AEC SURVEYPOINT placed", ColorDone, false);
    ReportMessage("Specify next point  (right-click to exit):", ColorPrompt, true);
}

bool TCADCanvas::SectionLineAttachClick(int32_t x, int32_t y)
{
    if (SectionLineToAttach == nullptr)
        return false;
    // The waiting line may have left the drawing meanwhile (an undo); a
    // freed line is never reached through the stale reference.
    if (!Objects->Contains(SectionLineToAttach)) {
        SectionLineToAttach = nullptr;
        return false;
    }
    TDrawObject* host = FirstObjectAtScreen(TPoint{x, y}, PickTolerance(), SectionLineToAttach);
    if (host == nullptr) {
        ReportMessage("No object at that point \u2014 click an object or press Esc to skip.", ColorError, false);
        return true;
    }
    if (auto* line = dynamic_cast<TAECC_TunnelSectionLine*>(SectionLineToAttach))
        line->SetSection(host);
    ReportMessage(fmt::format("Section line attached: {}", host->GetTypeName()), ColorDone, false);
    ShowSelectionInInspector();
    SectionLineToAttach = nullptr;
    FCurrentTool = dtNone;
    CanvasState = cstNone;
    ReportMessage("Command:", ColorCommand, true);
    InvalidateView();
    return true;
}

} // namespace ordax
