#include "commands/draw/UPointCmd.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"
#include "commands/draw/UDrawCommands.h"
#include "core/model/UUnitFormat.h"
#include "entities/basic/UCADPoint.h"

#include <fmt/format.h>

#include <memory>

namespace ordax {

namespace {

const char* const PointPrompt = "Specify a point:";

} // namespace

void TPointCmd::Execute(const std::string&)
{
    const TCADCanvas& canvas = *Context->Canvas;
    PrintMessage("POINT", ColorDone);
    PrintMessage(fmt::format("Current point modes:  PDMODE={}  PDSIZE={}", PointStyleToPdMode(canvas.PointStyle()),
                             FormatDistance(canvas.PointSize())),
                 ColorPlain);
    PromptPoint(PointPrompt, false);
}

void TPointCmd::OnPoint(const TPoint3D& p, bool, TShiftState, int32_t, int32_t)
{
    TCADCanvas& canvas = *Context->Canvas;
    AddWithCurrentProperties(canvas, std::make_unique<TCADPoint>(&canvas, p));
    canvas.InvalidateView();
    Finish();
}

void TPointCmd::OnInput(const std::string& text)
{
    if (TrimBlanks(text).empty()) {
        Finish();
        return;
    }
    PrintMessage("Invalid point.", ColorError);
    PromptPoint(PointPrompt, false);
}

} // namespace ordax
