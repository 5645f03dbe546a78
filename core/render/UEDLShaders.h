#pragma once

// The eye-dome-lighting pass of the 3D view: a full-screen composite that
// darkens a colour image where the depth image steps away from the viewer.

#include <string_view>

namespace ordax {

extern const std::string_view EDLCompositeVertexShader;
extern const std::string_view EDLCompositeFragmentShader;

} // namespace ordax
