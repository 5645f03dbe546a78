#include "core/model/ULayers.h"

#include "core/model/UDrawObject.h"

#include <algorithm>
#include <cmath>

namespace ordax {

namespace {

constexpr int32_t MaxTransparency = 90;

// Main thread only, as every layer edit is. Unsigned so that wrapping after
// four billion changes stays defined.
uint32_t GLayerGeneration = 0;

int32_t ClampTransparency(int32_t percent)
{
    return std::clamp(percent, 0, MaxTransparency);
}

} // namespace

TLayer::TLayer(const std::string& name) : FName(name)
{
    ++GLayerGeneration;
}

TLayer::~TLayer()
{
    ++GLayerGeneration;
}

void TLayer::SetName(const std::string& newName)
{
    if (newName == FName)
        return;
    FName = newName;
    ++GLayerGeneration;
}

void TLayer::SetTransparency(int32_t percent)
{
    transparency = ClampTransparency(percent);
}

bool TLayer::Lists(const TDrawObject* object) const
{
    return object->FLayerPosition < FObjects.size() && FObjects[object->FLayerPosition] == object;
}

void TLayer::AttachObject(TDrawObject* object)
{
    if (!object || Lists(object))
        return;
    object->FLayerPosition = FObjects.size();
    FObjects.push_back(object);
}

void TLayer::DetachObject(TDrawObject* object)
{
    if (!object || !Lists(object))
        return;
    const size_t position = object->FLayerPosition;
    if (position + 1 != FObjects.size()) {
        FObjects[position] = FObjects.back();
        FObjects[position]->FLayerPosition = position;
    }
    FObjects.pop_back();
}

std::unique_ptr<TLayer> TLayer::Clone() const
{
    auto copy = std::make_unique<TLayer>(FName + " Copy");
    copy->color = color;
    copy->lineType = lineType;
    copy->lineWidth = lineWidth;
    copy->visible = visible;
    copy->frozen = frozen;
    copy->locked = locked;
    copy->printable = printable;
    copy->newVpFrozen = newVpFrozen;
    copy->transparency = transparency;
    copy->plotStyle = plotStyle;
    copy->description = description;
    copy->material = material;
    return copy;
}

int32_t LayerGeneration()
{
    return static_cast<int32_t>(GLayerGeneration);
}

uint8_t TransparencyToAlpha(int32_t percent)
{
    // In whole numbers, so that percentages such as 20 whose opacity has no
    // exact binary form do not lose a step to truncation.
    return static_cast<uint8_t>((100 - ClampTransparency(percent)) * 255 / 100);
}

int32_t AlphaToTransparency(int32_t alpha)
{
    // (255 - alpha) * 100 / 255 is never exactly halfway for whole alphas.
    const double percent = std::nearbyint((255.0 - alpha) * 100.0 / 255.0);
    return static_cast<int32_t>(std::clamp(percent, 0.0, double(MaxTransparency)));
}

} // namespace ordax
