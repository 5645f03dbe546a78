#include "commands/draw/UDrawStepCommand.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"
#include "commands/draw/UDrawCommands.h"

#include <string>

namespace ordax {

bool TakeRightClick(TCADCanvas& canvas, int32_t button)
{
    if (button != cmbRight)
        return false;
    canvas.MarkClickHandled();
    return true;
}

void TDrawPromptCommand::OnMouseDown(const TPoint3D&, int32_t button, TShiftState, int32_t, int32_t)
{
    if (TakeRightClick(*Context->Canvas, button))
        OnInput(std::string());
}

TDrawStepCommand::TDrawStepCommand(TCommandContext& context, TDrawTool previewTool)
    : TCADCommand(context), FPreviewTool(previewTool)
{
}

TDrawStepCommand::~TDrawStepCommand()
{
    // The preview callback refers to this command: it goes first.
    if (Context->Canvas != nullptr)
        Context->Canvas->EndPreview();
}

void TDrawStepCommand::BeginDrawingPreview()
{
    Context->Canvas->BeginPreview(FPreviewTool, [this](const TPoint3D& cursor) { return BuildPreview(cursor); });
}

void TDrawStepCommand::BeginToolObjectPreview() { Context->Canvas->BeginPreview(FPreviewTool, nullptr); }

void TDrawStepCommand::OnMouseDown(const TPoint3D&, int32_t button, TShiftState, int32_t, int32_t)
{
    if (button == cmbLeft && SwallowsLeftClicks())
        Context->Canvas->MarkClickHandled();
    if (!TakeRightClick(*Context->Canvas, button))
        return;
    if (RightClickCancels())
        Cancel();
    else
        OnInput(std::string());
}

void TDrawStepCommand::Cancel()
{
    PrintMessage("*Cancel*", ColorError);
    EndDrawing();
}

bool TDrawStepCommand::PreviewLost()
{
    if (IsOwnPreview(*Context->Canvas, FPreviewTool))
        return false;
    EndDrawing();
    return true;
}

void TDrawStepCommand::EndDrawing()
{
    TCADCanvas& canvas = *Context->Canvas;
    canvas.EndPreview();
    canvas.InvalidateView();
    Finish();
}

} // namespace ordax
