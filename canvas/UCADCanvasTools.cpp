// The current tool of the canvas with its first prompts, and the rubber-band
// previews that commands install on top of a tool.

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"

#include "canvas/UCADCanvasOwned.h"

#include <fmt/printf.h>

namespace ordax {

namespace {

constexpr TGraphicsColor NameColor = 0x8000;

// The command name and first prompt of a tool whose texts do not depend on
// the canvas's state; null for tools that print nothing.
struct TToolPrompt {
    const char* Name;
    const char* Prompt;
};

TToolPrompt FixedToolPrompt(TDrawTool tool)
{
    constexpr const char* FreeChain = "Specify first point (right-click to finish):";
    switch (tool) {
    case dtPoint: return {"POINT", "Specify point location:"};
    case dtLine: return {"LINE", "Specify start point:"};
    case dtArc: return {"ARC", "Specify start point:"};
    case dtCircle: return {"CIRCLE", "Specify center point:"};
    case dtEllipse: return {"ELLIPSE", "Specify center point:"};
    case dtRectangle: return {"RECTANG", "Specify first corner:"};
    case dtPolyline: return {"PLINE", FreeChain};
    case dtBezier: return {"BEZIER", FreeChain};
    case dtSpline: return {"SPLINE", FreeChain};
    case dtText: return {"TEXT", "Specify insertion point:"};
    case dtHatch: return {"HATCH", "Specify first boundary point (right-click to finish):"};
    case dt3DFace: return {"3DFACE", "Specify P1 (3 clicks=triangle, 4th=quad, right-click to commit):"};
    case dtSolid: return {"SOLID", "Specify first point:"};
    case dtArrow: return {"ARROW", "Specify start point (tail):"};
    case dtXLine: return {"XLINE", "Specify pass-through point:"};
    case dtTSLine: return {"TSLINE", FreeChain};
    case dtSurveyPoint: return {"SURVEYPOINT", "Specify survey point location:"};
    case dtMultiline: return {"MLINE", FreeChain};
    case dtMultileader: return {"MLEADER", "Specify arrowhead location:"};
    case dt3DPolyline: return {"3DPOLY", FreeChain};
    case dtDimLinear:
    case dtDimAligned: return {"DIMENSION", "Specify first extension line origin:"};
    case dtDimAngular: return {"DIMANGULAR", "Specify angle vertex:"};
    case dtDimRadius:
    case dtDimDiameter: return {"DIMRADIUS", "Specify center point:"};
    case dtDimOrdinate: return {"DIMORDINATE", "Specify feature location:"};
    case dtDimArcLength: return {"DIMARC", "Specify arc center:"};
    case dtDimBaseline: return {"DIMBASELINE", "Specify second extension line origin:"};
    case dtDimContinue: return {"DIMCONTINUE", "Specify second extension line origin:"};
    case dtDimJogged: return {"DIMJOGGED", "Specify center point:"};
    case dtViewport: return {"MVIEW", "Specify first corner of viewport:"};
    case dtWipeout: return {"WIPEOUT", "Specify first point (right-click to finish, Esc to cancel):"};
    case dtSectionPlane: return {"SECTIONPLANE", "Specify origin point for horizontal section plane:"};
    case dtSectionPlane3Pt: return {"SECTIONPLANE3", "Pick point 1 of 3:"};
    default: return {nullptr, nullptr};
    }
}

} // namespace

void TCADCanvas::SetCurrentTool(TDrawTool tool)
{
    ResetDynInput(true);
    if (Is3DView && tool != dtOrbit && tool != dtNone)
        LeaveView3D();
    if (tool == dtTable && FCurrentTool != dtTable) {
        // A corner left by a table tool that was cancelled between its two
        // clicks must not become the next table's first corner.
        TableFirstCornerSet = false;
        if (TableInsertDialog && !PrepareTableTool())
            return;
    }
    if (tool == FCurrentTool)
        return;
    if (tool == dtOrbit) {
        ToolBeforeOrbit = FCurrentTool;
        Enter3DView();
    }

    FCurrentTool = tool;
    MoveCommand.reset();
    FToolObject.reset();
    HoverGrip = false;
    if (MouseInside)
        ShowDrawingCursor();

    if (tool != dtNone) {
        CanvasState = cstDrawing;
        ClearSelection();
    } else {
        CanvasState = cstNone;
    }
    if (tool == dtSectionPlane3Pt)
        SectionPointCount = 0;
    if (PreviewTool != tool)
        PrintToolPrompt(tool);
    if (OnStateChanged)
        OnStateChanged(*this, CanvasState);
}

// Runs the table dialog before the table tool starts; false when the user
// cancelled it.
bool TCADCanvas::PrepareTableTool()
{
    std::string& style = TableInsertParams.TableStyle;
    if (style.empty() || TableStyleLibrary->FindByName(style) == nullptr)
        style = DrawingVars->CurrentTableStyleName;
    if (!TableInsertDialog(*this, TableInsertParams)) {
        ReportMessage("TABLE cancelled.", ColorCancelled, false);
        return false;
    }
    DrawingVars->CurrentTableStyleName = TableInsertParams.TableStyle;
    return true;
}

void TCADCanvas::PrintToolPrompt(TDrawTool tool)
{
    std::string name;
    std::string prompt;
    switch (tool) {
    case dtPolygon:
        name = fmt::sprintf(PolygonInscribed ? "POLYGON  %d sides, Inscribed" : "POLYGON  %d sides, Circumscribed",
                            PolygonSides);
        prompt = "Specify center point of polygon:";
        break;
    case dtMText:
        name = "MTEXT";
        prompt = PendingMTextContents.empty() ? "Specify first corner:" : "Specify insertion point:";
        break;
    case dtInsert:
        name = fmt::sprintf("INSERT (%s)", PendingBlockName);
        prompt = "Specify insertion point:";
        break;
    case dtImage:
        name = "IMAGEATTACH";
        prompt = PendingImageWidth > 0.0 ? "Specify insertion point (world file loaded):" : "Specify insertion point:";
        break;
    case dtTable:
        name = "TABLE";
        prompt = TableInsertParams.ByWindow ? "Specify first corner:" : "Specify insertion point:";
        break;
    default: {
        const TToolPrompt fixed = FixedToolPrompt(tool);
        if (fixed.Name == nullptr)
            return;
        name = fixed.Name;
        prompt = fixed.Prompt;
    }
    }
    ReportMessage(name, NameColor, false);
    ReportMessage(prompt, ColorPrompt, true);
}

// ---- Rubber-band previews and click hand-over ---------------------------------

void TCADCanvas::BeginPreview(TDrawTool tool, TPreviewCallback callback)
{
    SetCurrentTool(dtNone);
    PreviewTool = tool;
    DragDisplayRequested = false;
    PreviewToolPoints = false;
    PreviewCallback = std::move(callback);
    SetCurrentTool(tool);
}

void TCADCanvas::EndPreview()
{
    const bool wasActive = IsPreviewActive();
    DeferredSnapEnabled = false;
    ClearDeferredSnap();
    PreviewTool = dtNone;
    PreviewToolPoints = false;
    PreviewCallback = nullptr;
    if (wasActive)
        SetCurrentTool(dtNone);
}

bool TCADCanvas::IsPreviewActive() const
{
    return PreviewTool != dtNone && PreviewTool == FCurrentTool && CanvasState == cstDrawing;
}

void TCADCanvas::SetConstructionObject(TDrawObject* object)
{
    if (object != FToolObject.get())
        FToolObject.reset(object);
}

} // namespace ordax
