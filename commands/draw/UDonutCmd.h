#pragma once

// DONUT: filled rings (or filled circles, with an inside diameter of 0) as
// closed wide polylines of two half-circle segments, one per centre point,
// each added on its own. The two diameters are asked once per run of the
// command and kept for the program run.

#include "commands/draw/UDrawStepCommand.h"

#include <cstdint>
#include <string>

namespace ordax {

// The diameters DONUT offers, shared by all drawings for the run.
inline double DonutInsideDiameter = 0.5;
inline double DonutOutsideDiameter = 1.0;

// The questions DONUT asks.
enum TDonutStage : int32_t { dstInside, dstInsideSecond, dstOutside, dstOutsideSecond, dstCentre };

class TDonutCmd : public TDrawPromptCommand {
public:
    using TDrawPromptCommand::TDrawPromptCommand;

    void Execute(const std::string& args) override;
    void OnPoint(const TPoint3D& p, bool typed, TShiftState shift, int32_t screenX, int32_t screenY) override;
    void OnInput(const std::string& text) override;
    void Cancel() override;

    TDonutStage Stage = dstInside;
    TPoint3D First; // first point of a diameter given by two points

private:
    void SetStage(TDonutStage stage);
    // Takes a diameter for the inside or outside question; refused values
    // ask again.
    void DiameterAnswer(double value);
    void AddDonut(const TPoint3D& centre);
    void End();
};

} // namespace ordax
