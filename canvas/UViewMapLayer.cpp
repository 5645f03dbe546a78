#include "canvas/UViewMapLayer.h"

#include <QImage>

namespace ordax {

namespace {

// Constant-initialised, so that it is set whatever the order in which the
// registration objects run.
TViewMapLayerMaker LayerMaker = nullptr;

} // namespace

TViewMapLayer::TViewMapLayer() : FBitmap(std::make_unique<QImage>()) {}

TViewMapLayer::~TViewMapLayer() = default;

void TViewMapLayer::SetView(const TViewportParams& view, int32_t width, int32_t height)
{
    if (width == FViewWidth && height == FViewHeight && view.Left == FView.Left && view.Right == FView.Right &&
        view.Bottom == FView.Bottom && view.Top == FView.Top)
        return;
    FView = view;
    FViewWidth = width;
    FViewHeight = height;
    Dirty = true;
}

void TViewMapLayer::ClearBitmap()
{
    if (FViewWidth <= 0 || FViewHeight <= 0)
        return;
    if (FBitmap->width() != FViewWidth || FBitmap->height() != FViewHeight)
        *FBitmap = QImage(FViewWidth, FViewHeight, QImage::Format_ARGB32);
    FBitmap->fill(Qt::transparent);
}

void SetViewMapLayerMaker(TViewMapLayerMaker maker) { LayerMaker = maker; }

std::unique_ptr<TViewMapLayer> MakeViewMapLayer(TMapSourceManager* manager)
{
    if (manager == nullptr || LayerMaker == nullptr)
        return nullptr;
    return LayerMaker(manager);
}

} // namespace ordax
