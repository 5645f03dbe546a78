#include "platform/opengl/GLFunctions.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_3_3_Compatibility>
#include <QOpenGLVersionFunctionsFactory>

namespace ordax {

QOpenGLFunctions_3_3_Compatibility* CurrentCompatibilityFunctions()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context || context->isOpenGLES())
        return nullptr;
    // The factory keeps one set per context and answers null for a core
    // profile or an older version; resolving the entry points happens once.
    auto* functions = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Compatibility>(context);
    return functions && functions->initializeOpenGLFunctions() ? functions : nullptr;
}

} // namespace ordax
