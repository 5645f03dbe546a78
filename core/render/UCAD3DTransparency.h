#pragma once

// The off-screen targets of the X-ray style's order-independent transparency
// (weighted blended): during the frame every shell adds its weighted colour
// to an accumulation target and multiplies a revealage target by (1 - alpha);
// the composite then lays the average colour over the background with
// coverage 1 - revealage, whatever order the shells came in.

#include <cstdint>

class QOpenGLFunctions_3_3_Compatibility;

namespace ordax {

struct TOITTargets {
    uint32_t Framebuffer = 0;
    uint32_t AccumTexture = 0;  // RGBA16F, colour attachment 0
    uint32_t RevealTexture = 0; // R16F, colour attachment 1
    uint32_t DepthTexture = 0;  // 24-bit depth
    int32_t Width = 0;
    int32_t Height = 0;
    bool Valid = false;
    // Two triangles covering the viewport, for the composite.
    uint32_t QuadVAO = 0;
    uint32_t QuadVBO = 0;
};

// Makes the targets for the size unless they are valid at that size already;
// leaves defaultFramebuffer bound. They stay invalid when the driver cannot
// blend the two colour targets differently or the framebuffer is incomplete.
void EnsureOITTargets(QOpenGLFunctions_3_3_Compatibility& gl, TOITTargets& targets, int32_t width,
                      int32_t height, uint32_t defaultFramebuffer);
void EnsureFullscreenQuad(QOpenGLFunctions_3_3_Compatibility& gl, TOITTargets& targets);
// Binds valid targets, clears accumulation to 0 and revealage to 1, and sets
// the depth test and the two blend functions of the accumulation pass.
void BeginOITPass(QOpenGLFunctions_3_3_Compatibility& gl, const TOITTargets& targets);
// Composites valid targets onto defaultFramebuffer with the composite program.
void CompositeOITTargets(QOpenGLFunctions_3_3_Compatibility& gl, TOITTargets& targets,
                         uint32_t compositeProgram, uint32_t defaultFramebuffer);
// Deletes every name (the context must be current) and leaves the record empty.
void DeleteOITTargets(QOpenGLFunctions_3_3_Compatibility& gl, TOITTargets& targets);

} // namespace ordax
