#pragma once

// The program-wide current hatch settings that the hatch commands start from
// and that HPNAME, HPSCALE and HPANG read and write.
// TODO: the hatch dialog's further settings (colour, islands, gap tolerance,
// draw order ...) join this record when the hatch dialog is built.

#include <string>

namespace ordax {

struct TLastHatchSettings {
    std::string PatternName = "ANSI31"; // in capitals
    double Scale = 1.0;
    double Angle = 0.0; // degrees
};

extern TLastHatchSettings LastHatchSettings;

} // namespace ordax
