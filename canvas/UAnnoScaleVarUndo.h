#pragma once

// The undo record of a change of the current annotation scale: it swaps the
// drawing's CANNOSCALE and the civil drawing scale that moves with it.

#include "core/model/UUndo.h"

#include <string>

namespace ordax {

class TCADCanvas;

class TAnnoScaleVarUndo : public TCommand {
public:
    TCADCanvas* Canvas = nullptr; // not owned
    std::string OldName;
    std::string NewName;
    double OldValue = 0.0; // civil drawing scale before; 0 without civil settings
    double NewValue = 0.0;

    void Execute() override;
    void Undo() override;
    std::string GetDescription() const override { return "CANNOSCALE"; }

private:
    void Apply(const std::string& name, double value);
};

// ANNOAUTOSCALE, shared by every canvas (-4 when never set): above 0 a change
// of the current scale also adds the new scale to annotative objects that
// carry the old one, skipping layers by the mode (1 off, frozen or locked;
// 2 off or frozen; 3 locked; 4 and above none).
int32_t GetAnnoAutoScale();
void SetAnnoAutoScale(int32_t value);

} // namespace ordax
