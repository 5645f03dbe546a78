#include "commands/draw/U3DPolyCmd.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"
#include "commands/draw/UDrawCommands.h"
#include "entities/basic/UCAD3DPolyline.h"

#include <fmt/format.h>

#include <memory>

namespace ordax {

namespace {

std::unique_ptr<TCAD3DPolyline> PolylineThrough(TCADCanvas& canvas, const std::vector<TPoint3D>& vertices)
{
    auto polyline = std::make_unique<TCAD3DPolyline>(&canvas);
    polyline->SetVertices(vertices);
    return polyline;
}

} // namespace

T3DPolyCmd::T3DPolyCmd(TCommandContext& context) : TDrawStepCommand(context, dt3DPolyline) {}

T3DPolyCmd::~T3DPolyCmd() = default;

void T3DPolyCmd::Execute(const std::string&)
{
    PrintMessage("3DPOLY", ColorDone);
    BeginToolObjectPreview();
    UpdatePrompt();
}

std::string T3DPolyCmd::CurrentOptions() const
{
    if (Vertices.empty())
        return std::string();
    return Vertices.size() < 3 ? "Undo" : "Close/Undo";
}

bool T3DPolyCmd::ClaimsKeyword(const std::string& word) { return !MatchKeyword(word, CurrentOptions()).empty(); }

void T3DPolyCmd::UpdatePrompt()
{
    if (Vertices.empty()) {
        PromptPoint("Specify start point of polyline:", false);
        return;
    }
    Context->Canvas->SetLastPoint(Vertices.back());
    PromptPoint("Specify endpoint of line or [" + CurrentOptions() + "]:", true);
}

void T3DPolyCmd::UpdateToolObject()
{
    TCADCanvas& canvas = *Context->Canvas;
    canvas.SetConstructionObject(PolylineThrough(canvas, Vertices).release());
    canvas.InvalidateView();
}

void T3DPolyCmd::OnPoint(const TPoint3D& p, bool, TShiftState, int32_t, int32_t)
{
    if (PreviewLost())
        return;
    Vertices.push_back(p);
    UpdateToolObject();
    UpdatePrompt();
}

void T3DPolyCmd::OnInput(const std::string& text)
{
    if (PreviewLost())
        return;
    if (text.empty()) {
        FinishPolyline(false);
        return;
    }
    const std::string option = MatchKeyword(text, CurrentOptions());
    if (option == "Close") {
        FinishPolyline(true);
        return;
    }
    if (option == "Undo") {
        if (Vertices.size() > 1) {
            Vertices.pop_back();
            UpdateToolObject();
        } else {
            PrintMessage("All segments already undone.", ColorPlain);
        }
    } else {
        PrintMessage(Vertices.empty() ? "Invalid point." : "Point or option keyword required.", ColorError);
    }
    UpdatePrompt();
}

void T3DPolyCmd::FinishPolyline(bool closed)
{
    TCADCanvas& canvas = *Context->Canvas;
    canvas.EndPreview();
    if (Vertices.size() >= 2) {
        std::unique_ptr<TCAD3DPolyline> polyline = PolylineThrough(canvas, Vertices);
        polyline->Closed = closed;
        const std::string line =
            fmt::format("{} completed ({} points)", polyline->GetTypeName(), polyline->PointCount());
        AddWithCurrentProperties(canvas, std::move(polyline));
        PrintMessage(line, ColorDone);
    }
    Vertices.clear();
    TDrawStepCommand::EndDrawing();
}

void T3DPolyCmd::EndDrawing() { FinishPolyline(false); }

} // namespace ordax
