#pragma once

// The property inspector as a canvas sees it: what the canvas asks it to show
// and the three callbacks the canvas fills, through which the inspector asks
// it to repaint, to apply a change of the drawing's display properties and to
// edit an object. The main window's inspector derives from it, so that the
// canvas needs no header of the user interface.

#include <QWidget>

#include <functional>
#include <vector>

namespace ordax {

class TCADCanvas;
class TDrawObject;

class TCanvasInspector : public QWidget {
public:
    using QWidget::QWidget;

    virtual void SetCADCanvas(TCADCanvas* canvas) = 0;
    virtual void InspectObject(TDrawObject* object) = 0;
    virtual void InspectObjects(const std::vector<TDrawObject*>& objects) = 0;
    // "Drawing Properties".
    virtual void InspectDrawing() = 0;
    // Clears every reference to the canvas and what was shown of it.
    virtual void ReleaseCanvas(TCADCanvas* canvas) = 0;

    // Filled by the canvas; CallbackOwner says which canvas filled them.
    std::function<void()> OnRefreshRequest;
    std::function<void()> OnDrawingPropertiesChanged;
    std::function<void(TDrawObject* object)> OnObjectEditRequest;
    const void* CallbackOwner = nullptr;
};

} // namespace ordax
