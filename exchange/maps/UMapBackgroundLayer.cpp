#include "exchange/maps/UMapBackgroundLayer.h"

#include "exchange/maps/UMapSourceManager.h"

namespace ordax {

namespace {

std::unique_ptr<TViewMapLayer> MakeMapBackgroundLayer(TMapSourceManager* manager)
{
    return std::make_unique<TMapBackgroundLayer>(manager);
}

// Canvases make their map layer through this.
const bool MakerInstalled = (SetViewMapLayerMaker(MakeMapBackgroundLayer), true);

} // namespace

TMapBackgroundLayer::TMapBackgroundLayer(TMapSourceManager* manager) : FManager(manager) {}

bool TMapBackgroundLayer::SourceReady() const { return false; }

void TMapBackgroundLayer::Recomposite() { ClearBitmap(); }

std::string TMapBackgroundLayer::GetAttribution() const
{
    return FManager != nullptr ? FManager->Attribution : std::string();
}

} // namespace ordax
