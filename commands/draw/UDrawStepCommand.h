#pragma once

// The shape the step commands of the draw group share: a canvas preview
// whose callback builds the temporary object for the cursor point, a right
// click that acts as Enter, Escape that says "*Cancel*", typed lines taken
// word by word, and a silent end once the user switches the canvas to
// another tool. The few draw commands without a preview share the right
// click and the word-by-word input.

#include "commands/framework/UCADCommand.h"

#include <cstdint>

namespace ordax {

class TCADCanvas;
class TDrawObject;

// True for a right press, which the draw commands take as Enter; it is
// marked handled so that the canvas does not act on it as well.
bool TakeRightClick(TCADCanvas& canvas, int32_t button);

// A draw command without a preview of its own, taking typed lines word by
// word and a right click as Enter.
class TDrawPromptCommand : public TCADCommand {
public:
    using TCADCommand::TCADCommand;

    void OnMouseDown(const TPoint3D& p, int32_t button, TShiftState shift, int32_t screenX, int32_t screenY) override;
    bool SplitsInputAtSpaces() override { return true; }
};

class TDrawStepCommand : public TCADCommand {
public:
    TDrawStepCommand(TCommandContext& context, TDrawTool previewTool);
    ~TDrawStepCommand() override;

    void OnMouseDown(const TPoint3D& p, int32_t button, TShiftState shift, int32_t screenX, int32_t screenY) override;
    // Prints "*Cancel*" in red and ends the drawing.
    void Cancel() override;
    bool SplitsInputAtSpaces() override { return true; }

protected:
    void BeginDrawingPreview();
    // A preview without a callback: the canvas draws the tool object and its
    // own rubber band to the cursor.
    void BeginToolObjectPreview();
    // The object to draw for the cursor point, owned by the command; null
    // for nothing (all a tool-object preview ever needs).
    virtual TDrawObject* BuildPreview(const TPoint3D&) { return nullptr; }
    // True where a right click cancels instead of acting as Enter.
    virtual bool RightClickCancels() const { return false; }
    // True where a left click that is no point (at a keyword question) must
    // not reach the canvas either.
    virtual bool SwallowsLeftClicks() const { return false; }
    // True, after ending the drawing, when the user switched the canvas to
    // another tool.
    bool PreviewLost();
    // Removes the preview, repaints and finishes the command.
    virtual void EndDrawing();

private:
    TDrawTool FPreviewTool;
};

} // namespace ordax
