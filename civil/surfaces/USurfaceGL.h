#pragma once

// Surfaces drawn from OpenGL buffer objects. What is here is the one-time
// test of whether the drawing view's OpenGL context offers buffer objects;
// the view runs it in its first OpenGL frame, and the surface drawing asks
// its answer before it takes the buffer path.

namespace ordax {

// Runs once per process, on the first call: later calls return at once, also
// when the first found no current context (it then logs that and answers
// no). Writes its findings to the debug log under "GPU".
void CheckGLSupport();

// Whether CheckGLSupport has run.
bool GLSupportTested();
// Whether the context CheckGLSupport found offers buffer objects.
bool VBOAvailable();

} // namespace ordax
