#include "exchange/maps/UMapBackgroundLayer.h"

namespace ordax {

void TMapBackgroundLayer::SetView(const TViewportParams& view, int32_t width, int32_t height)
{
    FView = view;
    FViewWidth = width;
    FViewHeight = height;
}

} // namespace ordax
