#pragma once

// STRETCH moves the vertices of the selected objects that lie inside the
// crossing window drawn while selecting, and moves whole the objects that lie
// entirely inside it. StretchObjects does the work for the command and for
// the tools that stretch with a window of their own.

#include "commands/framework/UCADCommand.h"
#include "core/model/UGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ordax {

class TCADCanvas;
class TCADCommandRegistry;
class TDrawObject;

// Enters STRETCH into the registry.
void RegisterStretchCommands(TCADCommandRegistry& registry);

// The default of STRETCH's displacement prompt while the program runs.
inline TPoint3D LastStretchDisplacement;

// Stretches by `displacement` the objects of the list that have vertices on
// both sides of the window (x and y only), moves whole those entirely inside
// it, or every object without `useWindow`; one undo step "Stretch". Objects
// of kinds that cannot move single vertices are left alone when only partly
// inside. Result: stretched + moved; 0 and nothing done for a displacement
// of (nearly) nothing or one that is not finite.
int32_t StretchObjects(TCADCanvas& canvas, const std::vector<TDrawObject*>& objects, const TBoundingBox& window,
                       bool useWindow, const TPoint3D& displacement, int32_t& stretched, int32_t& moved);

class TStretchCmd : public TCADCommand {
public:
    explicit TStretchCmd(TCommandContext& context) : TCADCommand(context) {}

    void Execute(const std::string& args) override;
    void OnInput(const std::string& text) override;
    void OnMouseDown(const TPoint3D& p, int32_t button, TShiftState shift, int32_t screenX, int32_t screenY) override;
    void Cancel() override;

    // 0 selecting, 1 base point, 2 second point, 3 typed displacement.
    int32_t Step = 0;
    // The drawing's window-selection counter when the command started.
    int32_t SelectionSerial = 0;
    std::vector<TDrawObject*> Objects; // refers only
    TBoundingBox Window;
    bool UseWindow = false;
    TPoint3D BasePoint;

private:
    void TakeObjects();
    void AskBasePoint();
    void AskSecondPoint();
    void AskDisplacement();
    void Stretch(const TPoint3D& displacement);
};

} // namespace ordax
