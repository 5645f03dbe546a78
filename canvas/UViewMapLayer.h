#pragma once

// The map shown under a canvas's drawing as the canvas sees it: the view it
// covers in client pixels, the bitmap composed for that view and how it is
// blended. The map subsystem's layer derives from it and installs how a layer
// is made for a map source manager, so that the canvas needs none of the map
// subsystem's headers.

#include "core/model/UGeometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QImage;

namespace ordax {

class TMapSourceManager;

using TMapLayerChangeEvent = std::function<void(bool repaint)>;

class TViewMapLayer {
public:
    TViewMapLayer();
    virtual ~TViewMapLayer();
    TViewMapLayer(const TViewMapLayer&) = delete;
    TViewMapLayer& operator=(const TViewMapLayer&) = delete;

    // The view to cover, in client pixels; a change marks the bitmap out of
    // date.
    void SetView(const TViewportParams& view, int32_t width, int32_t height);
    const TViewportParams& View() const { return FView; }
    int32_t ViewWidth() const { return FViewWidth; }
    int32_t ViewHeight() const { return FViewHeight; }

    // The map can be placed in the drawing's coordinate system.
    virtual bool SourceReady() const = 0;
    // Composes the bitmap for the view: view-sized, transparent where there
    // is no map data. Dirty stays set while nothing could be composed.
    virtual void Recomposite() = 0;
    // The composed background (32-bit with alpha).
    QImage& Bitmap() { return *FBitmap; }
    // The active source's attribution; empty without one.
    virtual std::string GetAttribution() const = 0;

    bool Enabled = false;
    int32_t Opacity = 50; // percent
    bool Dirty = true;    // the bitmap must be composed before the next paint
    TMapLayerChangeEvent OnChange;

protected:
    // Sizes the bitmap to the view and makes every pixel transparent.
    void ClearBitmap();

private:
    std::unique_ptr<QImage> FBitmap;
    TViewportParams FView;
    int32_t FViewWidth = 0;
    int32_t FViewHeight = 0;
};

// The map subsystem installs its maker at start-up; until then, and for a
// null manager, MakeViewMapLayer answers null.
using TViewMapLayerMaker = std::unique_ptr<TViewMapLayer> (*)(TMapSourceManager* manager);
void SetViewMapLayerMaker(TViewMapLayerMaker maker);
std::unique_ptr<TViewMapLayer> MakeViewMapLayer(TMapSourceManager* manager);

} // namespace ordax
