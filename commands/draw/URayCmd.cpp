#include "commands/draw/URayCmd.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"
#include "commands/draw/UConstructionLines.h"
#include "core/model/UUnitFormat.h"
#include "entities/basic/UCADXLine.h"

namespace ordax {

TRayCmd::TRayCmd(TCommandContext& context) : TDrawStepCommand(context, dtXLine) {}

TRayCmd::~TRayCmd() = default;

void TRayCmd::Execute(const std::string&)
{
    PrintMessage("RAY", ColorDone);
    BeginDrawingPreview();
    UpdatePrompt();
}

void TRayCmd::UpdatePrompt()
{
    TCADCanvas& canvas = *Context->Canvas;
    canvas.EnableDeferredSnap(!HasStart);
    canvas.InvalidateView();
    PromptPoint(HasStart ? "Specify through point:" : "Specify start point:", false);
}

void TRayCmd::ShowStartToolObject()
{
    TCADCanvas& canvas = *Context->Canvas;
    canvas.SetConstructionObject(MakeConstructionLineAt(canvas, Start, 0.0, true).release());
}

void TRayCmd::OnPoint(const TPoint3D& p, bool typed, TShiftState, int32_t, int32_t)
{
    if (PreviewLost())
        return;
    TCADCanvas& canvas = *Context->Canvas;
    if (!HasStart) {
        if (!typed)
            canvas.LatchDeferredSnap();
        Start = p;
        HasStart = true;
        if (!canvas.DeferredLatched)
            ShowStartToolObject();
        UpdatePrompt();
        return;
    }
    if (canvas.DeferredLatched) {
        TPoint3D resolved;
        if (!canvas.ResolveDeferredSnap(p, resolved)) {
            PrintMessage(MsgNoDeferredSnap, ColorError);
            UpdatePrompt();
            return;
        }
        Start = resolved;
        canvas.ClearDeferredSnap();
        ShowStartToolObject();
    }
    if (Distance3D(Start, p) > ConstructionPointTolerance)
        AddConstructionLine(canvas, MakeConstructionLine(canvas, Start, p, true));
    else
        PrintMessage("Invalid point.", ColorError);
    UpdatePrompt();
}

void TRayCmd::OnInput(const std::string& text)
{
    if (PreviewLost())
        return;
    if (TrimBlanks(text).empty()) {
        EndDrawing();
        return;
    }
    PrintMessage("Invalid point.", ColorError);
    UpdatePrompt();
}

TDrawObject* TRayCmd::BuildPreview(const TPoint3D& cursor)
{
    if (!HasStart)
        return nullptr;
    TCADCanvas& canvas = *Context->Canvas;
    TPoint3D start = Start;
    if (canvas.DeferredLatched && !canvas.ResolveDeferredSnap(cursor, start))
        return nullptr;
    if (!(Distance3D(start, cursor) >= ConstructionPointTolerance))
        return nullptr;
    Preview = MakeConstructionLine(canvas, start, cursor, true);
    return Preview.get();
}

} // namespace ordax
