#include "exchange/maps/UMapBackgroundLayer.h"

#include "exchange/maps/UMapSourceManager.h"

#include <QImage>

namespace ordax {

TMapBackgroundLayer::TMapBackgroundLayer(TMapSourceManager* manager)
    : FManager(manager), FBitmap(std::make_unique<QImage>())
{
}

TMapBackgroundLayer::~TMapBackgroundLayer() = default;

void TMapBackgroundLayer::SetView(const TViewportParams& view, int32_t width, int32_t height)
{
    if (width == FViewWidth && height == FViewHeight && view.Left == FView.Left && view.Right == FView.Right &&
        view.Bottom == FView.Bottom && view.Top == FView.Top)
        return;
    FView = view;
    FViewWidth = width;
    FViewHeight = height;
    Dirty = true;
}

bool TMapBackgroundLayer::SourceReady() const { return false; }

void TMapBackgroundLayer::Recomposite() { ClearBitmap(); }

void TMapBackgroundLayer::ClearBitmap()
{
    if (FViewWidth <= 0 || FViewHeight <= 0)
        return;
    if (FBitmap->width() != FViewWidth || FBitmap->height() != FViewHeight)
        *FBitmap = QImage(FViewWidth, FViewHeight, QImage::Format_ARGB32);
    FBitmap->fill(Qt::transparent);
}

std::string TMapBackgroundLayer::GetAttribution() const
{
    return FManager != nullptr ? FManager->Attribution : std::string();
}

} // namespace ordax
