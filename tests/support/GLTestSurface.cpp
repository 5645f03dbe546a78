#include "support/GLTestSurface.h"

#include "platform/opengl/GLContextCheck.h"
#include "platform/opengl/GLFunctions.h"
#include "support/GLTestDisplay.h"

#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_3_3_Compatibility>

namespace ordax::test {

TGLTestSurface::TGLTestSurface(int32_t width, int32_t height)
{
    if (!DisplayHasOpenGL(FUnavailable))
        return;
    FContext = std::make_unique<CurrentTestContext>();
    if (!FContext->IsCurrent()) {
        FUnavailable = "the OpenGL context cannot be made current";
        return;
    }
    if (!IsUsableCanvasContext(FContext->Context)) {
        FUnavailable = "the X display offers only " + DescribeContext(FContext->Context);
        return;
    }
    FFunctions = CurrentCompatibilityFunctions();
    if (!FFunctions) {
        FUnavailable = "the OpenGL context has no fixed-function entry points";
        return;
    }
    FFrameBuffer = std::make_unique<QOpenGLFramebufferObject>(
        width, height, QOpenGLFramebufferObject::CombinedDepthStencil);
    FFrameBuffer->bind();
    FFunctions->glViewport(0, 0, width, height);
    FFunctions->glMatrixMode(GL_PROJECTION);
    FFunctions->glLoadIdentity();
    FFunctions->glOrtho(0.0, width, height, 0.0, -1.0, 1.0);
    FFunctions->glMatrixMode(GL_MODELVIEW);
    FFunctions->glLoadIdentity();
    Clear();
}

TGLTestSurface::~TGLTestSurface()
{
    // The frame buffer goes while its context is current.
    if (FFrameBuffer)
        MakeCurrent();
    FFrameBuffer.reset();
}

void TGLTestSurface::MakeCurrent()
{
    FContext->Context.makeCurrent(FContext->Surface.get());
    FFrameBuffer->bind();
}

void TGLTestSurface::Clear()
{
    FFunctions->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    FFunctions->glClearDepth(1.0);
    FFunctions->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

QImage TGLTestSurface::Grab()
{
    // Read raw: blending leaves the frame buffer's alpha below 1, and an
    // image that took the pixels as premultiplied would brighten them.
    const QSize size = FFrameBuffer->size();
    QImage pixels(size, QImage::Format_RGBX8888);
    FFunctions->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    FFunctions->glReadPixels(0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                             pixels.bits());
    // OpenGL's rows run bottom-up.
    return pixels.mirrored(false, true).convertToFormat(QImage::Format_RGB32);
}

namespace {

QRgb PixelAt(const QImage& image, int32_t x, int32_t y)
{
    return image.valid(x, y) ? image.pixel(x, y) : QRgb(0);
}

} // namespace

int32_t RedAt(const QImage& image, int32_t x, int32_t y) { return qRed(PixelAt(image, x, y)); }
int32_t GreenAt(const QImage& image, int32_t x, int32_t y) { return qGreen(PixelAt(image, x, y)); }
int32_t BlueAt(const QImage& image, int32_t x, int32_t y) { return qBlue(PixelAt(image, x, y)); }

} // namespace ordax::test
