#pragma once

// RAY: rays from one start point through every further point the user
// gives, each added on its own, until Enter, a right click or Escape.

#include "commands/draw/UDrawStepCommand.h"

#include <memory>
#include <string>

namespace ordax {

class TCADXLine;
class TDrawObject;

class TRayCmd : public TDrawStepCommand {
public:
    explicit TRayCmd(TCommandContext& context);
    ~TRayCmd() override;

    void Execute(const std::string& args) override;
    void OnPoint(const TPoint3D& p, bool typed, TShiftState shift, int32_t screenX, int32_t screenY) override;
    void OnInput(const std::string& text) override;

    bool HasStart = false;
    TPoint3D Start;
    std::unique_ptr<TCADXLine> Preview;

private:
    void UpdatePrompt();
    // The ray along +X from the start point, for object snap.
    void ShowStartToolObject();
    TDrawObject* BuildPreview(const TPoint3D& cursor) override;
};

} // namespace ordax
