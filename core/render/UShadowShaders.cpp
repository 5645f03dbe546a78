#include "core/render/UShadowShaders.h"

namespace ordax {

const std::string_view ShadowVertexShader =
    "#version 330 core\n"
    "layout(location = 0) in vec3 aPos;\n"
    "uniform mat4 uSunVP;\n"
    "uniform mat4 uModel;\n"
    "void main() {\n"
    "    gl_Position = uSunVP * uModel * vec4(aPos, 1.0);\n"
    "}\n";

// Only the depth buffer is written.
const std::string_view ShadowFragmentShader =
    "#version 330 core\n"
    "void main() {\n"
    "}\n";

} // namespace ordax
