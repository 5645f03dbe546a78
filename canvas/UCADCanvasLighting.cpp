// The two lights of the 3D view: a key light that can follow the sun for a
// date, hour and site, and a fill light.

#include "canvas/UCADCanvas.h"

#include "civil/USunDirection.h"

#include <algorithm>
#include <array>

namespace ordax {

namespace {

constexpr size_t KeyLight = 0;
constexpr size_t LightCount = 2;

// Stores a changed sun setting, held within its range, and relights.
void StoreSunSetting(TCADCanvas& canvas, double& setting, double value, double low, double high)
{
    value = std::clamp(value, low, high);
    if (value == setting)
        return;
    setting = value;
    canvas.UpdateLighting();
    canvas.InvalidateView();
}

} // namespace

void TCADCanvas::UpdateLighting()
{
    if (Lights.size() < LightCount)
        Lights = DefaultLights();
    if (!SunEnabled) {
        Lights[KeyLight] = DefaultLights()[KeyLight];
        return;
    }
    TLight& key = Lights[KeyLight];
    key.Direction = SunDirection(SunYear, SunMonth, SunDay, SunHour, SunLatitude, SunLongitude);
    // The tint is softened halfway towards white.
    const std::array<double, 3> tint = SunTint(key.Direction);
    for (size_t channel = 0; channel < tint.size(); ++channel)
        key.Color[channel] = tint[channel] * 0.5 + 0.5;
    key.Intensity = 1.0f;
}

void TCADCanvas::SetSunEnabled(bool value)
{
    if (value == SunEnabled)
        return;
    SunEnabled = value;
    UpdateLighting();
    InvalidateView();
}

void TCADCanvas::SetSunHour(double value) { StoreSunSetting(*this, SunHour, value, 0.0, 24.0); }

void TCADCanvas::SetSunLatitude(double value) { StoreSunSetting(*this, SunLatitude, value, -90.0, 90.0); }

void TCADCanvas::SetSunLongitude(double value) { StoreSunSetting(*this, SunLongitude, value, -180.0, 180.0); }

} // namespace ordax
