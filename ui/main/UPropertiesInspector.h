#pragma once

// The property inspector of the main window: shows the properties of one
// object, of several objects or of the drawing itself, for the drawing canvas
// it is given. The canvas fills three callbacks through which the inspector
// asks it to repaint, to apply a change of the drawing's display properties
// and to edit an object.
// TODO: the property grid and the entity proxies arrive with the inspector's
// own subsystem; so far the inspector keeps what it is asked to show.

#include "canvas/UCanvasInspector.h"

#include <cstdint>
#include <vector>

namespace ordax {

class TCADCanvas;
class TDrawObject;

// What the inspector shows.
enum TInspectorSubject : int32_t { isNothing, isObject, isObjects, isDrawing };

class TCADObjectInspector : public TCanvasInspector {
    Q_OBJECT

public:
    explicit TCADObjectInspector(QWidget* parent = nullptr);

    void SetCADCanvas(TCADCanvas* canvas) override;
    TCADCanvas* CADCanvas() const { return FCanvas; }
    void InspectObject(TDrawObject* object) override;
    void InspectObjects(const std::vector<TDrawObject*>& objects) override;
    void InspectDrawing() override;
    void ReleaseCanvas(TCADCanvas* canvas) override;

    TInspectorSubject Subject() const { return FSubject; }
    // The objects shown (one for isObject).
    const std::vector<TDrawObject*>& Objects() const { return FObjects; }

private:
    TCADCanvas* FCanvas = nullptr;
    TInspectorSubject FSubject = isNothing;
    std::vector<TDrawObject*> FObjects;
};

} // namespace ordax
