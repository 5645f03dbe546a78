#include "platform/opengl/GLContextCheck.h"

#include "platform/Exception.h"

#include <QOpenGLContext>
#include <QSurfaceFormat>

namespace ordax {

QSurfaceFormat CanvasSurfaceFormat()
{
    QSurfaceFormat format;
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    return format;
}

static const char* ProfileName(QSurfaceFormat::OpenGLContextProfile profile)
{
    switch (profile) {
    case QSurfaceFormat::CoreProfile: return "core";
    case QSurfaceFormat::CompatibilityProfile: return "compatibility";
    default: return "no";
    }
}

static bool HasFixedFunction(const QSurfaceFormat& format)
{
    // Before 3.2 there were no profiles: every context had the fixed-function calls.
    return format.profile() == QSurfaceFormat::CompatibilityProfile
        || format.version() < qMakePair(3, 2);
}

std::string DescribeContext(const QOpenGLContext& context)
{
    const QSurfaceFormat format = context.format();
    return "OpenGL " + std::to_string(format.majorVersion()) + "." + std::to_string(format.minorVersion())
        + " (" + ProfileName(format.profile()) + " profile)";
}

bool IsUsableCanvasContext(const QOpenGLContext& context)
{
    const QSurfaceFormat format = context.format();
    return context.isValid() && !context.isOpenGLES() && HasFixedFunction(format)
        && format.version() >= qMakePair(3, 3);
}

void CheckCanvasContext(const QOpenGLContext& context)
{
    if (!IsUsableCanvasContext(context))
        throw Exception("The drawing view needs OpenGL 3.3 with the compatibility profile, but the display offers "
                        + DescribeContext(context) + ".");
}

} // namespace ordax
