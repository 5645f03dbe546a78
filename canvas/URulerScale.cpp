#include "canvas/URulerScale.h"

#include "core/model/UUnitFormat.h"

#include <cmath>
#include <cstdio>

namespace ordax {

double RulerStep(double pixelsPerUnit, double targetPixels)
{
    if (!(pixelsPerUnit > 0.0))
        return 1.0;
    const double units = targetPixels / pixelsPerUnit;
    const double b = std::pow(10.0, std::floor(std::log10(units)));
    const double q = units / b;
    const double step = q <= 1.0 ? b : q <= 2.0 ? 2.0 * b : q <= 5.0 ? 5.0 * b : 10.0 * b;
    return step > 0.0 && std::isfinite(step) ? step : 1.0;
}

std::string FormatRulerValue(double value, int32_t linearUnits, int32_t linearPrecision)
{
    switch (linearUnits) {
    case 1:
    case 3:
    case 4:
    case 5:
        return FormatDistance(value, linearUnits, linearPrecision);
    default:
        break;
    }
    if (std::fabs(value) < 1e-9)
        return "0";
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

} // namespace ordax
