#include "platform/opengl/GLContextCheck.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Stands in for the drawing canvas: a QOpenGLWidget with the canvas's format
// that clears to a known colour.
class CanvasStandIn : public QOpenGLWidget {
public:
    CanvasStandIn() { setFormat(ordax::CanvasSurfaceFormat()); }
    bool Initialised = false;

protected:
    void initializeGL() override { Initialised = true; }
    void paintGL() override
    {
        auto* gl = context()->functions();
        gl->glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT);
    }
};

bool DisplayHasOpenGL(std::string& why)
{
    if (QGuiApplication::platformName() != "xcb") {
        why = "no X display: the test ran on the '" + QGuiApplication::platformName().toStdString() + "' platform";
        return false;
    }
    QOpenGLContext probe;
    probe.setFormat(ordax::CanvasSurfaceFormat());
    if (!probe.create()) {
        why = "the X display offers no OpenGL context";
        return false;
    }
    return true;
}

} // namespace

TEST(GLContextCheck, CanvasGetsCompatibilityContextAndReadsBackClearedPixel)
{
    std::string why;
    if (!DisplayHasOpenGL(why))
        GTEST_SKIP() << why;

    CanvasStandIn canvas;
    canvas.resize(64, 48);
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    QImage frame = canvas.grabFramebuffer();
    ASSERT_TRUE(canvas.Initialised);

    QOpenGLContext* context = canvas.context();
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(ordax::IsUsableCanvasContext(*context)) << ordax::DescribeContext(*context);
    EXPECT_NO_THROW(ordax::CheckCanvasContext(*context));
    EXPECT_EQ(context->format().profile(), QSurfaceFormat::CompatibilityProfile);
    EXPECT_GE(context->format().version(), qMakePair(3, 3));

    ASSERT_FALSE(frame.isNull());
    const QColor pixel = frame.pixelColor(10, 10);
    EXPECT_EQ(pixel.red(), 255);
    EXPECT_NEAR(pixel.green(), 128, 1);
    EXPECT_EQ(pixel.blue(), 0);
}

TEST(GLContextCheck, RefusesContextWithoutFixedFunctionCalls)
{
    std::string why;
    if (!DisplayHasOpenGL(why))
        GTEST_SKIP() << why;

    QSurfaceFormat core = ordax::CanvasSurfaceFormat();
    core.setVersion(3, 3);
    core.setProfile(QSurfaceFormat::CoreProfile);
    QOpenGLContext context;
    context.setFormat(core);
    ASSERT_TRUE(context.create());
    EXPECT_FALSE(ordax::IsUsableCanvasContext(context));
    try {
        ordax::CheckCanvasContext(context);
        FAIL() << "a core profile was accepted";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("compatibility profile"), std::string::npos) << e.what();
    }
}
