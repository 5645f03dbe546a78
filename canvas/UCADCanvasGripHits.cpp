// Which grip of the selected objects lies under a screen point.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "civil/UAECC_TunnelSectionLine.h"
#include "entities/basic/UCADMText.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/paper/UCADViewport.h"

namespace ordax {

namespace {

constexpr int32_t SyntheticCoordinate = -99999;
constexpr int32_t ViewportGripAperture = 12;

} // namespace

bool TCADCanvas::GripAt(const TPoint& pt, int32_t aperture, TDrawObject*& object, int32_t& gripIndex)
{
    object = nullptr;
    gripIndex = -1;
    if (pt.X == SyntheticCoordinate && pt.Y == SyntheticCoordinate)
        return false;
    TViewportParams params;
    GetViewParams(params);
    const int64_t limit = int64_t(aperture) * aperture;
    int64_t best = 0;
    TPoint3DArray grips;
    for (TDrawObject* obj : SelectedObjects()) {
        if (!IsObjectEditable(obj) || IsSelectionLockedObject(obj))
            continue;
        obj->GetGripPoints(grips);
        for (size_t i = 0; i < grips.size(); ++i) {
            const TPoint s = ordax::WorldToScreen(grips[i], params);
            const int64_t dx = s.X - pt.X, dy = s.Y - pt.Y;
            const int64_t d = dx * dx + dy * dy;
            if (d <= limit && (object == nullptr || d < best)) {
                object = obj;
                gripIndex = int32_t(i);
                best = d;
            }
        }
    }
    return object != nullptr;
}

bool TCADCanvas::ViewportGripAt(const TPoint& pt)
{
    TDrawObject* obj;
    int32_t index;
    return GripAt(pt, ViewportGripAperture, obj, index) && dynamic_cast<TCADViewport*>(obj) != nullptr;
}

bool TCADCanvas::IsSectionLineCandidate(const TDrawObject* object)
{
    return dynamic_cast<const TCADPolyline*>(object) != nullptr ||
           dynamic_cast<const TAECC_TunnelSectionLine*>(object) != nullptr ||
           dynamic_cast<const TCADMText*>(object) != nullptr;
}

} // namespace ordax
