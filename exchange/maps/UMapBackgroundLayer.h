#pragma once

// The map background of a drawing view: the tiles of a map source for the
// view's window, composited into a bitmap the view draws under the drawing.
// The layer follows the view it is given and reports through its change event
// when the view should repaint.
// TODO: tile fetching and compositing arrive with the map subsystem; so far
// the layer keeps its source, its settings and the view it is to cover.

#include "core/model/UGeometry.h"

#include <cstdint>
#include <functional>

namespace ordax {

class TMapSourceManager;

using TMapLayerChangeEvent = std::function<void(bool repaint)>;

class TMapBackgroundLayer {
public:
    explicit TMapBackgroundLayer(TMapSourceManager* manager) : FManager(manager) {}
    TMapBackgroundLayer(const TMapBackgroundLayer&) = delete;
    TMapBackgroundLayer& operator=(const TMapBackgroundLayer&) = delete;

    TMapSourceManager* Manager() const { return FManager; }
    // The view to cover, in client pixels.
    void SetView(const TViewportParams& view, int32_t width, int32_t height);
    const TViewportParams& View() const { return FView; }
    int32_t ViewWidth() const { return FViewWidth; }
    int32_t ViewHeight() const { return FViewHeight; }

    bool Enabled = true;
    int32_t Opacity = 100; // percent
    TMapLayerChangeEvent OnChange;

private:
    TMapSourceManager* FManager = nullptr; // not owned
    TViewportParams FView;
    int32_t FViewWidth = 0;
    int32_t FViewHeight = 0;
};

} // namespace ordax
