// Short operations that put content into the drawing from plain values:
// layers by name and basic entities from coordinates.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "civil/UAECC_TunnelSectionLine.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADEllipse.h"
#include "entities/basic/UCADHatch.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADMText.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADRectangle.h"
#include "entities/basic/UCADText.h"

#include <algorithm>
#include <memory>

namespace ordax {

namespace {

constexpr const char* DefaultLayerName = "0";

// The creators' common tail: colour, AddObject (layer and undo), redraw.
TDrawObject* AddCreated(TCADCanvas& canvas, std::unique_ptr<TDrawObject> object, int32_t color)
{
    if (color == TCADCanvas::NoColorPassed) {
        const TLayer* layer = canvas.GetCurrentLayer();
        color = layer != nullptr ? layer->color : ColorByLayer;
    }
    object->color = color;
    TDrawObject* added = canvas.AddObject(std::move(object));
    canvas.RedrawView();
    return added;
}

} // namespace

void TCADCanvas::EnsureLayerWithColor(const std::string& name, int32_t color)
{
    if (FindLayer(name) != nullptr)
        return;
    EnsureLayer(name)->color = color;
}

void TCADCanvas::SetCurrentLayerByName(const std::string& name)
{
    TLayer* layer = FindLayer(name);
    if (layer == nullptr)
        layer = EnsureLayer(DefaultLayerName);
    DrawingVars->SetCurrentLayer(layer);
}

void TCADCanvas::SetCurrentLayer(TLayer* layer)
{
    if (layer == nullptr)
        return;
    const TLayerList& layers = DrawingVars->Layers();
    const bool ours = std::any_of(layers.begin(), layers.end(),
                                  [layer](const std::unique_ptr<TLayer>& item) { return item.get() == layer; });
    if (ours)
        DrawingVars->SetCurrentLayer(layer);
}

TDrawObject* TCADCanvas::AddLine(double x1, double y1, double x2, double y2, int32_t color)
{
    return AddCreated(*this, std::make_unique<TCADLine>(this, TPoint3D{x1, y1, 0}, TPoint3D{x2, y2, 0}), color);
}

TDrawObject* TCADCanvas::AddCircle(double x, double y, double radius, int32_t color)
{
    return AddCreated(*this, std::make_unique<TCADCircle>(this, TPoint3D{x, y, 0}, radius), color);
}

TDrawObject* TCADCanvas::AddText(double x, double y, const std::string& text, double height, double rotation,
                                 int32_t color)
{
    auto object = std::make_unique<TCADText>(this, TPoint3D{x, y, 0}, text);
    object->height = height;
    object->rotation = rotation;
    object->styleName = DrawingVars->CurrentTextStyleName;
    return AddCreated(*this, std::move(object), color);
}

TDrawObject* TCADCanvas::AddMText(double x, double y, const std::string& contents, double textHeight,
                                  double width, int32_t attachment, double rotation, int32_t color)
{
    auto object = std::make_unique<TCADMText>(this, TPoint3D{x, y, 0}, contents);
    object->textHeight = textHeight;
    object->width = width;
    object->attachment = static_cast<TMTextAttachment>(std::clamp<int32_t>(attachment, maTopLeft, maBottomRight));
    object->rotation = rotation;
    object->styleName = DrawingVars->CurrentTextStyleName;
    return AddCreated(*this, std::move(object), color);
}

TDrawObject* TCADCanvas::AddPolyline(const TPoint3DArray& points, bool closed, int32_t color)
{
    auto object = std::make_unique<TCADPolyline>(this);
    for (const TPoint3D& point : points)
        object->AddVertex(point);
    object->Closed = closed;
    return AddCreated(*this, std::move(object), color);
}

TDrawObject* TCADCanvas::AddArc(const TPoint3D& start, const TPoint3D& onArc, const TPoint3D& end, int32_t color)
{
    auto object = std::make_unique<TCADArc>(this);
    object->AddPoint(start);
    object->AddPoint(onArc);
    object->AddPoint(end);
    return AddCreated(*this, std::move(object), color);
}

TDrawObject* TCADCanvas::AddEllipse(double x, double y, double radiusX, double radiusY, double rotation,
                                    int32_t color)
{
    return AddCreated(*this, std::make_unique<TCADEllipse>(this, TPoint3D{x, y, 0}, radiusX, radiusY, rotation),
                      color);
}

TDrawObject* TCADCanvas::AddRectangle(double x1, double y1, double x2, double y2, int32_t color)
{
    return AddCreated(*this, std::make_unique<TCADRectangle>(this, TPoint3D{x1, y1, 0}, TPoint3D{x2, y2, 0}),
                      color);
}

TDrawObject* TCADCanvas::AddHatch(const TPoint3DArray& boundary, const std::string& patternName,
                                  double patternAngle, double patternScale, int32_t color)
{
    auto object = std::make_unique<TCADHatch>(this);
    for (const TPoint3D& point : boundary)
        object->AddPoint(point);
    object->RecalcBounds();
    object->hatchPatternName = patternName;
    object->hatchAngle = patternAngle;
    object->hatchScale = patternScale;
    object->LoadPattern(DrawingVars->Measurement);
    return AddCreated(*this, std::move(object), color);
}

TDrawObject* TCADCanvas::AddTunnelSectionLine(const TPoint3DArray& points, bool closed, int32_t color)
{
    auto object = std::make_unique<TAECC_TunnelSectionLine>(this);
    for (const TPoint3D& point : points)
        object->AddPoint(point);
    object->Closed = closed;
    object->RecalcBounds();
    return AddCreated(*this, std::move(object), color);
}

} // namespace ordax
