// The clicks of the placement tools: a single-line text and a block
// reference go down at the clicked point in one click; a paper-space viewport
// takes two opposite corners and follows the cursor in between.

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"

#include "canvas/UCADCanvasOwned.h"
#include "entities/basic/UCADInsert.h"
#include "entities/basic/UCADText.h"
#include "entities/paper/UCADViewport.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <numbers>

namespace ordax {

namespace {

// A view window that gives a viewport less than this many model units per
// paper unit is taken as no window at all.
constexpr double MinTakenViewScale = 0.001;
constexpr double FallbackViewScale = 100.0;

std::string PointText(const TCADCanvas& canvas, const TPoint3D& p)
{
    return "(" + canvas.FormatPoint(p.x, p.y) + ")";
}

// A viewport drawn on a layout shows what the model view shows now: its
// centre, a scale at which the whole window fits and its twist.
void TakeMasterView(TCADViewport& viewport, const TCADCanvas& master)
{
    const TViewportParams& view = master.View;
    viewport.SetViewCenterX((view.Left + view.Right) / 2.0);
    viewport.SetViewCenterY((view.Bottom + view.Top) / 2.0);
    double scale = std::max((view.Right - view.Left) / viewport.Width, (view.Top - view.Bottom) / viewport.Height);
    if (!(scale >= MinTakenViewScale))
        scale = FallbackViewScale;
    viewport.SetViewScale(scale);
    viewport.SetViewRotation(master.ViewTwist() * 180.0 / std::numbers::pi);
}

} // namespace

void TCADCanvas::TextClick(const TPoint3D& p)
{
    if (ToolText.empty()) {
        FToolObject.reset();
        FCurrentTool = dtNone;
        CanvasState = cstNone;
        return;
    }
    // Style and height are set before the text joins the drawing, so that
    // the annotative defaults see the style it is drawn with.
    auto* text = new TCADText(this, p, ToolText);
    text->styleName = DrawingVars->CurrentTextStyleName;
    text->height = DrawingVars->TextHeight();
    text->RecalcBounds();
    SetConstructionObject(text);
    AddToolObject(true);
    ReportMessage("TEXT placed: " + PointText(*this, p), ColorPlain, false);
    EndDrawingTool();
}

void TCADCanvas::InsertClick(const TPoint3D& p)
{
    if (PendingBlockName.empty()) {
        ReportMessage("No block name set \u2014 use StartInsert first.", ColorError, false);
    } else {
        AddObject(std::make_unique<TCADInsert>(this, p, PendingBlockName));
        ReportMessage(fmt::format("INSERT {} at ", PendingBlockName) + PointText(*this, p), ColorPlain, false);
        ReportMessage("INSERT placed", ColorDone, false);
    }
    EndDrawingTool();
}

void TCADCanvas::ViewportClick(const TPoint3D& p)
{
    auto* viewport = dynamic_cast<TCADViewport*>(ToolObject());
    if (viewport == nullptr) {
        viewport = new TCADViewport(this);
        viewport->FreezeNewViewportLayers(GetLayers());
        viewport->SetPoint(0, p);
        viewport->Width = 0.0;
        viewport->Height = 0.0;
        viewport->RecalcBounds();
        ViewportFirstCorner = p;
        SetConstructionObject(viewport);
        ReportMessage("Corner 1: " + PointText(*this, p), ColorPlain, false);
        ReportMessage("Specify opposite corner:", ColorPrompt, true);
        return;
    }
    SetViewportCorners(*viewport, ViewportFirstCorner, p);
    if (MasterCanvas != nullptr)
        TakeMasterView(*viewport, *MasterCanvas);
    viewport->RecalcBounds();
    ReportMessage("Corner 2: " + PointText(*this, p), ColorPlain, false);
    AddToolObject(false);
    ReportMessage("MVIEW completed", ColorDone, false);
    EndDrawingTool();
}

void TCADCanvas::ViewportRubberBand()
{
    auto* viewport = dynamic_cast<TCADViewport*>(ToolObject());
    if (viewport == nullptr)
        return;
    SetViewportCorners(*viewport, ViewportFirstCorner, CursorWorld);
}

} // namespace ordax
