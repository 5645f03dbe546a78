#pragma once

// The shape the step commands of the draw group share: a canvas preview
// whose callback builds the temporary object for the cursor point, a right
// click that acts as Enter, Escape that says "*Cancel*", typed lines taken
// word by word, and a silent end once the user switches the canvas to
// another tool.

#include "commands/framework/UCADCommand.h"

#include <cstdint>

namespace ordax {

class TDrawObject;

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
    // The object to draw for the cursor point, owned by the command; null
    // for nothing.
    virtual TDrawObject* BuildPreview(const TPoint3D& cursor) = 0;
    // True where a right click cancels instead of acting as Enter.
    virtual bool RightClickCancels() const { return false; }
    // True, after ending the drawing, when the user switched the canvas to
    // another tool.
    bool PreviewLost();
    // Removes the preview, repaints and finishes the command.
    virtual void EndDrawing();

private:
    TDrawTool FPreviewTool;
};

} // namespace ordax
