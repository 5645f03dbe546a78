#pragma once

// Process-wide settings behind the ATTREQ and ATTDIA system variables: how a
// new block reference asks for its attribute values.

#include <cstdint>

namespace ordax {

// 0 takes the defaults, 1 asks (initially 1).
extern int32_t AttReq;
// 0 asks on the command line, 1 in the attribute dialog (initially 0).
extern int32_t AttDia;

} // namespace ordax
