// Flat 2D linework in the shaded 3D view: the objects that lie in one plane
// of constant elevation are grouped by elevation, each group drawn by the 2D
// renderer into a picture of its extent, and the picture laid as a texture on
// a quad at that elevation.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "core/model/UDebugLog.h"
#include "core/render/UCAD3DTypes.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>

namespace ordax {

namespace {

bool ProvidesOwn3DDrawing(const TDrawObject* obj)
{
    return dynamic_cast<const IMeshProvider*>(obj) != nullptr || dynamic_cast<const IEdgeProvider*>(obj) != nullptr;
}

bool TakesPartFlat(const TDrawObject* obj)
{
    const TLayer* layer = obj->GetLayer();
    if ((layer != nullptr && !layer->IsDrawable()) || obj->Hidden || ProvidesOwn3DDrawing(obj))
        return false;
    const TBoundingBox& box = obj->Bounds;
    return std::isfinite(box.Min.z) && std::isfinite(box.Max.z) &&
           box.Max.z - box.Min.z <= TCADCanvas::FlatLayerTolerance;
}

} // namespace

int32_t TCADCanvas::FlatLayerPixels(double extent)
{
    const double pixels = std::nearbyint(extent * FlatLayerPixelsPerUnit);
    if (!std::isfinite(pixels))
        return FlatLayerMaxPixels;
    return int32_t(std::clamp(pixels, double(FlatLayerMinPixels), double(FlatLayerMaxPixels)));
}

void TCADCanvas::BuildFlatLayers()
{
    std::vector<TFlatLayer> layers;
    // Layer elevations lie more than the tolerance apart, so the window
    // around an elevation holds at most three; the map finds them without a
    // scan of every layer (contour drawings have hundreds).
    std::map<double, size_t> byElevation;
    const TDrawObjectRefList& source =
        VisibleObjectsValid && !VisibleObjects.empty() ? VisibleObjects : Objects->Refs();
    for (TDrawObject* obj : source) {
        if (obj == nullptr || !TakesPartFlat(obj))
            continue;
        const TBoundingBox& box = obj->Bounds;
        const double elevation = (box.Min.z + box.Max.z) / 2.0;
        size_t index = layers.size();
        for (auto it = byElevation.lower_bound(elevation - FlatLayerTolerance);
             it != byElevation.end() && it->first <= elevation + FlatLayerTolerance; ++it)
            index = std::min(index, it->second);
        if (index == layers.size()) {
            TFlatLayer fresh;
            fresh.Elevation = elevation;
            fresh.MinX = box.Min.x;
            fresh.MaxX = box.Max.x;
            fresh.MinY = box.Min.y;
            fresh.MaxY = box.Max.y;
            layers.push_back(std::move(fresh));
            byElevation.emplace(elevation, index);
        }
        TFlatLayer& layer = layers[index];
        layer.Objects.push_back(obj);
        layer.MinX = std::min(layer.MinX, box.Min.x);
        layer.MaxX = std::max(layer.MaxX, box.Max.x);
        layer.MinY = std::min(layer.MinY, box.Min.y);
        layer.MaxY = std::max(layer.MaxY, box.Max.y);
    }
    // A layer keeps its picture while one of the same size can serve again.
    for (size_t i = 0; i < layers.size() && i < FlatLayers.size(); ++i)
        layers[i].Bitmap = std::move(FlatLayers[i].Bitmap);
    for (size_t i = layers.size(); i < FlatLayers.size(); ++i)
        if (FlatLayers[i].Bitmap && GL3DRenderContext)
            GL3DRenderContext->ForgetBitmapTexture(FlatLayers[i].Bitmap.get());
    FlatLayers = std::move(layers);
}

void TCADCanvas::RenderFlatLayer(TFlatLayer& layer)
{
    const double w = layer.MaxX - layer.MinX;
    const double h = layer.MaxY - layer.MinY;
    if (!(w > 0.0) || !(h > 0.0))
        return;
    const int32_t pw = FlatLayerPixels(w);
    const int32_t ph = FlatLayerPixels(h);
    if (!layer.Bitmap || layer.Bitmap->width() != pw || layer.Bitmap->height() != ph) {
        if (layer.Bitmap && GL3DRenderContext)
            GL3DRenderContext->ForgetBitmapTexture(layer.Bitmap.get());
        layer.Bitmap = std::make_unique<QImage>(pw, ph, QImage::Format_ARGB32);
    }
    layer.Bitmap->fill(Qt::transparent);
    {
        QPainter painter(layer.Bitmap.get());
        TCanvas canvas(painter);
        TCanvasRC rc(canvas);
        TViewportParams vp;
        GetViewParams(vp);
        vp.Use3DCamera = false;
        vp.ViewTwist = 0.0;
        vp.Left = layer.MinX;
        vp.Right = layer.MaxX;
        vp.Bottom = layer.MinY;
        vp.Top = layer.MaxY;
        vp.ScaleX = pw / w;
        vp.ScaleY = ph / h;
        vp.CenterX = (layer.MinX + layer.MaxX) / 2.0;
        vp.CenterY = (layer.MinY + layer.MaxY) / 2.0;
        for (TDrawObject* obj : layer.Objects) {
            try {
                obj->DrawAnnotative(rc, vp);
            } catch (const std::exception& error) {
                DebugLogFmt("Canvas", "flat layer draw failed: %s", error.what());
            }
        }
    }
    if (!GL3DRenderContext)
        return;
    // The pixels changed: the next draw uploads them again.
    GL3DRenderContext->ForgetBitmapTexture(layer.Bitmap.get());
    const TPoint3DArray corners{{layer.MinX, layer.MinY, layer.Elevation},
                                {layer.MaxX, layer.MinY, layer.Elevation},
                                {layer.MaxX, layer.MaxY, layer.Elevation},
                                {layer.MinX, layer.MaxY, layer.Elevation}};
    GL3DRenderContext->DrawTexturedQuad(layer.Bitmap.get(), corners);
}

void TCADCanvas::RenderFlatLayers()
{
    int64_t pixels = 0;
    for (TFlatLayer& layer : FlatLayers) {
        pixels += int64_t(FlatLayerPixels(layer.MaxX - layer.MinX)) * FlatLayerPixels(layer.MaxY - layer.MinY);
        if (pixels <= FlatLayerBudgetPixels) {
            RenderFlatLayer(layer);
        } else if (layer.Bitmap) {
            if (GL3DRenderContext)
                GL3DRenderContext->ForgetBitmapTexture(layer.Bitmap.get());
            layer.Bitmap.reset();
        }
    }
}

void TCADCanvas::FreeFlatLayers()
{
    for (TFlatLayer& layer : FlatLayers)
        if (layer.Bitmap && GL3DRenderContext)
            GL3DRenderContext->ForgetBitmapTexture(layer.Bitmap.get());
    FlatLayers.clear();
}

} // namespace ordax
