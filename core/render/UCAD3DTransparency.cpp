#include "core/render/UCAD3DTransparency.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_3_3_Compatibility>

namespace ordax {

namespace {

using TBlendFunci = void(QOPENGLF_APIENTRYP)(GLuint buffer, GLenum source, GLenum destination);

// The accumulation target sums while the revealage target multiplies, which
// takes a blend function per draw buffer: core in 4.0, else the
// draw-buffers-blend extension. Null when the driver has neither.
TBlendFunci PerBufferBlendFunction()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return nullptr;
    const char* name = nullptr;
    if (context->format().version() >= qMakePair(4, 0))
        name = "glBlendFunci";
    else if (context->hasExtension("GL_ARB_draw_buffers_blend"))
        name = "glBlendFunciARB";
    return name ? reinterpret_cast<TBlendFunci>(context->getProcAddress(name)) : nullptr;
}

constexpr GLenum DrawBuffers[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};

GLuint MakeTargetTexture(QOpenGLFunctions_3_3_Compatibility& gl, GLint internalFormat, GLenum format,
                         GLenum type, GLint filter, int32_t width, int32_t height)
{
    GLuint texture = 0;
    gl.glGenTextures(1, &texture);
    gl.glBindTexture(GL_TEXTURE_2D, texture);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, type, nullptr);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

void DeleteTextures(QOpenGLFunctions_3_3_Compatibility& gl, TOITTargets& targets)
{
    for (uint32_t* texture : {&targets.AccumTexture, &targets.RevealTexture, &targets.DepthTexture}) {
        if (*texture != 0)
            gl.glDeleteTextures(1, texture);
        *texture = 0;
    }
    if (targets.Framebuffer != 0)
        gl.glDeleteFramebuffers(1, &targets.Framebuffer);
    targets.Framebuffer = 0;
    targets.Valid = false;
}

} // namespace

void EnsureOITTargets(QOpenGLFunctions_3_3_Compatibility& gl, TOITTargets& targets, int32_t width,
                      int32_t height, uint32_t defaultFramebuffer)
{
    if (targets.Valid && targets.Width == width && targets.Height == height)
        return;
    DeleteTextures(gl, targets);
    if (!PerBufferBlendFunction())
        return;
    gl.glGenFramebuffers(1, &targets.Framebuffer);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, targets.Framebuffer);
    targets.AccumTexture = MakeTargetTexture(gl, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, GL_LINEAR, width, height);
    gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targets.AccumTexture, 0);
    targets.RevealTexture = MakeTargetTexture(gl, GL_R16F, GL_RED, GL_HALF_FLOAT, GL_LINEAR, width, height);
    gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, targets.RevealTexture, 0);
    targets.DepthTexture = MakeTargetTexture(gl, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_FLOAT,
                                             GL_NEAREST, width, height);
    gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, targets.DepthTexture, 0);
    gl.glDrawBuffers(2, DrawBuffers);
    const bool complete = gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebuffer);
    if (!complete) {
        DeleteTextures(gl, targets);
        return;
    }
    targets.Width = width;
    targets.Height = height;
    targets.Valid = true;
}

void EnsureFullscreenQuad(QOpenGLFunctions_3_3_Compatibility& gl, TOITTargets& targets)
{
    if (targets.QuadVAO != 0)
        return;
    static constexpr float corners[12] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    gl.glGenVertexArrays(1, &targets.QuadVAO);
    gl.glGenBuffers(1, &targets.QuadVBO);
    gl.glBindVertexArray(targets.QuadVAO);
    gl.glBindBuffer(GL_ARRAY_BUFFER, targets.QuadVBO);
    gl.glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    gl.glEnableVertexAttribArray(0);
    gl.glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    gl.glBindVertexArray(0);
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void BeginOITPass(QOpenGLFunctions_3_3_Compatibility& gl, const TOITTargets& targets)
{
    const TBlendFunci blendFunci = targets.Valid ? PerBufferBlendFunction() : nullptr;
    if (!blendFunci)
        return;
    static constexpr GLfloat none[4] = {0, 0, 0, 0};
    static constexpr GLfloat revealed[4] = {1, 0, 0, 0};
    static constexpr GLfloat farthest = 1.0f;
    gl.glBindFramebuffer(GL_FRAMEBUFFER, targets.Framebuffer);
    gl.glViewport(0, 0, targets.Width, targets.Height);
    gl.glDrawBuffers(2, DrawBuffers);
    gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.glDepthMask(GL_TRUE);
    gl.glClearBufferfv(GL_COLOR, 0, none);
    gl.glClearBufferfv(GL_COLOR, 1, revealed);
    gl.glClearBufferfv(GL_DEPTH, 0, &farthest);
    gl.glEnable(GL_DEPTH_TEST);
    gl.glDepthFunc(GL_LESS);
    gl.glDepthMask(GL_FALSE);
    gl.glEnable(GL_BLEND);
    blendFunci(0, GL_ONE, GL_ONE);
    blendFunci(1, GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
}

void CompositeOITTargets(QOpenGLFunctions_3_3_Compatibility& gl, TOITTargets& targets,
                         uint32_t compositeProgram, uint32_t defaultFramebuffer)
{
    if (!targets.Valid || compositeProgram == 0)
        return;
    EnsureFullscreenQuad(gl, targets);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebuffer);
    gl.glViewport(0, 0, targets.Width, targets.Height);
    gl.glDisable(GL_DEPTH_TEST);
    gl.glEnable(GL_BLEND);
    gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.glUseProgram(compositeProgram);
    gl.glActiveTexture(GL_TEXTURE0);
    gl.glBindTexture(GL_TEXTURE_2D, targets.AccumTexture);
    gl.glUniform1i(gl.glGetUniformLocation(compositeProgram, "uAccum"), 0);
    gl.glActiveTexture(GL_TEXTURE1);
    gl.glBindTexture(GL_TEXTURE_2D, targets.RevealTexture);
    gl.glUniform1i(gl.glGetUniformLocation(compositeProgram, "uReveal"), 1);
    gl.glBindVertexArray(targets.QuadVAO);
    gl.glDrawArrays(GL_TRIANGLES, 0, 6);
    gl.glBindVertexArray(0);
    gl.glUseProgram(0);
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    gl.glActiveTexture(GL_TEXTURE0);
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    gl.glEnable(GL_DEPTH_TEST);
    gl.glDisable(GL_BLEND);
}

void DeleteOITTargets(QOpenGLFunctions_3_3_Compatibility& gl, TOITTargets& targets)
{
    DeleteTextures(gl, targets);
    if (targets.QuadVBO != 0)
        gl.glDeleteBuffers(1, &targets.QuadVBO);
    if (targets.QuadVAO != 0)
        gl.glDeleteVertexArrays(1, &targets.QuadVAO);
    targets = TOITTargets{};
}

} // namespace ordax
