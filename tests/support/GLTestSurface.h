#pragma once

// An OpenGL context of the drawing view's format, made current on a hidden
// surface, drawing into a frame buffer with a y-down pixel projection (integer
// pixel coordinates are pixel corners, as in the view), for tests that draw
// and read the pixels back.

#include <QImage>

#include <cstdint>
#include <memory>
#include <string>

class QOpenGLFramebufferObject;
class QOpenGLFunctions_3_3_Compatibility;

namespace ordax::test {

struct CurrentTestContext;

class TGLTestSurface {
public:
    TGLTestSurface(int32_t width, int32_t height);
    ~TGLTestSurface();
    TGLTestSurface(const TGLTestSurface&) = delete;
    TGLTestSurface& operator=(const TGLTestSurface&) = delete;

    // Why no context could be had; empty when the surface is usable. Tests
    // skip with it.
    const std::string& Unavailable() const { return FUnavailable; }
    QOpenGLFunctions_3_3_Compatibility& GL() const { return *FFunctions; }
    // Makes the context current again, with its frame buffer bound.
    void MakeCurrent();
    // Black colour, far depth.
    void Clear();
    // The frame buffer as an opaque image, row 0 at the top.
    QImage Grab();

private:
    std::string FUnavailable;
    std::unique_ptr<CurrentTestContext> FContext;
    std::unique_ptr<QOpenGLFramebufferObject> FFrameBuffer;
    QOpenGLFunctions_3_3_Compatibility* FFunctions = nullptr;
};

// Colour channels of an image pixel, 0 outside the image.
int32_t RedAt(const QImage& image, int32_t x, int32_t y);
int32_t GreenAt(const QImage& image, int32_t x, int32_t y);
int32_t BlueAt(const QImage& image, int32_t x, int32_t y);

} // namespace ordax::test
