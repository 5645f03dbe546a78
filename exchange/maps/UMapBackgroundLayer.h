#pragma once

// The map background of a drawing view: the tiles of a map source for the
// view's window, composited into a bitmap of the view's size that the view
// draws under the drawing at the layer's opacity, with the source's
// attribution in its corner. The layer follows the view it is given and
// reports through its change event when the view should repaint.
// TODO: the map projection, tile fetching and compositing arrive with the map
// subsystem; until then no source is ready and a composite leaves the bitmap
// transparent.

#include "core/model/UGeometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QImage;

namespace ordax {

class TMapSourceManager;

using TMapLayerChangeEvent = std::function<void(bool repaint)>;

class TMapBackgroundLayer {
public:
    explicit TMapBackgroundLayer(TMapSourceManager* manager);
    virtual ~TMapBackgroundLayer();
    TMapBackgroundLayer(const TMapBackgroundLayer&) = delete;
    TMapBackgroundLayer& operator=(const TMapBackgroundLayer&) = delete;

    TMapSourceManager* Manager() const { return FManager; }
    // The view to cover, in client pixels; a change marks the bitmap out of
    // date.
    void SetView(const TViewportParams& view, int32_t width, int32_t height);
    const TViewportParams& View() const { return FView; }
    int32_t ViewWidth() const { return FViewWidth; }
    int32_t ViewHeight() const { return FViewHeight; }

    // The map can be placed in the drawing's coordinate system.
    virtual bool SourceReady() const;
    // Composes the bitmap for the view: view-sized, transparent where there
    // is no map data. Dirty stays set while nothing could be composed.
    virtual void Recomposite();
    // The composed background (32-bit with alpha).
    QImage& Bitmap() { return *FBitmap; }
    // The active source's attribution; empty without one.
    std::string GetAttribution() const;

    bool Enabled = false;
    int32_t Opacity = 50; // percent
    bool Dirty = true;    // the bitmap must be composed before the next paint
    TMapLayerChangeEvent OnChange;

protected:
    // Sizes the bitmap to the view and makes every pixel transparent.
    void ClearBitmap();

private:
    TMapSourceManager* FManager = nullptr; // not owned
    std::unique_ptr<QImage> FBitmap;
    TViewportParams FView;
    int32_t FViewWidth = 0;
    int32_t FViewHeight = 0;
};

} // namespace ordax
