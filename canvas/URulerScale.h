#pragma once

// The numeric rules of the view rulers: the spacing of their ticks and the
// text of their labels.

#include <cstdint>
#include <string>

namespace ordax {

// A tick spacing of 1, 2 or 5 times a power of ten, in drawing units, whose
// pixel length at pixelsPerUnit comes closest to targetPixels from above.
// 1 for a scale that is not positive.
double RulerStep(double pixelsPerUnit, double targetPixels);

// A ruler label: architectural, engineering and the other unit formats
// through the drawing's distance format; decimal units as the shortest
// "%.10g" text, with values within 1e-9 of zero shown as "0".
std::string FormatRulerValue(double value, int32_t linearUnits, int32_t linearPrecision);

} // namespace ordax
