// What a running command asks of the drawing: the last point and the
// selection changes of object prompts.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "core/render/USelectionManager.h"

namespace ordax {

void TCADCanvas::SetLastPoint(const TPoint3D& p)
{
    LastPoint = p;
    LastPointValid = true;
}

int32_t TCADCanvas::DeselectLockedObjects()
{
    TCanvasRefList locked;
    for (TDrawObject* obj : SelectedObjects())
        if (!IsEditable(obj))
            locked.push_back(obj);
    for (TDrawObject* obj : locked)
        Selection->Remove(obj);
    if (!locked.empty()) {
        DoSelectionChanged();
        InvalidateView();
    }
    return int32_t(locked.size());
}

TDrawObject* TCADCanvas::FirstObjectAtScreen(const TPoint& pt, int32_t radius)
{
    if (ForcedPick != nullptr)
        return ForcedPick;
    return PickObjectAt(pt, radius);
}

void TCADCanvas::SelectPicked(TDrawObject* obj, TShiftState shift)
{
    if (obj == nullptr)
        return;
    const bool remove = SelectRemoveMode || HasShiftState(shift, ssShift);
    if (remove ? obj->GetSelected() : !obj->GetSelected() || PickAdd() == 0)
        SelectObjects(TCanvasRefList{obj}, remove);
}

void TCADCanvas::SelectByPolygon(const std::vector<TPoint>& points, int32_t mode, bool remove)
{
    // The lasso's modes: 0 window, 1 crossing, 2 fence.
    const int32_t lassoMode = mode == 3 ? 0 : mode == 4 ? 1 : 2;
    ClearSelectionPreview();
    SelectObjects(ObjectsInLasso(points, int32_t(points.size()), lassoMode), remove);
}

void TCADCanvas::SelectAll()
{
    TCanvasRefList all;
    for (int32_t i = 0; i < Objects->Count(); ++i) {
        TDrawObject* obj = Objects->Get(i);
        if (obj->Visible && IsEditable(obj))
            all.push_back(obj);
    }
    Selection->Clear();
    SelectObjects(all, false);
}

} // namespace ordax
