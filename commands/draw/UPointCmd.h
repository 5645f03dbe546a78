#pragma once

// POINT: one point entity at the point the user gives, shown in the
// drawing's point style and size.

#include "commands/draw/UDrawStepCommand.h"

#include <string>

namespace ordax {

class TPointCmd : public TDrawPromptCommand {
public:
    using TDrawPromptCommand::TDrawPromptCommand;

    void Execute(const std::string& args) override;
    void OnPoint(const TPoint3D& p, bool typed, TShiftState shift, int32_t screenX, int32_t screenY) override;
    void OnInput(const std::string& text) override;
};

} // namespace ordax
