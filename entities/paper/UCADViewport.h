#pragma once

// A viewport: a rectangle on a layout's paper through which a window of model
// space is shown at a chosen scale and twist. Paper units are millimetres.
// The position vertex (point 0) is the lower-left corner on paper and the
// rectangle spans Width x Height from there; the model window is
// Width * ViewScale by Height * ViewScale model units, centred on
// (ViewCenterX, ViewCenterY) and turned by ViewRotation degrees. The viewport
// also keeps the layers frozen in it and its per-layer property overrides,
// which the paper-space drawing applies around the model content.

#include "core/model/UDrawObject.h"
#include "core/model/ULayers.h"
#include "core/model/UTextCompare.h"

#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ordax {

// One layer's properties inside one viewport.
struct TVPLayerOverride {
    std::string Name;            // layer name
    bool HasColor = false;
    int32_t Color = 0;
    std::string Linetype;        // empty: none
    bool HasLineWidth = false;
    int32_t LineWidth = -3;      // the drawing's lineweight code
    int32_t Transparency = -1;   // -1: none
    std::string PlotStyle;       // empty: none
};
using TVPLayerOverrides = std::vector<TVPLayerOverride>;

// No colour, linetype, lineweight, transparency or plot style.
bool IsEmptyLayerOverride(const TVPLayerOverride& entry);

// A layer's own values, saved while a viewport's overrides are applied.
struct TVPLayerSwap {
    TLayer* Layer = nullptr;
    int32_t Color = 0;
    TLineType LineType = ltSolid;
    std::string CustomLinetype;
    int32_t LineWidth = 0;
    int32_t Transparency = 0;
    std::string PlotStyle;
};
using TVPLayerSwaps = std::vector<TVPLayerSwap>;

inline constexpr int32_t ViewportClipNone = 0;
inline constexpr int32_t ViewportClipByEntity = 3;

// Layer names, sorted, ASCII case ignored, each once.
using TVPLayerNameSet = std::set<std::string, TAsciiCaseLess>;

class TCADViewport : public TDrawObject {
public:
    // One vertex at (20, 20, 0), 350 x 230 mm, 100 model units per mm.
    explicit TCADViewport(TCADCanvas* canvas);

    double ViewCenterX = 0.0;
    double ViewCenterY = 0.0;
    double ViewScale = 100.0;   // model units per paper millimetre
    double ViewRotation = 0.0;  // degrees, the view twist
    double Width = 350.0;       // mm
    double Height = 230.0;      // mm
    TVPLayerNameSet FrozenLayers;
    TVPLayerOverrides LayerOverrides;
    bool Locked = false;          // display locked
    bool ActiveHighlight = false; // frame drawn as the active viewport
    int32_t BoundaryColor = 0;
    bool DisplayOn = true;
    bool Active = false;          // model space is edited through it
    std::string AnnoScale;        // annotation scale name
    bool AnnoScaleSync = true;
    // How the view is clipped: ViewportClipNone to its rectangle, or
    // ViewportClipByEntity to the outline of ClipBoundary, a paper-space
    // object of the same canvas (not owned) known by ClipBoundaryHandle.
    int32_t ClipKind = 0;
    std::string ClipBoundaryHandle;
    TDrawObject* ClipBoundary = nullptr;

    // The scale a viewport without a named scale shows at: model units per
    // paper unit, the view scale.
    double CustomScale() const { return ViewScale; }

    // Each setter stores only a changed value.
    void SetViewCenterX(double value);
    void SetViewCenterY(double value);
    // Values of 0 or less become 1.
    void SetViewScale(double value);
    void SetViewRotation(double value);
    // Values below 1 become 1.
    void SetWidth(double value);
    void SetHeight(double value);
    void SetLocked(bool value);
    void SetActiveHighlight(bool value);
    void SetBoundaryColor(int32_t value);

    // ---- Per-viewport layers -------------------------------------------------
    // Freezes here every layer flagged to freeze in new viewports.
    void FreezeNewViewportLayers(const TLayerList& layers);
    bool IsLayerFrozen(const std::string& name) const;
    void SetLayerFrozen(const std::string& name, bool frozen);
    // False, and an empty record carrying the name, when the layer has none.
    bool FindLayerOverride(const std::string& name, TVPLayerOverride& entry) const;
    // An empty record removes the layer's override.
    void SetLayerOverride(const TVPLayerOverride& entry);
    // The overrides put on the layers of the list, their own values saved;
    // RestoreLayerOverrides puts them back.
    void ApplyLayerOverrides(TLayerList* layers, TVPLayerSwaps& swaps) const;
    static void RestoreLayerOverrides(const TVPLayerSwaps& swaps);

    // ---- Entity operations ------------------------------------------------------
    // The frame in the boundary colour (cyan and 2 pixels wide while active).
    void Draw(TCADRenderContext& rc, const TViewportParams& vp) override;
    // The closed rectangle with the current pen.
    void DrawViewportBoundary(TCADRenderContext& rc, const TViewportParams& vp) const;
    std::unique_ptr<TDrawObject> Clone() const override;
    std::string GetTypeName() const override;
    // Corners lower left, lower right, upper right, upper left; the middles
    // of the bottom, right, top and left edges; the centre.
    void GetGripPoints(TPoint3DArray& grips) const override;
    // A corner or edge grip resizes; a size below 1 mm is not taken, each
    // axis on its own. The centre grip moves the viewport.
    void MoveGripPoint(int32_t index, const TPoint3D& point) override;
    // The rectangle, closed: five points.
    void GetOutlinePoints(TPoint3DArray& points) const override;
    void RecalcBounds() override;
    // The base snapshot, then the view, size, flags and layer settings.
    void SaveState(std::ostream& stream) override;
    // A snapshot cut short raises EReadError and leaves the viewport as it was.
    void LoadState(std::istream& stream) override;

private:
    void CopyViewportFieldsTo(TCADViewport& target) const;
};

// The viewport spans the rectangle of two opposite corners on paper, each
// side at least 1 mm, from the lower-left corner at Z 0.
void SetViewportCorners(TCADViewport& viewport, const TPoint3D& corner1, const TPoint3D& corner2);

} // namespace ordax
