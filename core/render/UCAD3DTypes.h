#pragma once

// The small array types in which 3D geometry travels to the 3D view.

#include <array>
#include <cstdint>
#include <vector>

namespace ordax {

// Three vertex indices: a triangle, or an edge that uses the first two.
using TInteger3 = std::array<int32_t, 3>;
using TInteger3Array = std::vector<TInteger3>;

} // namespace ordax
