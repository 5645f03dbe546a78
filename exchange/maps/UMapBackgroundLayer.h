#pragma once

// The map background of a drawing view: the tiles of a map source for the
// view's window, composited into a bitmap of the view's size that the view
// draws under the drawing at the layer's opacity, with the source's
// attribution in its corner. The layer follows the view it is given and
// reports through its change event when the view should repaint.
// TODO: the map projection, tile fetching and compositing arrive with the map
// subsystem; until then no source is ready and a composite leaves the bitmap
// transparent.

#include "canvas/UViewMapLayer.h"

#include <string>

namespace ordax {

class TMapSourceManager;

class TMapBackgroundLayer : public TViewMapLayer {
public:
    explicit TMapBackgroundLayer(TMapSourceManager* manager);

    TMapSourceManager* Manager() const { return FManager; }
    bool SourceReady() const override;
    void Recomposite() override;
    std::string GetAttribution() const override;

private:
    TMapSourceManager* FManager = nullptr; // not owned
};

} // namespace ordax
