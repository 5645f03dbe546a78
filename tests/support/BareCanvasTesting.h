#pragma once

// A canvas for frame read-back tests with nothing of its own in the picture:
// no rulers, view cube, UCS gizmo or UCS icon over the drawing.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "core/render/UUCSGizmo.h"

#include <memory>

namespace ordax::test {

inline std::unique_ptr<TCADCanvas> MakeBareCanvas(int width, int height)
{
    auto canvas = std::make_unique<TCADCanvas>();
    canvas->resize(width, height);
    canvas->SetRulerVisible(false);
    canvas->SetViewCubeVisible(false);
    canvas->UCSGizmo->Visible = false;
    return canvas;
}

} // namespace ordax::test
