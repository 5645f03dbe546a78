#pragma once

#include <string>

class QOpenGLContext;
class QSurfaceFormat;

namespace ordax {

// The surface format every drawing view asks for. Version and profile stay
// unset on purpose: Mesa answers an explicit "3.3 compatibility" request with
// a core profile, while an unset request yields its highest compatibility
// profile, which runs both the fixed-function 2D view and the 3.3 shaders.
QSurfaceFormat CanvasSurfaceFormat();

// What a view's context turned out to be, in words for the log and errors.
std::string DescribeContext(const QOpenGLContext& context);

// True when the context is a compatibility profile of version 3.3 or higher.
bool IsUsableCanvasContext(const QOpenGLContext& context);

// Throws Exception with a sentence for the user when the context is not usable.
void CheckCanvasContext(const QOpenGLContext& context);

} // namespace ordax
