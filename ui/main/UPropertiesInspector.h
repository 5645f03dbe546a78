#pragma once

// The property inspector of the main window: shows the properties of one
// object, of several objects or of the drawing itself, for the drawing canvas
// it is given. The canvas fills three callbacks through which the inspector
// asks it to repaint, to apply a change of the drawing's display properties
// and to edit an object.
// TODO: the property grid and the entity proxies arrive with the inspector's
// own subsystem; so far the inspector keeps what it is asked to show.

#include <QWidget>

#include <functional>
#include <vector>

namespace ordax {

class TCADCanvas;
class TDrawObject;

// What the inspector shows.
enum TInspectorSubject : int32_t { isNothing, isObject, isObjects, isDrawing };

class TCADObjectInspector : public QWidget {
    Q_OBJECT

public:
    explicit TCADObjectInspector(QWidget* parent = nullptr);

    void SetCADCanvas(TCADCanvas* canvas);
    TCADCanvas* CADCanvas() const { return FCanvas; }
    void InspectObject(TDrawObject* object);
    void InspectObjects(const std::vector<TDrawObject*>& objects);
    // "Drawing Properties".
    void InspectDrawing();
    // Clears every reference to the canvas and what was shown of it.
    void ReleaseCanvas(TCADCanvas* canvas);

    TInspectorSubject Subject() const { return FSubject; }
    // The objects shown (one for isObject).
    const std::vector<TDrawObject*>& Objects() const { return FObjects; }

    // Filled by the canvas; CallbackOwner says which canvas filled them.
    std::function<void()> OnRefreshRequest;
    std::function<void()> OnDrawingPropertiesChanged;
    std::function<void(TDrawObject* object)> OnObjectEditRequest;
    const void* CallbackOwner = nullptr;

private:
    TCADCanvas* FCanvas = nullptr;
    TInspectorSubject FSubject = isNothing;
    std::vector<TDrawObject*> FObjects;
};

} // namespace ordax
