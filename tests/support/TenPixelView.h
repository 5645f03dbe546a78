#pragma once

// A canvas of 400 by 300 pixels showing world 0..40 by 0..30: 10 pixels per
// unit, no rulers, so that pixels and world points convert by hand.

#include "canvas/UCADCanvas.h"

namespace ordax::test {

inline void ShowTenPixelView(TCADCanvas& canvas)
{
    canvas.resize(400, 300);
    canvas.SetRulerVisible(false);
    canvas.View.Left = 0.0;
    canvas.View.Right = 40.0;
    canvas.View.Bottom = 0.0;
    canvas.View.Top = 30.0;
    canvas.FitViewToClient();
}

} // namespace ordax::test
