#pragma once

// 3DPOLY: one 3D polyline through every point the user gives, made when
// the user ends it (Enter, Close, a right click or Escape).

#include "commands/draw/UDrawStepCommand.h"

#include <string>
#include <vector>

namespace ordax {

class T3DPolyCmd : public TDrawStepCommand {
public:
    explicit T3DPolyCmd(TCommandContext& context);
    ~T3DPolyCmd() override;

    void Execute(const std::string& args) override;
    void OnPoint(const TPoint3D& p, bool typed, TShiftState shift, int32_t screenX, int32_t screenY) override;
    void OnInput(const std::string& text) override;
    bool ClaimsKeyword(const std::string& word) override;

    std::vector<TPoint3D> Vertices; // world points given so far

private:
    std::string CurrentOptions() const;
    void UpdatePrompt();
    void UpdateToolObject();
    // Makes the polyline from two vertices on, then ends.
    void FinishPolyline(bool closed);
    void EndDrawing() override;
};

} // namespace ordax
