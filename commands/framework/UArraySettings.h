#pragma once

// The ARRAY commands' settings shared by every drawing (ARRAYASSOCIATIVITY,
// ARRAYTYPE, ARRAYEDITSTATE).

#include <cstdint>

namespace ordax {

enum TArrayMode : int32_t { amRect, amPolar, amPath };

// New arrays are associative (true, at start) or loose copies.
extern bool ArrayAssociativity;
// The kind ARRAY makes when none is chosen; amRect at start.
extern TArrayMode ArrayDefaultMode;
// 1 while the source objects of an array are being edited.
extern int32_t ArrayEditState;

} // namespace ordax
