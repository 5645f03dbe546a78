#pragma once

// The colours of the canvas's command-line messages: every tool and handler
// reports in the same few colours, so the history reads alike whoever wrote.

#include "canvas/UCADCanvas.h"

namespace ordax {

inline constexpr TGraphicsColor ColorPlain = 0;          // echoes and plain notes
inline constexpr TGraphicsColor ColorPrompt = 0x800000;  // prompts asking for input
inline constexpr TGraphicsColor ColorDone = 0x8000;      // completions
inline constexpr TGraphicsColor ColorCancelled = 0x808080;
inline constexpr TGraphicsColor ColorError = 0xFF;
inline constexpr TGraphicsColor ColorCommand = 0xFF0000; // the "Command:" prompt
inline constexpr TGraphicsColor ColorOn = 0x00FF00;      // a setting switched on
inline constexpr TGraphicsColor ColorOff = 0x808080;     // a setting switched off

} // namespace ordax
