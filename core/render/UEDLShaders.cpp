#include "core/render/UEDLShaders.h"

#include "core/render/UCAD3DCapping.h"

namespace ordax {

// The same full-screen triangle pair as the transparency composite.
const std::string_view EDLCompositeVertexShader = OITCompositeVertexShader;

// Obscurance is how far the four direct neighbours lie behind this pixel.
const std::string_view EDLCompositeFragmentShader =
    "#version 330 core\n"
    "uniform sampler2D uColorTex;\n"
    "uniform sampler2D uDepthTex;\n"
    "uniform vec2 uViewport;\n"
    "uniform float uStrength;\n"
    "in vec2 vUV;\n"
    "out vec4 FragColor;\n"
    "void main() {\n"
    "    float dC = texture(uDepthTex, vUV).r;\n"
    "    vec2 px = 1.0 / uViewport;\n"
    "    float obscurance = max(0.0, texture(uDepthTex, vUV + vec2(px.x, 0.0)).r - dC)\n"
    "                     + max(0.0, texture(uDepthTex, vUV - vec2(px.x, 0.0)).r - dC)\n"
    "                     + max(0.0, texture(uDepthTex, vUV + vec2(0.0, px.y)).r - dC)\n"
    "                     + max(0.0, texture(uDepthTex, vUV - vec2(0.0, px.y)).r - dC);\n"
    "    vec3 colour = texture(uColorTex, vUV).rgb;\n"
    "    FragColor = vec4(colour * exp(-uStrength * obscurance), 1.0);\n"
    "}\n";

} // namespace ordax
