#include "entities/annotation/UCADScaleList.h"

#include "core/model/UTextCompare.h"
#include "platform/Exception.h"

#include <fmt/printf.h>

#include <cmath>

namespace ordax {

namespace {

constexpr int32_t CapacityStep = 16;

struct TDefaultScale {
    const char* Name;
    double DrawingUnits;
};

constexpr TDefaultScale DefaultScales[] = {
    {"1:1", 1},     {"1:2", 2},     {"1:5", 5},       {"1:10", 10},     {"1:20", 20},
    {"1:50", 50},   {"1:100", 100}, {"1:200", 200},   {"1:250", 250},   {"1:500", 500},
    {"1:1000", 1000}, {"1:2000", 2000}, {"1:5000", 5000},
};

} // namespace

TCADScaleList::TCADScaleList()
{
    ResetToDefaults();
}

void TCADScaleList::GetItem(TCADScale& scale, int32_t index) const
{
    if (index < 0 || index >= FCount)
        throw Exception(fmt::sprintf("Scale list index %d out of bounds (count=%d)", index, FCount));
    scale = FItems[static_cast<size_t>(index)];
}

TCADScale TCADScaleList::GetItem(int32_t index) const
{
    TCADScale scale;
    GetItem(scale, index);
    return scale;
}

void TCADScaleList::Add(const std::string& name, double paperUnits, double drawingUnits)
{
    if (FCount >= Capacity())
        FItems.resize(static_cast<size_t>(FCount + CapacityStep));
    FItems[static_cast<size_t>(FCount)] = TCADScale{name, paperUnits, drawingUnits};
    ++FCount;
}

void TCADScaleList::Delete(int32_t index)
{
    if (index < 0 || index >= FCount)
        return;
    for (int32_t i = index; i < FCount - 1; ++i)
        FItems[static_cast<size_t>(i)] = FItems[static_cast<size_t>(i + 1)];
    --FCount;
}

void TCADScaleList::ResetToDefaults()
{
    Clear();
    for (const TDefaultScale& scale : DefaultScales)
        Add(scale.Name, 1.0, scale.DrawingUnits);
}

int32_t TCADScaleList::IndexOfName(const std::string& name) const
{
    for (int32_t i = 0; i < FCount; ++i)
        if (SameTextAscii(FItems[static_cast<size_t>(i)].Name, name))
            return i;
    return -1;
}

int32_t TCADScaleList::IndexOfRatio(double ratio, double tolerance) const
{
    for (int32_t i = 0; i < FCount; ++i) {
        const TCADScale& scale = FItems[static_cast<size_t>(i)];
        const double own = scale.DrawingUnits == 0.0 ? 0.0 : scale.PaperUnits / scale.DrawingUnits;
        if (std::fabs(own - ratio) < tolerance)
            return i;
    }
    return -1;
}

double TCADScaleList::GetFactor(int32_t index) const
{
    if (index < 0 || index >= FCount)
        return 1.0;
    const TCADScale& scale = FItems[static_cast<size_t>(index)];
    if (scale.PaperUnits <= 0.0 || scale.DrawingUnits <= 0.0)
        return 1.0;
    return scale.DrawingUnits / scale.PaperUnits;
}

bool TCADScaleList::IsInUse(int32_t index) const
{
    if (index < 0 || index >= FCount || !OnIsScaleInUse)
        return false;
    return OnIsScaleInUse(FItems[static_cast<size_t>(index)].Name);
}

} // namespace ordax
