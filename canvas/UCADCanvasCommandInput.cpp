// What a running command asks of the drawing: the last point, UCS
// conversions of typed points, typed input handed to the active drawing tool,
// and the selection changes of object prompts.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UUnitFormat.h"
#include "core/render/UCADUcs.h"
#include "core/render/USelectionManager.h"

#include <algorithm>
#include <cmath>

namespace ordax {

namespace {

// The press position of a typed answer: it hits nothing on the screen.
constexpr int32_t TypedPressCoordinate = -99999;
// Directions shorter than this have no direction.
constexpr double DirectionEpsilon = 1e-12;

} // namespace

void TCADCanvas::SetLastPoint(const TPoint3D& p)
{
    LastPoint = p;
    LastPointValid = true;
}

void TCADCanvas::WorldToUcs(TPoint3D& p, const TPoint3D& world) const { p = WcsToUcs(GetCurrentUcs(), world); }

void TCADCanvas::UcsToWorld(TPoint3D& p, const TPoint3D& ucs) const { p = UcsToWcs(GetCurrentUcs(), ucs); }

void TCADCanvas::GetInputFrame(TCoordInputContext& frame) const
{
    frame.Ucs = GetCurrentUcs();
    frame.AngBase = DrawingVars->AngBase;
    frame.AngDir = DrawingVars->AngDir;
    frame.AUnits = DrawingVars->AUnits;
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

bool TCADCanvas::OfferTypedInput(const std::string& text)
{
    if (CurrentTool() == dtNone || CanvasState != cstDrawing)
        return false;
    TCoordInputContext frame;
    GetInputFrame(frame);
    TPoint3D p;
    if (ParseCoordinate(text, LastPoint, LastPointValid, this, frame, p)) {
        EnterPoint(p);
        return true;
    }
    std::string number(TrimBlanks(text));
    std::replace(number.begin(), number.end(), ',', '.');
    double distance = 0.0;
    if (ToolObject() == nullptr || !LastPointValid || !TryReadNumber(number, distance) || distance <= 0.0)
        return false;
    double dx = CursorWorld.x - LastPoint.x, dy = CursorWorld.y - LastPoint.y;
    const double length = std::hypot(dx, dy);
    if (!(length >= DirectionEpsilon)) {
        dx = 1.0;
        dy = 0.0;
    } else {
        dx /= length;
        dy /= length;
    }
    EnterPoint(TPoint3D{LastPoint.x + dx * distance, LastPoint.y + dy * distance, LastPoint.z});
    return true;
}

void TCADCanvas::SendToolEnter()
{
    if (CurrentTool() == dtNone)
        return;
    MouseDown(mbRight, 0, TypedPressCoordinate, TypedPressCoordinate);
    MouseIsDown = false;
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
