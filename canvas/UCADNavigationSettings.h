#pragma once

#include <cstdint>

namespace ordax {

// ZOOMFACTOR (3..100, 60 when never set), ZOOMWHEEL (0..1: 1 reverses the
// wheel) and MBUTTONPAN (0: the middle button does nothing on a canvas),
// shared by every canvas; the system variables of those names use these.
int32_t GetZoomFactor();
void SetZoomFactor(int32_t value);
int32_t GetZoomWheel();
void SetZoomWheel(int32_t value);
int32_t GetMButtonPan();
void SetMButtonPan(int32_t value);
// The zoom of one wheel notch: 1.1 ^ (ZOOMFACTOR / 60).
double WheelZoomStep();

} // namespace ordax
