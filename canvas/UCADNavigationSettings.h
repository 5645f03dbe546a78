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
// UCSSELECTMODE: the UCS icon can be selected and has grips (1, at start) or
// not (0); shared by every canvas.
extern int32_t UcsSelectMode;

// The zoom of one wheel notch: 1.1 ^ (ZOOMFACTOR / 60).
double WheelZoomStep();

// The wheel zooms a view no further than these scales, in pixels per drawing
// unit. At a million pixels per unit a pixel still spans hundreds of the
// smallest steps a survey coordinate (1e7) can take, so points, ticks and
// grid lines stay where they belong; at a millionth of a pixel per unit a
// window shows a billion units, more than any drawing needs.
inline constexpr double MinWheelZoomScale = 1e-6;
inline constexpr double MaxWheelZoomScale = 1e6;

// The factor of one wheel notch (step in, 1 / step out) from a view of the
// given scale, reduced so that the scale stays within the limits above.
// False, with factor 1, at a limit or for a scale or step that is not a
// usable number: the notch does nothing.
bool WheelZoomFactor(double scale, double step, bool zoomIn, double& factor);

} // namespace ordax
