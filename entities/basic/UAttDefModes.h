#pragma once

// AFLAGS: the modes a new attribute definition takes, as a bit set: 1
// invisible, 2 constant, 4 verify, 8 preset, 16 lock position, 32 multiple
// lines; 16 at start.

#include <cstdint>

namespace ordax {

extern int32_t AFlags;

} // namespace ordax
