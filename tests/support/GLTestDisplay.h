#pragma once

// For OpenGL tests: whether this run can make a canvas context at all, and an
// offscreen surface with a context current on it.

#include "platform/opengl/GLContextCheck.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ordax::test {

inline bool DisplayHasOpenGL(std::string& why)
{
    if (QGuiApplication::platformName() != "xcb") {
        why = "no X display: the test ran on the '" + QGuiApplication::platformName().toStdString() + "' platform";
        return false;
    }
    QOpenGLContext probe;
    probe.setFormat(CanvasSurfaceFormat());
    if (!probe.create()) {
        why = "the X display offers no OpenGL context";
        return false;
    }
    return true;
}

// Skips every test of a derived fixture when there is no OpenGL; a derived
// SetUp calls this one first and returns when IsSkipped().
class OpenGLTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (!DisplayHasOpenGL(why))
            GTEST_SKIP() << why;
    }
};

inline std::unique_ptr<QOffscreenSurface> MakeOffscreenSurface(const QSurfaceFormat& format = CanvasSurfaceFormat())
{
    auto surface = std::make_unique<QOffscreenSurface>();
    surface->setFormat(format);
    surface->create();
    return surface;
}

// A context of the given format, current on its own offscreen surface.
struct CurrentTestContext {
    std::unique_ptr<QOffscreenSurface> Surface;
    QOpenGLContext Context;

    explicit CurrentTestContext(const QSurfaceFormat& format = CanvasSurfaceFormat())
        : Surface(MakeOffscreenSurface(format))
    {
        Context.setFormat(format);
        if (Context.create())
            Context.makeCurrent(Surface.get());
    }
    ~CurrentTestContext() { Context.doneCurrent(); }
    bool IsCurrent() const { return QOpenGLContext::currentContext() == &Context; }
};

} // namespace ordax::test
