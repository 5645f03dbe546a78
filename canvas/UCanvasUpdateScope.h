#pragma once

// Lowers the canvas's update count again however the caller leaves.

#include "canvas/UCADCanvas.h"

namespace ordax {

class TCanvasUpdateScope {
public:
    explicit TCanvasUpdateScope(TCADCanvas& canvas) : FCanvas(canvas) { FCanvas.BeginUpdate(); }
    ~TCanvasUpdateScope() { FCanvas.EndUpdate(); }
    TCanvasUpdateScope(const TCanvasUpdateScope&) = delete;
    TCanvasUpdateScope& operator=(const TCanvasUpdateScope&) = delete;

private:
    TCADCanvas& FCanvas;
};

} // namespace ordax
