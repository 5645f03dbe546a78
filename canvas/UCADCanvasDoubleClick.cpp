// A double click opens the editor that belongs to the object under the
// cursor; on a layout it first switches model-space work in a viewport.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "entities/basic/UCADInsert.h"
#include "entities/basic/UCADMLeader.h"
#include "entities/basic/UCADMText.h"
#include "entities/paper/UCADViewport.h"
#include "entities/table/UCADTable.h"

namespace ordax {

namespace {

constexpr const char* LegendTypeName = "Legend";

// Objects whose own editor a double click on a layout opens rather than
// activating the viewport beneath them.
bool HasOwnTextEditor(const TDrawObject* object)
{
    return dynamic_cast<const TCADMText*>(object) != nullptr || dynamic_cast<const TCADTable*>(object) != nullptr ||
           dynamic_cast<const TCADMultileader*>(object) != nullptr;
}

} // namespace

bool TCADCanvas::DoubleClickObject(int32_t x, int32_t y)
{
    const TPoint at{x, y};
    TDrawObject* object = FirstObjectAtScreen(at, PickTolerance());
    if (MasterCanvas != nullptr) {
        if (ActiveViewport != nullptr) {
            DeactivateViewport();
            return true;
        }
        if (!HasOwnTextEditor(object))
            if (TCADViewport* viewport = ViewportAtPoint(ScreenToWorld(at))) {
                ActivateViewport(viewport);
                return true;
            }
    }
    if (TableCellDoubleClick(x, y) || MLeaderDoubleClick(x, y))
        return true;
    if (auto* text = dynamic_cast<TCADMText*>(object)) {
        if (!MTextEditInDialog) {
            StartMTextEditAt(text, ScreenToWorld(at));
            return true;
        }
        if (OnEditMText) {
            EditingMText = text;
            OnEditMText(*this);
            EditingMText = nullptr;
            return true;
        }
    }
    const bool idle = CanvasState != cstDrawing && !PointPickActive;
    if (auto* insert = dynamic_cast<TCADInsert*>(object))
        if (idle && insert->Attributes.Count() > 0 && InsertDoubleClickHook && InsertDoubleClickHook(*this, insert))
            return true;
    // Legends are known by their registered type name, as culverts are.
    if (object != nullptr && idle && LegendDoubleClickHook && object->GetTypeName() == LegendTypeName &&
        LegendDoubleClickHook(*this, object))
        return true;
    if (object != nullptr && OnEditCulvert && object->GetTypeName() == "Culvert") {
        EditingCulvert = object;
        OnEditCulvert(*this);
        EditingCulvert = nullptr;
        return true;
    }
    return false;
}

} // namespace ordax
