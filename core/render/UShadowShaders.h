#pragma once

// The depth-only pass that renders the scene from the sun into a shadow map.

#include <string_view>

namespace ordax {

extern const std::string_view ShadowVertexShader;
extern const std::string_view ShadowFragmentShader;

} // namespace ordax
