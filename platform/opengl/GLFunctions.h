#pragma once

class QOpenGLFunctions_3_3_Compatibility;

namespace ordax {

// The entry points, fixed-function calls included, of the OpenGL context that
// is current on the calling thread. Null when no context is current or when it
// is not a compatibility profile of version 3.3 or higher: callers then draw
// nothing rather than call into a context that lacks the functions.
QOpenGLFunctions_3_3_Compatibility* CurrentCompatibilityFunctions();

} // namespace ordax
