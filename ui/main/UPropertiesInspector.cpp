#include "ui/main/UPropertiesInspector.h"

namespace ordax {

TCADObjectInspector::TCADObjectInspector(QWidget* parent) : TCanvasInspector(parent) {}

void TCADObjectInspector::SetCADCanvas(TCADCanvas* canvas)
{
    if (canvas == FCanvas)
        return;
    FCanvas = canvas;
    FSubject = isNothing;
    FObjects.clear();
}

void TCADObjectInspector::InspectObject(TDrawObject* object)
{
    FSubject = object != nullptr ? isObject : isNothing;
    FObjects.clear();
    if (object != nullptr)
        FObjects.push_back(object);
}

void TCADObjectInspector::InspectObjects(const std::vector<TDrawObject*>& objects)
{
    FSubject = isObjects;
    FObjects = objects;
}

void TCADObjectInspector::InspectDrawing()
{
    FSubject = isDrawing;
    FObjects.clear();
}

void TCADObjectInspector::ReleaseCanvas(TCADCanvas* canvas)
{
    if (canvas == nullptr || canvas != FCanvas)
        return;
    FCanvas = nullptr;
    FSubject = isNothing;
    FObjects.clear();
    if (CallbackOwner == canvas) {
        OnRefreshRequest = nullptr;
        OnDrawingPropertiesChanged = nullptr;
        OnObjectEditRequest = nullptr;
        CallbackOwner = nullptr;
    }
}

} // namespace ordax
