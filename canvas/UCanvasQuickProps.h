#pragma once

// The quick-properties palette as a canvas sees it: the canvas shows the
// selection in it beside the cursor and hides it. The palette installs the
// two calls at start-up, so that the canvas needs no header of the user
// interface; until then they do nothing.

#include "core/model/UGeometry.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace ordax {

class TDrawObject;

// Placement and size settings of the palette (from the drafting settings).
struct TQuickPropsSettings {
    int32_t Location = 0;  // 0 beside the cursor, 1 floating
    int32_t Quadrant = 0;  // a TCursorQuadrant value
    int32_t Distance = 50; // pixels from the cursor
    bool Collapse = false;
    int32_t MinRows = 3;
};

struct TQuickPropsPaletteCalls {
    std::function<void(const std::vector<TDrawObject*>& selection, TPoint screenPos,
                       const TQuickPropsSettings& settings, int32_t mode)>
        ShowFor;
    std::function<void()> Hide;
};

TQuickPropsPaletteCalls& QuickPropsPalette();

} // namespace ordax
