// The MLEADER tool's clicks: the first click puts the arrowhead down and
// starts a leader whose last vertex follows the cursor; each later click
// fixes that vertex (turned to the style's angle steps) until the style's
// vertex limit places the leader, and the right button places it at the
// vertices clicked so far or, with too few of them, cancels it.

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"

#include "canvas/UCADCanvasOwned.h"
#include "entities/annotation/UCADMLeaderStyle.h"
#include "entities/basic/UCADMLeader.h"

#include <numbers>

namespace ordax {

namespace {

// The arrow point, one fixed vertex and the moving one.
constexpr int32_t MinVerticesToPlace = 3;

} // namespace

void TCADCanvas::MLeaderClick(const TPoint3D& p)
{
    auto* leader = dynamic_cast<TCADMultileader*>(ToolObject());
    if (leader == nullptr) {
        leader = new TCADMultileader(this, p, p, ToolText);
        SetConstructionObject(leader);
        EditTextAfterLeader = ToolText.empty();
        if (const TMLeaderStyleLibrary* styles = EffectiveMLeaderStyles())
            leader->SetStyle(styles->FindByName(EffectiveMLeaderStyleName()));
        leader->SetLandingAngleAndTextRotation(GetUcsRotation() * 180.0 / std::numbers::pi);
        if (ToolText.empty() && leader->Style->contentType == mctMText)
            leader->Text = leader->Style->defaultText;
        leader->color = DrawingVars->CurrentColor();
        leader->lineWidth = DrawingVars->CurrentLineWidth();
        DrawingVars->ApplyCurrentLinetype(leader);
        if (TLayer* layer = DrawingVars->CurrentLayer())
            leader->SetLayer(layer);
        leader->RecalcBounds();
        ReportMessage("Arrowhead: (" + FormatPoint(p.x, p.y) + ")", ColorPlain, false);
        ReportMessage("Specify leader landing location:", ColorPrompt, true);
        return;
    }
    const int32_t last = leader->PointCount() - 1;
    leader->SetPoint(last, leader->ConstrainLeaderPoint(last, p));
    leader->RecalcBounds();
    const int32_t maxPoints = leader->Style->maxPoints;
    if (maxPoints > 0 && leader->PointCount() >= maxPoints) {
        CompleteMLeader(std::unique_ptr<TCADMultileader>(static_cast<TCADMultileader*>(FToolObject.release())));
        return;
    }
    leader->AddPoint(p);
    leader->RecalcBounds();
    ReportMessage("Specify next point or right-click to place the landing here:", ColorPrompt, true);
}

void TCADCanvas::MLeaderRightClick()
{
    auto* leader = dynamic_cast<TCADMultileader*>(ToolObject());
    if (leader != nullptr && leader->PointCount() >= MinVerticesToPlace) {
        // The moving vertex goes; the last clicked one becomes the landing.
        leader->RemoveLastPoint();
        leader->RecalcBounds();
        CompleteMLeader(std::unique_ptr<TCADMultileader>(static_cast<TCADMultileader*>(FToolObject.release())));
        return;
    }
    FToolObject.reset();
    ReportMessage("MLEADER cancelled.", ColorCancelled, false);
    EndDrawingTool();
}

void TCADCanvas::MLeaderRubberBand()
{
    auto* leader = dynamic_cast<TCADMultileader*>(ToolObject());
    if (leader == nullptr)
        return;
    const int32_t last = leader->PointCount() - 1;
    leader->SetPoint(last, leader->ConstrainLeaderPoint(last, CursorWorld));
    leader->RecalcBounds();
}

} // namespace ordax
