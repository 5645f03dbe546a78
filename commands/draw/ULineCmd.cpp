#include "commands/draw/ULineCmd.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"
#include "commands/draw/UDrawCommands.h"
#include "core/model/UUndo.h"
#include "entities/basic/UCADLine.h"

#include <cmath>

namespace ordax {

TLineCmd::TLineCmd(TCommandContext& context) : TDrawStepCommand(context, dtLine) {}

TLineCmd::~TLineCmd() = default;

void TLineCmd::Execute(const std::string&)
{
    // The words after the name arrive one by one as answers.
    BeginDrawingPreview();
    UpdatePrompt();
}

std::string TLineCmd::CurrentOptions() const
{
    if (Points.empty())
        return std::string();
    return Points.size() < 3 ? "Undo" : "Close/Undo";
}

bool TLineCmd::ClaimsKeyword(const std::string& word) { return !MatchKeyword(word, CurrentOptions()).empty(); }

void TLineCmd::UpdatePrompt()
{
    TCADCanvas& canvas = *Context->Canvas;
    canvas.EnableDeferredSnap(Points.empty());
    if (Points.empty()) {
        PromptPoint("Specify first point:", false);
        return;
    }
    canvas.SetLastPoint(Points.back());
    // Angle-based snaps measure from the direction of the last segment.
    const TPoint3D& end = Points.back();
    const TPoint3D& start = Points.size() >= 2 ? Points[Points.size() - 2] : end;
    const bool hasSegment = end.x != start.x || end.y != start.y;
    canvas.SetAngleLock(hasSegment, hasSegment ? std::atan2(end.y - start.y, end.x - start.x) : 0.0);
    PromptPoint("Specify next point or [" + CurrentOptions() + "]:", true);
}

void TLineCmd::AddPoint(const TPoint3D& p)
{
    TCADCanvas& canvas = *Context->Canvas;
    if (Points.size() == 1 && canvas.DeferredLatched) {
        TPoint3D first;
        if (!canvas.ResolveDeferredSnap(p, first)) {
            PrintMessage("No Perpendicular or Tangent found for specified point.", ColorError);
            UpdatePrompt();
            return;
        }
        Points[0] = first;
        canvas.ClearDeferredSnap();
    }
    if (!Points.empty()) {
        const int64_t before = canvas.UndoManager->LastPushSerial();
        AddWithCurrentProperties(canvas, std::make_unique<TCADLine>(&canvas, Points.back(), p));
        const int64_t after = canvas.UndoManager->LastPushSerial();
        FSegmentSerials.push_back(after != before ? after : 0);
        LastLineEnd = p;
        HasLastLineEnd = true;
    }
    Points.push_back(p);
    UpdatePrompt();
}

void TLineCmd::OnPoint(const TPoint3D& p, bool typed, TShiftState, int32_t, int32_t)
{
    if (PreviewLost())
        return;
    if (Points.empty() && !typed)
        Context->Canvas->LatchDeferredSnap();
    AddPoint(p);
}

void TLineCmd::OnInput(const std::string& text)
{
    if (PreviewLost())
        return;
    if (text.empty()) {
        if (!Points.empty() || !HasLastLineEnd)
            EndDrawing();
        else
            AddPoint(LastLineEnd);
        return;
    }
    const std::string option = MatchKeyword(text, CurrentOptions());
    if (option == "Close") {
        AddPoint(Points.front());
        EndDrawing();
    } else if (option == "Undo") {
        UndoLastPoint();
    } else {
        PrintMessage(Points.empty() ? "Invalid point." : "Point or option keyword required.", ColorError);
        UpdatePrompt();
    }
}

void TLineCmd::UndoLastPoint()
{
    TCADCanvas& canvas = *Context->Canvas;
    if (Points.size() < 2) {
        canvas.ClearDeferredSnap();
    } else {
        // Only the segment's own record is taken back: after an undo or an
        // edit of another kind in between, the drawing keeps what it has.
        const int64_t serial = FSegmentSerials.back();
        FSegmentSerials.pop_back();
        if (serial != 0 && canvas.UndoManager->NewestUndoSerial() == serial)
            canvas.Undo();
    }
    Points.pop_back();
    if (!Points.empty())
        LastLineEnd = Points.back();
    UpdatePrompt();
}

void TLineCmd::EndDrawing()
{
    Points.clear();
    TDrawStepCommand::EndDrawing();
}

TDrawObject* TLineCmd::BuildPreview(const TPoint3D& cursor)
{
    if (Points.empty())
        return nullptr;
    TCADCanvas& canvas = *Context->Canvas;
    TPoint3D start = Points.back();
    if (Points.size() == 1 && canvas.DeferredLatched && !canvas.ResolveDeferredSnap(cursor, start))
        return nullptr;
    Preview = std::make_unique<TCADLine>(&canvas, start, cursor);
    return Preview.get();
}

} // namespace ordax
